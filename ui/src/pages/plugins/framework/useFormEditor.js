// A form editor's page state over one plugin file: the profile choice, loading with the
// defaults written only for a missing file, presets, sending with the reload command.
import { useCallback, useMemo, useRef, useState } from 'react';
import { sftpReadFile } from '../../../api/commands.js';
import { useProfiles } from '../../../state/ProfilesContext.jsx';
import { modelWithoutSecrets } from '../../../widgets/fileLifecycle.js';
import { readLastUsed } from '../../../widgets/presets.js';
import { useFileLifecycle } from '../../../widgets/useFileLifecycle.js';
import { useServerChoice } from '../../../widgets/useServerChoice.js';
import { defaultsWrittenText, filePath, formEditorText, formFileText, formReadAsDefaults, missingFileText, ownFormText, readForm, startProfile } from './formEditor.js';
import { readAsDefaultsText } from './readAsDefaults.js';
import { isMissingFileError } from './values.js';
import { partly } from '../../../widgets/outcome.js';
import { pluginTable } from './pluginFiles.js';
import { writeServerText } from './serverIo.js';
import { holdsCorrectedSize, withoutCorrectedSizes } from '../kits/windowSize.js';
import { formDumpOptions, isEmptyYaml, loadYaml } from './yamlIo.js';

const byProfile = (t) => t.profileId;
const fileName = (path) => String(path).split('/').pop();

// A model read with a corrected value is not what its file holds: it counts as not sent.
const unsentWhenCorrected = (answer) => {
  const taken = answer && typeof answer === 'object' && 'model' in answer ? answer : { model: answer };
  return holdsCorrectedSize(taken.model) ? { ...taken, unsent: true } : answer;
};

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
  toPreset = modelWithoutSecrets,
  fromPreset,
  // The path a profile's target stands for, in place of the plugin file's (a folder, say).
  targetPath,
  // The page's own path field: set to the file's path on every choice, loaded by `loadFrom`.
  editablePath = false,
  sendText = 'Wysłano konfigurację na serwer.',
  longReloadFailure = true,
  // An editor over several files: `read` (target) answers the model or {model, status, doc} in
  // place of the one file's read, and `write` (target, model, that doc) writes them all, each
  // through writeServerText, the one write that makes the folders a file needs.
  read,
  write,
  sentStatus,
  onOpened,
  // The editor's own reload command, in place of the plugin's.
  reloadCommand,
  targetOnFailure,
}) {
  const { profiles } = useProfiles();
  const { folder } = pluginTable[plugin];
  const reload = reloadCommand ?? pluginTable[plugin].reload;
  // A file written line by line gives its text itself; the others go through the dumper. Keys of
  // the loaded document that the editor does not model are written back with it.
  const loadedDoc = useRef(null);
  const ownText = useCallback((model) => ownFormText(model, { toYaml, writeText, dumpOptions }), [writeText, toYaml, dumpOptions]);
  const serialize = useCallback(
    (model) => formEditorText(loadedDoc.current, model, { fromYaml, toYaml, writeText, dumpOptions }),
    [writeText, toYaml, fromYaml, dumpOptions],
  );
  const life = useFileLifecycle({
    editorId,
    serialize,
    presetScope: byProfile,
    toPreset,
    fromPreset,
    rememberOpened: true,
    initialReload: reload ?? '',
    sendText,
    longReloadFailure,
    initialModel,
    dropQuestion,
    // An editor over several files writes them knowing what its read left (its answer's `doc`).
    write: (t, model) => (write
      ? write(t, model, loadedDoc.current)
      : writeServerText(t.profileId, t.path, formFileText(() => serialize(model), t.path))),
    sentStatus,
    targetOnFailure,
    settled: withoutCorrectedSizes,
    onOpened: (taken) => {
      loadedDoc.current = taken.doc ?? null;
      onOpened?.(taken);
    },
  });
  const [profileId, setProfileId] = useState('');
  const profile = profiles.find((p) => p.id === profileId) ?? null;
  const pathOf = useCallback((p) => (targetPath ? targetPath(p) : filePath(p, folder, file)), [targetPath, folder, file]);
  const path = useMemo(() => (profile ? pathOf(profile) : ''), [profile, pathOf]);
  const [typedPath, setPath] = useState('');
  const { open, reset, mayDropEdits } = life;

  const load = useCallback(
    (pid, p) =>
      open({ profileId: pid, path: p }, async (t) => {
        loadedDoc.current = null;
        if (read) return unsentWhenCorrected(await read(t));
        let fileText = '';
        let got;
        try {
          got = await readForm(async () => (fileText = await sftpReadFile(t.profileId, t.path)), { fromYaml, writeDefaults, emptyReads, path: t.path });
        } catch (err) {
          // No file and no defaults written on reading: the page starts from its defaults, not
          // on the server yet, and says how the file comes to be.
          if (writeDefaults || !isMissingFileError(err)) throw err;
          return { model: defaults ? defaults() : fromYaml({}), status: partly(missingFileText(t.path)), unsent: true };
        }
        if (got.kind === 'model') {
          const doc = isEmptyYaml(fileText) ? {} : loadYaml(fileText);
          // Values of another type than the editor expects were shown as defaults: the page says which.
          const note = readAsDefaultsText(formReadAsDefaults(doc, { fromYaml, toYaml, writeText }), fileName(t.path));
          return unsentWhenCorrected({ model: got.model, doc, status: note ? partly(note) : null });
        }
        // A fixed default text (with its comments) is written unchanged and read like the file.
        const text = defaultsText ?? ownText(defaults());
        const model = defaultsText ? fromYaml(loadYaml(defaultsText)) : defaults();
        await writeServerText(t.profileId, t.path, text);
        return { model, status: defaultsWrittenText(reload ?? '') };
      }),
    [open, fromYaml, toYaml, writeText, writeDefaults, emptyReads, defaults, defaultsText, ownText, reload, read],
  );

  // The shell's server choice is followed; leaving unsent edits asks first.
  const { chooseFromSelect } = useServerChoice({
    show: (pid, chosen) => {
      setProfileId(pid);
      reset();
      const p = chosen ? pathOf(chosen) : '';
      setPath(p);
      if (chosen) load(pid, p);
    },
    pick: ({ profiles: list, activeProfileId }) =>
      startProfile({ profiles: list, activeProfileId, lastUsed: readLastUsed(editorId), onlyProfile }),
    mayDrop: mayDropEdits,
  });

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
    path: editablePath ? typedPath : path,
    setPath,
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
