// The world preview's land: seven biomes, ponds, plants and trees as block data. Deterministic.
import { hashNoise } from '../../../kits/mobs/mobTexture.js';

export { hashNoise };

export const PREVIEW_RADIUS = 34;
export const PREVIEW_SEED = 3;

export function valueNoise(x, z, n, seed) {
  const gx = Math.floor(x / n);
  const gz = Math.floor(z / n);
  const w = (f) => (1 - Math.cos(Math.PI * f)) / 2;
  const wx = w(x / n - gx);
  const wz = w(z / n - gz);
  const a = hashNoise(gx, gz, seed);
  const b = hashNoise(gx + 1, gz, seed);
  const c = hashNoise(gx, gz + 1, seed);
  const d = hashNoise(gx + 1, gz + 1, seed);
  return (a * (1 - wx) + b * wx) * (1 - wz) + (c * (1 - wx) + d * wx) * wz;
}

const plants = (list) => list.map(([block, chance]) => ({ block, chance }));

export const previewBiomes = [
  {
    id: 'meadow', label: 'Łąka', top: 'grass_block', under: 'dirt', deep: 'stone', patch: null, pond: { fluid: 'water', bed: 'sand' },
    plants: plants([['short_grass', 0.28], ['poppy', 0.05], ['dandelion', 0.04], ['cornflower', 0.02], ['oxeye_daisy', 0.02], ['fern', 0.03]]),
    trees: ['oak', 'oak', 'birch'], count: 11, hills: 3, sky: null,
  },
  {
    id: 'forest', label: 'Las', top: 'grass_block', under: 'dirt', deep: 'stone', patch: 'podzol', pond: { fluid: 'water', bed: 'dirt' },
    plants: plants([['short_grass', 0.3], ['fern', 0.12], ['brown_mushroom', 0.03], ['red_mushroom', 0.02], ['lily_of_the_valley', 0.02]]),
    trees: ['oak', 'birch', 'birch', 'oak'], count: 34, hills: 4, sky: null,
  },
  {
    id: 'desert', label: 'Pustynia', top: 'sand', under: 'sand', deep: 'sandstone', patch: null, pond: { fluid: 'water', bed: 'sand' },
    plants: plants([['dead_bush', 0.03]]), trees: ['cactus'], count: 16, hills: 5, sky: { dayHorizon: 0xeadfb8 },
  },
  {
    id: 'taiga', label: 'Śnieżna tajga', top: 'snow_block', under: 'dirt', deep: 'stone', patch: null, pond: { fluid: 'ice', bed: 'dirt' },
    plants: plants([['fern', 0.1], ['sweet_berry_bush', 0.02]]), trees: ['spruce'], count: 22, hills: 4, sky: { dayHorizon: 0xdde8f6 },
  },
  {
    id: 'cherry', label: 'Wiśniowy gaj', top: 'grass_block', under: 'dirt', deep: 'stone', patch: null, pond: { fluid: 'water', bed: 'sand' },
    plants: plants([['pink_petals', 0.16], ['short_grass', 0.18], ['allium', 0.02]]), trees: ['cherry'], count: 12, hills: 4, sky: null,
  },
  {
    id: 'nether', label: 'Nether', top: 'netherrack', under: 'netherrack', deep: 'netherrack', patch: 'crimson_nylium', pond: { fluid: 'lava', bed: 'netherrack' },
    plants: plants([['crimson_roots', 0.08], ['crimson_fungus', 0.03], ['warped_fungus', 0.02], ['nether_sprouts', 0.02]]),
    trees: ['crimson', 'warped'], count: 9, hills: 4,
    sky: { own: true, top: 0x2a0806, horizon: 0x5c170e, tint: [1, 0.9, 0.85], fog: [8, 30], stars: false },
  },
  {
    id: 'end', label: 'End', top: 'end_stone', under: 'end_stone', deep: 'end_stone', patch: null, pond: null,
    plants: [], trees: ['pillar'], count: 6, hills: 2,
    sky: { own: true, top: 0x07040d, horizon: 0x1a1030, tint: [0.92, 0.9, 1], fog: [22, 60], stars: true },
  },
];

export const biomeById = (id) => previewBiomes.find((b) => b.id === id) || previewBiomes[0];

export const lightBlocks = ['glowstone', 'shroomlight', 'lava', 'end_rod', 'sea_lantern'];

const TREE_BLOCKS = [
  'oak_log', 'oak_leaves', 'birch_log', 'birch_leaves', 'spruce_log', 'spruce_leaves', 'cherry_log', 'cherry_leaves', 'cactus',
  'crimson_stem', 'warped_stem', 'nether_wart_block', 'warped_wart_block', 'shroomlight', 'obsidian', 'end_rod', 'glowstone',
  'grass', 'stone', 'dirt',
];

export const previewBlockList = [...new Set([
  ...previewBiomes.flatMap((b) => [b.top, b.under, b.deep, b.patch, b.pond?.fluid, b.pond?.bed, ...b.plants.map((p) => p.block)]),
  ...TREE_BLOCKS,
].filter(Boolean))];

const PLAIN_WEIGHT = new Set(['short_grass', 'fern', 'pink_petals']);
const POND = { x: -9, z: 7, r: 3.6 };

// Block store over integer coordinates; keys pack x, y, z into one number.
const OFF = 512;
const keyOf = (x, y, z) => ((x + OFF) * 1024 + (y + OFF)) * 1024 + (z + OFF);
const unkey = (k) => [Math.floor(k / 1048576) - OFF, (Math.floor(k / 1024) % 1024) - OFF, (k % 1024) - OFF];

export class BlockGrid {
  constructor() { this.map = new Map(); }

  get(x, y, z) { return this.map.get(keyOf(x, y, z)) ?? null; }

  set(x, y, z, name) { this.map.set(keyOf(x, y, z), name); }

  // Places a block only where there is none.
  put(x, y, z, name) { const k = keyOf(x, y, z); if (!this.map.has(k)) this.map.set(k, name); }

  delete(x, y, z) { this.map.delete(keyOf(x, y, z)); }

  get size() { return this.map.size; }

  forEach(fn) { for (const [k, name] of this.map) { const [x, y, z] = unkey(k); fn(x, y, z, name); } }
}

export function buildTree(grid, type, x, y, z) {
  const r = hashNoise(x, z, 3);
  const column = (n, name, x0 = x, z0 = z) => { for (let i = 0; i < n; i++) grid.put(x0, y + i, z0, name); };
  if (type === 'oak' || type === 'birch') {
    const height = (type === 'oak' ? 5 : 6) + Math.floor(2 * r);
    const top = y + height - 1;
    column(height, `${type}_log`);
    for (let ly = top - 2; ly <= top + 1; ly++) {
      const R = ly <= top - 1 ? 2 : 1;
      for (let dx = -R; dx <= R; dx++) {
        for (let dz = -R; dz <= R; dz++) {
          if (dx === 0 && dz === 0 && ly < top) continue;
          const corner = Math.abs(dx) === R && Math.abs(dz) === R;
          if (corner && (ly === top + 1 || hashNoise(x + dx, z + dz, ly) < 0.5)) continue;
          grid.put(x + dx, ly, z + dz, `${type}_leaves`);
        }
      }
    }
  } else if (type === 'spruce') {
    const u = 7 + Math.floor(3 * r);
    column(u, 'spruce_log');
    const hs = [0, 1, 2];
    for (let h = 4; h < u - 1; h += 2) hs.push(h);
    for (const h of hs) {
      if (h >= u - 1) continue;
      const ly = y + u - h;
      const R = h === 0 ? 0 : h < 6 ? 1 : 2;
      for (let dx = -R - 1; dx <= R + 1; dx++) {
        for (let dz = -R - 1; dz <= R + 1; dz++) {
          if (Math.abs(dx) + Math.abs(dz) > R + 1) continue;
          if (dx === 0 && dz === 0 && ly < y + u) continue;
          grid.put(x + dx, ly, z + dz, 'spruce_leaves');
        }
      }
    }
  } else if (type === 'cherry') {
    const height = 5 + Math.floor(2 * r);
    const top = y + height;
    column(height, 'cherry_log');
    for (let ly = top - 2; ly <= top + 1; ly++) {
      const R = ly === top + 1 ? 2 : 3;
      for (let dx = -R; dx <= R; dx++) {
        for (let dz = -R; dz <= R; dz++) {
          if (dx * dx + dz * dz > R * R + 1) continue;
          if (hashNoise(x + dx, z + dz, ly) < 0.12) continue;
          grid.put(x + dx, ly, z + dz, 'cherry_leaves');
        }
      }
    }
    for (let k = 0; k < 6; k++) {
      grid.put(x + Math.floor(7 * hashNoise(k, x, z)) - 3, top - 3, z + Math.floor(7 * hashNoise(z, k, x)) - 3, 'cherry_leaves');
    }
  } else if (type === 'cactus') {
    column(2 + Math.floor(2 * r), 'cactus');
  } else if (type === 'crimson' || type === 'warped') {
    const height = 5 + Math.floor(3 * r);
    const top = y + height;
    column(height, `${type}_stem`);
    const wart = type === 'crimson' ? 'nether_wart_block' : 'warped_wart_block';
    for (let ly = top - 2; ly <= top; ly++) {
      const R = ly === top ? 1 : 2;
      for (let dx = -R; dx <= R; dx++) {
        for (let dz = -R; dz <= R; dz++) {
          if (ly < top && Math.abs(dx) < 2 && Math.abs(dz) < 2) continue;
          grid.put(x + dx, ly, z + dz, hashNoise(dx, dz, ly + x) < 0.12 ? 'shroomlight' : wart);
        }
      }
    }
  } else if (type === 'pillar') {
    const height = 7 + Math.floor(8 * r);
    for (let dx = -1; dx <= 1; dx++) for (let dz = -1; dz <= 1; dz++) column(height, 'obsidian', x + dx, z + dz);
    grid.put(x, y + height, z, 'end_rod');
  }
}

const inPond = (pond, x, z, extra = 0) => !!pond && Math.hypot(x - pond.x, z - pond.z) <= pond.r + extra;

export function generateTerrain(radius = PREVIEW_RADIUS, seed = PREVIEW_SEED, biomeId = 'meadow') {
  const biome = biomeById(biomeId);
  const pond = biome.pond ? { ...POND, ...biome.pond } : null;
  const grid = new BlockGrid();
  const heights = new Map();
  const colKey = (x, z) => `${x},${z}`;
  const plantAt = new Map();
  for (let x = -radius; x <= radius; x++) {
    for (let z = -radius; z <= radius; z++) {
      const d = Math.hypot(x, z);
      if (d > radius + 1.5 * hashNoise(x, z)) continue;
      const ramp = Math.min(1, Math.max(0, (d - 5) / 8));
      let h = d <= 5 ? 0 : Math.round(ramp * (valueNoise(x, z, 7, seed) * biome.hills - 0.2 * biome.hills)) + 0;
      const wet = inPond(pond, x, z);
      if (wet) h = Math.min(h, -1);
      heights.set(colKey(x, z), h);
      const depth = d > radius - 2 ? 3 : 4;
      for (let y = h - depth; y <= h; y++) {
        let name;
        if (y === h) name = wet ? pond.bed : biome.patch && valueNoise(x, z, 5, seed + 9) > 0.62 ? biome.patch : biome.top;
        else if (y >= h - 2) name = biome.under;
        else name = biome.deep;
        grid.set(x, y, z, name);
      }
      if (wet) { grid.set(x, h + 1, z, pond.fluid); continue; }
      if (d < 3.5) continue;
      const hv = hashNoise(x, z, 11);
      const p = valueNoise(x, z, 4, seed + 5);
      let sum = 0;
      for (const pl of biome.plants) {
        sum += pl.chance * (PLAIN_WEIGHT.has(pl.block) ? 1 : p > 0.5 ? 1.6 : 0.4);
        if (hv < sum) { grid.set(x, h + 1, z, pl.block); plantAt.set(colKey(x, z), pl.block); break; }
      }
    }
  }
  const groundHeight = (x, z) => heights.get(colKey(Math.round(x), Math.round(z))) ?? -99;
  const trees = [];
  const spacing = biome.trees.includes('cactus') ? 3 : 4.5;
  for (let i = 0; trees.length < biome.count && i < 400; i++) {
    const angle = 2 * Math.PI * hashNoise(i, 1, seed);
    const dist = 9 + hashNoise(i, 2, seed) * (radius - 11);
    // Same angle convention as the mob's heading: along (−sin, −cos).
    const x = Math.round(-Math.sin(angle) * dist);
    const z = Math.round(-Math.cos(angle) * dist);
    if (inPond(pond, x, z, 2.5)) continue;
    if (trees.some((t) => Math.hypot(t.x - x, t.z - z) < spacing)) continue;
    if (!heights.has(colKey(x, z))) continue;
    const type = biome.trees[trees.length % biome.trees.length];
    const y = heights.get(colKey(x, z)) + 1;
    if (plantAt.has(colKey(x, z))) { grid.delete(x, y, z); plantAt.delete(colKey(x, z)); }
    buildTree(grid, type, x, y, z);
    trees.push({ type, x, y, z });
  }
  const blocked = (x, z) => inPond(pond, x, z, 0.8) || trees.some((t) => Math.hypot(t.x - x, t.z - z) <= (t.type === 'pillar' ? 3 : 2.2));
  return { radius, seed, biome, pond, grid, trees, groundHeight, blocked, hasColumn: (x, z) => heights.has(colKey(Math.round(x), Math.round(z))) };
}

// Up to eight light positions at light-giving blocks: nearest to the centre first, at least 5 apart.
export function terrainLights(terrain, max = 8) {
  const found = [];
  terrain.grid.forEach((x, y, z, name) => { if (lightBlocks.includes(name)) found.push({ x, y, z, name, d: Math.hypot(x, z) }); });
  found.sort((a, b) => a.d - b.d || a.y - b.y || a.x - b.x || a.z - b.z);
  const out = [];
  for (const b of found) {
    if (out.length >= max) break;
    if (out.some((o) => Math.hypot(o.x - b.x, o.y - b.y, o.z - b.z) < 5)) continue;
    out.push(b);
  }
  return out.map((b) => ({
    block: b.name,
    color: b.name === 'lava' ? 0xff7a20 : b.name === 'end_rod' ? 0xf2eaff : 0xffc070,
    intensity: b.name === 'lava' ? 18 : 10,
    distance: 10,
    decay: 1.6,
    position: [b.x + 0.5, b.y + 1.2, b.z + 0.5],
  }));
}
