import { inflateRawSync, inflateSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import {
  animationOf,
  blendFrames,
  cutStrip,
  documentFromPicture,
  exportStrip,
  flipH,
  flipV,
  playbackPosition,
  resample,
  rotate90,
} from '../frames.js';
import { crc32, deflateRaw, encodePng, toBase64 } from '../../../kits/png.js';

// Reads back a PNG written by encodePng, checking every chunk's CRC.
export function readPng(bytes) {
  const buf = Buffer.from(bytes);
  expect([...buf.subarray(0, 8)]).toEqual([137, 80, 78, 71, 13, 10, 26, 10]);
  let at = 8;
  const chunks = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at);
    const type = buf.toString('latin1', at + 4, at + 8);
    expect(buf.readUInt32BE(at + 8 + len)).toBe(crc32(bytes, at + 4, at + 8 + len));
    chunks.push({ type, body: buf.subarray(at + 8, at + 8 + len) });
    at += 12 + len;
  }
  expect(chunks.map((c) => c.type)).toEqual(['IHDR', 'IDAT', 'IEND']);
  const ihdr = chunks[0].body;
  const width = ihdr.readUInt32BE(0);
  const height = ihdr.readUInt32BE(4);
  expect([...ihdr.subarray(8)]).toEqual([8, 6, 0, 0, 0]);
  const raw = inflateSync(chunks[1].body);
  const data = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++) {
    expect(raw[y * (width * 4 + 1)]).toBe(0);
    data.set(raw.subarray(y * (width * 4 + 1) + 1, (y + 1) * (width * 4 + 1)), y * width * 4);
  }
  return { width, height, data };
}

const solid = (w, h, c) => {
  const f = new Uint8ClampedArray(w * h * 4);
  for (let i = 0; i < f.length; i += 4) f.set(c, i);
  return f;
};
const A = solid(16, 16, [255, 0, 0, 255]);
const B = solid(16, 16, [0, 255, 0, 255]);
const C = solid(16, 16, [0, 0, 255, 255]);
const D = solid(16, 16, [9, 9, 9, 128]);
const doc = (frames, times, extra = {}) => ({ w: 16, h: 16, frames, times, interpolate: false, current: 0, ...extra });

describe('deflate and PNG', () => {
  let seed = 7;
  const rnd = () => {
    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
    return seed >> 16;
  };
  it.each([
    ['empty', new Uint8Array(0)],
    ['one byte', new Uint8Array([42])],
    ['random', Uint8Array.from({ length: 5000 }, () => rnd() & 255)],
    ['long runs', new Uint8Array(70000).fill(3)],
    ['repeats beyond the window', Uint8Array.from({ length: 100000 }, (_, i) => (i % 40000 < 20 ? i & 255 : (i * 7) & 63))],
    ['all byte values', Uint8Array.from({ length: 1024 }, (_, i) => i & 255)],
  ])('raw deflate of %s inflates back', (_, data) => {
    const back = inflateRawSync(deflateRaw(data));
    expect(back.length).toBe(data.length);
    expect(back.equals(Buffer.from(data.buffer, data.byteOffset, data.length))).toBe(true);
  });

  it('writes an RGBA8 PNG that keeps every byte, semi-transparent pixels included', () => {
    const data = Uint8ClampedArray.from({ length: 5 * 3 * 4 }, (_, i) => (i * 37) & 255);
    const back = readPng(encodePng(5, 3, data));
    expect(back).toEqual({ width: 5, height: 3, data });
  });

  it('refuses a picture whose bytes do not match its size', () => {
    expect(() => encodePng(2, 2, new Uint8ClampedArray(15))).toThrow('Nieprawidłowy obraz 2×2');
    expect(() => encodePng(0, 2, new Uint8ClampedArray(0))).toThrow();
  });

  it.each([0, 1, 2, 3, 4, 5, 200])('Base64 of %d bytes is standard and padded', (n) => {
    const bytes = Uint8Array.from({ length: n }, (_, i) => (i * 91 + 250) & 255);
    expect(toBase64(bytes)).toBe(Buffer.from(bytes).toString('base64'));
  });
});

describe('export of the strip and its animation', () => {
  it.each([
    ['four distinct frames at time 2', [A, B, C, D], [2, 2, 2, 2], {}, { frametime: 2 }, 4],
    ['four distinct frames at time 1', [A, B, C, D], [1, 1, 1, 1], {}, {}, 4],
    ['A, B, A at time 1', [A, B, A], [1, 1, 1], {}, { frames: [0, 1, 0] }, 2],
    ['times 2, 2, 5', [A, B, C], [2, 2, 5], {}, { frametime: 2, frames: [0, 1, { index: 2, time: 5 }] }, 3],
    ['times 1, 3', [A, B], [1, 3], {}, { frames: [0, { index: 1, time: 3 }] }, 2],
    ['times 3, 1, 1, 3 (first met wins the tie)', [A, B, C, D], [3, 1, 1, 3], {}, { frametime: 3, frames: [0, { index: 1, time: 1 }, { index: 2, time: 1 }, 3] }, 4],
    ['interpolated', [A, B], [4, 4], { interpolate: true }, { frametime: 4, interpolate: true }, 2],
    ['out of order', [B, A, B, A], [1, 1, 1, 1], {}, { frames: [0, 1, 0, 1] }, 2],
  ])('%s', (_, frames, times, extra, animation, distinct) => {
    const out = exportStrip(doc(frames, times, extra));
    expect(out.animation).toEqual(animation);
    expect(out.strip.width).toBe(16);
    expect(out.strip.height).toBe(16 * distinct);
  });

  it('stacks the distinct frames top to bottom in first-occurrence order', () => {
    const { strip } = exportStrip(doc([B, A, B, C], [1, 1, 1, 1]));
    const size = 16 * 16 * 4;
    expect([strip.data.subarray(0, size), strip.data.subarray(size, 2 * size), strip.data.subarray(2 * size)]).toEqual([B, A, C]);
  });

  it('a single frame has no animation; a 16×32 frame exports its width and height', () => {
    expect(exportStrip(doc([A], [7])).animation).toBeNull();
    const tall = solid(16, 32, [1, 2, 3, 4]);
    const out = exportStrip({ w: 16, h: 32, frames: [tall, solid(16, 32, [5, 6, 7, 8])], times: [1, 1], interpolate: false, current: 0 });
    expect(out.animation).toEqual({ width: 16, height: 32 });
    expect(out.strip.height).toBe(64);
  });
});

describe('cutting a strip by its animation', () => {
  const strip = (w, n) => {
    const data = new Uint8ClampedArray(w * w * n * 4);
    for (let i = 0; i < n; i++) data.fill(i + 1, i * w * w * 4, (i + 1) * w * w * 4);
    return { width: w, height: w * n, data };
  };
  const marks = (d) => d.frames.map((f) => f[0]);

  it.each([
    ['an empty animation', {}, [1, 2, 3, 4], [1, 1, 1, 1], false],
    ['frames 3, 0, 7 (7 is outside)', { frames: [3, 0, 7] }, [4, 1], [1, 1], false],
    ['frametime and objects', { frametime: 3, frames: [{ index: 1, time: 5 }, { index: 2 }, 0, { index: 0, time: 0 }] }, [2, 3, 1, 1], [5, 3, 3, 1], false],
    ['an index used twice', { frames: [2, 2], interpolate: true }, [3, 3], [1, 1], true],
    ['only bad entries', { frames: [9, -1, 'x', { time: 2 }] }, [1], [1], false],
    ['frametime 0', { frametime: 0 }, [1, 2, 3, 4], [1, 1, 1, 1], false],
  ])('%s', (_, anim, expected, times, interpolate) => {
    const d = cutStrip(strip(16, 4), anim);
    expect([d.w, d.h]).toEqual([16, 16]);
    expect(marks(d)).toEqual(expected);
    expect(d.times).toEqual(times);
    expect(d.interpolate).toBe(interpolate);
  });

  it('keeps at most 64 frames, each a separate copy', () => {
    const d = cutStrip(strip(2, 2), { frames: Array.from({ length: 70 }, (_, i) => i % 2) });
    expect(d.frames).toHaveLength(64);
    d.frames[0][0] = 99;
    expect(d.frames[2][0]).toBe(1);
  });

  it.each([
    ['width only', { width: 8 }, [8, 32], 2],
    ['height only', { height: 8 }, [16, 8], 4],
    ['both', { width: 8, height: 8 }, [8, 8], 8],
    ['neither', {}, [16, 16], 2],
  ])('frame size with %s', (_, anim, size, count) => {
    const d = cutStrip({ width: 16, height: 32, data: new Uint8ClampedArray(16 * 32 * 4) }, anim);
    expect([d.w, d.h]).toEqual(size);
    expect(d.frames).toHaveLength(count);
  });

  it('reads a grid left to right, then top to bottom', () => {
    const pic = { width: 4, height: 4, data: new Uint8ClampedArray(64) };
    for (let y = 0; y < 4; y++) for (let x = 0; x < 4; x++) pic.data[(y * 4 + x) * 4] = (y >> 1) * 2 + (x >> 1);
    const d = cutStrip(pic, { width: 2, height: 2 });
    expect(marks(d)).toEqual([0, 1, 2, 3]);
  });

  it.each([
    ['no .mcmeta', null, 1],
    ['not JSON', '{"animation": {', 1],
    ['no animation', '{"texture": {}}', 1],
    ['animation as an array', '{"animation": []}', 1],
    ['animation', '{"animation": {}}', 4],
  ])('a 16×64 picture with %s', (_, text, frames) => {
    expect(documentFromPicture(strip(16, 4), text).frames).toHaveLength(frames);
    expect(animationOf(text) === null).toBe(frames === 1);
  });

  it('what is exported cuts back into the same frames and times', () => {
    const d = doc([A, B, A, C], [2, 2, 5, 2], { interpolate: true });
    const { strip: s, animation } = exportStrip(d);
    const back = documentFromPicture(s, JSON.stringify({ animation }));
    expect(back.frames).toEqual(d.frames);
    expect(back.times).toEqual(d.times);
    expect(back.interpolate).toBe(true);
  });
});

describe('frame transforms', () => {
  // 2×3 frame with the pixel number in the red byte
  const w = 2;
  const h = 3;
  const f = Uint8ClampedArray.from({ length: 24 }, (_, i) => (i % 4 === 0 ? i / 4 : 0));
  const reds = (g) => Array.from({ length: g.length / 4 }, (_, i) => g[i * 4]);
  it.each([
    ['flip horizontal', flipH(f, w, h), [1, 0, 3, 2, 5, 4]],
    ['flip vertical', flipV(f, w, h), [4, 5, 2, 3, 0, 1]],
    ['resample to 4×3', resample(f, w, h, 4, 3), [0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5]],
    ['resample to 1×1', resample(f, w, h, 1, 1), [0]],
  ])('%s', (_, out, expected) => expect(reds(out)).toEqual(expected));

  it('rotates a square frame clockwise and refuses others', () => {
    const sq = Uint8ClampedArray.from({ length: 16 }, (_, i) => (i % 4 === 0 ? i / 4 + 1 : 0));
    expect(reds(rotate90(sq, 2, 2))).toEqual([3, 1, 4, 2]);
    expect(rotate90(new Uint8ClampedArray(16 * 32 * 4), 16, 32)).toBeNull();
  });
});

describe('playback', () => {
  it.each([
    [[2, 3], 0, 0, 0],
    [[2, 3], 1, 0, 0.5],
    [[2, 3], 2, 1, 0],
    [[2, 3], 4, 1, 2 / 3],
    [[2, 3], 5, 0, 0],
    [[2, 3], 12, 1, 0],
    [[1], 7, 0, 0],
  ])('times %j at tick %d show frame %d at %d', (times, tick, index, fraction) => {
    const pos = playbackPosition(times, tick);
    expect(pos.index).toBe(index);
    expect(pos.fraction).toBeCloseTo(fraction, 6);
  });

  it('blends each byte by the fraction', () => {
    expect([...blendFrames(Uint8ClampedArray.of(0, 100, 255, 0), Uint8ClampedArray.of(255, 0, 255, 255), 0.5)]).toEqual([128, 50, 255, 128]);
  });
});
