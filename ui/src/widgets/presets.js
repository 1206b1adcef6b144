// Named presets of an editor, one list per editor and scope, and the editor's last file.
import { useCallback, useState } from 'react';
import { storageJson, storageSet } from '../state/storage.js';

const presetsKey = (editorId, scope) => `preset:${editorId}:${scope}`;
const lastUsedKey = (editorId) => `gantrix:lastUsed:${editorId}`;

export function readPresets(editorId, scope) {
  const list = storageJson(presetsKey(editorId, scope));
  return Array.isArray(list) ? list : [];
}

export function writePresets(editorId, scope, list) {
  storageSet(presetsKey(editorId, scope), JSON.stringify(list));
}

export function usePresets(editorId) {
  const [presets, setPresets] = useState([]);
  const [selectedName, setSelectedName] = useState('');

  const load = useCallback(
    (scope) => {
      setPresets(readPresets(editorId, scope));
      setSelectedName('');
    },
    [editorId],
  );

  const saveAs = useCallback(
    (scope, name, content) => {
      const next = [...presets.filter((p) => p.name !== name), { name, savedAt: Date.now(), content }];
      setPresets(next);
      writePresets(editorId, scope, next);
      setSelectedName(name);
    },
    [editorId, presets],
  );

  const remove = useCallback(
    (scope, name) => {
      const next = presets.filter((p) => p.name !== name);
      setPresets(next);
      writePresets(editorId, scope, next);
      setSelectedName((sel) => (sel === name ? '' : sel));
    },
    [editorId, presets],
  );

  const find = useCallback((name) => presets.find((p) => p.name === name)?.content, [presets]);

  return { presets, selectedName, setSelectedName, load, saveAs, remove, find };
}

export function readLastUsed(editorId) {
  const v = storageJson(lastUsedKey(editorId));
  if (!v || typeof v !== 'object' || typeof v.profileId !== 'string' || typeof v.remotePath !== 'string') return null;
  return v;
}

export function writeLastUsed(editorId, entry) {
  storageSet(lastUsedKey(editorId), JSON.stringify(entry));
}
