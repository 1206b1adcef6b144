// The crates editor: a workbench over crates.yml and the plugin's chat texts.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { Link } from 'react-router';
import { Package, Sparkles, Square, Terminal } from 'lucide-react';
import { sftpReadFile } from '../../../../api/commands.js';
import { pluginDir } from '../../framework/pluginFiles.js';
import { WorkbenchToolbar } from '../../framework/WorkbenchToolbar.jsx';
import { userTemplatesStore } from '../../framework/userTemplates.js';
import { MaterialDatalists, useIconPack } from '../../kits/ItemKit.jsx';
import { HelpButton } from '../../kits/textWidgets.jsx';
import { crateTemplates } from './crateTemplates.js';
import { cratesLang } from './cratesLang.js';
import { emptyCratesFile, isCratesTemplate, parseCratesTemplateFile, parseCratesYaml, serializeCratesYaml, validateCrates } from './cratesModel.js';
import { copyText, coreConfigPath, loadCrates, sendCrates, sendWarningsQuestion, templateDefaultName, templateFileName, templateNameFromFile, userTemplateDetail } from './cratesPage.js';
import { EditorTemplateRow } from '../EditorTemplateRow.jsx';
import { useCardsWorkbench } from '../useCardsWorkbench.js';
import { lazyText, useEditorTemplates } from '../useEditorTemplates.js';
import { CratesTab, KeysTab } from './CratesTabs.jsx';
import { HelpTopicDialog } from '../../kits/WorkbenchWidgets.jsx';
import { CratesCommandsDialog, CratesGuide, CrateWindowsPreview, helpTopics, PlacedCratesPanel, SettingsTab } from './CratesSettings.jsx';
import '../../kits/workbenchCards.css';
import { failed } from '../../../../widgets/outcome.js';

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
  const [selCrate, setSelCrate] = useState(null);
  const [crateItem, setCrateItem] = useState('settings');
  const [selKey, setSelKey] = useState(null);
  const selectFirst = useCallback((d) => {
    setSelCrate(d.crates[0]?.id ?? null);
    setCrateItem('settings');
    setSelKey(d.keys[0]?.id ?? null);
  }, []);
  const page = useCardsWorkbench({
    plugin: 'crates',
    serialize: copyText,
    initialCopy,
    read: (pid, path) => loadCrates({ readCore: () => sftpReadFile(pid, coreConfigPath(path)), read: (p) => sftpReadFile(pid, p), folder: pluginDir(path, 'crates') }),
    onLoaded: (got) => selectFirst(got.data),
    onFailed: () => selectFirst(emptyCratesFile()),
    sendFiles: sendCrates,
    validate: (c) => validateCrates(c.data),
    warningsQuestion: sendWarningsQuestion,
  });
  const { wb, copy, profileId, folder, hasProfile, language, setStatus, loadError, customIds, setData, setTexts, setCopy } = page;
  const { data, texts } = copy;
  const [tab, setTab] = useState('crates');
  const [section, setSection] = useState('placed');
  const [confirm, setConfirm] = useState(null);
  const [prizesOpen, setPrizesOpen] = useState(true);
  const [commandsOpen, setCommandsOpen] = useState(false);
  const [helpTopic, setHelpTopic] = useState(null);
  const [guidePart, setGuidePart] = useState(undefined);
  const { iconPackDir } = useIconPack(setStatus);

  useEffect(() => setConfirm(null), [selCrate, crateItem, selKey, tab]);
  // A selection that undo, a template or a restored stash took away goes to the first entry.
  useEffect(() => {
    if (selCrate !== null && !data.crates.some((c) => c.id === selCrate)) {
      setSelCrate(data.crates[0]?.id ?? null);
      setCrateItem('settings');
    } else if (selCrate === null && data.crates.length) setSelCrate(data.crates[0].id);
    if (selKey !== null && !data.keys.some((k) => k.id === selKey)) setSelKey(data.keys[0]?.id ?? null);
  }, [data, selCrate, selKey]);

  // Templates.
  const builtIns = useMemo(() => crateTemplates().map((t) => ({ ...t, icon: templateIcons[t.id] })), []);
  const workingText = useMemo(() => lazyText(() => serializeCratesYaml(data)), [data]);
  const templates = useEditorTemplates({
    store,
    builtIns,
    words: cratesTemplateWords,
    currentText: workingText,
    same: sameCratesTemplate,
    setStatus,
    toTemplate: () => ({ 'crates.yml': workingText() }),
    apply: (template) => {
      let d;
      try {
        d = parseCratesYaml(template['crates.yml']);
      } catch (err) {
        setStatus(failed(err));
        return false;
      }
      setData(() => d);
      selectFirst(d);
      return true;
    },
  });

  const openHelp = (topic) => setHelpTopic(topic);
  const openSection = (s) => {
    setTab('settings');
    setSection(s);
  };
  const warnings = validateCrates(data);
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
      <EditorTemplateRow
        intro="Skrzynki z nagrodami: wygląd, klucze, szanse, animacja otwierania i skrzynki postawione w świecie."
        templates={templates}
        builtIns={builtIns}
        detail={userTemplateDetail}
        what="zestaw skrzynek"
        title="Szablony skrzynek"
        disabled={!hasProfile}
        unsent={page.pending}
      />
      <WorkbenchToolbar {...page.toolbar} what="skrzynki">
        <button type="button" onClick={() => setCommandsOpen(true)}>
          <Terminal size={16} /> Komendy
        </button>
        {tabs.map(([id, label, title]) => (
          <button key={id} type="button" className={tab === id ? 'ci-publish' : ''} title={title} onClick={() => setTab(id)}>
            {label}
          </button>
        ))}
        <HelpButton id="crates-how-it-works" label="Jak działają skrzynki" title="Przewodnik: jak działają skrzynki, krok po kroku" onClick={() => setGuidePart(null)} />
      </WorkbenchToolbar>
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
          {tab === 'placed' && <PlacedCratesPanel profileId={profileId} folder={folder} file={data} texts={texts} iconPackDir={iconPackDir} onHelp={openHelp} />}
        </div>
      )}
      {commandsOpen && <CratesCommandsDialog file={data} onClose={() => setCommandsOpen(false)} />}
      {helpTopic && (
        <HelpTopicDialog
          topic={helpTopic}
          topics={helpTopics}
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
