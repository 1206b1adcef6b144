// Sample mob "Olbrzymia Tkaczka": a giant spider with eight legs of three segments each, eight eyes,
// fangs and a marked abdomen; it walks on alternating fours, bites, threatens, spins and wraps.
import { roundedBox } from '../../kits/mobs/mobKit.js';
import { gaitAnimation } from '../../kits/mobs/animGenerators.js';
import { packNets, paintMob } from './layout.js';
import { pngDataUrl } from './png.js';
import { bone, cube, k, mirrorX, named, r3, sideCubes } from './mobParts.js';


// Leg n (1 front to 4 back) of one side: a hip joint fanned towards the front or the back, then the
// femur rising, the tibia falling and the tarsus reaching the ground.
const SIDES = [['l', 1], ['r', -1]];
const YAW = [-50, -18, 14, 42];
const hairs = (id, n, step, y, h) => Array.from({ length: n }, (_, i) => cube(`${id}_wlos_${i + 1}`, [2 + step * i, y, -0.5], [1, h, 1]));
function leg(sd, s, n) {
  const id = `leg_${sd}${n}`;
  return [
    bone(`hip_${sd}${n}`, 'body', [r3(s * 5.5), 0, -5 + 3 * (n - 1)], [], { rotation: [0, r3(-s * YAW[n - 1]), 0] }),
    bone(`${id}_1`, `hip_${sd}${n}`, [0, 0, 0], sideCubes(s, [
      cube(`${id}_udo`, [0, -1.5, -1.5], [11, 3, 3]),
      cube(`${id}_kolano`, [10, -2, -2], [2, 4, 4]),
      ...hairs(`${id}_udo`, 3, 2.5, -2.5, 1),
    ]), { rotation: [0, 0, r3(-s * 40)] }),
    bone(`${id}_2`, `${id}_1`, [r3(s * 11), 0, 0], sideCubes(s, [
      cube(`${id}_golen`, [0, -1, -1], [12, 2, 2]),
      ...hairs(`${id}_golen`, 3, 3.5, -1.5, 0.5),
    ]), { rotation: [0, 0, r3(s * 80)] }),
    bone(`${id}_3`, `${id}_2`, [r3(s * 12), 0, 0], sideCubes(s, [
      cube(`${id}_stopa`, [0, -0.75, -0.75], [12, 1.5, 1.5]),
      cube(`${id}_pazur`, [11.5, -0.5, -0.5], [1.5, 1, 1]),
      cube(`${id}_szczecina`, [5, -1.25, -0.25], [1, 0.5, 0.5]),
    ]), { rotation: [0, 0, r3(s * 30)] }),
  ];
}

// Two rows of four eyes: the middle pair of the top row largest.
const eyes = [[-3, -1, 1], [-1.75, -1.5, 1.5], [0.25, -1.5, 1.5], [2, -1, 1], [-2.5, 0.75, 1], [-1, 1, 0.5], [0.5, 1, 0.5], [1.5, 0.75, 1]]
  .map(([x, y, sz], i) => cube(`oko_${i + 1}`, [x, y, -0.5], [sz, sz, 0.5]));
// Chevrons down the back of the abdomen and a spot at the front.
const pattern = [
  ...Array.from({ length: 5 }, (_, i) => SIDES.map(([sd, s]) => {
    const w = 6 - i;
    const c = cube(`wzor_${i + 1}_${sd}`, [0.5, -0.5, 2.5 * i], [w, 0.5, 1], { rotation: { axis: 'y', angle: 22.5 } });
    return s > 0 ? c : { ...mirrorX(c), rotation: { axis: 'y', angle: -22.5 } };
  })).flat(),
  cube('wzor_plamka', [-1.5, -0.5, -3], [3, 0.5, 2]),
];

export const olbrzymiaTkaczkaMob = {
  format_version: 1,
  id: 'olbrzymia_tkaczka',
  name: 'Olbrzymia Tkaczka',
  texture: { width: 256, height: 128 },
  bones: [
    bone('root', null, [0, 0, 0], []),
    bone('body', 'root', [0, 12, -4], [
      ...named('glowotulow', roundedBox([-6, -4, -7], [12, 7, 13], 'y')),
      cube('tarcza', [-4.5, -5, -5.5], [9, 1, 9]),
      cube('spod', [-5, 3, -6], [10, 1, 11]),
      cube('grzebien', [-1, -5.5, -4], [2, 0.5, 7]),
    ]),
    bone('head', 'body', [0, -1, -7], [
      cube('glowa', [-4, -3.5, -4.5], [8, 6, 5]),
      cube('czolo', [-3.5, -4.5, -4], [7, 1, 3.5]),
      cube('szczekoczulki', [-3, 2.5, -4], [6, 1.5, 2]),
      cube('czupryna', [-2.5, -5, -1], [5, 1, 2]),
    ]),
    bone('eyes', 'head', [0, -2, -4.5], eyes, { glow: true }),
    ...SIDES.map(([sd, s]) => bone(`fang_${sd}`, 'head', [r3(s * 1.5), 3, -2.75], sideCubes(s, [
      cube(`kiel_${sd}`, [-1, 0, -1], [2, 3, 2]),
      cube(`kiel_${sd}_szpic`, [-0.5, 3, -1.5], [1, 2, 1]),
    ]))),
    ...SIDES.flatMap(([sd, s]) => [
      bone(`palp_${sd}`, 'head', [r3(s * 2.75), 2, -4], sideCubes(s, [
        cube(`nogoglaszczka_${sd}`, [-0.75, -0.75, -4], [1.5, 1.5, 4]),
        cube(`nogoglaszczka_${sd}_staw`, [-1, -1, -1], [2, 2, 1.5]),
      ]), { rotation: [-20, 0, 0] }),
      bone(`palp_${sd}_tip`, `palp_${sd}`, [0, 0, -4], sideCubes(s, [cube(`nogoglaszczka_${sd}_koniec`, [-0.5, -0.5, -3.5], [1, 1, 3.5])]), { rotation: [50, 0, 0] }),
    ]),
    bone('abdomen', 'body', [0, -1, 6], [
      ...named('odwlok', roundedBox([-8, -8, 0], [16, 14, 18], 'z')),
      cube('odwlok_przod', [-5.5, -6, -1.5], [11, 10, 1.5]),
      cube('odwlok_tyl', [-6, -6, 18], [12, 10, 2]),
      cube('odwlok_garb', [-6, -9.5, 3], [12, 1.5, 13]),
      cube('odwlok_spod', [-6, 6, 2], [12, 1.5, 14]),
      cube('odwlok_bok_lewy', [8, -5, 3], [1, 8, 12]),
      cube('odwlok_bok_prawy', [-9, -5, 3], [1, 8, 12]),
      ...Array.from({ length: 6 }, (_, i) => cube(`odwlok_wlos_${i + 1}`, [i % 2 ? 3 : -4, -10.75, 4 + 2 * i], [1, 1, 1])),
    ], { rotation: [-12, 0, 0] }),
    bone('pattern', 'abdomen', [0, -9.5, 6], pattern),
    bone('spinnerets', 'abdomen', [0, -1, 20], [
      cube('kadziolek', [-1.5, -1.5, 0], [3, 3, 1.5]),
      cube('kadziolek_lewy', [0.5, -1, 1.5], [1, 1, 1]),
      cube('kadziolek_prawy', [-1.5, -1, 1.5], [1, 1, 1]),
    ]),
    bone('thread', 'spinnerets', [0, 0, 2], [cube('nic', [-0.5, 0, -0.5], [1, 24, 1])], { glow: true, scale: [1, 0.05, 1] }),
    ...SIDES.flatMap(([sd, s]) => [1, 2, 3, 4].flatMap((n) => leg(sd, s, n))),
  ],
  animations: [],
  settings: { hitbox: { width: 3.2, height: 1.4 } },
};
packNets(olbrzymiaTkaczkaMob);

const m = olbrzymiaTkaczkaMob;
const LEGS = SIDES.flatMap(([sd, s]) => [1, 2, 3, 4].map((n) => ({ id: `leg_${sd}${n}`, s, n })));
const legs = (ns, seg, fn) => Object.fromEntries(LEGS.filter((l) => ns.includes(l.n)).map((l) => [`${l.id}_${seg}`, fn(l)]));
const gait = (period, stride, lift, name) => {
  const a = gaitAnimation(m, { period, stride, lift, bob: 0.4, name, legs: LEGS.map((l) => `${l.id}_1`) });
  return { id: name, name, length: period, loop: true, tracks: a.tracks };
};
const palps = (len, amp) => Object.fromEntries(SIDES.map(([sd], i) => [`palp_${sd}`, { rotation: [k(0, [0, 0, 0], 'smooth'), k(len / 2, [amp * (i ? -1 : 1), 0, 0], 'smooth'), k(len, [0, 0, 0])] }]));
const fangs = (keys) => Object.fromEntries(SIDES.map(([sd, s]) => [`fang_${sd}`, { rotation: keys.map(([t, x, z]) => k(t, [x, 0, r3(s * z)], 'smooth')) }]));

m.animations = [
  { id: 'idle', name: 'idle', length: 3, loop: true, tracks: {
    abdomen: { scale: [k(0, [1, 1, 1], 'smooth'), k(1.5, [1.03, 1.04, 1.02], 'smooth'), k(3, [1, 1, 1])] },
    ...palps(3, 15),
    ...fangs([[0, 0, 0], [1.4, 0, 10], [1.6, 0, 0], [3, 0, 0]]),
  } },
  gait(1.2, 18, 16, 'walk'),
  gait(0.5, 24, 20, 'run'),
  { id: 'bite', name: 'attack', length: 0.9, loop: false, tracks: {
    body: { rotation: [k(0, [0, 0, 0], 'out'), k(0.3, [-12, 0, 0], 'in'), k(0.45, [14, 0, 0]), k(0.9, [0, 0, 0])], position: [k(0, [0, 0, 0]), k(0.3, [0, 0, 2], 'in'), k(0.45, [0, 0, -6]), k(0.9, [0, 0, 0])] },
    ...fangs([[0, 0, 0], [0.3, -30, -25], [0.45, 30, 20], [0.9, 0, 0]]),
    ...legs([1], 1, (l) => ({ rotation: [k(0, [0, 0, 0]), k(0.3, [0, 0, r3(-l.s * 30)]), k(0.45, [0, 0, r3(l.s * 10)]), k(0.9, [0, 0, 0])] })),
  } },
  { id: 'threat', name: 'threat', length: 2, loop: false, tracks: {
    body: { rotation: [k(0, [0, 0, 0], 'out'), k(0.5, [-28, 0, 0]), k(1.5, [-28, 0, 0], 'smooth'), k(2, [0, 0, 0])] },
    ...legs([1, 2], 1, (l) => ({ rotation: [k(0, [0, 0, 0], 'out'), k(0.5, [0, r3(l.s * 20), r3(-l.s * (l.n === 1 ? 50 : 30))]), ...[0.7, 0.9, 1.1, 1.3].map((t, i) => k(t, [0, r3(l.s * (i % 2 ? 20 : 28)), r3(-l.s * (l.n === 1 ? 50 : 30))])), k(1.5, [0, r3(l.s * 20), r3(-l.s * (l.n === 1 ? 50 : 30))], 'smooth'), k(2, [0, 0, 0])] })),
    ...fangs([[0.4, 0, 0], [0.6, -20, -35], [1.4, -20, -35], [1.8, 0, 0]]),
  } },
  { id: 'web', name: 'web', length: 2.4, loop: false, tracks: {
    abdomen: { rotation: [k(0, [0, 0, 0], 'smooth'), k(0.5, [-35, 0, 0]), k(1.9, [-35, 0, 0], 'smooth'), k(2.4, [0, 0, 0])] },
    thread: { scale: [k(0.5, [1, 1, 1], 'out'), k(1.2, [1, 20, 1]), k(1.9, [1, 20, 1], 'in'), k(2.4, [1, 1, 1])], rotation: [k(0.5, [-60, 0, 0]), k(1.2, [-90, 0, 0])] },
    ...legs([4], 1, (l) => ({ rotation: [k(0.6, [0, 0, 0]), k(0.9, [0, r3(-l.s * 25), 0]), k(1.2, [0, 0, 0]), k(1.5, [0, r3(-l.s * 25), 0]), k(1.8, [0, 0, 0])] })),
  } },
  { id: 'jump', name: 'jump', length: 1.4, loop: false, tracks: {
    root: { position: [k(0, [0, 0, 0]), k(0.35, [0, 3, 0], 'out'), k(0.8, [0, -20, -18], 'in'), k(1.2, [0, 0, -32]), k(1.4, [0, 0, -32])] },
    ...legs([1, 2, 3, 4], 1, (l) => ({ rotation: [k(0, [0, 0, 0]), k(0.35, [0, 0, r3(-l.s * 20)], 'out'), k(0.5, [0, 0, r3(l.s * 25)]), k(1.1, [0, 0, r3(l.s * 25)]), k(1.4, [0, 0, 0])] })),
  } },
  { id: 'wrap', name: 'wrap', length: 2.4, loop: false, tracks: {
    ...legs([1, 2], 1, (l) => ({ rotation: [k(0, [0, 0, 0], 'smooth'), k(0.4, [0, r3(l.s * 30), r3(-l.s * 30)]), ...[0.8, 1.2, 1.6, 2].map((t, i) => k(t, [i % 2 ? -40 : 40, r3(l.s * 30), r3(-l.s * 30)])), k(2.4, [0, 0, 0])] })),
    abdomen: { rotation: [k(0, [0, 0, 0], 'smooth'), k(0.4, [30, 0, 0]), k(2, [30, 0, 0], 'smooth'), k(2.4, [0, 0, 0])] },
    thread: { scale: [k(0.4, [1, 1, 1]), k(0.8, [1, 12, 1]), k(2, [1, 12, 1]), k(2.4, [1, 1, 1])], rotation: [k(0.4, [0, 0, 0]), k(0.8, [-150, 0, 0])] },
  } },
  { id: 'death', name: 'death', length: 2, loop: false, tracks: {
    root: { rotation: [k(0, [0, 0, 0], 'bounce'), k(1, [0, 0, 180])], position: [k(0, [0, 0, 0], 'bounce'), k(1, [0, -14, 0])] },
    ...legs([1, 2, 3, 4], 1, (l) => ({ rotation: [k(0.6, [0, 0, 0], 'smooth'), k(2, [0, 0, r3(-l.s * 40)])] })),
    ...legs([1, 2, 3, 4], 2, (l) => ({ rotation: [k(0.6, [0, 0, 0], 'smooth'), k(2, [0, 0, r3(l.s * 40)])] })),
  } },
  { id: 'hurt', name: 'hurt', length: 0.5, loop: false, tracks: {
    body: { rotation: [k(0, [0, 0, 0], 'out'), k(0.1, [8, 0, 5]), k(0.5, [0, 0, 0])] },
    ...legs([1, 2, 3, 4], 1, (l) => ({ rotation: [k(0, [0, 0, 0]), k(0.1, [0, 0, r3(l.s * 12)]), k(0.5, [0, 0, 0])] })),
  } },
  { id: 'clean', name: 'clean', length: 2, loop: false, tracks: {
    ...Object.fromEntries(SIDES.map(([sd, s]) => [`palp_${sd}`, { rotation: [0, 0.4, 0.6, 0.8, 1, 1.2, 1.4, 2].map((t, i) => k(t, i && i < 7 ? [i % 2 ? 40 : 20, r3(-s * 20), 0] : [0, 0, 0])) }])),
    ...fangs([[0, 0, 0], [0.5, 0, -15], [1.5, 0, -15], [2, 0, 0]]),
    body: { rotation: [k(0, [0, 0, 0], 'smooth'), k(0.4, [8, 0, 0]), k(1.6, [8, 0, 0], 'smooth'), k(2, [0, 0, 0])] },
  } },
];
m.effects = [
  { id: 'jad', bone: 'fang_l', particle: 'item_slime', offset: [-1.5, 5, -1], rate: 20, spread: 1.5, rise: -2, life: 0.6, anim: 'bite', from: 0.3, to: 0.7 },
  { id: 'nic', bone: 'spinnerets', particle: 'white_ash', offset: [0, 0, 2], rate: 25, spread: 1, rise: -1, velocity: [0, 2, 10], life: 1.2, anim: 'web', from: 0.5, to: 1.9 },
  { id: 'oplatanie', bone: 'head', particle: 'poof', offset: [0, 4, -10], rate: 12, spread: 4, rise: 0.5, life: 0.6, anim: 'wrap', from: 0.6, to: 2 },
  { id: 'ladowanie', bone: null, particle: 'poof', offset: [0, 24, 0], rate: 40, spread: 16, rise: 0.5, life: 0.5, anim: 'jump', from: 1.15, to: 1.35 },
  { id: 'grozba', bone: 'head', particle: 'angry_villager', offset: [0, -6, -2], rate: 3, spread: 3, rise: 1, anim: 'threat', from: 0.5, to: 1.5 },
  { id: 'smierc', bone: 'body', particle: 'smoke', offset: [0, 0, 0], rate: 20, spread: 10, rise: 1, life: 1.2, anim: 'death' },
];

// Texture: dark hairy chitin with banded legs, a red pattern, pale fangs and red eyes.
export const olbrzymiaTkaczkaPixels = () => paintMob(m, (id, b) => {
  if (b.id === 'eyes') return ['flat', [220, 30, 30]];
  if (b.id === 'pattern') return ['flat', id === 'wzor_plamka' ? [240, 200, 60] : [190, 40, 30]];
  if (b.id === 'thread') return ['cloth', [236, 236, 228]];
  if (id.startsWith('kiel')) return ['bone', id.endsWith('szpic') ? [230, 220, 190] : [60, 40, 36]];
  if (id.includes('wlos') || id.includes('szczecina') || id === 'czupryna') return ['fur', [120, 96, 70]];
  if (id.includes('kolano') || id.includes('pazur')) return ['chitin', [150, 60, 40]];
  if (id.startsWith('leg_')) return ['fur', id.includes('golen') ? [86, 64, 50] : [58, 44, 38]];
  if (id.startsWith('odwlok')) return ['fur', [66, 50, 44]];
  if (id.startsWith('nogoglaszczka') || id.startsWith('kadziolek')) return ['chitin', [96, 70, 56]];
  return ['chitin', [48, 38, 36]];
});

export const olbrzymiaTkaczkaTextureUrl = () => pngDataUrl(256, 128, olbrzymiaTkaczkaPixels());
