// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { loadYaml } from '../../framework/yamlIo.js';
import { newRedstoneItem, redstoneCheck, redstoneFromYaml, saveRedstoneItem, writeRedstone } from '../redstoneModel.js';

const read = (text) => redstoneFromYaml(loadYaml(text));
const header = '# Zarzadzane przez ZUZOZIREROD. Wydawanie: @dajredstone <id> [gracz] [ilosc]. Przeladowanie: @reloadredstone.\n';

describe('redstone items file', () => {
  it('writes an item with every key, golden, and reads it back', () => {
    const item = { id: 'STACJA', kind: 'STATION', material: 'DISPENSER', name: '&b"Stacja"', lore: ['&7a', '~'], model: ' tessarin:stacja ', glint: true };
    const text = writeRedstone([item, { ...newRedstoneItem(), id: 'K', kind: 'CABLE' }]);
    expect(text).toBe(`${header}items:
  STACJA:
    kind: STATION
    material: DISPENSER
    name: "&b\\"Stacja\\""
    lore:
      - "&7a"
      - "~"
    model: "tessarin:stacja"
    glint: true
  K:
    kind: CABLE
    material: STRING
`);
    expect(read(text)[0]).toEqual({ ...item, model: 'tessarin:stacja' });
  });

  it.each([
    ['an unknown kind reads as CABLE', 'items:\n  A:\n    kind: LAMP\n', { kind: 'CABLE', material: 'STONE' }],
    ['a null lore entry reads as "~"', 'items:\n  A:\n    lore:\n      - ~\n      - 3\n', { lore: ['~', '3'] }],
    ['a null item reads the defaults', 'items:\n  A:\n', { kind: 'CABLE', name: '', glint: false, model: '' }],
  ])('%s', (_n, text, want) => expect(read(text)[0]).toMatchObject(want));

  it('an empty list writes only the header and "items:"', () => {
    expect(writeRedstone([])).toBe(`${header}items:\n`);
    expect(read(writeRedstone([]))).toEqual([]);
  });

  it.each([
    ['{}', []],
    ['items: [1]\n', /mapy YAML/],
    ['items:\n  A:\n    lore: x\n', /A\.lore/],
  ])('%j', (text, want) => (Array.isArray(want) ? expect(read(text)).toEqual(want) : expect(() => read(text)).toThrow(want)));
});

describe('saving and checking redstone items', () => {
  const list = [{ ...newRedstoneItem(), id: 'A' }, { ...newRedstoneItem(), id: 'B' }];
  it('refuses an empty id, appends a new id, replaces the edited one', () => {
    expect(saveRedstoneItem(list, { ...newRedstoneItem(), id: ' ' }, null)).toEqual({ error: 'Podaj ID itemu (WIELKIMI LITERAMI).' });
    expect(saveRedstoneItem(list, { ...newRedstoneItem(), id: 'c ' }, null).list.map((i) => i.id)).toEqual(['A', 'B', 'C']);
    expect(saveRedstoneItem(list, { ...list[1], id: 'a' }, null).list.map((i) => i.id)).toEqual(['A', 'B']);
    expect(saveRedstoneItem(list, { ...list[1], id: 'Z' }, 'B').list.map((i) => i.id)).toEqual(['A', 'Z']);
  });
  it.each([
    [list, null],
    [[...list, list[0]], 'ID itemu „A” się powtarza.'],
    [[{ ...list[0], material: 'a: b' }], 'Materiał „a: b” w A może mieć tylko litery, cyfry oraz _ - .'],
  ])('check %#', (l, want) => expect(redstoneCheck(l)).toBe(want));
});
