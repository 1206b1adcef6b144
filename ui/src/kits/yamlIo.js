// Reading and writing plugin YAML files with fixed loader and dumper settings.
import yaml from 'js-yaml';

// Form editors: no line folding, everything else as the library has it.
export const formDumpOptions = Object.freeze({ lineWidth: -1 });
// Workbench editors also write a repeated object out again instead of an alias.
export const workbenchDumpOptions = Object.freeze({ lineWidth: -1, noRefs: true });
// Editors that write deep collections in flow style from a given nesting depth.
export const flowDumpOptions = (flowLevel) => Object.freeze({ lineWidth: -1, noRefs: true, flowLevel });

// How many nodes aliases may add to a document when it is written out in full. A file that
// shares a few item stacks stays far below; a nest of aliases ("billion laughs") would otherwise
// freeze the editor that walks or writes it.
export const ALIAS_EXPANSION_LIMIT = 100_000;

export const aliasBombText = (name) =>
  `${name ? `Plik ${name}` : 'Plik'} powtarza fragmenty przez aliasy YAML (&, *) w zbyt wielu miejscach ` +
  `(ponad ${ALIAS_EXPANSION_LIMIT.toLocaleString('pl-PL')} elementów po rozwinięciu) albo w nich samych - ` +
  'nie wczytano go i nic nie zapisano.';

// Refuses a loaded document whose shared (aliased) parts expand past the limit or hold themselves.
// Sizes are counted once per distinct object, so the walk is linear in what the parser built.
function checkExpansion(doc, name) {
  const sizes = new Map();
  const open = new Set();
  let added = 0;
  const sizeOf = (v) => {
    if (v === null || typeof v !== 'object') return 1;
    const known = sizes.get(v);
    if (known !== undefined) {
      added += known;
      if (added > ALIAS_EXPANSION_LIMIT) throw new Error(aliasBombText(name));
      return known;
    }
    if (open.has(v)) throw new Error(aliasBombText(name));
    open.add(v);
    let n = 1;
    for (const child of Array.isArray(v) ? v : Object.values(v)) n += sizeOf(child);
    open.delete(v);
    sizes.set(v, n);
    return n;
  };
  sizeOf(doc);
}

// `name` (the file's name) goes into the refusal text when given.
export function loadYaml(text, name) {
  const doc = yaml.load(text);
  checkExpansion(doc, name);
  return doc;
}


export const dumpYaml = (value, options = formDumpOptions) => yaml.dump(value, options);

// True when the text holds no YAML document (empty, blanks or comments only).
export function isEmptyYaml(text) {
  return String(text)
    .split(/\r?\n/)
    .every((line) => line.trim() === '' || line.trim().startsWith('#'));
}

export const isMapping = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// The top-level mapping of a file: empty for a blank text or a document that is not a mapping;
// a YAML error throws.
export function loadMappingDoc(text) {
  if (text == null || isEmptyYaml(text)) return {};
  const doc = loadYaml(text);
  return isMapping(doc) ? doc : {};
}

// A mapping value of `obj` under `key`, or an empty mapping.
export const section = (obj, key) => (isMapping(obj) && isMapping(obj[key]) ? obj[key] : {});

// Quotes a free text for a file written line by line.
export const quoteText = (text) => `"${String(text).replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"`;
