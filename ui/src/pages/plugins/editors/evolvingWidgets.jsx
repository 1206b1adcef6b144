// The parts of the evolving tool form: progressions, enchantment thresholds, effects and stats.
import { useState } from 'react';
import { Info } from 'lucide-react';
import { Field, NumberField, SelectField, TextField } from '../framework/fields.jsx';
import { NumberInput } from '../../../widgets/NumberInput.jsx';
import { enchantChoices } from './enchantments.js';
import {
  addPoint,
  effectFields,
  effectTypes,
  linearProgression,
  MOST_ENCHANT_LEVEL,
  MOST_PROGRESSION_POINTS,
  movePoint,
  newEffect,
  newStat,
  setPoint,
  spreadEnchantLevels,
  statHint,
} from './evolvingModel.js';

function PointRows({ points, onChange, valueLabel, valueMin, valueMax, valueWhole = false }) {
  return points.map(([level, value]) => (
    <div key={level} className="row progression-row">
      <NumberField label="Od poziomu" min={1} whole value={level} fallback={1} onChange={(to) => onChange(movePoint(points, level, to))} />
      <NumberField label={valueLabel} min={valueMin} max={valueMax} whole={valueWhole} value={value} fallback={valueMin ?? 0} onChange={(v) => onChange(setPoint(points, level, v))} />
      <button type="button" onClick={() => onChange(points.filter(([l]) => l !== level))}>
        Usuń próg
      </button>
    </div>
  ));
}

export function ProgressionEditor({ points, onChange, unit = '', cap, base, perLevel, maxLevel }) {
  const [n, setN] = useState(4);
  return (
    <div className="progression-editor">
      <div className="field-label">Jawna progresja (poziom → wartość{unit})</div>
      {points.length === 0 && <p className="small muted">Brak progów - obowiązuje formuła liniowa powyżej.</p>}
      <PointRows points={points} onChange={onChange} valueLabel={`Wartość${unit}`} />
      <div className="row">
        <button type="button" onClick={() => onChange(addPoint(points, [1, base]))}>
          + Dodaj próg ręcznie
        </button>
        <NumberField label="Wygeneruj z formuły - ile progów" min={1} max={MOST_PROGRESSION_POINTS} whole value={n} fallback={4} onChange={setN} />
        <button type="button" onClick={() => onChange(linearProgression({ base, perLevel, cap, maxLevel, points: n }))}>
          Wygeneruj z formuły liniowej (do poziomu {maxLevel})
        </button>
        {points.length > 0 && (
          <button type="button" onClick={() => onChange([])}>
            Wyczyść (wróć do formuły liniowej)
          </button>
        )}
      </div>
    </div>
  );
}

export function EnchantThresholdEditor({ value, onChange, onRemove, maxLevel }) {
  const [n, setN] = useState(4);
  const set = (progresja) => onChange({ ...value, progresja });
  return (
    <div className="card enchant-threshold">
      <div className="row">
        <select aria-label="Enczant" value={value.enchant} onChange={(e) => onChange({ ...value, enchant: e.target.value })}>
          <option value="">- wybierz enczant -</option>
          {enchantChoices(value.enchant).map(([v, t]) => (
            <option key={v} value={v}>
              {t}
            </option>
          ))}
        </select>
        <button type="button" onClick={onRemove}>
          Usuń enczant
        </button>
      </div>
      <div className="field-label">Progi (od poziomu narzędzia → poziom enczantu)</div>
      <PointRows points={value.progresja} onChange={set} valueLabel="Poziom enczantu" valueMin={1} valueMax={MOST_ENCHANT_LEVEL} valueWhole />
      <div className="row">
        <button type="button" onClick={() => set(addPoint(value.progresja, [1, 1], (v) => v + 1))}>
          + Dodaj próg ręcznie
        </button>
        <NumberField label="Wylicz automatycznie - maks. poziom enczantu" min={1} max={MOST_ENCHANT_LEVEL} whole value={n} fallback={4} onChange={setN} />
        <button type="button" onClick={() => set(spreadEnchantLevels(maxLevel, n))}>
          Rozłóż równomiernie do poziomu {maxLevel}
        </button>
      </div>
      <p className="small muted">
        Plugin zna tylko progi: poziom enczantu trzyma się od jednego progu do następnego, bez formuły. Rozłożenie równomierne tylko
        wypełnia progi między poziomem 1 a maksymalnym poziomem narzędzia.
      </p>
    </div>
  );
}

function EffectCard({ effect, onChange, onRemove, maxLevel }) {
  const f = effectFields(effect.typ);
  const set = (key) => (v) => onChange({ ...effect, [key]: v });
  const chanceLinear = effect.szansaProgresja.length > 0;
  const amountLinear = effect.kwotaProgresja.length > 0;
  const num = (label, key, disabled, bounds = {}) => (
    <Field label={label}>
      <NumberInput disabled={disabled} {...bounds} value={effect[key]} fallback={bounds.min ?? 0} onValue={set(key)} />
    </Field>
  );
  const percent = { min: 0, max: 100 };
  const withAmountProgression = f.amount && f.amountProgression;
  return (
    <div className="card effect-card">
      <div className="row">
        <SelectField label="Typ" value={effect.typ} options={effectTypes.map(([t, l]) => [t, l])} onChange={set('typ')} />
        <button type="button" onClick={onRemove}>
          Usuń efekt
        </button>
      </div>
      {f.note && (
        <p className="small muted">
          <Info size={14} />
          {f.note}
        </p>
      )}
      {f.chance && (
        <>
          <div className="row">
            {num('Szansa bazowa %', 'szansaBazowa', chanceLinear, percent)}
            {num('Szansa / poziom', 'szansaNaPoziom', chanceLinear, percent)}
            {num('Szansa max %', 'szansaMax', chanceLinear, percent)}
          </div>
          <ProgressionEditor
            points={effect.szansaProgresja}
            onChange={set('szansaProgresja')}
            unit="%"
            cap={effect.szansaMax}
            base={effect.szansaBazowa}
            perLevel={effect.szansaNaPoziom}
            maxLevel={maxLevel}
          />
        </>
      )}
      {f.amount && (
        <>
          <div className="row">
            {num(f.amount[0], 'kwotaBazowa', withAmountProgression && amountLinear)}
            {num(f.amount[1], 'kwotaNaPoziom', withAmountProgression && amountLinear)}
          </div>
          {withAmountProgression && (
            <ProgressionEditor
              points={effect.kwotaProgresja}
              onChange={set('kwotaProgresja')}
              base={effect.kwotaBazowa}
              perLevel={effect.kwotaNaPoziom}
              maxLevel={maxLevel}
            />
          )}
        </>
      )}
      {f.item && (
        <>
          <TextField label="Custom-id (pierwszeństwo, przez CustomItemService)" value={effect.przedmiotCustomId} onChange={set('przedmiotCustomId')} />
          <Field label="Material (jeśli brak custom-id)">
            <input type="text" list="materials" value={effect.przedmiotMaterial} onChange={(e) => set('przedmiotMaterial')(e.target.value.toUpperCase())} />
          </Field>
        </>
      )}
      {f.potion && (
        <div className="row">
          <TextField
            label={`Mikstura (np. haste, fast_digging, strength${effect.typ === 'DEBUFF_PRZECIWNIKA' ? ', slowness, weakness, poison' : ''})`}
            value={effect.mikstura}
            onChange={set('mikstura')}
          />
          <NumberField label="Poziom mikstury (0 = I)" min={0} max={MOST_ENCHANT_LEVEL} whole value={effect.poziomMikstury} fallback={0} onChange={set('poziomMikstury')} />
        </div>
      )}
      {f.radius && <NumberField label="Promień" min={0} value={effect.promien} fallback={4} onChange={set('promien')} />}
      {f.particle && (
        <div className="row">
          <TextField label="Cząsteczka (Particle, opcjonalnie)" value={effect.czastka} onChange={set('czastka')} />
          <TextField label="Dźwięk (Sound, opcjonalnie)" value={effect.dzwiek} onChange={set('dzwiek')} />
        </div>
      )}
    </div>
  );
}

export function EffectListEditor({ effects, onChange, maxLevel }) {
  return (
    <div className="effect-list">
      {effects.map((e, i) => (
        // Effects have no id of their own.
        // eslint-disable-next-line react/no-array-index-key
        <EffectCard
          key={i}
          effect={e}
          maxLevel={maxLevel}
          onChange={(next) => onChange(effects.map((x, j) => (j === i ? next : x)))}
          onRemove={() => onChange(effects.filter((_, j) => j !== i))}
        />
      ))}
      <button type="button" onClick={() => onChange([...effects, newEffect()])}>
        + Dodaj efekt
      </button>
    </div>
  );
}

export function StatRows({ stats, onChange }) {
  const put = (i, change) => onChange(stats.map((s, j) => (j === i ? { ...s, ...change } : s)));
  return (
    <div className="stat-rows">
      {stats.map((s, i) => (
        // eslint-disable-next-line react/no-array-index-key
        <div key={i} className="card stat-row">
          <div className="row">
            <input type="text" placeholder="id (np. jakosc)" value={s.id} onChange={(e) => put(i, { id: e.target.value })} />
            <input type="text" placeholder="Nazwa (np. Jakość)" value={s.nazwa} onChange={(e) => put(i, { nazwa: e.target.value })} />
            <NumberInput placeholder="bazowa" value={s.bazowa} fallback={0} onValue={(bazowa) => put(i, { bazowa })} />
            <NumberInput placeholder="na poziom" value={s.naPoziom} fallback={0} onValue={(naPoziom) => put(i, { naPoziom })} />
            <NumberInput placeholder="max" value={s.max} fallback={100} onValue={(max) => put(i, { max })} />
            <button type="button" onClick={() => onChange(stats.filter((_, j) => j !== i))}>
              Usuń
            </button>
          </div>
          <SelectField
            label="Podpięty enczant (opcjonalnie - stat staje się REALNYM poziomem tego enczantu)"
            value={s.enchant}
            options={[['', '- brak (czysto informacyjny) -'], ...enchantChoices(s.enchant)]}
            onChange={(enchant) => put(i, { enchant })}
          />
          {s.enchant && (
            <>
              <NumberField
                label='Mnożnik (np. 0.25 = "stat to 1/4 tego enczantu"; wartość-staty × mnożnik = poziom enczantu, w dół)'
                step={0.05}
                value={s.mnoznik}
                fallback={1}
                onChange={(mnoznik) => put(i, { mnoznik })}
              />
              <p className="small muted stat-hint">{statHint(s)}</p>
            </>
          )}
        </div>
      ))}
      <button type="button" onClick={() => onChange([...stats, newStat()])}>
        + Dodaj stat
      </button>
    </div>
  );
}
