import { Card, Field, NumberField, TextField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { useFormEditor } from '../framework/useFormEditor.js';
import { MaterialField, useIconPack } from '../kits/ItemKit.jsx';
import { materialList } from '../kits/items.js';
import { defaultDungeons, dungeonField, dungeonsFromYaml, dungeonsToYaml } from './dungeonsModel.js';

export const settings = {
  editorId: 'dungeons',
  plugin: 'dungeons',
  file: 'dungeons-config.yml',
  defaults: defaultDungeons,
  emptyReads: true,
  fromYaml: dungeonsFromYaml,
  toYaml: dungeonsToYaml,
  longReloadFailure: false,
};
const defaults = defaultDungeons();

export default function DungeonsPage() {
  const editor = useFormEditor(settings);
  const m = editor.model;
  const { iconPackDir } = useIconPack(editor.setStatus);
  const set = (f) => (value) => editor.update((cur) => ({ ...cur, [f]: value }));
  const num = (sec, key, label, extra = {}) => {
    const f = dungeonField(sec, key);
    return <NumberField label={label} value={m[f]} fallback={defaults[f]} onChange={set(f)} {...extra} />;
  };
  const material = (key, label) => (
    <Field label={label}>
      <MaterialField value={m[dungeonField('miejsce', key)]} iconPackDir={iconPackDir} datalistId="materials" onChange={set(dungeonField('miejsce', key))} />
    </Field>
  );
  const entity = (sec, key, label) => <TextField label={label} value={m[dungeonField(sec, key)]} upper onChange={set(dungeonField(sec, key))} />;
  const share = { min: 0, max: 1, step: 0.01 };

  return (
    <FormEditorFrame
      editor={editor}
      title="Loch i boss"
      description='Proof-of-concept (patrz README/komentarze w kodzie) - platformy generowane proceduralnie, nie schematem. Przeładowanie działa tylko na PRZYSZŁE generowanie/spawny - już postawione bloki nie są przebudowywane retroaktywnie. Trofeum bossa (custom-id) zostaje na stałe w kodzie, wymagane przez quest "Pierwszy Loch".'
      className="dungeons-page"
    >
      {m && (
        <div className="editor-columns">
          <datalist id="materials">
            {materialList.map((x) => (
              <option key={x} value={x} />
            ))}
          </datalist>
          <Card title="Miejsce i platformy">
            <div className="row">
              {num('miejsce', 'bazowy-x', 'Bazowy X')}
              {num('miejsce', 'bazowy-y', 'Bazowy Y')}
              {num('miejsce', 'bazowy-z', 'Bazowy Z')}
            </div>
            <div className="row">
              {num('miejsce', 'liczba-pokoi', 'Liczba pokoi', { min: 0 })}
              {num('miejsce', 'odstep-pokoi', 'Odstęp pokoi')}
            </div>
            <h4>Pokoje z mobami</h4>
            <div className="row dungeons-rooms">
              {num('miejsce', 'promien-pokoju', 'Promień')}
              {num('miejsce', 'wysokosc-sciany-pokoju', 'Wysokość ściany')}
              {material('material-podlogi-pokoju', 'Materiał podłogi')}
              {material('material-sciany-pokoju', 'Materiał ściany')}
            </div>
            <h4>Arena bossa</h4>
            <div className="row dungeons-arena">
              {num('miejsce', 'promien-areny-bossa', 'Promień')}
              {num('miejsce', 'wysokosc-sciany-areny', 'Wysokość ściany')}
              {material('material-podlogi-areny', 'Materiał podłogi')}
              {material('material-sciany-areny', 'Materiał ściany')}
            </div>
          </Card>
          <Card title="Strażnicy pokoi">
            <p className="small muted">Ilość/HP/obrażenia strażnika w pokoju N (licząc od 0) = bazowa + na-pokój × N.</p>
            {entity('pokoje', 'encja', 'Encja (EntityType)')}
            <div className="row">
              {num('pokoje', 'ilosc-bazowa', 'Ilość - bazowa')}
              {num('pokoje', 'ilosc-na-pokoj', 'Ilość - na pokój')}
            </div>
            <div className="row">
              {num('pokoje', 'hp-bazowe', 'HP - bazowe')}
              {num('pokoje', 'hp-na-pokoj', 'HP - na pokój')}
            </div>
            <div className="row">
              {num('pokoje', 'obrazenia-bazowe', 'Obrażenia - bazowe')}
              {num('pokoje', 'obrazenia-na-pokoj', 'Obrażenia - na pokój')}
            </div>
            <h3>Boss</h3>
            <div className="row">
              {entity('boss', 'encja', 'Encja')}
              {entity('boss', 'encja-slugi', 'Encja sług')}
            </div>
            <div className="row">
              {num('boss', 'max-hp', 'Max HP')}
              {num('boss', 'obrazenia-ataku', 'Obrażenia ataku')}
              {num('boss', 'obrazenia-pocisku', 'Obrażenia pocisku')}
            </div>
            <div className="row">
              {num('boss', 'okres-umiejetnosci-sekundy', 'Okres umiejętności (sek.)', { min: 1 })}
              {num('boss', 'nagroda-monety', 'Nagroda (monety)')}
            </div>
            <h4>Progi fazowe (udział HP, 0-1)</h4>
            <div className="row">
              {num('boss', 'prog-przywolania-slug-1', 'Przywołanie sług #1', share)}
              {num('boss', 'prog-przywolania-slug-2', 'Przywołanie sług #2', share)}
              {num('boss', 'prog-szalu', 'Faza szału', share)}
            </div>
          </Card>
        </div>
      )}
    </FormEditorFrame>
  );
}
