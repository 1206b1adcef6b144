// @vitest-environment node
import * as THREE from 'three';
import { describe, expect, it, vi } from 'vitest';
import { BlockModelAtlas } from '../../../widgets/models/blockModelAtlas.js';
import { memoryImage, memoryImageEnv } from '../../../widgets/models/memoryCanvas.js';
import { BlockVolume } from '../lib/blockVolume.js';
import { createRebuildJob } from '../editor/rebuildJob.js';
import { createSectionStore } from '../editor/sectionStore.js';
import { GRID_SPARE, gridOf } from '../editor/sectionMesh.js';
import { PIECE, createViewGrid, piecesFor } from '../editor/viewGrid.js';

const cube = {
  elements: [{ from: [0, 0, 0], to: [16, 16, 16], faces: Object.fromEntries(
    ['down', 'up', 'north', 'south', 'west', 'east'].map((f) => [f, { texture: '#all', cullface: f }])) }],
  textures: { all: 'block/stone' },
};
async function atlas() {
  const a = new BlockModelAtlas({
    blockstates: { stone: { variants: { '': { model: 'block/stone' } } } },
    models: { 'block/stone': cube },
    textures: { 'block/stone': 's' },
  }, 64, memoryImageEnv({ s: memoryImage(16, 16, () => [120, 120, 120, 255]) }));
  await a.load();
  return a;
}
// A 40 × 3 × 40 slab of stone: its grid spans -8..48 on x and z.
const slab = () => {
  const v = new BlockVolume();
  for (let x = 0; x < 40; x++) for (let z = 0; z < 40; z++) for (let y = 0; y < 3; y++) v.set(x, y, z, 'stone');
  return v;
};
const keyOf = ([i, j]) => `${i},${j}`;
// Whether every cell within GRID_SPARE of (x, z) lies on the grid's square or on a piece.
const covered = (g, keys, x, z) => {
  const half = g.n / 2;
  for (let dx = -GRID_SPARE; dx <= GRID_SPARE; dx++) {
    for (let dz = -GRID_SPARE; dz <= GRID_SPARE; dz++) {
      const cx = x + dx, cz = z + dz;
      const onGrid = cx >= g.cx - half && cx + 1 <= g.cx + half && cz >= g.cz - half && cz + 1 <= g.cz + half;
      if (!onGrid && !keys.has(`${Math.floor(cx / PIECE)},${Math.floor(cz / PIECE)}`)) return false;
    }
  }
  return true;
};

describe('pieces of grid for blocks beyond it', () => {
  const g = gridOf(slab());
  it.each([
    ['a block inside the bounds', [10, 3, 10], 0],
    ['a block beside the bounds with cells to spare', [41, 0, 20], 0],
    ['a block past the spare', [46, 0, 20], 1],
    ['a block 20 cells beyond the edge', [60, 0, 20], 1],
    ['a block far beyond, at a corner of pieces', [-40, 0, -41], 4],
    ['a block beyond at a negative corner of the grid', [-8, 0, -8], 3],
  ])('%s', (_, cell, count) => {
    const pieces = piecesFor(g, new Set(), [cell]);
    expect(pieces).toHaveLength(count);
    expect(covered(g, new Set(pieces.map(keyOf)), cell[0], cell[2])).toBe(true);
  });

  it('adds no piece twice, nor one it has', () => {
    const first = piecesFor(g, new Set(), [[60, 0, 20], [61, 0, 20]]);
    expect(first).toEqual([[7, 2]]);
    const have = new Set(first.map(keyOf));
    expect(piecesFor(g, have, [[61, 0, 21]])).toEqual([]);
    // A row of blocks going on needs a piece every PIECE cells.
    expect(piecesFor(g, have, [[63, 0, 20], [64, 0, 20], [65, 0, 20]])).toEqual([[8, 2]]);
  });
});

describe('a placement beyond the grid draws a part of the picture', () => {
  // The view's parts over a real grid and section store, the draw schedule heard.
  async function view(world) {
    const scene = new THREE.Scene();
    const group = new THREE.Group();
    scene.add(group);
    const store = createSectionStore(THREE, { group, opaque: new THREE.MeshBasicMaterial(), translucent: new THREE.MeshBasicMaterial() });
    const grid = createViewGrid(THREE, scene);
    const schedule = { whole: vi.fn(), edit: vi.fn(), endTiles: vi.fn(), built: vi.fn((_, after) => after()) };
    const coarse = { stop: vi.fn(), drop: vi.fn(), queue: vi.fn() };
    const job = createRebuildJob({
      lib: await atlas(), source: () => ({ world, sliceY: null }), setBuilding: () => {}, store, grid, coarse, schedule,
      slices: {}, el: { dataset: {} }, slow: () => true, probe: () => {},
    });
    job.rebuild(null);
    const camera = new THREE.PerspectiveCamera(50, 1, 0.1, 2000);
    camera.position.set(20, 80, 110);
    camera.lookAt(20, 0, 20);
    camera.updateMatrixWorld();
    const m = new THREE.Matrix4().multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse).elements;
    const canvas = { m, width: 1000, height: 1000 };
    return { job, grid, schedule, scene, canvas };
  }

  it.each([
    ['on the ground 20 cells beyond the edge', [60, 0, 20]],
    ['just past the spare, growing the bounds past the grid', [46, 0, 20]],
    ['on the ground beyond a corner', [-15, 0, 55]],
  ])('%s', async (_, cell) => {
    const world = slab();
    const { job, grid, schedule, canvas } = await view(world);
    const shown = grid.object;
    schedule.whole.mockClear();
    world.set(...cell, 'stone');
    job.rebuild([cell]);
    expect(schedule.whole).not.toHaveBeenCalled();
    expect(schedule.edit).toHaveBeenCalledTimes(1);
    // The rectangle drawn again holds the block and the pieces around it, a small part of the canvas.
    const rect = schedule.edit.mock.calls[0][0](canvas);
    expect((rect[2] - rect[0]) * (rect[3] - rect[1])).toBeLessThan(0.05 * canvas.width * canvas.height);
    const p = new THREE.Vector3(cell[0] + 0.5, 0.5, cell[2] + 0.5).applyMatrix4(new THREE.Matrix4().fromArray(canvas.m));
    const [px, py] = [(p.x + 1) * 500, (p.y + 1) * 500];
    expect(px > rect[0] && px < rect[2] && py > rect[1] && py < rect[3]).toBe(true);
    // The grid itself stays; the pieces hold the block with cells to spare.
    expect(grid.object).toBe(shown);
    expect(grid.pieces.geometry.attributes.position.count).toBeGreaterThan(0);
  });

  it('a full build fits one grid afresh and drops the pieces', async () => {
    const world = slab();
    const { job, grid, scene } = await view(world);
    world.set(60, 0, 20, 'stone');
    job.rebuild([[60, 0, 20]]);
    const pieces = grid.pieces;
    expect(scene.children).toContain(pieces);
    job.rebuild(null);
    expect(grid.pieces).toBe(null);
    expect(scene.children).not.toContain(pieces);
    expect(grid.object.position.x).toBe(gridOf(world).cx);
  });

  it('a grid whose height would change is fitted afresh', async () => {
    const world = slab();
    const { grid } = await view(world);
    world.set(60, 0, 20, 'stone');
    // Under a layer the grid lies on the layer's top: pieces at the old height would not meet it.
    expect(grid.grow(world, 0, [[60, 0, 20]])).toBe(null);
  });
});
