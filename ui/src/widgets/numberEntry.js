// The number a typed text stands for: the text read by `read` (by default as a finite number),
// `fallback` for a blank or broken text; with `clamp`, kept within [min, max] where they are given,
// and rounded when the field takes whole numbers.
import { holdNumber } from '../kits/heldNumber.js';

export function typedValue(text, { min, max, fallback = min ?? 0, read, clamp = false, whole = false } = {}) {
  const t = String(text ?? '').trim();
  const n = read ? read(t) : t === '' ? NaN : Number(t);
  if (typeof n !== 'number' || !Number.isFinite(n)) return fallback;
  return clamp ? holdNumber(n, { min, max, whole }) : whole ? Math.round(n) : n;
}
