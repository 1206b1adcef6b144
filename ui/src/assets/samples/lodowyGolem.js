// Sample mob "Lodowy Golem": an ice golem with horns, glowing eyes and crystals circling on an orbit.
import { packNets, paintMob } from './layout.js';
import { pngDataUrl } from './png.js';
import { bone, cube } from './mobParts.js';

const inset = { grow: [-0.05, -0.05, -0.05] };

const crystal = (n, angle) => bone(`crystal_${n}`, 'orbit', [Math.round(Math.cos(angle) * 14 * 1000) / 1000, 0, Math.round(Math.sin(angle) * 14 * 1000) / 1000], [
  cube(`krysztal_${n}`, [-1, -3, -1], [2, 6, 2], { rotation: { axis: 'y', angle: 45 } }),
], { glow: true });

export const lodowyGolemMob = packNets({
  format_version: 1,
  id: 'lodowy_golem',
  name: 'Lodowy Golem',
  texture: { width: 128, height: 128 },
  bones: [
    bone('root', null, [0, 0, 0], []),
    bone('body', 'root', [0, -7, 0], [
      cube('klatka', [-9, -2, -6], [18, 12, 11]),
      cube('pas', [-4.5, 10, -3], [9, 5, 6], inset),
      cube('kolec_bark_lewy', [6, -6, -2], [3, 4, 3], { rotation: { axis: 'z', angle: 22.5 } }),
      cube('kolec_bark_prawy', [-9, -6, -2], [3, 4, 3], { rotation: { axis: 'z', angle: -22.5 } }),
      cube('kolec_plecy', [-1.5, -5, 4], [3, 5, 3], { rotation: { axis: 'x', angle: -22.5 } }),
    ]),
    bone('head', 'body', [0, 0, -2], [
      cube('glowa', [-4, -12, -5.5], [8, 10, 8]),
      cube('nos', [-1, -5, -7.5], [2, 4, 2]),
    ]),
    bone('horn_left', 'head', [3, -11, -2], [
      cube('rog_lewy', [0, -3, -1], [2, 3, 2]),
      cube('rog_lewy_szpic', [1, -6, -0.5], [1, 3, 1], { rotation: { axis: 'z', angle: 22.5 } }),
    ]),
    bone('horn_right', 'head', [-3, -11, -2], [
      cube('rog_prawy', [-2, -3, -1], [2, 3, 2]),
      cube('rog_prawy_szpic', [-2, -6, -0.5], [1, 3, 1], { rotation: { axis: 'z', angle: -22.5 } }),
    ]),
    bone('eyes', 'head', [0, -8, -5.5], [cube('oczy', [-3, -1, -0.1], [6, 1, 0], { faces: [2] })], { glow: true }),
    bone('arm_left', 'body', [0, 0, 0], [
      cube('ramie_lewe', [9, -2.5, -3], [4, 30, 6], inset),
      cube('piesc_lewa', [8.5, 22, -3.5], [5, 5, 7]),
      cube('lod_przedramie_lewe', [12.5, 10, -1.5], [2, 6, 3]),
    ]),
    bone('arm_right', 'body', [0, 0, 0], [
      cube('ramie_prawe', [-13, -2.5, -3], [4, 30, 6], inset),
      cube('piesc_prawa', [-13.5, 22, -3.5], [5, 5, 7]),
      cube('lod_przedramie_prawe', [-14.5, 10, -1.5], [2, 6, 3]),
    ]),
    bone('leg_left', 'root', [4, 11, 0], [
      cube('noga_lewa', [-2.5, -3, -3], [6, 16, 5], inset),
      cube('but_lewy', [-3, 10, -3.5], [7, 3, 6]),
    ]),
    bone('leg_right', 'root', [-5, 11, 0], [
      cube('noga_prawa', [-3.5, -3, -3], [6, 16, 5], inset),
      cube('but_prawy', [-4, 10, -3.5], [7, 3, 6]),
    ]),
    bone('orbit', 'body', [0, -4, 0], []),
    crystal(1, 0),
    crystal(2, (2 * Math.PI) / 3),
    crystal(3, (4 * Math.PI) / 3),
  ],
  animations: [
    {
      id: 'idle', name: 'idle', length: 4, loop: true,
      tracks: {
        orbit: { rotation: [{ t: 0, v: [0, 0, 0] }, { t: 4, v: [0, 360, 0] }] },
        body: { rotation: [{ t: 0, v: [0, 0, 0], e: 'smooth' }, { t: 2, v: [2, 0, 0], e: 'smooth' }, { t: 4, v: [0, 0, 0] }] },
      },
    },
    {
      id: 'walk', name: 'walk', length: 1.2, loop: true,
      tracks: {
        leg_left: { rotation: [{ t: 0, v: [25, 0, 0], e: 'smooth' }, { t: 0.6, v: [-25, 0, 0], e: 'smooth' }, { t: 1.2, v: [25, 0, 0] }] },
        leg_right: { rotation: [{ t: 0, v: [-25, 0, 0], e: 'smooth' }, { t: 0.6, v: [25, 0, 0], e: 'smooth' }, { t: 1.2, v: [-25, 0, 0] }] },
        arm_left: { rotation: [{ t: 0, v: [-20, 0, 0], e: 'smooth' }, { t: 0.6, v: [20, 0, 0], e: 'smooth' }, { t: 1.2, v: [-20, 0, 0] }] },
        arm_right: { rotation: [{ t: 0, v: [20, 0, 0], e: 'smooth' }, { t: 0.6, v: [-20, 0, 0], e: 'smooth' }, { t: 1.2, v: [20, 0, 0] }] },
        orbit: { rotation: [{ t: 0, v: [0, 0, 0] }, { t: 1.2, v: [0, 120, 0] }] },
      },
    },
    {
      id: 'attack', name: 'attack', length: 1, loop: false,
      tracks: {
        arm_left: { rotation: [{ t: 0, v: [0, 0, 0], e: 'out' }, { t: 0.4, v: [-150, 0, 0], e: 'in' }, { t: 0.6, v: [-10, 0, 0] }, { t: 1, v: [0, 0, 0] }] },
        arm_right: { rotation: [{ t: 0, v: [0, 0, 0], e: 'out' }, { t: 0.4, v: [-150, 0, 0], e: 'in' }, { t: 0.6, v: [-10, 0, 0] }, { t: 1, v: [0, 0, 0] }] },
        body: { rotation: [{ t: 0, v: [0, 0, 0] }, { t: 0.4, v: [-8, 0, 0] }, { t: 0.6, v: [12, 0, 0] }, { t: 1, v: [0, 0, 0] }] },
      },
    },
    {
      id: 'death', name: 'death', length: 2, loop: false,
      tracks: {
        root: { rotation: [{ t: 0, v: [0, 0, 0], e: 'bounce' }, { t: 1.2, v: [-90, 0, 0] }], position: [{ t: 0, v: [0, 0, 0] }, { t: 1.2, v: [0, 10, 0] }] },
        orbit: { scale: [{ t: 0, v: [1, 1, 1] }, { t: 0.8, v: [0, 0, 0] }] },
      },
    },
  ],
  effects: [
    { id: 'snieg', bone: 'body', particle: 'snowflake', offset: [0, 0, 0], rate: 6, spread: 10, rise: -2, life: 1.5 },
    { id: 'iskry', bone: 'orbit', particle: 'end_rod', offset: [0, 0, 0], rate: 4, spread: 14, rise: 0.5, life: 0.6 },
  ],
  settings: { hitbox: { width: 1.4, height: 2.7 } },
});

const ice = [150, 205, 235];
export const lodowyGolemPixels = () => paintMob(lodowyGolemMob, (id, b) => {
  if (b.id.startsWith('crystal')) return ['stone', [120, 230, 255]];
  if (id === 'oczy') return ['flat', [200, 250, 255]];
  if (id.startsWith('rog')) return ['bone', [225, 235, 245]];
  if (id.startsWith('kolec') || id.startsWith('lod_')) return ['stone', [185, 225, 245]];
  if (id.startsWith('but') || id === 'pas') return ['stone', [110, 150, 185]];
  return ['stone', ice];
});

export const lodowyGolemTextureUrl = () => pngDataUrl(128, 128, lodowyGolemPixels());
