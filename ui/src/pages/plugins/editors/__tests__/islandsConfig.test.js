// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { dumpYaml, loadYaml } from '../../framework/yamlIo.js';
import { addBlockValue, defaultIslandConfig, islandConfigFromYaml, islandConfigToYaml, numberField } from '../islandsConfigModel.js';

const read = (text) => islandConfigFromYaml(loadYaml(text));
const write = (m) => dumpYaml(islandConfigToYaml(m));

describe('island settings file', () => {
  it('writes the defaults in section order and reads them back', () => {
    const text = write(defaultIslandConfig());
    expect(text).toMatch(/^tworzenie-wyspy:\n  domyslny-rozmiar: 50\n  cooldown-prob:\n    - od-proby: 1\n      sekundy: 0\n/);
    expect(Object.keys(loadYaml(text))).toEqual(['tworzenie-wyspy', 'border', 'teleport-bezpieczenstwo', 'timeouty', 'nazwa-wyspy', 'wyczyszczenie-terenu', 'wartosci-blokow', 'spawnery', 'sniffer']);
    expect(text).toContain("  koszt-bazowy-ilosc:\n    poziomy:\n      '1': 2500\n      '2': 5000\n      '3': 8500\n    domyslny: 17000\n");
    expect(text).toContain("    - id: BREEZE\n      nazwa-odmieniona: Breeze'ów\n      ikona: BREEZE_ROD\n      cena-w-sklepie: 100000\n");
    expect(text).toMatch(/sniffer:\n  promien-zbioru: 6\n.*\n  uprawy:\n    - WHEAT\n/s);
    expect(read(text)).toEqual(defaultIslandConfig());
  });

  it('a configuration without border reads the four values as 0 and writes them as 0', () => {
    const m = read('nazwa-wyspy:\n  max-dlugosc: 30\n');
    expect([0, 1, 2, 3].map((i) => m.numbers[numberField('border', ['przyrost-na-ulepszenie', 'koszt-za-blok', 'max-rozmiar', 'odstep-siatki-wysp'][i])])).toEqual([0, 0, 0, 0]);
    expect(m.numbers[numberField('nazwa-wyspy', 'max-dlugosc')]).toBe(30);
    expect(m.numbers[numberField('tworzenie-wyspy', 'domyslny-rozmiar')]).toBe(50);
    expect(m).toMatchObject({ cooldowns: [], blockValues: [], spawnerTypes: [], crops: [], costAmount: { levels: [], fallback: 0 } });
    expect(write(m)).toContain('border:\n  przyrost-na-ulepszenie: 0\n  koszt-za-blok: 0\n  max-rozmiar: 0\n  odstep-siatki-wysp: 0\n');
  });

  it.each([
    ['tworzenie-wyspy:\n  cooldown-prob: 5\n', /cooldown-prob: oczekiwano listy/],
    ['sniffer:\n  uprawy: WHEAT\n', /sniffer\.uprawy/],
    ['- a\n', /mapy YAML/],
    ['wartosci-blokow: [DIAMOND_BLOCK]\n', /^wartosci-blokow: oczekiwano mapy YAML/],
    ['border: 5\n', /^border: oczekiwano mapy YAML/],
  ])('refuses %j', (text, want) => expect(() => read(text)).toThrow(want));

  it.each([
    [' DIAMOND_BLOCK ', [['DIAMOND_BLOCK', 0], ['GOLD_BLOCK', 250]]],
    ['BEACON', [['DIAMOND_BLOCK', 800], ['GOLD_BLOCK', 250], ['BEACON', 0]]],
    ['  ', [['DIAMOND_BLOCK', 800], ['GOLD_BLOCK', 250]]],
  ])('adding block %j', (typed, want) => expect(addBlockValue([['DIAMOND_BLOCK', 800], ['GOLD_BLOCK', 250]], typed)).toEqual(want));
});
