import { describe, expect, it } from 'vitest';
import { BlockGrid, buildTree, generateTerrain, hashNoise, previewBiomes, previewBlockList, terrainLights, valueNoise } from '../terrain.js';
import { PlaceholderAtlas, placeholderTexel } from '../placeholderAtlas.js';
import { atlasName, meshTerrain, swayWeight } from '../terrainMesh.js';

const blocksOf = (t) => { const out = []; t.grid.forEach((x, y, z, n) => out.push([x, y, z, n])); return out; };
const PLANTS = new Set(previewBiomes.flatMap((b) => b.plants.map((p) => p.block)));

describe('noise', () => {
  it('hashes and value noise stay in [0, 1) and repeat', () => {
    for (const [x, z] of [[0, 0], [-5, 17], [1000, -3]]) {
      const h = hashNoise(x, z);
      expect(h).toBeGreaterThanOrEqual(0);
      expect(h).toBeLessThan(1);
      expect(hashNoise(x, z, 7)).toBe(h);
    }
    expect(valueNoise(14, 21, 7, 3)).toBeCloseTo(hashNoise(2, 3, 3), 12);
    const v = valueNoise(3.5, -2.25, 7, 3);
    expect(v).toBeGreaterThanOrEqual(0);
    expect(v).toBeLessThanOrEqual(1);
  });
});

describe('generateTerrain', () => {
  it.each(previewBiomes.map((b) => [b.id]))('%s: repeatable, flat centre, no plants near it', (id) => {
    const a = generateTerrain(34, 3, id);
    const b = generateTerrain(34, 3, id);
    expect(blocksOf(a)).toEqual(blocksOf(b));
    for (let x = -3; x <= 3; x++) for (let z = -3; z <= 3; z++) if (Math.hypot(x, z) <= 5) expect(a.groundHeight(x, z)).toBe(0);
    for (const [x, , z, n] of blocksOf(a)) if (PLANTS.has(n)) expect(Math.hypot(x, z)).toBeGreaterThanOrEqual(3.5);
    expect(a.trees.length).toBeGreaterThan(0);
    expect(a.trees.length).toBeLessThanOrEqual(a.biome.count);
    expect(a.groundHeight(100, 0)).toBe(-99);
  });
  it('the end has no pond and no plants; the meadow has both', () => {
    const end = generateTerrain(34, 3, 'end');
    expect(end.pond).toBeNull();
    expect(blocksOf(end).some(([, , , n]) => PLANTS.has(n) || n === 'water')).toBe(false);
    const meadow = generateTerrain(34, 3, 'meadow');
    expect(meadow.grid.get(-9, meadow.groundHeight(-9, 7) + 1, 7)).toBe('water');
    expect(meadow.groundHeight(-9, 7)).toBeLessThanOrEqual(-1);
    expect(meadow.grid.get(-9, meadow.groundHeight(-9, 7), 7)).toBe('sand');
    expect(blocksOf(meadow).some(([, , , n]) => n === 'short_grass')).toBe(true);
    expect(meadow.blocked(-9, 7)).toBe(true);
    expect(meadow.blocked(0, 0)).toBe(false);
    const t = meadow.trees[0];
    expect(meadow.blocked(t.x + 2, t.z)).toBe(true);
  });
  it('trees cycle through the biome list and keep apart', () => {
    const f = generateTerrain(34, 3, 'forest');
    f.trees.forEach((t, k) => expect(t.type).toBe(f.biome.trees[k % f.biome.trees.length]));
    for (const a of f.trees) for (const b of f.trees) if (a !== b) expect(Math.hypot(a.x - b.x, a.z - b.z)).toBeGreaterThanOrEqual(4.5);
  });
  it('the block list names every biome block once, with the older grass name', () => {
    expect(new Set(previewBlockList).size).toBe(previewBlockList.length);
    for (const n of ['grass_block', 'podzol', 'crimson_nylium', 'lava', 'ice', 'pink_petals', 'end_rod', 'grass', 'short_grass', 'obsidian']) expect(previewBlockList).toContain(n);
  });
});

describe('buildTree', () => {
  const grow = (type, put) => { const g = new BlockGrid(); if (put) put(g); buildTree(g, type, 0, 1, 0); return g; };
  it.each([
    ['oak', 'oak_log', 5, 6], ['birch', 'birch_log', 6, 7], ['spruce', 'spruce_log', 7, 9], ['cherry', 'cherry_log', 5, 6],
    ['cactus', 'cactus', 2, 3], ['crimson', 'crimson_stem', 5, 7], ['warped', 'warped_stem', 5, 7],
  ])('%s trunk of %s is %i to %i high', (type, log, lo, hi) => {
    const g = grow(type);
    let n = 0;
    while (g.get(0, 1 + n, 0) === log) n++;
    expect(n).toBeGreaterThanOrEqual(lo);
    expect(n).toBeLessThanOrEqual(hi);
  });
  it('never replaces a block and tops a pillar with an end rod', () => {
    const g = grow('oak', (gr) => gr.set(1, 5, 0, 'stone'));
    expect(g.get(1, 5, 0)).toBe('stone');
    const p = grow('pillar');
    let h = 0;
    while (p.get(1, 1 + h, 1) === 'obsidian') h++;
    expect(h).toBeGreaterThanOrEqual(7);
    expect(p.get(0, 1 + h, 0)).toBe('end_rod');
  });
});

describe('placeholder atlas and mesh', () => {
  const atlas = new PlaceholderAtlas(() => { throw new Error('no canvas in tests'); });
  it('textures follow their kind', () => {
    expect(placeholderTexel('water', 3, 3)[3]).toBe(170);
    expect(placeholderTexel('ice', 3, 3)[3]).toBe(200);
    expect(placeholderTexel('poppy', 7, 5)).toEqual([60, 40, 20, 255]);
    expect(placeholderTexel('dandelion', 7, 5)).toEqual([250, 240, 120, 255]);
    expect(placeholderTexel('dandelion', 0, 15)[3]).toBe(0);
    const leaves = Array.from({ length: 256 }, (_, i) => placeholderTexel('oak_leaves', i % 16, i >> 4)[3]);
    expect(leaves.filter((a) => a === 0).length).toBeGreaterThan(10);
    expect(atlas.pixels().length).toBe(256 * atlas.height * 4);
  });
  it.each([
    ['grass_block', true, 6, false], ['oak_leaves', false, 6, true], ['cactus', false, 6, false], ['water', false, 6, true],
    ['short_grass', false, 2, false], ['pink_petals', false, 1, false], ['end_rod', false, 6, false],
  ])('%s: full %s, %i quads, self cull %s', (name, full, quads, self) => {
    const b = atlas.bake(name);
    expect(atlas.isFull(name)).toBe(full);
    expect(b.full).toBe(full);
    expect(b.quads.length).toBe(quads);
    expect(b.selfCull).toBe(self);
  });
  it('water is translucent with a lowered top; lava glows but is opaque', () => {
    const w = atlas.bake('water');
    expect(w.quads.every((q) => q.translucent)).toBe(true);
    expect(w.quads.find((q) => q.pos[1] > 0.5 && q.pos.filter((_, i) => i % 3 === 1).every((y) => y === q.pos[1])).pos[1]).toBe(0.875);
    expect(atlas.bake('lava').quads.some((q) => q.translucent)).toBe(false);
  });
  it('culls hidden faces and sorts into four buffers', () => {
    const grid = new BlockGrid();
    grid.set(0, 0, 0, 'stone'); grid.set(1, 0, 0, 'stone'); grid.set(0, 1, 0, 'short_grass');
    grid.set(5, 0, 0, 'water'); grid.set(6, 0, 0, 'water'); grid.set(9, 0, 0, 'lava'); grid.set(12, 0, 0, 'unknown_block');
    const m = meshTerrain({ grid }, atlas);
    expect(m.opaque.quads).toBe(10 + 2);
    expect(m.translucent.quads).toBe(10);
    expect(m.glowOpaque.quads).toBe(6);
    expect(m.glowTranslucent.quads).toBe(0);
    expect(m.opaque.index.length).toBe(12 * 6);
    const grassSway = [...m.opaque.sway].filter((s) => s === 1).length;
    expect(grassSway).toBe(4);
    expect(m.opaque.color.every((c) => c >= 0 && c <= 1)).toBe(true);
    expect(Math.min(...m.opaque.color)).toBeCloseTo(0.5 ** 2.2, 5);
  });
  it.each([['short_grass', 1], ['oak_leaves', 0.35], ['grass_block', 0], ['stone', 0], ['red_mushroom', 1], ['snow_block', 0]])('sway of %s is %s', (n, w) => expect(swayWeight(n)).toBe(w));
  it('an atlas with grass instead of short_grass draws grass', () => {
    const names = new Set(['grass', 'stone']);
    const fake = { has: (n) => names.has(n), defaultState: (n) => n, isFull: () => false, bake: (s) => atlas.bake(s) };
    expect(atlasName(fake, 'short_grass')).toBe('grass');
    expect(atlasName(fake, 'poppy')).toBeNull();
    const grid = new BlockGrid();
    grid.set(0, 1, 0, 'short_grass');
    expect(meshTerrain({ grid }, fake).opaque.quads).toBe(2);
  });
  it('lights: nearest first, five apart, at most eight', () => {
    const grid = new BlockGrid();
    for (let i = 0; i < 40; i++) grid.set(i * 2, 0, 0, 'glowstone');
    grid.set(1, 5, 1, 'lava');
    const lights = terrainLights({ grid });
    expect(lights.length).toBe(8);
    expect(lights[0]).toMatchObject({ block: 'glowstone', position: [0.5, 1.2, 0.5], intensity: 10, color: 0xffc070 });
    for (const a of lights) for (const b of lights) if (a !== b) expect(Math.hypot(...a.position.map((x, i) => x - b.position[i]))).toBeGreaterThanOrEqual(5);
    expect(terrainLights(generateTerrain(34, 3, 'nether')).some((l) => l.block === 'lava' && l.intensity === 18)).toBe(true);
  });
});

describe('first view', () => {
  it.each(previewBiomes.map((b) => [b.id]))('%s: no block between the first camera and the centre', (id) => {
    const t = generateTerrain(34, 3, id);
    for (let s = 0; s <= 1; s += 0.02) {
      const p = [-4.4 * s, 1.6 + 1.8 * s, -5.6 * s];
      expect(t.grid.get(Math.round(p[0]), Math.floor(p[1]), Math.round(p[2]))).toBeNull();
    }
    for (const tr of t.trees) expect(Math.hypot(tr.x + 4.4, tr.z + 5.6)).toBeGreaterThan(4);
  });
});

describe('a real block atlas', () => {
  it('meshes a generated land with the game models it has and tints grass', async () => {
    const { BlockModelAtlas } = await import('../../../models/blockModelAtlas.js');
    const { memoryImage, memoryImageEnv } = await import('../../../models/memoryCanvas.js');
    const cube = (tex, extra = {}) => ({
      elements: [{ from: [0, 0, 0], to: [16, 16, 16], faces: Object.fromEntries(['down', 'up', 'north', 'south', 'west', 'east'].map((f) => [f, { texture: '#all', cullface: f, ...extra }])) }],
      textures: { all: tex },
    });
    const data = {
      blockstates: { grass_block: { variants: { '': { model: 'block/grass_block' } } }, dirt: { variants: { '': { model: 'block/dirt' } } }, stone: { variants: { '': { model: 'block/dirt' } } } },
      models: { 'block/grass_block': cube('block/dirt', { tintindex: 0 }), 'block/dirt': cube('block/dirt') },
      textures: { 'block/dirt': 'dirt' },
    };
    const atlas = new BlockModelAtlas(data, 64, memoryImageEnv({ dirt: memoryImage(16, 16, () => [120, 90, 60, 255]) }));
    await atlas.load();
    const land = generateTerrain(34, 3, 'meadow');
    const m = meshTerrain(land, atlas);
    // Only the top of the flat centre and the outer walls show; buried faces are culled.
    let columns = 0;
    for (let x = -34; x <= 34; x++) for (let z = -34; z <= 34; z++) if (land.hasColumn(x, z)) columns++;
    expect(m.opaque.quads).toBeGreaterThanOrEqual(columns);
    expect(m.opaque.quads).toBeLessThan(columns * 3);
    expect(m.translucent.quads + m.glowOpaque.quads + m.glowTranslucent.quads).toBe(0);
    const tinted = [...m.opaque.color].some((c, i) => i % 3 === 1 && c > m.opaque.color[i - 1] + 0.05);
    expect(tinted).toBe(true);
  });
});
