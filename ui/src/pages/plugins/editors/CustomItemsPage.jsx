import { useMemo, useRef, useState } from 'react';
import { Link } from 'react-router';
import { RefreshCw, Save } from 'lucide-react';
import { rconSendCommand } from '../../../api/commands.js';
import { ask } from '../../../widgets/ask.jsx';
import { dropEditsQuestion, errorText, rconStatusText } from '../../../widgets/fileLifecycle.js';
import ProfileSelect from '../../../widgets/ProfileSelect.jsx';
import { StatusLines, StatusMessage } from '../../../widgets/StatusMessage.jsx';
import { ToolbarMore } from '../../../widgets/ToolbarMore.jsx';
import { commandWordsProblem } from '../framework/consoleArgs.js';
import { askReplace, replacesOther, withOneOf } from '../framework/entries.js';
import { Field, ToggleField } from '../framework/fields.jsx';
import { EditorPresets } from '../framework/FormEditorFrame.jsx';
import { useFormEditor } from '../framework/useFormEditor.js';
import { customItemsReadAsDefaults, enchantLevelBounds, readCustomItems, writeCustomItems } from '../../../kits/customItems.js';
import { NumberInput } from '../../../widgets/NumberInput.jsx';
import { MaterialIcon, useIconPack } from '../kits/ItemKit.jsx';
import { changedItemFiles, duplicateItemIds, itemFileLabel, itemsFolder, materialList } from '../kits/items.js';
import { McLinesEditor, McTextInput } from '../kits/McTextInput.jsx';
import { FoldSection, ListToggle, McText } from '../kits/textWidgets.jsx';
import {
  DEFAULT_FILE,
  changedLabel,
  customItemsProblem,
  itemCategories,
  itemsFromPreset,
  listedItems,
  loadFailedText,
  newCustomItem,
  sameEntry,
  saveCustomItem,
  sentStatus,
} from './customItemsModel.js';
import { enchantChoices, romanNumeral } from './enchantments.js';
import { generateItemModelFiles } from './itemModelFiles.js';
import { ModelFilesFields } from './ModelFilesFields.jsx';
import { failed, partly } from '../../../widgets/outcome.js';

const identity = (v) => v;
// Items are one entry per id within a category file.
const entryKey = (i) => `${i.file}\n${i.id}`;
const noItems = () => [];

// A form editor whose model is the item list spread over the category files of the items
// folder; a send writes only the files whose text changed. The target is the plugins folder.
function useCustomItems() {
  const [serverFiles, setServerFiles] = useState([]);
  const shown = useRef({ pluginsPath: '', server: [] });
  const editor = useFormEditor({
    editorId: 'customitems',
    plugin: 'core',
    reloadCommand: '@reloadcustomitems',
    targetPath: (p) => p.remote_plugins_path,
    initialModel: noItems,
    // A server without the items folder yet gets it on the first send.
    targetOnFailure: true,
    onlyProfile: false,
    toPreset: identity,
    fromPreset: itemsFromPreset,
    check: customItemsProblem,
    dropQuestion: {
      text: (reason) => dropEditsQuestion(itemsFolder(shown.current.pluginsPath), reason),
      title: 'Niewysłane zmiany',
      okLabel: 'Odrzuć zmiany',
      cancelLabel: 'Zostań',
    },
    read: async (t) => {
      try {
        const { files, items, texts } = await readCustomItems(t.profileId, t.path);
        const note = customItemsReadAsDefaults(texts);
        return { model: items, files, doc: texts, status: note ? partly(note) : null };
      } catch (err) {
        throw new Error(loadFailedText(t.path, errorText(err)));
      }
    },
    onOpened: (got) => setServerFiles(got.files),
    write: async (t, items, texts) => {
      const files = changedItemFiles(items, shown.current.server);
      await writeCustomItems(t.profileId, t.path, items, files, texts ?? {});
      setServerFiles((prev) => [...new Set([...prev, ...files])].sort());
      return files;
    },
    sentStatus: (reload, files) => sentStatus(files, reload),
  });
  const pluginsPath = editor.profile?.remote_plugins_path ?? '';
  shown.current = { pluginsPath, server: editor.server };
  return { ...editor, pluginsPath, serverFiles };
}

export default function CustomItemsPage() {
  const editor = useCustomItems();
  const { profiles, profileId, pluginsPath, serverFiles, dirty, busy, status, setStatus, track } = editor;
  const working = editor.model;
  const server = editor.server;
  const setWorking = editor.setWorking;
  const [category, setCategory] = useState('');
  const [search, setSearch] = useState('');
  const [collapsed, setCollapsed] = useState(() => new Set());
  const [form, setForm] = useState(newCustomItem);
  const [edited, setEdited] = useState(null);
  const [nick, setNick] = useState('');
  const [packId, setPackId] = useState('');
  const { iconPackDir, packProjects } = useIconPack(setStatus);
  const hasProfile = Boolean(profileId);

  const categories = useMemo(() => itemCategories(serverFiles, working), [serverFiles, working]);
  const changed = useMemo(() => changedItemFiles(working, server), [working, server]);
  const duplicates = useMemo(() => new Set(duplicateItemIds(working).map((d) => d.toLowerCase())), [working]);
  const shown = listedItems(working, categories, category, search);
  const freshForm = () => newCustomItem(category || DEFAULT_FILE);
  const setF = (key) => (value) => setForm((f) => ({ ...f, [key]: value }));

  const saveItem = async () => {
    const got = saveCustomItem(working, form, edited);
    if (got.error) return setStatus(got.error);
    const key = entryKey(got.item);
    if (replacesOther(working, key, edited && entryKey(edited), entryKey)) {
      if (!(await askReplace('Item', got.item.id))) return undefined;
      setWorking(withOneOf(got.list, working, key, entryKey));
    } else setWorking(got.list);
    setForm(got.item);
    setEdited(got.item);
    return setStatus(got.status);
  };
  const deleteItem = async () => {
    if (!edited) return;
    const yes = await ask(`Usunąć item ${edited.id}? (Na serwerze zniknie dopiero po „Wyślij na serwer”.)`, { title: 'Usunąć item?', kind: 'warning' });
    if (!yes) return;
    setWorking((list) => list.filter((i) => !sameEntry(i, edited)));
    setForm(freshForm());
    setEdited(null);
  };
  const send = () => {
    if (!hasProfile || !pluginsPath) return undefined;
    return editor.send();
  };
  const revert = () => {
    editor.revert();
    setForm(freshForm());
    setEdited(null);
  };
  const rcon = (command) =>
    track(async () => {
      setStatus(null);
      try {
        setStatus(rconStatusText({ reply: String((await rconSendCommand(profileId, command)) ?? '') }));
      } catch (err) {
        setStatus(failed(err));
      }
    });
  const giveTest = () => {
    if (nick.trim() === '') return setStatus('Podaj nick gracza do testu w „Więcej” u góry.');
    const id = form.id.trim().toUpperCase();
    const problem = commandWordsProblem(nick.trim(), id);
    if (problem) return setStatus(problem);
    return rcon(`@dajcustom ${id} ${nick.trim()} 1`);
  };
  const generate = async () => {
    setStatus(null);
    try {
      const got = await generateItemModelFiles({ reference: form.model, packs: packProjects, packId, example: 'tessarin:moj_miecz' }, track);
      if (got.status) setStatus(got.status);
    } catch (err) {
      setStatus(failed(err));
    }
  };
  const itemButton = (it, i) => (
    <button
      // eslint-disable-next-line react/no-array-index-key
      key={`${i}:${it.file}:${it.id}`}
      type="button"
      className={`ci-item${sameEntry(it, edited) ? ' active' : ''}`}
      onClick={() => {
        setForm(it);
        setEdited(it);
      }}
    >
      <MaterialIcon material={it.material} iconPackDir={iconPackDir} />
      <McText text={it.name || it.id} />
      <span className="small muted">{it.id}</span>
      {it.enchants.length > 0 && <span className="badge">enchanty</span>}
      {it.unbreakable && <span className="badge">niezniszczalny</span>}
      {it.model && <span className="badge">model</span>}
      {duplicates.has(it.id.toLowerCase()) && <span className="badge warning">duplikat ID</span>}
    </button>
  );
  const noneMatch = shown.flat ? shown.flat.length === 0 : shown.groups.length === 0;

  return (
    <div className="page form-editor customitems-page">
      <Link to="/tools" className="back-link">
        ← Twoje pluginy
      </Link>
      <h1>Custom itemy</h1>
      <p className="muted">Tu tworzysz własne przedmioty z nazwą, opisem i enchantami. Każdy możesz potem dać graczom w sklepie, skrzynce albo jako nagrodę.</p>
      <div className="row form-editor-toolbar">
        <ProfileSelect profiles={profiles} value={profileId} onChange={(e) => editor.chooseFromSelect(e.target.value)} placeholder="Wybierz serwer..." aria-label="Serwer" />
        <span className="spacer" />
        <button type="button" disabled={!dirty} onClick={revert}>
          ↶ Cofnij do stanu z serwera
        </button>
        <button type="button" className="ci-publish" disabled={!hasProfile || !dirty || busy} onClick={send}>
          <Save size={16} /> Wyślij na serwer{changedLabel(changed.length)}
        </button>
      </div>
      <ToolbarMore>
        <span className="small">Folder: {pluginsPath ? itemsFolder(pluginsPath) : '-'}</span>
        <button type="button" disabled={!hasProfile || busy} onClick={editor.reloadFromServer}>
          <RefreshCw size={16} /> Wczytaj ponownie
        </button>
        <input type="text" value={nick} placeholder="Nick gracza do „Wydaj testowo”" onChange={(e) => setNick(e.target.value)} />
        <input type="text" value={editor.reloadCommand} placeholder="komenda RCON, np. @reloadcustomitems" onChange={(e) => editor.setReloadCommand(e.target.value)} />
        <button type="button" disabled={busy || !hasProfile || editor.reloadCommand === ''} onClick={() => rcon(editor.reloadCommand)}>
          Wyślij RCON
        </button>
        <EditorPresets editor={editor} />
      </ToolbarMore>
      <StatusLines refusal={editor.refusal} onCloseRefusal={editor.closeRefusal} status={status} onCloseStatus={() => setStatus(null)} />
      {duplicates.size > 0 && (
        <StatusMessage tone="error" text="To samo ID jest w kilku kategoriach - plugin użyje tylko pierwszego (alfabetycznie wg pliku). Zmień ID albo usuń duplikat." />
      )}
      <datalist id="materials">
        {materialList.map((m) => (
          <option key={m} value={m} />
        ))}
      </datalist>
      <div className="editor-columns ci-columns">
        <section className="card ci-cats">
          <input type="text" value={search} placeholder="Szukaj itemu..." onChange={(e) => setSearch(e.target.value)} />
          <button type="button" className={category === '' ? 'active' : ''} onClick={() => setCategory('')}>
            Wszystkie ({working.length})
          </button>
          {categories.map((c) => (
            <button key={c} type="button" className={category === c ? 'active' : ''} onClick={() => setCategory(c)}>
              {itemFileLabel(c)} ({working.filter((i) => i.file === c).length})
            </button>
          ))}
          <button
            type="button"
            disabled={!hasProfile}
            onClick={() => {
              setForm(freshForm());
              setEdited(null);
            }}
          >
            + Nowy item
          </button>
        </section>
        <section className="card ci-list">
          {noneMatch && (
            <p className="muted">
              Brak itemów{search.trim() ? ' pasujących do wyszukiwania' : ''}.
            </p>
          )}
          {shown.flat?.map(itemButton)}
          {shown.groups?.map((g) => (
            <div key={g.file} className="ci-group">
              <ListToggle
                open={!collapsed.has(g.file)}
                label={`${g.label} (${g.items.length})`}
                onToggle={() =>
                  setCollapsed((s) => {
                    const n = new Set(s);
                    if (n.has(g.file)) n.delete(g.file);
                    else n.add(g.file);
                    return n;
                  })
                }
              />
              {!collapsed.has(g.file) && g.items.map(itemButton)}
            </div>
          ))}
        </section>
        <section className="card ci-editor">
          <h3>{edited ? `Edycja: ${edited.id}` : 'Nowy item'}</h3>
          <div className="ci-tooltip">
            <McText text={form.name || form.material || '(nazwa)'} />
            {form.lore.map((l, i) => (
              // eslint-disable-next-line react/no-array-index-key
              <McText key={i} text={l} />
            ))}
            {form.enchants.map((e, i) => (
              // eslint-disable-next-line react/no-array-index-key
              <div key={i} style={{ color: '#aaaaaa' }}>
                {e.name} {romanNumeral(e.level)}
              </div>
            ))}
            {form.unbreakable && <div style={{ color: '#5555ff' }}>Niezniszczalny</div>}
          </div>
          <h4>Podstawowe</h4>
          <Field label="ID (WIELKIMI LITERAMI, np. MOJ_CUSTOM_MIECZ)">
            <input type="text" value={form.id} onChange={(e) => setF('id')(e.target.value)} />
          </Field>
          <Field label="Nazwa (opcjonalnie - bez tego item ma domyślną nazwę materiału)">
            <McTextInput value={form.name} placeholder="&b&lNazwa itemu" onChange={setF('name')} />
          </Field>
          <Field label="Materiał">
            <input type="text" list="materials" value={form.material} onChange={(e) => setF('material')(e.target.value.toUpperCase())} />
          </Field>
          <Field label="Kategoria">
            <select value={form.file} onChange={(e) => setF('file')(e.target.value)}>
              {[...new Set([...categories, form.file])].map((c) => (
                <option key={c} value={c}>
                  {itemFileLabel(c)}
                </option>
              ))}
            </select>
          </Field>
          <h4>Opis (lore)</h4>
          <McLinesEditor value={form.lore} onChange={setF('lore')} />
          <h4>Enchanty i właściwości</h4>
          {form.enchants.map((e, i) => (
            // eslint-disable-next-line react/no-array-index-key
            <div key={i} className="row ci-enchant">
              <select
                aria-label="Enchant"
                value={e.name}
                onChange={(ev) => setF('enchants')(form.enchants.map((x, j) => (j === i ? { ...x, name: ev.target.value } : x)))}
              >
                {[...new Set([e.name, ...enchantChoices('').map(([v]) => v)])].filter(Boolean).map((n) => (
                  <option key={n} value={n}>
                    {n}
                  </option>
                ))}
              </select>
              <NumberInput
                aria-label="Poziom"
                {...enchantLevelBounds}
                value={e.level}
                fallback={1}
                onValue={(level) => setF('enchants')(form.enchants.map((x, j) => (j === i ? { ...x, level } : x)))}
              />
              <button type="button" onClick={() => setF('enchants')(form.enchants.filter((_, j) => j !== i))}>
                Usuń
              </button>
            </div>
          ))}
          <button type="button" onClick={() => setF('enchants')([...form.enchants, { name: 'sharpness', level: 1 }])}>
            + Dodaj enchant
          </button>
          <ToggleField label="Niezniszczalny" checked={form.unbreakable} onChange={setF('unbreakable')} />
          <ToggleField label="Wymuszony blask (jak z enczantu)" checked={form.glint} onChange={setF('glint')} />
          <FoldSection title="Zaawansowane - własny model z resource packa">
            <ModelFilesFields
              reference={form.model}
              onReference={setF('model')}
              placeholder="tessarin:moj_miecz"
              packs={packProjects}
              packId={packId}
              onPack={setPackId}
              busy={busy}
              onGenerate={generate}
            />
          </FoldSection>
          <div className="row">
            <button type="button" disabled={!hasProfile} onClick={saveItem}>
              Zapisz item
            </button>
            <button type="button" disabled={!hasProfile || !edited || busy} onClick={giveTest}>
              Wydaj testowo
            </button>
            <button type="button" disabled={!edited} onClick={deleteItem}>
              Usuń item
            </button>
          </div>
        </section>
      </div>
    </div>
  );
}
