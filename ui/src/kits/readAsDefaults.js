// Values of a file that an editor could not read because they had another type than it expects
// (a list for a mapping, a mapping for a list, an empty value, a number for a text): found by
// setting the loaded document beside what the editor writes for the model it read, said on the
// page, and put back on writing wherever the user left that field as it was shown.
import { countText } from './plural.js';
import { dumpYaml, isMapping, loadYaml, workbenchDumpOptions } from './yamlIo.js';

const kindOf = (v) => {
  if (v === null || v === undefined) return 'null';
  if (Array.isArray(v)) return 'list';
  if (isMapping(v)) return ArrayBuffer.isView(v) || v instanceof Date ? 'other' : 'map';
  return ['number', 'string', 'boolean'].includes(typeof v) ? typeof v : 'other';
};

const expectedWords = {
  map: 'mapy YAML',
  list: 'listy YAML',
  string: 'tekstu',
  number: 'liczby',
  boolean: 'true albo false',
  null: 'pustej wartości',
};

const foundWords = { map: 'mapa', list: 'lista', null: 'pusta wartość' };
const shortText = (t) => (t.length > 40 ? `${t.slice(0, 39)}…` : t);
const foundText = (v) => foundWords[kindOf(v)] ?? shortText(typeof v === 'string' ? JSON.stringify(v) : String(v));

// The one wording of a value of the wrong type at a dotted path, with what stands there when
// `found` is given: "a.b.10: oczekiwano listy YAML, a jest mapa." `expected` is a kind or its words.
export function expectedTypeText(path, expected, ...found) {
  return `${path}: oczekiwano ${expectedWords[expected] ?? expected}${found.length ? `, a jest ${foundText(found[0])}` : ''}.`;
}

// A scalar read as what it says: 5 for "5" or "5.0", "5" for 5, "" for an empty value.
const sameScalar = (loaded, base) => {
  if (loaded === null || loaded === undefined) return base === '';
  const t = String(loaded).trim();
  if (typeof base === 'number') return t !== '' && Number(t) === base;
  return t === String(base);
};

// [{path, at, expected, value}]: `path` (keys and indexes) of each value of `loaded` that the editor wrote
// as something of another kind in `base`, `expected` that kind, and `at` the path a putting back
// works on: the value itself, or the whole list when the editor's list has other entries than the
// file's, so that no entry is put back in another's place. Keys `base` lacks are the editor's
// unknown keys, kept elsewhere; the document itself is not judged. `value` is what the file holds.
// With `dropped`, `base` is a writing that keeps what the editor does not model, so a key it lacks
// was left out by the editor: one that held a collection with something in it is named too.
export function readAsDefaults(loaded, base, { dropped = false } = {}) {
  const found = [];
  const walk = (l, b, path) => {
    if (b === undefined) {
      const kl = kindOf(l);
      if (dropped && path.length > 0 && (kl === 'map' || kl === 'list') && Object.keys(l).length > 0) found.push({ path, at: path, expected: 'innego typu', value: l });
      return;
    }
    const kl = kindOf(l);
    const kb = kindOf(b);
    if (kl === 'other' || kb === 'other') return;
    if (kl === 'map' && kb === 'map') {
      for (const [k, v] of Object.entries(l)) walk(v, b[k], [...path, k]);
      return;
    }
    if (kl === 'list' && kb === 'list') {
      if (l.length === b.length) {
        l.forEach((v, i) => walk(v, b[i], [...path, i]));
        return;
      }
      // Entries the editor left out: each one whose kind none of the written entries has, or all
      // of them when it wrote none.
      const kinds = new Set(b.map(kindOf));
      const expected = b.length ? kindOf(b[0]) : 'innego typu';
      l.forEach((v, i) => {
        const kv = kindOf(v);
        if (kv !== 'other' && !kinds.has(kv)) found.push({ path: [...path, i], at: path, expected, value: v });
      });
      return;
    }
    if (kl === kb) return;
    const scalar = (k) => k !== 'map' && k !== 'list';
    if (scalar(kl) && scalar(kb) && sameScalar(l, b)) return;
    if (path.length > 0) found.push({ path, at: path, expected: kb, value: l });
  };
  walk(loaded, base, []);
  return found;
}

export const dottedPath = (path) => path.join('.');

// How many paths the page names before it gives the rest as a count.
export const NAMED_PATHS = 3;

// The page's warning over what was read as defaults, or null for none; `name` is the file's name.
export function readAsDefaultsText(found, name) {
  if (!found.length) return null;
  const named = found.slice(0, NAMED_PATHS).map((f) => expectedTypeText(dottedPath(f.path), f.expected, f.value).slice(0, -1));
  const rest = found.length - named.length;
  const count = countText(found.length, 'wartość ma', 'wartości mają', 'wartości ma');
  return (
    `${name ? `Plik ${name}: ` : ''}${count} inny typ, niż oczekuje edytor, i pokazano w ich miejscu ustawienia domyślne - ` +
    `${named.join('; ')}${rest > 0 ? ` i ${countText(rest, 'inna', 'inne', 'innych')}` : ''}. ` +
    'Wysłanie zostawi je w pliku takie, jak są, chyba że zmienisz te pola.'
  );
}

const at = (doc, path) => path.reduce((o, k) => (o === null || typeof o !== 'object' ? undefined : o[k]), doc);

const deepEqual = (a, b) => {
  if (a === b) return true;
  if (kindOf(a) !== kindOf(b)) return false;
  if (Array.isArray(a)) return a.length === b.length && a.every((v, i) => deepEqual(v, b[i]));
  if (isMapping(a)) {
    const ka = Object.keys(a);
    return ka.length === Object.keys(b).length && ka.every((k) => Object.prototype.hasOwnProperty.call(b, k) && deepEqual(a[k], b[k]));
  }
  return Number.isNaN(a) && Number.isNaN(b);
};

// Whether the containers on the way to `path` in `edited` stand where they stood in `base`: of the
// same kind, and each list of the same length, so an index names the same entry in both.
const sameWay = (base, edited, path) => {
  let b = base;
  let e = edited;
  for (const k of path.slice(0, -1)) {
    b = b?.[k];
    e = e?.[k];
    if (kindOf(b) !== kindOf(e) || !['map', 'list'].includes(kindOf(e))) return false;
    if (Array.isArray(b) && b.length !== e.length) return false;
  }
  return true;
};

// `edited` (what the editor writes now, a document of its own) with each value the editor read as a
// default put back as `loaded` had it, where the user left that field as `base` shows it. Answers
// {value, kept}: `kept` tells whether anything was put back. `edited` is not changed.
export function keepReadAsDefaults(loaded, base, edited, found = readAsDefaults(loaded, base)) {
  const places = [];
  for (const f of found) {
    if (!f.at || !f.at.length) continue;
    if (places.some((p) => p.length <= f.at.length && p.every((k, i) => k === f.at[i]))) continue;
    if (!sameWay(base, edited, f.at) || !deepEqual(at(edited, f.at), at(base, f.at))) continue;
    places.push(f.at);
  }
  if (!places.length) return { value: edited, kept: false };
  const value = structuredClone(edited);
  for (const p of places) at(value, p.slice(0, -1))[p[p.length - 1]] = structuredClone(at(loaded, p));
  return { value, kept: true };
}

// What reading a file through an editor's `parse` (text -> model) and `write` (model -> text, with
// the keys it does not model kept) leaves for its writing: the loaded document, the editor's writing of what it read, and what
// it read as defaults. Null for a text without a mapping or a writer that fails on it.
export function fileReadBack(text, parse, write) {
  try {
    const loaded = loadYaml(text);
    if (!isMapping(loaded)) return null;
    const base = loadYaml(write(parse(text)));
    return { loaded, base, found: readAsDefaults(loaded, base, { dropped: true }) };
  } catch {
    return null;
  }
}

// The editor's text for a file, with the values it read as defaults put back as `back` has them.
export function textKeepingReadBack(back, text, dumpOptions = workbenchDumpOptions) {
  if (!back?.found.length) return text;
  const { value, kept } = keepReadAsDefaults(back.loaded, back.base, loadYaml(text), back.found);
  return kept ? dumpYaml(value, dumpOptions) : text;
}

// The warning over several files ([file name, found] each), or null when none read a default.
export function filesReadAsDefaultsText(files) {
  const said = files.map(([name, found]) => readAsDefaultsText(found, name)).filter(Boolean);
  return said.length ? said.join(' ') : null;
}
