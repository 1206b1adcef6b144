// Sample mob "Piekielny Smok": a big burning dragon with devil's horns. It breathes fire, rolls at
// take-off and landing, sets the ground alight, and goes out to black (a variant without glow) before
// flaring up again.
import { gaitAnimation } from '../../kits/mobs/animGenerators.js';
import { crackNets, packNets, paintMob } from './layout.js';
import { pngDataUrl } from './png.js';
import { bone, cube, k, r3 } from './mobParts.js';

const wave = (len, n, fn) => Array.from({ length: n + 1 }, (_, i) => k(r3((len * i) / n), fn(i / n).map(r3), i < n ? 'smooth' : undefined));
const sin = (p, phase = 0) => Math.sin(2 * Math.PI * p - phase);
const mirrorX = (c) => ({ ...c, from: [r3(-(c.from[0] + c.size[0])), c.from[1], c.from[2]], mirror: true, ...(c.rotation ? { rotation: { ...c.rotation, angle: c.rotation.axis === 'x' ? c.rotation.angle : -c.rotation.angle } } : {}) });
const sideCubes = (s, cubes) => (s > 0 ? cubes : cubes.map(mirrorX));
const SIDES = [['left', 1], ['right', -1]];

// A bat-like wing drawn spread along +x: the arm with a claw, the inner membrane, and the fingers with
// the outer membrane. At rest it is folded back and up.
const FOLD = [0, -75, -30];
const wing = (n, s) => [
  bone(`wing_${n}`, 'body', [r3(s * 6), -5, -6], sideCubes(s, [
    cube(`ramie_skrzydla_${n}`, [0, -1, -1], [14, 2, 2]),
    cube(`pazur_skrzydla_${n}`, [13, -2.5, -1.5], [1, 1.5, 1]),
  ]), { rotation: FOLD.map((a, i) => (i ? r3(s * a) : a)) }),
  bone(`wing_${n}_web`, `wing_${n}`, [0, 0, 1], sideCubes(s, [
    cube(`blona_${n}`, [0, 0, 0], [14, 0, 14]),
    cube(`blona_${n}_brzeg`, [1, 0.5, 13], [12, 0, 2]),
  ])),
  bone(`wing_${n}_tip`, `wing_${n}`, [r3(s * 14), 0, 0], sideCubes(s, [
    cube(`palec_${n}_1`, [0, -0.5, -0.5], [16, 1, 1]),
    cube(`palec_${n}_2`, [0, -0.25, 1], [12, 1, 1], { rotation: { axis: 'y', angle: -22.5 } }),
    cube(`blona_${n}_zewn`, [0, 0.1, 1], [14, 0, 12]),
  ])),
];
const leg = (kind, n, s, z, pivotY, upper, lower) => [
  bone(`${kind}_leg_${n}`, 'body', [r3(s * 5), pivotY, z], [cube(`${kind}_udo_${n}`, ...upper)]),
  bone(`${kind}_foot_${n}`, `${kind}_leg_${n}`, [0, upper[1][1] + upper[0][1] - 1, 0], [
    cube(`${kind}_stopa_${n}`, ...lower),
    cube(`${kind}_szpony_${n}`, [-2.5, lower[0][1] + lower[1][1] - 1.5, -4.5], [5, 1.5, 2]),
  ]),
];
const horn = (n, s) => bone(`horn_${n}`, 'head', [r3(s * 3), -7, 1], sideCubes(s, [
  cube(`rog_${n}_1`, [-1, -3, -1], [2, 3, 2]),
  cube(`rog_${n}_2`, [-0.25, -6, -0.75], [1.5, 3, 1.5], { rotation: { axis: 'z', angle: 22.5 } }),
  cube(`rog_${n}_3`, [-0.5, -8.5, -1.5], [1, 3, 1], { rotation: { axis: 'x', angle: -22.5 } }),
]), { rotation: [0, 0, r3(s * 20)] });
// Tail segments narrowing towards the burning tip, each with a spike on top.
const tail = Array.from({ length: 6 }, (_, i) => {
  const w = 5 - 0.5 * i;
  return bone(`tail_${i + 1}`, i ? `tail_${i}` : 'body', i ? [0, 0, 6] : [0, -1, 10], [
    cube(`ogon_${i + 1}`, [-w / 2, -w / 2, 0], [w, w, 6]),
    cube(`ogon_${i + 1}_kolec`, [-0.5, -w / 2 - 1.5, 2], [1, 1.5, 2]),
  ], { rotation: [i ? 6 : -10, 0, 0] });
});
const neck = Array.from({ length: 4 }, (_, i) => bone(`neck_${i + 1}`, i ? `neck_${i}` : 'chest', i ? [0, -4.5, 0] : [0, -3, -5], [
  cube(`szyja_${i + 1}`, [-2.5 + i * 0.25, -5, -2.5 + i * 0.25], [5 - i * 0.5, 5, 5 - i * 0.5]),
  cube(`szyja_${i + 1}_kolec`, [-0.5, -4, 2.25 - i * 0.25], [1, 2, 1.5]),
], { rotation: [i ? 10 : 25, 0, 0] }));

export const piekielnySmokMob = {
  format_version: 1,
  id: 'piekielny_smok',
  name: 'Piekielny Smok',
  texture: { width: 256, height: 384 },
  bones: [
    bone('root', null, [0, 0, 0], []),
    bone('body', 'root', [0, 6, 0], [
      cube('tulow', [-6, -6, -6], [12, 11, 17]),
      cube('brzuch', [-5, 5, -5], [10, 1.5, 14]),
      cube('grzbiet', [-1.5, -7, -4], [3, 1, 14]),
      cube('biodra', [-6.5, -5, 6], [13, 9, 5.5]),
      cube('luski_lewe', [6, -3, -3], [1, 6, 8]),
      cube('luski_prawe', [-7, -3, -3], [1, 6, 8]),
    ]),
    bone('chest', 'body', [0, -1, -6], [
      cube('piers', [-5.5, -4.5, -6], [11, 10, 7]),
      cube('piers_plyta', [-4, -1, -6.5], [8, 6, 1]),
      cube('piers_luski', [-4.5, 5, -5.5], [9, 1.5, 6]),
    ]),
    ...neck,
    bone('head', 'neck_4', [0, -4, 0], [
      cube('czaszka', [-3.5, -7, -4], [7, 7, 8]),
      cube('pysk', [-2.5, -4.5, -11], [5, 3.5, 7]),
      cube('luk_brwiowy_lewy', [1, -8, -4.5], [3, 1.5, 4]),
      cube('luk_brwiowy_prawy', [-4, -8, -4.5], [3, 1.5, 4]),
      cube('nozdrza', [-1.5, -5.5, -10.5], [3, 1, 2]),
      cube('kolce_policzki', [-4.5, -2.5, 0], [9, 1.5, 2]),
    ], { rotation: [-45, 0, 0] }),
    bone('jaw', 'head', [0, -1, -3], [
      cube('zuchwa', [-2.5, 0, -8], [5, 2, 8.5]),
      cube('zeby_lewe', [1.5, -0.75, -7.5], [0.5, 1, 5]),
      cube('zeby_prawe', [-2, -0.75, -7.5], [0.5, 1, 5]),
    ]),
    bone('breath', 'jaw', [0, 0, -9], []),
    ...SIDES.map(([n, s]) => horn(n, s)),
    bone('eyes', 'head', [0, -5.5, -4], [cube('oko_lewe', [1.5, -1, -0.5], [2, 1, 0.5]), cube('oko_prawe', [-3.5, -1, -0.5], [2, 1, 0.5])], { glow: true }),
    ...SIDES.flatMap(([n, s]) => wing(n, s)),
    ...SIDES.flatMap(([n, s]) => leg('front', n, s, -6.25, 3, [[-2, -1, -2], [4, 9, 3.5]], [[-1.5, 0, -1.75], [3, 8, 3]])),
    ...SIDES.flatMap(([n, s]) => leg('hind', n, s, 8, 2, [[-2.5, -2, -3], [5, 10, 5]], [[-1.5, 0, -1.5], [3, 9, 3]])),
    ...tail,
    bone('tail_tip', 'tail_6', [0, 0, 6], [
      cube('grot', [-2, -0.5, 0], [4, 1, 4], { rotation: { axis: 'y', angle: 45 } }),
      cube('grot_plomien', [-0.5, -3, 0.5], [1, 3, 3]),
    ], { glow: true }),
    bone('fire_crest', 'body', [0, -7, 0], Array.from({ length: 8 }, (_, i) => cube(`plomien_${i + 1}`, [-0.5, -(2 + (i % 3)), -5 + 2 * i], [1, 2 + (i % 3), 1.5])), { glow: true }),
  ],
  animations: [],
  variants: [{ id: 'zgaszony', name: 'Zgaszony', uvOffset: [0, 192], noGlow: true }],
  settings: { hitbox: { width: 3, height: 2.6 } },
};
packNets(piekielnySmokMob, 192);

const m = piekielnySmokMob;
const wings = (keys) => Object.fromEntries(SIDES.map(([n, s]) => [`wing_${n}`, { rotation: keys.map(([t, f, z = 0, e = 'smooth']) => k(t, [0, r3(-s * FOLD[1] * f), r3(-s * FOLD[2] * f + s * z)], e)) }]));
const flap = (len, amp, n = 8) => ({
  ...Object.fromEntries(SIDES.map(([w, s]) => [`wing_${w}`, { rotation: wave(len, n, (p) => [0, -s * FOLD[1], -s * FOLD[2] + s * amp * sin(p)]) }])),
  ...Object.fromEntries(SIDES.map(([w, s]) => [`wing_${w}_tip`, { rotation: wave(len, n, (p) => [0, 0, s * 0.8 * amp * sin(p, 1.2)]) }])),
});
const tailSway = (len, amp) => Object.fromEntries(tail.map((b, i) => [b.id, { rotation: wave(len, 4, (p) => [0, amp * sin(p, i * 0.6), 0]) }]));
const tucked = Object.fromEntries(SIDES.flatMap(([n]) => [[`front_leg_${n}`, { rotation: [k(0, [50, 0, 0])] }], [`hind_leg_${n}`, { rotation: [k(0, [70, 0, 0])] }]]));
const walk = gaitAnimation(m, { period: 1.6, stride: 22, lift: 14, bob: 0.6 });

m.animations = [
  { id: 'idle', name: 'idle', length: 4, loop: true, tracks: {
    body: { scale: [k(0, [1, 1, 1], 'smooth'), k(2, [1.02, 1.03, 1.01], 'smooth'), k(4, [1, 1, 1])] },
    neck_1: { rotation: [k(0, [0, 0, 0], 'smooth'), k(2, [-4, 8, 0], 'smooth'), k(4, [0, 0, 0])] },
    fire_crest: { scale: wave(4, 8, (p) => [1, 1 + 0.15 * Math.abs(sin(2 * p)), 1]) },
    ...tailSway(4, 8),
  } },
  { id: 'walk', name: 'walk', length: 1.6, loop: true, tracks: { ...walk.tracks, ...tailSway(1.6, 10), neck_1: { rotation: wave(1.6, 4, (p) => [0, 6 * sin(p), 0]) } } },
  { id: 'fly', name: 'fly', length: 1.2, loop: true, tracks: {
    ...flap(1.2, 35),
    ...tucked,
    body: { position: wave(1.2, 4, (p) => [0, 2 * sin(p, Math.PI), 0]) },
    neck_1: { rotation: [k(0, [-15, 0, 0])] },
    ...Object.fromEntries(tail.map((b) => [b.id, { rotation: [k(0, [b.id === 'tail_1' ? 10 : -6, 0, 0])] }])),
  } },
  { id: 'breath', name: 'attack', length: 3, loop: false, tracks: {
    neck_1: { rotation: [k(0, [0, 0, 0], 'smooth'), k(0.6, [-25, 0, 0], 'in'), k(0.9, [20, 0, 0]), k(2.4, [20, 0, 0], 'smooth'), k(3, [0, 0, 0])] },
    neck_2: { rotation: [k(0.6, [0, 0, 0]), k(0.9, [10, 0, 0]), k(1.6, [10, 0, -15], 'smooth'), k(2.2, [10, 0, 15], 'smooth'), k(2.4, [10, 0, 0]), k(3, [0, 0, 0])] },
    jaw: { rotation: [k(0.6, [0, 0, 0], 'out'), k(0.9, [35, 0, 0]), k(2.4, [35, 0, 0], 'in'), k(2.7, [0, 0, 0])] },
    chest: { scale: [k(0, [1, 1, 1], 'smooth'), k(0.6, [1.08, 1.08, 1.08], 'in'), k(0.9, [1, 1, 1])] },
  } },
  { id: 'takeoff', name: 'takeoff', length: 2.4, loop: false, tracks: {
    root: {
      position: [k(0, [0, 0, 0]), k(0.4, [0, 3, 0], 'out'), k(1.2, [0, -24, -10], 'smooth'), k(2.4, [0, -40, -24])],
      rotation: [k(0.8, [0, 0, 0], 'smooth'), k(2, [0, 0, 360]), k(2.4, [0, 0, 360])],
    },
    ...wings([[0, 0], [0.5, 1, 40], [0.8, 1, -30], [1.1, 1, 35], [1.4, 1, -25], [2.4, 1, 0]]),
    ...Object.fromEntries(SIDES.flatMap(([n]) => [[`front_leg_${n}`, { rotation: [k(0, [0, 0, 0]), k(0.4, [-25, 0, 0], 'out'), k(1, [50, 0, 0])] }], [`hind_leg_${n}`, { rotation: [k(0, [0, 0, 0]), k(0.4, [-20, 0, 0], 'out'), k(1, [70, 0, 0])] }]])),
  } },
  { id: 'land', name: 'land', length: 2.4, loop: false, tracks: {
    root: {
      position: [k(0, [0, -40, -24], 'smooth'), k(1.6, [0, 0, 0]), k(1.8, [0, 2, 0], 'out'), k(2.4, [0, 0, 0])],
      rotation: [k(0, [0, 0, -360], 'smooth'), k(1.2, [0, 0, 0])],
    },
    ...wings([[0, 1, 0], [0.6, 1, 30], [1.2, 1, -20], [1.6, 1, 40], [2.4, 0]]),
    body: { rotation: [k(1.2, [-15, 0, 0], 'smooth'), k(1.6, [0, 0, 0])] },
  } },
  { id: 'rekindle', name: 'rekindle', length: 4, loop: false, variants: [{ t: 0.8, v: 'zgaszony' }, { t: 3, v: 'base' }], tracks: {
    body: { position: [k(0, [0, 0, 0], 'smooth'), k(0.8, [0, 3, 0]), k(2.8, [0, 3, 0], 'out'), k(3.2, [0, -2, 0], 'smooth'), k(4, [0, 0, 0])] },
    neck_1: { rotation: [k(0, [0, 0, 0], 'smooth'), k(0.8, [30, 0, 0]), k(2.8, [30, 0, 0], 'out'), k(3.2, [-35, 0, 0], 'smooth'), k(4, [0, 0, 0])] },
    jaw: { rotation: [k(2.9, [0, 0, 0]), k(3.2, [40, 0, 0]), k(3.7, [40, 0, 0]), k(4, [0, 0, 0])] },
    ...wings([[0, 0], [0.8, 0.2, -20], [2.8, 0.2, -20], [3.2, 0.8, 40], [4, 0]]),
    fire_crest: { scale: [k(0, [1, 1, 1], 'in'), k(0.8, [1, 0.2, 1]), k(3, [1, 0.2, 1], 'elastic'), k(3.5, [1, 1.4, 1]), k(4, [1, 1, 1])] },
  } },
];
m.effects = [
  { id: 'plomienie_grzbietu', bone: 'fire_crest', particle: 'flame', offset: [0, -3, 2], rate: 12, spread: 6, rise: 2, life: 0.7, variant: 'base' },
  { id: 'plomien_ogona', bone: 'tail_tip', particle: 'flame', offset: [0, -2, 2], rate: 10, spread: 1.5, rise: 2, life: 0.6, variant: 'base' },
  { id: 'skrzydlo_lewe', bone: 'wing_left_tip', particle: 'flame', offset: [8, 0, 4], rate: 6, spread: 6, rise: 1, life: 0.5, variant: 'base' },
  { id: 'skrzydlo_prawe', bone: 'wing_right_tip', particle: 'flame', offset: [-8, 0, 4], rate: 6, spread: 6, rise: 1, life: 0.5, variant: 'base' },
  { id: 'zar_rogu_lewego', bone: 'horn_left', particle: 'small_flame', offset: [0, -8, -1], rate: 3, spread: 0.5, rise: 1.5, life: 0.5, variant: 'base' },
  { id: 'zar_rogu_prawego', bone: 'horn_right', particle: 'small_flame', offset: [0, -8, -1], rate: 3, spread: 0.5, rise: 1.5, life: 0.5, variant: 'base' },
  { id: 'dym_z_nozdrzy', bone: 'head', particle: 'smoke', offset: [0, -5, -11], rate: 3, spread: 0.5, rise: 2, life: 1 },
  { id: 'zionienie', bone: 'breath', particle: 'flame', offset: [0, 0, 0], rate: 60, spread: 1.5, rise: 0, velocity: [0, 4, -40], life: 0.8, anim: 'breath', from: 0.9, to: 2.4 },
  { id: 'zionienie_lawa', bone: 'breath', particle: 'lava', offset: [0, 0, 0], rate: 8, spread: 2, rise: 0, velocity: [0, 2, -20], life: 1, anim: 'breath', from: 0.9, to: 2.4 },
  { id: 'zionienie_dym', bone: 'breath', particle: 'large_smoke', offset: [0, 0, -6], rate: 15, spread: 4, rise: 2, velocity: [0, 0, -16], life: 1.2, anim: 'breath', from: 1, to: 2.6 },
  { id: 'plonaca_ziemia', bone: null, particle: 'flame', offset: [0, 24, 0], rate: 10, spread: 12, rise: 0.5, life: 1.5, anim: 'walk', variant: 'base' },
  { id: 'uderzenie_ladowania', bone: null, particle: 'lava', offset: [0, 24, 0], rate: 40, spread: 16, rise: 3, life: 1, anim: 'land', from: 1.6, to: 1.9 },
  { id: 'dym_startu', bone: null, particle: 'large_smoke', offset: [0, 24, 0], rate: 30, spread: 14, rise: 1, life: 1.2, anim: 'takeoff', to: 0.8 },
  { id: 'zgaszony_dym', bone: 'body', particle: 'large_smoke', offset: [0, -6, 0], rate: 8, spread: 8, rise: 2, life: 1.5, variant: 'zgaszony' },
  { id: 'rozpalenie', bone: 'body', particle: 'flame', offset: [0, -4, 0], rate: 60, spread: 14, rise: 3, life: 0.8, anim: 'rekindle', from: 3, to: 3.6 },
];

// Texture: red-black scales glowing orange at the seams, yellow-white fire; the extinguished copy
// is charcoal and ash.
const looks = {
  base: { scale: [150, 36, 24], dark: [70, 20, 18], belly: [230, 140, 50], membrane: [200, 70, 30], horn: [40, 30, 30], fire: [255, 190, 60], eye: [255, 240, 120], tooth: [240, 230, 200] },
  zgaszony: { scale: [40, 38, 40], dark: [24, 22, 24], belly: [80, 76, 72], membrane: [56, 52, 54], horn: [20, 18, 20], fire: [110, 104, 100], eye: [90, 86, 84], tooth: [160, 156, 150] },
};
const lookFor = (c) => (id, b) => {
  if (b.id === 'eyes') return ['flat', c.eye];
  if (b.id === 'fire_crest' || id === 'grot_plomien') return ['flat', c.fire];
  if (id.startsWith('rog') || id.includes('pazur') || id.includes('szpony') || id.includes('kolec')) return ['bone', c.horn];
  if (id.startsWith('zeby')) return ['bone', c.tooth];
  if (id.startsWith('blona')) return ['hide', c.membrane];
  if (['brzuch', 'piers_plyta', 'piers_luski', 'zuchwa'].includes(id)) return ['chitin', c.belly];
  if (id.startsWith('palec') || id.startsWith('ramie') || id.startsWith('luk') || id === 'grzbiet' || id === 'nozdrza') return ['scales', c.dark];
  return ['scales', c.scale];
};

const scaly = (id, b) => lookFor(looks.base)(id, b)[0] === 'scales';
export const piekielnySmokPixels = () => {
  const rgba = paintMob(m, lookFor(looks.base));
  paintMob(m, lookFor(looks.zgaszony), { offset: m.variants[0].uvOffset, into: rgba });
  crackNets(rgba, m, scaly, [255, 150, 40], { density: 0.14 });
  return crackNets(rgba, m, scaly, [120, 116, 112], { offset: m.variants[0].uvOffset, density: 0.14 });
};

export const piekielnySmokTextureUrl = () => pngDataUrl(256, 384, piekielnySmokPixels());
