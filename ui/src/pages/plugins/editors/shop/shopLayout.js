// The shop's chest windows: default layouts, the main menu's tiles tied to the category order,
// item places of the category page with rotation draws, and the grid operations.

import { windowSizes } from '../../kits/windowSize.js';
export const screenIds = ['main-menu', 'category-page', 'buy-picker', 'search-results'];
export const screenLabels = {
  'main-menu': 'Menu główne',
  'category-page': 'Strona kategorii',
  'buy-picker': 'Wybór ilości',
  'search-results': 'Wyniki wyszukiwania',
};
export const roleLabels = {
  CATEGORY_SLOT: 'Kategoria',
  ITEM_SLOT: 'Przedmiot',
  ROTATION_SLOT: 'Przedmiot z rotacji',
  AMOUNT_SLOT: 'Ilość',
  NAV_BACK: 'Wróć',
  NAV_PREV: 'Poprzednia',
  NAV_NEXT: 'Następna',
  EXIT: 'Zamknij',
  SEARCH: 'Szukaj',
  SORT: 'Sortuj',
  FILLER: 'Tło',
};
export const screenRoles = {
  'main-menu': ['CATEGORY_SLOT', 'SEARCH', 'EXIT', 'FILLER'],
  'category-page': ['ITEM_SLOT', 'ROTATION_SLOT', 'SORT', 'NAV_PREV', 'NAV_NEXT', 'NAV_BACK', 'EXIT', 'FILLER'],
  'buy-picker': ['AMOUNT_SLOT', 'NAV_BACK', 'FILLER'],
  'search-results': ['ITEM_SLOT', 'NAV_BACK', 'FILLER'],
};

export const buttonKeys = ['search', 'exit', 'back', 'prev', 'next', 'sort', 'sort-sell', 'picker-back'];
export const buttonLabels = {
  search: 'Szukaj',
  exit: 'Zamknij sklep',
  back: 'Wróć',
  prev: 'Poprzednia strona',
  next: 'Następna strona',
  sort: 'Sortowanie (kupno)',
  'sort-sell': 'Sortowanie (skup)',
  'picker-back': 'Wróć z wyboru ilości',
};
export const defaultButtons = () => ({
  search: 'OAK_SIGN',
  exit: 'BARRIER',
  back: 'COMPASS',
  prev: 'SPECTRAL_ARROW',
  next: 'SPECTRAL_ARROW',
  sort: 'HOPPER',
  'sort-sell': 'GOLD_INGOT',
  'picker-back': 'ARROW',
});
// The button key that gives a role its icon on a screen.
export function buttonOfRole(role, screen) {
  const map = { SEARCH: 'search', EXIT: 'exit', NAV_PREV: 'prev', NAV_NEXT: 'next', SORT: 'sort' };
  if (role === 'NAV_BACK') return screen === 'buy-picker' ? 'picker-back' : 'back';
  return map[role] ?? null;
}
// Whether a button can be placed on a screen.
export function buttonOffered(key, screen) {
  if (key === 'sort-sell') return false;
  if (key === 'picker-back') return screen === 'buy-picker';
  const role = { search: 'SEARCH', exit: 'EXIT', back: 'NAV_BACK', prev: 'NAV_PREV', next: 'NAV_NEXT', sort: 'SORT' }[key];
  return screenRoles[screen].includes(role);
}

const range = (a, b) => Array.from({ length: b - a + 1 }, (_, i) => a + i);
export const itemRowSlots = () => [...range(10, 16), ...range(19, 25), ...range(28, 34), ...range(37, 43)];
const at = (role, slots) => slots.map((slot) => ({ slot, role }));

export function defaultScreens() {
  return {
    'main-menu': { size: 54, layout: [{ slot: 4, role: 'SEARCH' }, { slot: 49, role: 'EXIT' }, ...at('CATEGORY_SLOT', [...range(19, 25), ...range(28, 34)])] },
    'category-page': {
      size: 54,
      layout: [
        { slot: 4, role: 'SORT' },
        ...at('ITEM_SLOT', itemRowSlots()),
        { slot: 45, role: 'NAV_PREV' },
        { slot: 48, role: 'NAV_BACK' },
        { slot: 50, role: 'EXIT' },
        { slot: 53, role: 'NAV_NEXT' },
      ],
    },
    'buy-picker': {
      size: 27,
      layout: [...[1, 8, 16, 32, 64].map((amount, i) => ({ slot: 11 + i, role: 'AMOUNT_SLOT', amount })), { slot: 22, role: 'NAV_BACK' }],
    },
    'search-results': { size: 54, layout: [...at('ITEM_SLOT', itemRowSlots()), { slot: 48, role: 'NAV_BACK' }] },
  };
}

export const sizeChoices = windowSizes;

// Main menu tiles: the i-th CATEGORY_SLOT entry in list order shows the i-th id of the order.
export function categorySlotMap(layout, order) {
  const tiles = [];
  for (const e of layout) if (e.role === 'CATEGORY_SLOT') tiles.push({ slot: e.slot, id: order[tiles.length] ?? null });
  return tiles;
}

export function fitCategorySlots(layout, order, size) {
  const tiles = layout.filter((e) => e.role === 'CATEGORY_SLOT');
  let missing = order.length - tiles.length;
  if (missing <= 0) return layout;
  const highest = tiles.length ? Math.max(...tiles.map((e) => e.slot)) : -1;
  const taken = new Set(layout.map((e) => e.slot));
  const candidates = [...range(highest + 1, size - 1), ...(highest >= 0 ? range(0, highest) : [])];
  const added = [];
  for (const s of candidates) {
    if (missing === 0) break;
    if (taken.has(s)) continue;
    added.push({ slot: s, role: 'CATEGORY_SLOT' });
    taken.add(s);
    missing--;
  }
  return added.length ? [...layout, ...added] : layout;
}

export function placeCategoryAt(layout, order, id, slot) {
  const map = new Map();
  for (const t of categorySlotMap(layout, order)) if (t.id !== null) map.set(t.slot, t.id);
  let own = null;
  for (const [s, c] of map) if (c === id) own = s;
  if (own !== null) map.delete(own);
  const other = map.get(slot);
  let displaced = null;
  if (other !== undefined && other !== id) {
    if (own !== null) map.set(own, other);
    else displaced = other;
  }
  map.set(slot, id);
  const mapped = [...map.keys()].sort((a, b) => a - b);
  const nextLayout = [...layout.filter((e) => e.role !== 'CATEGORY_SLOT' && !map.has(e.slot)), ...mapped.map((s) => ({ slot: s, role: 'CATEGORY_SLOT' }))];
  const shown = mapped.map((s) => map.get(s));
  const nextOrder = [...shown, ...order.filter((c) => !shown.includes(c) && c !== displaced)];
  return { layout: nextLayout, order: nextOrder };
}

export function hideCategory(layout, order, id) {
  const i = order.indexOf(id);
  if (i < 0) return { layout, order };
  let n = -1;
  const nextLayout = layout.filter((e) => e.role !== 'CATEGORY_SLOT' || ++n !== i);
  return { layout: nextLayout, order: order.filter((c) => c !== id) };
}

export function clearMenuSlot(layout, order, slot) {
  const tile = categorySlotMap(layout, order).find((t) => t.slot === slot && t.id !== null);
  const base = tile ? hideCategory(layout, order, tile.id) : { layout, order };
  return { layout: base.layout.filter((e) => e.slot !== slot), order: base.order };
}

// After the category list changed: gone ids hidden, missing ones appended, tiles fitted.
export function syncCategoryOrder(settings, catIds) {
  const main = settings.menus['main-menu'];
  let { layout, order } = { layout: main.layout, order: settings.categoryOrder };
  for (const id of [...order]) if (!catIds.includes(id)) ({ layout, order } = hideCategory(layout, order, id));
  order = [...order, ...catIds.filter((id) => !order.includes(id))];
  layout = fitCategorySlots(layout, order, main.size);
  return { ...settings, categoryOrder: order, menus: { ...settings.menus, 'main-menu': { ...main, layout } } };
}

// The settings update: the change merged, then the main menu's tiles fitted to the order.
export function updateSettings(settings, change) {
  const next = { ...settings, ...change };
  const main = next.menus['main-menu'];
  const layout = fitCategorySlots(main.layout, next.categoryOrder, main.size);
  if (layout === main.layout) return next;
  return { ...next, menus: { ...next.menus, 'main-menu': { ...main, layout } } };
}

export const resizeScreen = (screen, size) => ({ size, layout: screen.layout.filter((e) => e.slot < size) });

// Item order of the category page: indices into the items.
export function sortedItemOrder(items, sort) {
  const idx = items.map((_, i) => i);
  if (sort === 'buy') {
    const key = (i) => (items[i].buy == null ? Infinity : items[i].buy / Math.max(1, items[i].amount));
    return idx.sort((a, b) => key(a) - key(b) || a - b);
  }
  if (sort === 'sell') {
    const key = (i) => (items[i].sell == null ? -Infinity : items[i].sell / Math.max(1, items[i].sellAmount));
    return idx.sort((a, b) => (key(b) === key(a) ? a - b : key(b) > key(a) ? 1 : -1));
  }
  return idx;
}

// The drawn items of a category: {known, items} with items null for draws not yet known.
export function drawnItems(cat, picks) {
  const r = cat?.rotation;
  if (!r || !r.enabled || !r.pool.length) return { known: true, items: [] };
  if (picks?.length && picks.every((p) => p < r.pool.length)) return { known: true, items: picks.map((p) => ({ poolIndex: p, item: r.pool[p] })) };
  return { known: false, items: Array.from({ length: Math.min(r.show, r.pool.length) }, () => ({ poolIndex: null, item: null })) };
}

// Slot -> {kind: 'fixed', index} | {kind: 'drawn', item, poolIndex} for the shown page.
export function previewSlotMap(layout, cat, picks, sort, page = 0) {
  const places = layout.filter((e) => e.role === 'ITEM_SLOT').map((e) => e.slot);
  const rot = layout.filter((e) => e.role === 'ROTATION_SLOT').map((e) => e.slot).sort((a, b) => a - b);
  const drawn = drawnItems(cat, picks);
  const fixed = sortedItemOrder(cat.items, sort).map((index) => ({ kind: 'fixed', index }));
  const draws = drawn.items.map((d) => ({ kind: 'drawn', item: d.item, poolIndex: d.poolIndex }));
  const map = new Map();
  let seq;
  if (rot.length) {
    draws.slice(0, rot.length).forEach((d, k) => map.set(rot[k], d));
    seq = fixed;
  } else if (drawn.known && draws.length) {
    const all = [...cat.items, ...draws.map((d) => d.item)];
    seq = sortedItemOrder(all, sort).map((i) => (i < cat.items.length ? { kind: 'fixed', index: i } : draws[i - cat.items.length]));
  } else seq = [...fixed, ...draws];
  const m = places.length;
  const pages = m ? Math.max(1, Math.ceil(seq.length / m)) : 1;
  const shown = Math.min(Math.max(0, page), pages - 1);
  if (m) seq.slice(shown * m, shown * m + m).forEach((e, k) => map.set(places[k], e));
  return { map, pages, page: shown };
}

export function placeItemAt(layout, items, index, slot, page) {
  let next = layout.filter((e) => e.slot !== slot || e.role === 'ITEM_SLOT');
  if (!next.some((e) => e.slot === slot && e.role === 'ITEM_SLOT')) next = [...next, { slot, role: 'ITEM_SLOT' }];
  const places = next.filter((e) => e.role === 'ITEM_SLOT').sort((a, b) => a.slot - b.slot);
  next = [...next.filter((e) => e.role !== 'ITEM_SLOT'), ...places];
  const pos = places.findIndex((e) => e.slot === slot);
  const target = Math.min(items.length - 1, page * places.length + pos);
  const moved = items.filter((_, i) => i !== index);
  moved.splice(target, 0, items[index]);
  const layoutChanged = JSON.stringify(next) !== JSON.stringify(layout);
  return { layout: layoutChanged ? next : layout, items: moved, layoutChanged };
}

export const swapSlots = (layout, a, b) => layout.map((e) => (e.slot === a ? { ...e, slot: b } : e.slot === b ? { ...e, slot: a } : e));

// Every slot that shows a drawn item becomes a rotation place.
export function drawnToRotation(layout, map) {
  const slots = [...map].filter(([, v]) => v.kind === 'drawn').map(([s]) => s);
  return [...layout.filter((e) => !slots.includes(e.slot)), ...slots.map((slot) => ({ slot, role: 'ROTATION_SLOT' }))];
}

// Dragging slot a onto slot b of a window; map and items only on a category page with a preview.
export function dragSlots({ layout, a, b, map = null, items = null, sort = 'order' }) {
  const roleOn = (s) => layout.filter((e) => e.slot === s).map((e) => e.role);
  if (roleOn(a).includes('ROTATION_SLOT') || roleOn(b).includes('ROTATION_SLOT')) return { layout: swapSlots(layout, a, b), items };
  if (map) {
    const va = map.get(a);
    const vb = map.get(b);
    if (va?.kind === 'drawn' || vb?.kind === 'drawn') return { layout: swapSlots(drawnToRotation(layout, map), a, b), items };
    if (va?.kind === 'fixed' && vb?.kind === 'fixed' && sort === 'order') {
      const next = [...items];
      [next[va.index], next[vb.index]] = [next[vb.index], next[va.index]];
      return { layout, items: next };
    }
  }
  return { layout: swapSlots(layout, a, b), items };
}

export function addAmountButton(layout, size) {
  const taken = new Set(layout.map((e) => e.slot));
  const amounts = layout.filter((e) => e.role === 'AMOUNT_SLOT').sort((a, b) => a.slot - b.slot);
  const row = amounts.length ? Math.floor(amounts[0].slot / 9) : Math.floor(size / 9 / 2);
  const inRow = range(row * 9, row * 9 + 8).filter((s) => s < size);
  const free = inRow.find((s) => !taken.has(s)) ?? range(0, size - 1).find((s) => !taken.has(s));
  return free === undefined ? layout : [...layout, { slot: free, role: 'AMOUNT_SLOT', amount: 1 }];
}

// A typed quantity: whole, from 1, at most a full stack; {amount, capped}.
export function clampAmount(typed) {
  const n = Math.floor(Number(typed));
  if (!Number.isFinite(n) || n < 1) return { amount: 1, capped: false };
  return n > 64 ? { amount: 64, capped: true } : { amount: n, capped: false };
}
