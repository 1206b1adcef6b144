// The shop plugin's files: shop.yml with its settings and windows, one file per category,
// prices, the checks before sending and the comparison signature.
import { boundedWrite, dumpYaml, flowDumpOptions, isMapping, loadMappingDoc } from '../../framework/yamlIo.js';
import { hasUnknown, overOld, setKeys, withRaw, writtenOver } from '../../framework/keptKeys.js';
import { recordDoc } from '../../kits/workbenchModel.js';
import { defaultButtons, defaultScreens, screenIds, buttonKeys } from './shopLayout.js';
import { readWindowSize } from '../../kits/windowSize.js';

// A finite number, else the fallback (a value of another kind counts as missing).
export const num = (v, d) => (typeof v === 'number' && Number.isFinite(v) ? v : d);
const bool = (v, d) => (typeof v === 'boolean' ? v : d);
const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v));

// A name that may become one segment of a server path: ASCII letters, digits, "-", "." and "_",
// never "." or "..".
export const isSafeName = (name) => typeof name === 'string' && /^[A-Za-z0-9._-]+$/.test(name) && name !== '.' && name !== '..';

export const defaultTuning = () => ({
  maxDropPerCycle: 0.05,
  dropAtTop: 4.2,
  recoverFromBelow: 0.8,
  risePerCycle: 0.125,
  quietThreshold: 0.1,
  cyclesToRise: 2,
  cyclesFrozen: 2,
  normLearnRate: 0.02,
});
export const tuningKeys = [
  ['maxDropPerCycle', 'max-drop-per-cycle'],
  ['dropAtTop', 'drop-at-top'],
  ['recoverFromBelow', 'recover-from-below'],
  ['risePerCycle', 'rise-per-cycle'],
  ['quietThreshold', 'quiet-threshold'],
  ['cyclesToRise', 'cycles-to-rise'],
  ['cyclesFrozen', 'cycles-frozen'],
  ['normLearnRate', 'norm-learn-rate'],
];
export const defaultDynamic = () => ({
  enabled: true,
  cycleMinutes: 60,
  minMultiplier: 0.5,
  maxMultiplier: 1.5,
  resetDays: 14,
  maxSellShare: 0.9,
  announceEvents: true,
  announceReset: true,
  tuning: defaultTuning(),
});
const dynamicKeys = [
  ['enabled', 'enabled'],
  ['cycleMinutes', 'cycle-minutes'],
  ['minMultiplier', 'min-multiplier'],
  ['maxMultiplier', 'max-multiplier'],
  ['resetDays', 'reset-days'],
  ['maxSellShare', 'max-sell-share'],
  ['announceEvents', 'announce-events'],
  ['announceReset', 'announce-reset'],
];

export function defaultShopSettings() {
  return {
    categoryOrder: [],
    rounding: 'cents',
    dynamic: defaultDynamic(),
    statsEnabled: false,
    historyDays: 30,
    categorySort: 'order',
    centerSmall: false,
    sharedCategoryLayout: false,
    salesAnnounce: true,
    rankBonuses: [],
    menus: defaultScreens(),
    buttons: defaultButtons(),
    raw: {},
  };
}

// The keys the editor models at each level; any other key is written back where it was.
const SLOT = { slot: 1, role: 1, material: 1, amount: 1 };
const RANK = { 'buy-discount': 1, 'sell-bonus': 1 };
const SCREEN = { size: 1, layout: 1 };
const TOP = Object.fromEntries(['categories', 'price-rounding', 'dynamic-prices', 'stats', 'menus', 'category-page-sort', 'center-small-categories', 'category-page-shared', 'sales', 'rank-bonuses'].map((k) => [k, 1]));

export function parseMenuSlot(e) {
  const slot = { slot: num(e.slot, 0), role: typeof e.role === 'string' ? e.role.toUpperCase() : 'FILLER' };
  if (typeof e.material === 'string') slot.material = e.material;
  if (typeof e.amount === 'number' && Number.isFinite(e.amount)) slot.amount = e.amount;
  return withRaw(slot, e, SLOT);
}

export function parseScreen(node, fallback) {
  const s = isMapping(node) ? node : {};
  const { size, outside } = readWindowSize(s.size, fallback.size);
  return {
    size,
    ...(outside ? { fileSize: s.size } : {}),
    layout: Array.isArray(s.layout) ? s.layout.filter(isMapping).map(parseMenuSlot) : fallback.layout.map((e) => ({ ...e })),
  };
}


export function parseShopYaml(text) {
  const doc = loadMappingDoc(text);
  const d = defaultShopSettings();
  const dyn = isMapping(doc['dynamic-prices']) ? doc['dynamic-prices'] : {};
  const tun = isMapping(dyn.tuning) ? dyn.tuning : {};
  const stats = isMapping(doc.stats) ? doc.stats : {};
  const sales = isMapping(doc.sales) ? doc.sales : {};
  const menus = isMapping(doc.menus) ? doc.menus : {};
  const dynamic = {};
  for (const [field, key] of dynamicKeys) dynamic[field] = typeof d.dynamic[field] === 'boolean' ? bool(dyn[key], d.dynamic[field]) : num(dyn[key], d.dynamic[field]);
  dynamic.tuning = {};
  for (const [field, key] of tuningKeys) dynamic.tuning[field] = num(tun[key], d.dynamic.tuning[field]);
  const sort = typeof doc['category-page-sort'] === 'string' ? doc['category-page-sort'].toLowerCase() : '';
  const defaults = defaultScreens();
  const screens = {};
  for (const id of screenIds) screens[id] = parseScreen(menus[id], defaults[id]);
  const buttons = defaultButtons();
  const btn = isMapping(menus.buttons) ? menus.buttons : {};
  for (const k of buttonKeys) if (btn[k] != null && !isMapping(btn[k]) && !Array.isArray(btn[k])) buttons[k] = String(btn[k]);
  const categoryOrder = Array.isArray(doc.categories) ? doc.categories.map((c) => String(c)) : [];
  // Tiles beyond the number of categories are dropped.
  let tiles = 0;
  screens['main-menu'].layout = screens['main-menu'].layout.filter((e) => e.role !== 'CATEGORY_SLOT' || ++tiles <= categoryOrder.length);
  return {
    categoryOrder,
    rounding: doc['price-rounding'] === 'whole' ? 'whole' : 'cents',
    dynamic,
    statsEnabled: bool(stats.enabled, false),
    historyDays: clamp(Math.round(num(stats['history-days'], 30)), 1, 365),
    categorySort: ['order', 'buy', 'sell'].includes(sort) ? sort : 'order',
    centerSmall: false,
    sharedCategoryLayout: doc['category-page-shared'] === true,
    salesAnnounce: bool(sales.announce, true),
    rankBonuses: isMapping(doc['rank-bonuses'])
      ? Object.entries(doc['rank-bonuses']).map(([rank, v]) =>
          withRaw({ rank, buyDiscount: num(isMapping(v) ? v['buy-discount'] : undefined, 0), sellBonus: num(isMapping(v) ? v['sell-bonus'] : undefined, 0) }, v, RANK),
        )
      : [],
    menus: screens,
    buttons,
    raw: doc,
  };
}

export function writeMenuSlot(e) {
  const out = { slot: e.slot, role: e.role };
  if (e.material) out.material = e.material;
  if (e.role === 'AMOUNT_SLOT') out.amount = e.amount ?? 1;
  return writtenOver(e, out, SLOT);
}

const writeScreen = (old, screen) => overOld(old, { size: screen.size, layout: screen.layout.map(writeMenuSlot) }, SCREEN);

export const shopYamlHeader = '# Tessarin Shop - settings (edited in the Gantrix app). Items and prices are in categories/<id>.yml.';

export function shopYamlObject(s) {
  const raw = isMapping(s.raw) ? s.raw : {};
  const out = {};
  const oldDyn = raw['dynamic-prices'];
  const tuning = setKeys(isMapping(oldDyn) ? oldDyn.tuning : null, tuningKeys.map(([f, k]) => [k, s.dynamic.tuning[f]]));
  out.categories = [...s.categoryOrder];
  out['price-rounding'] = s.rounding;
  out['dynamic-prices'] = setKeys(oldDyn, [...dynamicKeys.map(([f, k]) => [k, s.dynamic[f]]), ['tuning', tuning]]);
  out.stats = setKeys(raw.stats, [
    ['enabled', s.statsEnabled],
    ['history-days', s.historyDays],
  ]);
  out['category-page-sort'] = s.categorySort;
  out['center-small-categories'] = false;
  out['category-page-shared'] = s.sharedCategoryLayout;
  out.sales = setKeys(raw.sales, [['announce', s.salesAnnounce]]);
  const ranks = {};
  for (const r of s.rankBonuses) {
    const name = String(r.rank ?? '').trim().toLowerCase();
    if (name) ranks[name] = writtenOver(r, { 'buy-discount': r.buyDiscount, 'sell-bonus': r.sellBonus }, RANK);
  }
  out['rank-bonuses'] = ranks;
  const oldMenus = isMapping(raw.menus) ? raw.menus : {};
  out.menus = setKeys(oldMenus, [
    ...screenIds.map((id) => [id, writeScreen(oldMenus[id], s.menus[id])]),
    ['buttons', setKeys(oldMenus.buttons, buttonKeys.map((k) => [k, s.buttons[k]]))],
  ]);
  return hasUnknown(raw, TOP) ? overOld(raw, out, TOP) : out;
}

export const writeShopYaml = (s) => boundedWrite(shopYamlObject(s), (o) => `${shopYamlHeader}\n${dumpYaml(o, flowDumpOptions(4))}`, 'shop.yml');

// Items and categories.
const itemKeys = ['custom', 'item', 'buy', 'sell', 'amount', 'sell-amount', 'name', 'lore', 'instrument', 'dynamic'];
const ITEM = Object.fromEntries(itemKeys.map((k) => [k, 1]));
// The mapping an entry was read from when it holds keys the editor does not know, else none.
const rawOf = (m, shape) => (hasUnknown(m, shape) ? m : {});

export function parseItemRef(m) {
  if (m.custom != null && !isMapping(m.custom) && !Array.isArray(m.custom)) return { custom: String(m.custom) };
  return { item: typeof m.item === 'string' && m.item ? m.item.toUpperCase() : 'STONE' };
}

export function parseShopItem(m) {
  const raw = rawOf(m, ITEM);
  return {
    ref: parseItemRef(m),
    buy: num(m.buy, null),
    sell: num(m.sell, null),
    amount: Math.max(1, num(m.amount, 1)),
    sellAmount: Math.max(1, num(m['sell-amount'], 1)),
    name: typeof m.name === 'string' ? m.name : '',
    lore: Array.isArray(m.lore) ? m.lore.map((l) => String(l ?? '')) : [],
    instrument: typeof m.instrument === 'string' ? m.instrument : '',
    dynamic: bool(m.dynamic, true),
    raw,
  };
}

export const roundToCents = (x) => Math.round(x * 100) / 100;
export const perPiecePrice = (price, pieces) => (price == null ? null : roundToCents(price / Math.max(1, pieces)));
export const packPrice = (each, pieces) => roundToCents(each * Math.max(1, pieces));

let shopCurrency = '$';
export const setShopCurrency = (c) => {
  shopCurrency = c ?? '$';
};
export function formatShopPrice(price, currency = shopCurrency) {
  if (price == null) return '-';
  return `${Number.isInteger(price) ? String(price) : price.toFixed(2)}${currency}`;
}

export function writeShopItem(it) {
  const out = {};
  if ('custom' in it.ref) out.custom = it.ref.custom;
  else out.item = it.ref.item || 'STONE';
  if (it.buy != null) out.buy = roundToCents(it.buy);
  if (it.amount > 1) out.amount = it.amount;
  if (it.sell != null) out.sell = roundToCents(it.sell);
  if (it.sellAmount > 1) out['sell-amount'] = it.sellAmount;
  if (String(it.name ?? '').trim() !== '') out.name = it.name;
  if (it.lore?.length) out.lore = [...it.lore];
  if (it.instrument) out.instrument = it.instrument;
  if (it.dynamic === false) out.dynamic = false;
  return overOld(it.raw ?? {}, out, ITEM);
}

export const shopItemKey = (ref) => ('custom' in ref ? `custom:${String(ref.custom).toLowerCase()}` : String(ref.item));

export const newShopItem = () => ({ ref: { item: 'STONE' }, buy: 20, sell: null, amount: 1, sellAmount: 1, name: '', lore: [], instrument: '', dynamic: true, raw: {} });

function parseIcon(v) {
  if (typeof v === 'string') return { item: v.toUpperCase() };
  if (isMapping(v) && v.custom != null) return { custom: String(v.custom) };
  if (isMapping(v) && typeof v.item === 'string') return { item: v.item };
  return { item: 'CHEST' };
}

const rotationKeys = ['enabled', 'show', 'every-days', 'announce', 'pool'];
const ROTATION = Object.fromEntries(rotationKeys.map((k) => [k, 1]));
const CATEGORY = { name: 1, icon: 1, items: 1, rotation: 1, layout: SCREEN };
const itemList = (v) => (Array.isArray(v) ? v.filter(isMapping).map(parseShopItem) : []);

export function parseRotation(node) {
  const r = isMapping(node) ? node : {};
  const raw = rawOf(r, ROTATION);
  return {
    enabled: bool(r.enabled, true),
    show: Math.max(1, num(r.show, 5)),
    everyDays: Math.max(1, num(r['every-days'], 14)),
    announce: bool(r.announce, true),
    pool: itemList(r.pool),
    raw,
  };
}

export const newRotation = () => ({ enabled: true, show: 5, everyDays: 14, announce: true, pool: [], raw: {} });

export function parseShopCategory(id, text) {
  const doc = loadMappingDoc(text);
  const raw = rawOf(doc, CATEGORY);
  const name = doc.name == null ? id : typeof doc.name === 'string' ? doc.name : String(doc.name);
  return {
    id,
    name,
    icon: parseIcon(doc.icon),
    items: itemList(doc.items),
    rotation: 'rotation' in doc ? parseRotation(doc.rotation) : null,
    layout: 'layout' in doc ? parseScreen(doc.layout, defaultScreens()['category-page']) : null,
    raw,
  };
}

const flowLine = (v) => dumpYaml(v, flowDumpOptions(0)).trimEnd();
const blockLines = (v) => dumpYaml(v, flowDumpOptions(-1)).trimEnd().split('\n');

export const categoryHeader = "# One shop category (edited in the Gantrix app). buy = price for 'amount' pieces, sell = price for 'sell-amount' pieces.";

const listLines = (key, list, indent) => {
  if (!list.length) return [`${indent}${key}: []`];
  return [`${indent}${key}:`, ...list.map((v) => `${indent}  - ${flowLine(v)}`)];
};
const otherLines = (key, value, indent) => blockLines({ [key]: value }).map((l) => `${indent}${l}`);

// Written line by line: the items, pool and layout entries one flow line each; the keys in the
// places the loaded file had them.
export function writeShopCategory(c) {
  const head = { name: c.name, icon: 'custom' in c.icon ? { custom: c.icon.custom } : c.icon.item, items: c.items.map(writeShopItem) };
  if (c.rotation) {
    const r = c.rotation;
    head.rotation = overOld(r.raw ?? {}, { enabled: r.enabled, show: r.show, 'every-days': r.everyDays, announce: r.announce, pool: r.pool.map(writeShopItem) }, ROTATION);
  }
  if (c.layout) head.layout = { size: c.layout.size, layout: c.layout.layout.map(writeMenuSlot) };
  return boundedWrite(overOld(c.raw ?? {}, head, CATEGORY), (doc) => categoryText(c, doc), `categories/${c.id}.yml`);
}

function categoryText(c, doc) {
  const lines = [categoryHeader];
  for (const [k, v] of Object.entries(doc)) {
    if (k === 'items') lines.push(...listLines(k, v, ''));
    else if ((k === 'rotation' && c.rotation) || (k === 'layout' && c.layout)) {
      lines.push(`${k}:`);
      for (const [rk, rv] of Object.entries(v)) {
        if (rk === 'pool' || (k === 'layout' && rk === 'layout')) lines.push(...listLines(rk, rv, '  '));
        else if (k === 'rotation' ? rotationKeys.includes(rk) : rk === 'size') lines.push(`  ${rk}: ${rv}`);
        else lines.push(...otherLines(rk, rv, '  '));
      }
    } else lines.push(...otherLines(k, v, ''));
  }
  return `${lines.join('\n')}\n`;
}

// The editor's category order: ids of the order first, then the others as listed.
export function orderCategories(cats, order) {
  const byId = new Map(cats.map((c) => [c.id, c]));
  const out = [];
  for (const id of order) if (byId.has(id) && !out.includes(byId.get(id))) out.push(byId.get(id));
  for (const c of cats) if (!out.includes(c)) out.push(c);
  return out;
}

export function shopFromTemplate(template, texts) {
  const settings = parseShopYaml(template['shop.yml']);
  const cats = Object.entries(template.categories ?? {})
    .filter(([id]) => isSafeName(id))
    .map(([id, text]) => parseShopCategory(id, text));
  return { settings, cats: orderCategories(cats, settings.categoryOrder), texts };
}

export const stateTemplate = (state) => ({
  'shop.yml': writeShopYaml(state.settings),
  categories: Object.fromEntries(state.cats.map((c) => [c.id, writeShopCategory(c)])),
});

// A template object read from a file or the store: every text must read, every id be safe.
export function isValidShopTemplate(t) {
  if (!isMapping(t) || typeof t['shop.yml'] !== 'string' || !isMapping(t.categories)) return false;
  try {
    parseShopYaml(t['shop.yml']);
    for (const [id, text] of Object.entries(t.categories)) {
      if (!isSafeName(id) || typeof text !== 'string') return false;
      parseShopCategory(id, text);
    }
  } catch {
    return false;
  }
  return true;
}

const refWhat = (ref) => ('custom' in ref ? `custom:${ref.custom}` : ref.item);
export const sellNotBelowBuy = (it) => it.buy != null && it.sell != null && it.sell / Math.max(1, it.sellAmount) >= it.buy / Math.max(1, it.amount);

export function validateShop(settings, cats) {
  const out = [];
  for (const c of cats) {
    const all = [...c.items, ...(c.rotation?.pool ?? [])];
    all.forEach((it, i) => {
      const what = `${c.id}: ${refWhat(it.ref)} (#${i + 1})`;
      if (it.buy == null && it.sell == null) out.push(`${what} - nie ma ani ceny kupna, ani skupu (plugin go pominie).`);
      else if (sellNotBelowBuy(it)) out.push(`${what} - skup za sztukę jest co najmniej taki jak kupno.`);
    });
    if (!settings.categoryOrder.includes(c.id)) out.push(`Kategoria ${c.id} nie ma miejsca w menu głównym (sprzedaż działa, ale nie ma ikonki).`);
  }
  const tiles = settings.menus['main-menu'].layout.filter((e) => e.role === 'CATEGORY_SLOT').length;
  if (settings.categoryOrder.length > tiles) out.push(`Menu główne ma ${tiles} miejsc na kategorie, a kategorii jest ${settings.categoryOrder.length}.`);
  return out;
}

export function shopSignature(state) {
  let s = writeShopYaml(state.settings);
  for (const c of state.cats) s += `\n#### ${c.id}\n${writeShopCategory(c)}`;
  return `${s}\n#### texts\n${JSON.stringify(state.texts ?? {})}`;
}

// The plugin's own records.
export function parseRotationPicks(text) {
  const out = {};
  for (const [id, v] of Object.entries(recordDoc(text))) {
    if (!isMapping(v)) continue;
    out[id] = Array.isArray(v.picked) ? v.picked.filter((n) => Number.isInteger(n) && n >= 0) : [];
  }
  return out;
}

export function parseShopStats(text) {
  const rows = [];
  for (const [key, v] of Object.entries(recordDoc(text))) {
    if (key === '_meta' || !isMapping(v)) continue;
    rows.push({
      key,
      soldTotal: num(v.sztuk, 0),
      paidTotal: num(v.wyplacono, 0),
      transactions: num(v.transakcji, 0),
      soldToday: num(v['sztuk-dzis'], 0),
      paidToday: num(v['wyplacono-dzis'], 0),
    });
  }
  return rows;
}

export function parsePriceMultipliers(text) {
  const out = {};
  for (const [key, v] of Object.entries(recordDoc(text))) if (key !== '_meta' && isMapping(v)) out[key] = num(v.multiplier, 1);
  return out;
}

export function parseActiveEvents(text, now) {
  const out = [];
  for (const [key, v] of Object.entries(recordDoc(text))) {
    if (key === '_meta' || !isMapping(v) || v.locked !== true) continue;
    const until = num(v['event-until'], 0);
    if (until !== 0 && until <= now) continue;
    out.push({ key, percent: Math.round((num(v.multiplier, 1) - 1) * 100), until });
  }
  return out;
}

export function parseActiveSales(text, now) {
  const out = [];
  for (const [target, v] of Object.entries(recordDoc(text))) {
    if (!isMapping(v)) continue;
    const percent = num(v.percent, 0);
    const until = num(v.until, 0);
    if (percent <= 0 || (until !== 0 && until <= now)) continue;
    out.push({ target, percent, until });
  }
  return out;
}

// New category ids: the name without colour codes, Polish letters and accents, lower case.
export function slugId(name, taken = []) {
  let base = String(name ?? '')
    .replace(/&[0-9a-fk-or]/gi, '')
    .replace(/&#[0-9a-f]{6}/gi, '')
    .replace(/ł/g, 'l')
    .replace(/Ł/g, 'L')
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '_')
    .replace(/^_+|_+$/g, '');
  if (!base) base = 'crate';
  if (!taken.includes(base)) return base;
  for (let n = 2; ; n++) if (!taken.includes(`${base}_${n}`)) return `${base}_${n}`;
}
