// The crates editor: a workbench over crates.yml and the plugin's chat texts.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { Link } from 'react-router';
import { Package, Redo2, Save, Sparkles, Square, Terminal, Undo2, Upload } from 'lucide-react';
import { rconSendCommand, sftpReadFile, sftpWriteBytes } from '../../../../api/commands.js';
import { useProfiles } from '../../../../app/ProfilesContext.jsx';
import ProfileSelect from '../../../../widgets/ProfileSelect.jsx';
import { StatusMessage } from '../../../../widgets/StatusMessage.jsx';
import { ask } from '../../../../widgets/ask.jsx';
import { errorText } from '../../../../widgets/fileLifecycle.js';
import { pluginFolder } from '../../framework/pluginFiles.js';
import { useWorkbench } from '../../framework/useWorkbench.js';
import { userTemplatesStore } from '../../framework/userTemplates.js';
import { readCustomItems } from '../../kits/customItems.js';
import { MaterialDatalists, useIconPack } from '../../kits/ItemKit.jsx';
import { TemplatePicker } from '../../kits/TemplatePicker.jsx';
import { HelpButton } from '../../kits/textWidgets.jsx';
import { crateTemplates } from './crateTemplates.js';
import { cratesLang } from './cratesLang.js';
import { emptyCratesFile, isCratesTemplate, parseCratesTemplateFile, parseCratesYaml, serializeCratesYaml, validateCrates } from './cratesModel.js';
import { copyText, coreConfigPath, loadCrates, sendCrates, sendWarningsQuestion, templateDefaultName, templateFileName, templateNameFromFile, userTemplateDetail } from './cratesPage.js';
import { useEditorTemplates } from '../useEditorTemplates.js';
import { utf8Base64 } from '../workbenchFiles.js';
import { CratesTab, KeysTab } from './CratesTabs.jsx';
import { CratesCommandsDialog, CratesGuide, CrateWindowsPreview, HelpTopicDialog, PlacedCratesPanel, SettingsTab } from './CratesSettings.jsx';
import './crates.css';

const store = userTemplatesStore('gx-crates-user-templates', isCratesTemplate);
const cratesTemplateWords = {
  loadQuestion: (label) => `Wczytać szablon „${label}”? Skrzynki, klucze i ustawienia zostaną zastąpione, teksty zostają. Na serwerze nic się nie zmieni, dopóki nie wyślesz.`,
  savePrompt: 'Nazwa szablonu (np. „Skrzynki na event”):',
  defaultName: templateDefaultName,
  fileFilter: 'Szablon skrzynek',
  badFile: 'To nie jest plik szablonu skrzynek - wybierz plik pobrany strzałką „Pobierz” przy szablonie.',
  parseFile: parseCratesTemplateFile,
  nameFromFile: templateNameFromFile,
  fileName: templateFileName,
};
// A template is current when its file, read and written again, gives the working text.
const sameCratesTemplate = (t, text) => {
  try {
    return serializeCratesYaml(parseCratesYaml(t['crates.yml'])) === text;
  } catch {
    return false;
  }
};
const initialCopy = () => ({ data: emptyCratesFile(), texts: cratesLang.defaults('en') });
const templateIcons = { ready: <Sparkles size={16} />, edit: <Package size={16} />, empty: <Square size={16} /> };

const tabs = [
  ['crates', 'Skrzynki'],
  ['keys', 'Klucze'],
  ['settings', 'Ustawienia'],
  ['windows', 'Wygląd okien'],
  ['placed', 'Postawione', 'Skrzynki postawione w świecie - zdejmowanie działa od razu'],
];

export default function CratesPage() {
  const { profiles, loading, activeProfileId, setActiveProfileId } = useProfiles();
  const [profileId, setProfileId] = useState('');
  const profile = profiles.find((p) => p.id === profileId) ?? null;
  const pluginsPath = profile?.remote_plugins_path ?? '';
  const folder = pluginsPath ? pluginFolder(pluginsPath, 'TessarinCrates') : '';
  const wb = useWorkbench({ serialize: copyText, active: Boolean(profileId) });
  const copy = wb.working ?? initialCopy();
  const { data, texts } = copy;
  const [language, setLanguage] = useState('en');
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState(null);
  const [loadError, setLoadError] = useState(null);
  const [customIds, setCustomIds] = useState([]);
  const [tab, setTab] = useState('crates');
  const [selCrate, setSelCrate] = useState(null);
  const [crateItem, setCrateItem] = useState('settings');
  const [selKey, setSelKey] = useState(null);
  const [section, setSection] = useState('placed');
  const [confirm, setConfirm] = useState(null);
  const [prizesOpen, setPrizesOpen] = useState(true);
  const [commandsOpen, setCommandsOpen] = useState(false);
  const [helpTopic, setHelpTopic] = useState(null);
  const [guidePart, setGuidePart] = useState(undefined);
  const { iconPackDir } = useIconPack(setStatus);
  const seq = useRef(0);

  useEffect(() => setConfirm(null), [selCrate, crateItem, selKey, tab]);
  // A selection that undo, a template or a restored stash took away goes to the first entry.
  useEffect(() => {
    if (selCrate !== null && !data.crates.some((c) => c.id === selCrate)) {
      setSelCrate(data.crates[0]?.id ?? null);
      setCrateItem('settings');
    } else if (selCrate === null && data.crates.length) setSelCrate(data.crates[0].id);
    if (selKey !== null && !data.keys.some((k) => k.id === selKey)) setSelKey(data.keys[0]?.id ?? null);
  }, [data, selCrate, selKey]);

  const selectFirst = useCallback((d) => {
    setSelCrate(d.crates[0]?.id ?? null);
    setCrateItem('settings');
    setSelKey(d.keys[0]?.id ?? null);
  }, []);

  const { loaded } = wb;
  const load = useCallback(
    async (pid, path) => {
      const n = ++seq.current;
      setBusy(true);
      setStatus(null);
      setLoadError(null);
      const crFolder = pluginFolder(path, 'TessarinCrates');
      try {
        const got = await loadCrates({ readCore: () => sftpReadFile(pid, coreConfigPath(path)), read: (p) => sftpReadFile(pid, p), folder: crFolder });
        if (n !== seq.current) return;
        setLanguage(got.language);
        loaded({ data: got.data, texts: got.texts }, got.fromServer);
        selectFirst(got.data);
        setStatus(got.status);
      } catch (err) {
        if (n !== seq.current) return;
        loaded(initialCopy(), false);
        selectFirst(emptyCratesFile());
        setLoadError(errorText(err));
        setStatus(errorText(err));
      } finally {
        if (n === seq.current) setBusy(false);
      }
      readCustomItems(pid, path).then(
        (r) => n === seq.current && setCustomIds(r.items.map((i) => i.id)),
        () => n === seq.current && setCustomIds([]),
      );
    },
    [loaded, selectFirst],
  );

  const pendingAny = Boolean(profileId) && (wb.unsaved || wb.unsent) && !loadError;
  const choose = useCallback(
    (pid) => {
      const p = profiles.find((x) => x.id === pid);
      setProfileId(pid);
      setActiveProfileId(pid);
      if (p) load(pid, p.remote_plugins_path);
    },
    [profiles, setActiveProfileId, load],
  );
  const started = useRef(false);
  useEffect(() => {
    if (started.current || loading) return;
    started.current = true;
    loaded(initialCopy(), false);
    if (activeProfileId && profiles.some((p) => p.id === activeProfileId)) choose(activeProfileId);
  }, [loading, activeProfileId, profiles, choose, loaded]);

  const mayDrop = async () =>
    !pendingAny ||
    ask('Masz niezapisane zmiany w edytorze. Wybranie serwera wczyta stamtąd konfigurację i nadpisze je. Kontynuować?', { title: 'Niezapisane zmiany', kind: 'warning' });
  const chooseFromSelect = async (pid) => {
    if (await mayDrop()) choose(pid);
  };

  const setData = useCallback((change) => wb.setWorking((c) => ({ ...(c ?? initialCopy()), data: change((c ?? initialCopy()).data) })), [wb]);
  const setTexts = useCallback((t) => wb.setWorking((c) => ({ ...(c ?? initialCopy()), texts: t })), [wb]);
  const setCopy = useCallback((change) => wb.setWorking((c) => change(c ?? initialCopy())), [wb]);

  const save = () => {
    wb.save();
    setStatus('Zapisano w aplikacji. Kliknij „Wyślij na serwer” u góry, żeby zmiany trafiły na serwer.');
  };

  const reloadFromServer = async () => {
    if (!profile) return;
    const pending = wb.unsaved || wb.unsent;
    const message = pending
      ? 'Masz zmiany, których nie ma na serwerze. Aplikacja pokaże to, co jest teraz na serwerze, a Twoje zmiany odłoży na bok - do następnego wczytania przywrócisz je jednym kliknięciem.'
      : 'Aplikacja wczyta skrzynki od nowa prosto z serwera. Nic nie stracisz - wszystkie Twoje zmiany już tam są.';
    if (!(await ask(message, { title: 'Wczytać skrzynki z serwera?', okLabel: 'Wczytaj', danger: pending, kind: 'warning' }))) return;
    if (pending && !loadError) wb.setAside();
    load(profile.id, pluginsPath);
  };

  const send = async () => {
    if (!profile || !pluginsPath || loadError) return;
    const sending = copy;
    if (wb.unsaved) wb.save();
    const warnings = validateCrates(sending.data);
    if (warnings.length && !(await ask(sendWarningsQuestion(warnings), { title: 'Uwaga', kind: 'warning' }))) return;
    if (!(await ask('Na pewno chcesz wysłać wszystkie zmiany? Zmiany będą od razu widoczne na serwerze.', { title: 'Wysłać zmiany na serwer?', kind: 'warning', okLabel: 'Wyślij' }))) return;
    setBusy(true);
    setStatus(null);
    const pid = profile.id;
    const r = await sendCrates({
      copy: sending,
      server: wb.server,
      language,
      folder,
      read: (p) => sftpReadFile(pid, p),
      write: (p, text) => sftpWriteBytes(pid, p, utf8Base64(text)),
      rcon: (c) => rconSendCommand(pid, c),
    });
    if (r.server !== wb.server) wb.sent(r.server);
    setStatus(r.status);
    setBusy(false);
  };

  // Templates.
  const builtIns = useMemo(() => crateTemplates().map((t) => ({ ...t, icon: templateIcons[t.id] })), []);
  const workingText = useMemo(() => serializeCratesYaml(data), [data]);
  const templates = useEditorTemplates({
    store,
    builtIns,
    words: cratesTemplateWords,
    currentText: workingText,
    same: sameCratesTemplate,
    setStatus,
    toTemplate: () => ({ 'crates.yml': workingText }),
    apply: (template) => {
      let d;
      try {
        d = parseCratesYaml(template['crates.yml']);
      } catch (err) {
        setStatus(errorText(err));
        return false;
      }
      setData(() => d);
      selectFirst(d);
      return true;
    },
  });
  const userChoices = templates.userTemplates.map((u) => ({ ...u, detail: userTemplateDetail(u.template) }));

  const openHelp = (topic) => setHelpTopic(topic);
  const openSection = (s) => {
    setTab('settings');
    setSection(s);
  };
  const warnings = validateCrates(data);
  const hasProfile = Boolean(profileId);
  const ctx = {
    data, texts, language, setData, setTexts, setCopy, iconPackDir, customIds, hasProfile, setStatus,
    showCrates: () => setTab('crates'), selCrate, setSelCrate, crateItem, setCrateItem, selKey, setSelKey, confirm, setConfirm, prizesOpen, setPrizesOpen, openHelp,
  };

  return (
    <div className="page crates-page">
      <Link to="/tools" className="back-link">
        ← Twoje pluginy
      </Link>
      <h1>Skrzynki</h1>
      <div className="row">
        <p className="muted">Skrzynki z nagrodami: wygląd, klucze, szanse, animacja otwierania i skrzynki postawione w świecie.</p>
        <TemplatePicker
          current={templates.current}
          choices={builtIns}
          what="zestaw skrzynek"
          title="Szablony skrzynek"
          userTemplates={userChoices}
          disabled={!hasProfile}
          onPick={templates.pick}
          onRemoveUser={templates.removeUser}
          onExportUser={templates.exportUser}
          onRenameUser={templates.renameUser}
          onQuickSave={templates.quickSave}
          unsent={wb.unsaved || wb.unsent}
        />
      </div>
      <div className="row ci-toolbar">
        <ProfileSelect profiles={profiles} value={profileId} onChange={(e) => chooseFromSelect(e.target.value)} placeholder="Wybierz serwer..." aria-label="Serwer" />
        <button type="button" onClick={() => setCommandsOpen(true)}>
          <Terminal size={16} /> Komendy
        </button>
        {tabs.map(([id, label, title]) => (
          <button key={id} type="button" className={tab === id ? 'ci-publish' : ''} title={title} onClick={() => setTab(id)}>
            {label}
          </button>
        ))}
        <HelpButton id="crates-how-it-works" label="Jak działają skrzynki" title="Przewodnik: jak działają skrzynki, krok po kroku" onClick={() => setGuidePart(null)} />
        <span className="ci-spacer" />
        <button type="button" disabled={!wb.canUndo} title="Cofnij ostatnią zmianę (Ctrl+Z)" onClick={wb.undo}>
          <Undo2 size={16} /> Cofnij
        </button>
        <button type="button" disabled={!wb.canRedo} title="Ponów cofniętą zmianę (Ctrl+Y)" onClick={wb.redo}>
          <Redo2 size={16} /> Ponów
        </button>
        <button type="button" disabled={!hasProfile || busy} title="Wczytuje skrzynki od nowa prosto z serwera" onClick={reloadFromServer}>
          ↶ Wczytaj z serwera
        </button>
        <button
          type="button"
          disabled={!wb.unsaved || Boolean(loadError)}
          title={wb.unsaved ? 'Masz niezapisane zmiany - kliknij, żeby zapisać (Ctrl+S). Na serwer trafią po „Wyślij na serwer”.' : 'Wszystko zapisane'}
          onClick={save}
        >
          <Save size={16} /> Zapisz{wb.unsaved && <span className="ci-dirty-dot" />}
        </button>
        <button
          type="button"
          className="ci-publish"
          disabled={!hasProfile || !pluginsPath || busy || Boolean(loadError) || !(wb.unsaved || wb.unsent)}
          title={!wb.unsaved && wb.unsent ? 'Zapisane, jeszcze niewysłane - kliknij, żeby wysłać na serwer' : undefined}
          onClick={send}
        >
          <Upload size={16} /> Wyślij na serwer
        </button>
      </div>
      {status && <StatusMessage text={status} onClose={() => setStatus(null)} />}
      {wb.stash && (
        <div className="row ci-stash-bar">
          <span>Wczytano skrzynki z serwera - Twoje niewysłane zmiany zostały odłożone na bok.</span>
          <button type="button" onClick={wb.restoreStash}>
            Przywróć moje zmiany
          </button>
          <button type="button" onClick={wb.dropStash}>
            Nie, wyrzuć je
          </button>
        </div>
      )}
      {(tab === 'crates' || tab === 'keys') && !loadError && warnings.length > 0 && (
        <div className="row crates-warnings">
          {warnings.map((w) => (
            <span key={w} className="ci-badge warn">
              {w}
            </span>
          ))}
        </div>
      )}
      <MaterialDatalists customIds={customIds} />
      {loadError ? (
        <p className="muted crates-load-error">Plik skrzynek na serwerze nie dał się wczytać, więc edytor niczego nie pokazuje ani nie wyśle. Popraw plik i kliknij „↶ Wczytaj z serwera”.</p>
      ) : (
        <div className="crates-body">
          {tab === 'crates' && <CratesTab ctx={ctx} />}
          {tab === 'keys' && <KeysTab ctx={ctx} />}
          {tab === 'settings' && (
            <SettingsTab ctx={ctx} server={wb.server} working={copy} section={section} setSection={setSection} openWindows={() => setTab('windows')} />
          )}
          {tab === 'windows' && <CrateWindowsPreview file={data} texts={texts} iconPackDir={iconPackDir} onHelp={openHelp} onAnimation={() => openSection('animation')} />}
          {tab === 'placed' && <PlacedCratesPanel profileId={profileId} folder={folder} file={data} iconPackDir={iconPackDir} onHelp={openHelp} />}
        </div>
      )}
      {commandsOpen && <CratesCommandsDialog file={data} onClose={() => setCommandsOpen(false)} />}
      {helpTopic && (
        <HelpTopicDialog
          topic={helpTopic}
          onClose={() => setHelpTopic(null)}
          onMore={(part) => {
            setHelpTopic(null);
            setGuidePart(part);
          }}
        />
      )}
      {guidePart !== undefined && <CratesGuide part={guidePart} onClose={() => setGuidePart(undefined)} />}
    </div>
  );
}
