// Writing a mapping back over the one it was read from, so that what an editor does not know
// survives. A shape names the keys an editor models at one level: any value for a key it writes
// whole (or leaves out on purpose), a nested shape for a mapping it writes key by key.
import { isMapping } from './yamlIo.js';

const has = (m, k) => Object.prototype.hasOwnProperty.call(m, k);

// The old mapping with the editor's keys put in: a key the editor wrote takes its old place (new
// ones follow in the editor's order), a modelled key that the editor left out is gone, and every
// other old key stays with its value and place.
export function overOld(old, written, shape = {}) {
  if (!isMapping(old) || !isMapping(written)) return written;
  const out = {};
  for (const [k, v] of Object.entries(old)) {
    if (has(written, k)) out[k] = isMapping(shape[k]) ? overOld(v, written[k], shape[k]) : written[k];
    else if (!has(shape, k)) out[k] = v;
  }
  for (const [k, v] of Object.entries(written)) if (!has(out, k)) out[k] = v;
  return out;
}

// `overOld` with the keys given as [key, value] pairs and nothing left out on purpose.
export const setKeys = (old, entries) => overOld(old, Object.fromEntries(entries));

// Whether a loaded mapping holds a key that the shape does not name, at its level or below.
export function hasUnknown(value, shape = {}) {
  if (!isMapping(value)) return false;
  return Object.entries(value).some(([k, v]) => !has(shape, k) || (isMapping(shape[k]) && hasUnknown(v, shape[k])));
}

// A model entry with the mapping it was read from as `raw`, kept only when that mapping holds
// something the editor does not know; an entry without it is written in the editor's own order.
export const withRaw = (entry, loaded, shape) => (hasUnknown(loaded, shape) ? { ...entry, raw: loaded } : entry);

// An entry's written mapping over the one it was read from.
export const writtenOver = (entry, written, shape) => overOld(entry?.raw, written, shape);
