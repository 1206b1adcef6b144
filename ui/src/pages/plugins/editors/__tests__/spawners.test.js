// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { loadYaml } from '../../framework/yamlIo.js';
import { writeSpawnersFile } from '../SpawnersPage.jsx';
import { curvePreview, defaultSpawners, newSpawnerType, spawnersCheck, spawnersFromYaml } from '../spawnersModel.js';

const read = (text) => spawnersFromYaml(loadYaml(text));

describe('spawners file', () => {
  it('writes the defaults, golden, and reads them back', () => {
    const text = writeSpawnersFile(defaultSpawners());
    expect(text).toMatch(/^typy:\n  COW:\n    encja: COW\n    nazwa-odmieniona: Krów\n    nazwa-pojedyncza: Krowa\n/);
    expect(text).toContain("  BREEZE:\n    encja: BREEZE\n    nazwa-odmieniona: Breeze'ów\n");
    expect(text).toMatch(
      /\nustawienia:\n  max-poziom: 5\n  limit-kolejki: 50\n  interwal-sekund-bazowy: 36\n  interwal-sekund-na-poziom: -4\n  ilosc-na-cykl-bazowa: 4\n  ilosc-na-cykl-na-poziom: 1\n  limit-spawnerow-na-wyspe: 10\n  promien-aktywnosci-gracza: 16\n  narzedzie-zbierania: STICK\n$/,
    );
    expect(read(text)).toEqual(defaultSpawners());
  });

  it.each([
    ['a type without names reads both as its id', 'typy:\n  PIGLIN:\n    encja: PIGLIN\n', [{ id: 'PIGLIN', entity: 'PIGLIN', plural: 'PIGLIN', singular: 'PIGLIN' }]],
    ['a null type reads all defaults', 'typy:\n  X:\n', [{ id: 'X', entity: 'COW', plural: 'X', singular: 'X' }]],
    ['an empty document has no types', '{}', []],
  ])('%s', (_n, text, want) => {
    const m = read(text);
    expect(m.types).toEqual(want);
    expect(m.settings).toEqual(defaultSpawners().settings);
  });

  it('reads numbers by the number rule and keeps unknown keys out', () => {
    const m = read('ustawienia:\n  max-poziom: "7"\n  limit-kolejki: abc\n  narzedzie-zbierania: BLAZE_ROD\n  inne: 1\n');
    expect(m.settings).toMatchObject({ 'max-poziom': 7, 'limit-kolejki': 50, 'narzedzie-zbierania': 'BLAZE_ROD' });
    expect(writeSpawnersFile(m)).not.toContain('inne');
  });

  it('refuses types that are not a mapping', () => expect(() => read('typy: [a]\n')).toThrow(/mapy YAML/));
});

describe('spawner rules', () => {
  const s = defaultSpawners().settings;
  it.each([
    [s, 'poz.1: 32s/5szt, poz.2: 28s/6szt, poz.3: 24s/7szt, poz.4: 20s/8szt, poz.5: 16s/9szt'],
    [{ ...s, 'interwal-sekund-na-poziom': -20, 'max-poziom': 3, 'ilosc-na-cykl-na-poziom': -3 }, 'poz.1: 16s/1szt, poz.2: 1s/0szt, poz.3: 1s/0szt'],
    [{ ...s, 'max-poziom': 0 }, ''],
  ])('preview %#', (settings, want) => expect(curvePreview(settings)).toBe(want));

  it.each([
    [defaultSpawners(), null],
    [{ ...defaultSpawners(), types: [...defaultSpawners().types, newSpawnerType()] }, 'Każdy typ musi mieć niepuste ID.'],
    [{ ...defaultSpawners(), types: [...defaultSpawners().types, { ...newSpawnerType(), id: 'cow' }] }, 'ID typu „cow” się powtarza.'],
  ])('check %#', (m, want) => expect(spawnersCheck(m)).toBe(want));
});
