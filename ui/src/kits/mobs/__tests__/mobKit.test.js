import { describe, expect, it } from 'vitest';
import {
  autoLayoutUv, blankMob, chainPresets, chainSegments, checkMob, checkSummary, fixOverlaps, jointGaps, layeredCone, mirrorBones,
  mobFromVanilla, mobToEntityModel, orbitRig, overlappingFaces, placeNewCubes, roundedBox, shapeCubes, shapePresets, uvOccupancy,
} from '../mobKit.js';
import { boneMatrices } from '../mobModel.js';
import { origin } from '../mat4.js';

const bone = (id, cubes = [], extra = {}) => ({ id, name: id, parent: null, pivot: [0, 24, 0], rotation: [0, 0, 0], cubes, ...extra });
const cube = (id, from, size, uv = [0, 0], extra = {}) => ({ id, from, size, uv, ...extra });
const mobOf = (bones, extra = {}) => ({ format_version: 1, id: 'm', name: 'm', texture: { width: 64, height: 64 }, bones, animations: [], ...extra });

describe('construction', () => {
  it('blank mob', () => {
    const m = blankMob('nowy mob');
    expect(m).toMatchObject({ format_version: 1, id: '', name: 'nowy mob', texture: { width: 64, height: 64 }, animations: [] });
    expect(m.bones[0]).toMatchObject({ name: 'body', parent: null, pivot: [0, 24, 0], cubes: [{ from: [-4, -8, -4], size: [8, 8, 8], uv: [0, 0] }] });
  });
  it('vanilla conversion there and back', () => {
    const model = { id: 'golem#main', flip: true, layers: [
      { t: [64, 32], p: { k: { body: { o: [0, 12, 0], r: [Math.PI / 2, 0, 0], c: [{ u: [0, 0], f: [-4, -4, -2], s: [8, 8, 4], g: 0.5, m: true, v: [0, 1] }], k: { body: { o: [1, 2, 3], s: [2, 2, 2], c: [] } } } } } },
      { t: [64, 32], p: { c: [] } },
    ] };
    const m = mobFromVanilla(model, 'Golem');
    expect(m.bones.map((b) => b.name)).toEqual(['root', 'body', 'body_2', 'layer_2']);
    expect(m.bones[1]).toMatchObject({ parent: m.bones[0].id, pivot: [0, 12, 0], rotation: [90, 0, 0] });
    expect(m.bones[1].cubes[0]).toMatchObject({ from: [-4, -4, -2], size: [8, 8, 4], grow: [0.5, 0.5, 0.5], mirror: true, faces: [0, 1] });
    expect(m.bones[2].scale).toEqual([2, 2, 2]);
    expect(m).toMatchObject({ base: 'golem#main', texture: { width: 64, height: 32 } });
    const back = mobToEntityModel({ ...m, bones: m.bones.map((b) => (b.name === 'body' ? { ...b, cubes: [{ ...b.cubes[0], rotation: { axis: 'z', angle: 22.5 } }] } : b)) }, { [m.bones[1].id]: { position: [1, 0, 0] } });
    expect(back).toMatchObject({ id: 'mob', flip: true, layers: [{ t: [64, 32] }] });
    const root = back.layers[0].p.k[m.bones[0].id];
    const body = root.k[m.bones[1].id];
    expect(body.o).toEqual([1, 12, 0]);
    expect(body.r[0]).toBeCloseTo(Math.PI / 2, 9);
    expect(body.c[0]).toEqual({ u: [0, 0], f: [-4, -4, -2], s: [8, 8, 4], g: [0.5, 0.5, 0.5], m: 1, v: [0, 1], q: [2, 22.5] });
    expect(Object.keys(back.layers[0].p.k)).toHaveLength(2);
  });
  it.each([
    ['plain when the inset does not fit', [[-1, 0, -1], [2, 4, 2], 'y'], [{ from: [-1, 0, -1], size: [2, 4, 2] }]],
    ['rounded along y', [[-3, -8, -3], [6, 8, 6], 'y'], [
      { from: [-2, -8, -3], size: [4, 8, 6] },
      { from: [-3, -8, -2], size: [1, 8, 4], faces: [0, 1, 2, 3, 4] },
      { from: [2, -8, -2], size: [1, 8, 4], faces: [0, 1, 2, 3, 5] }]],
    ['rounded along x', [[-6, -3, -3], [12, 6, 6], 'x'], [
      { from: [-6, -2, -3], size: [12, 4, 6] },
      { from: [-6, -3, -2], size: [12, 1, 4], faces: [0, 2, 3, 4, 5] },
      { from: [-6, 2, -2], size: [12, 1, 4], faces: [1, 2, 3, 4, 5] }]],
  ])('roundedBox %s', (_n, args, want) => expect(roundedBox(...args)).toEqual(want));
  it('layered cone and shapes', () => {
    const cone = layeredCone([4, 3, 2, 1], 3);
    expect(cone.length).toBe(3 + 3 + 1 + 1);
    expect(cone.at(-1)).toEqual({ from: [-1, -12, -1], size: [2, 3, 2] });
    expect(shapePresets).toHaveLength(16);
    expect(shapeCubes('spike')).toHaveLength(4);
    expect(shapeCubes('nothing')).toEqual([]);
  });
  it('chains: tail preset, overlap and 1 × 1 sections', () => {
    const tail = chainSegments({ ...chainPresets[0], start: [0, -4, 4], parent: 'p' }, mobOf([bone('ogon1')]));
    expect(tail.map((b) => b.name)).toEqual(['ogon1_2', 'ogon2', 'ogon3', 'ogon4', 'ogon5']);
    expect(tail[0]).toMatchObject({ parent: 'p', pivot: [0, -4, 4], rotation: [0, 0, 0] });
    expect(tail[1]).toMatchObject({ parent: tail[0].id, pivot: [0, 0, 4], rotation: [-8, 0, 0] });
    expect(tail[0].cubes).toHaveLength(3);
    expect(tail[0].cubes[0]).toMatchObject({ from: [-1.5, -2.5, 0], size: [3, 5, 4] });
    expect(tail[1].cubes[0].from[2]).toBeCloseTo(-1, 9);
    const thin = chainSegments({ name: 'c', dir: 'up', segments: 4, length: 10, from: [1, 1], to: [1, 1], bend: [12, 0, 0] });
    for (const b of thin) expect(b.cubes).toEqual([expect.objectContaining({ from: [-0.5, -3, -0.5], size: [1, 3, 1] })]);
    expect(thin[1].pivot).toEqual([0, -3, 0]);
  });
  it('mirror copies a subtree with swapped names, negated x and toggled mirror', () => {
    const arm = bone('ra', [cube('c1', [1, 0, 0], [3, 4, 4])], { name: 'right_arm', pivot: [5, 2, 0], rotation: [10, 20, 30] });
    const hand = bone('rh', [cube('c2', [0, 0, 0], [1, 1, 1], [0, 0], { mirror: true })], { name: 'hand', parent: 'ra' });
    const m = mobOf([bone('body'), { ...arm, parent: 'body' }, hand, bone('la', [], { name: 'left_arm' })]);
    const copy = mirrorBones(m, 'ra');
    expect(copy.map((b) => b.name)).toEqual(['left_arm_2', 'hand_lustro']);
    expect(copy[0]).toMatchObject({ parent: 'body', pivot: [-5, 2, 0], rotation: [10, -20, -30] });
    expect(copy[0].cubes[0]).toMatchObject({ from: [-4, 0, 0], mirror: true, uv: [0, 0] });
    expect(copy[1].parent).toBe(copy[0].id);
    expect(copy[1].cubes[0].mirror).toBeUndefined();
  });
  it('orbit rig and its spin', () => {
    const { bones, addSpin } = orbitRig(mobOf([bone('orbita')]), 'root', 4, 6, -10);
    expect(bones.map((b) => b.name)).toEqual(['orbita_2', 'orbita_1', 'orbita_2_2', 'orbita_3', 'orbita_4']);
    expect(bones[2].pivot).toEqual([0, 0, 6]);
    const a = addSpin({ id: 'a', name: 'a', length: 2, loop: true, tracks: {} });
    expect(a.tracks[bones[0].id].rotation).toEqual([{ t: 0, v: [0, 0, 0] }, { t: 2, v: [0, 360, 0] }]);
  });
});

describe('texture nets', () => {
  it('occupancy marks clipped net rectangles', () => {
    const m = mobOf([bone('b', [cube('a', [0, 0, 0], [1, 1, 1], [62.5, 0]), cube('x', [0, 0, 0], [4, 4, 4])])]);
    const g = uvOccupancy(m, 64, 64, new Set(['x']));
    expect(g.reduce((s, v) => s + v, 0)).toBe(2 * 2);
    expect(g[62] + g[63] + g[64 + 62]).toBe(3);
  });
  it('auto layout: widest 90 gives 128 wide; shelves by height', () => {
    const m = mobOf([bone('b', [cube('small', [0, 0, 0], [2, 2, 2]), cube('wide', [0, 0, 0], [40, 2, 5]), cube('tall', [0, 0, 0], [4, 20, 4])])]);
    const r = autoLayoutUv(m);
    expect(r).toEqual({ uv: { tall: [0, 0], wide: [16, 0], small: [106, 0] }, width: 128, height: 64 });
  });
  it('placeNewCubes doubles up to four times and returns the last size', () => {
    const huge = cube('new', [0, 0, 0], [200, 200, 200]);
    const m = mobOf([bone('b', [huge])]);
    expect(placeNewCubes(m, ['new'])).toEqual({ uv: {}, width: 256, height: 256 });
    const m2 = mobOf([bone('b', [cube('old', [0, 0, 0], [8, 8, 8]), cube('new', [0, 0, 0], [4, 4, 4])])]);
    expect(placeNewCubes(m2, ['new'])).toEqual({ uv: { new: [32, 0] }, width: 64, height: 64 });
  });
});

describe('overlaps and gaps', () => {
  const twin = () => mobOf([bone('a', [cube('c1', [-4, -8, -4], [8, 8, 8])]), bone('b', [cube('c2', [-4, -8, -4], [8, 8, 8], [32, 0])])]);
  it('two identical cubes give one pair; fixing shrinks the first, one axis per pass, until clear', () => {
    const pairs = overlappingFaces(twin());
    expect(pairs).toHaveLength(1);
    expect(pairs[0]).toMatchObject({ a: { bone: 'a', cube: 'c1' }, b: { bone: 'b', cube: 'c2' } });
    const { mob, fixed } = fixOverlaps(twin());
    // Coinciding boxes share a plane on every axis, so each pass separates one axis.
    expect(fixed).toBe(3);
    expect(mob.bones[0].cubes[0].grow).toEqual([-0.03, -0.03, -0.03]);
    expect(mob.bones[1].cubes[0].grow).toBeUndefined();
    const smaller = fixOverlaps(mobOf([bone('a', [cube('c1', [-4, -8, -4], [8, 8, 8])]), bone('b', [cube('c2', [-4, -8, -4], [8, 4, 4])])]));
    expect(smaller.mob.bones[0].cubes[0].grow).toBeUndefined();
    expect(smaller.mob.bones[1].cubes[0].grow).toEqual([-0.03, -0.03, -0.03]);
    expect(overlappingFaces(mob)).toEqual([]);
  });
  it.each([
    ['plane against a cube face', [[-4, -8, -4], [8, 8, 0]], 1],
    ['line (two zero sizes) is skipped', [[-4, -8, -4], [8, 0, 0]], 0],
    ['cube next to it', [[4, -8, -4], [8, 8, 8]], 0],
    ['smaller face inside', [[-2, -8, -2], [4, 4, 4]], 1],
  ])('%s', (_n, [from, size], want) => {
    const m = mobOf([bone('a', [cube('c1', [-4, -8, -4], [8, 8, 8])]), bone('b', [cube('c2', from, size)])]);
    expect(overlappingFaces(m)).toHaveLength(want);
  });
  it('joint gaps in the rest pose and in animations', () => {
    const m = mobOf([bone('body', [cube('c', [-2, -2, -2], [4, 4, 4])]), bone('arm', [cube('d', [0, 0, 0], [1, 1, 1])], { parent: 'body', pivot: [2.5, 0, 0] })],
      { animations: [{ id: 'w', name: 'wave', length: 1, loop: true, tracks: { arm: { position: [{ t: 0, v: [0, 0, 0] }, { t: 1, v: [8, 0, 0] }] } } }] });
    expect(jointGaps(m)).toEqual([{ bone: 'arm', name: 'arm', anim: 'wave', gap: 7.5 }]);
    expect(jointGaps({ ...m, animations: [] })).toEqual([]);
  });
});

describe('compatibility check', () => {
  const texts = (m) => checkMob(m).map((i) => `${i.level}: ${i.text}`);
  it('a joint-only mob is all right', () => {
    const issues = checkMob(mobOf([bone('root')]));
    expect(issues).toEqual([{ level: 'ok', text: '0 części z pudełkami - w porządku.' }, { level: 'ok', text: 'Wszystko zgodne z Minecraftem.' }]);
    expect(checkSummary(issues)).toBe('ok');
  });
  it('reports each problem in order', () => {
    const m = mobOf([
      bone('a', [cube('c1', [-4, -8, -4], [8, 8, 8], [60, 0]), cube('r', [0, 0, 0], [2.3, 1, 1], [0, 40], { rotation: { axis: 'x', angle: 30 } })], { scale: [2, 2, 2] }),
      bone('b', [cube('c2', [-4, -8, -4], [8, 8, 8], [0, 0]), cube('z', [0, 0, 0], [0, 0, 0], [0, 50]), cube('long', [-30, 0, 0], [60, 1, 1], [0, 0])]),
    ], { animations: [{ id: 'e', name: 'pusta', length: 1, loop: true, tracks: {}, variants: [{ t: 0, v: 'ghost' }] }],
      variants: [{ id: 'v', name: 'Nocny', uvOffset: [0, 60], noGlow: true }], settings: { hitbox: { width: 17, height: 1 } } });
    expect(texts(m)).toEqual([
      'ok: 2 części z pudełkami - w porządku.',
      'error: 2 pudełek ma wykrojkę poza teksturą (a, b) - w grze będą puste. Użyj „Ułóż wykrojki”.',
      'error: 1 obróconych pudełek ma kąt spoza -45 / -22,5 / 22,5 / 45 - gra nie wczyta takiego modelu.',
      'warn: 1 para pudełek ma ściany w tym samym miejscu (a) - w grze migoczą, a tekstury nachodzą na siebie. Odsuń je o ułamek albo zmniejsz jedno.',
      'warn: 1 pudełek ma nierówny rozmiar (np. 2,3) - piksele tekstury się rozciągną. Najlepiej całe albo połówki.',
      'warn: Części ze skalą (a) mają inny rozmiar piksela niż reszta - wygląda to niespójnie. Lepiej zmienić rozmiar pudełek.',
      'warn: 1 pudełek ma rozmiar 0 - nie będą widoczne.',
      'warn: Części większe niż 3 bloki (b) - eksport zmniejszy ich model i powiększy wyświetlanie; wygląd bez zmian.',
      expect.stringMatching(/^warn: Wykrojki części pudełek nachodzą na siebie \(\d+ px\)/),
      'warn: Animacja „pusta” nie ma żadnych klatek.',
      'error: Animacja „pusta” przełącza na nieistniejący wariant.',
      'error: Wariant „Nocny” wychodzi poza teksturę (5 pudełek) - powiększ teksturę albo zmień przesunięcie.',
      'ok: Warianty wyglądu: 1 (w paczce 4 modeli części).',
      'warn: Hitbox większy niż 16 bloków - gra może mieć problem z trafianiem.',
    ]);
    expect(checkSummary(checkMob(m))).toBe('error');
  });
  it.each([[41, 'warn'], [61, 'error'], [40, 'ok']])('%i bones with cubes -> %s', (k, level) => {
    const bones = Array.from({ length: k }, (_, i) => bone(`b${i}`, [cube(`c${i}`, [i * 10, 0, 0], [1, 1, 1], [(i % 10) * 6, Math.floor(i / 10) * 2])]));
    expect(checkMob(mobOf(bones, { texture: { width: 64, height: 64 } }))[0].level).toBe(level);
  });
  it('pose matrices are memoised per bone and independent of the check', () => {
    expect(origin(boneMatrices(mobOf([bone('a')])).get('a'))).toEqual([0, 24, 0]);
  });
});
