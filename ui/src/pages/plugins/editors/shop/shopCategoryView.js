// What the categories tab shows, worked out from the shop's state: price lines, list counts,
// the command tips and the rotation's chat preview.
import { fillPlaceholders } from '../../framework/pluginFiles.js';
import { plPlural } from '../../kits/rewards.js';
import { customProblem, filterShows, isPackMode, plainName } from './shopEdit.js';
import { formatShopPrice, perPiecePrice } from './shopModel.js';

export function priceSummary(it) {
  const parts = [];
  if (it.buy != null) parts.push(`kupno ${formatShopPrice(perPiecePrice(it.buy, it.amount))} za szt.`);
  if (it.sell != null) parts.push(isPackMode(it) && it.sellAmount > 1 ? `skup ${formatShopPrice(it.sell)} za ${it.sellAmount} szt.` : `skup ${formatShopPrice(it.sell)}`);
  return parts.length ? parts.join(', ') : 'brak cen';
}

// Items of a category (fixed and pool) that the shop will not show.
export const problemCount = (c, catalogue) => [...c.items, ...(c.rotation?.pool ?? [])].filter((it) => customProblem(it.ref, catalogue)).length;

export const categoryCountTitle = (c) =>
  c.rotation ? `${c.items.length} stałych + ${c.rotation.pool.length} w puli rotacji` : `${c.items.length} ${plPlural(c.items.length, 'przedmiot', 'przedmioty', 'przedmiotów')}`;

export const listOf = (c, pool) => (pool ? c.rotation?.pool ?? [] : c.items);
export const listKey = (cur, pool) => `${cur}|${pool ? 'pool' : 'fixed'}`;
// Where an item's remembered prices are kept while its buy or sell is switched off.
export const memoryKey = (cur, pool, it, itemKey) => `${listKey(cur, pool)}|${itemKey}|${it.instrument}`;

// The items a filter shows, each with its index in the whole list, and the list's heading.
export function shownItems(list, filter, pool) {
  const shown = list.map((it, i) => [it, i]).filter(([it]) => filterShows(it, filter));
  const word = pool ? 'Pula rotacji' : 'Przedmioty';
  const label = shown.length === list.length ? `${word} (${list.length})` : `${word} (${shown.length} z ${list.length})`;
  return { shown, label };
}

export const nextSortDir = (active, by) => (active?.by === by && active.dir === 'asc' ? 'desc' : 'asc');

export const categoryTips = (cat) => [
  { cmd: `/shop ${cat.id}`, what: 'gracz od razu otwiera tę kategorię' },
  { cmd: `/@shop npc create ${cat.id} <name>`, what: 'stawia w Twoim miejscu NPC, który otwiera tę kategorię' },
  { cmd: `/@shop sign ${cat.id}`, what: 'patrzysz na tabliczkę - po kliknięciu otwiera tę kategorię' },
  { cmd: `/@shop open <gracz> ${cat.id}`, what: 'otwiera graczowi tę kategorię (do NPC z innych pluginów i menu serwera)' },
  ...(cat.rotation?.enabled ? [{ cmd: `/@shop rotation force ${cat.id}`, what: 'losuje od razu nową ofertę rotacji' }] : []),
];

export const itemTips = (key) => [
  { cmd: `/@shop info ${key}`, what: 'ceny i stan rynku tego przedmiotu' },
  { cmd: `/@shop event ${key} +50 2h`, what: 'event: skup +50% przez 2 godziny' },
  { cmd: `/@shop event ${key} off`, what: 'kończy event na tym przedmiocie' },
  { cmd: `/@shop reset ${key}`, what: 'skup wraca do normy' },
];

// The rotation's announcement as the chat shows it: header, up to three item lines (a sample
// line when the pool is empty), how many more lines follow, and the footer.
export function rotationBroadcast(cat, texts, catalogue) {
  const r = cat.rotation;
  const vals = { category: cat.name, days: r.everyDays };
  const num = (n) => (Number.isInteger(n) ? String(n) : n.toFixed(2));
  const values = r.pool.slice(0, Math.min(r.show, 3)).map((it) => ({
    item: plainName(it, catalogue),
    price: num(it.buy ?? it.sell ?? 0),
    amount: it.buy != null ? it.amount : it.sellAmount,
    currency: catalogue.currency,
  }));
  const sample = !r.pool.length;
  if (sample) values.push({ item: 'Płyta: Cat', price: '20000', amount: '1', currency: catalogue.currency });
  return {
    head: fillPlaceholders(texts['rotation.broadcast-header'] ?? '', vals),
    lines: values.map((v) => fillPlaceholders(texts['rotation.broadcast-item'] ?? '', v)),
    more: !sample && r.show > values.length ? r.show - values.length : 0,
    foot: fillPlaceholders(texts['rotation.broadcast-footer'] ?? '', vals),
    sample,
  };
}
