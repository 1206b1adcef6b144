// A chest window's size as the game allows it: whole rows of nine, one to six rows.
import { plPlural } from './rewards.js';

export const windowSizes = [9, 18, 27, 36, 45, 54];
export const maxWindowSize = 54;

// The size a file's value stands for, before it sizes any grid: one of the six sizes as it is,
// anything else (a number the game does not take, a text) the editor's fallback. `outside` says
// the file held a value that is not a size (shown beside the grid; a send writes `size`).
export function readWindowSize(value, fallback = 54) {
  if (windowSizes.includes(value)) return { size: value, outside: false };
  return { size: fallback, outside: value !== undefined && value !== null };
}

export const holdWindowSize = (value, fallback = 54) => readWindowSize(value, fallback).size;

// A typed size as the nearest whole row within 9..54 (a broken entry gives the fallback).
export function typedWindowSize(n, fallback = 54) {
  if (typeof n !== 'number' || !Number.isFinite(n)) return fallback;
  return Math.min(maxWindowSize, Math.max(9, Math.round(n / 9) * 9));
}

const shownValue = (v) => {
  const text = typeof v === 'string' ? `„${v}”` : String(v);
  return text.length > 40 ? `${text.slice(0, 40)}…` : text;
};

// The note beside a grid whose file held a size the game does not allow; `size` is the one now.
export const windowSizeNote = (fileValue, size) =>
  `W pliku rozmiar okna to ${shownValue(fileValue)}, a gra przyjmuje tylko 9-54 pola w pełnych rzędach po 9 - okno ma ${sizeLabel(size)} i tyle zapisze wysłanie.`;

// "<rows> rząd|rzędy|rzędów (<size> pole|pola|pól)".
export const sizeLabel = (size) => `${size / 9} ${plPlural(size / 9, 'rząd', 'rzędy', 'rzędów')} (${size} ${plPlural(size, 'pole', 'pola', 'pól')})`;

// A copy whose windows were read with a corrected size keeps what the file held as `fileSize`
// beside the size, a few maps deep (never inside a list or a kept raw document). Such a copy
// differs from its file, so it counts as not sent.
const CORRECTION_DEPTH = 5;
const isMap = (v) => v !== null && typeof v === 'object' && !Array.isArray(v) && !ArrayBuffer.isView(v);
const maps = (v) => Object.entries(v).filter(([k, child]) => k !== 'raw' && isMap(child));

export function holdsCorrectedSize(copy, depth = CORRECTION_DEPTH) {
  if (!isMap(copy) || depth < 0) return false;
  if ('fileSize' in copy) return true;
  return maps(copy).some(([, child]) => holdsCorrectedSize(child, depth - 1));
}

// The copy once written: its corrected sizes are the file's now. The copy itself when it holds none.
export function withoutCorrectedSizes(copy, depth = CORRECTION_DEPTH) {
  if (!holdsCorrectedSize(copy, depth)) return copy;
  const { fileSize: _dropped, ...rest } = copy;
  for (const [k, child] of maps(rest)) rest[k] = withoutCorrectedSizes(child, depth - 1);
  return rest;
}
