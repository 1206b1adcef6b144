// The entry form of a list editor over useFormEditor (evolving tools, redstone items): the entry
// being edited, saving it into the list, removing, a test give over RCON, generating model files
// and loading from another path; and the pieces of its card.
import { memo, useState } from 'react';
import { commandWordsProblem } from '../framework/consoleArgs.js';
import { askReplace, replacesOther, withOneOf } from '../framework/entries.js';
import { TextField } from '../framework/fields.jsx';
import { materialList } from '../kits/items.js';
import { generateItemModelFiles } from './itemModelFiles.js';
import { ModelFilesFields } from './ModelFilesFields.jsx';
import { useRconGive, useTexturePacks } from './useTestGive.js';
import { failed } from '../../../widgets/outcome.js';

// blank() -> a new entry; saveEntry(list, form, editedId) -> {list} or {error}; example: the model
// reference the generator shows; pathPlaceholder: the path field's hint.
export function useListForm({ editor, blank, saveEntry, example, pathPlaceholder, noun = 'Wpis' }) {
  const [form, setForm] = useState(blank);
  const [editedId, setEditedId] = useState(null);
  const [nick, setNick] = useState('');
  const [typedPath, setTypedPath] = useState(null);
  const [packId, setPackId] = useState('');
  const packs = useTexturePacks();
  const give = useRconGive(editor);
  const hasProfile = Boolean(editor.profileId);
  const set = (key) => (value) => setForm((f) => ({ ...f, [key]: value }));
  const clearForm = () => {
    setForm(blank());
    setEditedId(null);
  };
  const edit = (entry, shown = entry) => {
    setForm(shown);
    setEditedId(entry.id);
  };
  const save = async () => {
    const before = editor.model;
    const got = saveEntry(before, form, editedId);
    if (got.error) return editor.setStatus(got.error);
    const id = form.id.trim().toUpperCase();
    if (replacesOther(before, id, editedId)) {
      if (!(await askReplace(noun, id))) return undefined;
      editor.update(() => withOneOf(got.list, before, id));
    } else editor.update(() => got.list);
    return clearForm();
  };
  const remove = (id) => {
    editor.update((cur) => cur.filter((e) => e.id !== id));
    if (editedId === id) clearForm();
  };
  // Gives the command built for the typed nick; without a nick shows `noNick`.
  const giveTest = (noNick, command, id) => {
    const who = nick.trim();
    if (who === '') return editor.setStatus(noNick);
    const problem = commandWordsProblem(who, ...(id === undefined ? [] : [id]));
    if (problem) return editor.setStatus(problem);
    return give(command(who));
  };
  const generate = async () => {
    editor.setStatus(null);
    try {
      const got = await generateItemModelFiles({ reference: form.model, packs, packId, example }, editor.track);
      if (got.status) editor.setStatus(got.status);
    } catch (err) {
      editor.setStatus(failed(err));
    }
  };
  const pathShown = typedPath ?? editor.path;
  const more = (
    <div className="row">
      <input type="text" value={pathShown} placeholder={pathPlaceholder} onChange={(e) => setTypedPath(e.target.value)} />
      <button type="button" disabled={!hasProfile || editor.busy} onClick={() => editor.loadFrom(pathShown)}>
        Wczytaj
      </button>
    </div>
  );
  const modelFields = (
    <ModelFilesFields
      reference={form.model}
      onReference={set('model')}
      placeholder={example}
      packs={packs}
      packId={packId}
      onPack={setPackId}
      busy={editor.busy}
      onGenerate={generate}
      note="Tworzy assets/<ns>/items/<ścieżka>.json + assets/<ns>/models/item/<ścieżka>.json + pustą teksturę - dalej otwórz teksturę w Texture Pack, żeby ją narysować."
    />
  );
  return { form, set, editedId, edit, nick, setNick, hasProfile, clearForm, save, remove, giveTest, more, modelFields };
}

// The material names the material fields offer, drawn once rather than on each keystroke.
export const MaterialsDatalist = memo(function MaterialsDatalist() {
  return (
    <datalist id="materials">
      {materialList.map((m) => (
        <option key={m} value={m} />
      ))}
    </datalist>
  );
});

// The buttons of one entry in the list.
export function EntryButtons({ lf, editor, entry, onEdit, onGive }) {
  return (
    <div className="row">
      <button type="button" onClick={onEdit ?? (() => lf.edit(entry))}>
        Edytuj
      </button>
      <button type="button" onClick={() => lf.remove(entry.id)}>
        Usuń
      </button>
      <button type="button" disabled={!lf.hasProfile || editor.busy} onClick={onGive}>
        Wydaj testowo
      </button>
    </div>
  );
}

// The end of the form: saving into the list, clearing, and the nick the test give goes to.
export function FormFooter({ lf, saveLabel }) {
  return (
    <>
      <div className="row">
        <button type="button" disabled={!lf.hasProfile} onClick={lf.save}>
          {saveLabel}
        </button>
        <button type="button" onClick={lf.clearForm}>
          Wyczyść formularz
        </button>
      </div>
      <TextField label="Nick gracza do testu" value={lf.nick} onChange={lf.setNick} />
    </>
  );
}
