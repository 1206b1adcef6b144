import { Card, Field, SelectField, TextField, ToggleField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { pathHint } from '../framework/formEditor.js';
import { useFormEditor } from '../framework/useFormEditor.js';
import { McLinesEditor, McTextInput } from '../kits/McTextInput.jsx';
import { newRedstoneItem, redstoneCheck, redstoneFromYaml, redstoneKinds, redstoneSummary, saveRedstoneItem, writeRedstone } from './redstoneModel.js';
import { EntryButtons, FormFooter, MaterialsDatalist, useListForm } from './useListForm.jsx';

export const settings = {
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
  const lf = useListForm({ editor, blank: newRedstoneItem, saveEntry: saveRedstoneItem, noun: 'Item', example: 'tessarin:stacja_drona', pathPlaceholder: pathHint(settings) });
  const { form, set, editedId } = lf;
  const giveTest = (id) => lf.giveTest('Podaj nick gracza do testu (konsola RCON nie ma własnej pozycji/tożsamości).', (who) => `@dajredstone ${id} ${who} 1`, id);

  return (
    <FormEditorFrame editor={editor} title="Redstone (drony + golemy)" description={description} className="redstone-page" offerReload={false} more={lf.more}>
      {list && (
        <div className="editor-columns">
          <MaterialsDatalist />
          <Card title={`Itemy (${list.length})`}>
            {list.map((it, i) => (
              // Two items may share an id until the file is sent.
              // eslint-disable-next-line react/no-array-index-key
              <div key={`${i}:${it.id}`} className="card redstone-item">
                <strong>
                  {it.id} · {it.kind}
                </strong>
                <div className="small muted">{redstoneSummary(it)}</div>
                <EntryButtons lf={lf} editor={editor} entry={it} onGive={() => giveTest(it.id)} />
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
              {lf.modelFields}
            </fieldset>
            <FormFooter lf={lf} saveLabel='Zapisz item (lokalnie - pamiętaj o "Wyślij na serwer")' />
          </Card>
        </div>
      )}
    </FormEditorFrame>
  );
}
