import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { EDGE, boxesRect, clip, meets, screenRect, unite } from '../editor/partialDraw.js';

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
