// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BlockModelAtlas } from '../../../widgets/models/blockModelAtlas.js';
import { memoryImage, memoryImageEnv } from '../../../widgets/models/memoryCanvas.js';
import { BlockVolume } from '../lib/blockVolume.js';
import { averageColour, coarseVolume } from '../editor/coarseMesh.js';

const cube = (tex) => ({
  elements: [{ from: [0, 0, 0], to: [16, 16, 16], faces: Object.fromEntries(
    ['down', 'up', 'north', 'south', 'west', 'east'].map((f) => [f, { texture: f === 'up' ? '#top' : '#side', cullface: f }])) }],
  textures: { top: `block/${tex}_top`, side: `block/${tex}_side` },
});
// Stone: grey top (half 100, half 200), red sides; dirt: brown all round.
async function atlas() {
  const a = new BlockModelAtlas({
    blockstates: { stone: { variants: { '': { model: 'block/stone' } } }, dirt: { variants: { '': { model: 'block/dirt' } } } },
    models: { 'block/stone': cube('stone'), 'block/dirt': cube('dirt') },
    textures: { 'block/stone_top': 'st', 'block/stone_side': 'ss', 'block/dirt_top': 'd', 'block/dirt_side': 'd' },
  }, 64, memoryImageEnv({
    st: memoryImage(16, 16, (x) => (x < 8 ? [100, 100, 100, 255] : [200, 200, 200, 255])),
    ss: memoryImage(16, 16, () => [255, 0, 0, 255]),
    d: memoryImage(16, 16, () => [100, 50, 0, 255]),
  }));
  await a.load();
  return a;
}
const box = (v, [x0, y0, z0], [x1, y1, z1], s) => {
  for (let x = x0; x < x1; x++) for (let y = y0; y < y1; y++) for (let z = z0; z < z1; z++) v.set(x, y, z, s);
  return v;
};
const faces = (parts) => parts.reduce((n, p) => n + p.quads, 0);
const corners = (parts) => {
  const list = [];
  for (const p of parts) for (let i = 0; i < p.position.length; i += 3) list.push([p.position[i], p.position[i + 1], p.position[i + 2]]);
  return list;
};

describe('coarse mesh', () => {
  it.each([
    ['a full 4×4×4 cell is one cube', (v) => box(v, [0, 0, 0], [4, 4, 4], 'stone'), 6],
    ['one block fills its cell as a cube', (v) => box(v, [0, 0, 0], [1, 1, 1], 'stone'), 6],
    ['two touching cells share no face', (v) => box(v, [0, 0, 0], [8, 4, 4], 'stone'), 10],
    ['cells touching at an edge keep all faces', (v) => box(box(v, [0, 0, 0], [4, 4, 4], 'stone'), [4, 4, 0], [8, 8, 4], 'stone'), 12],
    ['an empty cell gives nothing', (v) => box(box(v, [0, 0, 0], [4, 4, 4], 'stone'), [8, 0, 0], [12, 4, 4], 'stone'), 12],
    ['an empty volume gives nothing', (v) => v, 0],
  ])('%s', async (_, fill, count) => {
    expect(faces(coarseVolume(await atlas(), fill(new BlockVolume())))).toBe(count);
  });

  it('fits the cubes to the structure and faces them outwards', async () => {
    const parts = coarseVolume(await atlas(), box(new BlockVolume(), [-3, 2, 5], [3, 4, 6], 'stone'));
    expect(faces(parts)).toBe(10);
    const c = corners(parts);
    expect([0, 1, 2].map((i) => Math.min(...c.map((p) => p[i])))).toEqual([-3, 2, 5]);
    expect([0, 1, 2].map((i) => Math.max(...c.map((p) => p[i])))).toEqual([3, 4, 6]);
    const centre = [0, 3, 5.5];
    // Triangles (0 3 2) of each quad turn their front (counter-clockwise) side away from the centre.
    for (let q = 0; q < c.length; q += 4) {
      const [a, , b, d] = [c[q], c[q + 1], c[q + 2], c[q + 3]];
      const u = d.map((v, i) => v - a[i]), w = b.map((v, i) => v - a[i]);
      const n = [u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]];
      const out = a.map((v, i) => v - centre[i]);
      expect(n[0] * out[0] + n[1] * out[1] + n[2] * out[2]).toBeGreaterThan(0);
    }
  });

  it('colours a cell by the top textures of its visible blocks, shaded per face', async () => {
    const a = await atlas();
    // A 4×4×4 cell of dirt with one stone block inside it (hidden) and one on a corner (visible).
    const v = box(new BlockVolume(), [0, 0, 0], [4, 4, 4], 'dirt');
    v.set(1, 1, 1, 'stone');
    v.set(0, 0, 0, 'stone');
    const [part] = coarseVolume(a, v);
    const up = [...part.color.subarray(12, 15)];
    // 55 visible dirt blocks and one stone (its top's average: 150).
    const lin = (c) => c ** 2.2;
    const want = [(55 * lin(100 / 255) + lin(150 / 255)) / 56, (55 * lin(50 / 255) + lin(150 / 255)) / 56, lin(150 / 255) / 56];
    up.forEach((c, i) => expect(c).toBeCloseTo(want[i], 5));
    const down = [...part.color.subarray(0, 3)];
    down.forEach((c, i) => expect(c).toBeCloseTo(want[i] * 0.5 ** 2.2, 5));
  });

  it.each([
    ['only opaque pixels count', [0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 128], [0.5, 0, 0.5]],
    ['fully transparent gives none', [9, 9, 9, 0], null],
  ])('averages colours: %s', (_, data, want) => {
    expect(averageColour(new Uint8ClampedArray(data))).toEqual(want);
  });
});
