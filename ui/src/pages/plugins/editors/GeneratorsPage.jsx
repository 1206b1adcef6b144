import { useState } from 'react';
import { rconSendCommand } from '../../../api/commands.js';
import { commandWordsProblem } from '../framework/consoleArgs.js';
import { askReplace, replacesOther, withOneOf } from '../framework/entries.js';
import { rconStatusText } from '../../../widgets/fileLifecycle.js';
import { Card, Field, NumberField, SelectField, TextField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { pathHint } from '../framework/formEditor.js';
import { useFormEditor } from '../framework/useFormEditor.js';
import { materialList } from '../kits/items.js';
import { McLinesEditor, McTextInput } from '../kits/McTextInput.jsx';
import { DropListEditor } from './DropListEditor.jsx';
import {
  DIRECT,
  PASS,
  defaultGenerators,
  generatorModes,
  generatorsCheck,
  generatorsDefaultText,
  generatorsFromYaml,
  generatorSummary,
  generatorTools,
  newGenerator,
  removeGenerator,
  saveGenerator,
  writeGenerators,
} from './generatorsModel.js';
import { failed } from '../../../widgets/outcome.js';

export const settings = {
  editorId: 'generators',
  plugin: 'generators',
  file: 'generatory.yml',
  defaults: defaultGenerators,
  defaultsText: generatorsDefaultText,
  fromYaml: generatorsFromYaml,
  writeText: writeGenerators,
  check: generatorsCheck,
  sendText: 'Wysłano na serwer.',
  longReloadFailure: false,
};

const description =
  'Generatory - dodatkowe tiery obok istniejących, nietkniętych GENERATOR_BRUK_T1/GENERATOR_KRUCHY_T1 (te dwa dalej edytujesz w zakładce „Custom itemy"). Tryb PRZEPUSZCZAJĄCY (rodzina kilofowa) podmienia blok na prawdziwy materiał i integruje się z resztą ekonomii kilofa; BEZPOŚREDNI (rodzina łopatowa) sam losuje jeden z „baza-dropy". W obu trybach „bonus-dropy" to niezależne % szansy na dodatkowy, rzadszy surowiec - tu ustawiasz balans per tier.';

export default function GeneratorsPage() {
  const editor = useFormEditor(settings);
  const list = editor.model;
  const [form, setForm] = useState(newGenerator);
  const [editedId, setEditedId] = useState(null);
  const [nick, setNick] = useState('');
  const [typedPath, setTypedPath] = useState(null);
  const hasProfile = Boolean(editor.profileId);
  const set = (key) => (value) => setForm((f) => ({ ...f, [key]: value }));
  const clearForm = () => {
    setForm(newGenerator());
    setEditedId(null);
  };

  const save = async () => {
    const got = saveGenerator(list, form, editedId);
    if (got.error) {
      editor.setStatus(got.error);
      return;
    }
    const id = form.id.trim().toUpperCase();
    if (replacesOther(list, id, editedId)) {
      if (!(await askReplace('Generator', id))) return;
      editor.update(() => withOneOf(got.list, list, id));
    } else editor.update(() => got.list);
    clearForm();
  };
  const remove = (id) => {
    editor.update((cur) => removeGenerator(cur, id));
    if (editedId === id) clearForm();
  };
  const give = (id) => {
    const who = nick.trim();
    if (who === '') {
      editor.setStatus('Podaj nick gracza do testu.');
      return;
    }
    const problem = commandWordsProblem(who, id);
    if (problem) {
      editor.setStatus(problem);
      return;
    }
    const pid = editor.profileId;
    editor.setStatus(null);
    editor.track(async () => {
      try {
        editor.setStatus(rconStatusText({ reply: String((await rconSendCommand(pid, `@dajgenerator ${id} ${who}`)) ?? '') }));
      } catch (err) {
        editor.setStatus(failed(err));
      }
    });
  };
  const frameEditor = {
    ...editor,
    revert: () => {
      editor.revert();
      clearForm();
    },
  };
  const pathShown = typedPath ?? editor.path;
  const more = (
    <div className="row">
      <input
        type="text"
        className="generators-path"
        value={pathShown}
        placeholder={pathHint(settings)}
        onChange={(e) => setTypedPath(e.target.value)}
      />
      <button type="button" disabled={!hasProfile || editor.busy} onClick={() => editor.loadFrom(pathShown)}>
        Wczytaj
      </button>
    </div>
  );

  return (
    <FormEditorFrame editor={frameEditor} title="Generatory (tier 2-4)" description={description} className="generators-page" offerReload={false} more={more}>
      {list && (
        <div className="editor-columns generators-columns">
          <datalist id="materials">
            {materialList.map((m) => (
              <option key={m} value={m} />
            ))}
          </datalist>
          <Card title={`Generatory (${list.length})`}>
            {list.map((g, i) => (
              // Two generators may share an id until the file is sent.
              // eslint-disable-next-line react/no-array-index-key
              <div key={`${i}:${g.id}`} className="card generator-card">
                <strong>{g.id}</strong>
                <div className="small muted">{generatorSummary(g)}</div>
                <div className="row">
                  <button
                    type="button"
                    onClick={() => {
                      setForm(g);
                      setEditedId(g.id);
                    }}
                  >
                    Edytuj
                  </button>
                  <button type="button" onClick={() => remove(g.id)}>
                    Usuń
                  </button>
                  <button type="button" disabled={!hasProfile || editor.busy} onClick={() => give(g.id)}>
                    Wydaj testowo
                  </button>
                </div>
              </div>
            ))}
          </Card>
          <Card title={editedId === null ? 'Nowy generator' : 'Edytuj generator'} className="generator-form">
            <TextField label="ID (WIELKIMI LITERAMI, np. GENERATOR_BRUK_T2)" value={form.id} upper onChange={set('id')} />
            <SelectField label="Tryb" value={form.tryb} options={generatorModes} onChange={set('tryb')} />
            <SelectField label="Narzędzie wymagane" value={form.narzedzie} options={generatorTools} onChange={set('narzedzie')} />
            <Field label="Materiał generatora (widoczny, gdy odnowiony)">
              <input type="text" list="materials" value={form.materialGeneratora} onChange={(e) => set('materialGeneratora')(e.target.value.toUpperCase())} />
            </Field>
            {form.tryb === PASS && (
              <Field label="Materiał bazowy (na co zamienia się blok przy wykopaniu)">
                <input type="text" list="materials" value={form.materialBazowe} onChange={(e) => set('materialBazowe')(e.target.value.toUpperCase())} />
              </Field>
            )}
            <NumberField label="Odnowa (ticków, 20 = 1s)" min={1} value={form.odnowa} fallback={15} onChange={set('odnowa')} />
            <Field label="Nazwa">
              <McTextInput value={form.nazwa} placeholder="&6&lGenerator [T2]" onChange={set('nazwa')} />
            </Field>
            <fieldset className="generator-lore">
              <legend className="field-label">Lore</legend>
              <McLinesEditor value={form.lore} onChange={set('lore')} />
            </fieldset>
            {form.tryb === DIRECT && (
              <DropListEditor
                title="Baza dropy (jeden losowany równo przy każdym wykopaniu)"
                drops={form.bazaDropy}
                withChances={false}
                onChange={set('bazaDropy')}
              />
            )}
            <DropListEditor title="Bonus dropy (niezależna % szansa na dodatkowy przedmiot)" drops={form.bonusDropy} onChange={set('bonusDropy')} />
            <div className="row">
              <button type="button" disabled={!hasProfile} onClick={save}>
                Zapisz generator (lokalnie - pamiętaj o &quot;Wyślij na serwer&quot;)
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
