import { askText } from '../../../widgets/askText.jsx';
import { Card, Field, NumberField, SelectField, TextField, ToggleField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { pathHint } from '../framework/formEditor.js';
import { useFormEditor } from '../framework/useFormEditor.js';
import { McTextInput } from '../kits/McTextInput.jsx';
import { defaultTools, evolvingDefaultText } from './evolvingDefaults.js';
import { addMilestone, evolvingCheck, evolvingFromYaml, newEnchant, newTool, saveTool, toolCategories, toolSummary, writeEvolving } from './evolvingModel.js';
import { EffectListEditor, EnchantThresholdEditor, StatRows } from './evolvingWidgets.jsx';
import { EntryButtons, FormFooter, MaterialsDatalist, useListForm } from './useListForm.jsx';

export const settings = {
  editorId: 'evolvingtools',
  plugin: 'tools',
  file: 'ewoluujace-narzedzia.yml',
  defaults: defaultTools,
  defaultsText: evolvingDefaultText,
  emptyReads: true,
  fromYaml: evolvingFromYaml,
  writeText: writeEvolving,
  check: evolvingCheck,
  sendText: 'Wysłano na serwer.',
  longReloadFailure: false,
};

const description =
  'Narzędzia, które rosną razem z graczem - poziomy, prawdziwe enczanty rosnące z poziomem, stałe kamienie milowe odblokowujące efekty (na wzór Kilofa Viruveva, który zostaje osobno, poza tym rejestrem), custom nazwane staty i cząsteczki otoczenia. Te narzędzia NIE są przypisane do gracza - można je swobodnie sprzedać/wyrzucić/wręczyć.';

export default function EvolvingToolsPage() {
  const editor = useFormEditor(settings);
  const tools = editor.model;
  const lf = useListForm({ editor, blank: newTool, saveEntry: saveTool, noun: 'Narzędzie', example: 'tessarin:kilof_start', pathPlaceholder: pathHint(settings) });
  const { form, set, editedId, clearForm } = lf;
  const giveTest = (id) => lf.giveTest('Podaj nick gracza do testu.', (who) => `@dajewoluujace ${id} ${who}`, id);
  const addMile = async () => {
    const got = addMilestone(form.kamienie, await askText('Poziom kamienia milowego (np. 10):', '10'));
    if (got.error) editor.setStatus(got.error);
    else set('kamienie')(got.kamienie);
  };
  const setMile = (level, effects) => set('kamienie')(form.kamienie.map((k) => (k.level === level ? { ...k, effects } : k)));
  const frameEditor = {
    ...editor,
    revert: () => {
      editor.revert();
      clearForm();
    },
  };

  return (
    <FormEditorFrame editor={frameEditor} title="Ewoluujące narzędzia" description={description} className="evolving-page" offerReload={false} more={lf.more}>
      {tools && (
        <div className="editor-columns">
          <MaterialsDatalist />
          <Card title={`Narzędzia (${tools.length})`}>
            {tools.map((t, i) => (
              // Two tools may share an id until the file is sent.
              // eslint-disable-next-line react/no-array-index-key
              <div key={`${i}:${t.id}`} className="card tool-card">
                <strong>{t.id}</strong>
                <div className="small muted">{toolSummary(t)}</div>
                <EntryButtons lf={lf} editor={editor} entry={t} onEdit={() => lf.edit(t, { ...t, kamienie: [...t.kamienie].sort((a, b) => a.level - b.level) })} onGive={() => giveTest(t.id)} />
              </div>
            ))}
          </Card>
          <Card title={editedId === null ? 'Nowe narzędzie' : 'Edytuj narzędzie'} className="tool-form">
            <TextField label="ID (WIELKIMI LITERAMI, np. KILOF_START)" value={form.id} upper onChange={set('id')} />
            <SelectField label="Kategoria" value={form.kategoria} options={toolCategories} onChange={set('kategoria')} />
            <Field label="Materiał (stały, nie zmienia się z poziomem)">
              <input type="text" list="materials" value={form.material} onChange={(e) => set('material')(e.target.value.toUpperCase())} />
            </Field>
            <Field label="Nazwa">
              <McTextInput value={form.nazwa} placeholder="&b&lNazwa narzędzia" onChange={set('nazwa')} />
            </Field>
            <fieldset>
              <legend className="field-label">Własny model z Texture Pack (opcjonalnie)</legend>
              {lf.modelFields}
            </fieldset>
            <ToggleField label="Wymuszony blask" checked={form.glint} onChange={set('glint')} />
            <div className="row">
              <NumberField label="Max poziom" min={1} whole value={form.maxPoziom} fallback={30} onChange={set('maxPoziom')} />
              <NumberField label="Exp na poziom" min={1} whole value={form.expNaPoziom} fallback={50} onChange={set('expNaPoziom')} />
            </div>
            <TextField label="Cząsteczki otoczenia (Particle, opcjonalnie - stała aura gdy trzymane)" value={form.czastki} onChange={set('czastki')} />
            <fieldset>
              <legend className="field-label">Custom staty (%, opcjonalnie podpięte pod prawdziwy enczant)</legend>
              <StatRows stats={form.staty} onChange={set('staty')} />
            </fieldset>
            <fieldset>
              <legend className="field-label">Prawdziwe enczanty rosnące z poziomem</legend>
              {form.enchanty.map((e, i) => (
                // eslint-disable-next-line react/no-array-index-key
                <EnchantThresholdEditor
                  key={i}
                  value={e}
                  maxLevel={form.maxPoziom}
                  onChange={(next) => set('enchanty')(form.enchanty.map((x, j) => (j === i ? next : x)))}
                  onRemove={() => set('enchanty')(form.enchanty.filter((_, j) => j !== i))}
                />
              ))}
              <button type="button" onClick={() => set('enchanty')([...form.enchanty, newEnchant()])}>
                + Dodaj enczant
              </button>
            </fieldset>
            <fieldset>
              <legend className="field-label">Kamienie milowe (odblokowane NA STAŁE od danego poziomu)</legend>
              {form.kamienie.map((k) => (
                <div key={k.level} className="card milestone-card">
                  <div className="row">
                    <strong>Poziom {k.level}</strong>
                    <button type="button" onClick={() => set('kamienie')(form.kamienie.filter((x) => x.level !== k.level))}>
                      Usuń kamień milowy
                    </button>
                  </div>
                  <EffectListEditor effects={k.effects} maxLevel={form.maxPoziom} onChange={(effects) => setMile(k.level, effects)} />
                </div>
              ))}
              <button type="button" onClick={addMile}>
                + Dodaj kamień milowy
              </button>
            </fieldset>
            <fieldset>
              <legend className="field-label">Efekty pasywne (aktywne od poziomu 1, bez odblokowania)</legend>
              <EffectListEditor effects={form.pasywne} maxLevel={form.maxPoziom} onChange={set('pasywne')} />
            </fieldset>
            <FormFooter lf={lf} saveLabel='Zapisz narzędzie (lokalnie - pamiętaj o "Wyślij na serwer")' />
          </Card>
        </div>
      )}
    </FormEditorFrame>
  );
}
