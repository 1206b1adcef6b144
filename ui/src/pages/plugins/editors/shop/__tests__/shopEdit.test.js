// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { shownStatus } from '../../../../../widgets/outcome.js';
import {
  addCategory,
  customProblem,
  detectSort,
  durationLabel,
  eventCommand,
  filterShows,
  liveItems,
  moveCategoryUp,
  moveToPool,
  multiplierText,
  offCommand,
  randomPick,
  remainingText,
  removeCategory,
  reportFailure,
  reportName,
  returnFromPool,
  saleCommand,
  sortItems,
  switchLotMode,
  toggleBuy,
  toggleSell,
} from '../shopEdit.js';
import { defaultShopSettings, newRotation, newShopItem } from '../shopModel.js';

const item = (ref, buy, sell = null, amount = 1, sellAmount = 1) => ({ ...newShopItem(), ref: typeof ref === 'string' ? { item: ref } : ref, buy, sell, amount, sellAmount });
const refs = (list) => list.map((i) => i.ref.item ?? i.ref.custom);

describe('categories', () => {
  it('adds a category with a safe id, a tile and the order; removing it frees both', () => {
    const s = { settings: defaultShopSettings(), cats: [], texts: {} };
    s.settings.menus['main-menu'].layout = [];
    const a = addCategory(s, 'Rudy i minerały');
    expect(a.id).toBe('rudy_i_mineraly');
    expect(a.state.cats[0]).toMatchObject({ name: '&e&lRudy i minerały', icon: { item: 'CHEST' }, items: [], rotation: null });
    expect(a.state.settings.categoryOrder).toEqual(['rudy_i_mineraly']);
    expect(a.state.settings.menus['main-menu'].layout).toEqual([{ slot: 0, role: 'CATEGORY_SLOT' }]);
    expect(addCategory(a.state, 'Rudy i minerały').id).toBe('rudy_i_mineraly_2');
    expect(addCategory(a.state, '   ')).toBeNull();
    const r = removeCategory(a.state, 'rudy_i_mineraly');
    expect(r.settings.categoryOrder).toEqual([]);
    expect(r.settings.menus['main-menu'].layout).toEqual([]);
  });

  it.each([
    [['a', 'b', 'c'], 'c', ['a', 'c', 'b']],
    [['a', 'b'], 'a', ['a', 'b']],
    [['a'], 'x', ['a', 'x']],
  ])('the arrow on %j for %s gives %j', (order, id, want) => expect(moveCategoryUp({ categoryOrder: order }, id).categoryOrder).toEqual(want));
});

describe('fixed items and the pool', () => {
  const cat = (items, pool = []) => ({ id: 'c', items, rotation: { ...newRotation(), pool } });

  it('moves chosen items to the pool end in their order; nothing without a rotation', () => {
    const c = moveToPool(cat([item('A', 1), item('B', 1), item('C', 1)], [item('P', 1)]), [2, 0]);
    expect(refs(c.items)).toEqual(['B']);
    expect(refs(c.rotation.pool)).toEqual(['P', 'A', 'C']);
    const plain = { id: 'x', items: [item('A', 1)], rotation: null };
    expect(moveToPool(plain, [0])).toBe(plain);
  });

  it('returns pool items to their old place among the fixed items of the reference', () => {
    const ref = [item('A', 1), item('B', 1), item('C', 1), item('D', 1)];
    const c = returnFromPool(cat([item('A', 1), item('D', 1)], [item('C', 1), item('X', 1), item('B', 1)]), [0, 1, 2], ref);
    expect(refs(c.items)).toEqual(['A', 'B', 'C', 'D', 'X']);
    expect(c.rotation.pool).toEqual([]);
  });

  it('fills the pool at random with all of three fixed items', () => {
    expect(randomPick(3, () => 0.5).sort()).toEqual([0, 1, 2]);
    expect(randomPick(9, () => 0)).toHaveLength(5);
  });
});

describe('sorting and filtering', () => {
  const list = [item('A', 30), item('B', 10, 5), item('C', null, 8), item('D', 20, 1)];
  it.each([
    ['sell', 'asc', ['D', 'B', 'C', 'A']],
    ['sell', 'desc', ['C', 'B', 'D', 'A']],
    ['buy', 'asc', ['B', 'D', 'A', 'C']],
  ])('by %s %s puts items without that price last', (by, dir, want) => expect(refs(sortItems(list, by, dir))).toEqual(want));

  it('detects the order a list already has', () => {
    expect(detectSort(sortItems(list, 'buy', 'desc'))).toEqual({ by: 'buy', dir: 'desc' });
    expect(detectSort([item('A', 1)])).toBeNull();
  });

  it.each([
    ['buy', ['A']],
    ['sell', ['C']],
    ['both', ['B', 'D']],
    ['all', ['A', 'B', 'C', 'D']],
  ])('the filter %s shows %j', (f, want) => expect(refs(list.filter((i) => filterShows(i, f)))).toEqual(want));
});

describe('prices with memory', () => {
  it('restores 640 after clearing and ticking "Da się kupić" on 64 pieces', () => {
    const it0 = item('X', 640, null, 64, 64);
    const off = toggleBuy(it0, false);
    expect(toggleBuy(off.item, true, off.mem).item.buy).toBe(640);
  });

  it('rescales remembered prices across a lot mode switch', () => {
    const it0 = item('X', 640, 50, 64, 64);
    const off = toggleBuy(it0, false);
    const single = switchLotMode(off.item, false, off.mem);
    expect(single.item).toMatchObject({ amount: 1, sellAmount: 1, buy: null, sell: 0.78 });
    expect(toggleBuy(single.item, true, single.mem).item.buy).toBe(10);
  });

  it('turns 20 per piece into 1280 for 64 and back to 20', () => {
    const p = switchLotMode(item('X', 20, 5), true, {});
    expect(p.item).toMatchObject({ amount: 64, sellAmount: 64, buy: 1280, sell: 320 });
    expect(switchLotMode(p.item, false, p.mem).item).toMatchObject({ amount: 1, buy: 20, sell: 5 });
  });

  it('starts a new sell price at half the buy price per piece', () => {
    expect(toggleSell(item('X', 640, null, 64, 16), true).item.sell).toBe(80);
    expect(toggleSell(item('X', null), true).item.sell).toBe(10);
  });
});

describe('custom items', () => {
  it.each([
    [{ custom: 'spawner_zombie' }, { spawnersInstalled: false }, 'Na serwerze nie ma pluginu Spawnery'],
    [{ custom: 'spawner_x' }, { spawnersInstalled: true, customNames: { spawner_zombie: 'Z' } }, 'Plugin Spawnery nie zna'],
    [{ custom: 'spawner_x' }, { spawnersInstalled: undefined }, null],
    [{ custom: 'sword' }, { customItemIds: new Set(), customIds: [] }, 'Tego przedmiotu nie ma'],
    [{ custom: 'sword' }, { customItemIds: undefined }, null],
    [{ item: 'STONE' }, {}, null],
  ])('%j with %j', (ref, catalogue, want) => {
    const p = customProblem(ref, catalogue);
    if (want === null) expect(p).toBeNull();
    else expect(p).toContain(want);
  });

  it('offers a custom item under its lower-case key', () => {
    const items = liveItems([{ items: [item({ custom: 'Epic_Sword' }, null, 5)], rotation: null }], { Epic_Sword: 'Miecz' });
    expect(items).toEqual([{ key: 'custom:epic_sword', sell: true, buy: false, name: 'Miecz' }]);
  });
});

describe('live commands and durations', () => {
  it.each([
    [['DIAMOND', -20, '1d'], '@shop event DIAMOND -20 1d'],
    [['DIAMOND', -20, ''], '@shop event DIAMOND -20'],
    [['DIAMOND', 49.6, '2h'], '@shop event DIAMOND +50 2h'],
    [['a b', 5, ''], null],
    [['a\nb', 5, ''], null],
  ])('event %j -> %j', (args, want) => expect(eventCommand(...args)).toBe(want));

  it.each([
    [['all', 12.6, ''], '@shop sale all -13'],
    [['category:bloki', 20, '1d'], '@shop sale bloki -20 1d'],
    [['item:custom:spawner_zombie', 5, '3h'], '@shop sale custom:spawner_zombie -5 3h'],
    [['category:x y', 5, ''], null],
  ])('sale %j -> %j', (args, want) => expect(saleCommand(...args)).toBe(want));

  it('ends events and sales by their target', () => {
    expect(offCommand('event', 'DIAMOND')).toBe('@shop event DIAMOND off');
    expect(offCommand('sale', 'category:bloki')).toBe('@shop sale bloki off');
  });

  it.each([
    [0, 'bez końca'],
    [25 * 3600e3, 'zostało 1d 1h'],
    [59e3, 'zostało chwila'],
    [3 * 3600e3 + 5 * 60e3, 'zostało 3h 5m'],
    [48 * 3600e3, 'zostało 2d'],
  ])('a rest of %j ms reads %s', (rest, want) => expect(remainingText(rest ? 1000 + rest : 0, 1000)).toBe(want));

  it.each([
    ['', 'bez końca'],
    ['2h', '2 godziny'],
    ['5d', '5 dni'],
    ['22m', '22 minuty'],
    ['xx', 'xx'],
  ])('duration %j is %s', (d, want) => expect(durationLabel(d)).toBe(want));

  it('shows the sell multiplier with its trend and names the report by the UTC date', () => {
    expect([multiplierText(undefined), multiplierText(1.5), multiplierText(0.9), multiplierText(1.01)]).toEqual(['0%', '+50% ▲', '-10% ▼', '+1%']);
    expect(reportName(Date.UTC(2026, 0, 5, 23, 59))).toBe('raport-sklepu-2026-01-05.csv');
  });
});

// The report download's status says which step failed, as the owner reads it.
describe('a failed report download', () => {
  const path = '/home/u/Pulpit/raport-sklepu-2026-01-02.csv';
  const missing = 'Raportu jeszcze nie ma na serwerze - sklep tworzy go sam, gdy gracze zaczną coś sprzedawać. Spróbuj później.';
  it.each([
    ['the report missing over SFTP', 'No such file: /srv/plugins/TessarinShop/stats.csv', { kind: 'warning', text: missing }],
    ['the report missing in a local server folder', '/srv/plugins/TessarinShop/stats.csv: No such file or directory', { kind: 'warning', text: missing }],
    ['the chosen folder gone', 'No such file or directory', { kind: 'error', text: `Nie udało się zapisać raportu w ${path}: nie ma takiego pliku ani folderu (No such file or directory)` }],
    ['a folder where the report goes', 'Is a directory', { kind: 'error', text: `Nie udało się zapisać raportu w ${path}: w tym miejscu jest folder, a nie plik (Is a directory)` }],
    ['the server unreachable', 'SSH connect failed: Connection refused', { kind: 'error', text: 'Nie udało się pobrać raportu z serwera: nie udało się połączyć - serwer odmówił połączenia albo jest nieosiągalny (SSH connect failed: Connection refused)' }],
    ['the report unreadable on the server', 'Permission denied: /srv/plugins/TessarinShop/stats.csv', { kind: 'error', text: 'Nie udało się pobrać raportu z serwera: brak uprawnień do tego pliku albo folderu (Permission denied: /srv/plugins/TessarinShop/stats.csv)' }],
  ])('%s', (_name, raw, want) => {
    expect(shownStatus(reportFailure(raw, path))).toEqual(want);
  });
});
