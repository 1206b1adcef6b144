// Rules of a workbench editor that need no React: the copies compared by their text, the
// stash of set-aside changes, and writing a language file only after a good read.
import { isMissingFileError } from './values.js';

// Copies are compared through their serialised text, never by identity.
export const copyKey = (serialize, copy, texts) => (copy === null || copy === undefined ? null : serialize(copy) + (texts === undefined ? '' : `\n${JSON.stringify(texts)}`));

export function pending({ serialize, working, saved, server, texts, savedTexts, serverTexts }) {
  const unsaved = copyKey(serialize, working, texts) !== copyKey(serialize, saved, savedTexts);
  const unsent = server === null || copyKey(serialize, saved, savedTexts) !== copyKey(serialize, server, serverTexts);
  return { unsaved, unsent };
}

// Reads the language file, patches it and writes it back. A missing file patches an empty text;
// any other read failure is thrown before anything is written.
export async function patchLanguageFile(read, write, patch) {
  let text;
  try {
    text = await read();
  } catch (err) {
    if (!isMissingFileError(err)) throw err;
    text = '';
  }
  const next = patch(text ?? '');
  await write(next);
  return next;
}

// Keys of the whole window: what a key press does, or null. Inside fields only saving counts.
export function workbenchKey(e) {
  const mod = e.ctrlKey || e.metaKey;
  if (!mod) return null;
  const k = String(e.key).toLowerCase();
  if (k === 's') return 'save';
  const t = e.target;
  const inField = t && (['INPUT', 'TEXTAREA', 'SELECT'].includes(t.tagName) || (t.closest && t.closest('.mc-rich')));
  if (inField) return null;
  if (k === 'z' && !e.shiftKey) return 'undo';
  if (k === 'y' || (k === 'z' && e.shiftKey)) return 'redo';
  return null;
}
