// Loading and sending the market's files over an injected API ({read, write, rcon}), and the
// texts of the live offers.
import { pluginDir } from '../../framework/pluginFiles.js';
import { isMissingFileError } from '../../framework/values.js';
import { langFilePath, patchedLangText, readLangTexts } from '../../kits/langFile.js';
import { plPlural } from '../../kits/rewards.js';
import { errorText } from '../../../../widgets/fileLifecycle.js';
import { coreConfigPath, keepingReadBack, readBacks, readCoreSettings, yamlErrorText } from '../workbenchFiles.js';
import { defaultMarketConfig, parseMarketYaml, writeMarketYaml } from './marketModel.js';
import { marketTexts } from './marketTexts.js';

export const marketFolder = (pluginsPath) => pluginDir(pluginsPath, 'market');
export const noMarketText = 'Na serwerze nie ma jeszcze ustawień Targu - pokazano domyślne. Kliknij „Wyślij na serwer”, żeby je tam zapisać.';

// {language, currency, working, server (null without market.yml), status}; throws the error text
// of a market.yml that exists but cannot be read.
export async function loadMarket(io, pluginsPath) {
  const folder = marketFolder(pluginsPath);
  const { language, currency } = await readCoreSettings(() => io.read(coreConfigPath(pluginsPath)));
  const texts = await readLangTexts((p) => io.read(p), langFilePath(folder, language), marketTexts, language);
  let text;
  try {
    text = await io.read(`${folder}/market.yml`);
  } catch (err) {
    if (!isMissingFileError(err)) throw errorText(err);
    return { language, currency, working: { config: defaultMarketConfig(), texts }, server: null, status: noMarketText };
  }
  let config;
  try {
    config = parseMarketYaml(text);
  } catch (err) {
    throw yamlErrorText(`${folder}/market.yml`, err);
  }
  const state = { config, texts };
  return { language, currency, working: state, server: state, ...readBacks([[`${folder}/market.yml`, text, parseMarketYaml, writeMarketYaml]]) };
}

// `readBack` (from the load) puts back the values read as defaults.
export async function sendMarket(io, pluginsPath, { state, server, language, readBack }) {
  const folder = marketFolder(pluginsPath);
  const base = server ? server.texts : marketTexts.defaults(language);
  const langPath = langFilePath(folder, language);
  const langText = await patchedLangText((p) => io.read(p), langPath, marketTexts, state.texts, base);
  const textsWritten = langText !== null;
  const path = `${folder}/market.yml`;
  await io.write(path, keepingReadBack(readBack, path, writeMarketYaml(state.config)));
  if (textsWritten) await io.write(langPath, langText);
  let status = 'Wysłano na serwer.';
  try {
    await io.rcon('@market reload');
    if (textsWritten) await io.rcon('@reloadlang');
    status += ' Targ na serwerze wczytany od nowa - zmiany już działają.';
  } catch (err) {
    status += ` ${errorText(err)}`;
  }
  return status;
}

const dayWord = (n) => plPlural(n, 'dzień', 'dni', 'dni');
export function listingAge(listedAt, now) {
  const h = Math.floor((now - listedAt) / 3600000);
  if (h < 1) return 'wystawiona przed chwilą';
  if (h < 24) return `wystawiona ${h} godz. temu`;
  const d = Math.floor(h / 24);
  return `wystawiona ${d} ${dayWord(d)} temu`;
}
export function listingExpiry(listedAt, days, now) {
  const left = listedAt + days * 86400000 - now;
  if (left <= 0) return 'wygasa teraz';
  if (left >= 86400000) {
    const d = Math.floor(left / 86400000);
    return `wygaśnie za ${d} ${dayWord(d)}`;
  }
  if (left >= 3600000) return `wygaśnie za ${Math.floor(left / 3600000)} godz.`;
  return `wygaśnie za ${Math.max(1, Math.floor(left / 60000))} min`;
}

// Whole numbers clamped into a range, as the settings fields take them.
export const wholeIn = (v, lo, hi) => {
  const n = Math.floor(Number(v));
  return Math.min(hi, Math.max(lo, Number.isFinite(n) ? n : lo));
};
export const cleanMarketRank = (t) => String(t ?? '').toLowerCase().replace(/[^a-z0-9_-]/g, '');
export const polishAmount = (n) => new Intl.NumberFormat('pl-PL').format(n);

// The 21 sample offers of the window editor, cycled by an offer slot's rank.
export const sampleOffers = [
  ['DIAMOND_SWORD', 1500], ['ELYTRA', 25000], ['GOLDEN_APPLE', 300], ['DIAMOND', 120], ['NETHERITE_INGOT', 4000], ['ENCHANTED_BOOK', 800], ['TOTEM_OF_UNDYING', 6000],
  ['OAK_LOG', 20], ['IRON_PICKAXE', 250], ['SHULKER_BOX', 3500], ['EMERALD', 90], ['BEACON', 20000], ['COOKED_BEEF', 5], ['ENDER_PEARL', 60],
  ['SPAWNER', 50000], ['BOW', 180], ['OBSIDIAN', 40], ['TRIDENT', 9000], ['EXPERIENCE_BOTTLE', 35], ['NAME_TAG', 150], ['SADDLE', 200],
];
export const sampleOffer = (rank) => sampleOffers[rank % sampleOffers.length];

// A command with a seller or offer id: refused when the name has blanks or line breaks.
export const marketCommand = (verb, name) => (typeof name === 'string' && name !== '' && !/\s/.test(name) ? `@market ${verb} ${name}` : null);
