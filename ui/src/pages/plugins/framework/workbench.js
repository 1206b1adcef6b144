// Rules of a workbench editor that need no React: the copies compared by their text, the
// stash of set-aside changes, and writing a language file only after a good read.
import { isMissingFileError } from './values.js';
import { holdsCorrectedSize } from '../kits/windowSize.js';

// Copies are compared through their serialised text, never by identity. A copy its writer refuses
// compares by the refusal, so that the page still shows and the send says why.
const keyText = (serialize, copy) => {
  try {
    return serialize(copy);
  } catch (err) {
    return `\u0000${err instanceof Error ? err.message : String(err)}`;
  }
};
export const copyKey = (serialize, copy, texts) => (copy === null || copy === undefined ? null : keyText(serialize, copy) + (texts === undefined ? '' : `\n${JSON.stringify(texts)}`));

export function pending({ serialize, working, saved, server, texts, savedTexts, serverTexts }) {
  const unsaved = copyKey(serialize, working, texts) !== copyKey(serialize, saved, savedTexts);
  // A server copy read with a corrected value is not what its file holds.
  const unsent = server === null || holdsCorrectedSize(server) || copyKey(serialize, saved, savedTexts) !== copyKey(serialize, server, serverTexts);
  return { unsaved, unsent };
}

// Reads the language file, patches it and writes it back. A missing file patches an empty text;
// any other read failure is thrown before anything is written.
export async function patchLanguageFile(read, write, patch) {
  const next = await patchedLanguageFile(read, { whole: true }, (text) => patch(text));
  await write(next);
  return next;
}

// The language file with the changed texts patched in, read before anything is written so that a
// failed read sends nothing: null when no text changed. A missing file patches an empty text.
export async function patchedLanguageFile(read, changes, patch) {
  if (!Object.keys(changes).length) return null;
  let text;
  try {
    text = await read();
  } catch (err) {
    if (!isMissingFileError(err)) throw err;
    text = '';
  }
  return patch(text ?? '', changes);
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

// The toolbar of a workbench editor: what each button allows and says.
export const undoTitle = 'Cofnij ostatnią zmianę (Ctrl+Z)';
export const redoTitle = 'Ponów cofniętą zmianę (Ctrl+Y)';
export const saveTitleUnsaved = 'Masz niezapisane zmiany - kliknij, żeby zapisać (Ctrl+S). Na serwer trafią po „Wyślij na serwer”.';
export const saveTitleClean = 'Wszystko zapisane';
export const sendTitleSavedUnsent = 'Zapisane, jeszcze niewysłane - kliknij, żeby wysłać na serwer';
export const savedText = 'Zapisano w aplikacji. Kliknij „Wyślij na serwer” u góry, żeby zmiany trafiły na serwer.';
export const sentText = 'Wysłano na serwer.';
export const reloadTitle = (what) => `Wczytuje ${what} od nowa prosto z serwera`;
export const stashBarText = (what) => `Wczytano ${what} z serwera - Twoje niewysłane zmiany zostały odłożone na bok.`;

// The note that stands in for the editor while its file could not be loaded.
export const loadFailedNotice = (file) => `Plik ${file} na serwerze nie dał się wczytać, więc edytor niczego nie pokazuje ani nie wyśle. Popraw plik i kliknij „↶ Wczytaj z serwera”.`;

// Nothing counts as unsaved or unsent before a copy is loaded.
export function workbenchButtons({ loaded, hasProfile, busy, unsaved, unsent, canUndo, canRedo, what }) {
  const isUnsaved = Boolean(loaded && unsaved);
  const isUnsent = Boolean(loaded && unsent);
  return {
    undo: { disabled: !canUndo, title: undoTitle },
    redo: { disabled: !canRedo, title: redoTitle },
    reload: { disabled: !hasProfile || Boolean(busy), title: reloadTitle(what) },
    save: { disabled: !isUnsaved, dot: isUnsaved, title: isUnsaved ? saveTitleUnsaved : saveTitleClean },
    send: {
      disabled: !hasProfile || Boolean(busy) || !(isUnsaved || isUnsent),
      title: !isUnsaved && isUnsent ? sendTitleSavedUnsent : undefined,
    },
  };
}

// The question before loading again from the server: [message, options].
export function reloadQuestion({ what, pending: hasPending, keepsStash = true, kind }) {
  let message;
  if (!hasPending) message = `Aplikacja wczyta ${what} od nowa prosto z serwera. Nic nie stracisz - wszystkie Twoje zmiany już tam są.`;
  else if (keepsStash)
    message = 'Masz zmiany, których nie ma na serwerze. Aplikacja pokaże to, co jest teraz na serwerze, a Twoje zmiany odłoży na bok - do następnego wczytania przywrócisz je jednym kliknięciem.';
  else message = 'Masz zmiany, których nie ma na serwerze. Po wczytaniu aplikacja pokaże to, co jest teraz na serwerze - Twoje zmiany przepadną.';
  const options = { title: `Wczytać ${what} z serwera?`, okLabel: 'Wczytaj', danger: Boolean(hasPending) };
  return [message, kind ? { ...options, kind } : options];
}

// Asks, sets pending changes aside when the editor keeps a stash, then loads. True when it loaded.
export async function reloadFromServer({ ask, what, pending: hasPending, keepsStash = true, kind, setAside, load }) {
  if (!(await ask(...reloadQuestion({ what, pending: hasPending, keepsStash, kind })))) return false;
  if (hasPending && keepsStash) setAside();
  await load();
  return true;
}

// The questions before sending: the warnings (when any) with the editor's closing question, then
// the confirmation. Each entry is [message, options].
export function sendQuestions(warnings, closing) {
  const out = [];
  if (warnings && warnings.length)
    out.push([`Uwaga:\n${warnings.map((w) => `- ${w}`).join('\n')}\n\n${closing}`, { title: 'Uwaga', kind: 'warning' }]);
  out.push(['Na pewno chcesz wysłać wszystkie zmiany? Zmiany będą od razu widoczne na serwerze.', { title: 'Wysłać zmiany na serwer?', kind: 'warning', okLabel: 'Wyślij' }]);
  return out;
}

// True when every question was answered yes; stops at the first no.
export async function confirmSend(ask, warnings, closing) {
  for (const q of sendQuestions(warnings, closing)) if (!(await ask(...q))) return false;
  return true;
}

// The status after sending: the editor's sentence once every reload command answered, or a blank
// and the first failed command's error text.
export const sentStatus = (sentence, rconError) => (rconError ? `${sentText} ${rconError}` : `${sentText}${sentence}`);
