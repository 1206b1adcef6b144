// Sample mob "Bagienny Mutant": a giant mutated frog with mushrooms on its hump, a tongue shot from an
// opening mouth, a somersault jump, poison and flies.
import { packNets, paintMob } from './layout.js';
import { pngDataUrl } from './png.js';
import { bone, cube, k } from './mobParts.js';


const mushroom = (n, pivot, h) => bone(`mushroom_${n}`, 'hump', pivot, [
  cube(`grzyb_${n}_trzon`, [-0.5, -h, -0.5], [1, h, 1]),
  cube(`grzyb_${n}_kapelusz`, [-2, -h - 2, -2], [4, 2, 4]),
]);
const backLeg = (side, x, cx) => [
  bone(`thigh_${side}`, 'body', [x, 4, 6], [cube(`udo_${side}`, [cx, -1.5, -5], [6, 8, 10])]),
  bone(`shin_${side}`, `thigh_${side}`, [0, 6, -3], [cube(`golen_${side}`, [-2, 0, -1], [4, 6, 4], { grow: [-0.05, -0.05, -0.05] })]),
  bone(`foot_${side}`, `shin_${side}`, [0, 6, 0], [cube(`stopa_${side}`, [-4, -0.5, -8], [8, 2, 10])]),
];

export const bagiennyMutantMob = packNets({
  format_version: 1,
  id: 'bagienny_mutant',
  name: 'Bagienny Mutant',
  texture: { width: 256, height: 128 },
  bones: [
    bone('root', null, [0, 0, 0], []),
    bone('body', 'root', [0, 10, 0], [
      cube('tulow', [-9, -9, -11], [18, 11, 20]),
      cube('brzuch', [-8, 2, -10], [16, 3, 18], { grow: [-0.05, 0, -0.05] }),
      cube('grzbiet_1', [-1, -9.5, -8], [2, 1, 6]),
      cube('grzbiet_2', [-1, -9.5, 0], [2, 1, 6]),
    ]),
    bone('wart_left', 'body', [9, -4, -2], [cube('brodawka_lewa', [-1, -1, -1], [2, 2, 2])]),
    bone('wart_right', 'body', [-9, -3, 3], [cube('brodawka_prawa', [-1, -1, -1], [2, 2, 2])]),
    bone('hump', 'body', [0, -9, 3], [
      cube('garb', [-6, -4, -5], [12, 4, 10]),
      cube('garb_guz_1', [-7.5, -2.5, -3], [2, 2, 3]),
      cube('garb_guz_2', [5.5, -2.5, 0], [2, 2, 3]),
    ]),
    mushroom(1, [-3, -4, -2], 3),
    mushroom(2, [3, -4, -3], 2),
    mushroom(3, [2, -4, 3], 4),
    mushroom(4, [-3.5, -4, 3.5], 2),
    bone('head', 'body', [0, -3, -11], [
      cube('szczeka_gorna', [-9, -7, -10], [18, 6, 10]),
      cube('nozdrze_lewe', [2, -7.5, -9], [1, 1, 1]),
      cube('nozdrze_prawe', [-3, -7.5, -9], [1, 1, 1]),
    ]),
    bone('eye_left', 'head', [5, -7, -5], [cube('oko_lewe', [-2.5, -3, -2.5], [5, 4, 5]), cube('zrenica_lewa', [-1, -2, -3], [2, 2, 0.5])]),
    bone('eye_right', 'head', [-5, -7, -5], [cube('oko_prawe', [-2.5, -3, -2.5], [5, 4, 5]), cube('zrenica_prawa', [-1, -2, -3], [2, 2, 0.5])]),
    bone('jaw', 'head', [0, -1, 0], [
      cube('szczeka_dolna', [-9, 0, -10], [18, 3, 10], { grow: [-0.05, 0, -0.05] }),
      cube('kiel_lewy', [5, -1.5, -9.5], [1, 1, 1]),
      cube('kiel_prawy', [-6, -1.5, -9.5], [1, 1, 1]),
    ]),
    bone('tongue_1', 'jaw', [0, 0, -2], [cube('jezyk_1', [-1.5, -0.5, -4], [3, 1, 4])]),
    bone('tongue_2', 'tongue_1', [0, 0, -4], [cube('jezyk_2', [-1.5, -0.5, -4], [3, 1, 4], { grow: [-0.1, -0.1, -0.1] })]),
    bone('tongue_3', 'tongue_2', [0, 0, -4], [cube('jezyk_3', [-2, -0.5, -3], [4, 1, 3])]),
    bone('front_leg_left', 'body', [6.5, 1, -8], [cube('lapa_lewa', [-2, -1, -2], [4, 8, 4]), cube('dlon_lewa', [-3, 6.5, -5], [6, 2, 6])]),
    bone('front_leg_right', 'body', [-6.5, 1, -8], [cube('lapa_prawa', [-2, -1, -2], [4, 8, 4]), cube('dlon_prawa', [-3, 6.5, -5], [6, 2, 6])]),
    ...backLeg('left', 7.5, -1.5),
    ...backLeg('right', -7.5, -4.5),
  ],
  animations: [
    { id: 'idle', name: 'idle', length: 3, loop: true, tracks: {
      body: { scale: [k(0, [1, 1, 1], 'smooth'), k(1.5, [1.04, 1.06, 1.02], 'smooth'), k(3, [1, 1, 1])] },
      jaw: { rotation: [k(0, [0, 0, 0]), k(1.5, [4, 0, 0]), k(3, [0, 0, 0])] },
    } },
    { id: 'walk', name: 'walk', length: 1, loop: true, tracks: {
      root: { position: [k(0, [0, 0, 0], 'out'), k(0.4, [0, -6, 0], 'in'), k(0.8, [0, 0, 0]), k(1, [0, 0, 0])] },
      thigh_left: { rotation: [k(0, [0, 0, 0]), k(0.4, [40, 0, 0]), k(0.8, [0, 0, 0])] },
      thigh_right: { rotation: [k(0, [0, 0, 0]), k(0.4, [40, 0, 0]), k(0.8, [0, 0, 0])] },
      front_leg_left: { rotation: [k(0, [0, 0, 0]), k(0.4, [-30, 0, 0]), k(0.8, [0, 0, 0])] },
      front_leg_right: { rotation: [k(0, [0, 0, 0]), k(0.4, [-30, 0, 0]), k(0.8, [0, 0, 0])] },
    } },
    { id: 'flip_jump', name: 'jump', length: 1.6, loop: false, tracks: {
      root: {
        position: [k(0, [0, 0, 0], 'out'), k(0.8, [0, -40, -10], 'in'), k(1.6, [0, 0, -20])],
        rotation: [k(0.2, [0, 0, 0], 'smooth'), k(1.4, [-360, 0, 0])],
      },
      thigh_left: { rotation: [k(0, [0, 0, 0]), k(0.2, [60, 0, 0]), k(1.4, [60, 0, 0]), k(1.6, [0, 0, 0])] },
      thigh_right: { rotation: [k(0, [0, 0, 0]), k(0.2, [60, 0, 0]), k(1.4, [60, 0, 0]), k(1.6, [0, 0, 0])] },
    } },
    { id: 'tongue', name: 'attack', length: 1, loop: false, tracks: {
      jaw: { rotation: [k(0, [0, 0, 0], 'out'), k(0.2, [35, 0, 0]), k(0.7, [35, 0, 0], 'in'), k(1, [0, 0, 0])] },
      tongue_1: { scale: [k(0.2, [1, 1, 1], 'out'), k(0.4, [1, 1, 3]), k(0.7, [1, 1, 1])] },
    } },
    { id: 'death', name: 'death', length: 2, loop: false, tracks: {
      root: { rotation: [k(0, [0, 0, 0], 'bounce'), k(1.2, [0, 0, 180])], position: [k(0, [0, 0, 0]), k(1.2, [0, -20, 0])] },
    } },
  ],
  effects: [
    { id: 'trucizna', bone: 'jaw', particle: 'item_slime', offset: [0, 0, -10], rate: 20, spread: 2, rise: -2, life: 0.8, anim: 'tongue' },
    { id: 'muszki', bone: 'hump', particle: 'white_ash', offset: [0, -8, 0], rate: 5, spread: 8, rise: 0.3, life: 2 },
  ],
  settings: { hitbox: { width: 2, height: 1.8 } },
});

export const bagiennyMutantPixels = () => paintMob(bagiennyMutantMob, (id) => {
  if (id.startsWith('grzyb') && id.endsWith('kapelusz')) return ['flat', [176, 52, 40]];
  if (id.startsWith('grzyb')) return ['flat', [222, 210, 180]];
  if (id.startsWith('oko')) return ['flat', [210, 190, 60]];
  if (id.startsWith('zrenica') || id.startsWith('nozdrze')) return ['flat', [20, 20, 16]];
  if (id.startsWith('jezyk')) return ['hide', [200, 90, 110]];
  if (id.startsWith('kiel')) return ['bone', [230, 226, 200]];
  if (id === 'brzuch' || id === 'szczeka_dolna') return ['hide', [170, 168, 110]];
  if (id.startsWith('brodawka') || id.startsWith('garb')) return ['hide', [70, 92, 44]];
  return ['hide', [84, 110, 56]];
});

export const bagiennyMutantTextureUrl = () => pngDataUrl(256, 128, bagiennyMutantPixels());
