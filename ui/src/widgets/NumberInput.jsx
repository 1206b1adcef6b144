// The one number input: what is typed stays on screen while the field has focus (a blank field,
// a lone "-", a number on its way past the minimum), the value passed on is always the held
// one, and the field shows that value once it is left.
import { useEffect, useRef, useState } from 'react';
import { holdNumber } from '../kits/heldNumber.js';
import { typedValue } from './numberEntry.js';

const textOf = (v) => (typeof v === 'number' ? (Number.isFinite(v) ? String(v) : '') : String(v ?? ''));

// onValue(value, text) on every keystroke; read(text) turns a text into the value (a fallback for blank
// or broken text); min and max keep it in range and `whole` rounds it (clamp={false} leaves min and max
// as the field's hints only).
export function NumberInput({ value, onValue, min, max, step, whole = false, fallback, read, clamp = true, onBlur, onFocus, ...rest }) {
  // The typed text, kept until the field is left or its value is set from outside (a reset, an
  // undo): a value that changes on a render not caused by this field's own keystroke drops it.
  const [draft, setDraft] = useState(null);
  const [seen, setSeen] = useState(value);
  const typing = useRef(false);
  useEffect(() => {
    typing.current = false;
  });
  if (!Object.is(seen, value)) {
    setSeen(value);
    if (!typing.current && draft !== null) setDraft(null);
  }
  const shown = draft ?? textOf(value);
  const held = fallback === undefined ? undefined : clamp ? holdNumber(fallback, { min, max, whole }) : fallback;
  return (
    <input
      {...rest}
      type="number"
      min={min}
      max={max}
      step={step ?? (whole ? 1 : undefined)}
      value={shown}
      onFocus={(e) => {
        setDraft(e.target.value);
        onFocus?.(e);
      }}
      onChange={(e) => {
        typing.current = true;
        setDraft(e.target.value);
        onValue(typedValue(e.target.value, { min, max, fallback: held, read, clamp, whole }), e.target.value);
      }}
      onBlur={(e) => {
        setDraft(null);
        onBlur?.(e);
      }}
    />
  );
}
