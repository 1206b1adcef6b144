// Reading and writing plugin YAML files with fixed loader and dumper settings.
import yaml from 'js-yaml';

// Form editors: no line folding, everything else as the library has it.
export const formDumpOptions = Object.freeze({ lineWidth: -1 });
// Workbench editors also write a repeated object out again instead of an alias.
export const workbenchDumpOptions = Object.freeze({ lineWidth: -1, noRefs: true });
// Editors that write deep collections in flow style from a given nesting depth.
export const flowDumpOptions = (flowLevel) => Object.freeze({ lineWidth: -1, noRefs: true, flowLevel });

// What aliases may add to a document when it is written out in full: nodes, and characters of
// text (keys and scalars) beyond the file's own length. A file that shares a few item stacks stays
// far below; a nest of aliases ("billion laughs") or one long text aliased many times would
// otherwise freeze the editor that walks or writes it.
export const ALIAS_EXPANSION_LIMIT = 100_000;
export const ALIAS_TEXT_LIMIT = 1_000_000;

export const aliasBombText = (name) =>
  `${name ? `Plik ${name}` : 'Plik'} powtarza fragmenty przez aliasy YAML (&, *) w zbyt wielu miejscach ` +
  `(ponad ${ALIAS_EXPANSION_LIMIT.toLocaleString('pl-PL')} elementów albo ${ALIAS_TEXT_LIMIT.toLocaleString('pl-PL')} znaków tekstu ` +
  'po rozwinięciu) albo w nich samych - nie wczytano go i nic nie zapisano.';

// The largest text a writer gives back, in UTF-8 bytes, and its refusal.
export const WRITE_LIMIT = 16 * 1024 * 1024;
export const writeTooLargeText = (name) =>
  `${name ? `Plik ${name}` : 'Plik'} po zapisaniu miałby ponad ${WRITE_LIMIT / 1024 / 1024} MB - ` +
  'aplikacja go nie zapisała ani nie wysłała. Zmniejsz go albo usuń powtórzone fragmenty.';

// The refusal itself: an Error that knows the file it names (null for none yet).
const tooLarge = (name) => Object.assign(new Error(writeTooLargeText(name)), { tooLargeFile: name || null });

// `make()`, with a refusal of an unnamed text given the name of the file it was made for.
export function namingRefusal(make, name) {
  try {
    return make();
  } catch (err) {
    if (name && err?.tooLargeFile === null) throw tooLarge(name);
    throw err;
  }
}

// Walks a value as written out in full: `visit(nodes, chars)` gets the running totals after each
// step and may throw. Each distinct object is walked once and its totals kept, so the walk is
// linear in what the value holds however often its parts repeat. A part that holds itself throws
// `cyclic()`.
function expandedSize(root, visit, cyclic) {
  const sizes = new Map();
  const open = new Set();
  let nodes = 0;
  let chars = 0;
  const walk = (v) => {
    nodes += 1;
    if (typeof v === 'string') chars += v.length;
    if (v === null || typeof v !== 'object') return visit(nodes, chars);
    const known = sizes.get(v);
    if (known !== undefined) {
      nodes += known.nodes - 1;
      chars += known.chars;
      return visit(nodes, chars);
    }
    if (open.has(v)) throw cyclic();
    open.add(v);
    const n0 = nodes - 1;
    const c0 = chars;
    if (Array.isArray(v)) for (const child of v) walk(child);
    else if (ArrayBuffer.isView(v)) nodes += v.length;
    else {
      for (const [k, child] of Object.entries(v)) {
        chars += k.length;
        walk(child);
      }
    }
    open.delete(v);
    sizes.set(v, { nodes: nodes - n0, chars: chars - c0 });
    return visit(nodes, chars);
  };
  walk(root);
  return { nodes, chars };
}

// Refuses a loaded document whose shared (aliased) parts expand past the limits or hold themselves.
// Nodes repeated through aliases are counted by object; texts cannot be told apart from copies, so
// the document's characters are held against the file's own length.
function checkExpansion(doc, name, sourceLength) {
  const refusal = () => new Error(aliasBombText(name));
  let distinct = 0;
  const seen = new Set();
  const count = (v) => {
    if (v === null || typeof v !== 'object' || seen.has(v)) return;
    seen.add(v);
    distinct += Array.isArray(v) || ArrayBuffer.isView(v) ? v.length : Object.keys(v).length;
    if (!ArrayBuffer.isView(v)) for (const child of Array.isArray(v) ? v : Object.values(v)) count(child);
  };
  count(doc);
  const maxNodes = distinct + 1 + ALIAS_EXPANSION_LIMIT;
  const maxChars = sourceLength + ALIAS_TEXT_LIMIT;
  expandedSize(
    doc,
    (nodes, chars) => {
      if (nodes > maxNodes || chars > maxChars) throw refusal();
    },
    refusal,
  );
}

// A file that was read but is not valid YAML: the message names it.
export const yamlErrorText = (path, err) => `Plik ${path} ma błąd YAML - nic nie zostało zapisane. ${err instanceof Error ? err.message : String(err)}`;

// `name` (the file's name) goes into the refusal text when given.
export function loadYaml(text, name) {
  const source = String(text);
  const doc = yaml.load(source);
  checkExpansion(doc, name, source.length);
  return doc;
}

// UTF-8 bytes of a text, without encoding it.
export function utf8Length(text) {
  let n = text.length;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c >= 0x800) n += c >= 0xd800 && c < 0xdc00 ? 1 : 2;
    else if (c >= 0x80) n += 1;
  }
  return n;
}

// Refuses a text longer than the writers' limit.
export function checkWriteSize(text, name) {
  if (text.length > WRITE_LIMIT || utf8Length(text) > WRITE_LIMIT) throw tooLarge(name);
  return text;
}

// The one way a file's text is made from a value: `produce(value)` runs only when the value's texts
// and nodes written out in full stay within the limit, and what it gives back is held to the limit
// too. A refusal makes and writes nothing.
export function boundedWrite(value, produce, name) {
  const refusal = () => tooLarge(name);
  expandedSize(
    value,
    (nodes, chars) => {
      if (nodes + chars > WRITE_LIMIT) throw refusal();
    },
    refusal,
  );
  // A text made inside (an unnamed dump) is refused in this file's name.
  return checkWriteSize(namingRefusal(() => produce(value), name), name);
}

export const dumpYaml = (value, options = formDumpOptions) => boundedWrite(value, (v) => yaml.dump(v, options));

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
