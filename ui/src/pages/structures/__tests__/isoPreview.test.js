import { describe, expect, it } from 'vitest';
import { BlockVolume } from '../lib/blockVolume.js';
import { blockColour, renderIsoPreview } from '../lib/isoPreview.js';
import { SAMPLES } from '../samples.js';

const px = (pic, x, y) => [...pic.rgba.subarray((y * pic.width + x) * 4, (y * pic.width + x) * 4 + 4)];
const volumeOf = (cells) => {
  const v = new BlockVolume();
  for (const [x, y, z, s] of cells) v.set(x, y, z, s);
  return v;
};

describe('sample picture', () => {
  it.each([
    ['minecraft:oak_log[axis=y]', [162, 130, 78, 255]],
    ['light_gray_wool', [140, 140, 135, 255]],
    ['gray_wool', [62, 68, 72, 255]],
    ['glowstone', [250, 210, 120, 255]],
    ['sea_lantern', [200, 230, 225, 255]],
    ['glass_pane[east=true]', [190, 220, 235, 150]],
    ['made_up_block', [150, 140, 130, 255]],
  ])('%s has its material colour', (state, colour) => {
    expect(blockColour(state)).toEqual(colour);
  });

  it('draws one block as a lit cube: light top, darker left, darkest right, clear around', () => {
    const pic = renderIsoPreview(volumeOf([[5, 5, 5, 'stone']]), { width: 40, margin: 0 });
    // 2 cells across: the cube is 4s wide with s = 10.
    expect([pic.width, pic.height]).toEqual([40, 40]);
    const [top, left, right] = [px(pic, 20, 10), px(pic, 10, 25), px(pic, 30, 25)];
    expect(top[0]).toBeGreaterThan(left[0]);
    expect(left[0]).toBeGreaterThan(right[0]);
    expect([top[3], left[3], right[3]]).toEqual([255, 255, 255]);
    expect(px(pic, 1, 1)[3]).toBe(0);
    expect(px(pic, 1, 38)[3]).toBe(0);
  });

  it('a solid cube looks the same as its shell, and an empty volume gives a blank pixel', () => {
    const solid = [];
    const shell = [];
    for (let x = 0; x < 4; x++) for (let y = 0; y < 4; y++) for (let z = 0; z < 4; z++) {
      solid.push([x, y, z, 'stone']);
      if ([x, y, z].some((c) => c === 0 || c === 3)) shell.push([x, y, z, 'stone']);
    }
    expect(renderIsoPreview(volumeOf(solid), { width: 80 }).rgba).toEqual(renderIsoPreview(volumeOf(shell), { width: 80 }).rgba);
    expect(renderIsoPreview(new BlockVolume())).toEqual({ width: 1, height: 1, rgba: new Uint8ClampedArray(4) });
  });

  it('never grows past the wanted width, even when a cube would be under a pixel', () => {
    const row = Array.from({ length: 300 }, (_, x) => [x, 0, 0, 'stone']);
    const pic = renderIsoPreview(volumeOf(row), { width: 240 });
    expect(pic.width).toBe(240);
    expect(pic.rgba.length).toBe(pic.width * pic.height * 4);
    expect(pic.rgba.some((v, i) => i % 4 === 3 && v > 0)).toBe(true);
  });

  it('every sample has its picture', () => {
    expect(SAMPLES.filter((s) => !s.preview).map((s) => s.id)).toEqual([]);
  });
});
