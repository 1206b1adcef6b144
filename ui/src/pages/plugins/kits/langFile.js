// A plugin's language file on the server, over an injected read: where it is, the texts it holds
// and its text with changed texts patched in.
import { patchedLanguageFile } from '../framework/workbench.js';

export const langFilePath = (folder, language) => `${folder}/lang/${language}.yml`;

// The file's texts over the defaults of `language`; a missing or unreadable file gives the defaults.
export async function readLangTexts(read, path, lang, language) {
  let text = '';
  try {
    text = (await read(path)) ?? '';
  } catch {
    text = '';
  }
  return lang.parse(text, language);
}

// The file's text with the texts that differ from `base` patched in, read before anything is
// written: null when no text changed; a missing file patches an empty text, any other failed
// read throws.
export const patchedLangText = (read, path, lang, texts, base) => patchedLanguageFile(() => read(path), lang.changed(texts, base), lang.patch);
