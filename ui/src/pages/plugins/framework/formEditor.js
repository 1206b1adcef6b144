// Rules of a form editor that need no React: the file path, the start profile and the
// defaults message.
import { isMissingFileError } from './values.js';
import { dumpYaml, formDumpOptions, isEmptyYaml, isMapping, loadYaml } from './yamlIo.js';
import { pluginFolder } from './pluginFiles.js';

export const filePath = (profile, folderName, file) =>
  profile ? `${pluginFolder(profile.remote_plugins_path, folderName)}/${file}` : '';

// The profile a form editor starts with, or '' to wait for the user.
export function startProfile({ profiles, activeProfileId, lastUsed, onlyProfile }) {
  const known = (id) => Boolean(id) && profiles.some((p) => p.id === id);
  if (known(activeProfileId)) return activeProfileId;
  if (lastUsed && known(lastUsed.profileId)) return lastUsed.profileId;
  if (onlyProfile && profiles.length === 1) return profiles[0].id;
  return '';
}

export const defaultsWrittenText = (reload) =>
  `Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /${reload} albo restarcie.`;

// What a read gives the editor: {kind: 'model', model} for a file with a document;
// {kind: 'defaults'} when the file is missing or holds no document and the editor writes its
// defaults; any other failure, a YAML error or a value that does not fit is thrown, so the
// caller shows it and writes nothing.
// With `emptyReads`, a file without a document reads as an empty mapping and is not rewritten.
export async function readForm(read, { fromYaml, writeDefaults, emptyReads = false }) {
  let text;
  try {
    text = await read();
  } catch (err) {
    if (writeDefaults && isMissingFileError(err)) return { kind: 'defaults' };
    throw err;
  }
  if (isEmptyYaml(text)) {
    if (writeDefaults && !emptyReads) return { kind: 'defaults' };
    return { kind: 'model', model: fromYaml({}) };
  }
  return { kind: 'model', model: fromYaml(loadYaml(text)) };
}

// Thrown when a document is not a mapping the editor can read.
export function notAMapping() {
  return new Error('Plik nie zawiera mapy YAML, której oczekuje ten edytor - nic nie zapisano.');
}

const has = (o, k) => Object.prototype.hasOwnProperty.call(o, k);

// The loaded mapping with the editor's keys put in: a key of `edited` takes its place in
// `loaded` (mappings on both sides are joined the same way, one level down) or is appended; a
// key of `loaded` that the editor's own writing of the loaded file (`base`) lacks is one the
// editor does not model and stays; one that `base` has and `edited` lacks was removed and goes.
// `kept` tells whether any key of the editor's own was kept that way.
export function keepUnknownKeys(loaded, base, edited) {
  if (!isMapping(loaded) || !isMapping(edited)) return { value: edited, kept: false };
  const known = isMapping(base) ? base : {};
  const value = {};
  let kept = false;
  for (const [k, v] of Object.entries(loaded)) {
    if (has(edited, k)) {
      const inner = keepUnknownKeys(v, known[k], edited[k]);
      value[k] = inner.value;
      kept = kept || inner.kept;
    } else if (!has(known, k)) {
      value[k] = v;
      kept = true;
    }
  }
  for (const [k, v] of Object.entries(edited)) if (!has(loaded, k)) value[k] = v;
  return { value, kept };
}

// The text a form editor writes for `model` from its settings: a file written line by line gives
// its text itself, the others go through the dumper.
export const ownFormText = (model, { toYaml, writeText, dumpOptions = formDumpOptions }) =>
  writeText ? writeText(model) : dumpYaml(toYaml(model), dumpOptions);

// The text a form editor writes for `model`: its own text, or, when the loaded document holds
// keys it does not model, the loaded document with the editor's keys replaced, dumped.
export function formEditorText(loaded, model, settings) {
  const own = ownFormText(model, settings);
  if (!isMapping(loaded)) return own;
  const toDoc = settings.writeText ? (m) => loadYaml(settings.writeText(m)) : settings.toYaml;
  let base;
  try {
    base = toDoc(settings.fromYaml(loaded));
  } catch {
    return own;
  }
  const { value, kept } = keepUnknownKeys(loaded, base, toDoc(model));
  return kept ? dumpYaml(value, settings.dumpOptions ?? formDumpOptions) : own;
}
