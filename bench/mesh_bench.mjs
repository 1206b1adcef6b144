// Baking and meshing a 64 × 64 × 64 block volume with the interface's block atlas and mesher,
// beside the same volume meshed by the deepslate package, in one run on the same assets.
// Run from the repository root: node bench/mesh_bench.mjs (needs `npm ci` in ui/).
import { result } from './result.mjs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const ui = (p) => import(pathToFileURL(path.join(root, 'ui', p)).href);
const { BlockModelAtlas } = await ui('src/widgets/models/blockModelAtlas.js');
const { meshBlockVolume } = await ui('src/widgets/models/blockMesher.js');
const { memoryImage, memoryImageEnv } = await ui('src/widgets/models/memoryCanvas.js');
const ds = await ui('node_modules/deepslate/lib/index.js');

// Assets: full cubes, a tinted top, cut-out leaves, glass, stairs and slabs in several
// orientations, a rotated element, and water without elements.
const F = ['down', 'up', 'north', 'south', 'west', 'east'];
const cube = (t) => ({ elements: [{ from: [0, 0, 0], to: [16, 16, 16], faces: Object.fromEntries(F.map((f) => [f, { texture: `#${t[f] ? f : 'all'}`, cullface: f, ...(t.tint?.includes(f) ? { tintindex: 0 } : {}) }])) }], textures: { all: t.all, ...Object.fromEntries(F.filter((f) => t[f]).map((f) => [f, t[f]])) } });
const box = (from, to, tex, cull = {}) => ({ from, to, faces: Object.fromEntries(F.map((f) => [f, { texture: tex, ...(cull[f] ? { cullface: f } : {}) }])) });
const models = {
  'block/stone': cube({ all: 'block/stone' }),
  'block/dirt': cube({ all: 'block/dirt' }),
  'block/grass_block': cube({ all: 'block/grass_side', up: 'block/grass_top', down: 'block/dirt', tint: ['up'] }),
  'block/glass': cube({ all: 'block/glass' }),
  'block/oak_leaves': { elements: cube({ all: 'block/oak_leaves' }).elements.map((e) => ({ ...e, faces: Object.fromEntries(Object.entries(e.faces).map(([k, v]) => [k, { ...v, tintindex: 0 }])) })), textures: { all: 'block/oak_leaves' } },
  'block/oak_slab': { elements: [box([0, 0, 0], [16, 8, 16], '#t', { down: 1, north: 1, south: 1, west: 1, east: 1 })], textures: { t: 'block/oak_planks' } },
  'block/oak_stairs': { elements: [box([0, 0, 0], [16, 8, 16], '#t', { down: 1, north: 1, south: 1, west: 1, east: 1 }), box([8, 8, 0], [16, 16, 16], '#t', { up: 1, north: 1, south: 1, east: 1 })], textures: { t: 'block/oak_planks' } },
  'block/torch': { elements: [{ ...box([7, 0, 7], [9, 10, 9], '#t'), rotation: { origin: [8, 0, 8], axis: 'x', angle: 22.5 } }], textures: { t: 'block/torch' } },
  'block/water': { elements: [], textures: { particle: 'block/water_still' } },
};
const blockstates = {
  stone: { variants: { '': { model: 'block/stone' } } },
  dirt: { variants: { '': { model: 'block/dirt' } } },
  grass_block: { variants: { 'snowy=false': { model: 'block/grass_block' }, 'snowy=true': { model: 'block/grass_block' } } },
  glass: { variants: { '': { model: 'block/glass' } } },
  oak_leaves: { variants: { '': { model: 'block/oak_leaves' } } },
  oak_slab: { variants: { 'type=bottom': { model: 'block/oak_slab' }, 'type=top': { model: 'block/oak_slab', x: 180 } } },
  oak_stairs: { variants: Object.fromEntries(['east', 'south', 'west', 'north'].map((f, i) => [`facing=${f}`, { model: 'block/oak_stairs', y: i * 90 }])) },
  torch: { variants: { '': { model: 'block/torch' } } },
  water: { variants: Object.fromEntries([...Array(16).keys()].map((l) => [`level=${l}`, { model: 'block/water' }])) },
};
const solid = (r, g, b) => memoryImage(16, 16, (x, y) => [r + ((x * 7 + y * 3) % 9), g, b, 255]);
const images = {
  'block/stone': solid(120, 120, 120), 'block/dirt': solid(130, 90, 60), 'block/grass_side': solid(110, 100, 60),
  'block/grass_top': solid(150, 150, 150), 'block/oak_planks': solid(160, 130, 80), 'block/torch': solid(200, 160, 60),
  'block/glass': memoryImage(16, 16, (x, y) => (x === 0 || y === 0 ? [220, 230, 240, 255] : [0, 0, 0, 0])),
  'block/oak_leaves': memoryImage(16, 16, (x, y) => ((x + y) % 3 ? [90, 120, 60, 255] : [0, 0, 0, 0])),
  'block/water_still': memoryImage(16, 16, () => [60, 90, 200, 180]),
  'block/water_flow': memoryImage(16, 16, () => [60, 90, 200, 180]),
};
const textures = Object.fromEntries(Object.keys(images).map((k) => [k, k]));

// The volume: stone and dirt below, grass on a rolling surface, a pond, a few trees of leaves,
// glass walls, stairs and slabs along paths, torches; air above.
const N = 64;
const states = ['', 'stone', 'dirt', 'grass_block[snowy=false]', 'glass', 'oak_leaves', 'oak_slab[type=bottom]',
  'oak_stairs[facing=east]', 'oak_stairs[facing=north]', 'oak_stairs[facing=west]', 'torch', 'water[level=0]'];
const cells = new Uint16Array(N * N * N);
const at = (x, y, z) => x + z * N + y * N * N;
for (let x = 0; x < N; x++) {
  for (let z = 0; z < N; z++) {
    const h = 30 + Math.round(4 * Math.sin(x / 7) + 3 * Math.cos(z / 5));
    for (let y = 0; y <= h; y++) cells[at(x, y, z)] = y < h - 3 ? 1 : y < h ? 2 : 3;
    if (h < 28) for (let y = h + 1; y <= 28; y++) cells[at(x, y, z)] = 11;
    const k = (x * 31 + z * 17) % 97;
    if (k === 0 && h + 8 < N) for (let y = h + 1; y < h + 8; y++) for (let dx = -2; dx <= 2; dx++) for (let dz = -2; dz <= 2; dz++) {
      const xx = x + dx; const zz = z + dz;
      if (xx >= 0 && zz >= 0 && xx < N && zz < N && y > h + 3) cells[at(xx, y, zz)] = 5;
    }
    if (k === 5 && h + 1 < N) cells[at(x, h + 1, z)] = 10;
    if (x % 16 === 8 && h + 4 < N) for (let y = h + 1; y < h + 4; y++) cells[at(x, y, z)] = 4;
    if (z % 12 === 3 && h + 1 < N) cells[at(x, h + 1, z)] = 6 + (x % 4);
  }
}
const volume = { size: [N, N, N], cells, palette: states.map((s) => s || null) };
let blockCount = 0;
for (const c of cells) if (c) blockCount++;

const assets = { blockstates, models, textures };
const median = (a) => [...a].sort((p, q) => p - q)[a.length >> 1];

// This program: a loaded atlas (textures packed once), then per run a fresh bake of every state and the mesh.
const atlas = new BlockModelAtlas(assets, 256, memoryImageEnv(images));
await atlas.load();
const ours = () => {
  atlas.bakeCache.clear();
  atlas.packedCache.clear();
  const t = performance.now();
  const m = meshBlockVolume(atlas, volume);
  return { ms: performance.now() - t, quads: m.opaque.quads + m.translucent.quads };
};

// deepslate: the same assets through its resources interfaces, the same tiles, its chunk builder
// (which meshes and fills typed vertex arrays) with a stand-in for the WebGL calls.
const defs = Object.fromEntries(Object.entries(blockstates).map(([k, v]) => [k, ds.BlockDefinition.fromJson(v)]));
const dsModels = Object.fromEntries(Object.entries(models).map(([k, v]) => [k, ds.BlockModel.fromJson(v)]));
const resources = {
  getBlockDefinition: (id) => defs[id.path] ?? null,
  getBlockModel: (id) => dsModels[id.path] ?? null,
  getTextureUV: (id) => {
    const t = atlas.tile(id.path);
    return t ? [t.x / 256, t.y / 256, (t.x + t.w) / 256, (t.y + t.h) / 256] : [0, 0, 1 / 16, 1 / 16];
  },
  getTextureAtlas: () => ({ width: 256, height: 256, data: atlas.atlas.data }),
  getPixelSize: () => 1 / 256,
  getBlockFlags: (id) => ({
    opaque: ['stone', 'dirt', 'grass_block'].includes(id.path),
    semi_transparent: id.path === 'water' || id.path === 'glass',
    self_culling: id.path === 'glass' || id.path === 'water',
  }),
  getBlockProperties: () => null,
  getDefaultBlockProperties: () => ({}),
};
Object.values(dsModels).forEach((m) => m.flatten(resources));
const structure = new ds.Structure([N, N, N]);
for (let y = 0; y < N; y++) for (let z = 0; z < N; z++) for (let x = 0; x < N; x++) {
  const s = states[cells[at(x, y, z)]];
  if (!s) continue;
  const [, name, props] = /^([^[]+)(?:\[(.*)\])?$/.exec(s);
  structure.addBlock([x, y, z], `minecraft:${name}`, Object.fromEntries((props ? props.split(',') : []).map((p) => p.split('='))));
}
const gl = { ARRAY_BUFFER: 1, ELEMENT_ARRAY_BUFFER: 2, DYNAMIC_DRAW: 3, createBuffer: () => ({}), bindBuffer() {}, bufferData() {}, deleteBuffer() {} };
const theirs = () => {
  const t = performance.now();
  const cb = new ds.ChunkBuilder(gl, structure, resources, 16);
  const ms = performance.now() - t;
  return { ms, quads: cb.getMeshes().reduce((n, m) => n + m.quadVertices() / 4, 0) };
};

const RUNS = Number(process.env.MESH_BENCH_RUNS || 7);
const a = []; const b = [];
let qa = 0; let qb = 0;
ours(); theirs();
for (let i = 0; i < RUNS; i++) {
  const o = ours(); a.push(o.ms); qa = o.quads;
  const d = theirs(); b.push(d.ms); qb = d.quads;
}
const ma = median(a); const mb = median(b);
console.log(`volume ${N}×${N}×${N}: ${blockCount} blocks, ${states.length - 1} states; median of ${RUNS} runs`);
console.log(`this program (bake + mesh): ${ma.toFixed(1)} ms, ${qa} quads`);
console.log(`deepslate ${JSON.parse((await import('node:fs')).readFileSync(path.join(root, 'ui/node_modules/deepslate/package.json'))).version} (mesh + vertex arrays): ${mb.toFixed(1)} ms, ${qb} quads`);
console.log(`speed: ${(mb / ma).toFixed(2)} × deepslate (goal ≥ 1.5)`);
result(`block volume ${N}³: bake and mesh into vertex arrays`, '≥ 1.5 × deepslate', `${ma.toFixed(0)} ms, ${qa} quads (${(mb / ma).toFixed(1)} ×)`, mb / ma >= 1.5, `deepslate ${mb.toFixed(0)} ms, ${qb} quads`);
