// Loading the shop from the server and sending it back, over an injected file and console API
// ({read, write, list, remove, rcon}) so the flows run in Node.
import { pluginDir } from '../../framework/pluginFiles.js';
import { coreConfigPath, keepingReadBack, readBacks, readCoreSettings, yamlErrorText } from '../workbenchFiles.js';
import { isMissingFileError } from '../../framework/values.js';
import { errorText } from '../../../../widgets/fileLifecycle.js';
import { langFilePath, patchedLangText, readLangTexts } from '../../kits/langFile.js';
import { defaultShopSettings, isSafeName, orderCategories, parseRotationPicks, parseShopCategory, parseShopYaml, shopFromTemplate, writeShopCategory, writeShopYaml } from './shopModel.js';
import { defaultShopFor } from './shopTemplates.js';
import { shopTexts } from './shopTexts.js';

export const shopFolder = (pluginsPath) => pluginDir(pluginsPath, 'shop');

const readOr = async (io, path, fallback = null) => {
  try {
    return await io.read(path);
  } catch {
    return fallback;
  }
};


export const noShopText = (language) =>
  `Na serwerze nie ma jeszcze sklepu - wczytano domyślny (język: ${language}). Kliknij „Wyślij na serwer”, żeby go tam zapisać.`;

// {language, currency, picks, working, server, serverCategoryIds, status} or throws the error text
// of a shop that exists but cannot be read.
export async function loadShop(io, pluginsPath) {
  const folder = shopFolder(pluginsPath);
  const { language, currency } = await readCoreSettings(() => io.read(coreConfigPath(pluginsPath)));
  const texts = await readLangTexts((p) => io.read(p), langFilePath(folder, language), shopTexts, language);
  const picks = parseRotationPicks(await readOr(io, `${folder}/rotation.yml`, ''));
  let shopText;
  try {
    shopText = await io.read(`${folder}/shop.yml`);
  } catch (err) {
    // Only a missing file means the server has no shop; any other failure loads nothing.
    if (!isMissingFileError(err)) throw errorText(err);
    const working = shopFromTemplate(defaultShopFor(language), texts);
    const server = { settings: defaultShopSettings(), cats: [], texts };
    return { language, currency, picks, working, server, serverCategoryIds: [], status: noShopText(language) };
  }
  let settings;
  try {
    settings = parseShopYaml(shopText);
  } catch (err) {
    throw yamlErrorText(`${folder}/shop.yml`, err);
  }
  try {
    let entries = [];
    try {
      entries = await io.list(`${folder}/categories`);
    } catch {
      entries = [];
    }
    const ids = entries.filter((e) => !e.is_dir && e.name.endsWith('.yml')).map((e) => e.name.slice(0, -4)).filter(isSafeName);
    const cats = [];
    const read = [[`${folder}/shop.yml`, shopText, parseShopYaml, writeShopYaml]];
    for (const id of ids) {
      const path = `${folder}/categories/${id}.yml`;
      const text = await io.read(path);
      read.push([path, text, (t) => parseShopCategory(id, t), writeShopCategory]);
      try {
        cats.push(parseShopCategory(id, text));
      } catch (err) {
        throw yamlErrorText(path, err);
      }
    }
    const state = { settings, cats: orderCategories(cats, settings.categoryOrder), texts };
    return { language, currency, picks, working: state, server: state, serverCategoryIds: ids, ...readBacks(read) };
  } catch (err) {
    throw errorText(err);
  }
}

// Writes the category files first (so the server never holds a shop.yml naming missing files),
// then shop.yml, then deletes removed categories, then writes the patched language file. Every
// check, the language file's read and every file's text come before the first write.
// `readBack` (from the load, by path) puts back the values the files read as defaults.
export async function sendShopFiles(io, pluginsPath, { state, server, serverCategoryIds, language, readBack }) {
  const folder = shopFolder(pluginsPath);
  const bad = state.cats.find((c) => !isSafeName(c.id));
  if (bad) throw `Kategoria „${bad.id}” ma niedozwoloną nazwę pliku.`;
  const langPath = langFilePath(folder, language);
  const langText = await patchedLangText((p) => io.read(p), langPath, shopTexts, state.texts, server.texts);
  const catTexts = state.cats.map((c) => {
    const path = `${folder}/categories/${c.id}.yml`;
    return [path, keepingReadBack(readBack, path, writeShopCategory(c))];
  });
  const shopText = keepingReadBack(readBack, `${folder}/shop.yml`, writeShopYaml(state.settings));
  for (const [path, text] of catTexts) await io.write(path, text);
  await io.write(`${folder}/shop.yml`, shopText);
  for (const id of deletedCategories(state, serverCategoryIds)) await io.remove(`${folder}/categories/${id}.yml`);
  if (langText !== null) await io.write(langPath, langText);
  return { textsWritten: langText !== null };
}

export const deletedCategories = (state, serverCategoryIds) => serverCategoryIds.filter((id) => isSafeName(id) && !state.cats.some((c) => c.id === id));

// The console part after a good send: the status text.
export async function reloadAfterSend(io, textsWritten) {
  let status = 'Wysłano na serwer.';
  try {
    await io.rcon('@shop reload');
    status += ' Sklep na serwerze wczytany od nowa - zmiany już działają.';
    if (textsWritten) await io.rcon('@reloadlang');
  } catch (err) {
    status += ` ${errorText(err)}`;
  }
  return status;
}

export { orderCategories };
