import { describe, expect, test } from 'vitest';
import { formatBlockState, parseBlockState } from '../blockState.js';
import {
  BlockModelAtlas, bakeState, blockProperties, defaultProps, fallbackElement, modelRefsOf, packAtlas, tileFlags,
} from '../blockModelAtlas.js';
import { faceUvCorners } from '../blockFaces.js';
import { blockTint, rgb } from '../blockTints.js';
import { meshBlockVolume } from '../blockMesher.js';
import { memoryImage, memoryImageEnv } from '../memoryCanvas.js';

const close = (a, b) => expect([...a].map((v) => Math.round(v * 1e4) / 1e4)).toEqual(b.map((v) => Math.round(v * 1e4) / 1e4));

describe('block-state text', () => {
  test.each([
    [' minecraft:oak_stairs[ facing = east ,half=top]', 'oak_stairs', { facing: 'east', half: 'top' }, 'oak_stairs[facing=east,half=top]'],
    ['stone', 'stone', {}, 'stone'],
    ['stone[]', 'stone', {}, 'stone'],
    ['wall[up=true,=x,bad,east=low=2]', 'wall', { up: 'true', east: 'low' }, 'wall[east=low,up=true]'],
    ['minecraft:lever[powered=false,face=wall', 'lever', { powered: 'false', face: 'wall' }, 'lever[face=wall,powered=false]'],
  ])('%j', (text, name, props, formatted) => {
    const s = parseBlockState(text);
    expect(s).toEqual({ name, props });
    expect(formatBlockState(s)).toBe(formatted);
  });
});

describe('atlas packing', () => {
  const items = (...sizes) => sizes.map(([w, h], i) => ({ key: `t${i}`, width: w, height: h }));
  test.each([
    ['widest first, rows left to right', 64, items([16, 16], [32, 32], [16, 16], [16, 16]),
      { t1: [0, 0, 32, 32], t0: [32, 0, 16, 16], t2: [48, 0, 16, 16], t3: [0, 32, 16, 16] }],
    ['an animation strip takes its first frame', 32, items([16, 64], [16, 16]),
      { t0: [0, 0, 16, 16], t1: [16, 0, 16, 16] }],
    ['a new row starts below the tallest of the row', 32, items([16, 16], [8, 8], [8, 8], [8, 8]),
      { t0: [0, 0, 16, 16], t1: [16, 0, 8, 8], t2: [24, 0, 8, 8], t3: [0, 16, 8, 8] }],
    ['the narrowest are left out when full', 32, items([4, 4], [16, 16], [16, 16], [16, 16], [16, 16], [8, 8]),
      { t1: [0, 0, 16, 16], t2: [16, 0, 16, 16], t3: [0, 16, 16, 16], t4: [16, 16, 16, 16] }],
    ['wider than the atlas stops packing', 16, items([32, 32], [16, 16]), {}],
  ])('%s', (_, size, list, expected) => {
    const placed = packAtlas(list, size);
    expect(Object.fromEntries([...placed].map(([k, t]) => [k, [t.x, t.y, t.w, t.h]]))).toEqual(expected);
  });

  test.each([
    [[255, 255, 255], { opaque: true, translucent: false }],
    [[255, 0, 255], { opaque: false, translucent: false }],
    [[255, 128, 0], { opaque: false, translucent: true }],
    [[250, 255], { opaque: false, translucent: false }],
    [[249, 255], { opaque: false, translucent: true }],
  ])('tile flags for alphas %j', (alphas, flags) => {
    expect(tileFlags(Uint8Array.from(alphas.flatMap((a) => [0, 0, 0, a])))).toEqual(flags);
  });
});

describe('block properties, default states and state matching', () => {
  const wall = { multipart: [
    { apply: { model: 'block/wall_post' }, when: { up: 'true' } },
    { apply: { model: 'minecraft:block/wall_side', y: 90 }, when: { east: 'low' } },
    { apply: { model: 'block/wall_side_tall', y: 90 }, when: { east: 'tall' } },
    { apply: { model: 'block/wall_side' }, when: { OR: [{ north: 'low' }, { north: 'tall|low' }] } },
    { apply: { model: 'block/x' }, when: { AND: [{ north: 'tall' }, { up: 'false' }] } },
  ] };
  const stairs = { variants: {
    'facing=east,half=bottom,shape=straight': { model: 'block/stairs' },
    'facing=north,half=bottom,shape=straight': { model: 'block/stairs', y: 270 },
    'facing=east,half=top,shape=straight': [{ model: 'block/stairs', x: 180 }, { model: 'block/other' }],
  } };
  const levels = { variants: Object.fromEntries([0, 1, 2, 10, 11, 15, 3].map((n) => [`level=${n}`, { model: 'block/water' }])) };

  test.each([
    ['numbers sorted as numbers', levels, { level: ['0', '1', '2', '3', '10', '11', '15'] }, 'level=0'],
    ['a property seen only as true gets false', { variants: { 'lit=true': { model: 'a' }, '': { model: 'b' } } }, { lit: ['true', 'false'] }, 'lit=false'],
    ['wall sides get none, up prefers true', wall,
      { up: ['true', 'false'], east: ['low', 'tall', 'none'], north: ['low', 'tall', 'none'] }, 'east=none,north=none,up=true'],
    ['stairs', stairs, { facing: ['east', 'north'], half: ['bottom', 'top'], shape: ['straight'] }, 'facing=north,half=bottom,shape=straight'],
  ])('%s', (_, bs, props, def) => {
    const p = blockProperties(bs);
    expect(p).toEqual(props);
    expect(formatBlockState({ name: 'b', props: defaultProps(p) })).toBe(`b[${def}]`);
  });

  test.each([
    ['first variant whose pairs match', stairs, { facing: 'north', half: 'bottom', shape: 'straight' }, [{ model: 'block/stairs', x: 0, y: 270 }]],
    ['an unset property matches any value', stairs, { half: 'top' }, [{ model: 'block/stairs', x: 180, y: 0 }]],
    ['no match gives the first variant', stairs, { facing: 'west' }, [{ model: 'block/stairs', x: 0, y: 0 }]],
    ['the empty key always matches', { variants: { '': { model: 'minecraft:block/stone' } } }, { a: 'b' }, [{ model: 'block/stone', x: 0, y: 0 }]],
    ['multipart: plain, alternatives and OR', wall, { up: 'true', east: 'low', north: 'low' },
      [{ model: 'block/wall_post', x: 0, y: 0 }, { model: 'block/wall_side', x: 0, y: 90 }, { model: 'block/wall_side', x: 0, y: 0 }]],
    ['multipart: AND needs all, unset is empty text', wall, { north: 'tall', up: 'false' },
      [{ model: 'block/wall_side', x: 0, y: 0 }, { model: 'block/x', x: 0, y: 0 }]],
    ['no blockstate', undefined, {}, []],
  ])('%s', (_, bs, props, refs) => {
    expect(modelRefsOf(bs, props)).toEqual(refs);
  });
});

describe('tints', () => {
  test.each([
    ['cherry_leaves', [1, 1, 1]],
    ['water', rgb(0x3f76e4)],
    ['bubble_column', rgb(0x3f76e4)],
    ['birch_leaves', rgb(0x80a755)],
    ['spruce_leaves', rgb(0x619961)],
    ['redstone_wire', [0.55, 0.02, 0.02]],
    ['lily_pad', rgb(0x208030)],
    ['oak_leaves', rgb(0x77ab2f)],
    ['vine', rgb(0x77ab2f)],
    ['melon_stem', rgb(0x8ac43c)],
    ['grass_block', rgb(0x91bd59)],
    ['lava', [1, 1, 1]],
    ['flowing_lava', [1, 1, 1]],
  ])('%s', (name, tint) => expect(blockTint(name)).toEqual(tint));
});

// A tiny set of assets: a cube, stairs-like slab with a north cull face, glass, a tinted block.
const tile16 = (alpha) => memoryImage(16, 16, () => [200, 100, 50, alpha]);
const cube = (tex, extra = {}) => ({
  elements: [{ from: [0, 0, 0], to: [16, 16, 16], faces: Object.fromEntries(
    ['down', 'up', 'north', 'south', 'west', 'east'].map((f) => [f, { texture: '#all', cullface: f, ...extra }])) }],
  textures: { all: tex },
});
const assets = {
  blockstates: {
    stone: { variants: { '': { model: 'block/stone' } } },
    glass: { variants: { '': { model: 'block/glass' } } },
    grass_block: { variants: { '': { model: 'block/grass' } } },
    slab: { variants: { 'facing=north': { model: 'block/slab' }, 'facing=east': { model: 'block/slab', y: 90 }, 'facing=up': { model: 'block/slab', x: 90 } } },
    chest: { variants: { '': { model: 'block/chest' } } },
    air_like: { variants: { '': { model: 'block/empty' } } },
    water: { variants: Object.fromEntries([0, 3, 8].map((l) => [`level=${l}`, { model: 'block/water' }])) },
    missing_tex: { variants: { '': { model: 'block/missing' } } },
    lava: { variants: Object.fromEntries([0, 3].map((l) => [`level=${l}`, { model: 'block/lava' }])) },
  },
  models: {
    'block/stone': cube('minecraft:block/stone'),
    'block/glass': cube('block/glass'),
    'block/grass': cube('block/stone', { tintindex: 0 }),
    'block/slab': { elements: [{ from: [0, 0, 0], to: [16, 8, 16], faces: { north: { texture: '#t', cullface: 'north', rotation: 90 }, up: { texture: '#t', uv: [0, 0, 16, 16] } } }], textures: { t: 'block/stone' } },
    'block/chest': { elements: [], textures: { particle: 'block/stone' } },
    'block/empty': { elements: [], textures: {} },
    'block/water': { elements: [], textures: { particle: 'block/water' } },
    'block/lava': { elements: [], textures: { particle: 'block/stone' } },
    'block/missing': cube('block/nope'),
  },
  textures: { 'block/stone': 'stone', 'block/glass': 'glass', 'block/water': 'water', 'block/broken': 'broken' },
};
const images = { stone: tile16(255), glass: tile16(0), water: tile16(180) };

async function loadedAtlas() {
  const atlas = new BlockModelAtlas(assets, 64, memoryImageEnv(images));
  await atlas.load();
  return atlas;
}

describe('BlockModelAtlas', () => {
  // The atlas is the smallest power-of-two square that holds every texture, up to the size asked for.
  test.each([
    [3, 2048, 64, 3],
    [16, 2048, 64, 16],
    [17, 2048, 128, 17],
    [300, 256, 256, 256],
  ])('%i textures of 16 × 16 (at most %i): a %i² atlas holding %i', async (n, max, side, held) => {
    const textures = Object.fromEntries(Array.from({ length: n }, (_, i) => [`block/t${i}`, `t${i}`]));
    const imgs = Object.fromEntries(Array.from({ length: n }, (_, i) => [`t${i}`, tile16(255)]));
    const atlas = new BlockModelAtlas({ blockstates: { t0: { variants: { '': { model: 'block/t0' } } } }, models: { 'block/t0': cube('block/t0') }, textures }, max, memoryImageEnv(imgs));
    await atlas.load();
    expect([atlas.size, atlas.atlas.width, atlas.atlas.height, atlas.tiles.size]).toEqual([side, side, side, held]);
    // The baked coordinates are shares of the atlas as made (a tile, inset a little against bleeding).
    const uv = [...atlas.bakePacked('t0').uv];
    const u = uv.filter((_, i) => i % 2 === 0);
    const v = uv.filter((_, i) => i % 2 === 1);
    const got = [Math.min(...u), Math.max(...u), Math.min(...v), Math.max(...v)];
    [0, 16 / side, 1 - 16 / side, 1].forEach((want, i) => expect(got[i]).toBeCloseTo(want, 2));
  });

  test('loads the images that decode, packs them and counts loads', async () => {
    const atlas = await loadedAtlas();
    expect(atlas.version).toBe(1);
    expect([...atlas.tiles.keys()].sort()).toEqual(['block/glass', 'block/stone', 'block/water']);
    expect(atlas.tile('block/stone')).toEqual({ x: 0, y: 0, w: 16, h: 16, opaque: true, translucent: false });
    expect(atlas.tile('block/water')).toMatchObject({ opaque: false, translucent: true });
    expect(atlas.has('minecraft:stone')).toBe(true);
    expect(atlas.has('dirt')).toBe(false);
    expect(atlas.blockNames[0]).toBe('stone');
    await atlas.load();
    expect(atlas.version).toBe(2);
  });

  test.each([
    ['stone', true, false, 6],
    ['glass', false, true, 6],
    ['grass_block', true, false, 6],
    ['slab[facing=north]', false, false, 2],
    ['chest', false, false, 6],
    ['air_like', false, false, 0],
    ['missing_tex', false, false, 0],
    ['water[level=0]', false, true, 6],
  ])('bake %s: full %s, selfCull %s, %i quads', async (state, full, selfCull, n) => {
    const atlas = await loadedAtlas();
    const b = atlas.bake(state);
    expect([b.full, b.selfCull, b.quads.length]).toEqual([full, selfCull, n]);
    expect(atlas.isFull(state)).toBe(full);
    expect(atlas.bake(state)).toBe(b);
  });

  test.each([
    ['facing=north', 'north', [0, 0, 0]],
    ['facing=east', 'east', [1, 0, 0]],
    ['facing=up', 'down', [0, 0, 1]],
  ])('the reference rotation turns cull faces and corners: %s', async (props, cull, corner2) => {
    const atlas = await loadedAtlas();
    const north = atlas.bake(`slab[${props}]`).quads[1];
    expect(north.cull).toBe(cull);
    close(north.pos.slice(6, 9), corner2);
  });

  test('colours: tint only with a tint index, times the turned face brightness', async () => {
    const atlas = await loadedAtlas();
    const grass = atlas.bake('grass_block').quads;
    const t = rgb(0x91bd59);
    close(grass[1].color, t);
    close(grass[0].color, t.map((c) => c * 0.5));
    close(atlas.bake('stone').quads[4].color, [0.6, 0.6, 0.6]);
    // Fluids: water takes its own blue, lava keeps its texture's colour, as do untinted blocks.
    for (const [state, tint] of [['water[level=0]', rgb(0x3f76e4)], ['lava[level=0]', [1, 1, 1]], ['lava[level=3]', [1, 1, 1]], ['chest', [1, 1, 1]]]) {
      close(atlas.bake(state).quads[1].color, tint);
    }
    // The slab's north face turned east by y 90 takes the east brightness.
    close(atlas.bake('slab[facing=east]').quads[1].color, [0.6, 0.6, 0.6]);
  });

  test('texture coordinates: default and given uv, face rotation, clamping into the tile', async () => {
    const atlas = await loadedAtlas();
    const [up, north] = atlas.bake('slab[facing=north]').quads;
    // Default north uv of 0..16 × 0..8 is (0, 8, 16, 16); rotation 90 starts at the fourth pair.
    const px = (u, v) => [u / 16 * 16 / 64, 1 - v / 16 * 16 / 64];
    close(north.uv, [...px(0.02, 15.98), ...px(0.02, 8), ...px(15.98, 8), ...px(15.98, 15.98)]);
    close(up.uv, [...px(0.02, 0.02), ...px(15.98, 0.02), ...px(15.98, 15.98), ...px(0.02, 15.98)]);
    expect(faceUvCorners([1, 2, 3, 4], 180)).toEqual([3, 4, 1, 4, 1, 2, 3, 2]);
  });

  test.each([
    ['water', { level: '0' }, [0, 0, 0], [16, 14.2, 16]],
    ['water', { level: '3' }, [0, 0, 0], [16, 8.75, 16]],
    ['lava', { level: '7' }, [0, 0, 0], [16, 2, 16]],
    ['lava', { level: '9' }, [0, 0, 0], [16, 14.2, 16]],
    ['chest', {}, [1, 0, 1], [15, 14, 15]],
    ['red_bed', {}, [0, 3, 0], [16, 9, 16]],
    ['oak_wall_hanging_sign', {}, [0, 4.5, 14], [16, 12.5, 16]],
    ['oak_sign', {}, [0, 7, 7], [16, 15, 9]],
    ['zombie_head', {}, [4, 0, 4], [12, 8, 12]],
    ['white_banner', {}, [1, 0, 7], [15, 16, 9]],
    ['shulker_box', {}, [0, 0, 0], [16, 16, 16]],
  ])('fallback box of %s %j', (name, props, from, to) => {
    const el = fallbackElement(name, props);
    expect([el.from, el.to]).toEqual([from, to]);
    const fluid = name === 'water' || name === 'lava';
    expect(el.faces.up).toEqual(fluid ? { texture: '#particle', tintindex: 0 } : { texture: '#particle' });
    expect(el.faces.west.cullface).toBe(fluid ? 'west' : undefined);
  });

  test('an icon is drawn once for each name and size, again after the atlas is loaded again', async () => {
    const atlas = await loadedAtlas();
    let drawn = 0;
    const memory = atlas.env;
    // A canvas that draws nothing and counts the icons made.
    const plain = (width, height) => ({
      width, height, getContext: () => new Proxy({}, { get: () => () => {}, set: () => true }), toDataURL: () => `data:,${++drawn}`,
    });
    atlas.env = { ...memory, createCanvas: plain };
    expect([atlas.icon('stone'), atlas.icon('minecraft:stone'), atlas.icon('stone', 20), atlas.icon('glass')]).toEqual(['data:,1', 'data:,1', 'data:,2', 'data:,3']);
    atlas.env = memory;
    await atlas.load();
    atlas.env = { ...memory, createCanvas: plain };
    expect(atlas.icon('stone')).toBe('data:,4');
  });

  test('default states', async () => {
    const atlas = await loadedAtlas();
    expect(atlas.defaultState('slab')).toBe('slab[facing=north]');
    expect(atlas.defaultState('minecraft:water')).toBe('water[level=0]');
    expect(atlas.defaultState('stone')).toBe('stone');
  });
});

describe('face culling in the volume mesher', () => {
  // Cells along x; palette indices; a quad count per buffer.
  test.each([
    ['two stones hide the faces between them', ['stone', 'stone'], 10, 0],
    ['stone beside air keeps all faces', ['stone', null], 6, 0],
    ['glass beside glass culls itself', ['glass', 'glass'], 10, 0],
    ['glass does not hide stone', ['stone', 'glass'], 11, 0],
    ['a slab does not hide stone', ['stone', 'slab[facing=north]'], 8, 0],
    ['translucent water goes into the second mesh', ['water[level=0]', 'water[level=0]'], 0, 10],
  ])('%s', async (_, states, opaque, translucent) => {
    const atlas = await loadedAtlas();
    const palette = [null, ...new Set(states.filter(Boolean))];
    const cells = Uint16Array.from(states.map((s) => (s ? palette.indexOf(s) : 0)));
    const m = meshBlockVolume(atlas, { size: [states.length, 1, 1], cells, palette });
    expect([m.opaque.quads, m.translucent.quads]).toEqual([opaque, translucent]);
    expect(m.opaque.position.length).toBe(opaque * 12);
    expect(m.opaque.index.length).toBe(opaque * 6);
  });

  test('vertices are offset by the cell and indexed (0, 3, 2), (0, 2, 1)', async () => {
    const atlas = await loadedAtlas();
    const m = meshBlockVolume(atlas, { size: [1, 2, 1], cells: Uint16Array.from([0, 1]), palette: [null, 'slab[facing=north]'] });
    close(m.opaque.position.slice(0, 12), [0, 1.5, 0, 1, 1.5, 0, 1, 1.5, 1, 0, 1.5, 1]);
    expect([...m.opaque.index.slice(0, 6)]).toEqual([0, 3, 2, 0, 2, 1]);
  });

  test('bakeState works on a tile table alone', () => {
    const tiles = new Map([['block/stone', { x: 16, y: 0, w: 16, h: 16, opaque: true, translucent: false }]]);
    const b = bakeState({ ...assets, tiles, size: 32 }, 'stone');
    expect(b.full).toBe(true);
    close(b.quads[0].uv.slice(0, 2), [(16 + 0.02) / 32, 1 - 0.02 / 32]);
  });
});
