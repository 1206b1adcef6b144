// The main server menu's editor: a workbench over menu.yml and the plugin's chat texts, the
// window arranged on a slot grid.
import { useMemo, useState } from 'react';
import { Link } from 'react-router';
import { Package, Redo2, Save, Sparkles, Square, Undo2, Upload } from 'lucide-react';
import { sftpListDir, sftpReadFile } from '../../../api/commands.js';
import ProfileSelect from '../../../widgets/ProfileSelect.jsx';
import { StatusMessage } from '../../../widgets/StatusMessage.jsx';
import { ask } from '../../../widgets/ask.jsx';
import { userTemplatesStore } from '../framework/userTemplates.js';
import { StashBar } from '../framework/WorkbenchToolbar.jsx';
import { MaterialDatalists, useIconPack } from '../kits/ItemKit.jsx';
import { AddButtonModal, MenuLookTab, Modal } from './ServerMenuLook.jsx';
import { MessageTextsEditor } from '../kits/MessageTextsEditor.jsx';
import { TemplatePicker } from '../kits/TemplatePicker.jsx';
import { materialList } from '../kits/items.js';
import { lazyText, useEditorTemplates } from './useEditorTemplates.js';
import { useCardsWorkbench } from './useCardsWorkbench.js';
import { coreConfigPath } from './workbenchFiles.js';
import {
  addMenuButton,
  buttonCountText,
  detectInstalledPlugins,
  emptyServerMenu,
  isServerMenuTemplate,
  loadServerMenu,
  parseServerMenu,
  sendServerMenu,
  serverMenuCopyText,
  serverMenuLang,
  serverMenuPlaceholderLabels,
  serverMenuSampleValues,
  serverMenuTemplate,
  serverMenuTemplates,
  serverMenuTextGroups,
  serverMenuWarnings,
  templateMenu,
  writeServerMenu,
} from './serverMenuModel.js';
import { failed } from '../../../widgets/outcome.js';

const store = userTemplatesStore('gx-menu-user-templates', isServerMenuTemplate);
const two = (n) => String(n).padStart(2, '0');
const menuTemplateWords = {
  loadQuestion: (label) => `Wczytać szablon „${label}”? Przyciski i wygląd menu zostaną zastąpione. Na serwerze nic się nie zmieni, dopóki nie wyślesz.`,
  savePrompt: 'Nazwa szablonu (np. „Menu na start”):',
  defaultName: (d, withTime = false) => `Moje menu ${two(d.getDate())}.${two(d.getMonth() + 1)}${withTime ? ` ${two(d.getHours())}:${two(d.getMinutes())}` : ''}`,
  fileFilter: 'Szablon menu',
  badFile: 'To nie jest plik szablonu menu - wybierz plik pobrany strzałką „Pobierz” przy szablonie.',
  parseFile: (text) => {
    try {
      const t = JSON.parse(text);
      return templateMenu(t) ? { 'menu.yml': t['menu.yml'] } : null;
    } catch {
      return null;
    }
  },
  nameFromFile: (fileName) => String(fileName).replace(/\.(txt|json)$/i, '').replace(/ - szablon menu$/, ''),
  fileName: (name) => `${String(name).replace(/[\\/:*?"<>|]+/g, '-')} - szablon menu.txt`,
};
const templateIcons = { sparkles: <Sparkles size={16} />, package: <Package size={16} />, square: <Square size={16} /> };
const sameTemplate = (t, text) => {
  const m = templateMenu(t);
  return m !== null && writeServerMenu(m) === text;
};
const initialCopy = () => ({ data: emptyServerMenu(), texts: serverMenuLang.defaults('en') });

const helps = {
  requires: {
    title: 'Pokazuj tylko, gdy jest plugin',
    body: (
      <p>
        Przycisk pokaże się w grze tylko wtedy, gdy ten plugin jest na serwerze. <b>Przykład:</b> „Twoja wyspa” prowadzi do Skyblocka - na serwerze bez Skyblocka gracze po prostu jej nie zobaczą, zamiast
        klikać w coś, co nie działa. „Zawsze widoczny” = przycisk jest zawsze.
      </p>
    ),
  },
  command: {
    title: 'Co robi kliknięcie',
    body: <p>Komenda, którą gracz „wpisze” po kliknięciu, bez „/” na początku. „zmenu” na końcu mówi pluginowi, że gracz przyszedł z menu - wtedy w oknie Sklepu czy Targu pojawia się przycisk „Wróć do menu”.</p>,
  },
  texts: { title: 'Teksty w grze', body: <p>Wszystko, co menu pisze graczom i adminowi - kliknij tekst, żeby go zmienić.</p> },
};

// The editor's toolbar: the server, the two tabs, undo and redo, loading again, saving and sending.
function MenuToolbar({ profiles, profileId, onProfile, tab, setTab, wb, busy, hasProfile, pluginsPath, loadError, onReload, onSave, onSend }) {
  return (
    <div className="row ci-toolbar">
      <ProfileSelect profiles={profiles} value={profileId} onChange={(e) => onProfile(e.target.value)} placeholder="Wybierz serwer..." aria-label="Serwer" />
      {[
        ['look', 'Wygląd menu'],
        ['texts', 'Teksty w grze'],
      ].map(([id, label]) => (
        <button key={id} type="button" className={tab === id ? 'ci-publish' : ''} onClick={() => setTab(id)}>
          {label}
        </button>
      ))}
      <span className="ci-spacer" />
      <button type="button" disabled={!wb.canUndo} title="Cofnij ostatnią zmianę (Ctrl+Z)" onClick={wb.undo}>
        <Undo2 size={16} /> Cofnij
      </button>
      <button type="button" disabled={!wb.canRedo} title="Ponów cofniętą zmianę (Ctrl+Y)" onClick={wb.redo}>
        <Redo2 size={16} /> Ponów
      </button>
      <button type="button" disabled={!hasProfile || busy} title="Wczytuje menu od nowa prosto z serwera" onClick={onReload}>
        ↶ Wczytaj z serwera
      </button>
      <button
        type="button"
        disabled={!wb.unsaved || Boolean(loadError)}
        title={wb.unsaved ? 'Masz niezapisane zmiany - kliknij, żeby zapisać (Ctrl+S). Na serwer trafią po „Wyślij na serwer”.' : 'Wszystko zapisane'}
        onClick={onSave}
      >
        <Save size={16} /> Zapisz{wb.unsaved && <span className="ci-dirty-dot" />}
      </button>
      <button
        type="button"
        className="ci-publish"
        disabled={!hasProfile || !pluginsPath || busy || Boolean(loadError) || !(wb.unsaved || wb.unsent)}
        title={!wb.unsaved && wb.unsent ? 'Zapisane, jeszcze niewysłane - kliknij, żeby wysłać na serwer' : undefined}
        onClick={onSend}
      >
        <Upload size={16} /> Wyślij na serwer
      </button>
    </div>
  );
}

const menuWarningsQuestion = (warnings) => `Uwaga:\n${warnings.map((w) => `- ${w}`).join('\n')}\n\nWysłać mimo to?`;

export default function ServerMenuPage() {
  const [installed, setInstalled] = useState(null);
  const [tab, setTab] = useState('look');
  const [selected, setSelected] = useState(null);
  const [adding, setAdding] = useState(null);
  const [help, setHelp] = useState(null);
  const [showBackground, setShowBackground] = useState(true);
  const page = useCardsWorkbench({
    plugin: 'menu',
    serialize: serverMenuCopyText,
    initialCopy,
    customItems: false,
    read: (pid, path) => {
      setSelected(null);
      return loadServerMenu({ pluginsPath: path, readCore: () => sftpReadFile(pid, coreConfigPath(path)), read: (p) => sftpReadFile(pid, p) });
    },
    alongside: (pid, path, current) => {
      setInstalled(null);
      sftpListDir(pid, String(path).replace(/\/+$/, '')).then(
        (entries) => current() && setInstalled(detectInstalledPlugins(entries)),
        () => current() && setInstalled(null),
      );
    },
    sendFiles: sendServerMenu,
    validate: (c) => serverMenuWarnings(c.data),
    warningsQuestion: menuWarningsQuestion,
  });
  const { wb, copy, profile, profileId, pluginsPath, language, busy, status, setStatus, loadError, load, save, send, setData: setMenu, setTexts } = page;
  const { profiles, onProfile: chooseFromSelect } = page.toolbar;
  const { data: menu, texts } = copy;
  const { iconPackDir } = useIconPack(setStatus);

  const reloadFromServer = async () => {
    if (!profile) return;
    const pending = wb.unsaved || wb.unsent;
    const message = pending
      ? 'Masz zmiany, których nie ma na serwerze. Aplikacja pokaże to, co jest teraz na serwerze, a Twoje zmiany odłoży na bok - do następnego wczytania przywrócisz je jednym kliknięciem.'
      : 'Aplikacja wczyta menu od nowa prosto z serwera. Nic nie stracisz - wszystkie Twoje zmiany już tam są.';
    if (!(await ask(message, { title: 'Wczytać menu z serwera?', okLabel: 'Wczytaj', danger: pending, kind: 'warning' }))) return;
    if (pending && !loadError) wb.setAside();
    load(profile.id, pluginsPath);
  };

  // Templates.
  const builtIns = useMemo(() => serverMenuTemplates.map((t) => ({ id: t.id, label: t.label, desc: t.desc, icon: templateIcons[t.icon], template: serverMenuTemplate(t.id) })), []);
  const workingText = useMemo(() => lazyText(() => writeServerMenu(menu)), [menu]);
  const templates = useEditorTemplates({
    store,
    builtIns,
    words: menuTemplateWords,
    currentText: workingText,
    same: sameTemplate,
    setStatus,
    toTemplate: () => ({ 'menu.yml': workingText() }),
    apply: (template) => {
      let m;
      try {
        m = parseServerMenu(template['menu.yml']);
      } catch (err) {
        setStatus(failed(err));
        return false;
      }
      setMenu(() => m);
      setSelected(null);
      return true;
    },
  });
  const userChoices = templates.userTemplates.map((u) => ({ ...u, detail: buttonCountText(templateMenu(u.template)?.buttons.length ?? 0) }));

  const hasProfile = Boolean(profileId);
  const warnings = serverMenuWarnings(menu);
  const title = texts['menu.title'] ?? '';

  const addButton = (presetId) => {
    const slot = adding;
    setMenu((m) => addMenuButton(m, slot, presetId));
    setSelected(slot);
    setAdding(null);
  };

  return (
    <div className="page server-menu-page workbench-page">
      <Link to="/tools" className="back-link">
        ← Twoje pluginy
      </Link>
      <h1>Menu</h1>
      <div className="row ci-page-intro">
        <p className="muted">Główne menu serwera (/menu): przyciski do Sklepu, Targu, zadań i reszty - gdzie stoją, jak wyglądają i co robią.</p>
        <TemplatePicker
          current={templates.current}
          choices={builtIns}
          what="menu"
          title="Szablony menu"
          userTemplates={userChoices}
          disabled={!hasProfile}
          onPick={templates.pick}
          onRemoveUser={templates.removeUser}
          onExportUser={templates.exportUser}
          onRenameUser={templates.renameUser}
          onQuickSave={templates.quickSave}
          unsent={page.pending}
        />
      </div>
      <MenuToolbar
        profiles={profiles} profileId={profileId} onProfile={chooseFromSelect} tab={tab} setTab={setTab} wb={wb} busy={busy}
        hasProfile={hasProfile} pluginsPath={pluginsPath} loadError={loadError} onReload={reloadFromServer} onSave={save} onSend={send}
      />
      {page.refusal && <StatusMessage text={page.refusal} onClose={page.closeRefusal} />}
      {status && <StatusMessage text={status} onClose={() => setStatus(null)} />}
      <StashBar wb={wb} className="row ci-stash-bar" text="Wczytano menu z serwera - Twoje niewysłane zmiany zostały odłożone na bok." />
      {tab === 'look' && !loadError && warnings.length > 0 && (
        <div className="row menu-warnings">
          {warnings.map((w, i) => (
            // Two doubled slots may give the same text.
            // eslint-disable-next-line react/no-array-index-key
            <span key={i} className="ci-badge warn">
              {w}
            </span>
          ))}
        </div>
      )}
      <MaterialDatalists materials={materialList} customIds={[]} />
      {loadError ? (
        <p className="muted menu-load-error">Plik menu na serwerze nie dał się wczytać, więc edytor niczego nie pokazuje ani nie wyśle. Popraw plik i kliknij „↶ Wczytaj z serwera”.</p>
      ) : (
        <>
          {tab === 'look' && (
            <MenuLookTab
              menu={menu} setMenu={setMenu} title={title} texts={texts} setTexts={setTexts} selected={selected} setSelected={setSelected}
              installed={installed} iconPackDir={iconPackDir} showBackground={showBackground} setShowBackground={setShowBackground}
              onAdd={setAdding} onHelp={setHelp}
            />
          )}
          {tab === 'texts' && (
            <MessageTextsEditor
              texts={texts}
              setTexts={setTexts}
              fields={serverMenuLang.fields}
              groups={serverMenuTextGroups}
              defaults={serverMenuLang.defaults(language)}
              placeholderLabels={serverMenuPlaceholderLabels}
              sampleValues={serverMenuSampleValues}
              helpId="menu-texts"
              onHelp={() => setHelp('texts')}
              who="menu"
              searchHint="np. „tytuł”"
            />
          )}
        </>
      )}
      {help && (
        <Modal label={helps[help].title} onClose={() => setHelp(null)}>
          <h2>{helps[help].title}</h2>
          {helps[help].body}
          <button type="button" onClick={() => setHelp(null)}>
            Zamknij
          </button>
        </Modal>
      )}
      {adding !== null && (
        <AddButtonModal slot={adding} installed={installed} iconPackDir={iconPackDir} onAdd={addButton} onClose={() => setAdding(null)} />
      )}
    </div>
  );
}
