// The quests editor: a workbench over quests.yml and the plugin's chat texts.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { Link } from 'react-router';
import { Package, Sparkles, Square, Terminal } from 'lucide-react';
import { sftpReadFile } from '../../../../api/commands.js';
import { pluginDir } from '../../framework/pluginFiles.js';
import { WorkbenchToolbar } from '../../framework/WorkbenchToolbar.jsx';
import { userTemplatesStore } from '../../framework/userTemplates.js';
import { MaterialDatalists, useIconPack } from '../../kits/ItemKit.jsx';
import { HelpButton } from '../../kits/textWidgets.jsx';
import { HelpTopicDialog } from '../../kits/WorkbenchWidgets.jsx';
import { crateAndKeyIds } from '../../kits/workbenchModel.js';
import '../../kits/workbenchCards.css';
import { EditorTemplateRow } from '../EditorTemplateRow.jsx';
import { useCardsWorkbench } from '../useCardsWorkbench.js';
import { lazyText, useEditorTemplates } from '../useEditorTemplates.js';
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
import { failed } from '../../../../widgets/outcome.js';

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
  const [currency, setCurrency] = useState('$');
  const [selection, setSelection] = useState(null);
  const [crateIds, setCrateIds] = useState([]);
  const [keyIds, setKeyIds] = useState([]);
  const page = useCardsWorkbench({
    plugin: 'quests',
    serialize: questsCopyText,
    initialCopy,
    read: (pid, path) => loadQuests({ readCore: () => sftpReadFile(pid, coreConfigPath(path)), read: (p) => sftpReadFile(pid, p), folder: pluginDir(path, 'quests') }),
    onLoaded: (got) => {
      setCurrency(got.currency);
      setSelection(firstSelection(got.data));
    },
    onFailed: () => setSelection(null),
    // The crates and keys a reward may name.
    alongside: (pid, path, current) =>
      sftpReadFile(pid, `${pluginDir(path, 'crates')}/crates.yml`)
        .then((text) => crateAndKeyIds(text))
        .then(
          (f) => {
            if (!current()) return;
            setCrateIds(f.crates);
            setKeyIds(f.keys);
          },
          () => {
            if (!current()) return;
            setCrateIds([]);
            setKeyIds([]);
          },
        ),
    sendFiles: sendQuests,
    validate: (c) => validateQuests(c.data),
    warningsQuestion: questsWarningsQuestion,
    savesWithStatus: true,
  });
  const { wb, copy, profileId, folder, hasProfile, language, setStatus, customIds, loadError, setData, setTexts, setCopy } = page;
  const { data, texts } = copy;
  const [tab, setTab] = useState('cats');
  const [section, setSection] = useState('sounds');
  const [collapsed, setCollapsed] = useState(false);
  const [confirm, setConfirm] = useState(null);
  const [layoutState, setLayoutState] = useState(layoutStart);
  const [commandsOpen, setCommandsOpen] = useState(false);
  const [helpTopic, setHelpTopic] = useState(null);
  const [guidePart, setGuidePart] = useState(undefined);
  const { iconPackDir } = useIconPack(setStatus);

  useEffect(() => {
    setConfirm(null);
    setLayoutState((s) => ({ ...s, editing: false, selectedFiller: null }));
  }, [selection, tab]);
  useEffect(() => {
    if (selection && !data.categories.some((c) => c.id === selection.category)) setSelection(firstSelection(data));
  }, [data, selection]);

  const setCategory = useCallback((id, change) => setData((d) => ({ ...d, categories: d.categories.map((c) => (c.id === id ? change(c) : c)) })), [setData]);

  const builtIns = useMemo(() => questTemplates().map((t) => ({ ...t, icon: templateIcons[t.id] })), []);
  const workingText = useMemo(() => lazyText(() => serializeQuestsYaml(data)), [data]);
  const templates = useEditorTemplates({
    store,
    builtIns,
    words,
    currentText: workingText,
    same: sameTemplate,
    setStatus,
    toTemplate: () => ({ 'quests.yml': workingText() }),
    apply: (template) => {
      let d;
      try {
        d = parseQuestsYaml(template['quests.yml']);
      } catch (err) {
        setStatus(failed(err));
        return false;
      }
      setData(() => d);
      setSelection(firstSelection(d));
      return true;
    },
  });

  const openTab = (id) => {
    setTab(id);
    if (id === 'cats' && !selection) setSelection(firstSelection(data));
  };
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
      <EditorTemplateRow
        intro="Kategorie i zadania: co gracz musi zrobić (przynieść przedmioty, zapłacić, pokazać przedmiot albo nic) i co za to dostaje."
        templates={templates}
        builtIns={builtIns}
        detail={userQuestsTemplateDetail}
        what="zestaw questów"
        title="Szablony questów"
        disabled={!hasProfile}
        unsent={page.pending}
      />
      <WorkbenchToolbar {...page.toolbar} what="questy">
        <button type="button" onClick={() => setCommandsOpen(true)}>
          <Terminal size={16} /> Komendy
        </button>
        {tabs.map(([id, label, title]) => (
          <button key={id} type="button" className={tab === id ? 'ci-publish' : ''} title={title} onClick={() => openTab(id)}>
            {label}
          </button>
        ))}
        <HelpButton id="quests-how-it-works" label="Jak działają questy" title="Przewodnik: jak działają questy, krok po kroku" onClick={() => setGuidePart(null)} />
      </WorkbenchToolbar>
      <MaterialDatalists customIds={customIds} />
      {loadError ? (
        <p className="muted crates-load-error">Plik questów na serwerze nie dał się wczytać, więc edytor niczego nie pokazuje ani nie wyśle. Popraw plik i kliknij „↶ Wczytaj z serwera”.</p>
      ) : (
        <div className="crates-body">
          {tab === 'cats' && <CategoriesTab ctx={ctx} />}
          {tab === 'menu' && <MenuTab ctx={ctx} />}
          {tab === 'settings' && <QuestsSettingsTab ctx={ctx} server={wb.server} working={copy} section={section} setSection={setSection} showCategories={() => openTab('cats')} />}
          {tab === 'progress' && <PlayerProgressPanel profileId={profileId} folder={folder} file={data} texts={texts} onHelp={setHelpTopic} />}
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
