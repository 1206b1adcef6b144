// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { clampFringe, copyNets, hexToRgb, resizeRgba, textureOperation } from '../mobEditorTexture.js';

// A w × h picture whose pixel (x, y) is [x, y, 7, 255].
const ramp = (w, h) => {
  const px = new Uint8ClampedArray(w * h * 4);
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) px.set([x, y, 7, 255], (y * w + x) * 4);
  return px;
};
const at = (px, w, x, y) => [...px.subarray((y * w + x) * 4, (y * w + x) * 4 + 4)];

describe('resizing', () => {
  it('keeps old pixels at the top left and leaves the new area transparent', () => {
    const out = resizeRgba(ramp(4, 2), 4, 2, 4, 4);
    expect(at(out, 4, 3, 1)).toEqual([3, 1, 7, 255]);
    expect(at(out, 4, 0, 2)).toEqual([0, 0, 0, 0]);
    expect(at(out, 4, 3, 3)).toEqual([0, 0, 0, 0]);
  });

  it('cuts the picture when it shrinks', () => {
    const out = resizeRgba(ramp(4, 4), 4, 4, 2, 3);
    expect(out).toHaveLength(2 * 3 * 4);
    expect(at(out, 2, 1, 2)).toEqual([1, 2, 7, 255]);
  });

  it('a variant on a 64×64 mob gives 64×128 with a transparent lower half', () => {
    const doc = { texture: { width: 64, height: 64 }, bones: [] };
    const r = textureOperation('size', ramp(64, 64), 64, 64, doc, { width: 64, height: 128 });
    expect([r.width, r.height, r.doc.texture.height]).toEqual([64, 128, 128]);
    expect(at(r.rgba, 64, 10, 63)).toEqual([10, 63, 7, 255]);
    expect(r.rgba.subarray(64 * 64 * 4).every((v) => v === 0)).toBe(true);
  });
});

describe('net layout', () => {
  const cube = (id, uv, size) => ({ id, from: [0, 0, 0], size, uv });
  it('moves each net with its pixels and drops pixels outside nets', () => {
    const mob = { texture: { width: 32, height: 32 }, bones: [{ id: 'b', cubes: [cube('c', [10, 10], [1, 1, 1])] }] };
    const out = copyNets(ramp(32, 32), 32, 32, mob, { c: [0, 0] }, 16, 16);
    // A 1×1×1 cube has a 4 × 2 net.
    expect(at(out, 16, 0, 0)).toEqual([10, 10, 7, 255]);
    expect(at(out, 16, 3, 1)).toEqual([13, 11, 7, 255]);
    expect(at(out, 16, 4, 0)).toEqual([0, 0, 0, 0]);
    expect(at(out, 16, 0, 2)).toEqual([0, 0, 0, 0]);
  });

  it('automatic layout updates nets and size together', () => {
    const mob = { texture: { width: 128, height: 128 }, bones: [{ id: 'b', cubes: [cube('a', [100, 100], [2, 2, 2]), cube('z', [40, 0], [4, 4, 4])] }] };
    const r = textureOperation('layout', ramp(128, 128), 128, 128, mob);
    const [a, z] = r.doc.bones[0].cubes;
    expect(r.doc.texture).toEqual({ width: r.width, height: r.height });
    expect(z.uv).toEqual([0, 0]);
    expect(at(r.rgba, r.width, a.uv[0], a.uv[1])).toEqual([100, 100, 7, 255]);
    expect(at(r.rgba, r.width, 0, 0)).toEqual([40, 0, 7, 255]);
  });
});

describe('painting inputs', () => {
  it.each([
    ['#a0764c', [160, 118, 76]],
    ['A0764C', [160, 118, 76]],
    ['#fff', null],
    ['', null],
  ])('colour %j', (text, want) => expect(hexToRgb(text)).toEqual(want));

  it.each([[-1, 0], [3.4, 3], [20, 8], ['x', 0]])('fringe %j -> %i', (raw, want) => expect(clampFringe(raw)).toBe(want));

  it('paints only the selected bone\'s nets, opaque', () => {
    const mob = { texture: { width: 16, height: 16 }, bones: [
      { id: 'a', cubes: [{ id: 'c1', from: [0, 0, 0], size: [1, 1, 1], uv: [0, 0] }] },
      { id: 'b', cubes: [{ id: 'c2', from: [0, 0, 0], size: [1, 1, 1], uv: [0, 8] }] },
    ] };
    const r = textureOperation('paint', new Uint8ClampedArray(16 * 16 * 4), 16, 16, mob, { bone: 'b', kind: 'flat', color: '#808080', fringe: 0 });
    expect(at(r.rgba, 16, 1, 8)[3]).toBe(255);
    expect(at(r.rgba, 16, 1, 0)[3]).toBe(0);
    expect(textureOperation('paint', r.rgba, 16, 16, mob, { bone: 'none' })).toBeNull();
  });
});
