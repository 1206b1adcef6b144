// Sample mob "Mszak": a friendly fluffy creature covered in moss, with mushrooms and a flower.
import { roundedBox } from '../../kits/mobs/mobKit.js';
import { packNets, paintMob } from './layout.js';
import { pngDataUrl } from './png.js';
import { bone, cube, k } from './mobParts.js';

const r3 = (x) => Math.round(x * 1000) / 1000;

// Tufts of fur around the body: 22 small boxes on two rings, sticking out of the sides.
const tufts = Array.from({ length: 22 }, (_, i) => {
  const ring = i < 12 ? 0 : 1;
  const n = ring ? 10 : 12;
  const a = ((i - (ring ? 12 : 0)) / n) * 2 * Math.PI + 0.13 + ring * 0.3;
  const rr = 6.25;
  return cube(`kepka_${i + 1}`, [r3(Math.cos(a) * rr - 0.5), ring ? -7.25 : -3.75, r3(Math.sin(a) * rr - 0.5)], [1, 2, 1]);
});
const patches = Array.from({ length: 10 }, (_, i) => {
  const x = (i % 4) * 3 - 5.25;
  const z = Math.floor(i / 4) * 3.5 - 5.25;
  return cube(`mech_${i + 1}`, [x, -0.75 - (i % 2) * 0.5, z], [3, 1, 3]);
});

export const mszakMob = packNets({
  format_version: 1,
  id: 'mszak',
  name: 'Mszak',
  texture: { width: 128, height: 128 },
  bones: [
    bone('root', null, [0, 0, 0], []),
    bone('body', 'root', [0, 20, 0], roundedBox([-6, -10, -6], [12, 10, 12], 'y').map((c, i) => ({ id: `cialo_${i + 1}`, uv: [0, 0], ...c }))),
    bone('fur', 'body', [0, 0, 0], tufts),
    bone('moss', 'body', [0, -10, 0], patches),
    bone('mushroom_1', 'moss', [-3, -1, 2], [cube('grzybek_1_trzon', [-0.5, -2, -0.5], [1, 2, 1]), cube('grzybek_1_kapelusz', [-1.5, -3, -1.5], [3, 1, 3])]),
    bone('mushroom_2', 'moss', [4, -1, -1.1], [cube('grzybek_2_trzon', [-0.5, -3, -0.5], [1, 3, 1]), cube('grzybek_2_kapelusz', [-1, -4, -1], [2, 1, 2])]),
    bone('flower', 'moss', [0, -1.5, 0], [
      cube('lodyzka', [-0.5, -4, -0.5], [1, 4, 1]),
      cube('srodek', [-1, -5.5, -1], [2, 1, 2]),
      cube('platek_1', [-1, -5.25, -2.5], [2, 0.5, 1.5]),
      cube('platek_2', [-1, -5.25, 1], [2, 0.5, 1.5]),
      cube('platek_3', [-2.5, -5.25, -1], [1.5, 0.5, 2]),
      cube('platek_4', [1, -5.25, -1], [1.5, 0.5, 2]),
    ]),
    bone('eye_left', 'body', [2.5, -6, -6], [cube('oko_lewe', [-1, -1, -0.5], [2, 2, 0.5]), cube('blysk_lewy', [-0.5, -0.5, -1], [0.5, 0.5, 0.5])]),
    bone('eye_right', 'body', [-2.5, -6, -6], [cube('oko_prawe', [-1, -1, -0.5], [2, 2, 0.5]), cube('blysk_prawy', [0, -0.5, -1], [0.5, 0.5, 0.5])]),
    bone('ear_left', 'body', [4, -9.5, 0], [cube('ucho_lewe', [-1, -3, -1], [2, 3, 1]), cube('ucho_lewe_srodek', [-0.5, -2.5, -1.5], [1, 2, 0.5])], { rotation: [0, 0, 20] }),
    bone('ear_right', 'body', [-4, -9.5, 0], [cube('ucho_prawe', [-1, -3, -1], [2, 3, 1]), cube('ucho_prawe_srodek', [-0.5, -2.5, -1.5], [1, 2, 0.5])], { rotation: [0, 0, -20] }),
    ...[['leg_fl', 3.5, -3.5], ['leg_fr', -3.5, -3.5], ['leg_bl', 3.5, 3.5], ['leg_br', -3.5, 3.5]].map(([id, x, z]) => bone(id, 'root', [x, 19.5, z], [
      cube(`${id}_noga`, [-1, 0, -1], [2, 3, 2], { grow: [-0.05, -0.05, -0.05] }),
      cube(`${id}_lapka`, [-1.5, 3, -2], [3, 1.5, 3]),
    ])),
    bone('tail', 'body', [0, -3, 6], [
      cube('ogon_1', [-1, -1, -0.5], [2, 2, 2]), cube('ogon_2', [-0.75, -2, 1.25], [1.5, 1.5, 1.5]), cube('ogon_3', [-0.5, -3, 2.5], [1, 1, 1]),
    ]),
    bone('mouth', 'body', [0, -3.5, -6], [cube('usta', [-1, 0, -0.5], [2, 0.5, 0.5]), cube('jezyczek', [-0.5, 0.5, -0.5], [1, 0.5, 0.5])]),
    bone('nose', 'body', [0, -4.5, -6], [cube('nosek', [-0.5, -0.5, -0.75], [1, 1, 0.5])]),
    bone('cheeks', 'body', [0, -4, -6], [cube('policzek_lewy', [3.5, -0.5, -0.5], [1.5, 1, 0.5]), cube('policzek_prawy', [-5, -0.5, -0.5], [1.5, 1, 0.5])]),
  ],
  animations: [],
  settings: { hitbox: { width: 0.9, height: 0.9 } },
});

const hop = (h) => ({ root: { position: [k(0, [0, 0, 0], 'out'), k(0.3, [0, -h, 0], 'in'), k(0.6, [0, 0, 0])] } });
mszakMob.animations = [
  { id: 'idle', name: 'idle', length: 3, loop: true, tracks: { body: { scale: [k(0, [1, 1, 1], 'smooth'), k(1.5, [1.03, 0.97, 1.03], 'smooth'), k(3, [1, 1, 1])] } } },
  { id: 'walk', name: 'walk', length: 0.6, loop: true, tracks: {
    leg_fl: { rotation: [k(0, [25, 0, 0]), k(0.3, [-25, 0, 0]), k(0.6, [25, 0, 0])] },
    leg_br: { rotation: [k(0, [25, 0, 0]), k(0.3, [-25, 0, 0]), k(0.6, [25, 0, 0])] },
    leg_fr: { rotation: [k(0, [-25, 0, 0]), k(0.3, [25, 0, 0]), k(0.6, [-25, 0, 0])] },
    leg_bl: { rotation: [k(0, [-25, 0, 0]), k(0.3, [25, 0, 0]), k(0.6, [-25, 0, 0])] },
  } },
  { id: 'happy_jump', name: 'happy', length: 0.8, loop: false, tracks: { ...hop(8), body: { rotation: [k(0, [0, 0, 0], 'smooth'), k(0.6, [0, 360, 0])] } } },
  { id: 'sleep', name: 'sleep', length: 4, loop: true, tracks: { body: { position: [k(0, [0, 2, 0]), k(2, [0, 2.5, 0]), k(4, [0, 2, 0])] }, eye_left: { scale: [k(0, [1, 0.2, 1])] }, eye_right: { scale: [k(0, [1, 0.2, 1])] } } },
  { id: 'eat', name: 'eat', length: 1.2, loop: false, tracks: { mouth: { scale: [k(0, [1, 1, 1]), k(0.3, [1, 3, 1]), k(0.6, [1, 1, 1]), k(0.9, [1, 3, 1]), k(1.2, [1, 1, 1])] } } },
  { id: 'shake', name: 'shake', length: 1, loop: false, tracks: { body: { rotation: [k(0, [0, 0, 0]), k(0.2, [0, 0, 15]), k(0.4, [0, 0, -15]), k(0.6, [0, 0, 15]), k(0.8, [0, 0, -15]), k(1, [0, 0, 0])] } } },
  { id: 'roll', name: 'roll', length: 1.5, loop: false, tracks: { root: { rotation: [k(0, [0, 0, 0], 'smooth'), k(1.5, [0, 0, 360])], position: [k(0, [0, 0, 0]), k(1.5, [-16, 0, 0])] } } },
  { id: 'pet', name: 'pet', length: 2, loop: false, tracks: { ear_left: { rotation: [k(0, [0, 0, 0]), k(0.5, [0, 0, 30]), k(1.5, [0, 0, 30]), k(2, [0, 0, 0])] }, ear_right: { rotation: [k(0, [0, 0, 0]), k(0.5, [0, 0, -30]), k(1.5, [0, 0, -30]), k(2, [0, 0, 0])] } } },
  { id: 'wag', name: 'wag', length: 0.5, loop: true, tracks: { tail: { rotation: [k(0, [0, -25, 0]), k(0.25, [0, 25, 0]), k(0.5, [0, -25, 0])] } } },
  { id: 'hurt', name: 'hurt', length: 0.5, loop: false, tracks: { body: { scale: [k(0, [1, 1, 1]), k(0.1, [1.2, 0.8, 1.2]), k(0.5, [1, 1, 1])] } } },
  { id: 'death', name: 'death', length: 1.5, loop: false, tracks: { root: { rotation: [k(0, [0, 0, 0], 'bounce'), k(1, [0, 0, 90])] } } },
];
mszakMob.effects = [
  { id: 'zarodniki', bone: 'moss', particle: 'spore_blossom_air', offset: [0, -2, 0], rate: 2, spread: 4, rise: 0.5, life: 2 },
  { id: 'serduszka', bone: null, particle: 'heart', offset: [0, 8, 0], rate: 4, spread: 4, rise: 2, anim: 'pet' },
  { id: 'radosc', bone: null, particle: 'happy_villager', offset: [0, 12, 0], rate: 15, spread: 6, rise: 1, anim: 'happy_jump' },
  { id: 'chrapanie', bone: 'mouth', particle: 'bubble_pop', offset: [0, 0, -1], rate: 1, spread: 0.5, rise: 3, anim: 'sleep' },
  { id: 'okruszki', bone: 'mouth', particle: 'composter', offset: [0, 1, -1], rate: 8, spread: 1, rise: -1, life: 0.5, anim: 'eat' },
];

export const mszakPixels = () => paintMob(mszakMob, (id, b) => {
  if (b.id === 'moss' || id.startsWith('kepka')) return ['leaves', id.startsWith('kepka') ? [120, 150, 80] : [70, 120, 50]];
  if (id.includes('kapelusz')) return ['flat', [190, 60, 50]];
  if (id.includes('trzon') || id === 'lodyzka') return ['flat', id === 'lodyzka' ? [60, 140, 50] : [230, 220, 200]];
  if (id.startsWith('platek')) return ['flat', [240, 200, 230]];
  if (id === 'srodek') return ['flat', [250, 210, 60]];
  if (id.startsWith('oko') || id === 'nosek' || id === 'usta') return ['flat', [30, 24, 20]];
  if (id.startsWith('blysk')) return ['flat', [255, 255, 255]];
  if (id.startsWith('policzek') || id === 'jezyczek' || id.endsWith('srodek')) return ['flat', [230, 140, 150]];
  return ['fur', [150, 170, 110]];
});

export const mszakTextureUrl = () => pngDataUrl(128, 128, mszakPixels());
