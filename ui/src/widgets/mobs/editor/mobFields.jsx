// The editor's small inputs: numbers and vectors that keep what is typed, and text committed on leaving.
import { useState } from 'react';
import { round3, vec3 } from '../../../kits/mobs/mobModel.js';

export const fmt = (x) => String(round3(Number(x) || 0));

// A number input that keeps what is typed while it has focus.
export function NumField({ value, step = 1, min, onValue, label }) {
  const [draft, setDraft] = useState(null);
  return (
    <input
      type="number"
      className="me-num"
      aria-label={label}
      step={step}
      min={min}
      value={draft ?? fmt(value)}
      onChange={(e) => { setDraft(e.target.value); onValue(e.target.value); }}
      onBlur={() => setDraft(null)}
    />
  );
}

export function VecField({ label, value, step = 1, min, onValue }) {
  const v = vec3(value);
  return (
    <div className="me-field">
      <span>{label}</span>
      <div className="me-vec">
        {[0, 1, 2].map((i) => <NumField key={i} label={`${label} ${'xyz'[i]}`} value={v[i]} step={step} min={min} onValue={(x) => onValue(i, x)} />)}
      </div>
    </div>
  );
}

export function TextField({ label, value, onCommit, placeholder }) {
  const [draft, setDraft] = useState(null);
  const done = () => { if (draft != null && draft !== value) onCommit(draft); setDraft(null); };
  return (
    <label className="me-field">
      <span>{label}</span>
      <input
        type="text"
        value={draft ?? value}
        placeholder={placeholder}
        onChange={(e) => setDraft(e.target.value)}
        onBlur={done}
        onKeyDown={(e) => { if (e.key === 'Enter') e.currentTarget.blur(); }}
      />
    </label>
  );
}
