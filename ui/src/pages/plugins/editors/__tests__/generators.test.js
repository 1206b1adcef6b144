// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { loadYaml } from '../../framework/yamlIo.js';
import {
  DIRECT,
  PASS,
  defaultGenerators,
  generatorsCheck,
  generatorsDefaultText,
  generatorsFromYaml,
  newGenerator,
  removeGenerator,
  saveGenerator,
  writeGenerators,
} from '../generatorsModel.js';

const read = (text) => generatorsFromYaml(loadYaml(text));
const header =
  '# Zarzadzane przez ZUZOZIREROD. Silnik T2-T4, dodatkowy obok GENERATOR_BRUK_T1/GENERATOR_KRUCHY_T1\n' +
  '# (te dwa zostaja w custom-items.yml, edytowane w zakladce Custom itemy).\n' +
  '# Wydawanie: @dajgenerator <id> [gracz]. Przeladowanie: @reloadgeneratory.\n';

describe('generators file', () => {
  it('the default text starts with a comment and reads as the six default generators', () => {
    expect(generatorsDefaultText.startsWith('# ')).toBe(true);
    expect(read(generatorsDefaultText)).toEqual(defaultGenerators());
    expect(writeGenerators(read(generatorsDefaultText))).toBe(header + generatorsDefaultText.slice(generatorsDefaultText.indexOf('generatory:\n')));
  });

  it('writes one generator of each mode, golden', () => {
    const [bruk, , , kruchy] = defaultGenerators();
    expect(writeGenerators([bruk, kruchy])).toBe(`${header}generatory:
  GENERATOR_BRUK_T2:
    tryb: PRZEPUSZCZAJACY
    material-generatora: ANDESITE
    material-bazowe: COBBLESTONE
    narzedzie: PICKAXE
    odnowa-tickow: 13
    nazwa: "&6&lGenerator Bruku [T2]"
    lore:
      - "&7Postaw na wyspie - co jakiś czas"
      - "&7można wykopać z niego bruk (cobblestone)."
      - "&7Blok sam się odbudowuje po wykopaniu."
      - ""
      - "&eKopie się WYŁĄCZNIE kilofem."
    bonus-dropy:
      - material: RAW_IRON
        szansa-procent: 8
        ilosc-min: 1
        ilosc-max: 1
  GENERATOR_KRUCHY_T2:
    tryb: BEZPOSREDNI
    material-generatora: SMOOTH_SANDSTONE
    narzedzie: SHOVEL
    odnowa-tickow: 13
    nazwa: "&6&lGenerator Kruchych Surowców [T2]"
    lore:
      - "&7Postaw na wyspie - co jakiś czas"
      - "&7można wykopać z niego piasek lub żwir."
      - "&7Blok sam się odbudowuje po wykopaniu."
      - ""
      - "&eKopie się WYŁĄCZNIE łopatą."
    baza-dropy:
      - material: SAND
        ilosc-min: 3
        ilosc-max: 3
      - material: GRAVEL
        ilosc-min: 3
        ilosc-max: 3
    bonus-dropy:
      - material: CLAY_BALL
        szansa-procent: 10
        ilosc-min: 1
        ilosc-max: 2
`);
  });

  it.each([
    ['a blank mapping', 'other: 1\n', []],
    ['a null generator', 'generatory:\n  G:\n', [{ ...newGenerator(), id: 'G', materialGeneratora: 'STONE', materialBazowe: '', odnowa: 15 }]],
  ])('reads %s', (_n, text, want) => expect(read(text)).toEqual(want));

  it('reads drop defaults: no chance, max from min, STONE', () => {
    const [g] = read('generatory:\n  G:\n    bonus-dropy:\n      - ilosc-min: 3\n      - material: DIRT\n        szansa-procent: ~\n');
    expect(g.bonusDropy).toEqual([
      { material: 'STONE', chance: null, min: 3, max: 3 },
      { material: 'DIRT', chance: null, min: 1, max: 1 },
    ]);
  });

  it('a null lore line comes back as the quoted text "null"', () => {
    const list = read('generatory:\n  G:\n    lore:\n      -\n      - 5\n');
    expect(list[0].lore).toEqual(['null', '5']);
    expect(writeGenerators(list)).toContain('    lore:\n      - "null"\n      - "5"\n');
  });

  it('a base material kept while the mode does not use it is not written; switching back brings it back', () => {
    const [g] = defaultGenerators();
    const direct = { ...g, tryb: DIRECT, bazaDropy: [{ material: 'SAND', chance: 4, min: 1, max: 1 }] };
    const text = writeGenerators([direct]);
    expect(text).not.toContain('material-bazowe');
    expect(text).toContain('    baza-dropy:\n      - material: SAND\n        szansa-procent: 4\n');
    expect(writeGenerators([{ ...direct, tryb: PASS }])).toContain('    material-bazowe: COBBLESTONE\n');
    expect(writeGenerators([{ ...direct, tryb: PASS }])).not.toContain('baza-dropy');
  });

  it('quotes names holding quotes and backslashes so they read back', () => {
    const g = { ...newGenerator(), id: 'X', nazwa: 'a "b" \\c', lore: ['x: y'] };
    expect(read(writeGenerators([g]))[0]).toMatchObject({ nazwa: 'a "b" \\c', lore: ['x: y'] });
  });

  it.each([
    ['lore as a text', 'generatory:\n  G:\n    lore: abc\n', /G\.lore: oczekiwano listy YAML/],
    ['drops as a mapping', 'generatory:\n  G:\n    bonus-dropy:\n      a: 1\n', /G\.bonus-dropy: oczekiwano listy YAML, a jest mapa/],
    ['generatory as a list', 'generatory:\n  - a\n', /nie zawiera mapy YAML/],
  ])('refuses %s', (_n, text, want) => expect(() => read(text)).toThrow(want));
});

describe('saving, removing and checking generators', () => {
  const list = defaultGenerators().slice(0, 2);
  it.each([
    ['empty id', { ...newGenerator(), id: '  ' }, 'Podaj ID generatora (WIELKIMI LITERAMI).'],
    ['blank base material', { ...newGenerator(), id: 'A', materialBazowe: ' ' }, 'Tryb PRZEPUSZCZAJACY wymaga material-bazowe.'],
    ['direct without base drops', { ...newGenerator(), id: 'A', tryb: DIRECT }, 'Tryb BEZPOSREDNI wymaga co najmniej jednego wpisu w baza-dropy.'],
  ])('refuses %s', (_n, form, want) => expect(saveGenerator(list, form, null)).toEqual({ error: want }));

  it('appends a new one with the id trimmed and upper-cased, replaces the edited one in place', () => {
    expect(saveGenerator(list, { ...newGenerator(), id: ' nowy ' }, null).list.map((g) => g.id)).toEqual([list[0].id, list[1].id, 'NOWY']);
    const renamed = saveGenerator(list, { ...list[0], id: 'RENAMED' }, list[0].id).list;
    expect(renamed.map((g) => g.id)).toEqual(['RENAMED', list[1].id]);
    expect(removeGenerator([...list, list[0]], list[0].id).map((g) => g.id)).toEqual([list[1].id]);
  });

  it.each([
    [defaultGenerators(), null],
    [[...list, { ...list[0] }], 'ID generatora „GENERATOR_BRUK_T2” się powtarza.'],
    [[{ ...list[0], id: 'A: B' }], 'ID generatora „A: B” może mieć tylko litery, cyfry oraz _ - .'],
    [[{ ...list[0], bonusDropy: [{ material: 'X #y', chance: 1, min: 1, max: 1 }] }], 'Materiał „X #y” w GENERATOR_BRUK_T2 może mieć tylko litery, cyfry oraz _ - .'],
    [[{ ...list[0], tryb: DIRECT, materialBazowe: 'bad: x', bazaDropy: [{ material: 'SAND', chance: null, min: 1, max: 1 }] }], null],
  ])('check %#', (l, want) => expect(generatorsCheck(l)).toBe(want));
});
