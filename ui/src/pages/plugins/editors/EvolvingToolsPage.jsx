import { useState } from 'react';
import { askText } from '../../../widgets/askText.jsx';
import { errorText } from '../../../widgets/fileLifecycle.js';
import { Card, Field, NumberField, SelectField, TextField, ToggleField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { useFormEditor } from '../framework/useFormEditor.js';
import { materialList } from '../kits/items.js';
import { McTextInput } from '../kits/McTextInput.jsx';
import { defaultTools, evolvingDefaultText } from './evolvingDefaults.js';
import { addMilestone, evolvingCheck, evolvingFromYaml, newEnchant, newTool, saveTool, toolCategories, toolSummary, writeEvolving } from './evolvingModel.js';
import { EffectListEditor, EnchantThresholdEditor, StatRows } from './evolvingWidgets.jsx';
import { generateItemModelFiles } from './itemModelFiles.js';
import { ModelFilesFields } from './ModelFilesFields.jsx';
import { useRconGive, useTexturePacks } from './useTestGive.js';

const settings = {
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
  const [form, setForm] = useState(newTool);
  const [editedId, setEditedId] = useState(null);
  const [nick, setNick] = useState('');
  const [typedPath, setTypedPath] = useState(null);
  const [packId, setPackId] = useState('');
  const packs = useTexturePacks();
  const give = useRconGive(editor);
  const hasProfile = Boolean(editor.profileId);
  const set = (key) => (value) => setForm((f) => ({ ...f, [key]: value }));
  const clearForm = () => {
    setForm(newTool());
    setEditedId(null);
  };
  const save = () => {
    const got = saveTool(tools, form, editedId);
    if (got.error) return editor.setStatus(got.error);
    editor.update(() => got.list);
    return clearForm();
  };
  const remove = (id) => {
    editor.update((cur) => cur.filter((t) => t.id !== id));
    if (editedId === id) clearForm();
  };
  const giveTest = (id) => {
    const who = nick.trim();
    if (who === '') return editor.setStatus('Podaj nick gracza do testu.');
    return give(`@dajewoluujace ${id} ${who}`);
  };
  const addMile = async () => {
    const got = addMilestone(form.kamienie, await askText('Poziom kamienia milowego (np. 10):', '10'));
    if (got.error) editor.setStatus(got.error);
    else set('kamienie')(got.kamienie);
  };
  const setMile = (level, effects) => set('kamienie')(form.kamienie.map((k) => (k.level === level ? { ...k, effects } : k)));
  const generate = async () => {
    editor.setStatus(null);
    try {
      const got = await generateItemModelFiles({ reference: form.model, packs, packId, example: 'tessarin:kilof_start' }, editor.track);
      if (got.status) editor.setStatus(got.status);
    } catch (err) {
      editor.setStatus(errorText(err));
    }
  };
  const pathShown = typedPath ?? editor.path;
  const more = (
    <div className="row">
      <input type="text" value={pathShown} placeholder="/plugins/TessarinTools/ewoluujace-narzedzia.yml" onChange={(e) => setTypedPath(e.target.value)} />
      <button type="button" disabled={!hasProfile || editor.busy} onClick={() => editor.loadFrom(pathShown)}>
        Wczytaj
      </button>
    </div>
  );
  const frameEditor = {
    ...editor,
    revert: () => {
      editor.revert();
      clearForm();
    },
  };

  return (
    <FormEditorFrame editor={frameEditor} title="Ewoluujące narzędzia" description={description} className="evolving-page" offerReload={false} more={more}>
      {tools && (
        <div className="editor-columns">
          <datalist id="materials">
            {materialList.map((m) => (
              <option key={m} value={m} />
            ))}
          </datalist>
          <Card title={`Narzędzia (${tools.length})`}>
            {tools.map((t, i) => (
              // Two tools may share an id until the file is sent.
              // eslint-disable-next-line react/no-array-index-key
              <div key={`${i}:${t.id}`} className="card tool-card">
                <strong>{t.id}</strong>
                <div className="small muted">{toolSummary(t)}</div>
                <div className="row">
                  <button
                    type="button"
                    onClick={() => {
                      setForm({ ...t, kamienie: [...t.kamienie].sort((a, b) => a.level - b.level) });
                      setEditedId(t.id);
                    }}
                  >
                    Edytuj
                  </button>
                  <button type="button" onClick={() => remove(t.id)}>
                    Usuń
                  </button>
                  <button type="button" disabled={!hasProfile || editor.busy} onClick={() => giveTest(t.id)}>
                    Wydaj testowo
                  </button>
                </div>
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
              <ModelFilesFields
                reference={form.model}
                onReference={set('model')}
                placeholder="tessarin:kilof_start"
                packs={packs}
                packId={packId}
                onPack={setPackId}
                busy={editor.busy}
                onGenerate={generate}
                note="Tworzy assets/<ns>/items/<ścieżka>.json + assets/<ns>/models/item/<ścieżka>.json + pustą teksturę - dalej otwórz teksturę w Texture Pack, żeby ją narysować."
              />
            </fieldset>
            <ToggleField label="Wymuszony blask" checked={form.glint} onChange={set('glint')} />
            <div className="row">
              <NumberField label="Max poziom" min={1} value={form.maxPoziom} fallback={30} onChange={set('maxPoziom')} />
              <NumberField label="Exp na poziom" min={1} value={form.expNaPoziom} fallback={50} onChange={set('expNaPoziom')} />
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
            <div className="row">
              <button type="button" disabled={!hasProfile} onClick={save}>
                Zapisz narzędzie (lokalnie - pamiętaj o &quot;Wyślij na serwer&quot;)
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
