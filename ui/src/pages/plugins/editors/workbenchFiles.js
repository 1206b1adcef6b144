// Loading and sending the files of a workbench editor with chat texts: the language from the
// core plugin, the texts, the main file; sends that never write after a failed read.
import { pluginDir, readCurrency, readYamlScalar } from '../framework/pluginFiles.js';
import { isMissingFileError } from '../framework/values.js';
import { readLangTexts } from '../kits/langFile.js';
import { failed, partly } from '../../../widgets/outcome.js';
import { fileReadBack, readAsDefaultsText, textKeepingReadBack } from '../framework/readAsDefaults.js';

import { yamlErrorText } from '../../../kits/yamlIo.js';

const errText = (err) => (err instanceof Error ? err.message : String(err));

export const coreConfigPath = (pluginsPath) => `${pluginDir(pluginsPath, 'core')}/config.yml`;

export { yamlErrorText };

// The server's language and currency from the core plugin's config; "en" and "$" without it.
export async function readCoreSettings(readCore) {
  try {
    const core = await readCore();
    return { language: readYamlScalar(core, 'language') || 'en', currency: readCurrency(core) };
  } catch {
    return { language: 'en', currency: '$' };
  }
}

// What files read through their `parse` and `write` ([path, text, parse, write] each) left: the
// status (an outcome naming the values read as defaults, or null) and, by path, what their
// sending keeps of them: {status, readBack}.
export function readBacks(files) {
  const readBack = {};
  const said = [];
  for (const [path, text, parse, write] of files) {
    const back = fileReadBack(text, parse, write);
    if (!back) continue;
    readBack[path] = back;
    const note = readAsDefaultsText(back.found, path.split('/').pop());
    if (note) said.push(note);
  }
  return { status: said.length ? partly(said.join(' ')) : null, readBack };
}

// The text to write at `path`: the editor's own, with the values it read as defaults put back.
export const keepingReadBack = (readBack, path, text) => textKeepingReadBack(readBack?.[path], text);

// {language, currency, texts, data, fromServer, status, readBack}. The built-in setup stands in only
// for a missing main file; any other read failure or a YAML error is thrown and nothing is written.
// `write` (the main file's writer) lets the page name what it read as defaults and keep it on sending.
export async function loadWorkbenchFiles({ readCore, read, langPath, mainPath, lang, parse, write, fallback, missingText }) {
  const { language, currency } = await readCoreSettings(readCore);
  const texts = await readLangTexts(read, langPath(language), lang, language);
  let text;
  try {
    text = await read(mainPath);
  } catch (err) {
    if (!isMissingFileError(err)) throw new Error(`Nie udało się wczytać ${mainPath}: ${errText(err)}`);
    return { language, currency, texts, data: fallback(), fromServer: false, status: missingText };
  }
  let data;
  try {
    data = parse(text);
  } catch (err) {
    throw new Error(yamlErrorText(mainPath, err));
  }
  return { language, currency, texts, data, fromServer: true, ...(write ? readBacks([[mainPath, text, parse, write]]) : { status: null }) };
}

// Sends {data, texts}: the language file is read and patched before anything is written, then the
// main file and the language file are written in that order and the reloads sent.
// Answers {server, status}: the server copy after the send and the status (an outcome on a failure).
// `readBack` (by path, from the load) puts back the main file's values read as defaults.
export async function sendWorkbenchFiles({ copy, server, language, lang, mainPath, mainText, langPath, read, write, rcon, reload, okText, readBack }) {
  const base = server ? server.texts : lang.defaults(language);
  let langText = null;
  if (!lang.same(copy.texts, base)) {
    let current = '';
    try {
      current = await read(langPath);
    } catch (err) {
      if (!isMissingFileError(err)) return { server, status: failed(`Nie udało się wczytać ${langPath}: ${errText(err)} - nic nie zostało wysłane.`) };
    }
    langText = lang.patch(current ?? '', lang.changed(copy.texts, base));
  }
  try {
    await write(mainPath, keepingReadBack(readBack, mainPath, mainText));
  } catch (err) {
    return { server, status: failed(err) };
  }
  if (langText !== null) {
    try {
      await write(langPath, langText);
    } catch (err) {
      return { server: { data: copy.data, texts: base }, status: failed(err) };
    }
  }
  const replies = [];
  try {
    replies.push(await rcon(reload));
    if (langText !== null) replies.push(await rcon('@reloadlang'));
  } catch (err) {
    return { server: copy, status: partly(`Wysłano na serwer. ${errText(err)}`) };
  }
  const said = replies.map((r) => String(r ?? '').trim()).filter(Boolean);
  return { server: copy, status: said.length ? `${okText} Serwer: ${said.join(' | ')}` : okText };
}
