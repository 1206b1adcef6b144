// The quests editor: a workbench over quests.yml and the plugin's chat texts.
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
import { HelpTopicDialog } from '../crates/CratesSettings.jsx';
import { parseCratesYaml } from '../crates/cratesModel.js';
import '../crates/crates.css';
import { useEditorTemplates } from '../useEditorTemplates.js';
import { utf8Base64 } from '../workbenchFiles.js';
import { questTemplates } from './questTemplates.js';
import { questsLang } from './questsLang.js';
import { isQuestsTemplate, parseQuestsTemplateFile, parseQuestsYaml, serializeQuestsYaml, validateQuests } from './questsModel.js';
import {
  coreConfigPath,
  loadQuests,
  questsCopyText,
  questsTemplateDefaultName,
  questsTemplateFileName,
  questsTemplateNameFromFile,
  questsWarningsQuestion,
  sendQuests,
  userQuestsTemplateDetail,
} from './questsPage.js';
import { CategoriesTab } from './QuestsTabs.jsx';
import { MenuTab, PlayerProgressPanel, QuestsCommandsDialog, QuestsGuide, QuestsSettingsTab, questsHelpTopics } from './QuestsSettings.jsx';

const store = userTemplatesStore('gx-quests-user-templates', isQuestsTemplate);
const initialCopy = () => ({ data: parseQuestsYaml(''), texts: questsLang.defaults('en') });
const templateIcons = { ready: <Sparkles size={16} />, edit: <Package size={16} />, empty: <Square size={16} /> };
const words = {
  loadQuestion: (label) => `Wczytać szablon „${label}”? Wszystkie questy w edytorze zostaną zastąpione, teksty zostają. Na serwerze nic się nie zmieni, dopóki nie wyślesz.`,
  savePrompt: 'Nazwa szablonu (np. „Questy na start”):',
  defaultName: questsTemplateDefaultName,
  fileFilter: 'Szablon questów',
  badFile: 'To nie jest plik szablonu questów - wybierz plik pobrany strzałką „Pobierz” przy szablonie.',
  parseFile: parseQuestsTemplateFile,
  nameFromFile: questsTemplateNameFromFile,
  fileName: questsTemplateFileName,
};
const sameTemplate = (t, text) => {
  try {
    return serializeQuestsYaml(parseQuestsYaml(t['quests.yml'])) === text;
  } catch {
    return false;
  }
};
const tabs = [
  ['cats', 'Kategorie i zadania'],
  ['menu', 'Wygląd menu'],
  ['settings', 'Ustawienia'],
  ['progress', 'Postęp graczy', 'Kto ile zadań zrobił - zerowanie działa od razu'],
];
const firstSelection = (d) => (d.categories[0] ? { category: d.categories[0].id, item: 'settings' } : null);
const layoutStart = { editing: false, addRole: 'QUEST_SLOT', selectedFiller: null };

export default function QuestsPage() {
  const { profiles, loading, activeProfileId, setActiveProfileId } = useProfiles();
  const [profileId, setProfileId] = useState('');
  const profile = profiles.find((p) => p.id === profileId) ?? null;
  const pluginsPath = profile?.remote_plugins_path ?? '';
  const folder = pluginsPath ? pluginFolder(pluginsPath, 'TessarinQuests') : '';
  const wb = useWorkbench({ serialize: questsCopyText, active: Boolean(profileId) });
  const copy = wb.working ?? initialCopy();
  const { data, texts } = copy;
  const [language, setLanguage] = useState('en');
  const [currency, setCurrency] = useState('$');
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState(null);
  const [loadError, setLoadError] = useState(null);
  const [customIds, setCustomIds] = useState([]);
  const [crateIds, setCrateIds] = useState([]);
  const [keyIds, setKeyIds] = useState([]);
  const [tab, setTab] = useState('cats');
  const [section, setSection] = useState('sounds');
  const [selection, setSelection] = useState(null);
  const [collapsed, setCollapsed] = useState(false);
  const [confirm, setConfirm] = useState(null);
  const [layoutState, setLayoutState] = useState(layoutStart);
  const [commandsOpen, setCommandsOpen] = useState(false);
  const [helpTopic, setHelpTopic] = useState(null);
  const [guidePart, setGuidePart] = useState(undefined);
  const { iconPackDir } = useIconPack(setStatus);
  const seq = useRef(0);

  useEffect(() => {
    setConfirm(null);
    setLayoutState((s) => ({ ...s, editing: false, selectedFiller: null }));
  }, [selection, tab]);
  useEffect(() => {
    if (selection && !data.categories.some((c) => c.id === selection.category)) setSelection(firstSelection(data));
  }, [data, selection]);

  const { loaded } = wb;
  const load = useCallback(
    async (pid, path) => {
      const n = ++seq.current;
      setBusy(true);
      setStatus(null);
      setLoadError(null);
      try {
        const got = await loadQuests({ readCore: () => sftpReadFile(pid, coreConfigPath(path)), read: (p) => sftpReadFile(pid, p), folder: pluginFolder(path, 'TessarinQuests') });
        if (n !== seq.current) return;
        setLanguage(got.language);
        setCurrency(got.currency);
        loaded({ data: got.data, texts: got.texts }, got.fromServer);
        setSelection(firstSelection(got.data));
        setStatus(got.status);
      } catch (err) {
        if (n !== seq.current) return;
        loaded(initialCopy(), false);
        setSelection(null);
        setLoadError(errorText(err));
        setStatus(errorText(err));
      } finally {
        if (n === seq.current) setBusy(false);
      }
      readCustomItems(pid, path).then(
        (r) => n === seq.current && setCustomIds(r.items.map((i) => i.id)),
        () => n === seq.current && setCustomIds([]),
      );
      sftpReadFile(pid, `${pluginFolder(path, 'TessarinCrates')}/crates.yml`)
        .then((text) => parseCratesYaml(text))
        .then(
          (f) => {
            if (n !== seq.current) return;
            setCrateIds(f.crates.map((c) => c.id));
            setKeyIds(f.keys.map((k) => k.id));
          },
          () => {
            if (n !== seq.current) return;
            setCrateIds([]);
            setKeyIds([]);
          },
        );
    },
    [loaded],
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

  const chooseFromSelect = async (pid) => {
    if (pendingAny && !(await ask('Masz niezapisane zmiany w edytorze. Wybranie serwera wczyta stamtąd konfigurację i nadpisze je. Kontynuować?', { title: 'Niezapisane zmiany', kind: 'warning' }))) return;
    choose(pid);
  };

  const setData = useCallback((change) => wb.setWorking((c) => ({ ...(c ?? initialCopy()), data: change((c ?? initialCopy()).data) })), [wb]);
  const setTexts = useCallback((t) => wb.setWorking((c) => ({ ...(c ?? initialCopy()), texts: t })), [wb]);
  const setCopy = useCallback((change) => wb.setWorking((c) => change(c ?? initialCopy())), [wb]);
  const setCategory = useCallback((id, change) => setData((d) => ({ ...d, categories: d.categories.map((c) => (c.id === id ? change(c) : c)) })), [setData]);

  const savedText = 'Zapisano w aplikacji. Kliknij „Wyślij na serwer” u góry, żeby zmiany trafiły na serwer.';
  const save = () => {
    wb.save();
    setStatus(savedText);
  };
  const reloadFromServer = async () => {
    if (!profile) return;
    const pending = wb.unsaved || wb.unsent;
    const message = pending
      ? 'Masz zmiany, których nie ma na serwerze. Aplikacja pokaże to, co jest teraz na serwerze, a Twoje zmiany odłoży na bok - do następnego wczytania przywrócisz je jednym kliknięciem.'
      : 'Aplikacja wczyta questy od nowa prosto z serwera. Nic nie stracisz - wszystkie Twoje zmiany już tam są.';
    if (!(await ask(message, { title: 'Wczytać questy z serwera?', okLabel: 'Wczytaj', danger: pending, kind: 'warning' }))) return;
    if (pending && !loadError) wb.setAside();
    load(profile.id, pluginsPath);
  };
  const send = async () => {
    if (!profile || !pluginsPath || loadError) return;
    const sending = copy;
    if (wb.unsaved) save();
    const warnings = validateQuests(sending.data);
    if (warnings.length && !(await ask(questsWarningsQuestion(warnings), { title: 'Uwaga', kind: 'warning' }))) return;
    if (!(await ask('Na pewno chcesz wysłać wszystkie zmiany? Zmiany będą od razu widoczne na serwerze.', { title: 'Wysłać zmiany na serwer?', kind: 'warning', okLabel: 'Wyślij' }))) return;
    setBusy(true);
    setStatus(null);
    const pid = profile.id;
    const r = await sendQuests({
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

  const builtIns = useMemo(() => questTemplates().map((t) => ({ ...t, icon: templateIcons[t.id] })), []);
  const workingText = useMemo(() => serializeQuestsYaml(data), [data]);
  const templates = useEditorTemplates({
    store,
    builtIns,
    words,
    currentText: workingText,
    same: sameTemplate,
    setStatus,
    toTemplate: () => ({ 'quests.yml': workingText }),
    apply: (template) => {
      let d;
      try {
        d = parseQuestsYaml(template['quests.yml']);
      } catch (err) {
        setStatus(errorText(err));
        return false;
      }
      setData(() => d);
      setSelection(firstSelection(d));
      return true;
    },
  });
  const userChoices = templates.userTemplates.map((u) => ({ ...u, detail: userQuestsTemplateDetail(u.template) }));

  const openTab = (id) => {
    setTab(id);
    if (id === 'cats' && !selection) setSelection(firstSelection(data));
  };
  const hasProfile = Boolean(profileId);
  const ctx = {
    data, texts, language, currency, setData, setTexts, setCopy, setCategory, iconPackDir, customIds, crateIds, keyIds, hasProfile, setStatus,
    selection, setSelection, collapsed, setCollapsed, confirm, setConfirm, layoutState, setLayoutState, openHelp: setHelpTopic,
  };

  return (
    <div className="page crates-page quests-page">
      <Link to="/tools" className="back-link">
        ← Twoje pluginy
      </Link>
      <h1>Questy</h1>
      <div className="row">
        <p className="muted">Kategorie i zadania: co gracz musi zrobić (przynieść przedmioty, zapłacić, pokazać przedmiot albo nic) i co za to dostaje.</p>
        <TemplatePicker
          current={templates.current}
          choices={builtIns}
          what="zestaw questów"
          title="Szablony questów"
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
          <button key={id} type="button" className={tab === id ? 'ci-publish' : ''} title={title} onClick={() => openTab(id)}>
            {label}
          </button>
        ))}
        <HelpButton id="quests-how-it-works" label="Jak działają questy" title="Przewodnik: jak działają questy, krok po kroku" onClick={() => setGuidePart(null)} />
        <span className="ci-spacer" />
        <button type="button" disabled={!wb.canUndo} title="Cofnij ostatnią zmianę (Ctrl+Z)" onClick={wb.undo}>
          <Undo2 size={16} /> Cofnij
        </button>
        <button type="button" disabled={!wb.canRedo} title="Ponów cofniętą zmianę (Ctrl+Y)" onClick={wb.redo}>
          <Redo2 size={16} /> Ponów
        </button>
        <button type="button" disabled={!hasProfile || busy} title="Wczytuje questy od nowa prosto z serwera" onClick={reloadFromServer}>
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
          <span>Wczytano questy z serwera - Twoje niewysłane zmiany zostały odłożone na bok.</span>
          <button type="button" onClick={wb.restoreStash}>
            Przywróć moje zmiany
          </button>
          <button type="button" onClick={wb.dropStash}>
            Nie, wyrzuć je
          </button>
        </div>
      )}
      <MaterialDatalists customIds={customIds} />
      {loadError ? (
        <p className="muted crates-load-error">Plik questów na serwerze nie dał się wczytać, więc edytor niczego nie pokazuje ani nie wyśle. Popraw plik i kliknij „↶ Wczytaj z serwera”.</p>
      ) : (
        <div className="crates-body">
          {tab === 'cats' && <CategoriesTab ctx={ctx} />}
          {tab === 'menu' && <MenuTab ctx={ctx} />}
          {tab === 'settings' && <QuestsSettingsTab ctx={ctx} server={wb.server} working={copy} section={section} setSection={setSection} showCategories={() => openTab('cats')} />}
          {tab === 'progress' && <PlayerProgressPanel profileId={profileId} folder={folder} file={data} onHelp={setHelpTopic} />}
        </div>
      )}
      {commandsOpen && <QuestsCommandsDialog file={data} onClose={() => setCommandsOpen(false)} />}
      {helpTopic && (
        <HelpTopicDialog
          topic={helpTopic}
          topics={questsHelpTopics}
          onClose={() => setHelpTopic(null)}
          onMore={(part) => {
            setHelpTopic(null);
            setGuidePart(part);
          }}
        />
      )}
      {guidePart !== undefined && <QuestsGuide part={guidePart} onClose={() => setGuidePart(undefined)} />}
    </div>
  );
}
