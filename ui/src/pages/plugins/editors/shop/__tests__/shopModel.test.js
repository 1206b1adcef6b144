// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  defaultShopSettings,
  formatShopPrice,
  isValidShopTemplate,
  parseActiveEvents,
  parseActiveSales,
  parseRotationPicks,
  parseShopCategory,
  parseShopItem,
  parseShopStats,
  parseShopYaml,
  shopFromTemplate,
  shopSignature,
  slugId,
  validateShop,
  writeShopCategory,
  writeShopItem,
  writeShopYaml,
} from '../shopModel.js';
import { builtInShop, defaultShopFor } from '../shopTemplates.js';
import { shopTexts } from '../shopTexts.js';
import { flowDumpOptions, dumpYaml } from '../../../framework/yamlIo.js';

const flow = (v) => dumpYaml(v, flowDumpOptions(0)).trimEnd();

describe('shop.yml', () => {
  it.each([
    ['price-rounding: Whole', (s) => s.rounding, 'cents'],
    ['price-rounding: whole', (s) => s.rounding, 'whole'],
    ['category-page-sort: BUY', (s) => s.categorySort, 'buy'],
    ['category-page-sort: price', (s) => s.categorySort, 'order'],
    ['stats: {history-days: 0}', (s) => s.historyDays, 1],
    ['stats: {history-days: 1000}', (s) => s.historyDays, 365],
    ['dynamic-prices: {cycle-minutes: "90"}', (s) => s.dynamic.cycleMinutes, 60],
    ['category-page-shared: "true"', (s) => s.sharedCategoryLayout, false],
    ['center-small-categories: true', (s) => s.centerSmall, false],
    ['', (s) => s.menus['buy-picker'].layout.length, 6],
    ['- a', (s) => s.categoryOrder, []],
  ])('%j reads as wanted', (text, pick, want) => expect(pick(parseShopYaml(text))).toEqual(want));

  it('fails with the loader error on broken YAML', () => expect(() => parseShopYaml('a: [')).toThrow());

  it('keeps only as many main-menu tiles as categories', () => {
    const s = parseShopYaml('categories: [a, b, c, d, e, f]\n');
    expect(s.menus['main-menu'].layout.filter((e) => e.role === 'CATEGORY_SLOT').map((e) => e.slot)).toEqual([19, 20, 21, 22, 23, 24]);
    expect(s.menus['main-menu'].layout.filter((e) => e.role !== 'CATEGORY_SLOT')).toHaveLength(2);
  });

  it('writes unknown keys and managed ones in their places, the missing ones appended, and ranks lower-cased', () => {
    const text = [
      'debug: true',
      'dynamic-prices:',
      '  custom: 1',
      '  cycle-minutes: 30',
      'menus:',
      '  buy-picker:',
      '    title: x',
      '    size: 9',
      '    layout:',
      '      - {slot: 3, role: filler, material: STONE, note: x}',
      '      - {slot: 4, role: amount_slot}',
      '  buttons: {search: compass, other: 1}',
      'rank-bonuses: {old: {buy-discount: 5}}',
      'categories: [a]',
    ].join('\n');
    const s = parseShopYaml(text);
    s.rankBonuses = [
      { rank: ' VIP ', buyDiscount: 2, sellBonus: 1 },
      { rank: '  ', buyDiscount: 9, sellBonus: 9 },
    ];
    expect(s.menus['buy-picker'].layout).toEqual([
      { slot: 3, role: 'FILLER', material: 'STONE', raw: { slot: 3, role: 'filler', material: 'STONE', note: 'x' } },
      { slot: 4, role: 'AMOUNT_SLOT' },
    ]);
    const out = writeShopYaml(s);
    expect(out.startsWith('# Tessarin Shop - settings (edited in the Gantrix app). Items and prices are in categories/<id>.yml.\ndebug: true\ndynamic-prices:\n')).toBe(true);
    expect(out).toContain('dynamic-prices:\n  custom: 1\n  cycle-minutes: 30\n  enabled: true\n  min-multiplier: 0.5\n');
    expect(out).toContain('  buy-picker:\n    title: x\n    size: 9\n    layout:\n      - {slot: 3, role: FILLER, material: STONE, note: x}\n      - {slot: 4, role: AMOUNT_SLOT, amount: 1}\n');
    expect(out).toContain('\nrank-bonuses:\n  vip:\n    buy-discount: 2\n    sell-bonus: 1\ncategories:\n  - a\nprice-rounding: cents\nstats:\n');
    expect(out).toContain('  buttons:\n    search: compass\n    other: 1\n    exit: BARRIER\n');
    expect(parseShopYaml(out).rankBonuses).toEqual([{ rank: 'vip', buyDiscount: 2, sellBonus: 1 }]);
  });

  it('writes the defaults, and a shop without categories reads back without empty tiles, then stays the same', () => {
    const text = writeShopYaml(defaultShopSettings());
    expect(text).toContain('rank-bonuses: {}\n');
    const once = writeShopYaml(parseShopYaml(text));
    expect(once).not.toContain('CATEGORY_SLOT');
    expect(writeShopYaml(parseShopYaml(once))).toBe(once);
  });
});

describe('category files', () => {
  it.each([
    [{ item: 'diamond', amount: 0 }, '{item: DIAMOND}'],
    [{ item: 'STONE', custom: 'epic', buy: 3 }, '{custom: epic, buy: 3}'],
    [{ item: 'STONE', buy: 1.236 }, '{item: STONE, buy: 1.24}'],
    [{ item: 'TUFF', buy: 640, amount: 16, 'sell-amount': 16, name: '&d&lTuf' }, "{item: TUFF, buy: 640, amount: 16, sell-amount: 16, name: '&d&lTuf'}"],
    [{ item: 'X', name: '  ', dynamic: false, glow: true, lore: ['a'] }, '{item: X, dynamic: false, glow: true, lore: [a]}'],
    [{ custom: 'GENERATOR_BRUK_T1', buy: '8000' }, '{custom: GENERATOR_BRUK_T1}'],
  ])('item %j is written as %s', (m, want) => expect(flow(writeShopItem(parseShopItem(m)))).toBe(want));

  it('reads an empty file as the id with a chest and no items', () => {
    const c = parseShopCategory('ores', '');
    expect(c).toMatchObject({ id: 'ores', name: 'ores', icon: { item: 'CHEST' }, items: [], rotation: null, layout: null });
    expect(writeShopCategory(c)).toBe(
      "# One shop category (edited in the Gantrix app). buy = price for 'amount' pieces, sell = price for 'sell-amount' pieces.\nname: ores\nicon: CHEST\nitems: []\n",
    );
  });

  it('writes a category after edits as the golden file', () => {
    const c = parseShopCategory(
      'mix',
      [
        'name: "&e&lMix"',
        'icon: {custom: Epic_Sword}',
        'color: red',
        'items:',
        '  - {item: cobblestone, buy: 640, amount: 64, sell: 50, sell-amount: 64, name: "&d&lBruk"}',
        'rotation:',
        '  enabled: false',
        '  show: 0',
        '  seed: 4',
        'layout:',
        '  size: 27',
        '  layout:',
        '    - {slot: 13, role: item_slot, extra: 1}',
      ].join('\n'),
    );
    c.items.push({ ...c.items[0], ref: { item: 'ROTTEN_FLESH' }, buy: 10, amount: 1, sell: 200, name: '' });
    c.rotation.pool.push({ ...c.items[0], ref: { item: 'GOAT_HORN' }, buy: 20000, amount: 1, sell: null, sellAmount: 1, name: '&d&lRóg', instrument: 'ponder_goat_horn' });
    expect(writeShopCategory(c)).toBe(`# One shop category (edited in the Gantrix app). buy = price for 'amount' pieces, sell = price for 'sell-amount' pieces.
name: '&e&lMix'
icon:
  custom: Epic_Sword
color: red
items:
  - {item: COBBLESTONE, buy: 640, amount: 64, sell: 50, sell-amount: 64, name: '&d&lBruk'}
  - {item: ROTTEN_FLESH, buy: 10, sell: 200, sell-amount: 64}
rotation:
  enabled: false
  show: 1
  seed: 4
  every-days: 14
  announce: true
  pool:
    - {item: GOAT_HORN, buy: 20000, name: '&d&lRóg', instrument: ponder_goat_horn}
layout:
  size: 27
  layout:
    - {slot: 13, role: ITEM_SLOT, extra: 1}
`);
  });

  it('writes an empty pool as "pool: []"', () => {
    const c = parseShopCategory('a', 'rotation: {}');
    expect(writeShopCategory(c)).toContain('items: []\nrotation:\n  enabled: true\n  show: 5\n  every-days: 14\n  announce: true\n  pool: []\n');
  });
});

describe('checks, templates, records', () => {
  it('warns about items without prices, sell above buy, categories off the menu and too few tiles', () => {
    const s = parseShopYaml('categories: [a]\nmenus: {main-menu: {layout: []}}');
    const a = parseShopCategory('a', 'items: [{item: STONE}, {item: DIRT, buy: 10, amount: 64, sell: 1}]\nrotation: {pool: [{custom: x, buy: 1, sell: 1}]}');
    const b = parseShopCategory('b', '');
    expect(validateShop(s, [a, b])).toEqual([
      'a: STONE (#1) - nie ma ani ceny kupna, ani skupu (plugin go pominie).',
      'a: DIRT (#2) - skup za sztukę jest co najmniej taki jak kupno.',
      'a: custom:x (#3) - skup za sztukę jest co najmniej taki jak kupno.',
      'Kategoria b nie ma miejsca w menu głównym (sprzedaż działa, ale nie ma ikonki).',
      'Menu główne ma 0 miejsc na kategorie, a kategorii jest 1.',
    ]);
  });

  it('gives the built-in shops as valid templates in the menu order', () => {
    for (const [id, lang] of [['big', 'pl'], ['small', 'pl'], ['small', 'en'], ['empty', 'pl']]) expect(isValidShopTemplate(builtInShop(id, lang))).toBe(true);
    const big = shopFromTemplate(defaultShopFor('pl'), {});
    expect(big.cats.map((c) => c.id)).toEqual(['bloki', 'roslinki', 'drewno', 'mineraly', 'moby', 'narzedzia', 'jedzenie', 'dekoracje', 'kolekcja', 'spawnery']);
    expect(big.settings.menus['main-menu'].layout.filter((e) => e.role === 'CATEGORY_SLOT').map((e) => e.slot)).toEqual([19, 20, 21, 22, 23, 24, 25, 30, 31, 32]);
    expect(validateShop(big.settings, big.cats).filter((w) => !w.includes('#'))).toEqual([]);
    const en = shopFromTemplate(defaultShopFor('en'), {});
    expect(en.cats.map((c) => c.id)).toEqual(['blocks', 'farming', 'ores', 'mob-drops', 'food']);
    expect(writeShopCategory(en.cats[2])).toContain('  - {item: DIAMOND, buy: 1450, sell: 1280}\n');
  });

  it('refuses a template whose category id would leave the categories folder, or whose text does not read', () => {
    const ok = builtInShop('empty');
    expect(isValidShopTemplate({ ...ok, categories: { '../shop': '' } })).toBe(false);
    expect(isValidShopTemplate({ ...ok, categories: { a: 'x: [' } })).toBe(false);
    expect(isValidShopTemplate({ ...ok, 'shop.yml': 'a: [' })).toBe(false);
    expect(isValidShopTemplate({ 'shop.yml': '' })).toBe(false);
    expect(shopFromTemplate({ ...ok, categories: { '..': '', ok: '' } }, {}).cats.map((c) => c.id)).toEqual(['ok']);
  });

  it('tells states apart by their files and texts', () => {
    const a = shopFromTemplate(builtInShop('small', 'pl'), { x: '1' });
    const b = shopFromTemplate(builtInShop('small', 'pl'), { x: '1' });
    expect(shopSignature(a)).toBe(shopSignature(b));
    b.cats[0].items[0].buy = 3;
    expect(shopSignature(a)).not.toBe(shopSignature(b));
    expect(shopSignature({ ...a, texts: { x: '2' } })).not.toBe(shopSignature(a));
  });

  it('reads the plugin records, skipping broken entries and finished events and sales', () => {
    expect(parseRotationPicks('a: {picked: [0, 2, -1, 1.5, x]}\nb: 3\n')).toEqual({ a: [0, 2] });
    expect(parseRotationPicks('a: [')).toEqual({});
    expect(parseShopStats('_meta: {v: 1}\nDIAMOND: {sztuk: 5, wyplacono: 500}\n')).toEqual([
      { key: 'DIAMOND', soldTotal: 5, paidTotal: 500, transactions: 0, soldToday: 0, paidToday: 0 },
    ]);
    const prices = '_meta: {locked: true}\nA: {multiplier: 1.5, locked: true, event-until: 0}\nB: {multiplier: 0.8, locked: true, event-until: 100}\nC: {multiplier: 2, locked: "true"}\nD: {locked: true, event-until: 300}\n';
    expect(parseActiveEvents(prices, 200)).toEqual([
      { key: 'A', percent: 50, until: 0 },
      { key: 'D', percent: 0, until: 300 },
    ]);
    expect(parseActiveSales('all: {percent: 20}\n"item:X": {percent: 0}\n"category:a": {percent: 10, until: 100}\n', 50)).toEqual([
      { target: 'all', percent: 20, until: 0 },
      { target: 'category:a', percent: 10, until: 100 },
    ]);
  });

  it.each([
    ['Rudy i minerały', [], 'rudy_i_mineraly'],
    ['Rudy i minerały', ['rudy_i_mineraly'], 'rudy_i_mineraly_2'],
    ['&e!!', [], 'crate'],
    ['&e&lŁódź Żółta', [], 'lodz_zolta'],
  ])('slug of %j among %j is %s', (name, taken, want) => expect(slugId(name, taken)).toBe(want));

  it.each([
    [null, '-'],
    [20, '20$'],
    [0.5, '0.50$'],
  ])('price %j shows as %s', (p, want) => expect(formatShopPrice(p, '$')).toBe(want));
});

describe('shop texts', () => {
  it('has 196 fields, Polish labels where given and the group rule', () => {
    expect(shopTexts.fields).toHaveLength(196);
    const f = (k) => shopTexts.fields.find((x) => x.key === k);
    expect(f('menu.main-title').label).toBe('Tytuł menu głównego');
    expect(f('places.sign-line-4').group).toBe('places');
    expect(f('places.npc-created').group).toBe('admin');
    expect(f('admin.info').list).toBe(true);
    expect(f('admin.confirm-price-buy').placeholders).toEqual(['item', 'old', 'currency', 'new', 'pieces', 'old-each', 'new-each', 'seconds']);
    expect(shopTexts.defaults('de')['menu.main-title']).toBe('&1&lServer Shop');
    expect(shopTexts.defaults('pl')['admin.usage'].split('\n')).toHaveLength(18);
  });

  it('writes a changed list line as the whole list', () => {
    const texts = shopTexts.defaults('pl');
    const info = texts['admin.info'].split('\n');
    info[2] = 'x';
    const next = { ...texts, 'admin.info': info.join('\n') };
    const out = shopTexts.patch('admin:\n  reloaded: "a"\n', shopTexts.changed(next, texts));
    expect(out).toBe(`admin:\n  info:\n${info.map((l) => `    - ${JSON.stringify(l)}`).join('\n')}\n  reloaded: "a"\n`);
  });
});

describe('shop.yml golden file', () => {
  it('writes a shop.yml after edits of rounding, ranks, tiles, a window size and tuning', async () => {
    const { shopYamlBefore, shopYamlAfterEdits } = await import('./golden.js');
    const { placeCategoryAt, resizeScreen } = await import('../shopLayout.js');
    const s = parseShopYaml(shopYamlBefore);
    s.rounding = 'whole';
    s.rankBonuses.push({ rank: 'VIP', buyDiscount: 5, sellBonus: 2.5 });
    const r = placeCategoryAt(s.menus['main-menu'].layout, s.categoryOrder, 'rudy', 12);
    s.menus['main-menu'].layout = r.layout;
    s.categoryOrder = r.order;
    s.menus['search-results'] = resizeScreen(s.menus['search-results'], 18);
    s.dynamic.tuning.dropAtTop = 3;
    expect(writeShopYaml(s)).toBe(shopYamlAfterEdits);
    expect(writeShopYaml(parseShopYaml(shopYamlAfterEdits))).toBe(shopYamlAfterEdits);
  });
});
