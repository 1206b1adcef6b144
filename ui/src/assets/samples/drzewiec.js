// Sample mob "Drzewiec": a huge conifer with glowing eyes, a hollow with birds and twig-fingered hands;
// it throws needles, makes a big jump and falls over dizzy.
import { layeredCone, roundedBox } from '../../kits/mobs/mobKit.js';
import { packNets, paintMob } from './layout.js';
import { pngDataUrl } from './png.js';
import { bone, cube, k, named } from './mobParts.js';


export const drzewiecMob = packNets({
  format_version: 1,
  id: 'drzewiec',
  name: 'Drzewiec',
  texture: { width: 256, height: 128 },
  bones: [
    bone('root', null, [0, 0, 0], []),
    bone('leg_left', 'root', [4, 10, 0], [cube('korzen_lewy', [-3, 0, -3], [6, 11, 6]), cube('stopa_lewa', [-4, 11, -5], [8, 3, 9])]),
    bone('leg_right', 'root', [-4, 10, 0], [cube('korzen_prawy', [-3, 0, -3], [6, 11, 6]), cube('stopa_prawa', [-4, 11, -5], [8, 3, 9])]),
    bone('trunk', 'root', [0, 10, 0], [
      ...named('pien', roundedBox([-6, -30, -5], [12, 30, 10], 'y')),
      cube('kora_lewa', [-6.5, -26, -2], [1, 20, 4]),
      cube('kora_prawa', [5.5, -24, -1], [1, 18, 3]),
    ]),
    bone('hollow', 'trunk', [0, -14, -5], [
      cube('dziupla_gora', [-3, -3, -0.5], [6, 1, 1]),
      cube('dziupla_dol', [-3, 2, -0.5], [6, 1, 1]),
      cube('dziupla_lewo', [-3.5, -2, -0.5], [1, 4, 1]),
      cube('dziupla_prawo', [2.5, -2, -0.5], [1, 4, 1]),
    ]),
    bone('birds', 'trunk', [0, -14, -3.5], [
      cube('ptak_1', [-2.5, -1, -1], [2, 2, 2]), cube('ptak_1_glowa', [-2, -2, -1.25], [1, 1, 1]),
      cube('ptak_2', [0.5, -1, -1], [2, 2, 2]), cube('ptak_2_glowa', [1, -2, -1.25], [1, 1, 1]),
    ]),
    bone('eyes', 'trunk', [0, -24, -5], [cube('oko_lewe', [2, -1, -0.5], [2, 2, 1]), cube('oko_prawe', [-4, -1, -0.5], [2, 2, 1])], { glow: true }),
    bone('crown', 'trunk', [0, -30, 0], named('igliwie', layeredCone([10, 9, 8, 7, 5.5, 4, 3, 1.5], 5))),
    bone('arm_left', 'trunk', [6, -22, 0], [cube('ramie_lewe', [0, -1.5, -1.5], [3, 18, 3]), cube('galazka_lewa', [2, 8, -1], [4, 2, 2])], { rotation: [0, 0, -20] }),
    bone('fingers_left', 'arm_left', [1.5, 16.5, 0], [
      cube('palec_lewy_1', [-1.5, 0, -1.5], [1, 5, 1]), cube('palec_lewy_2', [0, 0, -0.5], [1, 6, 1]), cube('palec_lewy_3', [1, 0, 0.5], [1, 5, 1]),
    ]),
    bone('arm_right', 'trunk', [-6, -22, 0], [cube('ramie_prawe', [-3, -1.5, -1.5], [3, 18, 3])], { rotation: [0, 0, 20] }),
    bone('fingers_right', 'arm_right', [-1.5, 16.5, 0], [
      cube('palec_prawy_1', [-2.5, 0, 0.5], [1, 5, 1]), cube('palec_prawy_2', [-1, 0, -0.5], [1, 6, 1]), cube('palec_prawy_3', [0.5, 0, -1.5], [1, 5, 1]),
    ]),
  ],
  animations: [
    { id: 'idle', name: 'idle', length: 6, loop: true, tracks: {
      crown: { rotation: [k(0, [0, 0, 0], 'smooth'), k(3, [0, 0, 3], 'smooth'), k(6, [0, 0, 0])] },
      arm_left: { rotation: [k(0, [0, 0, 0], 'smooth'), k(3, [4, 0, 0], 'smooth'), k(6, [0, 0, 0])] },
      arm_right: { rotation: [k(0, [0, 0, 0], 'smooth'), k(3, [-4, 0, 0], 'smooth'), k(6, [0, 0, 0])] },
    } },
    { id: 'walk', name: 'walk', length: 2, loop: true, tracks: {
      leg_left: { rotation: [k(0, [18, 0, 0], 'smooth'), k(1, [-18, 0, 0], 'smooth'), k(2, [18, 0, 0])] },
      leg_right: { rotation: [k(0, [-18, 0, 0], 'smooth'), k(1, [18, 0, 0], 'smooth'), k(2, [-18, 0, 0])] },
      trunk: { rotation: [k(0, [0, 0, -3], 'smooth'), k(1, [0, 0, 3], 'smooth'), k(2, [0, 0, -3])] },
    } },
    { id: 'attack', name: 'attack', length: 1.2, loop: false, tracks: {
      arm_right: { rotation: [k(0, [0, 0, 0], 'out'), k(0.5, [-160, 0, 0], 'in'), k(0.7, [-40, 0, 0]), k(1.2, [0, 0, 0])] },
      fingers_right: { rotation: [k(0.5, [0, 0, 0]), k(0.7, [0, 0, -40]), k(1.2, [0, 0, 0])] },
    } },
    { id: 'jump', name: 'jump', length: 2.4, loop: false, tracks: {
      root: { position: [k(0, [0, 0, 0]), k(0.4, [0, 4, 0], 'out'), k(1.2, [0, -40, 0], 'in'), k(2, [0, 0, 0], 'bounce'), k(2.4, [0, 0, 0])] },
      leg_left: { rotation: [k(0.4, [-30, 0, 0]), k(1.2, [20, 0, 0]), k(2, [0, 0, 0])] },
      leg_right: { rotation: [k(0.4, [-30, 0, 0]), k(1.2, [20, 0, 0]), k(2, [0, 0, 0])] },
    } },
    { id: 'dizzy', name: 'dizzy', length: 4, loop: false, tracks: {
      root: { rotation: [k(0, [0, 0, 0], 'bounce'), k(1, [-90, 0, 0]), k(3, [-90, 0, 0], 'smooth'), k(4, [0, 0, 0])] },
      crown: { rotation: [k(1, [0, 0, 0]), k(3, [0, 720, 0])] },
      eyes: { scale: [k(1, [1, 1, 1]), k(1.2, [1, 0.2, 1]), k(2.8, [1, 0.2, 1]), k(3, [1, 1, 1])] },
    } },
    { id: 'birds', name: 'birds', length: 3, loop: false, tracks: {
      birds: { position: [k(0, [0, 0, 0], 'out'), k(0.6, [0, 0, -1.5]), k(2.4, [0, 0, -1.5], 'in'), k(3, [0, 0, 0])] },
    } },
    { id: 'death', name: 'death', length: 3, loop: false, tracks: {
      trunk: { rotation: [k(0, [0, 0, 0], 'in'), k(2, [0, 0, 88]), k(3, [0, 0, 85])] },
      arm_left: { rotation: [k(0, [0, 0, 0]), k(2, [0, 0, -60])] },
    } },
  ],
  effects: [
    { id: 'igly', bone: 'fingers_right', particle: 'composter', offset: [-1, 5, 0], rate: 40, spread: 1.5, rise: 0, velocity: [0, 0, -40], life: 0.5, anim: 'attack', from: 0.6, to: 0.9 },
  ],
  settings: { hitbox: { width: 2, height: 5.2 } },
});

export const drzewiecPixels = () => paintMob(drzewiecMob, (id, b) => {
  if (b.id === 'eyes') return ['flat', [250, 220, 90]];
  if (b.id === 'birds') return id.endsWith('glowa') ? ['feathers', [200, 60, 40]] : ['feathers', [110, 80, 60]];
  if (b.id === 'crown') return ['leaves', [46, 96, 56]];
  if (b.id === 'hollow') return ['bone', [60, 40, 24]];
  if (b.id.startsWith('fingers') || id.startsWith('galazka')) return ['bone', [120, 88, 56]];
  return ['stone', [98, 68, 42]];
});

export const drzewiecTextureUrl = () => pngDataUrl(256, 128, drzewiecPixels());
