// The value rules shared by every editor field.

// A YAML number, or a trimmed numeric text; anything else gives the fallback. Never NaN.
export function toNumber(value, fallback) {
  if (typeof value === 'number') return Number.isFinite(value) ? value : fallback;
  if (typeof value === 'string') {
    const t = value.trim();
    if (t === '') return fallback;
    const n = Number(t);
    return Number.isFinite(n) ? n : fallback;
  }
  return fallback;
}

// A boolean as found; anything else gives the fallback.
export const toBool = (value, fallback) => (typeof value === 'boolean' ? value : fallback);

// True when a read failed because the file is not there, over the texts of both modes:
// the SFTP status name of a missing file, and the local folder's "<path>: <system text>".
export function isMissingFileError(err) {
  const text = String(err ?? '');
  return text === 'No such file' || text.startsWith('No such file: ') || text.endsWith(': No such file or directory');
}

export { quoteText } from '../../../kits/yamlIo.js';

// A plain YAML key or material as typed: letters, digits and _ - . only.
const PLAIN_ID = /^[A-Za-z0-9_][A-Za-z0-9_.-]*$/;
export const isPlainId = (id) => typeof id === 'string' && PLAIN_ID.test(id);

// The first problem of a list of ids about to be written, or null: blank, not plain, or a
// duplicate ignoring case.
export function idProblem(ids, what = 'Id') {
  const seen = new Set();
  for (const id of ids) {
    if (typeof id !== 'string' || id.trim() === '') return `${what} nie może być puste.`;
    if (!isPlainId(id)) return `${what} „${id}” może mieć tylko litery, cyfry oraz _ - .`;
    const k = id.toLowerCase();
    if (seen.has(k)) return `${what} „${id}” się powtarza.`;
    seen.add(k);
  }
  return null;
}
