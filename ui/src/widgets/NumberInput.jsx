// The one number input: what is typed stays on screen while the field has focus (a blank field,
// a lone "-", a number on its way past the minimum), the value passed on is always the clamped
// one, and the field shows that value once it is left.
import { useState } from 'react';
import { typedValue } from './numberEntry.js';

// onValue(value, text) on every keystroke; read(text) turns a text into the value (a fallback for blank
// or broken text); with `clamp`, min and max keep it in range (else they are the field's hints).
export function NumberInput({ value, onValue, min, max, step, fallback, read, clamp = false, onBlur, onFocus, ...rest }) {
  const [draft, setDraft] = useState(null);
  const shown = draft ?? (typeof value === 'number' ? (Number.isFinite(value) ? String(value) : '') : String(value ?? ''));
  return (
    <input
      {...rest}
      type="number"
      min={min}
      max={max}
      step={step}
      value={shown}
      onFocus={(e) => {
        setDraft(e.target.value);
        onFocus?.(e);
      }}
      onChange={(e) => {
        setDraft(e.target.value);
        onValue(typedValue(e.target.value, { min, max, fallback, read, clamp }), e.target.value);
      }}
      onBlur={(e) => {
        setDraft(null);
        onBlur?.(e);
      }}
    />
  );
}
