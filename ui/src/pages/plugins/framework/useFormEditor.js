// A form editor's page state over one plugin file: the profile choice, loading with the
// defaults written only for a missing file, presets, sending with the reload command.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { sftpReadFile } from '../../../api/commands.js';
import { useProfiles } from '../../../app/ProfilesContext.jsx';
import { modelWithoutSecrets } from '../../../widgets/fileLifecycle.js';
import { readLastUsed } from '../../../widgets/presets.js';
import { useFileLifecycle, useFollowActiveProfile } from '../../../widgets/useFileLifecycle.js';
import { defaultsWrittenText, filePath, readForm, startProfile } from './formEditor.js';
import { pluginTable } from './pluginFiles.js';
import { writeServerText } from './serverIo.js';
import { dumpYaml, formDumpOptions, loadYaml } from './yamlIo.js';

const byProfile = (t) => t.profileId;

export function useFormEditor({
  editorId,
  plugin,
  file,
  defaults,
  fromYaml,
  toYaml,
  writeText,
  defaultsText,
  dumpOptions = formDumpOptions,
  check,
  writeDefaults = true,
  emptyReads = false,
  initialModel,
  dropQuestion,
  onlyProfile = true,
  sendText = 'Wysłano konfigurację na serwer.',
  longReloadFailure = true,
  // An editor over several files: `read` (target) answers the model or {model, status} in place
  // of the one file's read, and `write` (target, model, put) writes them all through
  // put (path, text), the one write that makes the folders a file needs.
  read,
  write,
}) {
  const { profiles, loading, activeProfileId, setActiveProfileId } = useProfiles();
  const { folder, reload } = pluginTable[plugin];
  // A file written line by line gives its text itself; the others go through the dumper.
  const serialize = useCallback(
    (model) => (writeText ? writeText(model) : dumpYaml(toYaml(model), dumpOptions)),
    [writeText, toYaml, dumpOptions],
  );
  const writeFiles = useCallback(
    (t, model) => {
      const put = (p, text) => writeServerText(t.profileId, p, text);
      return write ? write(t, model, put) : put(t.path, serialize(model));
    },
    [write, serialize],
  );
  const life = useFileLifecycle({
    editorId,
    serialize,
    presetScope: byProfile,
    toPreset: modelWithoutSecrets,
    rememberOpened: true,
    initialReload: reload ?? '',
    sendText,
    longReloadFailure,
    initialModel,
    dropQuestion,
    write: writeFiles,
  });
  const [profileId, setProfileId] = useState('');
  const profile = profiles.find((p) => p.id === profileId) ?? null;
  const path = useMemo(() => filePath(profile, folder, file), [profile, folder, file]);

  const profilesRef = useRef(profiles);
  profilesRef.current = profiles;
  const shownProfile = useRef('');
  const started = useRef(false);
  const { open, reset, mayDropEdits } = life;

  const load = useCallback(
    (pid, p) =>
      open({ profileId: pid, path: p }, async (t) => {
        if (read) return read(t);
        const got = await readForm(() => sftpReadFile(t.profileId, t.path), { fromYaml, writeDefaults, emptyReads });
        if (got.kind === 'model') return got.model;
        // A fixed default text (with its comments) is written unchanged and read like the file.
        const text = defaultsText ?? serialize(defaults());
        const model = defaultsText ? fromYaml(loadYaml(defaultsText)) : defaults();
        await writeServerText(t.profileId, t.path, text);
        return { model, status: defaultsWrittenText(reload ?? '') };
      }),
    [open, fromYaml, writeDefaults, emptyReads, defaults, defaultsText, serialize, reload, read],
  );

  const choose = useCallback(
    (pid) => {
      shownProfile.current = pid;
      setActiveProfileId(pid);
      setProfileId(pid);
      reset();
      const chosen = profilesRef.current.find((p) => p.id === pid);
      if (chosen) load(pid, filePath(chosen, folder, file));
    },
    [setActiveProfileId, reset, load, folder, file],
  );

  useEffect(() => {
    if (started.current || loading) return;
    started.current = true;
    const pick = startProfile({ profiles, activeProfileId, lastUsed: readLastUsed(editorId), onlyProfile });
    if (pick) choose(pick);
  }, [loading, profiles, activeProfileId, editorId, onlyProfile, choose]);

  // The shell's server picker changed the active profile under the page.
  useFollowActiveProfile({ activeProfileId, setActiveProfileId, started, shownProfile, mayDropEdits, choose });

  const chooseFromSelect = useCallback(
    async (pid) => {
      if (!(await mayDropEdits('Zmiana serwera'))) return;
      choose(pid);
    },
    [mayDropEdits, choose],
  );

  const reloadFromServer = useCallback(() => {
    if (profileId && path) load(profileId, path);
  }, [profileId, path, load]);

  // Loads from a path as typed by the user (the page's own path field).
  const loadFrom = useCallback(
    (p) => {
      if (profileId && p) load(profileId, p);
    },
    [profileId, load],
  );

  const update = useCallback((change) => life.setWorking((m) => (m === null ? m : change(m))), [life]);

  return {
    ...life,
    profiles,
    profileId,
    profile,
    path,
    model: life.working,
    update,
    chooseFromSelect,
    reloadFromServer,
    loadFrom,
    send: () => life.send(check),
    sendRcon: () => life.sendRcon(profileId),
    initialReload: reload ?? '',
  };
}
