import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { EDGE, area, boxesRect, clip, drawTiled, halve, meets, screenRect, tiles, unite } from '../editor/partialDraw.js';

const W = 800, H = 500;
function viewOf(position, target) {
  const camera = new THREE.PerspectiveCamera(50, W / H, 0.1, 2000);
  camera.position.set(...position);
  camera.lookAt(...target);
  camera.updateMatrixWorld();
  camera.updateProjectionMatrix();
  return { camera, m: new THREE.Matrix4().multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse).elements };
}
// Buffer pixels (from the bottom left) of a world point, as the GL draws it.
const pixelOf = (camera, p) => {
  const v = new THREE.Vector3(...p).project(camera);
  return [(v.x + 1) / 2 * W, (v.y + 1) / 2 * H];
};
const inside = (r, [x, y]) => x >= r[0] + EDGE && x <= r[2] - EDGE && y >= r[1] + EDGE && y <= r[3] - EDGE;

describe('screen rectangle of a box', () => {
  const views = [
    ['from above and aside', [40, 30, 50], [8, 4, 8]],
    ['close, looking down', [9, 20, 9.5], [8, 0, 8]],
    ['from below', [-20, -15, 5], [0, 0, 0]],
  ];
  it.each(views)('holds every point of the box seen %s', (_, position, target) => {
    const { camera, m } = viewOf(position, target);
    let seed = 7;
    const rnd = () => { seed = (seed * 16807) % 2147483647; return seed / 2147483647; };
    for (let n = 0; n < 40; n++) {
      const min = [rnd() * 16 - 4, rnd() * 8, rnd() * 16 - 4];
      const max = min.map((v) => v + 0.2 + rnd() * 6);
      const r = screenRect(min, max, m, W, H);
      expect(r).not.toBeNull();
      for (let k = 0; k < 30; k++) {
        const p = [0, 1, 2].map((i) => min[i] + rnd() * (max[i] - min[i]));
        expect(inside(r, pixelOf(camera, p))).toBe(true);
      }
    }
  });

  it('is unbounded for a box reaching behind the camera, and takes three.js vectors', () => {
    const { m } = viewOf([0, 0, 10], [0, 0, 0]);
    expect(screenRect([-1, -1, 5], [1, 1, 12], m, W, H)).toBeNull();
    expect(screenRect(new THREE.Vector3(-1, -1, -1), new THREE.Vector3(1, 1, 1), m, W, H)).toEqual(screenRect([-1, -1, -1], [1, 1, 1], m, W, H));
  });
});

describe('rectangles', () => {
  it('unite, meet and clip with null as everywhere', () => {
    expect(unite([0, 0, 2, 2], [5, -1, 6, 1])).toEqual([0, -1, 6, 2]);
    expect(unite(null, [0, 0, 1, 1])).toBeNull();
    expect(meets([0, 0, 2, 2], [2, 0, 4, 2])).toBe(false);
    expect(meets([0, 0, 2, 2], [1, 1, 4, 4])).toBe(true);
    expect(meets(null, [0, 0, 1, 1])).toBe(true);
    expect(clip([-5, -5, 10, 10], W, H)).toEqual([0, 0, 10, 10]);
    expect(clip([W + 1, 0, W + 9, 9], W, H)).toEqual([0, 0, 0, 0]);
    expect(clip(null, W, H)).toEqual([0, 0, W, H]);
  });

  it('of boxes: their union on the canvas, empty off it, null when one reaches behind the camera', () => {
    const { m } = viewOf([40, 30, 50], [8, 4, 8]);
    const a = [[0, 0, 0], [1, 1, 1]], b = [[10, 2, 3], [11, 3, 4]];
    expect(boxesRect([a, b], m, W, H)).toEqual(clip(unite(screenRect(...a, m, W, H), screenRect(...b, m, W, H)), W, H));
    expect(boxesRect([[[-500, 0, 0], [-499, 1, 1]]], m, W, H)).toEqual([0, 0, 0, 0]);
    expect(boxesRect([], m, W, H)).toEqual([0, 0, 0, 0]);
    expect(boxesRect([a, [[30, 20, 40], [50, 40, 60]]], m, W, H)).toBeNull();
  });
});

// Each pixel's count of tiles holding it.
const cover = (rects, w, h) => {
  const n = new Uint8Array(w * h);
  for (const r of rects) for (let y = r[1]; y < r[3]; y++) for (let x = r[0]; x < r[2]; x++) n[y * w + x]++;
  return n;
};

describe('tiles', () => {
  it.each([[800, 500, 4, 4], [801, 499, 3, 5], [5, 3, 4, 4], [1, 1, 2, 2]])('of %i × %i in %i × %i cover it once', (w, h, c, r) => {
    const rects = tiles(w, h, c, r);
    expect(cover(rects, w, h).every((v) => v === 1)).toBe(true);
    for (const t of rects) expect(t[0] < t[2] && t[1] < t[3]).toBe(true);
  });

  it('halve into two rectangles that cover it once, across the longer side', () => {
    expect(halve([0, 0, 9, 4])).toEqual([[0, 0, 4, 4], [4, 0, 9, 4]]);
    expect(halve([2, 1, 5, 8])).toEqual([[2, 1, 5, 4], [2, 4, 5, 8]]);
    expect(area([0, 0, 0, 0])).toBe(0);
  });
});

describe('tiled drawing', () => {
  const W = 200, H = 120;
  // A fake page: turns run when asked; the clock moves by the cost of each tile drawn.
  function page(costPerPixel) {
    let clock = 0;
    const queue = [];
    const canvas = new Int32Array(W * H);
    const drawn = [];
    let turns = 0;
    const fill = (r, v) => { for (let y = r[1]; y < r[3]; y++) for (let x = r[0]; x < r[2]; x++) canvas[y * W + x] = v; };
    return {
      canvas, drawn, fill,
      get turns() { return turns; },
      opts: {
        budget: 60, minSide: 8, now: () => clock,
        later: (fn) => { queue.push(fn); return queue.length; },
        cancel: (id) => { queue[id - 1] = null; },
      },
      tile: (v) => (r) => { fill(r, v); drawn.push({ r, turn: turns, cost: costPerPixel * area(r) }); clock += costPerPixel * area(r); },
      // Runs the queued turns, at most n.
      run(n = Infinity) {
        for (let i = 0; i < queue.length && n > 0; i++) if (queue[i]) { const fn = queue[i]; queue[i] = null; turns++; n--; fn(); }
      },
    };
  }

  // Cheap tiles drawn a few per turn; dear ones halved first.
  it.each([[0.02], [0.1]])('at %f ms a pixel covers the canvas once, ends with done, and keeps each turn within the budget', (cost) => {
    const p = page(cost);
    let done = 0;
    drawTiled(W, H, p.tile(1), () => { done++; }, p.opts);
    expect(done).toBe(0);
    p.run();
    expect(done).toBe(1);
    expect(cover(p.drawn.map((d) => d.r), W, H).every((v) => v === 1)).toBe(true);
    // After the first tile (whose cost is not known yet) no turn spends more than the budget.
    const byTurn = new Map();
    for (const d of p.drawn.slice(1)) byTurn.set(d.turn, (byTurn.get(d.turn) || 0) + d.cost);
    for (const ms of byTurn.values()) expect(ms).toBeLessThanOrEqual(60);
    expect(p.turns).toBeGreaterThan(5);
  });

  it('stopped midway draws no more tiles, and a whole picture after it is right', () => {
    const p = page(0.02);
    let done = 0;
    p.fill([0, 0, W, H], 7);
    const stop = drawTiled(W, H, p.tile(1), () => { done++; }, p.opts);
    p.run(2);
    const count = p.drawn.length;
    expect(count).toBeGreaterThan(0);
    stop();
    p.run();
    expect(p.drawn.length).toBe(count);
    expect(done).toBe(0);
    p.fill([0, 0, W, H], 2);
    expect(p.canvas.every((v) => v === 2)).toBe(true);
  });

  it('stopped from inside a tile (a whole picture drawn instead) draws nothing after it', () => {
    const p = page(0.001);
    let done = 0;
    let stop = null;
    let n = 0;
    stop = drawTiled(W, H, (r) => { n++; if (n === 3) { p.fill([0, 0, W, H], 3); stop(); } else p.fill(r, 1); }, () => { done++; }, p.opts);
    p.run();
    expect(n).toBe(3);
    expect(done).toBe(0);
    expect(p.canvas.every((v) => v === 3)).toBe(true);
  });
});
