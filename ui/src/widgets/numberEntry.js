// The number a typed text stands for: the text read by `read` (by default as a finite number),
// `fallback` for a blank or broken text; with `clamp`, kept within [min, max] where they are given.
export function clampNumber(n, min, max) {
  let v = n;
  if (Number.isFinite(min) && v < min) v = min;
  if (Number.isFinite(max) && v > max) v = max;
  return v;
}

// A number held to a field's bounds: within [min, max], rounded when the field takes whole numbers.
export function holdNumber(n, { min, max, whole = false } = {}) {
  if (typeof n !== 'number' || !Number.isFinite(n)) return n;
  return clampNumber(whole ? Math.round(n) : n, min, max);
}

export function typedValue(text, { min, max, fallback = min ?? 0, read, clamp = false } = {}) {
  const t = String(text ?? '').trim();
  const n = read ? read(t) : t === '' ? NaN : Number(t);
  if (typeof n !== 'number' || !Number.isFinite(n)) return fallback;
  return clamp ? clampNumber(n, min, max) : n;
}
