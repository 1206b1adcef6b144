import { describe, expect, it } from 'vitest';
import {
  bakeShading, fringeDepth, hashNoise, hsvToRgb, lightBand, materialPattern, paintCube, reducePalette, rgbToHsv, shadePalette, shiftHue, snapToPalette, styleReport,
} from '../mobTexture.js';

const px = (rgba, w, x, y) => [...rgba.slice((y * w + x) * 4, (y * w + x) * 4 + 4)];

describe('colour functions', () => {
  it.each([
    [[255, 0, 0], [0, 1, 1]], [[0, 255, 0], [120, 1, 1]], [[0, 0, 255], [240, 1, 1]], [[128, 128, 128], [0, 0, 128 / 255]],
  ])('hsv of %j', (rgb, hsv) => {
    rgbToHsv(...rgb).forEach((x, i) => expect(x).toBeCloseTo(hsv[i], 9));
    expect(hsvToRgb(...hsv)).toEqual(rgb);
  });
  it.each([[350, 10, 30, 10], [10, 250, 16, 354], [100, 110, 16, 110]])('shiftHue %s toward %s by %s', (h, t, m, want) => expect(shiftHue(h, t, m)).toBeCloseTo(want, 9));
  it('shade palette: base in the middle, grey keeps its hue', () => {
    const p = shadePalette([120, 80, 40]);
    expect(p[3]).toEqual([120, 80, 40]);
    const lums = p.map(([r, g, b]) => r + g + b);
    expect([...lums].sort((a, b) => a - b)).toEqual(lums);
    // a grey with a faint green cast keeps that hue (red and blue stay equal) in every shade
    for (const c of shadePalette([100, 104, 100])) expect(c[0]).toBe(c[2]);
  });
  it('hash is stable and in [0, 1)', () => {
    expect(hashNoise(3, 4, 7)).toBe(hashNoise(3, 4));
    for (let i = 0; i < 50; i++) { const v = hashNoise(i, -i, i * 3); expect(v).toBeGreaterThanOrEqual(0); expect(v).toBeLessThan(1); }
    expect(hashNoise(0, 0, 0)).toBe(0);
  });
});

describe('material painter', () => {
  it('a 4 × 4 × 4 flat cube: top 4, bottom 1, sides 4 / 3 / 2 / 2', () => {
    const w = 16; const h = 8;
    const rgba = new Uint8ClampedArray(w * h * 4);
    const shades = shadePalette([90, 140, 60]);
    paintCube(rgba, w, h, { size: [4, 4, 4], uv: [0, 0] }, { kind: 'flat', color: [90, 140, 60] });
    expect(px(rgba, w, 5, 1)).toEqual([...shades[4], 255]);
    expect(px(rgba, w, 9, 1)).toEqual([...shades[1], 255]);
    expect([4, 5, 6, 7].map((y) => px(rgba, w, 5, y).slice(0, 3))).toEqual([shades[4], shades[3], shades[2], shades[2]]);
    expect(px(rgba, w, 0, 0)[3]).toBe(0);
  });
  it('a fringe makes the lowest rows of the sides transparent', () => {
    const rgba = new Uint8ClampedArray(16 * 8 * 4);
    paintCube(rgba, 16, 8, { size: [4, 4, 4], uv: [0, 0] }, { kind: 'feathers', color: [200, 200, 200], fringe: 2 });
    expect(px(rgba, 16, 4, 7)[3]).toBe(0);
    expect(px(rgba, 16, 4, 4)[3]).toBe(255);
  });
  it.each([
    ['flat', 3, 3, 0], ['metal', 0, 0, 2], ['metal', 1, 1, 2], ['metal', 0, 2, 1], ['bone', 1, 3, 1], ['scales', 0, 1, -2], ['feathers', 0, 2, -2],
  ])('pattern %s at (%s, %s) is %s', (kind, x, y, want) => expect(materialPattern(kind, x, y, 8, 8, 1)).toBe(want));
  it.each([[0, 0, 4, 1], [1, 3, 4, -2], [2, 0, 4, 1], [2, 3, 4, -1], [3, 1, 4, 0], [4, 7, 10, -1], [4, 6, 10, 0], [4, 8, 10, -1], [5, 1, 3, 0]])('light band face %s row %s of %s', (f, y, h, want) => expect(lightBand(f, y, h)).toBe(want));
  it('feather fringe alternates full and shortened columns', () => {
    expect([0, 1, 2, 3].map((x) => fringeDepth('feathers', x, 4, 1))).toEqual([4, 2, 2, 4]);
  });
});

describe('style report and palette', () => {
  it('over 80 colours, no smooth pairs, little clumping: two notes', () => {
    const w = 90; const h = 1;
    const rgba = new Uint8ClampedArray(w * 4);
    // every tenth pixel repeats its neighbour: 82 colours, 8 of 89 pairs identical, none smooth
    for (let x = 0; x < w; x++) { const c = x - Math.floor(x / 10); rgba.set([(c * 3) % 256, c % 2 ? 200 : 0, 0, 255], x * 4); }
    const r = styleReport(rgba, w, h);
    expect(r.colors).toBe(82);
    expect(r.notes).toHaveLength(2);
    expect(r.notes[0]).toBe('82 kolorów - moby gry mają 10-46. Użyj „Uprość paletę”.');
    expect(r.notes.at(-1)).toBe('Szum piksel po pikselu - w grze piksele łączą się w grudki po 2-4.');
    expect(r.smooth).toBe(0);
  });
  it('palette reduction leaves a small palette alone and reduces a big one', () => {
    const w = 50; const h = 2;
    const small = new Uint8ClampedArray(w * h * 4);
    for (let i = 0; i < w * h; i++) small.set([(i % 40) * 6, 0, 0, 255], i * 4);
    const copy = small.slice();
    expect(reducePalette(small, w, h, 40)).toBe(0);
    expect(small).toEqual(copy);
    const big = new Uint8ClampedArray(w * h * 4);
    for (let i = 0; i < w * h; i++) big.set([i * 2, 255 - i * 2, i, i === 5 ? 0 : 255], i * 4);
    reducePalette(big, w, h, 8);
    expect(styleReport(big, w, h).colors).toBeLessThanOrEqual(8);
    expect(px(big, w, 5, 0)).toEqual([10, 245, 5, 0]);
  });
  it('snapping prefers darker palette colours when darkening', () => {
    const pal = [[100, 100, 100], [60, 60, 60], [200, 200, 200]];
    expect(snapToPalette([65, 65, 65], [100, 100, 100], true, pal)).toEqual([60, 60, 60]);
    expect(snapToPalette([120, 120, 120], [100, 100, 100], false, pal)).toEqual([100, 100, 100]);
    expect(snapToPalette([10, 10, 10], [5, 5, 5], true, pal)).toEqual([5, 5, 5]);
  });
});

describe('shading bake', () => {
  const lone = (extra = {}) => ({ texture: { width: 32, height: 16 }, bones: [{ id: 'b', name: 'b', parent: null, pivot: [0, 24, 0], rotation: [0, 0, 0], cubes: [{ id: 'c', from: [-4, -8, -4], size: [8, 8, 8], uv: [0, 0] }], ...extra }] });
  const grey = () => { const a = new Uint8ClampedArray(32 * 16 * 4); for (let i = 0; i < 32 * 16; i++) a.set([100, 100, 100, 255], i * 4); a.set([0, 0, 0, 0], 0); return a; };
  it('a lone cube: sides away from the light at 0.9, transparent pixels untouched', () => {
    const rgba = grey();
    const n = bakeShading(rgba, 32, 16, lone(), { hueShift: false });
    expect(n).toBeGreaterThan(0);
    expect(px(rgba, 32, 0, 0)).toEqual([0, 0, 0, 0]);
    // face 5 (max x, shown on the -x side) looks away from a light coming from -x
    expect(px(rgba, 32, 18, 12)).toEqual([90, 90, 90, 255]);
  });
  it('glowing bones are left alone', () => {
    const rgba = grey();
    expect(bakeShading(rgba, 32, 16, lone({ glow: true }))).toBe(0);
    expect(rgba).toEqual(grey());
  });
});
