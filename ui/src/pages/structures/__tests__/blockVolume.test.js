// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  BlockVolume, canonicalState, inverseMap, isAirState, mirrorState, mirrorVolume, namespacedState, positionFromKey, positionKey,
  rotateState, rotateVolume, transformMap, updateConnections,
} from '../lib/blockVolume.js';
import { parseBlockState } from '../../../widgets/models/blockState.js';
import { nbtTag } from '../lib/nbt.js';

const blocksOf = (v) => {
  const out = [];
  v.forEach((x, y, z, s) => out.push([x, y, z, s]));
  return out;
};
const entitiesOf = (v) => [...v.blockEntities].map(([k, m]) => [positionFromKey(k), m]);
const chestData = (item) => new Map([['id', nbtTag.string('minecraft:chest')], ['Items', nbtTag.list('compound', [nbtTag.compound({ id: nbtTag.string(item) })])]]);

describe('states and keys', () => {
  it('keys round-trip at the corners of the range', () => {
    for (const p of [[0, 0, 0], [-32768, -32768, -32768], [32767, 32767, 32767], [-1, 5, 32767], [100, -64, -3]]) {
      const key = positionKey(...p);
      expect(key).toBeLessThan(2 ** 48);
      expect(positionFromKey(key)).toEqual(p);
    }
  });

  it('canonical, namespaced and air states', () => {
    expect(canonicalState('minecraft:oak_stairs[half=bottom,facing=east]')).toBe('oak_stairs[facing=east,half=bottom]');
    expect(canonicalState('stone[]')).toBe('stone');
    expect(namespacedState('stone')).toBe('minecraft:stone');
    expect(namespacedState('mod:thing')).toBe('mod:thing');
    expect(['air', 'minecraft:cave_air', 'void_air'].map(isAirState)).toEqual([true, true, true]);
    expect(isAirState('airship')).toBe(false);
  });

  it('turns states a quarter clockwise', () => {
    const rows = [
      ['oak_stairs[facing=north,half=top]', 'oak_stairs[facing=east,half=top]'],
      ['piston[facing=up]', 'piston[facing=up]'],
      ['oak_log[axis=x]', 'oak_log[axis=z]'],
      ['oak_log[axis=y]', 'oak_log[axis=y]'],
      ['oak_sign[rotation=14]', 'oak_sign[rotation=2]'],
      ['rail[shape=ascending_west]', 'rail[shape=ascending_north]'],
      ['powered_rail[shape=north_south]', 'powered_rail[shape=east_west]'],
      ['rail[shape=north_east]', 'rail[shape=south_east]'],
      ['redstone_wire[shape=north_south]', 'redstone_wire[shape=north_south]'],
      ['oak_fence[east=false,north=true,south=false,west=true]', 'oak_fence[east=true,north=true,south=false,west=false]'],
      ['glow_lichen[north=true]', 'glow_lichen[east=true]'],
    ];
    for (const [from, to] of rows) expect(rotateState(from)).toBe(to);
  });

  it('mirrors states east to west', () => {
    const rows = [
      ['oak_door[facing=east,hinge=left]', 'oak_door[facing=west,hinge=right]'],
      ['oak_door[facing=north,hinge=right]', 'oak_door[facing=north,hinge=left]'],
      ['oak_stairs[facing=north,shape=outer_left]', 'oak_stairs[facing=north,shape=outer_right]'],
      ['glass_pane[east=true,north=false,south=false,west=false]', 'glass_pane[east=false,north=false,south=false,west=true]'],
      ['oak_sign[rotation=4]', 'oak_sign[rotation=12]'],
      ['oak_sign[rotation=0]', 'oak_sign[rotation=0]'],
      ['rail[shape=ascending_east]', 'rail[shape=ascending_west]'],
      ['rail[shape=north_east]', 'rail[shape=north_west]'],
      ['rail[shape=north_south]', 'rail[shape=north_south]'],
      ['chest[facing=north,type=left,waterlogged=false]', 'chest[facing=north,type=right,waterlogged=false]'],
      ['trapped_chest[facing=east,type=right,waterlogged=false]', 'trapped_chest[facing=west,type=left,waterlogged=false]'],
      ['chest[facing=south,type=single,waterlogged=false]', 'chest[facing=south,type=single,waterlogged=false]'],
      ['ender_chest[facing=east,waterlogged=false]', 'ender_chest[facing=west,waterlogged=false]'],
      ['oak_slab[type=top,waterlogged=false]', 'oak_slab[type=top,waterlogged=false]'],
    ];
    for (const [from, to] of rows) expect(mirrorState(from)).toBe(to);
  });

  // A double chest's half finds its other half as the game does: a left half's lies clockwise of its
  // facing, a right half's counter-clockwise. Mirrored or turned, each half still finds the other.
  const CLOCKWISE = { north: [1, 0], east: [0, 1], south: [-1, 0], west: [0, -1] };
  const partnerOf = (state, [x, y, z]) => {
    const { props } = parseBlockState(state);
    const [dx, dz] = CLOCKWISE[props.facing];
    const s = props.type === 'left' ? 1 : -1;
    return [x + s * dx, y, z + s * dz];
  };
  const halvesFindEachOther = (v) => {
    const chests = blocksOf(v).filter(([, , , s]) => /chest\[/.test(s));
    for (const [x, y, z, s] of chests) {
      const [px, py, pz] = partnerOf(s, [x, y, z]);
      expect(v.get(px, py, pz).split('[')[0], `${s} at ${[x, y, z]}`).toBe(s.split('[')[0]);
      expect(partnerOf(v.get(px, py, pz), [px, py, pz])).toEqual([x, y, z]);
    }
    return chests.length;
  };
  it.each(['north', 'east', 'south', 'west'])('a double chest facing %s stays whole through mirrors and turns', (facing) => {
    const v = new BlockVolume();
    const [dx, dz] = CLOCKWISE[facing];
    for (const [name, y] of [['chest', 0], ['trapped_chest', 2]]) {
      v.set(4, y, 4, `${name}[facing=${facing},type=left,waterlogged=false]`);
      v.set(4 + dx, y, 4 + dz, `${name}[facing=${facing},type=right,waterlogged=false]`);
    }
    expect(halvesFindEachOther(v)).toBe(4);
    expect(halvesFindEachOther(mirrorVolume(v))).toBe(4);
    expect(halvesFindEachOther(rotateVolume(v))).toBe(4);
    expect(halvesFindEachOther(mirrorVolume(rotateVolume(mirrorVolume(v))))).toBe(4);
  });
});

describe('BlockVolume', () => {
  it('stores, replaces and removes blocks in a stable order', () => {
    const v = new BlockVolume();
    expect([v.palette, v.count(), v.bounds(), v.get(1, 2, 3)]).toEqual([['air'], 0, undefined, 'air']);
    expect(v.set(0, 0, 0, 'stone')).toBe('air');
    v.set(1, 0, 0, 'dirt');
    expect(v.set(0, 0, 0, 'granite')).toBe('stone'); // keeps its place
    expect(blocksOf(v).map((b) => b[3])).toEqual(['granite', 'dirt']);
    expect(v.set(0, 0, 0, 'cave_air')).toBe('granite');
    expect(v.get(0, 0, 0)).toBe('air');
    expect(v.palette).toEqual(['air', 'stone', 'dirt', 'granite']);
    v.set(0, 0, 0, 'stone'); // stored again: appended
    expect(blocksOf(v)).toEqual([[1, 0, 0, 'dirt'], [0, 0, 0, 'stone']]);
    expect(v.stateId('stone')).toBe(1);
  });

  it('keeps a block entity while the block stays the same block', () => {
    const v = new BlockVolume();
    v.set(0, 0, 0, 'chest[facing=north]');
    v.blockEntities.set(positionKey(0, 0, 0), chestData('apple'));
    v.set(0, 0, 0, 'chest[facing=east]');
    expect(v.blockEntities.size).toBe(1);
    v.set(0, 0, 0, 'barrel[facing=up]');
    expect(v.blockEntities.size).toBe(0);
    v.blockEntities.set(positionKey(0, 0, 0), chestData('apple'));
    v.set(0, 0, 0, 'air');
    expect(v.blockEntities.size).toBe(0);
  });

  it('normalises, counts materials and clones without sharing block entity data', () => {
    const v = new BlockVolume();
    for (let x = 10; x <= 14; x++) v.set(x, -3, 0, 'stone');
    v.set(12, 0, 5, 'chest[facing=south]');
    v.blockEntities.set(positionKey(12, 0, 5), chestData('apple'));
    const n = v.normalized();
    expect(n.bounds()).toEqual({ min: [0, 0, 0], max: [4, 3, 5] });
    expect(entitiesOf(n).map((e) => e[0])).toEqual([[2, 3, 5]]);
    expect(new BlockVolume().normalized().blockEntities.size).toBe(0);

    const m = new BlockVolume();
    [[0, 'stone'], [1, 'oak_stairs[facing=north]'], [2, 'dirt'], [3, 'oak_stairs[facing=east]'], [4, 'stone'],
      [5, 'oak_stairs[facing=south]'], [6, 'dirt'], [7, 'oak_stairs[facing=west]'], [8, 'stone'],
      [9, 'oak_stairs[facing=north,half=top]'], [10, 'dirt']].forEach(([x, s]) => m.set(x, 0, 0, s));
    expect(m.materials()).toEqual([{ name: 'oak_stairs', count: 5 }, { name: 'stone', count: 3 }, { name: 'dirt', count: 3 }]);

    m.set(20, 0, 0, 'chest');
    m.blockEntities.set(positionKey(20, 0, 0), chestData('apple'));
    const c = m.clone();
    expect(c.palette.length).toBe(m.palette.length); // only used states, same first-use order
    c.blockEntities.get(positionKey(20, 0, 0)).set('CustomName', nbtTag.string('x'));
    expect(m.blockEntities.get(positionKey(20, 0, 0)).has('CustomName')).toBe(false);
  });

  // Bounds and materials are kept between calls; every change of a block is seen.
  it('bounds and materials follow each change', () => {
    const v = new BlockVolume();
    v.set(0, 0, 0, 'stone');
    v.set(-2, 5, 3, 'dirt');
    const first = v.bounds();
    expect(first).toEqual({ min: [-2, 0, 0], max: [0, 5, 3] });
    first.min[0] = 99;
    expect(v.bounds().min[0]).toBe(-2);
    expect(v.materials()).toEqual([{ name: 'stone', count: 1 }, { name: 'dirt', count: 1 }]);
    v.set(-2, 5, 3, 'air');
    expect(v.bounds()).toEqual({ min: [0, 0, 0], max: [0, 0, 0] });
    v.set(0, 0, 0, 'dirt');
    expect(v.materials()).toEqual([{ name: 'dirt', count: 1 }]);
    v.set(0, 0, 0, 'air');
    expect([v.bounds(), v.materials()]).toEqual([undefined, []]);
  });
});

describe('bounds and materials kept through edits', () => {
  const brute = (v) => {
    const list = blocksOf(v);
    if (!list.length) return [undefined, []];
    const min = [0, 1, 2].map((i) => Math.min(...list.map((b) => b[i])));
    const max = [0, 1, 2].map((i) => Math.max(...list.map((b) => b[i])));
    const counts = new Map();
    for (const [, , , s] of list) counts.set(s.split('[')[0], (counts.get(s.split('[')[0]) || 0) + 1);
    return [{ min, max }, [...counts].map(([name, count]) => ({ name, count })).sort((a, b) => b.count - a.count || a.name.localeCompare(b.name))];
  };
  const sorted = (m) => m.slice().sort((a, b) => b.count - a.count || a.name.localeCompare(b.name));

  // Removals at the ends of the bounds, states replaced, blocks far out, an in-place turn and mirror.
  it('answer as a walk of every block does after each change', () => {
    const v = new BlockVolume();
    let seed = 3;
    const rnd = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return Math.floor((seed / 2147483648) * n); };
    const states = ['stone', 'dirt', 'oak_stairs[facing=east]', 'oak_stairs[facing=west]', 'air'];
    for (let i = 0; i < 400; i++) {
      if (i === 150) v.set(-300, 40, 9000, 'stone');
      if (i === 160) v.set(-300, 40, 9000, 'air');
      if (i % 97 === 96) v.remap(transformMap(i % 2 ? 'turn' : 'mirror', v.bounds()), v.palette.map((s) => (i % 2 ? rotateState(s) : mirrorState(s))));
      else v.set(rnd(9) - 4, rnd(5), rnd(9) - 4, states[rnd(states.length)]);
      const [bounds, materials] = brute(v);
      expect(v.bounds()).toEqual(bounds);
      expect(sorted(v.materials())).toEqual(materials);
    }
  });
});

describe('whole-structure turns and mirrors', () => {
  const house = () => {
    const v = new BlockVolume();
    v.set(0, 0, 0, 'stone');
    v.set(3, 0, 0, 'chest[facing=north]');
    v.set(3, 1, 2, 'oak_sign[rotation=14]');
    v.set(1, 0, 1, 'oak_stairs[facing=east,shape=outer_left]');
    v.blockEntities.set(positionKey(3, 0, 0), chestData('apple'));
    v.blockEntities.set(positionKey(3, 1, 2), new Map([['front_text', nbtTag.compound({ has_glowing_text: nbtTag.byte(0) })]]));
    return v;
  };
  const entityAt = (v, state) => {
    let key;
    v.forEach((x, y, z, s) => {
      if (s.startsWith(state)) key = positionKey(x, y, z);
    });
    return v.blockEntities.get(key);
  };

  it('moves chests and signs with their blocks and leaves the original for undo', () => {
    const v = house();
    const before = { blocks: blocksOf(v), entities: entitiesOf(v) };
    const r = rotateVolume(v);
    expect(r.get(2, 0, 3)).toBe('chest[facing=east]');
    expect(r.get(0, 1, 3)).toBe('oak_sign[rotation=2]');
    expect(entityAt(r, 'chest')).toEqual(chestData('apple'));
    expect(entityAt(r, 'oak_sign').has('front_text')).toBe(true);
    expect(r.blockEntities.size).toBe(2);
    const m = mirrorVolume(v);
    expect(m.get(0, 0, 0)).toBe('chest[facing=north]');
    expect(m.get(2, 0, 1)).toBe('oak_stairs[facing=west,shape=outer_right]');
    expect(entityAt(m, 'chest')).toEqual(chestData('apple'));
    expect(entityAt(m, 'oak_sign')).toBeDefined();
    // The working copy changes; the volume kept for undo does not.
    entityAt(r, 'chest').set('Lock', nbtTag.string('k'));
    expect({ blocks: blocksOf(v), entities: entitiesOf(v) }).toEqual(before);
    expect(entityAt(v, 'chest').has('Lock')).toBe(false);
  });

  // In place: the same result as the copying transforms, the same block entity data (not copies);
  // the inverse map with the palette before gives the volume back exactly, wherever it stood.
  it.each([
    ['turn', rotateVolume, rotateState],
    ['mirror', mirrorVolume, mirrorState],
  ])('a %s in place matches the copy and its inverse restores every block', (kind, copying, change) => {
    const v = house();
    v.set(-7, -3, 20, 'oak_door[hinge=left,facing=west]');
    v.blockEntities.set(positionKey(-5, 0, 0), chestData('orphan'));
    const blocks = blocksOf(v).sort();
    const data = new Map(entitiesOf(v).map(([p, m]) => [p.join(), m]));
    const expected = copying(v);
    const palette = v.palette.slice();
    const map = transformMap(kind, v.bounds());
    v.remap(map, palette.map((s, i) => (i ? change(s) : s)));
    expect(blocksOf(v).sort()).toEqual(blocksOf(expected).sort());
    expect(entitiesOf(v).map(([p]) => p).sort()).toEqual(entitiesOf(expected).map(([p]) => p).sort());
    v.remap(inverseMap(map), palette);
    expect(blocksOf(v).sort()).toEqual(blocks);
    expect(v.palette).toEqual(palette);
    for (const [p, m] of entitiesOf(v)) expect(data.get(p.join())).toBe(m);
    expect(v.blockEntities.size).toBe(data.size);
  });

  it('four turns and two mirrors give the structure back', () => {
    const v = house().normalized();
    let r = v;
    for (let i = 0; i < 4; i++) r = rotateVolume(r);
    expect(blocksOf(r).sort()).toEqual(blocksOf(v).sort());
    expect(entitiesOf(r)).toEqual(expect.arrayContaining(entitiesOf(v)));
    const m = mirrorVolume(mirrorVolume(v));
    expect(blocksOf(m).sort()).toEqual(blocksOf(v).sort());
    expect(entitiesOf(m).length).toBe(2);
    expect(entitiesOf(m)).toEqual(expect.arrayContaining(entitiesOf(v)));
  });
});

describe('updateConnections', () => {
  const full = (s) => ['stone', 'dirt'].includes(s);
  const fence = 'oak_fence[east=false,north=false,south=false,waterlogged=false,west=false]';
  const wall = 'cobblestone_wall[east=none,north=none,south=none,up=true,waterlogged=false,west=none]';

  it('joins fences to solid blocks, fences of their kind and gates across them', () => {
    const v = new BlockVolume();
    v.set(0, 0, 0, fence);
    expect(updateConnections(v, 0, 0, 0, full)).toBeNull();
    v.set(1, 0, 0, 'stone');
    expect(updateConnections(v, 0, 0, 0, full)).toBe('oak_fence[east=true,north=false,south=false,waterlogged=false,west=false]');
    v.set(-1, 0, 0, 'nether_brick_fence[east=false,north=false,south=false,west=false]');
    v.set(0, 0, -1, 'spruce_fence[east=false,north=false,south=false,west=false]');
    v.set(0, 0, 1, 'oak_fence_gate[facing=east]');
    expect(updateConnections(v, 0, 0, 0, full)).toBe('oak_fence[east=true,north=true,south=true,waterlogged=false,west=false]');
    v.set(0, 0, 1, 'oak_fence_gate[facing=south]');
    expect(updateConnections(v, 0, 0, 0, full)).toBe('oak_fence[east=true,north=true,south=false,waterlogged=false,west=false]');
    expect(updateConnections(v, 1, 0, 0, full)).toBeNull(); // not a fence
  });

  it('sets wall heights and the post from the block above', () => {
    const v = new BlockVolume();
    v.set(0, 0, 0, wall);
    v.set(0, 0, -1, wall);
    v.set(0, 0, 1, 'glass_pane[east=false,north=false,south=false,west=false]');
    const low = 'cobblestone_wall[east=none,north=low,south=low,up=false,waterlogged=false,west=none]';
    expect(updateConnections(v, 0, 0, 0, full)).toBe(low);
    v.set(0, 1, 0, wall);
    expect(updateConnections(v, 0, 0, 0, full)).toBe(low.replace('up=false', 'up=true'));
    v.set(0, 1, 0, 'stone');
    expect(updateConnections(v, 0, 0, 0, full)).toBe('cobblestone_wall[east=none,north=tall,south=tall,up=false,waterlogged=false,west=none]');
    v.set(1, 0, 0, 'stone');
    expect(updateConnections(v, 0, 0, 0, full)).toBe('cobblestone_wall[east=tall,north=tall,south=tall,up=true,waterlogged=false,west=none]');
    // Signs and torches on walls are not walls.
    v.set(5, 0, 0, 'oak_wall_sign[facing=north]');
    expect(updateConnections(v, 5, 0, 0, full)).toBeNull();
    // A pane joins walls and panes, not fences.
    v.set(9, 0, 0, 'iron_bars[east=false,north=false,south=false,west=false]');
    v.set(10, 0, 0, wall);
    v.set(8, 0, 0, fence);
    expect(updateConnections(v, 9, 0, 0, full)).toBe('iron_bars[east=true,north=false,south=false,west=false]');
  });
});
