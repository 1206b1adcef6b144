import fs from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { boneModelScale, exportFaces, mobPackFiles, packSafeName, blockFaceUv } from '../mobPackExport.js';
import { mobSaveSteps, writeMobPack } from '../writeMobPack.js';
import { sampleMob } from './sampleMob.js';

const GOLDEN = path.join(__dirname, 'golden', 'ember');
const one = (cube, extra = {}) => ({ id: 'm', texture: { width: 64, height: 64 }, ...extra,
  bones: [{ id: 'b', name: 'b', parent: null, pivot: [0, 0, 0], rotation: [0, 0, 0], cubes: [cube] }] });
const model = (files, p = 'assets/tessarin/models/mob/m/b.json') => JSON.parse(files[p]);
const faceUvs = (cube) => exportFaces(cube).map((f) => [f.name, blockFaceUv(f.uv, 64, 64)]);

describe('faces of an exported cube', () => {
  const cube = { id: 'c', from: [-4, -8, -4], size: [8, 8, 8], uv: [0, 0] };
  it.each([
    ['plain', cube, [['down', [2, 0, 4, 2]], ['up', [4, 2, 6, 0]], ['west', [2, 4, 0, 2]], ['north', [4, 4, 2, 2]], ['east', [6, 4, 4, 2]], ['south', [8, 4, 6, 2]]]],
    ['mirrored', { ...cube, mirror: true }, [['down', [4, 0, 2, 2]], ['up', [6, 2, 4, 0]], ['east', [0, 4, 2, 2]], ['north', [2, 4, 4, 2]], ['west', [4, 4, 6, 2]], ['south', [6, 4, 8, 2]]]],
  ])('%s', (_n, c, want) => expect(faceUvs(c)).toEqual(want));
  it.each([
    ['faces 0-4', { ...cube, faces: [0, 1, 2, 3, 4] }, 'east'],
    ['faces 0-4 mirrored', { ...cube, faces: [0, 1, 2, 3, 4], mirror: true }, 'west'],
  ])('%s drops %s', (_n, c, gone) => {
    const names = Object.keys(model(mobPackFiles(one(c))).elements[0].faces);
    expect(names).toHaveLength(5);
    expect(names).not.toContain(gone);
  });
  it('element corners, planes and empty cubes', () => {
    const el = model(mobPackFiles(one(cube))).elements[0];
    expect([el.from, el.to]).toEqual([[4, 0, 4], [12, 8, 12]]);
    expect(Object.keys(model(mobPackFiles(one({ ...cube, size: [8, 8, 0] }))).elements[0].faces)).toHaveLength(6);
    expect(model(mobPackFiles(one({ ...cube, size: [0, 0, 0] }))).elements).toEqual([]);
  });
  it('a bone reaching 48 units is shrunk by half and the display file says so', () => {
    const big = { id: 'c', from: [-48, -8, -4], size: [96, 8, 8], uv: [0, 0] };
    const files = mobPackFiles(one(big));
    const el = model(files).elements[0];
    expect(boneModelScale({ cubes: [big] })).toBe(0.5);
    expect([el.from[0], el.to[0]]).toEqual([-16, 32]);
    expect(JSON.parse(files['assets/tessarin/mobs/m.display.json']).bones.b.scale).toBe(0.5);
  });
  it('a variant exports every bone again with v shifted', () => {
    const files = mobPackFiles(one(cube, { variants: [{ id: 'v', name: 'V', uvOffset: [0, 64] }] }));
    const base = model(files).elements[0].faces.down.uv;
    const shifted = model(files, 'assets/tessarin/models/mob/m/b__v.json').elements[0].faces.down.uv;
    expect(shifted).toEqual([base[0], base[1] + 16, base[2], base[3] + 16]);
    expect(JSON.parse(files['assets/tessarin/mobs/m.display.json'])).toEqual({
      mob: 'm', bones: { b: { item: 'tessarin:mob_m__b', scale: 1, variants: { v: 'tessarin:mob_m__b__v' } } }, variants: [{ id: 'v' }],
    });
  });
});

describe('names', () => {
  it.each([['Ember Golem', 'ember_golem'], ['a.b-c_D', 'a.b-c_d'], ['żółw/../x', '___w_.._x']])('%s -> %s', (a, b) => expect(packSafeName(a)).toBe(b));
  it.each([
    ['bones', [{ id: 'Leg' }, { id: 'leg' }], undefined, /Części „Leg” i „leg”/],
    ['bones with spaces', [{ id: 'left leg' }, { id: 'left_leg' }], undefined, /ten sam plik „left_leg”/],
    ['bone meets bone in variant', [{ id: 'a' }, { id: 'a__v' }], [{ id: 'v', name: 'v', uvOffset: [0, 0] }], /w wariancie „v”/],
    ['variants', [{ id: 'a' }], [{ id: 'V', name: 'v', uvOffset: [0, 0] }, { id: 'v', name: 'w', uvOffset: [0, 0] }], /Warianty „V” i „v”/],
  ])('ids that share a safe file name are refused: %s', (_n, bones, variants, msg) => {
    const mob = { id: 'm', texture: { width: 64, height: 64 }, variants,
      bones: bones.map((b) => ({ ...b, name: b.id, parent: null, pivot: [0, 0, 0], rotation: [0, 0, 0], cubes: [{ id: `c${b.id}`, from: [0, 0, 0], size: [1, 1, 1], uv: [0, 0] }] })) };
    expect(() => mobPackFiles(mob)).toThrow(msg);
  });
  it('bones without cubes may share a safe name (they write nothing)', () => {
    const mob = one({ id: 'c', from: [0, 0, 0], size: [1, 1, 1], uv: [0, 0] });
    mob.bones.push({ id: 'J', name: 'j', parent: null, pivot: [0, 0, 0], rotation: [0, 0, 0], cubes: [] }, { id: 'j', name: 'j2', parent: null, pivot: [0, 0, 0], rotation: [0, 0, 0], cubes: [] });
    expect(Object.keys(mobPackFiles(mob))).toHaveLength(3);
  });
});

describe('golden export of the sample mob', () => {
  const files = mobPackFiles(sampleMob);
  if (process.env.UPDATE_GOLDEN) {
    fs.rmSync(GOLDEN, { recursive: true, force: true });
    for (const [p, t] of Object.entries(files)) { fs.mkdirSync(path.dirname(path.join(GOLDEN, p)), { recursive: true }); fs.writeFileSync(path.join(GOLDEN, p), t); }
  }
  const listed = (dir) => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => (e.isDirectory() ? listed(path.join(dir, e.name)) : [path.relative(GOLDEN, path.join(dir, e.name))]));
  it('writes exactly the golden files', () => {
    expect(Object.keys(files).sort()).toEqual(listed(GOLDEN).sort());
    for (const [p, t] of Object.entries(files)) expect(t, p).toBe(fs.readFileSync(path.join(GOLDEN, p), 'utf8'));
  });
});

describe('writing a saved mob', () => {
  const mob = { ...sampleMob, id: 'ember' };
  it('writes texture, document, files, item texture in order and stops at the first failure', async () => {
    const calls = [];
    const api = {
      rpWriteTextFile: async (d, p) => { calls.push(['text', p]); if (p.endsWith('head.json')) throw new Error('dysk pełny'); },
      rpSavePngBytes: async (d, p) => { calls.push(['png', p]); },
      rpMakeTransparent: async (d, p, w, h) => { calls.push(['clear', p, w, h]); },
    };
    await expect(writeMobPack('/p', mob, 'AAAA', api)).rejects.toThrow('dysk pełny');
    expect(calls.slice(0, 3)).toEqual([['png', 'assets/tessarin/textures/entity/ember.png'], ['text', 'assets/tessarin/mobs/ember.json'], ['text', 'assets/tessarin/models/mob/ember/body.json']]);
    expect(calls.at(-1)[1]).toMatch(/head\.json$/);
    const steps = mobSaveSteps(mob, null);
    expect(steps[0]).toEqual(['transparent', 'assets/tessarin/textures/entity/ember.png', { width: 64, height: 64 }]);
    expect(steps.at(-1)[1]).toBe('assets/tessarin/textures/item/mob/ember.png');
  });
  it.each(['', 'Ember', 'a/b'])('refuses the id %j', (id) => expect(() => mobSaveSteps({ ...mob, id }, null)).toThrow(/Identyfikator moba/));
});

describe('pack command shim', () => {
  it('passes calls to an existing wrapper and refuses a missing one', async () => {
    const { pickCommand } = await import('../packApi.js');
    const calls = [];
    const write = pickCommand({ rpWriteTextFile: async (...a) => { calls.push(a); return null; } }, 'rpWriteTextFile');
    await expect(write('/p', 'a.json', '{}')).resolves.toBeNull();
    expect(calls).toEqual([['/p', 'a.json', '{}']]);
    await expect(pickCommand({}, 'rpSavePngBytes')('/p', 'x.png', '')).rejects.toThrow('Niedostępne.');
  });
});
