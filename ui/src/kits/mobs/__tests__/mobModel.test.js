import { describe, expect, it } from 'vitest';
import {
  applyVariant, boneMatrices, boneOrder, boxUvFaces, cubeHalfExtents, cubeMatrix, deleteKeyframes, ease,
  effectActive, hitboxOf, netSize, newMobId, poseAt, sampleChannel, setKeyframe, variantAt,
} from '../mobModel.js';
import { applyPoint, origin } from '../mat4.js';

const close = (a, b, eps = 1e-9) => a.forEach((x, i) => expect(x).toBeCloseTo(b[i], 6));

describe('easings', () => {
  it.each([
    ['linear', 0.25, 0.25], [undefined, 0.25, 0.25], ['nonsense', 0.3, 0.3],
    ['smooth', 0.5, 0.5], ['smooth', 0.25, 0.15625], ['in', 0.5, 0.125], ['out', 0.5, 0.875],
    ['back', 0, 0], ['back', 1, 1], ['elastic', 0, 0], ['elastic', 1, 1],
    ['bounce', 0.2, 7.5625 * 0.04], ['bounce', 1, 1], ['step', 0.99, 0],
  ])('%s at %s', (id, p, want) => expect(ease(id, p)).toBeCloseTo(want, 9));
});

describe('sampleChannel', () => {
  const two = [{ t: 1, v: [10, 0, 0] }, { t: 0, v: [0, 0, 0] }];
  it.each([
    ['missing channel', undefined, 0.5, undefined],
    ['one key everywhere', [{ t: 0.3, v: [1, 2, 3] }], 5, [1, 2, 3]],
    ['before the first key (unsorted input)', two, -1, [0, 0, 0]],
    ['after the last', two, 9, [10, 0, 0]],
    ['linear middle', two, 0.25, [2.5, 0, 0]],
    ['step holds', [{ t: 0, v: [0, 0, 0], e: 'step' }, { t: 1, v: [5, 0, 0] }], 0.999, [0, 0, 0]],
    ['step jumps at the next key', [{ t: 0, v: [0, 0, 0], e: 'step' }, { t: 1, v: [5, 0, 0] }], 1, [5, 0, 0]],
    ['same-time keys: first up to it', [{ t: 0, v: [0, 0, 0] }, { t: 0.5, v: [1, 0, 0] }, { t: 0.5, v: [9, 0, 0] }, { t: 1, v: [9, 0, 0] }], 0.5, [1, 0, 0]],
    ['same-time keys: second after it', [{ t: 0, v: [0, 0, 0] }, { t: 0.5, v: [1, 0, 0] }, { t: 0.5, v: [9, 0, 0] }, { t: 1, v: [9, 0, 0] }], 0.6, [9, 0, 0]],
    ['last key easing unused', [{ t: 0, v: [0, 0, 0] }, { t: 1, v: [4, 0, 0], e: 'step' }], 0.5, [2, 0, 0]],
  ])('%s', (_n, keys, t, want) => {
    const got = sampleChannel(keys, t);
    if (want === undefined) expect(got).toBeUndefined(); else close(got, want);
  });
});

describe('poses and keys', () => {
  const anim = { id: 'a', name: 'walk', length: 1, loop: true, tracks: { leg: { rotation: [{ t: 0, v: [0, 0, 0] }, { t: 1, v: [10, 0, 0] }] }, arm: {} } };
  it('evaluates only present channels', () => {
    expect(poseAt(anim, 0.5)).toEqual({ leg: { rotation: [5, 0, 0] }, arm: {} });
    expect(poseAt(null, 0.5)).toEqual({});
  });
  it('setKeyframe replaces a near key, inherits its easing, rounds and sorts', () => {
    let a = setKeyframe(anim, 'leg', 'rotation', 0.5, [1.23456, 0, 0], 'smooth');
    a = setKeyframe(a, 'leg', 'rotation', 0.5004, [2, 0, 0]);
    expect(a.tracks.leg.rotation).toEqual([{ t: 0, v: [0, 0, 0] }, { t: 0.5, v: [2, 0, 0], e: 'smooth' }, { t: 1, v: [10, 0, 0] }]);
    expect(anim.tracks.leg.rotation).toHaveLength(2);
    const d = deleteKeyframes(a, 'leg', 0.5009);
    expect(d.tracks.leg.rotation.map((k) => k.t)).toEqual([0, 1]);
  });
  it('variantAt and applyVariant', () => {
    const sw = { variants: [{ t: 0.5, v: 'red' }, { t: 0.2, v: 'blue' }] };
    expect([0, 0.2 - 0.0000005, 0.3, 0.7].map((t) => variantAt(sw, t))).toEqual(['base', 'blue', 'blue', 'red']);
    expect(variantAt({}, 3)).toBe('base');
    const mob = { bones: [{ id: 'b', glow: true, cubes: [{ id: 'c', uv: [1, 2] }] }], variants: [{ id: 'red', uvOffset: [0, 64], noGlow: true }] };
    const red = applyVariant(mob, 'red');
    expect(red.bones[0].cubes[0].uv).toEqual([1, 66]);
    expect(red.bones[0].glow).toBeUndefined();
    expect(mob.bones[0].glow).toBe(true);
    expect(applyVariant(mob, 'ghost')).toBe(mob);
  });
  it.each([
    [{}, null, 0, 'base', true],
    [{ variant: 'red' }, null, 0, 'base', false],
    [{ anim: 'a' }, null, 0, 'base', false],
    [{ anim: 'a', from: 0.2, to: 0.4 }, { id: 'a' }, 0.1, 'base', false],
    [{ anim: 'a', from: 0.2, to: 0.4 }, { id: 'a' }, 0.3, 'base', true],
    [{ anim: 'a', from: 0.2, to: 0.4 }, { id: 'a' }, 0.5, 'base', false],
    [{ from: 0.2, to: 0.4 }, null, 0.9, 'base', true],
  ])('effectActive %j', (fx, anim2, t, v, want) => expect(effectActive(fx, anim2, t, v)).toBe(want));
});

describe('nets and matrices', () => {
  it('net size and rectangles, planes', () => {
    const c = { size: [8, 8, 0], uv: [0, 0] };
    expect(netSize({ size: [4, 6, 2] })).toEqual([12, 8]);
    const r = boxUvFaces(c);
    const area = (q) => Math.abs((q[2] - q[0]) * (q[3] - q[1]));
    expect(r.map(area)).toEqual([0, 0, 64, 64, 0, 0]);
    expect(boxUvFaces({ size: [2, 3, 4], uv: [1, 1] })).toEqual([
      [5, 1, 7, 5], [7, 5, 9, 1], [5, 5, 7, 8], [11, 5, 13, 8], [1, 5, 5, 8], [7, 5, 11, 8],
    ]);
  });
  it('composes Z·Y·X and parents; applies pose parts', () => {
    const mob = { bones: [
      { id: 'root', parent: null, pivot: [0, 24, 0], rotation: [0, 90, 0], cubes: [] },
      { id: 'arm', parent: 'root', pivot: [4, 0, 0], rotation: [0, 0, 0], scale: [2, 2, 2], cubes: [] },
    ] };
    const m = boneMatrices(mob, { arm: { position: [1, 0, 0], scale: [0.5, 1, 1] } });
    close(origin(m.get('arm')), [0, 24, -5]);
    close(applyPoint(m.get('arm'), [1, 0, 0]), [0, 24, -6]);
    const zyx = boneMatrices({ bones: [{ id: 'b', parent: null, pivot: [0, 0, 0], rotation: [90, 0, 90], cubes: [] }] }).get('b');
    // x first: (0, 1, 0) -> (0, 0, 1), then z leaves it.
    close(applyPoint(zyx, [0, 1, 0]), [0, 0, 1]);
  });
  it('cube matrix, half extents, rotation about the centre', () => {
    const cube = { from: [0, 0, 0], size: [2, 4, 6], grow: [0.5, 0, 0], rotation: { axis: 'y', angle: 90 } };
    expect(cubeHalfExtents(cube)).toEqual([1.5, 2, 3]);
    const m = cubeMatrix([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1], cube);
    close(origin(m), [1, 2, 3]);
    close(applyPoint(m, [1, 0, 0]), [1, 2, 2]);
  });
  it('a cycle or a chain deeper than 64 gives the identity instead of hanging', () => {
    const cyc = { bones: [{ id: 'a', parent: 'b', pivot: [1, 0, 0], rotation: [0, 0, 0], cubes: [] }, { id: 'b', parent: 'a', pivot: [1, 0, 0], rotation: [0, 0, 0], cubes: [] }] };
    const m = boneMatrices(cyc);
    expect(m.size).toBe(2);
    const chain = { bones: Array.from({ length: 80 }, (_, i) => ({ id: `b${i}`, parent: i ? `b${i - 1}` : null, pivot: [1, 0, 0], rotation: [0, 0, 0], cubes: [] })) };
    const cm = boneMatrices(chain);
    expect(origin(cm.get('b10'))).toEqual([11, 0, 0]);
    // b79 is 79 parents deep: past 64 levels the chain is cut and counts from the identity.
    expect(origin(cm.get('b64'))[0]).toBe(65);
    expect(origin(cm.get('b79'))[0]).toBe(65);
    expect(origin(m.get('a'))[0]).toBe(65);
  });
  it('boneOrder skips bones under a missing parent', () => {
    const mob = { bones: [{ id: 'a', parent: null }, { id: 'x', parent: 'ghost' }, { id: 'y', parent: 'x' }, { id: 'b', parent: 'a' }, { id: 'c', parent: null }] };
    expect(boneOrder(mob).map((b) => b.id)).toEqual(['a', 'b', 'c']);
  });
  it('hitbox default and ids', () => {
    expect(hitboxOf({})).toEqual({ width: 0.6, height: 1.95 });
    expect(hitboxOf({ settings: { hitbox: { width: 2, height: 3 } } })).toEqual({ width: 2, height: 3 });
    const a = newMobId('bone', 36);
    const b = newMobId('bone', 36);
    expect(a).toMatch(/^bone_10[0-9a-z]+$/);
    expect(a).not.toBe(b);
  });
});
