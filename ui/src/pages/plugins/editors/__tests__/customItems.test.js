// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  changedLabel,
  cleanFileName,
  customItemsProblem,
  itemCategories,
  itemsFromPreset,
  listedItems,
  newCustomItem,
  saveCustomItem,
  sentStatus,
  stripColourCodes,
} from '../customItemsModel.js';

const item = (id, file, extra = {}) => ({ ...newCustomItem(file), id, ...extra });

describe('custom item catalogue rules', () => {
  it('lists the categories sorted, without duplicates, always with my-items.yml', () => {
    expect(itemCategories(['quests.yml', 'Zeta.yml'], [item('A', 'abc.yml'), item('B', 'quests.yml')])).toEqual(['Zeta.yml', 'abc.yml', 'my-items.yml', 'quests.yml']);
    expect(itemCategories([], [])).toEqual(['my-items.yml']);
  });

  it.each([
    ['&#ff00AAMiecz &lBoga', 'Miecz Boga'],
    ['&x&Kz', '&xz'],
    ['a&zb', 'a&zb'],
  ])('strips colour codes from %j', (t, want) => expect(stripColourCodes(t)).toBe(want));

  it('searches ids and names without codes; groups all categories with matches only', () => {
    const items = [item('MIECZ', 'a.yml', { name: '&cOgnisty' }), item('KILOF', 'b.yml'), item('TARCZA', 'a.yml')];
    const cats = ['a.yml', 'b.yml', 'my-items.yml'];
    expect(listedItems(items, cats, '', ' OGNI ').groups.map((g) => [g.file, g.items.map((i) => i.id)])).toEqual([['a.yml', ['MIECZ']]]);
    expect(listedItems(items, cats, 'a.yml', '').flat.map((i) => i.id)).toEqual(['MIECZ', 'TARCZA']);
    expect(listedItems(items, cats, '', 'kil').groups[0].label).toBe('B');
  });

  it.each([
    ['', 'my-items.yml'],
    [' bronie ', 'bronie.yml'],
    ['X.YML', 'X.YML'],
  ])('file %j -> %j', (f, want) => expect(cleanFileName(f)).toBe(want));

  it('saves: refuses an empty id, drops bad enchantments, renames in place, replaces an equal entry', () => {
    const list = [item('A', 'my-items.yml'), item('B', 'x.yml')];
    expect(saveCustomItem(list, item(' ', 'x.yml'), null)).toEqual({ error: 'Podaj ID itemu (WIELKIMI LITERAMI).' });
    const got = saveCustomItem(list, { ...item(' nowy ', 'x'), enchants: [{ name: 'sharpness', level: 0 }, { name: '', level: 2 }, { name: 'looting', level: 300 }] }, null);
    expect(got.item).toMatchObject({ id: 'NOWY', file: 'x.yml', enchants: [{ name: 'looting', level: 300 }] });
    expect(got.status).toBe('Zapisano „NOWY" w aplikacji. Kliknij „Wyślij na serwer" u góry, żeby zmiana trafiła na serwer.');
    expect(saveCustomItem(list, item('Z', 'x.yml'), list[0]).list.map((i) => `${i.file}:${i.id}`)).toEqual(['x.yml:Z', 'x.yml:B']);
    expect(saveCustomItem(list, item('b', 'x.yml', { material: 'DIRT' }), null).list).toHaveLength(2);
  });

  it.each([
    [[item('A', 'my-items.yml'), item('a', 'x.yml')], null],
    [[item('A', 'my-items.yml'), item('a', 'my-items.yml')], 'ID itemu „a” się powtarza.'],
    [[item('A', '../../evil.yml')], 'Nazwa kategorii „../../evil.yml” może mieć tylko litery, cyfry oraz _ - . i kończyć się na .yml.'],
    [[item('A: B', 'my-items.yml')], 'ID itemu „A: B” może mieć tylko litery, cyfry oraz _ - .'],
    [[item('A', 'my-items.yml', { material: 'stone' })], 'Materiał „stone” w A może mieć tylko wielkie litery, cyfry oraz _.'],
    [[item('A', 'my-items.yml', { enchants: [{ name: 'x: y', level: 1 }] })], 'Enchant w A ma niepoprawną nazwę albo poziom.'],
  ])('problem %#', (items, want) => expect(customItemsProblem(items)).toBe(want));

  it.each([
    [[], null, 'Wysłano na serwer (bez zmian).'],
    [['my-items.yml', 'quests.yml'], { reply: '' }, 'Wysłano na serwer (Moje itemy, Questy). Przeładowano (RCON: OK).'],
    [['a.yml'], { error: 'RCON connect failed' }, 'Wysłano na serwer (A). RCON connect failed'],
  ])('sent status %#', (files, reload, want) => expect(sentStatus(files, reload)).toBe(want));

  it.each([
    [0, ''],
    [1, ' (1 zmieniona kategoria)'],
    [3, ' (3 zmienione kategorie)'],
  ])('label for %i changed', (n, want) => expect(changedLabel(n)).toBe(want));

  it('completes preset items with the defaults', () => {
    expect(itemsFromPreset([{ id: 'A', material: 'DIRT' }])).toEqual([item('A', 'my-items.yml', { material: 'DIRT' })]);
    expect(itemsFromPreset('x')).toEqual([]);
  });
});
