// A list of drops: material, an optional chance in percent, and the amount range.
import { toNumber } from '../framework/values.js';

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
            <input
              type="number"
              placeholder="szansa %"
              value={d.chance ?? ''}
              onChange={(e) => put(i, { chance: toNumber(e.target.value, null) })}
            />
          )}
          <input type="number" placeholder="ilość min" value={d.min} onChange={(e) => put(i, { min: toNumber(e.target.value, 1) })} />
          <input type="number" placeholder="ilość max" value={d.max} onChange={(e) => put(i, { max: toNumber(e.target.value, 1) })} />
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
