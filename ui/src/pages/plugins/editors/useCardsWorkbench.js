// The state every workbench editor shares: the chosen server, the workbench copies, loading with
// its status and error, the custom item ids, the copy setters, saving and sending.
import { useCallback, useRef, useState } from 'react';
import { useProfiles } from '../../../state/ProfilesContext.jsx';
import { ask } from '../../../widgets/ask.jsx';
import { errorText } from '../../../widgets/fileLifecycle.js';
import { pluginDir } from '../framework/pluginFiles.js';
import { serverIo } from '../framework/serverIo.js';
import { useWorkbench } from '../framework/useWorkbench.js';
import { savedText } from '../framework/workbench.js';
import { readCustomItems } from '../kits/customItems.js';
import { withoutCorrectedSizes } from '../kits/windowSize.js';
import { useServerChoice } from './useServerChoice.js';
import { failed } from '../../../widgets/outcome.js';

// plugin: the plugin's id, whose folder `folder` is. read(pid, pluginsPath) -> {data, texts} or
// {copy}, with language, status and fromServer, and `server` when the server copy is not the
// loaded one; onLoaded(got) and onFailed() set the page's own state; alongside(pid, pluginsPath,
// current) starts the page's other reads, `current()` telling whether that load is still the last
// one. keepOnFailure: a failed load keeps copies loaded before (nothing loaded yet still counts as
// a failed load). sendFiles, validate (of the copy, none by default), warningsQuestion and
// sendDanger (of the copy) send it; savesWithStatus: sending an unsaved copy reports the save as
// the button does; customItems: whether the custom item ids are read. follow: the page follows the
// shell's server picker; askSwitch: the question before a server choice drops unsent changes.
export function useCardsWorkbench({
  plugin, serialize, initialCopy, read, onLoaded, onFailed, alongside, sendFiles, validate, warningsQuestion, sendDanger,
  savesWithStatus = false, customItems = true, keepOnFailure = false, follow = false, askSwitch,
}) {
  const { profiles } = useProfiles();
  const [profileId, setProfileId] = useState('');
  const profile = profiles.find((p) => p.id === profileId) ?? null;
  const pluginsPath = profile?.remote_plugins_path ?? '';
  const folder = pluginsPath ? pluginDir(pluginsPath, plugin) : '';
  const wb = useWorkbench({ serialize, active: Boolean(profileId) });
  const copy = wb.working ?? initialCopy();
  const [language, setLanguage] = useState('en');
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState(null);
  const [loadError, setLoadError] = useState(null);
  // A failed load's refusal: it stays until the next load or the user closes it; later statuses
  // go beside it.
  const [refusal, setRefusal] = useState(null);
  const [customIds, setCustomIds] = useState([]);
  const seq = useRef(0);
  // What the last load's files read as defaults, by path, for the send to put back.
  const readBack = useRef({});
  const page = useRef();
  page.current = { serialize, initialCopy, read, onLoaded, onFailed, alongside, customItems, keepOnFailure, hasCopy: wb.working !== null };

  const { loaded, sent } = wb;
  const load = useCallback(
    async (pid, path) => {
      const n = ++seq.current;
      const current = () => n === seq.current;
      const p = page.current;
      setBusy(true);
      setStatus(null);
      setRefusal(null);
      try {
        const got = await p.read(pid, path);
        if (!current()) return;
        // A copy its writers would refuse is not loaded: the refusal is the load's error.
        p.serialize(got.copy ?? { data: got.data, texts: got.texts });
        setLoadError(null);
        readBack.current = got.readBack ?? {};
        setLanguage(got.language);
        loaded(got.copy ?? { data: got.data, texts: got.texts }, got.fromServer);
        if (got.server) sent(got.server);
        p.onLoaded?.(got);
        setStatus(got.status);
      } catch (err) {
        if (!current()) return;
        if (!(p.keepOnFailure && p.hasCopy)) {
          readBack.current = {};
          loaded(p.initialCopy(), false);
          p.onFailed?.();
          setLoadError(errorText(err));
        }
        setRefusal(failed(err));
      } finally {
        if (current()) setBusy(false);
      }
      if (p.customItems) {
        readCustomItems(pid, path).then(
          (r) => current() && setCustomIds(r.items.map((i) => i.id)),
          () => current() && setCustomIds([]),
        );
      }
      p.alongside?.(pid, path, current);
    },
    [loaded, sent],
  );

  const pendingAny = Boolean(profileId) && wb.working !== null && (wb.unsaved || wb.unsent) && !loadError;
  const { chooseFromSelect } = useServerChoice({
    setProfileId, load, onStart: () => loaded(page.current.initialCopy(), false), pending: pendingAny, follow, askSwitch,
  });

  const setCopy = useCallback((change) => wb.setWorking((c) => change(c ?? page.current.initialCopy())), [wb]);
  const setData = useCallback((change) => setCopy((c) => ({ ...c, data: change(c.data) })), [setCopy]);
  const setTexts = useCallback((t) => setCopy((c) => ({ ...c, texts: t })), [setCopy]);

  const save = () => {
    wb.save();
    setStatus(savedText);
  };
  const send = async () => {
    if (!profile || !pluginsPath || loadError) return;
    const sending = copy;
    if (wb.unsaved) (savesWithStatus ? save : wb.save)();
    const warnings = validate?.(sending) ?? [];
    if (warnings.length && !(await ask(warningsQuestion(warnings), { title: 'Uwaga', kind: 'warning' }))) return;
    const sure = { title: 'Wysłać zmiany na serwer?', kind: 'warning', okLabel: 'Wyślij' };
    if (sendDanger?.(sending)) sure.danger = true;
    if (!(await ask('Na pewno chcesz wysłać wszystkie zmiany? Zmiany będą od razu widoczne na serwerze.', sure))) return;
    setBusy(true);
    setStatus(null);
    const io = serverIo(profile.id);
    let r;
    try {
      r = await sendFiles({ copy: sending, server: wb.server, language, folder, pluginsPath, io, read: io.read, write: io.write, rcon: io.rcon, readBack: readBack.current });
    } catch (err) {
      // A writer's refusal comes before the first write.
      r = { server: wb.server, status: errorText(err) };
    }
    if (r.server !== wb.server) wb.sent(r.server);
    if (r.server === sending) wb.settle(withoutCorrectedSizes);
    setStatus(r.status);
    setBusy(false);
  };

  // What WorkbenchToolbar takes from here; the page adds `what` and its own controls.
  const toolbar = {
    wb,
    look: 'cards',
    reloadKind: 'warning',
    profiles,
    profileId,
    onProfile: chooseFromSelect,
    busy,
    loadError: Boolean(loadError),
    canSend: Boolean(pluginsPath),
    onLoad: () => profile && load(profile.id, pluginsPath),
    onSave: save,
    onSend: send,
    status,
    onCloseStatus: () => setStatus(null),
    refusal,
    onCloseRefusal: () => setRefusal(null),
  };
  return {
    wb, copy, profile, profileId, pluginsPath, folder, hasProfile: Boolean(profileId), language, busy, status, setStatus, loadError,
    refusal, closeRefusal: () => setRefusal(null),
    // Changes not on the server, in a copy that was loaded: none while a load has failed.
    pending: pendingAny,
    customIds, setData, setTexts, setCopy, load, save, send, toolbar,
  };
}
