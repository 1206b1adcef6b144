// Writing a file back over the document it was read as: the keys the writer does not model stay.
import { keepReadAsDefaults, readAsDefaults } from './readAsDefaults.js';
import { dumpYaml, formDumpOptions, isEmptyYaml, isMapping, loadYaml } from './yamlIo.js';

const has = (o, k) => Object.prototype.hasOwnProperty.call(o, k);

// A shape names the keys an editor models at one level: any value for a key it writes whole (or
// leaves out on purpose), a nested shape for a mapping it writes key by key.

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

// The shape of what an editor writes, inferred from its own writing of the loaded file (`base`)
// and of the edited model (`edited`): a key either has is modelled; a mapping it writes is walked.
function shapeOf(base, edited) {
  const shape = {};
  const b = isMapping(base) ? base : {};
  const e = isMapping(edited) ? edited : {};
  for (const k of new Set([...Object.keys(b), ...Object.keys(e)])) {
    if (isMapping(e[k])) shape[k] = shapeOf(b[k], e[k]);
    else if (has(b, k)) shape[k] = true;
  }
  return shape;
}

// The loaded mapping with the editor's keys put in, the shape inferred: a key of `loaded` that
// neither `base` nor `edited` has is one the editor does not model and stays; one that `base` has
// and `edited` lacks was removed and goes. `kept` tells whether any key was kept that way.
export function keepUnknownKeys(loaded, base, edited) {
  if (!isMapping(loaded) || !isMapping(edited)) return { value: edited, kept: false };
  const shape = shapeOf(base, edited);
  return { value: overOld(loaded, edited, shape), kept: hasUnknown(loaded, shape) };
}

// The text a form editor writes for `model` from its settings: a file written line by line gives
// its text itself, the others go through the dumper.
export const ownFormText = (model, { toYaml, writeText, dumpOptions = formDumpOptions }) =>
  writeText ? writeText(model) : dumpYaml(toYaml(model), dumpOptions);

// A form editor's document of a model, and what it writes for the model it read from `loaded`
// (null when that reading fails).
function formDocs(loaded, settings) {
  // A file written line by line with nothing in it is an empty mapping.
  const toDoc = settings.writeText ? (m) => loadYaml(settings.writeText(m)) ?? {} : settings.toYaml;
  try {
    return { toDoc, base: toDoc(settings.fromYaml(loaded)) };
  } catch {
    return { toDoc, base: null };
  }
}

// The values of `loaded` that a form editor read as defaults because they had another type.
export function formReadAsDefaults(loaded, settings) {
  if (!isMapping(loaded)) return [];
  const { base } = formDocs(loaded, settings);
  return base === null ? [] : readAsDefaults(loaded, base);
}

// The text a form editor writes for `model`: its own text, or, when the loaded document holds
// keys it does not model or values it read as defaults, the loaded document with the editor's
// keys replaced and those values as they were (where the user left them), dumped.
export function formEditorText(loaded, model, settings) {
  const own = ownFormText(model, settings);
  if (!isMapping(loaded)) return own;
  const { toDoc, base } = formDocs(loaded, settings);
  if (base === null) return own;
  const { value, kept } = keepUnknownKeys(loaded, base, toDoc(model));
  const back = keepReadAsDefaults(loaded, base, value);
  return kept || back.kept ? dumpYaml(back.value, settings.dumpOptions ?? formDumpOptions) : own;
}

// The same for a file of an editor over several files, from the text it was read as ('' or
// absent when it was missing or empty).
export function fileTextKeeping(loadedText, model, settings) {
  const loaded = loadedText && !isEmptyYaml(loadedText) ? loadYaml(loadedText) : null;
  return formEditorText(loaded, model, settings);
}

// What a file of an editor over several files read as defaults, from the text it was read as.
export function fileReadAsDefaults(loadedText, settings) {
  try {
    return loadedText && !isEmptyYaml(loadedText) ? formReadAsDefaults(loadYaml(loadedText), settings) : [];
  } catch {
    return [];
  }
}
