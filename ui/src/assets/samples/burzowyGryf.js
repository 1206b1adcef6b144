// Sample mob "Burzowy Gryf": eagle in front, lion behind. The wings fold along the body like a bird's
// and spread in flight; feathers and the tail tuft have ragged transparent edges. A storm appearance
// with lightning sits in the lower half of the texture.
import { gaitAnimation, simplifyKeys } from '../../kits/mobs/animGenerators.js';
import { boxUvFaces } from '../../kits/mobs/mobModel.js';
import { fringeDepth, reducePalette } from '../../kits/mobs/mobTexture.js';
import { packNets, paintMob } from './layout.js';
import { pngDataUrl } from './png.js';
import { bone, cube, k, r3 } from './mobParts.js';

// Keys of a periodic motion sampled n times over len seconds, joined by smooth segments.
const wave = (len, n, fn) => Array.from({ length: n + 1 }, (_, i) => k(r3((len * i) / n), fn(i / n).map(r3), i < n ? 'smooth' : undefined));
const sin = (p, phase = 0) => Math.sin(2 * Math.PI * p - phase);

// A mirrored pair: the left side (x > 0) as written, the right side with x negated.
const side = (s, x) => r3(s * x);
const sideFrom = (s, from, size) => [s > 0 ? from[0] : r3(-(from[0] + size[0])), from[1], from[2]];
const sideCube = (s, id, from, size, extra = {}) => cube(id, sideFrom(s, from, size), size, s < 0 ? { ...extra, mirror: true } : extra);

// A wing of three joints (shoulder, forearm, hand), drawn spread along +x; the rest rotation folds it
// back along the body with its leading edge up.
const SPREAD = 90;
function wing(name, s) {
  const w = `wing_${name}`;
  const pl = name === 'left' ? 'lewe' : 'prawe';
  return [
    bone(w, 'body', [side(s, 5.75), -3.5, -8], [
      sideCube(s, `skrzydlo_${pl}_ramie`, [0, -0.5, -1], [6, 1, 3]),
      sideCube(s, `pokrywy_${pl}`, [0, 0, 2], [6, 0, 5]),
    ], { rotation: [-SPREAD, -s * SPREAD, 0] }),
    bone(`${w}_mid`, w, [side(s, 6), 0, 0], [
      sideCube(s, `skrzydlo_${pl}_przedramie`, [0, -0.5, -1], [6, 1, 2]),
      sideCube(s, `lotki_${pl}_wtorne`, [0, 0.1, 1], [6, 0, 7]),
    ]),
    bone(`${w}_tip`, `${w}_mid`, [side(s, 6), 0, 0], [
      sideCube(s, `dlon_${pl}`, [0, -0.5, -1], [3, 1, 2]),
      ...[0, 1].map((i) => sideCube(s, `lotka_${pl}_${i + 1}`, [0, r3(0.15 + 0.1 * i), 1 + 3 * i], [8 - 2 * i, 0, 3])),
    ]),
  ];
}

// Eagle legs in front (talons), lion legs behind (paws).
const frontLeg = (name, s) => [
  bone(`front_leg_${name}`, 'body', [side(s, 3), 4, -9], [cube(`noga_przednia_${name}`, [-1.5, -1, -1.5], [3, 10, 3])]),
  bone(`front_foot_${name}`, `front_leg_${name}`, [0, 9, 0], [
    cube(`stopa_przednia_${name}`, [-1.5, 0, -2.5], [3, 2, 4]),
    cube(`szpony_${name}`, [-2, 0.5, -4], [4, 1.5, 1.5]),
  ]),
];
const hindLeg = (name, s) => [
  bone(`hind_leg_${name}`, 'body', [side(s, 3.5), 1, 8], [cube(`udo_${name}`, [-2, -2, -3], [4, 9, 6])]),
  bone(`hind_foot_${name}`, `hind_leg_${name}`, [0, 6.5, 1], [
    cube(`golen_${name}`, [-1.5, 0, -1.5], [3, 6, 3]),
    cube(`lapa_${name}`, [-2, 5.5, -4], [4, 2, 5]),
  ]),
];

export const burzowyGryfMob = {
  format_version: 1,
  id: 'burzowy_gryf',
  name: 'Burzowy Gryf',
  texture: { width: 128, height: 256 },
  bones: [
    bone('root', null, [0, 0, 0], []),
    bone('body', 'root', [0, 9, 0], [
      cube('piers', [-5.5, -5, -13], [11, 10, 10.5]),
      cube('zad', [-5, -4.5, -2], [10, 9, 14]),
      cube('piora_piersi', [-4.5, 1, -13.5], [9, 6, 0]),
      cube('grzbiet', [-3, -5.5, -1], [6, 1, 10]),
      cube('brzuch', [-4.5, 4.5, -1], [9, 1, 11.5]),
    ]),
    bone('neck', 'body', [0, -3, -10.5], [
      cube('szyja', [-3, -10, -3], [6, 11, 6]),
      cube('kryza', [-3.5, -4, -3.5], [7, 4, 7]),
    ], { rotation: [15, 0, 0] }),
    bone('head', 'neck', [0, -9.5, 0], [
      cube('czaszka', [-3.5, -6, -5], [7, 6, 8]),
      cube('czolo', [-4, -6.5, -5.5], [8, 1.5, 3]),
      cube('policzki', [-3, -2, -4.5], [6, 2.5, 6], { grow: [0.25, 0, 0] }),
    ], { rotation: [-15, 0, 0] }),
    bone('beak', 'head', [0, -3.5, -5], [
      cube('dziob', [-1.5, -2, -4], [3, 3, 4]),
      cube('hak', [-1, -1, -5], [2, 3, 1]),
    ]),
    bone('jaw', 'head', [0, -1, -5], [cube('zuchwa', [-1, 0, -3.5], [2, 1, 3.5])]),
    bone('crest', 'head', [0, -6, 0], [-1, 0, 1].map((x, i) => cube(`grzebien_${i + 1}`, [r3(x * 0.75), -1, -1 + i], [0, 4 - Math.abs(x), 5 + (i === 1 ? 1 : 0)], { rotation: { axis: 'x', angle: -22.5 } }))),
    bone('eyes', 'head', [0, -4.5, -5], [cube('oko_lewe', [2, -0.5, -0.5], [1.5, 1, 0.5]), cube('oko_prawe', [-3.5, -0.5, -0.5], [1.5, 1, 0.5])], { glow: true }),
    bone('ear_left', 'head', [2.5, -6, 2], [cube('pedzelek_lewy', [0, -3, -1], [0, 3, 3])], { rotation: [-30, 0, 15] }),
    bone('ear_right', 'head', [-2.5, -6, 2], [cube('pedzelek_prawy', [0, -3, -1], [0, 3, 3])], { rotation: [-30, 0, -15] }),
    ...wing('left', 1),
    ...wing('right', -1),
    ...frontLeg('left', 1),
    ...frontLeg('right', -1),
    ...hindLeg('left', 1),
    ...hindLeg('right', -1),
    bone('tail_1', 'body', [0, -3, 11.5], [cube('ogon_1', [-1, -1, 0], [2, 2, 7])], { rotation: [-40, 0, 0] }),
    bone('tail_2', 'tail_1', [0, 0, 7], [cube('ogon_2', [-0.75, -0.75, 0], [1.5, 1.5, 6])], { rotation: [25, 0, 0] }),
    bone('tail_tuft', 'tail_2', [0, 0, 6], [cube('kita', [-1.5, -1.5, -0.5], [3, 3, 4])]),
    bone('storm', 'body', [0, -10, 0], []),
  ],
  animations: [],
  variants: [{ id: 'burza', name: 'Burza', uvOffset: [0, 128] }],
  settings: { hitbox: { width: 1.4, height: 1.9 } },
};
packNets(burzowyGryfMob, 128);

// Animation pieces -------------------------------------------------------------------------------

const L = 'wing_left';
const Rw = 'wing_right';
const spreadL = (z) => [SPREAD, SPREAD, z];
const spreadR = (z) => [SPREAD, -SPREAD, -z];
// Both wings spread and beating: the shoulder leads, the forearm and the hand follow later (a wave).
const flap = (len, amp, n = 8) => ({
  [L]: { rotation: wave(len, n, (p) => spreadL(amp * sin(p))) },
  [Rw]: { rotation: wave(len, n, (p) => spreadR(amp * sin(p))) },
  [`${L}_mid`]: { rotation: wave(len, n, (p) => [0, 0, 0.7 * amp * sin(p, 0.9)]) },
  [`${Rw}_mid`]: { rotation: wave(len, n, (p) => [0, 0, -0.7 * amp * sin(p, 0.9)]) },
  [`${L}_tip`]: { rotation: wave(len, n, (p) => [0, 0, 0.8 * amp * sin(p, 1.8)]) },
  [`${Rw}_tip`]: { rotation: wave(len, n, (p) => [0, 0, -0.8 * amp * sin(p, 1.8)]) },
});
const folded = [0, 0, 0];
// The wings moving between folded (0) and spread (1) at the given times, with a beat angle.
const unfold = (keys) => ({
  [L]: { rotation: keys.map(([t, f, z = 0]) => k(t, [SPREAD * f, SPREAD * f, z], 'smooth')) },
  [Rw]: { rotation: keys.map(([t, f, z = 0]) => k(t, [SPREAD * f, r3(-SPREAD * f), r3(-z)], 'smooth')) },
});
// Legs drawn in under the body from t0 to t1 (held from the start when no times are given).
const tucked = (t0, t1) => Object.fromEntries([['front_leg_left', 45], ['front_leg_right', 45], ['hind_leg_left', 60], ['hind_leg_right', 60]]
  .map(([id, a]) => [id, { rotation: t1 === undefined ? [k(0, [a, 0, 0])] : [k(t0, folded, 'smooth'), k(t1, [a, 0, 0])] }]));
const tailSway = (len, amp) => ({ tail_1: { rotation: wave(len, 4, (p) => [0, amp * sin(p), 0]) }, tail_2: { rotation: wave(len, 4, (p) => [0, amp * sin(p, 1), 0]) } });

// A bounding gait: both front legs together, the hind legs half a stride later.
function gallop(len) {
  const legs = { front_leg_left: 0, front_leg_right: 0.08, hind_leg_left: 0.5, hind_leg_right: 0.58 };
  const tracks = {};
  for (const [id, ph] of Object.entries(legs)) {
    const ks = simplifyKeys(Array.from({ length: 17 }, (_, i) => [38 * sin(i / 16 + ph), 0, 0]), len, 0, 0.5);
    tracks[id] = { rotation: ks };
  }
  tracks.body = { rotation: wave(len, 4, (p) => [6 * sin(p, 1.2), 0, 0]), position: wave(len, 4, (p) => [0, -1.5 * Math.abs(sin(p)), 0]) };
  tracks.neck = { rotation: wave(len, 4, (p) => [-5 * sin(p), 0, 0]) };
  return tracks;
}

const m = burzowyGryfMob;
const walk = gaitAnimation(m, { period: 1.2, stride: 20, lift: 14, bob: 0.5 });
m.animations = [
  { id: 'idle', name: 'idle', length: 4, loop: true, tracks: {
    body: { scale: [k(0, [1, 1, 1], 'smooth'), k(2, [1.02, 1.03, 1.01], 'smooth'), k(4, [1, 1, 1])] },
    head: { rotation: [k(0, [0, 0, 0], 'smooth'), k(1.2, [0, 25, 5], 'smooth'), k(2.4, [0, 25, 5], 'smooth'), k(3.2, [0, -10, 0], 'smooth'), k(4, [0, 0, 0])] },
    ...tailSway(4, 12),
  } },
  { id: 'walk', name: 'walk', length: 1.2, loop: true, tracks: { ...walk.tracks, ...tailSway(1.2, 8), neck: { rotation: wave(1.2, 4, (p) => [4 * sin(2 * p), 0, 0]) } } },
  { id: 'gallop', name: 'run', length: 0.6, loop: true, tracks: { ...gallop(0.6), ...tailSway(0.6, 5) } },
  { id: 'flight', name: 'fly', length: 1, loop: true, tracks: {
    ...flap(1, 32),
    ...tucked(),
    body: { position: wave(1, 4, (p) => [0, 1.5 * sin(p, Math.PI), 0]) },
    tail_1: { rotation: [k(0, [35, 0, 0])] },
  } },
  { id: 'glide', name: 'glide', length: 3, loop: true, tracks: {
    ...flap(3, 4, 4),
    ...tucked(),
    body: { rotation: wave(3, 4, (p) => [0, 0, 8 * sin(p)]) },
    tail_1: { rotation: [k(0, [38, 0, 0])] },
  } },
  { id: 'takeoff', name: 'takeoff', length: 1.6, loop: false, tracks: {
    ...unfold([[0, 0], [0.4, 1, 50], [0.7, 1, -40], [1, 1, 45], [1.3, 1, -35], [1.6, 1, 0]]),
    ...tucked(0.5, 1),
    root: { position: [k(0, [0, 0, 0]), k(0.3, [0, 3, 0], 'out'), k(1.6, [0, -28, -6])] },
    body: { rotation: [k(0, [0, 0, 0]), k(0.3, [8, 0, 0], 'out'), k(0.7, [-20, 0, 0], 'smooth'), k(1.6, [0, 0, 0])] },
  } },
  { id: 'land', name: 'land', length: 1.6, loop: false, tracks: {
    ...unfold([[0, 1, 0], [0.4, 1, 40], [0.8, 1, -30], [1.2, 1, 20], [1.6, 0]]),
    root: { position: [k(0, [0, -28, -6], 'out'), k(1.2, [0, 0, 0]), k(1.35, [0, 2, 0], 'out'), k(1.6, [0, 0, 0])] },
    body: { rotation: [k(0, [-25, 0, 0], 'smooth'), k(1.2, [0, 0, 0]), k(1.6, [0, 0, 0])] },
    front_leg_left: { rotation: [k(0, [-40, 0, 0], 'smooth'), k(1.2, [0, 0, 0])] },
    front_leg_right: { rotation: [k(0, [-40, 0, 0], 'smooth'), k(1.2, [0, 0, 0])] },
  } },
  { id: 'attack', name: 'attack', length: 0.8, loop: false, tracks: {
    neck: { rotation: [k(0, [0, 0, 0], 'out'), k(0.25, [-15, 0, 0], 'in'), k(0.4, [35, 0, 0]), k(0.8, [0, 0, 0])] },
    jaw: { rotation: [k(0, [0, 0, 0]), k(0.25, [30, 0, 0]), k(0.4, [0, 0, 0])] },
    front_leg_right: { rotation: [k(0, [0, 0, 0], 'out'), k(0.3, [-80, 0, 0], 'in'), k(0.45, [-10, 0, 0]), k(0.8, [0, 0, 0])] },
  } },
  { id: 'jump', name: 'jump', length: 1.2, loop: false, tracks: {
    root: { position: [k(0, [0, 0, 0]), k(0.25, [0, 2, 0], 'out'), k(0.65, [0, -16, -10], 'in'), k(1.05, [0, 0, -20]), k(1.2, [0, 0, -20])] },
    body: { rotation: [k(0.25, [0, 0, 0]), k(0.45, [-18, 0, 0]), k(0.85, [12, 0, 0]), k(1.2, [0, 0, 0])] },
    ...unfold([[0.2, 0], [0.5, 0.6, 30], [0.9, 0.6, -10], [1.2, 0]]),
  } },
  { id: 'scream', name: 'scream', length: 1.6, loop: false, tracks: {
    neck: { rotation: [k(0, [0, 0, 0], 'out'), k(0.4, [-30, 0, 0]), k(1.2, [-30, 0, 0], 'smooth'), k(1.6, [0, 0, 0])] },
    head: { rotation: [k(0, [0, 0, 0]), k(0.4, [-20, 0, 0]), k(1.2, [-20, 0, 0]), k(1.6, [0, 0, 0])] },
    jaw: { rotation: [k(0.3, [0, 0, 0]), k(0.5, [40, 0, 0]), k(1.1, [40, 0, 0]), k(1.4, [0, 0, 0])] },
    crest: { rotation: [k(0.3, [0, 0, 0]), k(0.5, [-30, 0, 0]), k(1.3, [-30, 0, 0]), k(1.6, [0, 0, 0])] },
    ...unfold([[0, 0], [0.5, 0.5, 20], [1.2, 0.5, 20], [1.6, 0]]),
  } },
  { id: 'storm_charge', name: 'storm', length: 3, loop: false, variants: [{ t: 1.2, v: 'burza' }], tracks: {
    ...unfold([[0, 0], [0.8, 1, 60], [2.2, 1, 60], [2.6, 1, -20], [3, 1, 0]]),
    body: { rotation: [k(0, [0, 0, 0], 'smooth'), k(0.8, [-22, 0, 0]), k(2.2, [-22, 0, 0], 'in'), k(3, [0, 0, 0])] },
    neck: { rotation: [k(0.8, [0, 0, 0]), k(1.2, [-20, 0, 0]), k(2.2, [-20, 0, 0]), k(3, [0, 0, 0])] },
    jaw: { rotation: [k(1, [0, 0, 0]), k(1.2, [35, 0, 0]), k(2, [35, 0, 0]), k(2.3, [0, 0, 0])] },
    front_leg_left: { rotation: [k(0, [0, 0, 0], 'smooth'), k(0.8, [-45, 0, 0]), k(2.2, [-45, 0, 0], 'smooth'), k(3, [0, 0, 0])] },
    front_leg_right: { rotation: [k(0, [0, 0, 0], 'smooth'), k(0.8, [-35, 0, 0]), k(2.2, [-35, 0, 0], 'smooth'), k(3, [0, 0, 0])] },
  } },
  { id: 'preen', name: 'preen', length: 2.4, loop: false, tracks: {
    neck: { rotation: [k(0, [0, 0, 0], 'smooth'), k(0.6, [10, 70, 30]), k(1.8, [10, 70, 30], 'smooth'), k(2.4, [0, 0, 0])] },
    head: { rotation: wave(2.4, 8, (p) => [p > 0.25 && p < 0.75 ? 15 + 10 * sin(4 * p) : 0, p > 0.2 && p < 0.8 ? 40 : 0, 0]) },
    [L]: { rotation: [k(0.4, [0, 0, 0], 'smooth'), k(0.7, [0, 0, 25]), k(1.7, [0, 0, 25], 'smooth'), k(2, [0, 0, 0])] },
  } },
  { id: 'shake', name: 'shake', length: 1, loop: false, tracks: {
    body: { rotation: wave(1, 8, (p) => [0, 0, 10 * sin(3 * p) * (1 - p)]) },
    neck: { rotation: wave(1, 8, (p) => [0, 0, -12 * sin(3 * p, 0.5) * (1 - p)]) },
    ...unfold([[0, 0], [0.2, 0.15, 10], [0.5, 0.15, -10], [0.8, 0.1, 5], [1, 0]]),
    ...tailSway(1, 15),
  } },
  { id: 'sleep', name: 'sleep', length: 4, loop: true, tracks: {
    body: { position: [k(0, [0, 7, 0])], scale: [k(0, [1, 1, 1], 'smooth'), k(2, [1.02, 1.04, 1.02], 'smooth'), k(4, [1, 1, 1])] },
    front_leg_left: { rotation: [k(0, [-80, 0, 0])] },
    front_leg_right: { rotation: [k(0, [-80, 0, 0])] },
    front_foot_left: { rotation: [k(0, [80, 0, 0])] },
    front_foot_right: { rotation: [k(0, [80, 0, 0])] },
    hind_leg_left: { rotation: [k(0, [-70, 0, 0])] },
    hind_leg_right: { rotation: [k(0, [-70, 0, 0])] },
    hind_foot_left: { rotation: [k(0, [70, 0, 0])] },
    hind_foot_right: { rotation: [k(0, [70, 0, 0])] },
    neck: { rotation: [k(0, [40, 0, 0])] },
    head: { rotation: [k(0, [25, 0, 0], 'smooth'), k(2, [28, 0, 0], 'smooth'), k(4, [25, 0, 0])] },
    eyes: { scale: [k(0, [1, 0.1, 1])] },
    tail_1: { rotation: [k(0, [30, -40, 0])] },
  } },
  { id: 'hurt', name: 'hurt', length: 0.5, loop: false, tracks: {
    body: { rotation: [k(0, [0, 0, 0], 'out'), k(0.1, [-10, 0, 6]), k(0.5, [0, 0, 0])] },
    neck: { rotation: [k(0, [0, 0, 0], 'out'), k(0.1, [-20, 0, 0]), k(0.5, [0, 0, 0])] },
    ...unfold([[0, 0], [0.1, 0.2, 15], [0.5, 0]]),
  } },
  { id: 'death', name: 'death', length: 2, loop: false, tracks: {
    root: { rotation: [k(0, [0, 0, 0], 'bounce'), k(1.2, [0, 0, 90])], position: [k(0, [0, 0, 0], 'bounce'), k(1.2, [-4, 18, 0])] },
    neck: { rotation: [k(0.6, [0, 0, 0], 'smooth'), k(1.6, [45, 0, -30])] },
    ...unfold([[0.4, 0], [1.4, 0.6, -40], [2, 0.6, -40]]),
  } },
];
m.effects = [
  { id: 'iskry_burzy', bone: 'storm', particle: 'electric_spark', offset: [0, 0, 0], rate: 12, spread: 10, rise: 0.5, life: 0.5, variant: 'burza' },
  { id: 'ladowanie', bone: 'storm', particle: 'end_rod', offset: [0, -4, 0], rate: 30, spread: 12, rise: -3, life: 0.8, anim: 'storm_charge', from: 0.4, to: 2.2 },
  { id: 'blyskawica', bone: 'storm', particle: 'firework', offset: [0, -8, 0], rate: 6, spread: 4, rise: 0, life: 0.3, anim: 'storm_charge', from: 1.2, to: 2.4 },
  { id: 'podmuch_startu', bone: null, particle: 'cloud', offset: [0, 24, 0], rate: 25, spread: 14, rise: 1, life: 0.8, anim: 'takeoff', to: 0.8 },
  { id: 'kurz_ladowania', bone: null, particle: 'poof', offset: [0, 24, 0], rate: 40, spread: 12, rise: 0.5, life: 0.6, anim: 'land', from: 1.1, to: 1.4 },
  { id: 'piorka', bone: 'wing_left', particle: 'white_ash', offset: [3, 0, 4], rate: 10, spread: 4, rise: -1, life: 1.5, anim: 'preen', from: 0.6, to: 1.8 },
  { id: 'krople', bone: 'body', particle: 'splash', offset: [0, -4, 0], rate: 40, spread: 10, rise: 2, life: 0.5, anim: 'shake' },
  { id: 'chrapanie', bone: 'beak', particle: 'bubble_pop', offset: [0, 0, -5], rate: 1, spread: 0.5, rise: 3, anim: 'sleep' },
  { id: 'krzyk', bone: 'beak', particle: 'sonic_boom', offset: [0, 0, -6], rate: 2, spread: 0, rise: 0, velocity: [0, 0, -8], life: 0.4, anim: 'scream', from: 0.5, to: 1.1 },
];

// Texture ----------------------------------------------------------------------------------------

const looks = {
  base: { feather: [176, 158, 132], wing: [112, 102, 92], tip: [70, 68, 72], head: [236, 232, 222], lion: [196, 150, 88], belly: [222, 190, 130], beak: [226, 176, 60], claw: [60, 52, 48], eye: [250, 190, 40], tuft: [92, 66, 44] },
  burza: { feather: [96, 110, 140], wing: [60, 70, 104], tip: [36, 40, 66], head: [190, 200, 222], lion: [104, 110, 136], belly: [150, 160, 186], beak: [200, 200, 210], claw: [30, 30, 44], eye: [150, 240, 255], tuft: [40, 44, 70] },
};
const ragged = (fringe) => ({ fringe });
const lookFor = (c) => (id) => {
  if (id.startsWith('oko')) return ['flat', c.eye];
  if (id.startsWith('dziob') || id === 'hak' || id === 'zuchwa') return ['bone', c.beak];
  if (id.startsWith('szpony') || id.startsWith('stopa')) return ['bone', id.startsWith('szpony') ? c.claw : c.beak];
  if (id.startsWith('lotk')) return ['feathers', c.tip];
  if (id.startsWith('skrzydlo') || id.startsWith('dlon') || id.startsWith('pokrywy')) return ['feathers', c.wing];
  if (['czaszka', 'czolo', 'policzki'].includes(id)) return ['feathers', c.head];
  if (id.startsWith('grzebien') || id.startsWith('pedzelek')) return ['feathers', c.head, ragged(2)];
  if (id === 'kryza' || id === 'piora_piersi') return ['feathers', c.feather, ragged(2)];
  if (id === 'kita') return ['fur', c.tuft, ragged(2)];
  if (['zad', 'grzbiet', 'brzuch', 'ogon_1', 'ogon_2'].includes(id) || id.startsWith('udo') || id.startsWith('golen') || id.startsWith('lapa')) return ['fur', id.startsWith('lapa') || id === 'brzuch' ? c.belly : c.lion];
  return ['feathers', c.feather];
};

// Ragged trailing edges of the flat wing feathers: pixels near the back edge and the tip cleared.
function frayFeathers(rgba, width, offset) {
  for (const c of m.bones.flatMap((b) => b.cubes).filter((x) => x.id.startsWith('lotk'))) {
    const rects = boxUvFaces(c, offset);
    for (const f of [0, 1]) {
      const [ua, va, ub, vb] = rects[f];
      const [x0, x1, y0] = [Math.min(ua, ub), Math.max(ua, ub), Math.min(va, vb)];
      for (let x = x0; x < x1; x++) {
        const col = c.mirror ? x1 - 1 - x : x - x0;
        const depth = fringeDepth('feathers', col, 2, c.uv[0]) + (col >= x1 - x0 - 2 ? 1 : 0);
        for (let y = y0; y < y0 + depth; y++) rgba.fill(0, (y * width + x) * 4, (y * width + x) * 4 + 4);
      }
    }
  }
}

// Zigzag lightning down every face of the storm appearance's body, neck, thighs and wings.
const BOLTS = new Set(['piers', 'zad', 'szyja', 'udo_left', 'udo_right', 'ogon_1', 'pokrywy_lewe', 'pokrywy_prawe', 'lotki_lewe_wtorne', 'lotki_prawe_wtorne']);
function lightning(rgba, width, offset) {
  for (const c of m.bones.flatMap((b) => b.cubes).filter((x) => BOLTS.has(x.id))) {
    boxUvFaces(c, offset).forEach(([ua, va, ub, vb], f) => {
      const [x0, x1, y0, y1] = [Math.min(ua, ub), Math.max(ua, ub), Math.min(va, vb), Math.max(va, vb)];
      if (x1 - x0 < 4 || y1 - y0 < 3) return;
      let x = x0 + 1 + ((f * 5 + c.uv[0]) % (x1 - x0 - 3));
      for (let y = y0; y < y1; y++) {
        x = Math.min(x1 - 2, Math.max(x0, x + [1, 1, -1, 0, -1, -1][(y + f) % 6]));
        for (const [dx, col] of [[0, [255, 250, 170]], [1, [130, 230, 255]]]) {
          const i = (y * width + x + dx) * 4;
          if (rgba[i + 3]) rgba.set([...col, 255], i);
        }
      }
    });
  }
}

export const burzowyGryfPixels = () => {
  const { width, height } = m.texture;
  const rgba = paintMob(m, lookFor(looks.base));
  paintMob(m, lookFor(looks.burza), { offset: m.variants[0].uvOffset, into: rgba });
  frayFeathers(rgba, width, [0, 0]);
  frayFeathers(rgba, width, m.variants[0].uvOffset);
  lightning(rgba, width, m.variants[0].uvOffset);
  reducePalette(rgba, width, height, 44);
  return rgba;
};

export const burzowyGryfTextureUrl = () => pngDataUrl(128, 256, burzowyGryfPixels());
