// Procedural block textures for the preview land when no game version's blocks are at hand.
import { defaultFaceUv, faceCorners, faceNames, faceShade, faceUvCorners } from '../../models/blockFaces.js';
import { hashNoise } from './terrain.js';

const P = {
  grass: [[86, 140, 52], [98, 156, 58], [78, 128, 46], [108, 166, 64]],
  dirt: [[134, 96, 67], [121, 85, 58], [150, 108, 74], [104, 74, 50]],
  stone: [[126, 126, 126], [116, 116, 116], [138, 138, 138], [104, 104, 104]],
  sand: [[219, 207, 163], [206, 194, 150], [228, 218, 176]],
};

// Texture name -> {kind, palette, more}.
const TEX = {
  grass_top: { kind: 'noise', palette: P.grass },
  grass_side: { kind: 'grass_side', palette: P.dirt, top: P.grass },
  dirt: { kind: 'noise', palette: P.dirt },
  stone: { kind: 'noise', palette: P.stone },
  sand: { kind: 'noise', palette: P.sand },
  podzol_top: { kind: 'noise', palette: [[91, 63, 24], [106, 76, 34], [78, 54, 22]] },
  podzol_side: { kind: 'grass_side', palette: P.dirt, top: [[91, 63, 24], [106, 76, 34]] },
  sandstone: { kind: 'noise', palette: [[216, 203, 155], [205, 190, 140], [224, 212, 166]] },
  snow: { kind: 'noise', palette: [[244, 250, 252], [232, 240, 246], [250, 252, 255]] },
  netherrack: { kind: 'noise', palette: [[111, 54, 52], [97, 38, 38], [128, 64, 60], [86, 32, 34]] },
  nylium_top: { kind: 'noise', palette: [[146, 24, 24], [170, 32, 30], [122, 18, 22]] },
  nylium_side: { kind: 'grass_side', palette: [[111, 54, 52], [97, 38, 38], [128, 64, 60]], top: [[146, 24, 24], [170, 32, 30]] },
  end_stone: { kind: 'noise', palette: [[221, 223, 165], [206, 208, 150], [232, 234, 180]] },
  obsidian: { kind: 'noise', palette: [[20, 18, 30], [32, 24, 50], [14, 12, 20], [44, 34, 66]] },
  oak_log: { kind: 'log', palette: [[109, 85, 50], [96, 74, 44], [78, 60, 36]] },
  birch_log: { kind: 'log', palette: [[216, 215, 210], [200, 198, 190], [52, 50, 45]] },
  spruce_log: { kind: 'log', palette: [[58, 38, 20], [70, 46, 24], [44, 28, 14]] },
  cherry_log: { kind: 'log', palette: [[54, 30, 40], [66, 38, 48], [40, 22, 30]] },
  crimson_stem: { kind: 'log', palette: [[124, 40, 56], [146, 50, 66], [90, 24, 40]] },
  warped_stem: { kind: 'log', palette: [[58, 96, 100], [40, 120, 110], [30, 70, 76]] },
  log_top: { kind: 'ring', palette: [[176, 142, 90], [150, 120, 74], [96, 74, 44]] },
  stem_top: { kind: 'ring', palette: [[112, 40, 50], [92, 28, 40], [124, 40, 56]] },
  cactus_side: { kind: 'log', palette: [[86, 132, 42], [72, 116, 34], [44, 80, 20]] },
  cactus_top: { kind: 'ring', palette: [[104, 150, 56], [90, 136, 48], [60, 96, 30]] },
  oak_leaves: { kind: 'leaves', palette: [[60, 112, 36], [72, 128, 44], [50, 96, 30]], hole: 0.18 },
  birch_leaves: { kind: 'leaves', palette: [[96, 136, 62], [110, 150, 70], [82, 120, 52]], hole: 0.18 },
  spruce_leaves: { kind: 'leaves', palette: [[46, 84, 52], [56, 98, 60], [38, 70, 44]], hole: 0.1 },
  cherry_leaves: { kind: 'leaves', palette: [[236, 170, 200], [246, 190, 214], [222, 148, 184]], hole: 0.14 },
  nether_wart_block: { kind: 'noise', palette: [[118, 12, 14], [140, 20, 20], [96, 8, 12]] },
  warped_wart_block: { kind: 'noise', palette: [[22, 120, 118], [30, 140, 134], [16, 100, 100]] },
  shroomlight: { kind: 'noise', palette: [[240, 146, 70], [252, 176, 90], [226, 120, 56]] },
  glowstone: { kind: 'noise', palette: [[250, 210, 130], [220, 170, 90], [255, 236, 170]] },
  lava: { kind: 'fluid', palette: [[226, 92, 20], [250, 140, 30], [200, 64, 14]], alpha: 255 },
  water: { kind: 'fluid', palette: [[44, 92, 214], [52, 104, 226], [38, 82, 200]], alpha: 170 },
  ice: { kind: 'fluid', palette: [[150, 186, 246], [164, 198, 250], [136, 172, 238]], alpha: 200 },
  end_rod: { kind: 'noise', palette: [[246, 240, 230], [232, 226, 216]] },
  sea_lantern: { kind: 'noise', palette: [[200, 226, 220], [224, 240, 236]] },
  short_grass: { kind: 'blades', palette: P.grass },
  fern: { kind: 'blades', palette: [[70, 118, 44], [82, 132, 52]] },
  dead_bush: { kind: 'blades', palette: [[122, 84, 40], [142, 100, 52]] },
  crimson_roots: { kind: 'blades', palette: [[170, 20, 40], [146, 14, 32]] },
  nether_sprouts: { kind: 'blades', palette: [[20, 150, 130], [30, 170, 150]] },
  sweet_berry_bush: { kind: 'blades', palette: [[44, 96, 50], [56, 110, 60]] },
  pink_petals: { kind: 'petals', palette: [[246, 172, 206], [236, 150, 190]] },
  poppy: { kind: 'flower', palette: [[214, 32, 28], [60, 40, 20]] },
  dandelion: { kind: 'flower', palette: [[250, 220, 40]] },
  cornflower: { kind: 'flower', palette: [[70, 110, 230]] },
  oxeye_daisy: { kind: 'flower', palette: [[240, 240, 236]] },
  allium: { kind: 'flower', palette: [[190, 110, 230]] },
  lily_of_the_valley: { kind: 'flower', palette: [[246, 246, 246]] },
  brown_mushroom: { kind: 'flower', palette: [[150, 110, 80]], stem: [220, 210, 190] },
  red_mushroom: { kind: 'flower', palette: [[210, 30, 30], [250, 250, 250]], stem: [220, 210, 190] },
  crimson_fungus: { kind: 'flower', palette: [[180, 30, 30]], stem: [230, 180, 100] },
  warped_fungus: { kind: 'flower', palette: [[30, 160, 140]], stem: [230, 150, 80] },
};
export const placeholderTextures = Object.keys(TEX);

const CROSS = new Set(['short_grass', 'grass', 'fern', 'poppy', 'dandelion', 'cornflower', 'oxeye_daisy', 'allium', 'lily_of_the_valley',
  'brown_mushroom', 'red_mushroom', 'crimson_fungus', 'warped_fungus', 'crimson_roots', 'nether_sprouts', 'dead_bush', 'sweet_berry_bush']);
const FLUIDS = new Set(['water', 'lava', 'ice']);

// Block -> {shape, textures per face}.
export function placeholderBlock(name) {
  if (CROSS.has(name)) return { shape: 'cross', tex: name === 'grass' ? 'short_grass' : name };
  if (name === 'pink_petals') return { shape: 'flat', tex: name };
  if (FLUIDS.has(name)) return { shape: 'fluid', up: name, down: name, side: name };
  const sided = { grass_block: ['grass_top', 'grass_side', 'dirt'], podzol: ['podzol_top', 'podzol_side', 'dirt'], crimson_nylium: ['nylium_top', 'nylium_side', 'netherrack'] };
  if (sided[name]) return { shape: 'cube', up: sided[name][0], side: sided[name][1], down: sided[name][2] };
  if (/_log$/.test(name)) return { shape: 'cube', up: 'log_top', down: 'log_top', side: name };
  if (/_stem$/.test(name)) return { shape: 'cube', up: 'stem_top', down: 'stem_top', side: name };
  if (name === 'cactus') return { shape: 'cube', up: 'cactus_top', down: 'cactus_top', side: 'cactus_side' };
  if (name === 'end_rod') return { shape: 'rod', up: 'end_rod', down: 'end_rod', side: 'end_rod' };
  if (name === 'snow_block') return { shape: 'cube', up: 'snow', down: 'snow', side: 'snow' };
  if (TEX[name]) return { shape: 'cube', up: name, down: name, side: name };
  return null;
}

const pick = (palette, s) => palette[Math.min(palette.length - 1, Math.floor(s * palette.length))];

// RGBA of pixel (x, y) of a placeholder texture.
export function placeholderTexel(name, x, y) {
  const t = TEX[name];
  if (!t) return [255, 0, 255, 255];
  const s = hashNoise(x, y, 31 * name.length + name.charCodeAt(0) + name.charCodeAt(name.length - 1));
  const pal = t.palette;
  const rgb = (c, a = 255) => [c[0], c[1], c[2], a];
  switch (t.kind) {
    case 'grass_side': {
      const rows = hashNoise(x, 0, 5) > 0.6 ? 4 : 3;
      return rgb(y < rows ? pick(t.top, s) : pick(pal, s));
    }
    case 'log': return rgb(x % 4 === 3 ? pal[2] : pick(pal.slice(0, 2), s));
    case 'ring': {
      const m = Math.max(Math.abs(x - 7.5), Math.abs(y - 7.5));
      return rgb(m > 6.5 ? pal[2] : pal[Math.round(m) % 2 === 0 ? 0 : 1]);
    }
    case 'leaves': return s < t.hole ? [0, 0, 0, 0] : rgb(pick(pal, s));
    case 'fluid': return rgb(pick(pal, s), t.alpha);
    case 'blades':
      return hashNoise(x, 1, 9) > 0.45 && y > 16 - (4 + 10 * hashNoise(x, 2, 9)) ? rgb(pick(pal, s)) : [0, 0, 0, 0];
    case 'petals': return hashNoise(Math.floor(x / 3), Math.floor(y / 3), 4) < 0.5 && s > 0.3 ? rgb(pick(pal, s)) : [0, 0, 0, 0];
    case 'flower': {
      if (x === 7 && y === 5) return rgb(pal[1] || [250, 240, 120]);
      if (Math.hypot(x - 7.5, y - 5) <= 3) return rgb(pal[0]);
      if (x === 7 && y > 7) return rgb(t.stem || [70, 130, 40]);
      return [0, 0, 0, 0];
    }
    default: return rgb(pick(pal, s));
  }
}

const TILE = 16;
const PER_ROW = 16;
const WIDTH = 256;
const UP = { up: 1, down: 0.5, north: 0.8, south: 0.8, east: 0.6, west: 0.6 };

function domCanvas(w, h) {
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  return c;
}

export class PlaceholderAtlas {
  constructor(createCanvas = domCanvas) {
    this.createCanvas = createCanvas;
    this.size = WIDTH;
    this.height = Math.max(TILE, Math.ceil(placeholderTextures.length / PER_ROW) * TILE);
    this.index = new Map(placeholderTextures.map((t, i) => [t, i]));
    this.cache = new Map();
    this.canvas = null;
  }

  // Pixels of the whole atlas, row by row.
  pixels() {
    const data = new Uint8ClampedArray(WIDTH * this.height * 4);
    placeholderTextures.forEach((t, i) => {
      const ox = (i % PER_ROW) * TILE;
      const oy = Math.floor(i / PER_ROW) * TILE;
      for (let y = 0; y < TILE; y++) for (let x = 0; x < TILE; x++) data.set(placeholderTexel(t, x, y), ((oy + y) * WIDTH + ox + x) * 4);
    });
    return data;
  }

  get atlas() {
    if (!this.canvas) {
      const c = this.createCanvas(WIDTH, this.height);
      const g = c.getContext('2d');
      const img = g.createImageData(WIDTH, this.height);
      img.data.set(this.pixels());
      g.putImageData(img, 0, 0);
      this.canvas = c;
    }
    return this.canvas;
  }

  has(name) { return placeholderBlock(name) != null; }

  defaultState(name) { return name; }

  isFull(state) {
    const b = placeholderBlock(state);
    return !!b && b.shape === 'cube' && !/leaves$/.test(state) && state !== 'cactus';
  }

  // Texture corners (8 numbers) of a tile for a face rectangle in pixels [u0, v0, u1, v1].
  uvOf(tex, rect) {
    const i = this.index.get(tex) ?? 0;
    const ox = (i % PER_ROW) * TILE;
    const oy = Math.floor(i / PER_ROW) * TILE;
    const c = faceUvCorners(rect);
    const out = new Array(8);
    for (let k = 0; k < 8; k += 2) {
      out[k] = (ox + c[k]) / WIDTH;
      out[k + 1] = 1 - (oy + c[k + 1]) / this.height;
    }
    return out;
  }

  bake(state) {
    let b = this.cache.get(state);
    if (!b) { b = this.bakeNew(state); this.cache.set(state, b); }
    return b;
  }

  bakeNew(name) {
    const def = placeholderBlock(name);
    if (!def) return { quads: [], full: false, selfCull: false };
    const quads = [];
    const white = [1, 1, 1];
    if (def.shape === 'cross') {
      const [a, b] = [0.15, 0.85];
      const uv = this.uvOf(def.tex, [0, 0, 16, 16]);
      quads.push({ pos: [a, 1, a, b, 1, b, b, 0, b, a, 0, a], uv, color: white, cull: null, translucent: false });
      quads.push({ pos: [a, 1, b, b, 1, a, b, 0, a, a, 0, b], uv, color: white, cull: null, translucent: false });
      return { quads, full: false, selfCull: false };
    }
    if (def.shape === 'flat') {
      const h = 0.07;
      quads.push({ pos: [0, h, 0, 1, h, 0, 1, h, 1, 0, h, 1], uv: this.uvOf(def.tex, [0, 0, 16, 16]), color: white, cull: null, translucent: false });
      return { quads, full: false, selfCull: false };
    }
    const rod = def.shape === 'rod';
    const fluid = def.shape === 'fluid';
    const from = rod ? [7, 0, 7] : [0, 0, 0];
    const to = rod ? [9, 16, 9] : [16, fluid && name !== 'ice' ? 14 : 16, 16];
    const translucent = fluid && name !== 'lava';
    for (const face of faceNames) {
      const pos = faceCorners(face, from, to).map((v) => v / 16);
      const tex = face === 'up' ? def.up : face === 'down' ? def.down : def.side;
      const b = (faceShade || UP)[face];
      const cull = rod ? null : fluid && face === 'up' && name !== 'ice' ? null : face;
      quads.push({ pos, uv: this.uvOf(tex, defaultFaceUv(face, from, to)), color: [b, b, b], cull, translucent });
    }
    const full = def.shape === 'cube' && !/leaves$/.test(name) && name !== 'cactus';
    return { quads, full, selfCull: fluid || /leaves$/.test(name) };
  }
}
