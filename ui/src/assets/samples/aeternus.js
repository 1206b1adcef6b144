// Sample boss "Aeternus": a levitating obsidian colossus with a glowing core, a halo of crystals and a
// visor that fires a laser. The enraged second phase is a variant in the lower half of the texture.
import { roundedBox } from '../../kits/mobs/mobKit.js';
import { crackNets, packNets, paintMob } from './layout.js';
import { pngDataUrl } from './png.js';
import { bone, cube, k, mirrorX, named, r3, sideCubes } from './mobParts.js';

// Hidden parts (laser, shield, runes) rest shrunk to almost nothing and are grown by their animations.
const HIDDEN = 0.05;

// One arm: pauldron, upper arm, forearm and fist, for the left (s = 1) or right (s = -1) side.
function arm(name, s) {
  const p = name === 'left' ? 'l' : 'p';
  return [
    bone(`shoulder_${name}`, 'body', [r3(s * 12.25), -11, 0], sideCubes(s, [
      ...named(`naramiennik_${p}`, roundedBox([0, -4, -5.5], [8.5, 7, 11], 'x')),
      cube(`kolec_bark_${p}_1`, [2, -8, -1.5], [2, 4, 2], { rotation: { axis: 'z', angle: 22.5 } }),
      cube(`kolec_bark_${p}_2`, [4.5, -6.5, 1], [1.5, 3, 1.5], { rotation: { axis: 'z', angle: 45 } }),
      cube(`obrecz_bark_${p}`, [-0.5, 2.5, -5], [8, 1.5, 10]),
    ])),
    bone(`arm_${name}`, `shoulder_${name}`, [r3(s * 4), 1, 0], sideCubes(s, [
      ...named(`ramie_${p}`, roundedBox([-2.5, 0, -2.5], [5, 12, 5], 'y')),
      cube(`lokiec_${p}`, [-3, 9.5, -3], [6, 2, 6]),
    ])),
    bone(`forearm_${name}`, `arm_${name}`, [0, 12, 0], sideCubes(s, [
      ...named(`przedramie_${p}`, roundedBox([-3, 0, -3], [6, 11, 6], 'y')),
      cube(`pletwa_${p}_1`, [3, 1, -0.5], [2, 7, 1]),
      cube(`pletwa_${p}_2`, [3, 8.5, -0.5], [1, 2, 1]),
    ])),
    bone(`fist_${name}`, `forearm_${name}`, [0, 11, 0], sideCubes(s, [
      ...named(`piesc_${p}`, roundedBox([-3.5, 0, -3.5], [7, 6, 7], 'y')),
      ...[0, 1, 2].map((i) => cube(`knykiec_${p}_${i + 1}`, [-3 + 2.25 * i, 1, -4.5], [1.5, 1.5, 1])),
    ])),
  ];
}

// A crystal of the halo: a turned body with points above and below.
const crystal = (n, a) => bone(`crystal_${n}`, 'halo', [r3(Math.cos(a) * 13), r3(Math.sin(a) * 13), 0], [
  cube(`krysztal_${n}`, [-1.5, -2, -1.5], [3, 4, 3], { rotation: { axis: 'y', angle: 45 } }),
  cube(`krysztal_${n}_szpic`, [-1, -4, -1], [2, 2, 2]),
  cube(`krysztal_${n}_spod`, [-0.5, 2, -0.5], [1, 1.5, 1]),
], { rotation: [0, 0, r3((a * 180) / Math.PI + 90)] });
const shard = (n, a) => bone(`shard_${n}`, 'shards', [r3(Math.cos(a) * 10), 0, r3(Math.sin(a) * 10)], [
  cube(`odlamek_${n}`, [-1.5, -2, -1.5], [3, 4, 3]),
  cube(`odlamek_${n}_gora`, [-1, -3.5, -1], [2, 1.5, 2]),
  cube(`odlamek_${n}_dol`, [-1, 2, -1], [2, 2.5, 2]),
  cube(`odlamek_${n}_szpic`, [-0.5, 4.5, -0.5], [1, 1.5, 1]),
]);
const rune = (i) => {
  const a = (i * Math.PI) / 4;
  const rot = [0, -45, 0, 45][i % 4];
  return cube(`runa_${i + 1}`, [r3(Math.cos(a) * 16 - 3), -0.5, r3(Math.sin(a) * 16 - 1)], [6, 0.5, 2], rot ? { rotation: { axis: 'y', angle: rot } } : {});
};

export const aeternusMob = {
  format_version: 1,
  id: 'aeternus',
  name: 'Aeternus, Tytan Pękniętego Nieba',
  texture: { width: 512, height: 288 },
  bones: [
    bone('root', null, [0, 0, 0], []),
    bone('body', 'root', [0, -8, 0], [
      ...named('klatka', roundedBox([-12, -14, -7], [24, 16, 14], 'y')),
      ...named('brzuch', roundedBox([-8, 2, -5], [16, 8, 10], 'y')),
      cube('pancerz_lewy', [1, -13, -7.5], [9.5, 8, 1]),
      cube('pancerz_prawy', [-10.5, -13, -7.5], [9.5, 8, 1]),
      cube('kolnierz', [-9, -16, -6], [18, 2, 12]),
      cube('pas', [-8.5, 1, -5.5], [17, 1.5, 11]),
      ...Array.from({ length: 8 }, (_, i) => cube(`grzbiet_${i + 1}`, [i % 2 ? 2.5 : -5.5, -12 + 3 * Math.floor(i / 2), 7], [3, 2.5, 1.5 + (i % 3) * 0.5])),
    ]),
    bone('core', 'body', [0, -6, -7], [
      cube('rdzen', [-3, -3, -1.5], [6, 6, 2.5]),
      cube('rdzen_szlif', [-2, -2, -2.5], [4, 4, 1], { rotation: { axis: 'z', angle: 45 } }),
      cube('rdzen_promien_1', [-0.5, -6, -1], [1, 3, 1]),
      cube('rdzen_promien_2', [3, -0.5, -1], [3, 1, 1]),
      cube('rdzen_promien_3', [-6, -0.5, -1], [3, 1, 1]),
    ], { glow: true }),
    bone('waist', 'body', [0, 10, 0], [
      cube('biodra', [-7, 0, -4.5], [14, 5, 9]),
      cube('pas_dolny', [-7.5, 1, -5], [15, 1.5, 10]),
      cube('stozek_1', [-5.5, 5, -3.5], [11, 5, 7]),
      cube('stozek_2', [-4, 10, -2.5], [8, 4, 5]),
      cube('stozek_3', [-2.5, 14, -1.5], [5, 3, 3]),
      cube('stozek_4', [-1, 17, -0.5], [2, 2, 1]),
    ]),
    bone('shards', 'waist', [0, 12, 0], []),
    ...[0, 1, 2, 3].map((i) => shard(i + 1, (i * Math.PI) / 2 + Math.PI / 4)),
    bone('head', 'body', [0, -16, 0], [
      ...named('czaszka', roundedBox([-5, -11, -5], [10, 11, 10], 'y')),
      cube('brew', [-5.5, -9, -6], [11, 2, 2]),
      cube('oslona_lewa', [5, -7, -4], [1.5, 6, 7]),
      cube('oslona_prawa', [-6.5, -7, -4], [1.5, 6, 7]),
    ]),
    bone('visor', 'head', [0, -6, -5], [cube('wizjer', [-4, -1, -1], [8, 1.5, 1]), cube('zrenica', [-1, -1.5, -1.5], [2, 2.5, 1])], { glow: true }),
    bone('laser', 'visor', [0, 0, -1.5], [
      cube('promien', [-1, -1, -44], [2, 2, 44]),
      cube('promien_rdzen', [-0.5, -0.5, -43.5], [1, 1, 43]),
      cube('blysk', [-2, -2, -2], [4, 4, 1]),
    ], { glow: true, scale: [HIDDEN, HIDDEN, HIDDEN] }),
    bone('jaw', 'head', [0, -2, -2], [
      cube('szczeka', [-3.5, 0, -3.5], [7, 2.5, 6]),
      cube('zeby', [-3, -0.5, -3.5], [6, 0.5, 1]),
      cube('broda', [-1.5, 2.5, -3], [3, 2, 2]),
      cube('broda_szpic', [-0.5, 4.5, -2.5], [1, 1.5, 1]),
    ]),
    bone('crown', 'head', [0, -11, 0], [-3, -2, -1, 0, 1, 2, 3].map((i) => {
      const h = 5.5 - Math.abs(i);
      const rot = Math.abs(i) === 3 ? { rotation: { axis: 'z', angle: i > 0 ? 22.5 : -22.5 } } : {};
      return cube(`korona_${i + 4}`, [r3(i * 1.5 - 0.75), -h, Math.abs(i) === 2 ? -1 : -2], [1.5, h, 1.5], rot);
    })),
    ...arm('left', 1),
    ...arm('right', -1),
    bone('halo', 'body', [0, -24, 9], []),
    ...Array.from({ length: 10 }, (_, i) => crystal(i + 1, (i * 2 * Math.PI) / 10)),
    bone('shield', 'body', [0, -6, -7.5], [
      cube('zaslona', [-10, -14, -4], [20, 28, 0.5]),
      cube('zaslona_lewa', [10, -10, -3], [6, 20, 0.5]),
      cube('zaslona_prawa', [-16, -10, -3], [6, 20, 0.5]),
      cube('zaslona_runa', [-3, -3, -4.5], [6, 6, 0.5]),
    ], { glow: true, scale: [HIDDEN, HIDDEN, HIDDEN] }),
    bone('runes', 'root', [0, 23.5, 0], Array.from({ length: 8 }, (_, i) => rune(i)), { glow: true, scale: [HIDDEN, 1, HIDDEN] }),
  ],
  animations: [],
  variants: [{ id: 'wsciekly', name: 'Wściekły', uvOffset: [0, 144] }],
  settings: { hitbox: { width: 3, height: 4.2 } },
};
packNets(aeternusMob, 144);

const m = aeternusMob;
const SHOW = 1 / HIDDEN;
const float = (len, h) => [k(0, [0, 0, 0], 'smooth'), k(len / 2, [0, -h, 0], 'smooth'), k(len, [0, 0, 0])];
const spin = (len, turns = 1, axis = 1) => [k(0, [0, 0, 0]), k(len, [0, 0, 0].map((_, i) => (i === axis ? 360 * turns : 0)))];
const both = (fn) => ({ ...fn('left', 1), ...fn('right', -1) });
const armRot = (keysL) => both((n, s) => ({ [`arm_${n}`]: { rotation: keysL.map(({ t, v, e }) => k(t, [v[0], r3(s * v[1]), r3(s * v[2])], e)) } }));
const grow = (t0, t1, t2, t3, axes = [1, 1, 1]) => {
  const on = axes.map((a) => (a ? SHOW : 1));
  return { scale: [k(t0, [1, 1, 1], 'out'), k(t1, on), k(t2, on, 'in'), k(t3, [1, 1, 1])] };
};
const calm = (len) => ({ halo: { rotation: spin(len, r3(len / 8), 2) }, shards: { rotation: spin(len, r3(len / 8)) } });
m.animations = [
  { id: 'idle', name: 'idle', length: 8, loop: true, tracks: {
    ...calm(8),
    root: { position: [k(0, [0, 0, 0], 'smooth'), k(2, [0, -2, 0], 'smooth'), k(4, [0, 0, 0], 'smooth'), k(6, [0, -2, 0], 'smooth'), k(8, [0, 0, 0])] },
    ...armRot([k(0, [0, 0, 0], 'smooth'), k(4, [-4, 0, 4], 'smooth'), k(8, [0, 0, 0])]),
  } },
  { id: 'float', name: 'walk', length: 4, loop: true, tracks: {
    halo: { rotation: spin(4, 1, 2) }, shards: { rotation: spin(4, 1) },
    root: { position: [...float(2, 1.5).slice(0, 2), ...float(2, 1.5).map((key) => ({ ...key, t: key.t + 2 }))] },
    body: { rotation: [k(0, [10, 0, 0])] },
    ...armRot([k(0, [15, 0, 5], 'smooth'), k(2, [25, 0, 5], 'smooth'), k(4, [15, 0, 5])]),
  } },
  { id: 'laser', name: 'laser', length: 3, loop: false, tracks: {
    ...calm(3),
    laser: { scale: [k(0.6, [1, 1, 1], 'out'), k(0.8, [SHOW, SHOW, SHOW]), k(2.4, [SHOW, SHOW, SHOW], 'in'), k(2.6, [1, 1, 1])] },
    head: { rotation: [k(0, [0, 0, 0], 'smooth'), k(0.6, [10, -30, 0], 'smooth'), k(2.4, [10, 30, 0], 'smooth'), k(3, [0, 0, 0])] },
    core: { scale: [k(0, [1, 1, 1]), k(0.6, [1.3, 1.3, 1.3]), k(2.4, [1.3, 1.3, 1.3]), k(3, [1, 1, 1])] },
  } },
  { id: 'strike', name: 'attack', length: 1.6, loop: false, tracks: {
    ...armRot([k(0, [0, 0, 0], 'out'), k(0.6, [-160, 0, -10], 'in'), k(0.85, [-40, 0, 0]), k(1.6, [0, 0, 0])]),
    body: { rotation: [k(0, [0, 0, 0]), k(0.6, [-12, 0, 0], 'in'), k(0.85, [22, 0, 0]), k(1.6, [0, 0, 0])] },
    root: { position: [k(0, [0, 0, 0]), k(0.6, [0, -4, 0], 'in'), k(0.85, [0, 4, 0]), k(1.6, [0, 0, 0])] },
  } },
  { id: 'volley', name: 'volley', length: 2.4, loop: false, tracks: {
    halo: { rotation: [k(0, [0, 0, 0], 'in'), k(0.8, [0, 0, 540]), k(2.4, [0, 0, 720])] },
    ...Object.fromEntries(Array.from({ length: 10 }, (_, i) => [`crystal_${i + 1}`, { position: [k(0.8 + i * 0.08, [0, 0, 0], 'out'), k(1.1 + i * 0.08, [0, 0, -40]), k(1.11 + i * 0.08, [0, 0, 0], 'step'), k(2.4, [0, 0, 0])], scale: [k(1.11 + i * 0.08, [0, 0, 0], 'out'), k(2.2, [1, 1, 1])] }])),
    ...armRot([k(0, [0, 0, 0], 'smooth'), k(0.8, [-90, 0, -30]), k(1.9, [-90, 0, -30], 'smooth'), k(2.4, [0, 0, 0])]),
  } },
  { id: 'roar', name: 'roar', length: 2, loop: false, tracks: {
    ...calm(2),
    jaw: { rotation: [k(0.2, [0, 0, 0], 'out'), k(0.5, [35, 0, 0]), k(1.6, [35, 0, 0], 'in'), k(2, [0, 0, 0])] },
    head: { rotation: [k(0, [0, 0, 0]), k(0.5, [-20, 0, 0]), k(1.6, [-20, 0, 0]), k(2, [0, 0, 0])] },
    ...armRot([k(0, [0, 0, 0], 'out'), k(0.5, [-20, 0, 60]), k(1.6, [-20, 0, 60], 'smooth'), k(2, [0, 0, 0])]),
    body: { rotation: [k(0, [0, 0, 0]), k(0.5, [-15, 0, 0]), k(1.6, [-15, 0, 0]), k(2, [0, 0, 0])] },
  } },
  { id: 'summon', name: 'summon', length: 3, loop: false, tracks: {
    ...calm(3),
    runes: { ...grow(0.4, 1.2, 2.4, 3, [1, 0, 1]), rotation: spin(3, 0.5) },
    ...armRot([k(0, [0, 0, 0], 'smooth'), k(0.8, [-170, 0, 20]), k(2.4, [-170, 0, 20], 'smooth'), k(3, [0, 0, 0])]),
    root: { position: float(3, 6) },
  } },
  { id: 'phase_two', name: 'phase2', length: 3, loop: false, variants: [{ t: 1.5, v: 'wsciekly' }], tracks: {
    body: { rotation: [k(0, [0, 0, 0]), ...[0.2, 0.4, 0.6, 0.8, 1, 1.2, 1.4].map((t, i) => k(t, [0, 0, i % 2 ? -4 : 4])), k(1.5, [-20, 0, 0], 'smooth'), k(3, [0, 0, 0])] },
    ...armRot([k(1.3, [0, 0, 0], 'out'), k(1.6, [-30, 0, 70]), k(2.6, [-30, 0, 70], 'smooth'), k(3, [0, 0, 0])]),
    core: { scale: [k(0, [1, 1, 1]), k(1.5, [1.6, 1.6, 1.6], 'elastic'), k(3, [1.2, 1.2, 1.2])] },
    halo: { rotation: [k(0, [0, 0, 0], 'in'), k(3, [0, 0, 1080])] },
    jaw: { rotation: [k(1.4, [0, 0, 0]), k(1.6, [30, 0, 0]), k(2.6, [30, 0, 0]), k(3, [0, 0, 0])] },
  } },
  { id: 'charge', name: 'charge', length: 1.8, loop: false, tracks: {
    ...calm(1.8),
    body: { rotation: [k(0, [0, 0, 0], 'out'), k(0.5, [35, 0, 0]), k(1.4, [35, 0, 0], 'smooth'), k(1.8, [0, 0, 0])] },
    root: { position: [k(0, [0, 0, 0]), k(0.5, [0, 0, 6], 'in'), k(1.2, [0, 0, -48], 'out'), k(1.8, [0, 0, -52])] },
    ...armRot([k(0, [0, 0, 0]), k(0.5, [50, 0, 10]), k(1.4, [50, 0, 10]), k(1.8, [0, 0, 0])]),
  } },
  { id: 'shield', name: 'shield', length: 3, loop: false, tracks: {
    ...calm(3),
    shield: grow(0.3, 0.8, 2.4, 3),
    ...armRot([k(0, [0, 0, 0], 'smooth'), k(0.6, [-80, 40, -20]), k(2.4, [-80, 40, -20], 'smooth'), k(3, [0, 0, 0])]),
  } },
  { id: 'hurt', name: 'hurt', length: 0.6, loop: false, tracks: {
    body: { rotation: [k(0, [0, 0, 0], 'out'), k(0.12, [-8, 0, 5]), k(0.6, [0, 0, 0])] },
    core: { scale: [k(0, [1, 1, 1]), k(0.1, [0.7, 0.7, 0.7]), k(0.6, [1, 1, 1])] },
  } },
  { id: 'death', name: 'death', length: 4, loop: false, tracks: {
    root: { position: [k(0, [0, 0, 0], 'smooth'), k(1, [0, -6, 0], 'bounce'), k(2.6, [0, 20, 0])], rotation: [k(1, [0, 0, 0], 'in'), k(2.6, [-25, 0, 8])] },
    ...Object.fromEntries(Array.from({ length: 10 }, (_, i) => [`crystal_${i + 1}`, { position: [k(0.5, [0, 0, 0], 'in'), k(1.5 + (i % 3) * 0.2, [0, 30, 0])] }])),
    shards: { position: [k(0.5, [0, 0, 0], 'bounce'), k(1.5, [0, 10, 0])] },
    core: { scale: [k(1, [1.5, 1.5, 1.5], 'in'), k(3.5, [0.1, 0.1, 0.1])] },
    ...armRot([k(1, [0, 0, 0], 'smooth'), k(2.6, [20, 0, 30])]),
  } },
];
m.effects = [
  { id: 'poswiata_rdzenia', bone: 'core', particle: 'end_rod', offset: [0, 0, -2], rate: 4, spread: 3, rise: 0.5, life: 0.8 },
  { id: 'lewitacja', bone: 'shards', particle: 'reverse_portal', offset: [0, 4, 0], rate: 12, spread: 10, rise: -1, life: 1.2 },
  { id: 'aureola', bone: 'halo', particle: 'enchant', offset: [0, 0, 0], rate: 8, spread: 16, rise: 0.5, life: 1.5 },
  { id: 'laser_promien', bone: 'laser', particle: 'end_rod', offset: [0, 0, -2], rate: 50, spread: 0.5, rise: 0, velocity: [0, 0, -60], life: 0.6, anim: 'laser', from: 0.8, to: 2.4 },
  { id: 'uderzenie_fala', bone: null, particle: 'explosion', offset: [0, 24, -12], rate: 20, spread: 12, rise: 0, life: 0.5, anim: 'strike', from: 0.85, to: 1.05 },
  { id: 'uderzenie_dym', bone: null, particle: 'large_smoke', offset: [0, 24, -12], rate: 30, spread: 16, rise: 2, life: 1.5, anim: 'strike', from: 0.85, to: 1.3 },
  { id: 'salwa', bone: 'halo', particle: 'crit', offset: [0, 0, 0], rate: 40, spread: 15, rise: 0, velocity: [0, 0, -30], life: 0.6, anim: 'volley', from: 0.8, to: 2 },
  { id: 'ryk', bone: 'jaw', particle: 'sonic_boom', offset: [0, 2, -6], rate: 3, spread: 0, rise: 0, velocity: [0, 0, -10], life: 0.5, anim: 'roar', from: 0.5, to: 1.6 },
  { id: 'przywolanie_ogien', bone: 'runes', particle: 'soul_fire_flame', offset: [0, -1, 0], rate: 40, spread: 16, rise: 3, life: 1, anim: 'summon', from: 1.2, to: 2.4 },
  { id: 'przywolanie_magia', bone: null, particle: 'witch', offset: [0, 0, 0], rate: 20, spread: 20, rise: 1, anim: 'summon' },
  { id: 'pekniecia_lawy', bone: 'body', particle: 'dripping_lava', offset: [0, 0, 0], rate: 6, spread: 12, rise: 0, life: 1, variant: 'wsciekly' },
  { id: 'druga_faza', bone: 'core', particle: 'flame', offset: [0, 0, -2], rate: 40, spread: 8, rise: 2, life: 0.8, anim: 'phase_two', from: 1.4 },
  { id: 'szarza', bone: null, particle: 'cloud', offset: [0, 12, 8], rate: 30, spread: 10, rise: 0, velocity: [0, 0, 20], life: 0.6, anim: 'charge', from: 0.5, to: 1.3 },
  { id: 'zaslona_iskry', bone: 'shield', particle: 'electric_spark', offset: [0, 0, -5], rate: 25, spread: 14, rise: 0, life: 0.5, anim: 'shield', from: 0.8, to: 2.4 },
  { id: 'smierc', bone: 'core', particle: 'explosion_emitter', offset: [0, 0, 0], rate: 2, spread: 6, rise: 0, life: 0.5, anim: 'death', from: 3.2 },
];

// Texture: obsidian with violet glints; the enraged copy has red-hot plates and orange crystals.
const looks = {
  base: { obsidian: [44, 34, 62], plate: [70, 58, 96], trim: [150, 126, 200], crystal: [150, 110, 240], glow: [190, 240, 255], rune: [120, 220, 255] },
  wsciekly: { obsidian: [54, 26, 30], plate: [120, 40, 34], trim: [230, 120, 50], crystal: [255, 130, 40], glow: [255, 200, 80], rune: [255, 90, 40] },
};
const lookFor = (c) => (id, b) => {
  if (b.glow && b.id !== 'runes') return ['flat', b.id === 'core' && id !== 'rdzen' ? c.crystal : c.glow];
  if (b.id === 'runes') return ['flat', c.rune];
  if (id.startsWith('krysztal') || id.startsWith('odlamek')) return ['stone', c.crystal];
  if (id.startsWith('korona') || id.startsWith('kolec') || id.startsWith('obrecz') || id.startsWith('knykiec') || id.startsWith('pletwa') || id === 'pas' || id === 'kolnierz' || id === 'zeby') return ['metal', c.trim];
  if (id.startsWith('pancerz') || id.startsWith('naramiennik') || id.startsWith('oslona') || id === 'brew' || id.startsWith('lokiec')) return ['chitin', c.plate];
  return ['stone', c.obsidian];
};

const obsidian = (id, b) => lookFor(looks.base)(id, b)[1] === looks.base.obsidian;
export const aeternusPixels = () => {
  const rgba = paintMob(m, lookFor(looks.base));
  paintMob(m, lookFor(looks.wsciekly), { offset: m.variants[0].uvOffset, into: rgba });
  crackNets(rgba, m, obsidian, [120, 90, 170], { density: 0.06 });
  return crackNets(rgba, m, obsidian, [255, 110, 30], { offset: m.variants[0].uvOffset, density: 0.16 });
};

export const aeternusTextureUrl = () => pngDataUrl(512, 288, aeternusPixels());
