// A number held to a field's bounds: within [min, max], rounded when the field takes whole numbers.
export function clampNumber(n, min, max) {
  let v = n;
  if (Number.isFinite(min) && v < min) v = min;
  if (Number.isFinite(max) && v > max) v = max;
  return v;
}

export function holdNumber(n, { min, max, whole = false } = {}) {
  if (typeof n !== 'number' || !Number.isFinite(n)) return n;
  return clampNumber(whole ? Math.round(n) : n, min, max);
}

// A value from a file or from code as a writer puts it: a finite number held to the bounds, or
// `fallback` for anything else.
export function heldOr(n, bounds, fallback) {
  return typeof n === 'number' && Number.isFinite(n) ? holdNumber(n, bounds) : fallback;
}
