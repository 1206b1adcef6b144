import { describe, expect, it } from 'vitest';
import {
  animTemplate, boneDirection, findLegs, gaitAnimation, layerAnimation, legPhases, secondaryMotion, simplifyKeys, stepProfile, subtreeIds,
} from '../animGenerators.js';
import { sampleChannel } from '../mobModel.js';

const bone = (id, pivot, cubes = [], parent = null, name = id) => ({ id, name, parent, pivot, rotation: [0, 0, 0], cubes });
const legCube = [{ id: 'c', from: [-1, 0, -1], size: [2, 12, 2], uv: [0, 0] }];
const mobOf = (bones, animations = []) => ({ id: 'm', name: 'm', texture: { width: 64, height: 64 }, bones, animations });

describe('simplifyKeys', () => {
  const ramp = Array.from({ length: 9 }, (_, i) => [i, 0, 0]);
  it.each([
    ['all near rest gives no channel', Array.from({ length: 5 }, () => [0.04, -0.05, 0]), 0, null],
    ['a straight ramp keeps its ends', ramp, 0, [{ t: 0, v: [0, 0, 0] }, { t: 2, v: [8, 0, 0] }]],
    ['a corner is kept', [[0, 0, 0], [1, 0, 0], [2, 0, 0], [1, 0, 0], [0, 0, 0]], 0, [{ t: 0, v: [0, 0, 0] }, { t: 1, v: [2, 0, 0] }, { t: 2, v: [0, 0, 0] }]],
    ['rest of 1 for scale', [[1, 1, 1], [1.2, 1, 1], [1, 1, 1]], 1, [{ t: 0, v: [1, 1, 1] }, { t: 1, v: [1.2, 1, 1] }, { t: 2, v: [1, 1, 1] }]],
  ])('%s', (_n, samples, rest, want) => expect(simplifyKeys(samples, 2, rest)).toEqual(want));
});

describe('helpers', () => {
  it('boneDirection from cubes, from a child, or down the default', () => {
    const bones = [bone('a', [0, 0, 0], [{ from: [2, -1, -1], size: [4, 2, 2] }]), bone('j', [0, 0, 0]), bone('k', [0, 4, 0], legCube, 'j'), bone('e', [0, 0, 0])];
    expect(boneDirection(bones[0], bones)).toEqual([1, 0, 0]);
    const d = boneDirection(bones[1], bones);
    expect(d[0]).toBeCloseTo(0, 9);
    expect(d[1]).toBeCloseTo(1, 9);
    expect(boneDirection(bones[3], bones)).toEqual([0, 1, 0]);
  });
  it('subtreeIds and legs counted at their top', () => {
    const m = mobOf([bone('b', [0, 0, 0]), bone('l', [2, 0, 0], legCube, 'b', 'left_leg'), bone('f', [0, 6, 0], legCube, 'l', 'left_foot'), bone('p', [0, 0, 0], [], null, 'Łapa')]);
    expect(subtreeIds(m, ['l', 'ghost'])).toEqual(['l', 'f']);
    expect(findLegs(m).map((b) => b.id)).toEqual(['l', 'p']);
  });
  it.each([
    [0, 0.62, { a: -1, l: 0 }], [0.31, 0.62, { a: 0, l: 0 }], [0.81, 0.62, { a: 0, l: 1 }], [1.0, 0.62, { a: -1, l: 0 }],
  ])('step profile at %s', (p, duty, want) => {
    const got = stepProfile(p, duty);
    expect(got.a).toBeCloseTo(want.a, 9);
    expect(got.l).toBeCloseTo(want.l, 9);
  });
});

describe('templates and walk cycle', () => {
  it('walk template on a mob without its names has no tracks; idle picks by exact name', () => {
    expect(animTemplate(mobOf([bone('x', [0, 0, 0], [], null, 'Head')]), 'walk')).toMatchObject({ name: 'chód', length: 1, loop: true, tracks: {} });
    const idle = animTemplate(mobOf([bone('h', [0, 0, 0], [], null, 'head')]), 'idle');
    expect(idle.tracks.h.rotation[1]).toEqual({ t: 1.5, v: [4, 6, 0] });
    const atk = animTemplate(mobOf([bone('r', [0, 0, 0], [], null, 'right_arm')]), 'attack');
    expect(atk).toMatchObject({ name: 'atak', length: 0.6, loop: false });
  });
  it('a quadruped gets the four-beat phases', () => {
    const legs = [['fl', [3, 0, -5], 'front_left_leg'], ['fr', [-3, 0, -5], 'front_right_leg'], ['bl', [3, 0, 5], 'back_left_leg'], ['br', [-3, 0, 5], 'back_right_leg']];
    const m = mobOf([bone('body', [0, 12, 0], legCube), ...legs.map(([id, p, n]) => bone(id, p, legCube, 'body', n))]);
    const ph = legPhases(m, ['fl', 'fr', 'bl', 'br']);
    expect(Object.fromEntries(ph)).toEqual({ bl: 0, fl: 0.25, br: 0.5, fr: 0.75 });
    const g = gaitAnimation(m);
    expect(g).toMatchObject({ name: 'chód (4 nóg)', length: 1, loop: true });
    expect(Object.keys(g.tracks).sort()).toEqual(['bl', 'body', 'br', 'fl', 'fr']);
    // body sway of 1.2 degrees with more than two legs
    expect(Math.max(...g.tracks.body.rotation.map((k) => Math.abs(k.v[2])))).toBeCloseTo(1.2, 1);
  });
  it('a biped gets phases 0 and 0.5 and a 3 degree sway', () => {
    const m = mobOf([bone('body', [0, 12, 0], legCube), bone('r', [-2, 12, 0], legCube, 'body', 'right_leg'), bone('l', [2, 12, 0], legCube, 'body', 'left_leg')]);
    expect(Object.fromEntries(legPhases(m, ['r', 'l']))).toEqual({ l: 0, r: 0.5 });
    const g = gaitAnimation(m);
    expect(Math.max(...g.tracks.body.rotation.map((k) => k.v[2]))).toBeCloseTo(3, 1);
    // at t = 0 the left leg starts its stance at -stride
    expect(sampleChannel(g.tracks.l.rotation, 0)[0]).toBeCloseTo(-22, 3);
    // the right leg is half a cycle on: still in stance, swing factor -1 + 0.5 × 2 / 0.62
    expect(sampleChannel(g.tracks.r.rotation, 0)[0]).toBeCloseTo((-1 + 1 / 0.62) * 22, 3);
  });
});

describe('secondary motion', () => {
  it('a chain that does not move gets no offsets and no channel', () => {
    const m = mobOf([bone('body', [0, 12, 0], legCube), bone('tail', [0, 0, 4], legCube, 'body')]);
    const anim = { id: 'a', name: 'a', length: 1, loop: true, tracks: {} };
    expect(secondaryMotion(m, anim, ['tail']).tracks).toEqual({});
  });
  it('a swinging body makes its tail follow, as a closed loop', () => {
    const m = mobOf([bone('body', [0, 12, 0], legCube), bone('tail', [0, 0, 4], [{ id: 't', from: [-1, -1, 0], size: [2, 2, 8], uv: [0, 0] }], 'body')]);
    const anim = { id: 'a', name: 'a', length: 1, loop: true, tracks: { body: { position: [{ t: 0, v: [0, 0, 0] }, { t: 0.5, v: [6, 0, 0] }, { t: 1, v: [0, 0, 0] }] } } };
    const out = secondaryMotion(m, anim, ['tail']);
    const rot = out.tracks.tail.rotation;
    expect(rot.length).toBeGreaterThan(2);
    expect(rot[0].v).toEqual(rot.at(-1).v);
    expect(out.tracks.body).toBe(anim.tracks.body);
  });
});

describe('layering', () => {
  const m = mobOf([bone('body', [0, 0, 0]), bone('arm', [0, 0, 0], [], 'body')]);
  const walk = { id: 'w', name: 'chód', length: 1, loop: true, tracks: { arm: { rotation: [{ t: 0, v: [10, 0, 0] }, { t: 1, v: [10, 0, 0] }] }, body: { position: [{ t: 0, v: [0, 0, 0] }, { t: 1, v: [0, 4, 0] }] } } };
  const hit = { id: 'h', name: 'atak', length: 0.6, loop: false, tracks: { arm: { rotation: [{ t: 0, v: [0, 0, 0] }, { t: 0.6, v: [-60, 0, 0] }] } } };
  it('a 0.6 s one-shot onto a 1 s loop gives a 0.6 s one-shot', () => {
    const l = layerAnimation(m, walk, hit, ['arm']);
    expect(l).toMatchObject({ name: 'chód + atak', length: 0.6, loop: false });
    expect(sampleChannel(l.tracks.arm.rotation, 0.6)[0]).toBeCloseTo(-60, 3);
    expect(sampleChannel(l.tracks.body.position, 0.6)[1]).toBeCloseTo(2.4, 3);
  });
  it('add mode sums the channels', () => {
    const l = layerAnimation(m, walk, hit, ['arm'], 'add');
    expect(sampleChannel(l.tracks.arm.rotation, 0.3)[0]).toBeCloseTo(-20, 3);
  });
  it('a 0.6 s loop onto a 1 s one-shot repeats in the chosen bones for 1 s', () => {
    const base = { ...walk, loop: false };
    const l = layerAnimation(m, base, { ...hit, loop: true }, ['arm']);
    expect(l).toMatchObject({ length: 1, loop: false });
    expect(sampleChannel(l.tracks.arm.rotation, 0.7)[0]).toBeCloseTo(-10, 0);
  });
});
