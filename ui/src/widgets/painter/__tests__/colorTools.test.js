import { describe, expect, it } from 'vitest';
import {
  MATERIALS,
  autoOutline,
  autoShade,
  colorStep,
  hueDelta,
  noiseInk,
  parseHex,
  recolor,
  rgbToHsl,
  shadeRow,
  toHex,
} from '../colorTools.js';

const frameOf = (w, h, pixels) => {
  const f = new Uint8ClampedArray(w * h * 4);
  for (const [x, y, c] of pixels) f.set(c, (y * w + x) * 4);
  return f;
};
const at = (f, w, x, y) => [...f.subarray((y * w + x) * 4, (y * w + x) * 4 + 4)];

describe('hex colours', () => {
  it.each([
    ['#3c44aa', [60, 68, 170]],
    ['3C44AA', [60, 68, 170]],
    ['  #3c44aa\t', [60, 68, 170]],
    ['#3c4', [0, 0, 0]],
    ['#3c44aa0', [0, 0, 0]],
    ['##3c44aa', [0, 0, 0]],
    ['', [0, 0, 0]],
    [null, [0, 0, 0]],
  ])('%j parses as %j', (text, rgb) => expect(parseHex(text)).toEqual(rgb));

  it('formats rounded, clamped, lower case', () => {
    expect(toHex(255.6, -3, 16.4)).toBe('#ff0010');
    expect(toHex(171, 205, 239)).toBe('#abcdef');
  });
});

describe('colour step', () => {
  it.each([
    ['no step', [12, 200, 99], 0, 0.09, [12, 200, 99]],
    ['grey darker keeps grey', [128, 128, 128], -1, 0.09, [105, 105, 105]],
    ['grey lighter keeps grey', [128, 128, 128], 1, 0.09, [151, 151, 151]],
    ['black darker stops at lightness 0.07', [0, 0, 0], -1, 0.09, [18, 18, 18]],
    ['floor stays put', [18, 18, 18], -3, 0.09, [18, 18, 18]],
    ['white lighter stops at 0.95', [255, 255, 255], 2, 0.09, [242, 242, 242]],
    ['almost grey keeps hue and saturation', [130, 128, 128], -1, 0.09, [107, 105, 105]],
  ])('%s', (_, rgb, k, size, expected) => expect(colorStep(...rgb, k, size)).toEqual(expected));

  it('darkening pure yellow turns its hue the short way towards 240, at most 7° a step', () => {
    const [h1] = rgbToHsl(...colorStep(255, 255, 0, -1));
    expect(h1).toBeCloseTo(53, 0);
    const [h2, s2, l2] = rgbToHsl(...colorStep(255, 255, 0, -2));
    expect(h2).toBeCloseTo(46, 0);
    expect(s2).toBeCloseTo(1, 1);
    expect(l2).toBeCloseTo(0.32, 2);
  });

  it('lightening a red turns it towards 60 and lowers saturation', () => {
    const [h, s, l] = rgbToHsl(...colorStep(200, 40, 40, 1, 0.1));
    expect(h).toBeCloseTo(7, 0);
    expect(s).toBeLessThan(rgbToHsl(200, 40, 40)[1]);
    expect(l).toBeCloseTo(rgbToHsl(200, 40, 40)[2] + 0.1, 2);
  });

  it.each([[0, 240, -120], [60, 240, -180], [350, 10, 20], [10, 350, -20], [240, 60, -180]])(
    'hue turn from %d to %d is %d',
    (a, b, d) => expect(hueDelta(a, b)).toBe(d),
  );
});

describe('shade row', () => {
  it('of the middle grey is seven greys from dark to light with the grey fourth', () => {
    const row = shadeRow('#808080');
    expect(row).toHaveLength(7);
    expect(row[3]).toBe('#808080');
    const ls = row.map((c) => {
      const [r, g, b] = parseHex(c);
      expect(r === g && g === b).toBe(true);
      return r;
    });
    expect([...ls].sort((a, b) => a - b)).toEqual(ls);
    expect(new Set(ls).size).toBe(7);
  });

  it.each([['#3c44aa', 0.09, 3, 7], ['#5e7c16', 0.035, 1, 3], ['#fed83d', 0.035, 2, 5]])(
    'of %s (size %d, reach %d) has %d shades with the colour in the middle',
    (hex, size, reach, n) => {
      const row = shadeRow(hex, size, reach);
      expect(row).toHaveLength(n);
      expect(row[reach]).toBe(hex);
    },
  );
});

describe('noise ink', () => {
  it('is stable for a seed, uses only the ramp, favours the middle and differs between seeds', () => {
    const ramp = shadeRow('#5e7c16', 0.035, 2).map((c) => [...parseHex(c), 200]);
    const ink = noiseInk('#5e7c16', 200, 2);
    const counts = new Array(5).fill(0);
    let differs = 0;
    for (let y = 0; y < 32; y++) {
      for (let x = 0; x < 32; x++) {
        const c = ink(x, y, 1234);
        expect(ink(x, y, 1234)).toEqual(c);
        const i = ramp.findIndex((r) => r.every((v, k) => v === c[k]));
        expect(i).toBeGreaterThanOrEqual(0);
        counts[i]++;
        if (ink(x, y, 98765).some((v, k) => v !== c[k])) differs++;
      }
    }
    expect(counts[2]).toBeGreaterThan(counts[0]);
    expect(counts[2]).toBeGreaterThan(counts[4]);
    expect(counts.every((n) => n > 0)).toBe(true);
    expect(differs).toBeGreaterThan(100);
  });

  it('gives the darkest shade where the hash is 0 (pixel 0, 0 with seed 0)', () => {
    const darkest = [...parseHex(shadeRow('#3c44aa', 0.035, 1)[0]), 255];
    expect(noiseInk('#3c44aa', 255, 1)(0, 0, 0)).toEqual(darkest);
  });
});

describe('auto outline', () => {
  it('gives a single pixel four dark neighbours and leaves the diagonals transparent', () => {
    const c = [60, 68, 170, 255];
    const f = frameOf(16, 16, [[8, 8, c]]);
    const out = autoOutline(f, 16, 16);
    expect(at(out, 16, 8, 8)).toEqual(c);
    const [, sc, lc] = rgbToHsl(60, 68, 170);
    for (const [x, y] of [[7, 8], [9, 8], [8, 7], [8, 9]]) {
      const p = at(out, 16, x, y);
      expect(p[3]).toBe(255);
      const [, s, l] = rgbToHsl(p[0], p[1], p[2]);
      expect(l).toBeCloseTo(lc * 0.35, 1);
      expect(s).toBeGreaterThan(sc);
    }
    for (const [x, y] of [[7, 7], [9, 9], [7, 9], [9, 7], [6, 8]]) expect(at(out, 16, x, y)[3]).toBe(0);
    expect(at(f, 16, 7, 8)).toEqual([0, 0, 0, 0]);
  });

  it('takes the left neighbour before the right and judges on the frame before the operation', () => {
    const f = frameOf(3, 1, [[0, 0, [255, 0, 0, 255]], [2, 0, [0, 0, 255, 255]]]);
    const out = autoOutline(f, 3, 1);
    const [h] = rgbToHsl(...at(out, 3, 1, 0).slice(0, 3));
    expect(h).toBeGreaterThan(340);
    const wide = autoOutline(frameOf(4, 1, [[0, 0, [255, 0, 0, 255]]]), 4, 1);
    expect(at(wide, 4, 2, 0)[3]).toBe(0);
  });
});

describe('auto shading', () => {
  const c = [100, 150, 200, 255];
  const dark = [...colorStep(100, 150, 200, -1, 0.1), 255];
  const light = [...colorStep(100, 150, 200, 1, 0.1), 255];
  const block = autoShade(frameOf(5, 5, [1, 2, 3].flatMap((y) => [1, 2, 3].map((x) => [x, y, c]))), 5, 5);
  it.each([
    ['top-left lightens', 1, 1, light],
    ['top edge lightens', 2, 1, light],
    ['left edge lightens', 1, 2, light],
    ['centre unchanged', 2, 2, c],
    ['top-right darkens', 3, 1, dark],
    ['bottom-left darkens', 1, 3, dark],
    ['bottom-right darkens', 3, 3, dark],
    ['transparent stays', 0, 0, [0, 0, 0, 0]],
  ])('%s', (_, x, y, expected) => expect(at(block, 5, x, y)).toEqual(expected));

  it('counts the frame border as transparent and keeps alpha', () => {
    const half = [10, 200, 30, 128];
    const out = autoShade(frameOf(2, 2, [[0, 0, half], [1, 0, half], [0, 1, half], [1, 1, half]]), 2, 2);
    expect(at(out, 2, 0, 0)).toEqual([...colorStep(10, 200, 30, 1, 0.1), 128]);
    for (const [x, y] of [[1, 0], [0, 1], [1, 1]]) expect(at(out, 2, x, y)).toEqual([...colorStep(10, 200, 30, -1, 0.1), 128]);
  });
});

describe('recolour', () => {
  const diamond = [[20, 90, 110], [40, 170, 190], [90, 230, 230], [160, 250, 245], [30, 130, 150]];
  const tex = () => [frameOf(4, 2, diamond.map((c, i) => [i % 4, Math.floor(i / 4), [...c, 255]]))];
  const lightness = (f, n) => Array.from({ length: n }, (_, i) => rgbToHsl(f[i * 4], f[i * 4 + 1], f[i * 4 + 2])[2]);
  const order = (ls) => ls.map((_, i) => i).sort((a, b) => ls[a] - ls[b]);

  it('turns a diamond-blue texture into ruby with the same order of lightness and transparency untouched', () => {
    const before = tex();
    const [out] = recolor(before, MATERIALS.find((m) => m.label === 'Rubin').color);
    expect(order(lightness(out, 5))).toEqual(order(lightness(before[0], 5)));
    for (let i = 0; i < 5; i++) {
      const [h] = rgbToHsl(out[i * 4], out[i * 4 + 1], out[i * 4 + 2]);
      expect(Math.abs(hueDelta(h, 352))).toBeLessThan(25);
      expect(out[i * 4 + 3]).toBe(255);
    }
    expect([...out.subarray(20)]).toEqual([0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]);
  });

  it('recolours a texture of only greys with the target hue and leaves a lone accent when greys dominate', () => {
    const greys = [[40, 40, 40], [90, 90, 90], [150, 150, 150], [200, 200, 200]];
    const f = frameOf(5, 1, [...greys.map((c, i) => [i, 0, [...c, 255]]), [4, 0, [200, 30, 30, 255]]]);
    const [out] = recolor([f], '#2f5fd6');
    for (let i = 0; i < 4; i++) {
      const [h, s] = rgbToHsl(out[i * 4], out[i * 4 + 1], out[i * 4 + 2]);
      expect(h).toBeCloseTo(rgbToHsl(47, 95, 214)[0], 0);
      expect(s).toBeGreaterThan(0.3);
    }
    expect(at(out, 5, 4, 0)).toEqual([200, 30, 30, 255]);
  });

  it('answers unchanged copies across frames when nothing qualifies', () => {
    const frames = [frameOf(2, 1, []), frameOf(2, 1, [])];
    const out = recolor(frames, '#d0263c');
    expect(out).toEqual(frames);
    expect(out[0]).not.toBe(frames[0]);
  });

  it('recolours all frames together', () => {
    const a = tex()[0];
    const out = recolor([a, new Uint8ClampedArray(a)], '#1fbf5b');
    expect(out[1]).toEqual(out[0]);
    expect(out[0]).not.toEqual(a);
  });
});
