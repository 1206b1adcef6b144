// Edits a reward list; a reward may carry a fallback list, edited by a nested editor.
import { newReward, retypedReward, rewardAmountBounds, rewardTypes, rewardValue } from './rewards.js';
import { NumberInput } from '../../../widgets/NumberInput.jsx';

const placeholders = { money: 'kwota, np. 500', command: 'np. give {player} cake', title: 'id tytułu', unlock: 'nazwa, np. kowal' };
const withAmount = new Set(['item', 'custom', 'crate', 'key']);

export function RewardsEditor({ value, onChange, nested = false, materials = [], customIds = [], crateIds = [], keyIds = [], titleIds = [] }) {
  const list = Array.isArray(value) ? value : [];
  const suggestions = { item: materials, custom: customIds, crate: crateIds, key: keyIds, title: titleIds };
  const set = (i, r) => onChange(list.map((x, j) => (j === i ? r : x)));
  const listId = (type) => `rewards-${type}-${nested ? 'n' : 't'}`;
  return (
    <div className={nested ? 'rewards-editor rewards-nested' : 'rewards-editor'}>
      {list.length === 0 && <p className="muted">Brak nagród - dodaj co najmniej jedną.</p>}
      {list.map((r, i) => {
        const known = rewardTypes.some(([t]) => t === r.type);
        const sugg = suggestions[r.type];
        return (
          // eslint-disable-next-line react/no-array-index-key
          <div key={i} className="card reward-card">
            <div className="row">
              <select value={r.type} onChange={(e) => set(i, retypedReward(r, e.target.value))}>
                {!known && <option value={r.type}>{r.type}</option>}
                {rewardTypes.map(([t, label]) => (
                  <option key={t} value={t}>
                    {label}
                  </option>
                ))}
              </select>
              <input
                type="text"
                value={r.value}
                list={sugg ? listId(r.type) : undefined}
                placeholder={placeholders[r.type] ?? 'wybierz z listy'}
                onChange={(e) => set(i, { ...r, value: rewardValue(r.type, e.target.value) })}
              />
              {sugg && (
                <datalist id={listId(r.type)}>
                  {sugg.map((s) => (
                    <option key={s} value={s} />
                  ))}
                </datalist>
              )}
              {withAmount.has(r.type) && (
                <NumberInput title="Ilość" {...rewardAmountBounds} value={r.amount} fallback={1} onValue={(n) => set(i, { ...r, amount: n })} />
              )}
              <button type="button" onClick={() => onChange(list.filter((_, j) => j !== i))}>
                Usuń
              </button>
            </div>
            <label className="toggle-field">
              <input type="checkbox" checked={r.silent} onChange={(e) => set(i, { ...r, silent: e.target.checked })} /> Bez wiadomości na czacie
            </label>
            {!nested && (
              <label className="toggle-field">
                <input
                  type="checkbox"
                  checked={r.fallback.length > 0}
                  onChange={(e) => set(i, { ...r, fallback: e.target.checked ? [newReward('money')] : [] })}
                />{' '}
                Nagroda zastępcza (gdy tej nie da się dać)
              </label>
            )}
            {!nested && r.fallback.length > 0 && (
              <div className="reward-fallback" style={{ marginLeft: '1.5rem' }}>
                <div className="card-title">Zamiast tego</div>
                <RewardsEditor
                  value={r.fallback}
                  onChange={(fb) => set(i, { ...r, fallback: fb })}
                  nested
                  materials={materials}
                  customIds={customIds}
                  crateIds={crateIds}
                  keyIds={keyIds}
                  titleIds={titleIds}
                />
              </div>
            )}
          </div>
        );
      })}
      <button type="button" onClick={() => onChange([...list, newReward('money')])}>
        + Dodaj nagrodę
      </button>
    </div>
  );
}
