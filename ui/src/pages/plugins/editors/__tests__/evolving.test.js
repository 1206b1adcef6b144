// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { loadYaml } from '../../framework/yamlIo.js';
import { enchantChoices, romanNumeral } from '../enchantments.js';
import { defaultTools, evolvingDefaultText } from '../evolvingDefaults.js';
import {
  addMilestone,
  evolvingCheck,
  evolvingFromYaml,
  linearProgression,
  movePoint,
  newEffect,
  newStat,
  newTool,
  saveTool,
  spreadEnchantLevels,
  statHint,
  writeEvolving,
} from '../evolvingModel.js';

const read = (text) => evolvingFromYaml(loadYaml(text));
const header = '# Zarzadzane przez ZUZOZIREROD. Wydawanie: @dajewoluujace <id> [gracz]. Przeladowanie: @reloadnarzedzia.\n';
const oneEffect = (e) => writeEvolving([{ ...newTool(), id: 'T', pasywne: [{ ...newEffect(), ...e }] }]).split('    pasywne:\n')[1];

describe('evolving tools file', () => {
  it('the default text explains the keys and reads as the eleven tools; a send writes the one-line header', () => {
    expect(evolvingDefaultText).toContain('# Typy: DUPLIKUJ_DROP, OBSZAR_KRUSZENIA (twardy limit 6 bloków), ZYLA_GORNICZA (twardy limit 32 bloki),');
    const tools = read(evolvingDefaultText);
    expect(tools).toEqual(defaultTools());
    expect(tools.map((t) => t.id)).toEqual([
      'KILOF_ODKRYWCY', 'SIEKIERA_BERSERKERA', 'KILOF_START', 'SIEKIERA_START', 'MOTYKA_START', 'MIECZ_START',
      'LOPATA_START', 'HELM_START', 'KLATA_START', 'NOGAWKI_START', 'BUTY_START',
    ]);
    expect(writeEvolving(tools)).toMatch(new RegExp(`^${header.replace(/[[\]().*+?^$]/g, '\\$&')}narzedzia:\n  KILOF_ODKRYWCY:\n`));
    expect(read(writeEvolving(tools))).toEqual(tools);
  });

  it('writes a tool with stats, enchantments, milestones and passives, golden', () => {
    const tool = {
      ...newTool(),
      id: 'MIECZ',
      kategoria: 'SWORD',
      material: 'DIAMOND_SWORD',
      nazwa: '&c"M"',
      model: ' tessarin:miecz ',
      glint: true,
      staty: [
        { ...newStat(), id: 'zajadlosc', nazwa: 'Zajadłość', naPoziom: 0.4, max: 10, enchant: 'sharpness', mnoznik: 0.3 },
        { ...newStat(), id: 's2', enchant: 'looting' },
      ],
      enchanty: [{ enchant: 'looting', progresja: [[1, 1], [15, 2]] }, { enchant: 'unbreaking', progresja: [] }],
      kamienie: [
        { level: 20, effects: [{ ...newEffect('AURA_MIKSTURY'), mikstura: ' strength ' }] },
        { level: 10, effects: [{ ...newEffect('PVP_BONUS_OBRAZENIA'), kwotaBazowa: 1 }] },
        { level: 25, effects: [] },
      ],
      czastki: ' FLAME ',
    };
    expect(writeEvolving([tool])).toBe(`${header}narzedzia:
  MIECZ:
    kategoria: SWORD
    material: DIAMOND_SWORD
    nazwa: "&c\\"M\\""
    model: "tessarin:miecz"
    glint: true
    max-poziom: 30
    exp-na-poziom: 50
    staty:
      - id: zajadlosc
        nazwa: "Zajadłość"
        bazowa: 0
        na-poziom: 0.4
        max: 10
        enchant: sharpness
        enchant-mnoznik: 0.3
      - id: s2
        nazwa: ""
        bazowa: 0
        na-poziom: 0
        max: 100
        enchant: looting
    enchanty:
      - enchant: looting
        progresja: {1: 1, 15: 2}
      - enchant: unbreaking
    kamienie-milowe:
      10:
        - typ: PVP_BONUS_OBRAZENIA
          kwota-bazowa: 1
      20:
        - typ: AURA_MIKSTURY
          mikstura: strength
    czastki-otoczenia: FLAME
`);
  });

  it.each([
    ['szansa-max 100 is left out', { szansaMax: 100 }, '      - typ: DUPLIKUJ_DROP\n'],
    ['szansa-max 0 is left out', { szansaMax: 0 }, '      - typ: DUPLIKUJ_DROP\n'],
    ['promien 4 and 0 are left out', { promien: 0, poziomMikstury: 0 }, '      - typ: DUPLIKUJ_DROP\n'],
    ['a chance progression replaces the linear keys', { szansaBazowa: 5, szansaMax: 50, szansaProgresja: [[6, 8], [15, 12]] }, '      - typ: DUPLIKUJ_DROP\n        szansa-progresja: {6: 8, 15: 12}\n'],
    ['an amount progression replaces the linear keys', { kwotaBazowa: 5, kwotaProgresja: [[1, 2]] }, '      - typ: DUPLIKUJ_DROP\n        kwota-progresja: {1: 2}\n'],
    [
      'every other key in order',
      { szansaBazowa: 1, szansaNaPoziom: 0.5, szansaMax: 20, kwotaNaPoziom: 2, mikstura: 'haste', poziomMikstury: 1, czastka: 'HEART', dzwiek: 'X', promien: 6, przedmiotMaterial: 'DIAMOND', przedmiotCustomId: 'MOJ' },
      '      - typ: DUPLIKUJ_DROP\n        szansa-bazowa: 1\n        szansa-na-poziom: 0.5\n        szansa-max: 20\n        kwota-na-poziom: 2\n        mikstura: haste\n        poziom-mikstury: 1\n        czastka: HEART\n        dzwiek: X\n        promien: 6\n        przedmiot-material: DIAMOND\n        przedmiot-custom-id: MOJ\n',
    ],
  ])('%s', (_n, e, want) => expect(oneEffect(e)).toBe(want));

  it('reads missing keys as the defaults: szansa-max 0 written away reads back as 100, a stat name from its id', () => {
    const [t] = read('narzedzia:\n  T:\n    staty:\n      - id: moc\n    pasywne:\n      - typ: MAGNES\n    kamienie-milowe:\n      20: [ {typ: PIORUN} ]\n      5: []\n');
    expect(t).toMatchObject({ kategoria: 'PICKAXE', material: 'DIAMOND_PICKAXE', maxPoziom: 30, expNaPoziom: 50 });
    expect(t.staty).toEqual([{ ...newStat(), id: 'moc', nazwa: 'moc' }]);
    expect(t.pasywne).toEqual([newEffect('MAGNES')]);
    expect(t.kamienie.map((k) => k.level)).toEqual([5, 20]);
    expect(writeEvolving([t])).toContain('    kamienie-milowe:\n      20:\n        - typ: PIORUN\n');
  });

  it.each([
    ['{}', []],
    ['narzedzia:\n  T:\n    staty: x\n', /T\.staty: oczekiwano listy/],
    ['narzedzia:\n  T:\n    enchanty:\n      - progresja: [1]\n', /oczekiwano mapy poziom/],
    ['narzedzia:\n  T:\n    kamienie-milowe: [1]\n', /kamienie-milowe/],
  ])('%j', (text, want) => (Array.isArray(want) ? expect(read(text)).toEqual(want) : expect(() => read(text)).toThrow(want)));
});

describe('evolving tool rules', () => {
  it('linearProgression and spreadEnchantLevels', () => {
    expect(linearProgression({ base: 5, perLevel: 0.2, cap: 12, maxLevel: 30, points: 4 })).toEqual([[1, 5.2], [11, 7.2], [20, 9], [30, 11]]);
    expect(linearProgression({ base: 5, perLevel: 1, cap: 8, maxLevel: 30, points: 0 })).toEqual([[1, 6]]);
    expect(linearProgression({ base: 1, perLevel: 1, maxLevel: 2, points: 4 })).toEqual([[1, 2], [2, 3]]);
    expect(spreadEnchantLevels(30, 3)).toEqual([[1, 1], [16, 2], [30, 3]]);
    expect(spreadEnchantLevels(30, 1)).toEqual([[1, 1]]);
    expect(spreadEnchantLevels(0, 2)).toEqual([[1, 2]]);
    // A count typed as 10^9 over as many levels makes a bounded number of points.
    const many = linearProgression({ base: 0, perLevel: 1, maxLevel: 1e9, points: 1e9 });
    expect([many.length, many[0], many[many.length - 1]]).toEqual([1000, [1, 1], [1e9, 1e9]]);
    const levels = spreadEnchantLevels(1e9, 1e9);
    expect([levels.length, levels[levels.length - 1]]).toEqual([255, [1e9, 255]]);
  });

  it('moving a point replaces a value already on the target level', () => {
    expect(movePoint([[1, 5], [10, 7], [20, 9]], 20, 10)).toEqual([[1, 5], [10, 9]]);
  });

  it.each([
    [{ ...newStat(), max: 15, enchant: 'efficiency', mnoznik: 0.25 }, 'Na max poziomie (staty=15): Wydajność 3'],
    [{ ...newStat(), max: 10, enchant: 'mending', mnoznik: 0.3 }, 'Na max poziomie (staty=10): mending 3'],
  ])('stat hint %#', (s, want) => expect(statHint(s)).toBe(want));

  it('offers a key from outside the list as such', () => {
    expect(enchantChoices('depth_strider')[0]).toEqual(['depth_strider', 'depth_strider (spoza listy)']);
    expect(enchantChoices('efficiency')).toHaveLength(35);
    expect([0, 1, 4, 10, 11, -1].map(romanNumeral)).toEqual(['', 'I', 'IV', 'X', '11', '-1']);
  });

  it.each([
    [null, [10], null],
    ['0', [10], null],
    ['abc', [10], null],
    ['10', [10], 'Kamień milowy na poziomie 10 już istnieje.'],
    [' 5 ', [5, 10], null],
  ])('milestone answer %j', (answer, levels, error) => {
    const got = addMilestone([{ level: 10, effects: [] }], answer);
    expect(got.kamienie.map((k) => k.level)).toEqual(levels);
    expect(got.error ?? null).toBe(error);
  });

  it('saving drops empty milestones, keeps the later of one level, and replaces the edited tool', () => {
    const e = newEffect();
    const form = { ...newTool(), id: ' nowy ', kamienie: [{ level: 5, effects: [e] }, { level: 3, effects: [] }, { level: 5, effects: [e, e] }] };
    const got = saveTool([{ ...newTool(), id: 'A' }], form, null).list;
    expect(got.map((t) => t.id)).toEqual(['A', 'NOWY']);
    expect(got[1].kamienie).toEqual([{ level: 5, effects: [e, e] }]);
    expect(saveTool(got, { ...got[1], id: 'B' }, 'A').list.map((t) => t.id)).toEqual(['B', 'NOWY']);
    expect(saveTool([], { ...newTool(), id: '' }, null)).toEqual({ error: 'Podaj ID narzędzia (WIELKIMI LITERAMI).' });
  });

  it.each([
    [defaultTools(), null],
    [[{ ...newTool(), id: 'A' }, { ...newTool(), id: 'a' }], 'ID narzędzia „a” się powtarza.'],
    [[{ ...newTool(), id: 'A', material: 'x: y' }], 'Wartość „x: y” w A może mieć tylko litery, cyfry oraz _ - .'],
    [[{ ...newTool(), id: 'A', pasywne: [{ ...newEffect(), czastka: '&boom' }] }], 'Wartość „&boom” w A może mieć tylko litery, cyfry oraz _ - .'],
  ])('check %#', (tools, want) => expect(evolvingCheck(tools)).toBe(want));
});
