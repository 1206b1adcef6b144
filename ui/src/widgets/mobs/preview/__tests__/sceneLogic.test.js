import { describe, expect, it } from 'vitest';
import {
  actionVariant, blendPoses, cinemaBarHeight, cleanFilePart, clickAction, colourGrade, effectAnimation, firstCamera, headChain,
  headLookOffsets, headLookWanted, locomotionAnims, moveStep, newSpring, newWalker, photoFileName, photoSize, poseLayers, randomActions,
  sceneHitbox, scrubText, shotCamera, shotLerp, skyState, springBones, springStep, stepAction, timesOfDay, vignetteRadii, wanderStep,
  initialSettings, averageColour, restDirection,
} from '../sceneLogic.js';
import { biomeById } from '../terrain.js';

const DEG = Math.PI / 180;
const anim = (id, name, loop, length, rot, extra = {}) => ({
  id, name, loop, length, tracks: { body: { rotation: [{ t: 0, v: rot }, { t: length, v: rot }] } }, ...extra,
});
const idle = anim('i', 'Idle', true, 2, [10, 0, 0]);
const walk = anim('w', 'walk', true, 1, [0, 20, 0]);
const run = anim('r', 'run', true, 0.5, [0, 0, 40]);
const wave = anim('a', 'wave', false, 1, [0, 0, 100]);
const spin = anim('s', 'spin', true, 1, [0, 0, 100]);
const mob = (animations) => ({ id: 'm', bones: [{ id: 'body', name: 'body', pivot: [0, 0, 0], cubes: [] }], animations });
const rotOf = (layers) => blendPoses(layers).body?.rotation ?? [0, 0, 0];
const close = (a, b) => a.forEach((x, i) => expect(x).toBeCloseTo(b[i], 6));

describe('blended pose', () => {
  const anims = locomotionAnims(mob([idle, walk, run, wave, spin]));
  const base = { clock: 0.5, gait: 0.25, walk: 0, run: 0, action: null };
  it.each([
    ['standing: idle only', {}, [10, 0, 0]],
    ['walking', { walk: 1 }, [0, 20, 0]],
    ['half running', { walk: 0.5, run: 0.5 }, [0, 10, 20]],
    ['a one-shot over idle keeps 15 % of it', { action: { anim: wave, time: 0.5, weight: 1 } }, [1.5, 0, 100]],
    ['a half-faded one-shot', { action: { anim: wave, time: 1, weight: 0.5 } }, [10 * 0.575, 0, 50]],
    ['a looping action replaces locomotion entirely', { walk: 1, action: { anim: spin, time: 0.5, weight: 1 } }, [0, 0, 100]],
    ['a looping action fading in', { walk: 1, action: { anim: spin, time: 0.5, weight: 0.25 } }, [0, 15, 25]],
  ])('%s', (_n, over, want) => close(rotOf(poseLayers(anims, { ...base, ...over })), want));
  it('without a run animation running drives walk; "move" stands in for walk', () => {
    const a = locomotionAnims(mob([idle, { ...walk, name: 'Move' }]));
    expect(a.walk.id).toBe('w');
    close(rotOf(poseLayers(a, { ...base, walk: 0.3, run: 0.7 })), [0, 20, 0]);
  });
  it('a mob without idle, walk or run stands in its rest pose', () => {
    const a = locomotionAnims(mob([wave]));
    expect(a).toEqual({ idle: null, walk: null, run: null });
    expect(blendPoses(poseLayers(a, { ...base, walk: 1 }))).toEqual({});
  });
  it('scale blends as 1 + weight × (scale − 1)', () => {
    const s = { id: 'x', name: 'x', loop: true, length: 1, tracks: { body: { scale: [{ t: 0, v: [3, 1, 0] }] } } };
    expect(blendPoses([{ anim: s, time: 0, weight: 0.5 }, { anim: s, time: 0, weight: 0.5 }]).body.scale).toEqual([4, 1, 0.25]);
  });
});

describe('clicked action', () => {
  it('starts at 0 keeping the weight, restarts, and a one-shot fades out at its end', () => {
    let a = clickAction(null, wave);
    expect(a).toEqual({ anim: wave, time: 0, weight: 0, fading: false });
    a = stepAction(a, 0.1);
    expect(a.weight).toBeCloseTo(0.8, 6);
    a = clickAction({ ...a, time: 0.7 }, spin);
    expect(a.time).toBe(0);
    expect(a.weight).toBeCloseTo(0.8, 6);
    let w = { ...clickAction(null, wave), weight: 1, time: 0.95 };
    w = stepAction(w, 0.1);
    expect(w).toMatchObject({ time: 1, fading: true });
    expect(w.weight).toBeCloseTo(0.5, 6);
    w = stepAction(w, 0.1);
    expect(w.weight).toBeCloseTo(0.25, 6);
    for (let i = 0; i < 10 && w; i++) w = stepAction(w, 0.1);
    expect(w).toBeNull();
  });
  it('a loop wraps and the scrubber sets the time', () => {
    const a = stepAction({ anim: spin, time: 0.95, weight: 1, fading: false }, 0.1);
    expect(a.time).toBeCloseTo(0.05, 6);
    expect(stepAction({ anim: wave, time: 0.2, weight: 1, fading: false }, 0, 0.6)).toMatchObject({ time: 0.6, fading: false });
    expect(scrubText(null)).toBe('spoczynek');
    expect(scrubText({ anim: wave, time: 0.5 })).toBe('0.50 / 1.00 s');
  });
  it.each([
    [[{ t: 0.5, v: 'gold' }, { t: 0.2, v: 'ice' }], 0.6, 'ice'],
    [[{ t: 0.5, v: 'gold' }], 0.49995, 'gold'],
    [[{ t: 0.5, v: 'gold' }], 0.4, null],
    [undefined, 1, null],
  ])('switches %j at %s show %s', (variants, t, want) => expect(actionVariant({ variants }, t)).toBe(want));
  it('effects follow the strongest animation', () => {
    const anims = locomotionAnims(mob([idle, walk, run]));
    expect(effectAnimation({ anim: wave, time: 0.3, weight: 0.6 }, anims, { walk: 1, run: 0, clock: 0, gait: 0 })).toEqual({ anim: wave, t: 0.3 });
    expect(effectAnimation(null, anims, { walk: 0.7, run: 0, clock: 0, gait: 1.5 })).toEqual({ anim: walk, t: 0.5 });
    expect(effectAnimation(null, anims, { walk: 0, run: 0, clock: 3, gait: 0 })).toEqual({ anim: idle, t: 1 });
    expect(effectAnimation(null, locomotionAnims(mob([])), { walk: 0, run: 0, clock: 0, gait: 0 })).toEqual({ anim: null, t: 0 });
  });
  it('random actions are non-standard one-shots', () => {
    expect(randomActions(mob([idle, wave, spin, anim('x', 'attack_bite', false, 1, [0, 0, 0])])).map((a) => a.id)).toEqual(['a']);
  });
});

const seq = (values) => { let i = 0; return () => values[i++ % values.length]; };
const env = { wander: true, blocked: () => false, radius: 34, hasRun: false, oneShot: false, actionPlaying: false, randomAnims: [wave] };

describe('wandering', () => {
  it('picks a point away from the mob, turns toward it at most 150°/s and walks once facing it', () => {
    // angle 0 (point at +x), distance 3 + 0.5 × 27 = 16.5
    let { walker } = wanderStep(newWalker(), 0.1, env, seq([0, 0.5, 0.9]));
    expect(walker.target.x).toBeCloseTo(16.5, 6);
    expect(walker.heading).toBeCloseTo(-15 * DEG, 6);
    expect(walker.speed).toBe(0);
    for (let i = 0; i < 6; i++) {
      const before = walker.heading;
      ({ walker } = wanderStep(walker, 0.1, env));
      expect(Math.abs(walker.heading - before)).toBeLessThanOrEqual(15 * DEG + 1e-9);
    }
    expect(walker.heading / DEG).toBeLessThan(-80);
    expect(walker.speed).toBe(1.3);
    expect(walker.x).toBeGreaterThan(0);
  });
  it('skips blocked and too-near points; runs at a 25 % draw when it can', () => {
    const blocked = (x) => x > 10;
    const { walker } = wanderStep(newWalker(), 0.1, { ...env, blocked, hasRun: true }, seq([0, 0.9, 0.25, 0, 0, 1 / 27, 0.2]));
    expect(walker.target.x).toBeCloseTo(4, 6);
    expect(walker.running).toBe(true);
  });
  it('arriving it stops, pauses and may start a random action', () => {
    const w = { ...newWalker(), target: { x: 0.2, z: 0 } };
    const r = wanderStep(w, 0.1, env, seq([0.5, 0.1, 0]));
    expect(r.walker).toMatchObject({ target: null, speed: 0, pause: 3.5 });
    expect(r.start).toBe('a');
    expect(wanderStep(w, 0.1, { ...env, actionPlaying: true }, seq([0.5, 0.1, 0])).start).toBeNull();
    const paused = wanderStep(r.walker, 1, env, seq([0]));
    expect(paused.walker.pause).toBeCloseTo(2.5, 6);
    expect(paused.walker.target).toBeNull();
  });
  it('without wandering the target is dropped; a one-shot holds the mob still', () => {
    const w = { ...newWalker(), target: { x: 9, z: 9 }, speed: 1.3 };
    expect(wanderStep(w, 0.1, { ...env, wander: false }).walker).toMatchObject({ target: null, speed: 0 });
    expect(wanderStep(w, 0.1, { ...env, oneShot: true }).walker).toMatchObject({ target: { x: 9, z: 9 }, speed: 0 });
  });
  it('locomotion weights, gait and height follow the speed', () => {
    const m = moveStep({ ...newWalker(), speed: 3.4, y: 1 }, 0.1, 2);
    expect(m.run).toBeCloseTo(0.6, 6);
    expect(m.walk).toBe(0);
    expect(m.gait).toBeCloseTo(0.1, 6);
    expect(m.y).toBeCloseTo(3, 6);
    expect(moveStep({ ...newWalker(), speed: 0 }, 0.1, 0).gait).toBe(0);
  });
});

describe('head look and springs', () => {
  const bones = (list) => ({ bones: list.map(([id, name, parent]) => ({ id, name, parent, cubes: [] })) });
  it.each([
    ['head with two necks', [['b', 'body', null], ['n1', 'neck_low', 'b'], ['n2', 'Szyja', 'n1'], ['h', 'Head', 'n2']], [['h', 0.45], ['n2', 0.275], ['n1', 0.275]]],
    ['Polish head alone', [['b', 'body', null], ['h', 'głowa', 'b']], [['h', 1]]],
    ['a name containing head', [['x', 'bighead_top', null]], [['x', 1]]],
    ['none', [['b', 'body', null]], []],
  ])('%s', (_n, list, want) => expect(headChain(bones(list)).map((c) => [c.id, c.weight])).toEqual(want));
  it('looks toward the camera within limits, not behind itself', () => {
    const r = headLookWanted([0, 1, 0], 0, [-10, 1, -10]);
    expect(r.yaw / DEG).toBeCloseTo(45, 6);
    expect(r.pitch).toBeCloseTo(0, 6);
    expect(headLookWanted([0, 0, 0], 0, [-10, 0, 0]).yaw / DEG).toBeCloseTo(70, 6);
    expect(headLookWanted([0, 0, 0], 0, [0, 100, -1]).pitch / DEG).toBeCloseTo(40, 6);
    expect(headLookWanted([0, 0, 0], 0, [1, 0, 10])).toEqual({ yaw: 0, pitch: 0 });
    expect(headLookOffsets([{ id: 'h', weight: 0.5 }], 20 * DEG, 10 * DEG).h.map((x) => Math.round(x * 1e6) / 1e6)).toEqual([-5, -10, 0]);
  });
  it('spring chains start at marked roots and take their descendants', () => {
    const m = bones([['b', 'body', null], ['t', 'Tail', 'b'], ['t2', 'tail_tip', 't'], ['x', 'end', 't2'], ['e', 'ucho_l', 'b'], ['l', 'leg', 'b']]);
    expect(springBones(m).sort()).toEqual(['e', 't', 't2', 'x']);
    expect(restDirection({ cubes: [] })).toEqual([0, -1, 0]);
    close(restDirection({ cubes: [{ from: [-1, 0, 2], size: [2, 2, 4] }] }), [0, 1 / Math.sqrt(17), 4 / Math.sqrt(17)]);
  });
  it('a spring swings against the acceleration, stays within 40° and settles', () => {
    let s = newSpring();
    const id = (v) => v;
    const steps = [[0, 0, 0], [0, 0, 0], [1, 0, 0], [3, 0, 0]];
    for (const p of steps) s = springStep(s, p, id, [0, 0, 1], 0.1);
    // acceleration +x (limited to 120) against rest +z: drive = −(z × x) = −y
    expect(s.velocity[1]).toBeLessThan(0);
    for (let i = 0; i < 200; i++) {
      s = springStep(s, [3, 0, 0], id, [0, 0, 1], 0.1);
      s.offset.forEach((o) => expect(Math.abs(o)).toBeLessThanOrEqual(40));
    }
    s.offset.forEach((o) => expect(Math.abs(o)).toBeLessThan(0.01));
  });
});

describe('camera and sky', () => {
  const box = { min: [-0.5, 0, -0.5], max: [0.5, 2, 0.5] };
  it('first camera and the hitbox fallback', () => {
    expect(sceneHitbox({})).toEqual({ width: 0.8, height: 1.5 });
    expect(sceneHitbox({ settings: { hitbox: { width: 2, height: 3 } } })).toEqual({ width: 2, height: 3 });
    const c = firstCamera({ width: 1, height: 2 }, 0);
    close(c.position, [-4.4, 3.4, -5.6]);
    close(c.target, [0, 2.1, 0]);
  });
  it.each([
    ['portrait', 1, 35, 12], ['hero', 0.85, 22, -6], ['profile', 1, 90, 4], ['top', 1.25, 30, 58], ['back', 1.1, 155, 16],
  ])('%s shot at %s × D, yaw %s°, elevation %s°', (id, k, yaw, el) => {
    const s = shotCamera(id, { box, heading: 0, fov: 55 });
    const D = (0.62 * 2) / Math.tan(27.5 * DEG);
    const d = s.position.map((x, i) => x - s.target[i]);
    expect(Math.hypot(...d)).toBeCloseTo(k * D, 6);
    expect(Math.asin(d[1] / Math.hypot(...d)) / DEG).toBeCloseTo(el, 6);
    expect(Math.atan2(-d[0], -d[2]) / DEG).toBeCloseTo(yaw, 6);
  });
  it('close-up aims at the head, hero lifts the aim, the camera stays above ground', () => {
    expect(shotCamera('close', { box, heading: 0, headPos: [0, 1.8, 0.1] }).target).toEqual([0, 1.8, 0.1]);
    const c = shotCamera('close', { box, heading: 0 });
    expect(Math.hypot(...c.position.map((x, i) => x - c.target[i]))).toBeCloseTo(1, 6);
    expect(c.target[1]).toBeCloseTo(1.6, 6);
    expect(shotCamera('hero', { box, heading: 0 }).target[1]).toBeCloseTo(1.36, 6);
    expect(shotCamera('hero', { box, heading: 0, ground: () => 5 }).position[1]).toBe(6.25);
    const w = shotCamera('wide', { box, heading: 0 });
    expect(Math.hypot(w.target[0], w.target[2])).toBeGreaterThan(0.5);
    expect(shotCamera('nope', { box, heading: 0 })).toBeNull();
    const mid = shotLerp({ position: [0, 0, 0], target: [0, 0, 0] }, { position: [10, 0, 0], target: [2, 0, 0] }, 0.4);
    expect(mid.position[0]).toBeCloseTo(5, 6);
    expect(mid.done).toBe(false);
  });
  it.each([
    ['meadow', 'day', { top: 0x5e9cf5, horizon: 0xc3dcff, stars: false, sunVisible: true, sunColor: 0xfff2dc, sunIntensity: 2.6, hemiGround: 0x5a4a30, hemiIntensity: 1.15, bloom: 0.4, warmth: 0.035 }],
    ['desert', 'day', { horizon: 0xeadfb8 }],
    ['desert', 'sunset', { horizon: 0xff9d63, sunIntensity: 2, warmth: 0.07 }],
    ['taiga', 'night', { horizon: 0x18203d, stars: true, hemiGround: 0x101520, hemiIntensity: 0.45, bloom: 0.8, warmth: -0.03, sunScale: 0.6 }],
    ['nether', 'day', { top: 0x2a0806, horizon: 0x5c170e, fog: [8, 30], stars: false, sunVisible: false, clouds: false, sunColor: 0xff8a5a, sunIntensity: 0.9, hemiGround: 0x5c170e, bloom: 0.8 }],
    ['end', 'night', { top: 0x07040d, stars: true, sunVisible: false, sunColor: 0xe8dcff, hemiIntensity: 1.15, tint: [0.92, 0.9, 1] }],
  ])('%s at %s', (biome, time, want) => expect(skyState(biomeById(biome), time)).toMatchObject(want));
  it('times of day and colour grade', () => {
    expect(timesOfDay.night.tint).toEqual([0.3, 0.34, 0.52]);
    const grey = colourGrade([0.18, 0.18, 0.18], 0);
    grey.forEach((x) => expect(x).toBeCloseTo(0.18, 6));
    const warm = colourGrade([0.9, 0.9, 0.9], 0.07);
    expect(warm[0]).toBeGreaterThan(warm[2]);
    expect(colourGrade([0, 0, 0.01], 0.07).every((x) => x >= 0)).toBe(true);
  });
  it('initial settings fill the defaults', () => {
    expect(initialSettings(undefined)).toEqual({ action: null, daytime: 'day', wander: true, shaders: false, variant: 'base', biome: 'meadow', photo: false });
    expect(initialSettings({ biome: 'end', photo: true })).toMatchObject({ biome: 'end', photo: true, daytime: 'day' });
  });
});

describe('photo', () => {
  it.each([
    [3, 1280, 720, 3, 3840, 2160],
    [4, 2560, 1440, 3.2, 8192, 4608],
    [1, 800, 600, 1, 800, 600],
    [4, 1440, 3000, 8192 / 3000, 3932, 8192],
  ])('multiple %s of %s×%s: ratio %s, %s×%s', (m, w, h, r, pw, ph) => {
    const s = photoSize(m, w, h);
    expect(s.ratio).toBeCloseTo(r, 9);
    expect([s.width, s.height]).toEqual([pw, ph]);
  });
  it.each([
    ['ember_golem', 'ember_golem'], ['Ember Golem', 'Ember_Golem'], ['../../etc/passwd', 'etc_passwd'], ['żółw', 'w'],
    ['ąę', 'mob'], ['', 'mob'], [null, 'mob'], ['a/b\\c:d', 'a_b_c_d'], ['___', 'mob'],
  ])('id %j is cleaned to %j', (id, want) => expect(cleanFilePart(id)).toBe(want));
  it('file name carries the date and time', () => {
    expect(photoFileName('wolf', new Date('2026-03-04T05:06:07.890Z'))).toBe('wolf_2026-03-04-05-06-07.png');
    expect(photoFileName('', new Date('2026-03-04T05:06:07Z'))).toBe('mob_2026-03-04-05-06-07.png');
  });
  it('cinema bars and vignette', () => {
    expect(cinemaBarHeight(2390, 1200)).toBeCloseTo(100, 6);
    expect(cinemaBarHeight(1000, 300)).toBe(0);
    expect(vignetteRadii(300, 400)).toEqual({ inner: 105, outer: 250 });
  });
  it('glow light colour is the average of the opaque net pixels, white when none', () => {
    const px = new Uint8ClampedArray(4 * 4 * 4);
    px.set([255, 0, 0, 255], 0); px.set([0, 0, 255, 255], 4); px.set([9, 9, 9, 0], 16);
    close(averageColour(px, 4, [0, 0, 2, 2]), [0.5, 0, 0.5]);
    expect(averageColour(px, 4, [2, 2, 4, 4])).toEqual([1, 1, 1]);
  });
});
