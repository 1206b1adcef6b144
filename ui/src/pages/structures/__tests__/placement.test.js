// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { partnerCell, placementFor, targetCell } from '../editor/placement.js';

const H = ['north', 'south', 'west', 'east'];
const SIX = [...H, 'up', 'down'];
const PROPS = {
  torch: {},
  wall_torch: { facing: H },
  oak_stairs: { facing: H, half: ['top', 'bottom'], shape: ['straight', 'inner_left'], waterlogged: ['true', 'false'] },
  furnace: { facing: H, lit: ['true', 'false'] },
  oak_slab: { type: ['top', 'bottom', 'double'], waterlogged: ['true', 'false'] },
  red_bed: { facing: H, part: ['head', 'foot'], occupied: ['true', 'false'] },
  oak_door: { facing: H, half: ['upper', 'lower'], hinge: ['left', 'right'], open: ['true', 'false'], powered: ['true', 'false'] },
  oak_sign: { rotation: Array.from({ length: 16 }, (_, i) => String(i)), waterlogged: ['true', 'false'] },
  oak_wall_sign: { facing: H, waterlogged: ['true', 'false'] },
  end_rod: { facing: SIX },
  oak_log: { axis: ['x', 'y', 'z'] },
  lantern: { hanging: ['true', 'false'], waterlogged: ['true', 'false'] },
  stone_button: { face: ['floor', 'wall', 'ceiling'], facing: H, powered: ['true', 'false'] },
  stone: {},
};
const atlas = (without = []) => ({
  has: (n) => n in PROPS && !without.includes(n),
  properties: (n) => (without.includes(n) ? {} : PROPS[n] || {}),
});
const top = { cell: [0, 0, 0], normal: [0, 1, 0], frac: [0.5, 1, 0.5], ground: false };
const under = { cell: [0, 2, 0], normal: [0, -1, 0], frac: [0.5, 0, 0.5], ground: false };
const ground = { cell: [3, -1, 4], normal: [0, 1, 0], frac: [0.2, 1, 0.7], ground: true };
const side = (nx, nz, fy = 0.3) => ({ cell: [0, 0, 0], normal: [nx, 0, nz], frac: [0.5, fy, 0.5], ground: false });
const N = { x: 0, z: -1 };
const S = { x: 0, z: 1 };
const E = { x: 1, z: 0 };

describe('placement', () => {
  it('target cells of hits', () => {
    expect(targetCell(ground)).toEqual([3, 0, 4]);
    expect(targetCell(top)).toEqual([0, 1, 0]);
    expect(targetCell(side(-1, 0))).toEqual([-1, 0, 0]);
  });

  it.each([
    ['torch on the east side', 'torch', side(1, 0), N, true, [[[1, 0, 0], 'wall_torch[facing=east]']]],
    ['torch on top', 'torch', top, N, true, [[[0, 1, 0], 'torch']]],
    ['torch without a wall variant', 'torch', side(1, 0), N, true, [[[1, 0, 0], 'torch']], ['wall_torch']],
    ['stairs looking north', 'oak_stairs[facing=east,half=bottom,shape=straight,waterlogged=false]', top, N, true,
      [[[0, 1, 0], 'oak_stairs[facing=north,half=bottom,shape=straight,waterlogged=false]']]],
    ['furnace looking north faces the viewer', 'furnace[facing=north,lit=false]', top, N, true, [[[0, 1, 0], 'furnace[facing=south,lit=false]']]],
    ['slab on the upper half of a side', 'oak_slab[type=bottom,waterlogged=false]', side(0, 1, 0.7), N, true, [[[0, 0, 1], 'oak_slab[type=top,waterlogged=false]']]],
    ['slab on the lower half of a side', 'oak_slab[type=top,waterlogged=false]', side(0, 1, 0.3), N, true, [[[0, 0, 1], 'oak_slab[type=bottom,waterlogged=false]']]],
    ['slab under a block', 'oak_slab[type=bottom,waterlogged=false]', under, N, true, [[[0, 1, 0], 'oak_slab[type=top,waterlogged=false]']]],
    ['bed looking east', 'red_bed[facing=north,occupied=false,part=foot]', ground, E, true,
      [[[3, 0, 4], 'red_bed[facing=east,occupied=false,part=foot]'], [[4, 0, 4], 'red_bed[facing=east,occupied=false,part=head]']]],
    ['door by hand keeps its facing, still two cells', 'oak_door[facing=west,half=upper,hinge=left,open=false,powered=false]', ground, E, false,
      [[[3, 0, 4], 'oak_door[facing=west,half=lower,hinge=left,open=false,powered=false]'], [[3, 1, 4], 'oak_door[facing=west,half=upper,hinge=left,open=false,powered=false]']]],
    ['bed by hand', 'red_bed[facing=south,occupied=false,part=head]', ground, E, false,
      [[[3, 0, 4], 'red_bed[facing=south,occupied=false,part=foot]'], [[3, 0, 5], 'red_bed[facing=south,occupied=false,part=head]']]],
    ['by hand a state stays as it is', 'furnace[facing=west,lit=true]', top, N, false, [[[0, 1, 0], 'furnace[facing=west,lit=true]']]],
    ['sign on the ground looking south', 'oak_sign[rotation=0,waterlogged=false]', ground, S, true, [[[3, 0, 4], 'oak_sign[rotation=8,waterlogged=false]']]],
    ['sign on the ground looking east', 'oak_sign[rotation=0,waterlogged=false]', ground, E, true, [[[3, 0, 4], 'oak_sign[rotation=4,waterlogged=false]']]],
    ['sign on the ground looking north', 'oak_sign[rotation=3,waterlogged=false]', ground, N, true, [[[3, 0, 4], 'oak_sign[rotation=0,waterlogged=false]']]],
    ['sign on a side resets to the wall sign', 'oak_sign[rotation=3,waterlogged=true]', side(0, -1), N, true, [[[0, 0, -1], 'oak_wall_sign[facing=north,waterlogged=false]']]],
    ['end rod on top', 'end_rod[facing=north]', top, N, true, [[[0, 1, 0], 'end_rod[facing=up]']]],
    ['end rod on a side', 'end_rod[facing=north]', side(-1, 0), N, true, [[[-1, 0, 0], 'end_rod[facing=west]']]],
    ['log on the east face', 'oak_log[axis=y]', side(1, 0), N, true, [[[1, 0, 0], 'oak_log[axis=x]']]],
    ['log on the ground', 'oak_log[axis=z]', ground, N, true, [[[3, 0, 4], 'oak_log[axis=y]']]],
    ['lantern under a block', 'lantern[hanging=false,waterlogged=false]', under, N, true, [[[0, 1, 0], 'lantern[hanging=true,waterlogged=false]']]],
    ['lantern on top', 'lantern[hanging=true,waterlogged=false]', top, N, true, [[[0, 1, 0], 'lantern[hanging=false,waterlogged=false]']]],
    ['button on a side', 'stone_button[face=floor,facing=north,powered=false]', side(0, 1), N, true, [[[0, 0, 1], 'stone_button[face=wall,facing=south,powered=false]']]],
    ['button on the ground', 'stone_button[face=wall,facing=north,powered=false]', ground, N, true, [[[3, 0, 4], 'stone_button[face=floor,facing=south,powered=false]']]],
    ['namespaced state is made canonical', 'minecraft:stone', top, N, true, [[[0, 1, 0], 'stone']]],
  ])('%s', (_, state, hit, look, auto, expected, without = []) => {
    expect(placementFor(atlas(without), state, hit, look, auto)).toEqual(expected);
  });

  it.each([
    ['oak_door[facing=north,half=lower]', [1, 2, 3], [1, 3, 3]],
    ['oak_door[facing=north,half=upper]', [1, 2, 3], [1, 1, 3]],
    ['red_bed[facing=east,part=foot]', [1, 2, 3], [2, 2, 3]],
    ['red_bed[facing=east,part=head]', [1, 2, 3], [0, 2, 3]],
    ['oak_stairs[facing=east,half=top]', [1, 2, 3], null],
    ['stone', [1, 2, 3], null],
  ])('partner of %s', (state, cell, expected) => {
    expect(partnerCell(state, cell)).toEqual(expected);
  });
});
