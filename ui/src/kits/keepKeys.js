// Writing a file back over the document it was read as: the keys the writer does not model stay.
import { dumpYaml, formDumpOptions, isEmptyYaml, isMapping, loadYaml } from './yamlIo.js';

const has = (o, k) => Object.prototype.hasOwnProperty.call(o, k);

// The loaded mapping with the editor's keys put in: a key of `edited` takes its place in
// `loaded` (mappings on both sides are joined the same way, one level down) or is appended; a
// key of `loaded` that the editor's own writing of the loaded file (`base`) lacks is one the
// editor does not model and stays; one that `base` has and `edited` lacks was removed and goes.
// `kept` tells whether any key of the editor's own was kept that way.
export function keepUnknownKeys(loaded, base, edited) {
  if (!isMapping(loaded) || !isMapping(edited)) return { value: edited, kept: false };
  const known = isMapping(base) ? base : {};
  const value = {};
  let kept = false;
  for (const [k, v] of Object.entries(loaded)) {
    if (has(edited, k)) {
      const inner = keepUnknownKeys(v, known[k], edited[k]);
      value[k] = inner.value;
      kept = kept || inner.kept;
    } else if (!has(known, k)) {
      value[k] = v;
      kept = true;
    }
  }
  for (const [k, v] of Object.entries(edited)) if (!has(loaded, k)) value[k] = v;
  return { value, kept };
}

// The text a form editor writes for `model` from its settings: a file written line by line gives
// its text itself, the others go through the dumper.
export const ownFormText = (model, { toYaml, writeText, dumpOptions = formDumpOptions }) =>
  writeText ? writeText(model) : dumpYaml(toYaml(model), dumpOptions);

// The text a form editor writes for `model`: its own text, or, when the loaded document holds
// keys it does not model, the loaded document with the editor's keys replaced, dumped.
export function formEditorText(loaded, model, settings) {
  const own = ownFormText(model, settings);
  if (!isMapping(loaded)) return own;
  const toDoc = settings.writeText ? (m) => loadYaml(settings.writeText(m)) : settings.toYaml;
  let base;
  try {
    base = toDoc(settings.fromYaml(loaded));
  } catch {
    return own;
  }
  const { value, kept } = keepUnknownKeys(loaded, base, toDoc(model));
  return kept ? dumpYaml(value, settings.dumpOptions ?? formDumpOptions) : own;
}

// The same for a file of an editor over several files, from the text it was read as ('' or
// absent when it was missing or empty).
export function fileTextKeeping(loadedText, model, settings) {
  const loaded = loadedText && !isEmptyYaml(loadedText) ? loadYaml(loadedText) : null;
  return formEditorText(loaded, model, settings);
}
