// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  addAmountButton,
  categorySlotMap,
  clampAmount,
  clearMenuSlot,
  defaultScreens,
  dragSlots,
  drawnItems,
  fitCategorySlots,
  hideCategory,
  placeCategoryAt,
  placeItemAt,
  previewSlotMap,
  resizeScreen,
  sortedItemOrder,
  syncCategoryOrder,
} from '../shopLayout.js';
import { defaultShopSettings, newShopItem } from '../shopModel.js';

const tiles = (...slots) => slots.map((slot) => ({ slot, role: 'CATEGORY_SLOT' }));
const tileMap = (layout, order) => categorySlotMap(layout, order).map((t) => `${t.slot}:${t.id ?? '-'}`).join(' ');
const it_ = (buy, sell = null, amount = 1, sellAmount = 1, name = '') => ({ ...newShopItem(), buy, sell, amount, sellAmount, name });

describe('main menu tiles and the category order', () => {
  it.each([
    ['placing B on A when B had no tile: A leaves the menu', tiles(1, 2), ['a'], 'b', 1, '1:b', ['b']],
    ['placing a tiled category on another tile swaps them', tiles(1, 2, 3), ['a', 'b', 'c'], 'a', 3, '1:c 2:b 3:a', ['c', 'b', 'a']],
    ['placing on a free slot drops the empty tiles', tiles(1, 2, 3), ['a', 'b'], 'a', 7, '2:b 7:a', ['b', 'a']],
    ['a FILLER under the placed tile goes', [{ slot: 5, role: 'FILLER' }, ...tiles(1)], ['a'], 'a', 5, '5:a', ['a']],
    ['ids without tile stay in the order after the tiled ones', tiles(1), ['a', 'b'], 'a', 4, '4:a', ['a', 'b']],
  ])('%s', (_, layout, order, id, slot, wantMap, wantOrder) => {
    const r = placeCategoryAt(layout, order, id, slot);
    expect(tileMap(r.layout, r.order)).toBe(wantMap);
    expect(r.order).toEqual(wantOrder);
  });

  it.each([
    ['an eleventh category after 19-25 and 30-32 gets 33', tiles(19, 20, 21, 22, 23, 24, 25, 30, 31, 32), 11, 54, [33]],
    ['without tiles it starts at 0 and skips taken slots', [{ slot: 0, role: 'SEARCH' }], 2, 9, [1, 2]],
    ['it wraps below the highest tile when the end is full', [...tiles(7), { slot: 8, role: 'EXIT' }], 3, 9, [0, 1]],
    ['nothing to add keeps the same layout', tiles(1, 2), 2, 9, []],
  ])('%s', (_, layout, count, size, added) => {
    const order = Array.from({ length: count }, (__, i) => `c${i}`);
    const next = fitCategorySlots(layout, order, size);
    if (!added.length) expect(next).toBe(layout);
    else expect(next.slice(layout.length).map((e) => e.slot)).toEqual(added);
  });

  it('hiding the second of three keeps the others, and a new category brings it back before the new one', () => {
    const h = hideCategory(tiles(1, 2, 3), ['a', 'b', 'c'], 'b');
    expect(tileMap(h.layout, h.order)).toBe('1:a 3:c');
    const s = defaultShopSettings();
    s.categoryOrder = h.order;
    s.menus['main-menu'] = { size: 9, layout: h.layout };
    const next = syncCategoryOrder(s, ['a', 'b', 'c', 'd']);
    expect(next.categoryOrder).toEqual(['a', 'c', 'b', 'd']);
    expect(tileMap(next.menus['main-menu'].layout, next.categoryOrder)).toBe('1:a 3:c 4:b 5:d');
  });

  it('a removed category loses its tile and its place in the order', () => {
    const s = defaultShopSettings();
    s.categoryOrder = ['a', 'b', 'c'];
    s.menus['main-menu'] = { size: 9, layout: tiles(1, 2, 3) };
    const next = syncCategoryOrder(s, ['a', 'c']);
    expect(tileMap(next.menus['main-menu'].layout, next.categoryOrder)).toBe('1:a 3:c');
  });

  it('clearing a slot removes every entry there and the category shown', () => {
    const r = clearMenuSlot([...tiles(1, 2), { slot: 2, role: 'FILLER' }], ['a', 'b'], 2);
    expect(r).toEqual({ layout: tiles(1), order: ['a'] });
  });
});

describe('windows', () => {
  it('shrinking the buy picker to 18 drops the back button at 22 and keeps the quantities', () => {
    const r = resizeScreen(defaultScreens()['buy-picker'], 18);
    expect(r.layout.map((e) => `${e.slot}:${e.role}`)).toEqual(['11:AMOUNT_SLOT', '12:AMOUNT_SLOT', '13:AMOUNT_SLOT', '14:AMOUNT_SLOT', '15:AMOUNT_SLOT']);
  });

  it.each([
    [100, { amount: 64, capped: true }],
    [0, { amount: 1, capped: false }],
    ['7.9', { amount: 7, capped: false }],
  ])('a typed quantity %j becomes %j', (typed, want) => expect(clampAmount(typed)).toEqual(want));

  it.each([
    ['beside the first quantity button', [{ slot: 12, role: 'AMOUNT_SLOT' }, { slot: 9, role: 'FILLER' }], 27, 10],
    ['in the middle row without buttons', [], 27, 9],
    ['anywhere when the row is full', Array.from({ length: 9 }, (_, i) => ({ slot: i, role: 'AMOUNT_SLOT' })), 18, 9],
  ])('a new quantity button goes %s', (_, layout, size, slot) => expect(addAmountButton(layout, size).at(-1)).toEqual({ slot, role: 'AMOUNT_SLOT', amount: 1 }));

  it.each([
    ['order', [0, 1, 2, 3]],
    ['buy', [2, 1, 0, 3]],
    ['sell', [1, 3, 0, 2]],
  ])('the item order %s', (sort, want) => {
    const items = [it_(30, 1), it_(640, 50, 64, 1), it_(5), it_(null, 9)];
    expect(sortedItemOrder(items, sort)).toEqual(want);
  });
});

describe('category page preview', () => {
  const cat = (n, pool = 0, picks) => ({
    items: Array.from({ length: n }, (_, i) => it_(i + 1, null, 1, 1, `f${i}`)),
    rotation: pool ? { enabled: true, show: 2, everyDays: 14, announce: true, pool: Array.from({ length: pool }, (_, i) => it_(100 + i, null, 1, 1, `p${i}`)), raw: {} } : null,
    picks,
  });
  const show = (layout, c, picks, sort = 'order', page = 0) => {
    const r = previewSlotMap(layout, c, picks, sort, page);
    return { pages: r.pages, cells: [...r.map].sort((a, b) => a[0] - b[0]).map(([s, v]) => `${s}:${v.kind === 'fixed' ? c.items[v.index].name : v.item ? v.item.name : '?'}`).join(' ') };
  };
  const places = (...slots) => slots.map((slot) => ({ slot, role: 'ITEM_SLOT' }));

  it.each([
    ['fixed items cut into pages', places(1, 2), cat(3), [], 0, { pages: 2, cells: '1:f0 2:f1' }],
    ['the shown page is at most the last', places(1, 2), cat(3), [], 5, { pages: 2, cells: '1:f2' }],
    ['unknown draws follow the fixed items', places(1, 2, 3, 4), cat(1, 3), [], 0, { pages: 1, cells: '1:f0 2:? 3:?' }],
    ['known draws stand among the fixed items', places(1, 2, 3), cat(2, 3), [2], 0, { pages: 1, cells: '1:f0 2:f1 3:p2' }],
    ['with rotation places the draws stand there', [...places(1), { slot: 8, role: 'ROTATION_SLOT' }], cat(2, 3), [1, 0], 0, { pages: 2, cells: '1:f0 8:p1' }],
    ['picks beyond the pool count as unknown', places(1, 2, 3), cat(0, 2), [5], 0, { pages: 1, cells: '1:? 2:?' }],
  ])('%s', (_, layout, c, picks, page, want) => expect(show(layout, c, picks, 'order', page)).toEqual(want));

  it('has no draws for a disabled rotation', () => {
    const c = cat(0, 3);
    c.rotation.enabled = false;
    expect(drawnItems(c, [0])).toEqual({ known: true, items: [] });
  });

  it('places an item on a slot of the shown page', () => {
    const items = ['a', 'b', 'c', 'd'];
    const r = placeItemAt(places(1, 2), items, 0, 2, 1);
    expect(r).toMatchObject({ items: ['b', 'c', 'd', 'a'], layoutChanged: false });
    const r2 = placeItemAt([{ slot: 5, role: 'FILLER' }, ...places(1)], items, 3, 5, 0);
    expect(r2.layout).toEqual(places(1, 5));
    expect(r2.items).toEqual(['a', 'd', 'b', 'c']);
  });

  it.each([
    ['two fixed items with the sort "order" swap in the list', 'order', 'items'],
    ['two fixed items with the sort "buy" swap the slots', 'buy', 'layout'],
  ])('%s', (_, sort, what) => {
    const c = cat(2);
    const layout = places(1, 2);
    const { map } = previewSlotMap(layout, c, [], sort);
    const r = dragSlots({ layout, a: 1, b: 2, map, items: c.items, sort });
    if (what === 'items') {
      expect(r.items.map((i) => i.name)).toEqual(['f1', 'f0']);
      expect(r.layout).toBe(layout);
    } else {
      expect(r.items).toBe(c.items);
      expect(r.layout).toEqual([{ slot: 2, role: 'ITEM_SLOT' }, { slot: 1, role: 'ITEM_SLOT' }]);
    }
  });

  it('dragging a drawn item turns the drawn slots into rotation places first', () => {
    const c = cat(1, 2);
    const layout = places(1, 2, 3);
    const { map } = previewSlotMap(layout, c, [0, 1]);
    const r = dragSlots({ layout, a: 3, b: 7, map, items: c.items });
    expect(r.layout.map((e) => `${e.slot}:${e.role}`).sort()).toEqual(['1:ITEM_SLOT', '2:ROTATION_SLOT', '7:ROTATION_SLOT']);
  });
});
