// The state the crates, quests and server menu pages share: the chosen server, the workbench
// copies, loading with its status and error, the custom item ids, the copy setters, saving and sending.
import { useCallback, useRef, useState } from 'react';
import { rconSendCommand, sftpReadFile, sftpWriteBytes } from '../../../api/commands.js';
import { useProfiles } from '../../../app/ProfilesContext.jsx';
import { ask } from '../../../widgets/ask.jsx';
import { errorText } from '../../../widgets/fileLifecycle.js';
import { pluginFolder } from '../framework/pluginFiles.js';
import { useWorkbench } from '../framework/useWorkbench.js';
import { savedText } from '../framework/workbench.js';
import { readCustomItems } from '../kits/customItems.js';
import { useServerChoice } from './useServerChoice.js';
import { utf8Base64 } from './workbenchFiles.js';

// read(pid, pluginsPath) -> {data, texts, language, status, fromServer}; onLoaded(got) and
// onFailed() set the page's own state; alongside(pid, pluginsPath, current) starts the page's
// other reads, `current()` telling whether that load is still the last one.
// sendFiles, validate and warningsQuestion send the copy; savesWithStatus: sending an unsaved
// copy reports the save as the button does; customItems: whether the custom item ids are read.
export function useCardsWorkbench({
  plugin, serialize, initialCopy, read, onLoaded, onFailed, alongside, sendFiles, validate, warningsQuestion,
  savesWithStatus = false, customItems = true,
}) {
  const { profiles } = useProfiles();
  const [profileId, setProfileId] = useState('');
  const profile = profiles.find((p) => p.id === profileId) ?? null;
  const pluginsPath = profile?.remote_plugins_path ?? '';
  const folder = pluginsPath ? pluginFolder(pluginsPath, plugin) : '';
  const wb = useWorkbench({ serialize, active: Boolean(profileId) });
  const copy = wb.working ?? initialCopy();
  const [language, setLanguage] = useState('en');
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState(null);
  const [loadError, setLoadError] = useState(null);
  const [customIds, setCustomIds] = useState([]);
  const seq = useRef(0);
  const page = useRef();
  page.current = { initialCopy, read, onLoaded, onFailed, alongside, customItems };

  const { loaded } = wb;
  const load = useCallback(
    async (pid, path) => {
      const n = ++seq.current;
      const current = () => n === seq.current;
      const p = page.current;
      setBusy(true);
      setStatus(null);
      setLoadError(null);
      try {
        const got = await p.read(pid, path);
        if (!current()) return;
        setLanguage(got.language);
        loaded({ data: got.data, texts: got.texts }, got.fromServer);
        p.onLoaded?.(got);
        setStatus(got.status);
      } catch (err) {
        if (!current()) return;
        loaded(p.initialCopy(), false);
        p.onFailed?.();
        setLoadError(errorText(err));
        setStatus(errorText(err));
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
    [loaded],
  );

  const pendingAny = Boolean(profileId) && (wb.unsaved || wb.unsent) && !loadError;
  const { chooseFromSelect } = useServerChoice({ setProfileId, load, onStart: () => loaded(page.current.initialCopy(), false), pending: pendingAny });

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
    const warnings = validate(sending.data);
    if (warnings.length && !(await ask(warningsQuestion(warnings), { title: 'Uwaga', kind: 'warning' }))) return;
    if (!(await ask('Na pewno chcesz wysłać wszystkie zmiany? Zmiany będą od razu widoczne na serwerze.', { title: 'Wysłać zmiany na serwer?', kind: 'warning', okLabel: 'Wyślij' }))) return;
    setBusy(true);
    setStatus(null);
    const pid = profile.id;
    const r = await sendFiles({
      copy: sending,
      server: wb.server,
      language,
      folder,
      pluginsPath,
      read: (p) => sftpReadFile(pid, p),
      write: (p, text) => sftpWriteBytes(pid, p, utf8Base64(text)),
      rcon: (c) => rconSendCommand(pid, c),
    });
    if (r.server !== wb.server) wb.sent(r.server);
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
  };
  return {
    wb, copy, profile, profileId, pluginsPath, folder, hasProfile: Boolean(profileId), language, busy, status, setStatus, loadError,
    customIds, setData, setTexts, setCopy, load, save, send, toolbar,
  };
}
