import { useState } from 'react';
import { errorText } from '../../../widgets/fileLifecycle.js';
import { Card, Field, SelectField, TextField, ToggleField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { useFormEditor } from '../framework/useFormEditor.js';
import { materialList } from '../kits/items.js';
import { McLinesEditor, McTextInput } from '../kits/McTextInput.jsx';
import { generateItemModelFiles } from './itemModelFiles.js';
import { ModelFilesFields } from './ModelFilesFields.jsx';
import { newRedstoneItem, redstoneCheck, redstoneFromYaml, redstoneKinds, redstoneSummary, saveRedstoneItem, writeRedstone } from './redstoneModel.js';
import { useRconGive, useTexturePacks } from './useTestGive.js';

const settings = {
  editorId: 'redstoneitems',
  plugin: 'redstone',
  file: 'redstone-items.yml',
  defaults: () => [],
  writeDefaults: false,
  fromYaml: redstoneFromYaml,
  writeText: writeRedstone,
  check: redstoneCheck,
  sendText: 'Wysłano na serwer.',
  longReloadFailure: true,
};

const description =
  'Przedmioty redstone. Prawdziwy wanilijski redstone występuje tylko jako lokalna bramka on/off (RedstonePower) na STATION/HARVESTER - żaden graf/zanik sygnału. CABLE (kabel przesyłowy, łącze danych bez zaniku), STATION (dron sadzi puste pola na siatce 5x5 wokół sadzarki), HARVESTER (dron zbiera dojrzałe uprawy z siatki 5x5 wokół siebie do skrzynki), GOLEM_STATION (golem kursujący między dwiema skrzynkami połączonymi CHEST_LINKER), PLANTER (sadzarka - NIE jest wanilijskim Dropperem mimo tekstury) i CHEST_LINKER (PPM w dwie skrzynki po kolei, żeby je połączyć).';

export default function RedstonePage() {
  const editor = useFormEditor(settings);
  const list = editor.model;
  const [form, setForm] = useState(newRedstoneItem);
  const [editedId, setEditedId] = useState(null);
  const [nick, setNick] = useState('');
  const [typedPath, setTypedPath] = useState(null);
  const [packId, setPackId] = useState('');
  const packs = useTexturePacks();
  const give = useRconGive(editor);
  const hasProfile = Boolean(editor.profileId);
  const set = (key) => (value) => setForm((f) => ({ ...f, [key]: value }));
  const clearForm = () => {
    setForm(newRedstoneItem());
    setEditedId(null);
  };
  const save = () => {
    const got = saveRedstoneItem(list, form, editedId);
    if (got.error) return editor.setStatus(got.error);
    editor.update(() => got.list);
    return clearForm();
  };
  const remove = (id) => {
    editor.update((cur) => cur.filter((it) => it.id !== id));
    if (editedId === id) clearForm();
  };
  const giveTest = (id) => {
    const who = nick.trim();
    if (who === '') return editor.setStatus('Podaj nick gracza do testu (konsola RCON nie ma własnej pozycji/tożsamości).');
    return give(`@dajredstone ${id} ${who} 1`);
  };
  const generate = async () => {
    editor.setStatus(null);
    try {
      const got = await generateItemModelFiles({ reference: form.model, packs, packId, example: 'tessarin:stacja_drona' }, editor.track);
      if (got.status) editor.setStatus(got.status);
    } catch (err) {
      editor.setStatus(errorText(err));
    }
  };
  const pathShown = typedPath ?? editor.path;
  const more = (
    <div className="row">
      <input type="text" value={pathShown} placeholder="/plugins/TessarinRedstone/redstone-items.yml" onChange={(e) => setTypedPath(e.target.value)} />
      <button type="button" disabled={!hasProfile || editor.busy} onClick={() => editor.loadFrom(pathShown)}>
        Wczytaj
      </button>
    </div>
  );

  return (
    <FormEditorFrame editor={editor} title="Redstone (drony + golemy)" description={description} className="redstone-page" offerReload={false} more={more}>
      {list && (
        <div className="editor-columns">
          <datalist id="materials">
            {materialList.map((m) => (
              <option key={m} value={m} />
            ))}
          </datalist>
          <Card title={`Itemy (${list.length})`}>
            {list.map((it, i) => (
              // Two items may share an id until the file is sent.
              // eslint-disable-next-line react/no-array-index-key
              <div key={`${i}:${it.id}`} className="card redstone-item">
                <strong>
                  {it.id} · {it.kind}
                </strong>
                <div className="small muted">{redstoneSummary(it)}</div>
                <div className="row">
                  <button
                    type="button"
                    onClick={() => {
                      setForm(it);
                      setEditedId(it.id);
                    }}
                  >
                    Edytuj
                  </button>
                  <button type="button" onClick={() => remove(it.id)}>
                    Usuń
                  </button>
                  <button type="button" disabled={!hasProfile || editor.busy} onClick={() => giveTest(it.id)}>
                    Wydaj testowo
                  </button>
                </div>
              </div>
            ))}
          </Card>
          <Card title={editedId === null ? 'Nowy item' : 'Edytuj item'}>
            <TextField label="ID (WIELKIMI LITERAMI, np. PRZEWOD_SCIENNY)" value={form.id} upper onChange={set('id')} />
            <SelectField label="Rodzaj" value={form.kind} options={redstoneKinds} onChange={set('kind')} />
            <Field label="Materiał">
              <input type="text" list="materials" value={form.material} onChange={(e) => set('material')(e.target.value.toUpperCase())} />
            </Field>
            <Field label="Nazwa (opcjonalnie - bez tego item ma domyślną nazwę materiału)">
              <McTextInput value={form.name} placeholder="&b&lNazwa itemu" onChange={set('name')} />
            </Field>
            <fieldset>
              <legend className="field-label">Lore</legend>
              <McLinesEditor value={form.lore} onChange={set('lore')} />
            </fieldset>
            <ToggleField label="Wymuszony blask (jak z enczantu)" checked={form.glint} onChange={set('glint')} />
            <fieldset>
              <legend className="field-label">Własny model (opcjonalnie)</legend>
              <ModelFilesFields
                reference={form.model}
                onReference={set('model')}
                placeholder="tessarin:stacja_drona"
                packs={packs}
                packId={packId}
                onPack={setPackId}
                busy={editor.busy}
                onGenerate={generate}
                note="Tworzy assets/<ns>/items/<ścieżka>.json + assets/<ns>/models/item/<ścieżka>.json + pustą teksturę - dalej otwórz teksturę w Texture Pack, żeby ją narysować."
              />
            </fieldset>
            <div className="row">
              <button type="button" disabled={!hasProfile} onClick={save}>
                Zapisz item (lokalnie - pamiętaj o &quot;Wyślij na serwer&quot;)
              </button>
              <button type="button" onClick={clearForm}>
                Wyczyść formularz
              </button>
            </div>
            <TextField label="Nick gracza do testu" value={nick} onChange={setNick} />
          </Card>
        </div>
      )}
    </FormEditorFrame>
  );
}
