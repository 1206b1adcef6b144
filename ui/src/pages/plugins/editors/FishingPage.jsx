import { Card, Field, NumberField, SelectField, TextField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { useFormEditor } from '../framework/useFormEditor.js';
import { MaterialDatalists, MaterialField, MaterialIcon, useIconPack } from '../kits/ItemKit.jsx';
import { withCurrent } from './textField.jsx';
import { curveParts, curves, defaultFishing, fishingCheck, fishingFromYaml, fishingToYaml, minigameNumbers, newSpecies, rarities } from './fishingModel.js';

export const settings = {
  editorId: 'fishing',
  plugin: 'fishing',
  file: 'fishing-config.yml',
  defaults: defaultFishing,
  fromYaml: fishingFromYaml,
  toYaml: fishingToYaml,
  check: fishingCheck,
  longReloadFailure: false,
};

const numberFields = {
  barWidth: { label: 'Szerokość paska (znaki)' },
  gravity: { label: 'Grawitacja', step: 0.01 },
  clickImpulse: { label: 'Impuls kliknięcia', step: 0.01 },
  tickPeriod: { label: 'Okres ticków', min: 1 },
  maxSeconds: { label: 'Maks. czas (sek.)', min: 1 },
};
const defaultMinigame = defaultFishing().minigame;

export default function FishingPage() {
  const editor = useFormEditor(settings);
  const { iconPackDir } = useIconPack(editor.setStatus);
  const m = editor.model;
  const setSpecies = (i, change) =>
    editor.update((cur) => ({ ...cur, species: cur.species.map((s, j) => (j === i ? { ...s, ...change } : s)) }));
  const setGame = (change) => editor.update((cur) => ({ ...cur, minigame: { ...cur.minigame, ...change } }));
  return (
    <FormEditorFrame editor={editor} title="Łowienie" className="fishing-page">
      {m && (
        <>
          <p className="muted">
            ID każdego gatunku musi się zgadzać z custom-id w Kreatorze sklepu (kategoria &quot;ryby_wedkarskie&quot;) oraz w wymogach questów kategorii &quot;Rybak&quot; - zmiana/usunięcie istniejącego ID zepsuje tę zgodność.
          </p>
          <MaterialDatalists />
          <Card title={`Gatunki ryb (${m.species.length})`} className="fishing-species">
            <div className="editor-columns">
              {m.species.map((s, i) => (
                // Ids are edited in place, so the place names the card.
                // eslint-disable-next-line react/no-array-index-key
                <section key={i} className="card fishing-fish">
                  <div className="row">
                    <MaterialIcon material={s.material} iconPackDir={iconPackDir} />
                    <strong>#{i}</strong>
                  </div>
                  <TextField label="ID" upper value={s.id} onChange={(id) => setSpecies(i, { id })} />
                  <TextField label="Nazwa" value={s.name} onChange={(name) => setSpecies(i, { name })} />
                  <Field label="Materiał">
                    <MaterialField value={s.material} iconPackDir={iconPackDir} onChange={(material) => setSpecies(i, { material })} />
                  </Field>
                  <TextField label="Kolor (NamedTextColor)" upper value={s.colour} onChange={(colour) => setSpecies(i, { colour })} />
                  <SelectField label="Rzadkość" value={s.rarity} options={withCurrent(rarities, s.rarity)} onChange={(rarity) => setSpecies(i, { rarity })} />
                  <NumberField label="Waga (do losowania)" min={1} value={s.weight} fallback={1} onChange={(weight) => setSpecies(i, { weight })} />
                  <button type="button" onClick={() => editor.update((cur) => ({ ...cur, species: cur.species.filter((_, j) => j !== i) }))}>
                    Usuń gatunek
                  </button>
                </section>
              ))}
            </div>
            <button type="button" onClick={() => editor.update((cur) => ({ ...cur, species: [...cur.species, newSpecies()] }))}>
              + Dodaj gatunek
            </button>
          </Card>
          <Card title='Minigra "pasek"' className="fishing-minigame">
            <p className="small muted">
              Trudność = rzadkość gatunku (ZWYKLA=0 .. LEGENDARNA=4). Każdy parametr = clamp(bazowa + na-trudność × trudność, min, max).
            </p>
            <div className="row">
              {minigameNumbers.map(([k, , d]) => (
                <NumberField key={k} {...numberFields[k]} value={m.minigame[k]} fallback={d} onChange={(v) => setGame({ [k]: v })} />
              ))}
            </div>
            {curves.map(([k, , label]) => (
              <div key={k} className="row fishing-curve">
                <span className="field-label">{label}</span>
                {curveParts.map(([pk, , partLabel]) => (
                  <NumberField
                    key={pk}
                    label={partLabel}
                    step={0.01}
                    value={m.minigame[k][pk]}
                    fallback={defaultMinigame[k][pk]}
                    onChange={(v) => editor.update((cur) => ({ ...cur, minigame: { ...cur.minigame, [k]: { ...cur.minigame[k], [pk]: v } } }))}
                  />
                ))}
              </div>
            ))}
          </Card>
          <Card title="Bonusowa skrzynka" className="fishing-bonus">
            <NumberField
              label="Szansa (%) na dodatkową skrzynkę po udanym połowie"
              min={0}
              max={100}
              step={0.1}
              value={m.bonusPercent}
              fallback={3}
              onChange={(bonusPercent) => editor.update((cur) => ({ ...cur, bonusPercent }))}
            />
          </Card>
        </>
      )}
    </FormEditorFrame>
  );
}
