// Model pieces the workbench editors share: item stacks, lists of entries that keep the keys the
// editor does not model, a file's text with its header, the records a plugin keeps, colour codes,
// ids made from names, names that go into console commands, and the crate and key ids of the
// crates plugin's file. A player's name is checked in framework/consoleArgs.js.
import { withRaw, writtenOver } from '../framework/keptKeys.js';
import { heldOr } from '../../../kits/heldNumber.js';
import { boundedWrite, dumpYaml, isMapping, loadMappingDoc, workbenchDumpOptions } from '../framework/yamlIo.js';

const isNum = (v) => typeof v === 'number' && Number.isFinite(v);

export function readItemStack(value) {
  const m = isMapping(value) ? value : {};
  const out = m.custom !== undefined && m.custom !== null ? { custom: String(m.custom) } : { item: m.item === undefined || m.item === null ? 'STONE' : String(m.item) };
  if (isNum(m.amount) && m.amount > 1) out.amount = m.amount;
  return out;
}

// The keys of an item stack that the editors model.
export const itemStackShape = Object.freeze({ item: 1, custom: 1, amount: 1 });

// An item stack's amount is a whole number from 1 to `most` (one stack unless the file says otherwise).
export function writeItemStack(stack, forceAmount = false, most = 64) {
  const s = stack ?? {};
  const out = s.custom ? { custom: s.custom } : { item: s.item || 'STONE' };
  const amount = heldOr(s.amount, { min: 1, max: most, whole: true }, 1);
  if (forceAmount || amount > 1) out.amount = amount;
  return out;
}

// Entries read from a list of mappings (anything else counts as an empty mapping): `read` makes
// the model entry, which keeps the mapping as `raw` when it holds keys `shape` does not name.
export const readEntryList = (value, read, shape) =>
  (Array.isArray(value) ? value : []).map((v) => {
    const m = isMapping(v) ? v : {};
    return withRaw(read(m), m, shape);
  });

// The same for a mapping of entries by id: read(id, mapping).
export const readEntryMap = (value, read, shape) =>
  Object.entries(isMapping(value) ? value : {}).map(([id, v]) => {
    const m = isMapping(v) ? v : {};
    return withRaw(read(id, m), m, shape);
  });

// Each entry written by `write` over the mapping it was read from, as a list or as a mapping by id.
export const writeEntryList = (list, write, shape) => list.map((e) => writtenOver(e, write(e), shape));
export const writeEntryMap = (list, write, shape) => Object.fromEntries(list.map((e) => [e.id, writtenOver(e, write(e), shape)]));

// An entry replaced by an edit that builds it anew keeps the mapping the old one was read from.
export const keepRaw = (old, next) => (old?.raw && !next.raw ? { ...next, raw: old.raw } : next);

// A file the app manages: its header line, then the document.
export const headedYaml = (header, doc, name) => boundedWrite(doc, (d) => `${header}\n${dumpYaml(d, workbenchDumpOptions)}`, name);

// The top-level mapping of a record file the plugin keeps for itself (offers, placed crates,
// progress): empty when the file is missing, blank, not a mapping or not valid YAML.
export function recordDoc(text) {
  try {
    return loadMappingDoc(text);
  } catch {
    return {};
  }
}

const COLOUR_CODE = /&[0-9a-fk-or]/gi;
export const stripColourCodes = (text) => String(text ?? '').replace(COLOUR_CODE, '');

export function slugId(name, takenIds = []) {
  let s = stripColourCodes(name).replace(/ł/g, 'l').replace(/Ł/g, 'L').normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
  s = s.replace(/[^a-z0-9]+/g, '_').replace(/^_+|_+$/g, '');
  if (s === '') s = 'crate';
  const taken = new Set(takenIds);
  if (!taken.has(s)) return s;
  for (let n = 2; ; n++) if (!taken.has(`${s}_${n}`)) return `${s}_${n}`;
}


// Colour and format codes, written with & in the files or with § by the server.
const ANY_CODE = /[§&][0-9a-fk-or]/gi;
export const plainReply = (text) => String(text ?? '').replace(ANY_CODE, '').trim();

// Whether a console reply is the plugin turning the command down. Its refusals are its red texts:
// a reply whose first colour is red (c or 4), or, with the colours gone, one of `refusals` (the
// plugin's chat texts that start in red) with any values in its placeholders.
export function isRefusal(reply, refusals = []) {
  const text = String(reply ?? '');
  const first = /^\s*(?:[§&][k-or])*[§&]([0-9a-f])/i.exec(text);
  if (first) return first[1].toLowerCase() === 'c' || first[1] === '4';
  const plain = plainReply(text);
  if (!plain) return false;
  return refusals.some((t) => {
    const parts = plainReply(t).split(/\{[a-z0-9_-]+\}/i).map((s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
    return parts.join('') !== '' && new RegExp(`^${parts.join('.+?')}$`, 's').test(plain);
  });
}

// The chat texts of a plugin that refuse something: those that start in red.
export const refusalTexts = (texts) => Object.values(texts ?? {}).filter((t) => typeof t === 'string' && /^\s*(?:&[k-or])*&[c4]/i.test(t));

// A name taken from a file for a console command: refused when it has blanks or line breaks.
export const consoleNameOk = (name) => typeof name === 'string' && name !== '' && !/\s/.test(name);

// The ids of the crates and of the keys in the crates plugin's crates.yml; a YAML error throws.
export function crateAndKeyIds(text) {
  const root = loadMappingDoc(text);
  const ids = (v) => (isMapping(v) ? Object.keys(v) : []);
  return { crates: ids(root.crates), keys: ids(root.keys) };
}
