// A list of drops: material, an optional chance in percent, and the amount range.
import { NumberInput } from '../../../widgets/NumberInput.jsx';
import { dropBounds } from './generatorsModel.js';

export function DropListEditor({ title, drops, onChange, withChances = true, datalistId = 'materials' }) {
  const put = (i, change) => onChange(drops.map((d, j) => (j === i ? { ...d, ...change } : d)));
  return (
    <fieldset className="drop-list">
      <legend className="field-label">{title}</legend>
      {drops.map((d, i) => (
        // Drops may repeat, so the place names the row.
        // eslint-disable-next-line react/no-array-index-key
        <div key={i} className="row drop-row">
          <input type="text" list={datalistId} placeholder="Material" value={d.material} onChange={(e) => put(i, { material: e.target.value.toUpperCase() })} />
          {withChances && (
            <NumberInput placeholder="szansa %" {...dropBounds.chance} value={d.chance ?? ''} fallback={null} onValue={(chance) => put(i, { chance })} />
          )}
          <NumberInput placeholder="ilość min" {...dropBounds.amount} value={d.min} fallback={1} onValue={(min) => put(i, { min })} />
          <NumberInput placeholder="ilość max" {...dropBounds.amount} value={d.max} fallback={1} onValue={(max) => put(i, { max })} />
          <button type="button" onClick={() => onChange(drops.filter((_, j) => j !== i))}>
            Usuń
          </button>
        </div>
      ))}
      <button type="button" onClick={() => onChange([...drops, { material: 'STONE', chance: withChances ? 10 : null, min: 1, max: 1 }])}>
        + Dodaj drop
      </button>
    </fieldset>
  );
}
