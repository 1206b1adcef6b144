// Editing rules of the shop page: categories, the fixed list and the rotation pool, prices with
// their memory, sorting and filtering, custom item problems, live commands and durations.
import { plPlural } from '../../kits/rewards.js';
import { itemDisplayName } from '../../kits/items.js';
import { stripLegacyCodes } from '../../kits/mcText.js';
import { newRotation, packPrice, perPiecePrice, roundToCents, shopItemKey, slugId } from './shopModel.js';
import { syncCategoryOrder } from './shopLayout.js';
import { isMissingFileError } from '../../framework/values.js';
import { errorText } from '../../../../widgets/fileLifecycle.js';
import { failed, partly } from '../../../../widgets/outcome.js';

// Categories.
export function addCategory(state, answer) {
  const name = String(answer ?? '').trim();
  if (!name) return null;
  const id = slugId(name, state.cats.map((c) => c.id));
  const cats = [...state.cats, { id, name: `&e&l${name}`, icon: { item: 'CHEST' }, items: [], rotation: null, layout: null, raw: {} }];
  return { state: withCats(state, cats), id };
}

export const withCats = (state, cats) => ({ ...state, cats, settings: syncCategoryOrder(state.settings, cats.map((c) => c.id)) });

export const removeCategory = (state, id) => withCats(state, state.cats.filter((c) => c.id !== id));

// The arrow: swap with the id before it in the order, or append a category outside the order.
export function moveCategoryUp(settings, id) {
  const order = [...settings.categoryOrder];
  const i = order.indexOf(id);
  if (i < 0) return { ...settings, categoryOrder: [...order, id] };
  if (i === 0) return settings;
  [order[i - 1], order[i]] = [order[i], order[i - 1]];
  return { ...settings, categoryOrder: order };
}

export const updateCat = (state, id, change) => ({ ...state, cats: state.cats.map((c) => (c.id === id ? change(c) : c)) });

// Fixed items and the pool.
export function moveToPool(cat, indices) {
  if (!cat.rotation) return cat;
  const set = new Set(indices);
  const moved = cat.items.filter((_, i) => set.has(i));
  return { ...cat, items: cat.items.filter((_, i) => !set.has(i)), rotation: { ...cat.rotation, pool: [...cat.rotation.pool, ...moved] } };
}

const identity = (it) => ('custom' in it.ref ? `custom:${it.ref.custom}` : `item:${it.ref.item}`);

export function returnFromPool(cat, poolIndices, reference) {
  if (!cat.rotation) return cat;
  const set = new Set(poolIndices);
  const refIds = (reference ?? []).map(identity);
  const items = [...cat.items];
  for (const [i, it] of cat.rotation.pool.entries()) {
    if (!set.has(i)) continue;
    const r = refIds.indexOf(identity(it));
    const before = r < 0 ? -1 : items.findIndex((f) => refIds.indexOf(identity(f)) > r);
    if (before < 0) items.push(it);
    else items.splice(before, 0, it);
  }
  return { ...cat, items, rotation: { ...cat.rotation, pool: cat.rotation.pool.filter((_, i) => !set.has(i)) } };
}

// A random choice of min(5, n) distinct indices.
export function randomPick(n, random = Math.random) {
  const idx = Array.from({ length: n }, (_, i) => i);
  for (let i = n - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [idx[i], idx[j]] = [idx[j], idx[i]];
  }
  return idx.slice(0, Math.min(5, n));
}

export function setRotationEnabled(cat, on) {
  if (on) return { ...cat, rotation: cat.rotation ? { ...cat.rotation, enabled: true } : newRotation() };
  return cat.rotation ? { ...cat, rotation: { ...cat.rotation, enabled: false } } : cat;
}

export const moveItem = (list, i, d) => {
  const j = i + d;
  if (j < 0 || j >= list.length) return list;
  const next = [...list];
  [next[i], next[j]] = [next[j], next[i]];
  return next;
};

// Sorting and filtering a list.
const priceKey = (it, by) => (by === 'buy' ? perPiecePrice(it.buy, it.amount) : perPiecePrice(it.sell, it.sellAmount));

export function sortItems(list, by, dir) {
  const idx = list.map((_, i) => i);
  idx.sort((a, b) => {
    const ka = priceKey(list[a], by);
    const kb = priceKey(list[b], by);
    if (ka === null || kb === null) return ka === kb ? a - b : ka === null ? 1 : -1;
    return (dir === 'asc' ? ka - kb : kb - ka) || a - b;
  });
  return idx.map((i) => list[i]);
}

// The sort the list already satisfies, for a bar without a remembered one.
export function detectSort(list) {
  for (const [by, dir] of [['buy', 'asc'], ['buy', 'desc'], ['sell', 'asc'], ['sell', 'desc']]) {
    const keys = list.map((it) => priceKey(it, by)).filter((k) => k !== null);
    if (keys.length < 2) continue;
    if (keys.every((k, i) => i === 0 || (dir === 'asc' ? keys[i - 1] <= k : keys[i - 1] >= k))) return { by, dir };
  }
  return null;
}

export const filterShows = (it, filter) =>
  filter === 'buy' ? it.buy != null && it.sell == null : filter === 'sell' ? it.sell != null && it.buy == null : filter === 'both' ? it.buy != null && it.sell != null : true;

// Prices.
export const isPackMode = (it) => it.amount > 1 || it.sellAmount > 1;

export function toggleBuy(it, on, mem = {}) {
  if (!on) return { item: { ...it, buy: null }, mem: { ...mem, buy: { buy: it.buy, amount: it.amount } } };
  const m = mem.buy;
  let buy;
  if (m && m.buy != null) buy = m.amount === it.amount ? m.buy : roundToCents((m.buy * Math.max(1, it.amount)) / Math.max(1, m.amount));
  else buy = packPrice(20, it.amount);
  return { item: { ...it, buy }, mem };
}

export function toggleSell(it, on, mem = {}) {
  if (!on) return { item: { ...it, sell: null }, mem: { ...mem, sell: { sell: it.sell, sellAmount: it.sellAmount } } };
  const m = mem.sell;
  let sell;
  if (m && m.sell != null) sell = m.sellAmount === it.sellAmount ? m.sell : roundToCents((m.sell * Math.max(1, it.sellAmount)) / Math.max(1, m.sellAmount));
  else sell = packPrice((it.buy != null ? perPiecePrice(it.buy, it.amount) : 20) / 2, it.sellAmount);
  return { item: { ...it, sell }, mem };
}

export const setBuyPerPiece = (it, v) => ({ ...it, buy: isPackMode(it) ? packPrice(v, it.amount) : v });

const rescale = (price, oldN, newN, remembered, rememberedN) => {
  if (price == null) return null;
  if (remembered != null && perPiecePrice(remembered, rememberedN) === perPiecePrice(price, oldN)) return remembered;
  if (oldN === newN) return price;
  return roundToCents((price * Math.max(1, newN)) / Math.max(1, oldN));
};

export function switchLotMode(it, toPack, mem = {}) {
  const left = toPack ? 'single' : 'pack';
  const entered = toPack ? 'pack' : 'single';
  const nextMem = { ...mem, [left]: { amount: it.amount, sellAmount: it.sellAmount, buy: it.buy, sell: it.sell } };
  const e = mem[entered];
  const amount = e?.amount ?? (toPack ? 64 : 1);
  const sellAmount = e?.sellAmount ?? (toPack ? 64 : 1);
  return {
    item: { ...it, amount, sellAmount, buy: rescale(it.buy, it.amount, amount, e?.buy, e?.amount), sell: rescale(it.sell, it.sellAmount, sellAmount, e?.sell, e?.sellAmount) },
    mem: nextMem,
  };
}

// A typed price or count: below the minimum or not a number gives the minimum.
export const typedNumber = (v, min) => {
  const n = typeof v === 'number' ? v : Number(String(v).trim() === '' ? NaN : v);
  return Number.isFinite(n) && n >= min ? n : min;
};

// Custom items.
export function customProblem(ref, cat) {
  if (!('custom' in ref)) return null;
  const id = String(ref.custom);
  if (id.toLowerCase().startsWith('spawner_')) {
    if (cat.spawnersInstalled === false) return 'Na serwerze nie ma pluginu Spawnery - ten spawner nie pokaże się w sklepie. Wgrasz go w „Twoje pluginy”.';
    if (cat.spawnersInstalled === true && Object.keys(cat.customNames ?? {}).some((k) => k.toLowerCase().startsWith('spawner_')) && !(id in (cat.customNames ?? {})))
      return 'Plugin Spawnery nie zna takiego spawnera - ten przedmiot nie pokaże się w sklepie.';
    return null;
  }
  if (cat.customItemIds && !cat.customItemIds.has(id) && !(cat.customIds ?? []).includes(id)) return 'Tego przedmiotu nie ma w zakładce „Custom itemy” - nie pokaże się w sklepie.';
  return null;
}

export function refMaterial(ref, cat) {
  if (!('custom' in ref)) return ref.item;
  const m = cat.customMaterials?.[ref.custom];
  if (m) return m;
  return String(ref.custom).toLowerCase().startsWith('spawner_') ? 'SPAWNER' : null;
}

export function itemName(it, cat = {}) {
  if (String(it.name ?? '').trim()) return it.name;
  if ('custom' in it.ref) return cat.customNames?.[it.ref.custom] ?? `custom: ${it.ref.custom}`;
  return itemDisplayName(it.ref.item);
}
export const plainName = (it, cat) => stripLegacyCodes(itemName(it, cat));

export const categoryName = (c) => stripLegacyCodes(c.name) || c.id;

// Items of the live forms, merged by key and sorted with Polish collation.
export function liveItems(cats, customNames = {}) {
  const map = new Map();
  for (const c of cats) {
    for (const it of [...c.items, ...(c.rotation?.pool ?? [])]) {
      const key = 'custom' in it.ref ? `custom:${String(it.ref.custom).toLowerCase()}` : String(it.ref.item).toUpperCase();
      const e = map.get(key) ?? { key, sell: false, buy: false, name: null };
      e.sell ||= it.sell != null;
      e.buy ||= it.buy != null;
      const own = stripLegacyCodes(it.name ?? '').trim();
      e.name = own || ('custom' in it.ref ? customNames[it.ref.custom] ?? null : itemDisplayName(it.ref.item)) || e.name;
      map.set(key, e);
    }
  }
  const coll = new Intl.Collator('pl');
  return [...map.values()].map((e) => ({ ...e, name: e.name ?? e.key })).sort((a, b) => coll.compare(a.name, b.name));
}

// Durations.
export const durations = ['', '30m', '1h', '2h', '6h', '1d', '3d', '7d'];
const durationNames = { '': 'bez końca', '30m': '30 minut', '1h': '1 godzina', '2h': '2 godziny', '6h': '6 godzin', '1d': '1 dzień', '3d': '3 dni', '7d': '7 dni' };
export function durationLabel(d) {
  if (d in durationNames) return durationNames[d];
  const m = /^(\d+)([mhd])$/.exec(d);
  if (!m) return d;
  const n = Number(m[1]);
  const forms = { m: ['minuta', 'minuty', 'minut'], h: ['godzina', 'godziny', 'godzin'], d: ['dzień', 'dni', 'dni'] }[m[2]];
  return `${n} ${plPlural(n, ...forms)}`;
}
export function durationMs(d) {
  const m = /^(\d+)([mhd])?$/.exec(d ?? '');
  if (!m) return 0;
  const n = Number(m[1]);
  return n * (m[2] === 'm' ? 60000 : m[2] === 'h' ? 3600000 : 86400000);
}

export function remainingText(until, now) {
  if (!until) return 'bez końca';
  const r = Math.floor(Math.max(0, until - now) / 1000);
  const d = Math.floor(r / 86400);
  const h = Math.floor((r % 86400) / 3600);
  const m = Math.floor((r % 3600) / 60);
  let t;
  if (d > 0) t = h > 0 ? `${d}d ${h}h` : `${d}d`;
  else if (h > 0) t = m > 0 ? `${h}h ${m}m` : `${h}h`;
  else if (m > 0) t = `${m}m`;
  else t = 'chwila';
  return `zostało ${t}`;
}

// A key or target that may travel in a console command: no blanks and no line breaks.
export const commandSafe = (s) => typeof s === 'string' && s !== '' && !/\s/.test(s);

export function eventCommand(key, change, duration) {
  if (!commandSafe(key)) return null;
  const c = Math.round(change);
  return `@shop event ${key} ${c >= 0 ? '+' : ''}${c}${duration ? ` ${duration}` : ''}`;
}

export const saleTarget = (t) => (t.startsWith('item:') ? t.slice(5) : t.startsWith('category:') ? t.slice(9) : 'all');

export function saleCommand(target, discount, duration) {
  const t = saleTarget(target);
  if (!commandSafe(t)) return null;
  const d = Math.min(90, Math.max(1, Math.round(discount)));
  return `@shop sale ${t} -${d}${duration ? ` ${duration}` : ''}`;
}

export const offCommand = (kind, target) => {
  const t = kind === 'event' ? target : saleTarget(target);
  return commandSafe(t) ? `@shop ${kind} ${t} off` : null;
};

// The statistics column "Skup teraz".
export function multiplierText(mult) {
  if (mult == null) return '0%';
  const p = Math.round((mult - 1) * 100);
  return `${p > 0 ? '+' : ''}${p}%${mult > 1.02 ? ' ▲' : mult < 0.98 ? ' ▼' : ''}`;
}

// The report's file name, today's date in UTC.
export const reportName = (now) => `raport-sklepu-${new Date(now).toISOString().slice(0, 10)}.csv`;

export const reportSaveLead = (path) => `Nie udało się zapisać raportu w ${path}`;

// Which step of the report download failed: the report missing on the server, the file on this
// computer (the core answers its write failure as the bare system text), or reading the server.
export function reportFailure(err, path) {
  if (isMissingFileError(err)) return partly('Raportu jeszcze nie ma na serwerze - sklep tworzy go sam, gdy gracze zaczną coś sprzedawać. Spróbuj później.');
  const text = errorText(err);
  if (!text.includes(': ')) return failed(text, reportSaveLead(path));
  return failed(text, 'Nie udało się pobrać raportu z serwera');
}

export { shopItemKey };
