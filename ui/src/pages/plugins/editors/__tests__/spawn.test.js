// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { loadYaml } from '../../framework/yamlIo.js';
import {
  defaultSpawnModel,
  loadSpawnFiles,
  newArea,
  newWarp,
  parseAreas,
  parseSpawnPoint,
  parseWarps,
  plainOrQuoted,
  sendSpawnFiles,
  spawnCheck,
  spawnFileTexts,
  writeAreas,
  writeSpawnPoint,
  writeWarps,
} from '../spawnModel.js';

const folder = '/srv/plugins/TessarinSpawn';

describe('spawn files: reading', () => {
  it.each([
    ['a blank file', '', { world: 'world', x: 0, y: 64, z: 0, yaw: 0, pitch: 0 }],
    ['comments only', '# nic\n', { world: 'world', x: 0, y: 64, z: 0, yaw: 0, pitch: 0 }],
    ['numbers by numeric conversion', 'world: lobby\nx: "12.5"\ny: abc\nz: -3\nyaw: 90\npitch: 1e1\n', { world: 'lobby', x: 12.5, y: 64, z: -3, yaw: 90, pitch: 10 }],
    ['a numeric world as its text', 'world: 7\n', { world: '7', x: 0, y: 64, z: 0, yaw: 0, pitch: 0 }],
  ])('the spawn point: %s', (_n, text, want) => expect(parseSpawnPoint(text)).toEqual(want));

  it('warps keep file order and take defaults per key', () => {
    expect(parseWarps('zeta:\n  x: 5\nalfa:\n  world: nether\n  y: 70\npusty:\n')).toEqual([
      { name: 'zeta', world: 'world', x: 5, y: 64, z: 0, yaw: 0, pitch: 0 },
      { name: 'alfa', world: 'nether', x: 0, y: 70, z: 0, yaw: 0, pitch: 0 },
      { name: 'pusty', world: 'world', x: 0, y: 64, z: 0, yaw: 0, pitch: 0 },
    ]);
    expect(parseWarps('')).toEqual([]);
  });

  it('an area without moby-agresywne reads it as true', () => {
    expect(parseAreas('rynek:\n  x1: -10\n  y2: 100\n  moby-pasywne: false\n')).toEqual([{ name: 'rynek', world: 'world', x1: -10, y1: 0, z1: 0, x2: 0, y2: 100, z2: 0, passive: false, hostile: true }]);
  });

  it.each([
    ['broken YAML', parseWarps, 'a: [\n', /unexpected end of the stream/],
    ['a list root', parseAreas, '- a\n', /mapy YAML/],
    ['a repeated key', parseWarps, 'a:\n  x: 1\na:\n  x: 2\n', /duplicated mapping key/],
  ])('%s is refused', (_n, parse, text, want) => expect(() => parse(text)).toThrow(want));
});

describe('spawn files: writing', () => {
  const model = {
    spawnPoint: { world: 'world', x: 100.5, y: 65, z: -20, yaw: 180, pitch: -0 },
    warps: [
      { name: 'kopalnia', world: 'world', x: 10, y: 12, z: -300, yaw: 90, pitch: 0 },
      { name: 'end', world: 'world_the_end', x: 0, y: 64, z: 0, yaw: 0, pitch: 0 },
    ],
    areas: [{ name: 'spawn', world: 'world', x1: -50, y1: 0, z1: -50, x2: 50, y2: 255, z2: 50, passive: true, hostile: false }],
  };

  it('golden files', () => {
    expect(spawnFileTexts(model)).toEqual({
      'spawn.yml': 'world: world\nx: 100.5\ny: 65\nz: -20\nyaw: 180\npitch: 0\n',
      'warps.yml':
        'kopalnia:\n  world: world\n  x: 10\n  y: 12\n  z: -300\n  yaw: 90\n  pitch: 0\nend:\n  world: world_the_end\n  x: 0\n  y: 64\n  z: 0\n  yaw: 0\n  pitch: 0\n',
      'obszary.yml': 'spawn:\n  world: world\n  x1: -50\n  y1: 0\n  z1: -50\n  x2: 50\n  y2: 255\n  z2: 50\n  moby-pasywne: true\n  moby-agresywne: false\n',
    });
  });

  it('reads back what it writes, defaults included', () => {
    expect(parseSpawnPoint(writeSpawnPoint(model.spawnPoint))).toEqual({ ...model.spawnPoint, pitch: 0 });
    expect(parseWarps(writeWarps(model.warps))).toEqual(model.warps);
    expect(parseAreas(writeAreas(model.areas))).toEqual(model.areas);
    const fresh = [{ ...newArea(), name: 'a' }];
    expect(writeAreas(fresh)).toContain('  moby-agresywne: true\n');
    expect(parseAreas(writeAreas(fresh))).toEqual(fresh);
    expect(parseWarps(writeWarps([{ ...newWarp(), name: 'w' }]))).toEqual([{ ...newWarp(), name: 'w' }]);
  });

  it('no warps write a single newline that reads back as none', () => {
    expect(writeWarps([])).toBe('\n');
    expect(writeAreas([])).toBe('\n');
    expect(parseWarps('\n')).toEqual([]);
  });

  it.each([
    ['world', 'world'],
    ['world_nether', 'world_nether'],
    ['a: b', '"a: b"'],
    ['&x', '"&x"'],
    ['true', '"true"'],
    ['012', '"012"'],
    [' lead', '" lead"'],
    ['say "hi"', 'say "hi"'],
  ])('a world or name %j is written as %s and reads back', (text, want) => {
    expect(plainOrQuoted(text)).toBe(want);
    expect(parseSpawnPoint(`world: ${plainOrQuoted(text)}\n`).world).toBe(text);
  });
});

describe('spawn checks', () => {
  const w = (name) => ({ ...newWarp(), name });
  const a = (name) => ({ ...newArea(), name });
  it.each([
    [defaultSpawnModel(), null],
    [{ ...defaultSpawnModel(), warps: [w('a'), w('b')], areas: [a('a')] }, null],
    [{ ...defaultSpawnModel(), warps: [w('a'), w('A')] }, 'Nazwa warpu „A” się powtarza.'],
    [{ ...defaultSpawnModel(), warps: [w(' a')] }, 'Nazwa warpu „ a” może mieć tylko litery, cyfry oraz _ - .'],
    [{ ...defaultSpawnModel(), areas: [a('x: y')] }, 'Nazwa obszaru „x: y” może mieć tylko litery, cyfry oraz _ - .'],
  ])('%#', (m, want) => expect(spawnCheck(m)).toBe(want));
});

describe('spawn files on the server', () => {
  const reader = (files) => async (path) => {
    const f = files[path];
    if (f === undefined) throw 'No such file: No such file';
    if (f instanceof Error) throw f.message;
    return f;
  };

  it('missing files read as defaults; present ones are parsed', async () => {
    expect(await loadSpawnFiles(reader({}), folder)).toEqual(defaultSpawnModel());
    const m = await loadSpawnFiles(reader({ [`${folder}/warps.yml`]: 'a:\n  x: 1\n' }), folder);
    expect(m.warps).toEqual([{ ...newWarp(), name: 'a', x: 1 }]);
  });

  it.each([
    ['a failed read', new Error('Permission denied'), /^Nie udało się wczytać obszary\.yml: Permission denied/],
    ['broken YAML', 'a: [\n', new RegExp(`^Plik ${folder}/obszary\\.yml ma błąd YAML - nic nie zostało zapisane\\. unexpected end of the stream`)],
  ])('%s fails the load', async (_n, file, want) => {
    await expect(loadSpawnFiles(reader({ [`${folder}/obszary.yml`]: file }), folder)).rejects.toThrow(want);
  });

  it('an entry of obszary.yml that is not a mapping is no area and is written back as it was', async () => {
    const path = `${folder}/obszary.yml`;
    const text = 'debug: false\nrynek:\n  x1: 1\n  x2: 5\nnotatka: [a, b]\n';
    const m = await loadSpawnFiles(reader({ [path]: text }), folder);
    expect(m.areas.map((x) => x.name)).toEqual(['rynek']);
    const send = async (areas) => {
      const written = {};
      await sendSpawnFiles(async (p, t) => (written[p] = t), folder, { ...m, areas }, { [path]: text });
      return loadYaml(written[path]);
    };
    const moved = await send([{ ...m.areas[0], x2: 9 }]);
    expect(moved).toEqual({ debug: false, rynek: { ...loadYaml(writeAreas([{ ...m.areas[0], x2: 9 }])).rynek }, notatka: ['a', 'b'] });
    expect(Object.keys(moved)).toEqual(['debug', 'rynek', 'notatka']);
    // With every area removed, the other entries still stay.
    expect(await send([])).toEqual({ debug: false, notatka: ['a', 'b'] });
  });

  it('sends the three files', async () => {
    const written = {};
    await sendSpawnFiles(async (p, t) => (written[p] = t), folder, defaultSpawnModel());
    expect(written).toEqual({
      [`${folder}/spawn.yml`]: 'world: world\nx: 0\ny: 64\nz: 0\nyaw: 0\npitch: 0\n',
      [`${folder}/warps.yml`]: '\n',
      [`${folder}/obszary.yml`]: '\n',
    });
  });
});
