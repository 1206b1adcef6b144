// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { categoryTips, nextSortDir, priceSummary, rotationBroadcast, shownItems } from '../shopCategoryView.js';
import { newShopItem } from '../shopModel.js';

const item = (name, buy, sell = null, amount = 1, sellAmount = 1) => ({ ...newShopItem(), ref: { item: name }, buy, sell, amount, sellAmount });
const catalogue = { currency: '$', customIds: [], customMaterials: {}, customNames: {}, customItemIds: new Set() };
const texts = { 'rotation.broadcast-header': 'Nowa oferta: {category} na {days} dni', 'rotation.broadcast-item': '{item} {amount}x {price}{currency}', 'rotation.broadcast-footer': '' };
const rotated = (pool, show) => ({ id: 'a', name: 'Alfa', items: [], icon: { item: 'CHEST' }, rotation: { enabled: true, pool, show, everyDays: 3, announce: true } });

describe('categories tab view', () => {
  it.each([
    [item('DIAMOND', 640, 50, 64, 64), 'kupno 10$ za szt., skup 50$ za 64 szt.'],
    [item('STONE', null, 2), 'skup 2$'],
    [item('STONE', null, null), 'brak cen'],
  ])('sums up the prices of %#', (it, text) => expect(priceSummary(it)).toBe(text));

  it('filters a list keeping each item its index, and counts what is hidden', () => {
    const list = [item('A', 1), item('B', null, 2), item('C', 3, 4)];
    const sell = shownItems(list, 'sell', false);
    expect(sell.shown.map(([, i]) => i)).toEqual([1]);
    expect(sell.label).toBe('Przedmioty (1 z 3)');
    expect(shownItems(list, 'all', true).label).toBe('Pula rotacji (3)');
    expect(shownItems([], 'both', false).label).toBe('Przedmioty (0)');
  });

  it('turns the sort round only on a second click of the same key', () => {
    expect(nextSortDir(null, 'buy')).toBe('asc');
    expect(nextSortDir({ by: 'buy', dir: 'asc' }, 'buy')).toBe('desc');
    expect(nextSortDir({ by: 'buy', dir: 'asc' }, 'sell')).toBe('asc');
    expect(nextSortDir({ by: 'buy', dir: 'desc' }, 'buy')).toBe('asc');
  });

  it('offers the rotation command only where rotation is on', () => {
    expect(categoryTips({ id: 'a' }).some((t) => t.cmd.includes('rotation force'))).toBe(false);
    expect(categoryTips(rotated([], 1)).at(-1).cmd).toBe('/@shop rotation force a');
  });

  it('previews the announcement with at most three lines, a sample for an empty pool, and the rest counted', () => {
    const five = rotated([item('A', 2.5), item('B', null, 4, 1, 16), item('C', 1), item('D', 1), item('E', 1)], 5);
    const full = rotationBroadcast(five, texts, catalogue);
    expect(full.head).toBe('Nowa oferta: Alfa na 3 dni');
    expect(full.lines).toHaveLength(3);
    expect(full.lines[0]).toMatch(/ 1x 2\.50\$$/);
    expect(full.lines[1]).toMatch(/ 16x 4\$$/);
    expect(full).toMatchObject({ more: 2, foot: '', sample: false });
    expect(rotationBroadcast(rotated([item('A', 1)], 1), texts, catalogue).more).toBe(0);
    const empty = rotationBroadcast(rotated([], 4), texts, catalogue);
    expect(empty).toMatchObject({ lines: ['Płyta: Cat 1x 20000$'], more: 0, sample: true });
  });
});
