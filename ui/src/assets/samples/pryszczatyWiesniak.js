// Sample mob "Pryszczaty Wieśniak": a villager with pimples and a straw hat; scratches a pimple,
// walks, and breakdances with a headspin. Its texture is painted by code from the geometry.
import { paintCube } from '../../kits/mobs/mobTexture.js';
import { pngDataUrl } from './png.js';

const bone = (id, parent, pivot, cubes, rotation = [0, 0, 0]) => ({ id, name: id, parent, pivot, rotation, cubes });
const cube = (id, from, size, uv, extra = {}) => ({ id, from, size, uv, ...extra });

export const pryszczatyWiesniakMob = {
  format_version: 1,
  id: 'pryszczaty_wiesniak',
  name: 'Pryszczaty Wieśniak',
  texture: { width: 64, height: 128 },
  bones: [
    bone('root', null, [0, 0, 0], []),
    bone('body', 'root', [0, 0, 0], [
      cube('tulow', [-4, 0, -3], [8, 12, 6], [0, 18]),
      cube('szata', [-4, 0, -3], [8, 18, 6], [28, 18], { grow: [0.5, 0.5, 0.5] }),
    ]),
    bone('head', 'body', [0, 0, 0], [
      cube('glowa', [-4, -10, -4], [8, 10, 8], [0, 0]),
      cube('pryszcz_czolo', [-3, -8, -4.5], [1, 1, 0.5], [40, 0]),
      cube('pryszcz_policzek', [2, -4, -4.5], [1, 1, 0.5], [44, 0]),
    ]),
    bone('nose', 'head', [0, -2, 0], [cube('nos', [-1, -1, -6], [2, 4, 2], [32, 0])]),
    bone('nose_pimple', 'nose', [0, 1, -6], [cube('pryszcz_nos', [0, 0, -0.5], [1, 1, 0.5], [48, 0])]),
    bone('hat', 'head', [0, -10, 0], [
      cube('rondo', [-8, -0.5, -8], [16, 1, 16], [0, 70]),
      cube('denko', [-4.5, -4, -4.5], [9, 4, 9], [0, 87]),
      cube('wstazka', [-4.75, -1.5, -4.75], [9.5, 1, 9.5], [0, 100]),
    ]),
    bone('arms', 'body', [0, 3, -1], [
      cube('reka_prawa', [-8, -2, -2], [4, 8, 4], [0, 42], { grow: [-0.05, -0.05, -0.05] }),
      cube('reka_lewa', [4, -2, -2], [4, 8, 4], [16, 42], { mirror: true, grow: [-0.05, -0.05, -0.05] }),
      cube('rece_zlozone', [-4, 2, -2], [8, 4, 4], [32, 42], { grow: [-0.05, -0.05, -0.05] }),
    ], [-43, 0, 0]),
    bone('right_leg', 'root', [-2, 12, 0], [cube('noga_prawa', [-2, 0, -2], [4, 12, 4], [0, 54], { grow: [-0.05, -0.05, -0.05] })]),
    bone('left_leg', 'root', [2, 12, 0], [cube('noga_lewa', [-2, 0, -2], [4, 12, 4], [16, 54], { mirror: true, grow: [-0.05, -0.05, -0.05] })]),
  ],
  animations: [
    {
      id: 'walk',
      name: 'walk',
      length: 1,
      loop: true,
      tracks: {
        right_leg: { rotation: [{ t: 0, v: [30, 0, 0], e: 'smooth' }, { t: 0.5, v: [-30, 0, 0], e: 'smooth' }, { t: 1, v: [30, 0, 0] }] },
        left_leg: { rotation: [{ t: 0, v: [-30, 0, 0], e: 'smooth' }, { t: 0.5, v: [30, 0, 0], e: 'smooth' }, { t: 1, v: [-30, 0, 0] }] },
        head: { rotation: [{ t: 0, v: [0, -5, 0] }, { t: 0.5, v: [0, 5, 0] }, { t: 1, v: [0, -5, 0] }] },
      },
    },
    {
      id: 'scratch',
      name: 'idle',
      length: 3,
      loop: true,
      tracks: {
        arms: { rotation: [{ t: 0, v: [0, 0, 0] }, { t: 0.8, v: [-70, 20, 0] }, { t: 1, v: [-75, 15, 5] }, { t: 1.2, v: [-70, 20, 0] }, { t: 1.4, v: [-75, 15, 5] }, { t: 2.2, v: [0, 0, 0] }, { t: 3, v: [0, 0, 0] }] },
        head: { rotation: [{ t: 0, v: [0, 0, 0] }, { t: 0.8, v: [10, 0, -12] }, { t: 1.4, v: [10, 0, -12] }, { t: 2.2, v: [0, 0, 0] }, { t: 3, v: [0, 0, 0] }] },
      },
    },
    {
      id: 'breakdance',
      name: 'breakdance',
      length: 4,
      loop: true,
      tracks: {
        root: {
          rotation: [{ t: 0, v: [0, 0, 0], e: 'smooth' }, { t: 0.5, v: [180, 0, 0] }, { t: 3.5, v: [180, 1080, 0], e: 'smooth' }, { t: 4, v: [0, 1080, 0] }],
          position: [{ t: 0, v: [0, 0, 0] }, { t: 0.5, v: [0, 34, 0] }, { t: 3.5, v: [0, 34, 0] }, { t: 4, v: [0, 0, 0] }],
        },
        right_leg: { rotation: [{ t: 0.5, v: [0, 0, 0] }, { t: 1, v: [0, 0, 40] }, { t: 1.5, v: [0, 0, 0] }, { t: 2, v: [0, 0, 40] }, { t: 3.5, v: [0, 0, 0] }] },
        left_leg: { rotation: [{ t: 0.5, v: [0, 0, 0] }, { t: 1, v: [0, 0, -40] }, { t: 1.5, v: [0, 0, 0] }, { t: 2, v: [0, 0, -40] }, { t: 3.5, v: [0, 0, 0] }] },
        arms: { rotation: [{ t: 0, v: [0, 0, 0] }, { t: 0.5, v: [-120, 0, 0] }, { t: 3.5, v: [-120, 0, 0] }, { t: 4, v: [0, 0, 0] }] },
      },
    },
  ],
  effects: [
    { id: 'kurz_chodu', bone: null, particle: 'block', offset: [0, 24, 0], rate: 4, spread: 3, rise: 0.5, anim: 'walk' },
    { id: 'drapanie', bone: 'head', particle: 'crit', offset: [2, -4, -5], rate: 8, spread: 1, rise: 1, life: 0.4, anim: 'scratch', from: 0.8, to: 1.4 },
    { id: 'nuty', bone: null, particle: 'note', offset: [0, 0, 0], rate: 3, spread: 8, rise: 4, anim: 'breakdance' },
    { id: 'iskry_glowy', bone: 'hat', particle: 'firework', offset: [0, -2, 0], rate: 10, spread: 5, rise: -1, life: 0.5, anim: 'breakdance', from: 0.5, to: 3.5 },
  ],
  settings: { hitbox: { width: 0.6, height: 1.95 } },
};

const colors = {
  glowa: ['skin', [196, 140, 104]], nos: ['skin', [186, 128, 94]],
  pryszcz_czolo: ['flat', [214, 70, 60]], pryszcz_policzek: ['flat', [214, 70, 60]], pryszcz_nos: ['flat', [226, 92, 72]],
  tulow: ['cloth', [112, 82, 50]], szata: ['cloth', [96, 70, 44]],
  reka_prawa: ['cloth', [104, 76, 48]], reka_lewa: ['cloth', [104, 76, 48]], rece_zlozone: ['cloth', [104, 76, 48]],
  noga_prawa: ['cloth', [70, 58, 44]], noga_lewa: ['cloth', [70, 58, 44]],
  rondo: ['cloth', [222, 190, 104]], denko: ['cloth', [214, 180, 96]], wstazka: ['flat', [160, 40, 36]],
};

// The sample's texture pixels (RGBA), painted per cube.
export function pryszczatyWiesniakPixels() {
  const { width, height } = pryszczatyWiesniakMob.texture;
  const rgba = new Uint8Array(width * height * 4);
  for (const b of pryszczatyWiesniakMob.bones) {
    for (const c of b.cubes) {
      const [kind, color] = colors[c.id];
      paintCube(rgba, width, height, c, { kind: kind === 'skin' ? 'hide' : kind, color, seed: c.uv[0] + c.uv[1] });
    }
  }
  return rgba;
}

export const pryszczatyWiesniakTextureUrl = () => pngDataUrl(64, 128, pryszczatyWiesniakPixels());
