import { inflateSync } from 'node:zlib';
import { beforeEach, describe, expect, it } from 'vitest';
import { noiseInk } from '../colorTools.js';
import { MAX_HISTORY, createPainter, painterClipboard } from '../painter.js';
import { brushPixels, floodFill, linePoints, pointerPixel } from '../tools.js';

const px = (p, x, y, i = p.doc.current) => [...p.doc.frames[i].subarray((y * p.doc.w + x) * 4, (y * p.doc.w + x) * 4 + 4)];
const RED = [255, 0, 0, 255];
const BLUE = [0, 0, 255, 255];
const CLEAR = [0, 0, 0, 0];
const dot = (p, x, y, button = 0) => {
  p.pointerDown(x, y, button);
  p.pointerUp();
};
const painted = (p, i = p.doc.current) => {
  const out = [];
  for (let y = 0; y < p.doc.h; y++) for (let x = 0; x < p.doc.w; x++) if (px(p, x, y, i)[3]) out.push(`${x},${y}`);
  return out;
};
const picture = (w, h, c) => {
  const data = new Uint8ClampedArray(w * h * 4);
  for (let i = 0; i < data.length; i += 4) data.set(c, i);
  return { width: w, height: h, data };
};
const decodeStrip = (b64) => {
  const buf = Buffer.from(b64, 'base64');
  const width = buf.readUInt32BE(16);
  const height = buf.readUInt32BE(20);
  const idat = buf.indexOf('IDAT');
  const raw = inflateSync(buf.subarray(idat + 4, idat + 4 + buf.readUInt32BE(idat - 4)));
  return { width, height, raw };
};

const painter = (opts) => createPainter({ random: () => 0.5, ...opts });
beforeEach(() => painterClipboard.set(null));

describe('a new painter', () => {
  it('is one transparent frame of the start size at time 1, clean, with the start settings', () => {
    const p = painter({ size: 32 });
    expect(p.size()).toEqual({ width: 32, height: 32 });
    expect(p.doc.times).toEqual([1]);
    expect(p.isEmpty()).toBe(true);
    expect(p.isDirty()).toBe(false);
    expect([p.tool, p.color, p.baseColor, p.opacity, p.brush, p.noise]).toEqual(['pencil', '#3c44aa', '#3c44aa', 255, 1, 0]);
    expect(p.canUndo()).toBe(false);
    expect(p.exportAnimation()).toBeNull();
  });
});

describe('painting tools', () => {
  it.each([
    ['size 1', 5, 5, 1, false, false, ['5,5']],
    ['size 2 reaches right and down', 5, 5, 2, false, false, ['5,5', '6,5', '5,6', '6,6']],
    ['size 3 centred', 5, 5, 3, false, false, ['4,4', '5,4', '6,4', '4,5', '5,5', '6,5', '4,6', '5,6', '6,6']],
    ['cut at the edge', 0, 0, 3, false, false, ['0,0', '1,0', '0,1', '1,1']],
    ['horizontal mirror', 1, 2, 1, true, false, ['1,2', '14,2']],
    ['vertical mirror', 1, 2, 1, false, true, ['1,2', '1,13']],
    ['both mirrors', 1, 2, 1, true, true, ['1,2', '14,2', '1,13', '14,13']],
    ['mirror on the middle line', 7, 0, 2, true, false, ['7,0', '8,0', '7,1', '8,1']],
  ])('brush %s', (_, x, y, size, mh, mv, expected) => {
    const got = brushPixels(x, y, size, 16, 16, mh, mv).map(([a, b]) => `${a},${b}`).sort();
    expect(got).toEqual([...expected].sort());
  });

  it.each([
    [[0, 0, 3, 0], [[0, 0], [1, 0], [2, 0], [3, 0]]],
    [[0, 0, 2, 2], [[0, 0], [1, 1], [2, 2]]],
    [[3, 1, 0, 0], [[3, 1], [2, 1], [1, 0], [0, 0]]],
    [[2, 2, 2, 2], [[2, 2]]],
  ])('line %j', (args, expected) => expect(linePoints(...args)).toEqual(expected));

  it.each([
    ['left edge', 100, 0, 1, [0, 0]],
    ['middle of one tile', 180, 180, 1, [8, 8]],
    ['past the right edge', 260, 0, 1, [15, 0]],
    ['second tile of the 3×3 view', 100 + 160 / 3 + 1, 0, 3, [0, 0]],
    ['last tile, last pixel', 259.9, 259.9, 3, [15, 15]],
  ])('pointer pixel: %s', (_, cx, cy, tiles, expected) => {
    expect(pointerPixel(cx, cy, { left: 100, top: 100, width: 160, height: 160 }, 16, 16, tiles)).toEqual(expected);
  });

  it('keeps a fast pencil stroke connected and records it once', () => {
    const p = painter({ size: 8 });
    p.pointerDown(0, 0);
    p.pointerMove(4, 2);
    p.pointerMove(4, 2);
    p.pointerUp();
    expect(painted(p)).toEqual(['0,0', '1,1', '2,1', '3,2', '4,2']);
    expect(px(p, 0, 0)).toEqual([60, 68, 170, 255]);
    expect(p.entries).toHaveLength(2);
    expect(p.recent).toEqual(['#3c44aa']);
  });

  it('erases with the right button and with the eraser, without touching the recent colours', () => {
    const p = painter({ size: 4 });
    p.set({ tool: 'fill' });
    dot(p, 0, 0);
    p.set({ tool: 'pencil' });
    dot(p, 1, 1, 2);
    p.set({ tool: 'eraser' });
    dot(p, 2, 2);
    expect(px(p, 1, 1)).toEqual(CLEAR);
    expect(px(p, 2, 2)).toEqual(CLEAR);
    expect(painted(p)).toHaveLength(14);
    expect(p.recent).toEqual(['#3c44aa']);
  });

  it('paints the opacity as alpha and noise as shades of the ramp', () => {
    const p = painter({ size: 4 });
    p.set({ opacity: 100, noise: 2 });
    p.set({ tool: 'fill' });
    dot(p, 0, 0);
    const ink = noiseInk('#3c44aa', 100, 2);
    const seed = Math.floor(0.5 * 1e9);
    for (let y = 0; y < 4; y++) for (let x = 0; x < 4; x++) expect(px(p, x, y)).toEqual(ink(x, y, seed));
  });

  it('fill with the pixel\'s own colour changes nothing and records nothing', () => {
    const p = painter({ size: 4 });
    p.set({ tool: 'fill', color: '#ff0000' });
    dot(p, 0, 0);
    const before = p.doc.frames[0].slice();
    dot(p, 3, 3);
    expect(p.doc.frames[0]).toEqual(before);
    expect(p.entries).toHaveLength(2);
  });

  it('fills the 4-connected area only', () => {
    const p = painter({ size: 3 });
    p.set({ color: '#ff0000' });
    p.pointerDown(0, 1);
    p.pointerMove(1, 1);
    p.pointerMove(1, 0);
    p.pointerUp();
    p.set({ tool: 'fill', color: '#0000ff' });
    dot(p, 0, 0);
    expect(px(p, 0, 0)).toEqual(BLUE);
    expect(px(p, 2, 0)).toEqual(CLEAR);
    expect(px(p, 2, 2)).toEqual(CLEAR);
  });

  // Walls (W) cut the picture; the fill (F) from S stays inside its region and never steps across
  // the picture's left or right edge into the neighbouring row.
  it.each([
    ['stops at the right edge instead of wrapping into the next row', ['WWS', '.WW'], ['WWF', '.WW']],
    ['stops at the left edge instead of wrapping into the row above', ['WW.', 'SWW'], ['WW.', 'FWW']],
    ['reaches around a wall', ['S.W', 'W..'], ['FFW', 'WFF']],
  ])('flood fill %s', (_, rows, expected) => {
    const w = rows[0].length;
    const frame = new Uint8ClampedArray(w * rows.length * 4);
    let start;
    rows.forEach((row, y) => [...row].forEach((c, x) => {
      if (c === 'W') frame.set(RED, (y * w + x) * 4);
      if (c === 'S') start = [x, y];
    }));
    expect(floodFill(frame, w, rows.length, ...start, () => BLUE, BLUE)).toBe(true);
    const at = (i) => (frame[i * 4] === 255 ? 'W' : frame[i * 4 + 2] === 255 ? 'F' : '.');
    expect(rows.map((row, y) => [...row].map((_c, x) => at(y * w + x)).join(''))).toEqual(expected);
  });

  it('previews lines and rectangles on a copy and writes them on release', () => {
    const p = painter({ size: 5 });
    for (const [tool, expected] of [
      ['line', ['0,0', '1,1', '2,2']],
      ['rect', ['0,0', '1,0', '2,0', '0,1', '2,1', '0,2', '1,2', '2,2']],
      ['rectFill', ['0,0', '1,0', '2,0', '0,1', '1,1', '2,1', '0,2', '1,2', '2,2']],
    ]) {
      p.clearFrame();
      p.set({ tool });
      p.pointerDown(0, 0);
      p.pointerMove(4, 4);
      p.pointerMove(2, 2);
      expect(painted(p)).toEqual([]);
      expect(p.frameView()[3]).toBe(255);
      p.pointerUp();
      expect(painted(p).sort()).toEqual([...expected].sort());
    }
  });

  it('picks a colour with its alpha as the opacity and returns to the pencil', () => {
    const p = painter({ size: 2 });
    p.set({ color: '#12ab34', opacity: 77 });
    dot(p, 1, 1);
    p.set({ tool: 'picker', color: '#000000', opacity: 255 });
    dot(p, 1, 1);
    expect([p.tool, p.color, p.opacity, p.baseColor]).toEqual(['pencil', '#12ab34', 77, '#12ab34']);
  });

  it('replaces a colour in every frame, and with the right button makes it transparent', () => {
    const p = painter({ size: 2 });
    p.set({ color: '#ff0000' });
    dot(p, 0, 0);
    p.addFrame(true);
    dot(p, 1, 1);
    p.set({ tool: 'replace', color: '#0000ff' });
    dot(p, 0, 0);
    expect([px(p, 0, 0, 0), px(p, 0, 0, 1), px(p, 1, 1, 1)]).toEqual([BLUE, BLUE, BLUE]);
    expect(px(p, 1, 0, 0)).toEqual(CLEAR);
    dot(p, 1, 1, 2);
    expect(p.isEmpty()).toBe(true);
  });

  it('shades each pixel once per stroke, darker with the left button, lighter with the right', () => {
    const p = painter({ size: 4 });
    p.set({ tool: 'fill', color: '#808080' });
    dot(p, 0, 0);
    p.set({ tool: 'shade' });
    p.pointerDown(0, 0);
    p.pointerMove(3, 0);
    p.pointerMove(0, 0);
    p.pointerUp();
    const dark = px(p, 0, 0);
    expect(px(p, 3, 0)).toEqual(dark);
    expect(dark[0]).toBeLessThan(128);
    expect(px(p, 0, 1)).toEqual([128, 128, 128, 255]);
    dot(p, 0, 1, 2);
    expect(px(p, 0, 1)[0]).toBeGreaterThan(128);
    p.clearFrame();
    dot(p, 2, 2);
    expect(px(p, 2, 2)).toEqual(CLEAR);
    expect(p.recent).toEqual(['#808080']);
  });

  it('keeps 8 recent colours, newest first, without duplicates', () => {
    const p = painter({ size: 16 });
    const colours = ['#000001', '#000002', '#000003', '#000004', '#000005', '#000006', '#000007', '#000008', '#000009', '#000003'];
    colours.forEach((c, i) => {
      p.set({ color: c });
      dot(p, i, 0);
    });
    expect(p.recent).toEqual(['#000003', '#000009', '#000008', '#000007', '#000006', '#000005', '#000004', '#000002']);
  });

  it('accepts a partly typed hex colour and makes only a complete one the base', () => {
    const p = painter();
    expect(p.setHexText('#12')).toBe(true);
    expect([p.color, p.baseColor]).toEqual(['#12', '#3c44aa']);
    expect(p.setHexText('12AB34')).toBe(true);
    expect([p.color, p.baseColor]).toEqual(['#12AB34', '#12ab34']);
    expect(p.setHexText('#12ab345')).toBe(false);
    expect(p.setHexText('#zz')).toBe(false);
    expect(p.color).toBe('#12AB34');
  });
});

describe('undo, redo and the saved baseline', () => {
  it('undoes and redoes strokes and tells dirtiness against the baseline', () => {
    const p = painter({ size: 4 });
    dot(p, 0, 0);
    dot(p, 1, 0);
    expect(p.isDirty()).toBe(true);
    p.undo();
    expect(painted(p)).toEqual(['0,0']);
    p.undo();
    expect(p.isDirty()).toBe(false);
    p.undo();
    expect(p.canUndo()).toBe(false);
    p.redo();
    p.redo();
    expect(painted(p)).toEqual(['0,0', '1,0']);
    p.markSaved();
    expect(p.isDirty()).toBe(false);
    p.undo();
    expect(p.isDirty()).toBe(true);
    p.redo();
    expect(p.isDirty()).toBe(false);
  });

  it('discards the entries above after an undo', () => {
    const p = painter({ size: 4 });
    dot(p, 0, 0);
    dot(p, 1, 0);
    p.undo();
    dot(p, 2, 0);
    expect(p.canRedo()).toBe(false);
    p.redo();
    expect(painted(p)).toEqual(['0,0', '2,0']);
  });

  it('keeps 100 entries: the 101st drops the oldest', () => {
    const p = painter({ size: 16 });
    for (let i = 0; i < MAX_HISTORY; i++) dot(p, i % 16, Math.floor(i / 16));
    expect(p.entries).toHaveLength(MAX_HISTORY);
    while (p.canUndo()) p.undo();
    expect(painted(p)).toEqual(['0,0']);
    expect(p.isDirty()).toBe(true);
  });

  it('shares unchanged frames between entries and never lets painting change an older entry', () => {
    const p = painter({ size: 2 });
    p.addFrame(false);
    p.addFrame(false);
    p.setCurrent(0);
    dot(p, 0, 0);
    p.setCurrent(2);
    dot(p, 1, 1);
    const [e1, e2] = p.entries.slice(-2);
    expect(e2.frames[1]).toBe(e1.frames[1]);
    p.setCurrent(0);
    dot(p, 1, 0);
    p.undo();
    p.undo();
    expect(p.doc.current).toBe(0);
    expect([painted(p, 0), painted(p, 1), painted(p, 2)]).toEqual([['0,0'], [], []]);
    p.redo();
    p.redo();
    expect([painted(p, 0), painted(p, 2)]).toEqual([['0,0', '1,0'], ['1,1']]);
  });

  it.each([
    ['deleting the current frame', (p) => p.deleteFrame()],
    ['deleting the frame before', (p) => { p.setCurrent(0); p.deleteFrame(); }],
    ['moving the frame', (p) => p.moveFrame(1, 0)],
    ['undo and redo', (p) => { p.undo(); p.redo(); }],
    ['marking saved', (p) => p.markSaved()],
  ])('painting after %s never changes an older entry', (_, step) => {
    const p = painter({ size: 2 });
    p.addFrame(false);
    dot(p, 0, 0);
    const copyOf = (e) => e.frames.map((f) => [...f]);
    const kept = p.entries.map(copyOf);
    step(p);
    const baseline = copyOf(p.baseline);
    dot(p, 1, 1);
    p.set({ tool: 'fill', color: '#ff0000' });
    dot(p, 1, 0);
    expect(p.entries.slice(0, kept.length).map(copyOf)).toEqual(kept);
    expect(copyOf(p.baseline)).toEqual(baseline);
    expect(p.isDirty()).toBe(true);
  });

  it.each([
    ['a time', (p) => p.setTime(5)],
    ['every time', (p) => p.setAllTimes(3)],
    ['interpolation', (p) => p.toggleInterpolate()],
    ['the frame order', (p) => p.moveFrame(0, 1)],
    ['a floating selection', (p) => { painterClipboard.set({ data: new Uint8ClampedArray(4), w: 1, h: 1 }); p.paste(); }],
    ['the size', (p) => p.resize(32)],
  ])('a change of %s makes the document dirty', (_, change) => {
    const p = painter({ size: 16 });
    dot(p, 0, 0);
    p.addFrame(false);
    p.markSaved();
    change(p);
    expect(p.isDirty()).toBe(true);
  });

  it('exports only the frames changed since the baseline', () => {
    const p = painter({ size: 4, lockFrames: false });
    p.addFrame(false);
    p.addFrame(false);
    p.markSaved();
    p.setCurrent(1);
    dot(p, 0, 0);
    const out = p.exportFrames();
    expect(out[0]).toBeNull();
    expect(out[2]).toBeNull();
    expect(decodeStrip(out[1])).toMatchObject({ width: 4, height: 4 });
    p.resize(16);
    expect(p.exportFrames().every((f) => typeof f === 'string')).toBe(true);
  });
});

describe('frames and export', () => {
  it('exports a 4-frame strip with its .mcmeta animation', () => {
    const p = painter({ size: 16 });
    const colours = ['#ff0000', '#00ff00', '#0000ff', '#ffffff'];
    colours.forEach((c, i) => {
      if (i) p.addFrame(false);
      p.set({ tool: 'fill', color: c });
      dot(p, 0, 0);
    });
    p.setAllTimes(2);
    expect(p.doc.current).toBe(3);
    const { width, height, raw } = decodeStrip(p.exportPngBase64());
    expect([width, height]).toEqual([16, 64]);
    const rowStart = (y) => y * (16 * 4 + 1) + 1;
    expect([0, 16, 32, 48].map((y) => [...raw.subarray(rowStart(y), rowStart(y) + 4)])).toEqual([
      [255, 0, 0, 255], [0, 255, 0, 255], [0, 0, 255, 255], [255, 255, 255, 255],
    ]);
    expect(p.exportAnimation()).toEqual({ frametime: 2 });
    p.setAllTimes(1);
    expect(p.exportAnimation()).toEqual({});
  });

  it('adds frames after the current one with its time, up to 64', () => {
    const p = painter({ size: 2 });
    p.setTime(7);
    dot(p, 0, 0);
    expect(p.addFrame(true)).toBe(true);
    expect([p.doc.current, p.doc.times, painted(p)]).toEqual([1, [7, 7], ['0,0']]);
    p.setCurrent(0);
    p.addFrame(false);
    expect([p.doc.current, painted(p, 1), painted(p, 2)]).toEqual([1, [], ['0,0']]);
    while (p.doc.frames.length < 64) expect(p.addFrame(false)).toBe(true);
    expect(p.addFrame(true)).toBe(false);
    expect(p.doc.frames).toHaveLength(64);
  });

  it('deletes the current frame but never the last one', () => {
    const p = painter({ size: 2 });
    expect(p.deleteFrame()).toBe(false);
    p.addFrame(false);
    p.setTime(4);
    expect(p.deleteFrame()).toBe(true);
    expect([p.doc.frames.length, p.doc.current, p.doc.times]).toEqual([1, 0, [1]]);
  });

  it('moves a frame and the current frame follows', () => {
    const p = painter({ size: 1 });
    p.set({ color: '#010000' });
    dot(p, 0, 0);
    for (const c of ['#020000', '#030000']) {
      p.addFrame(false);
      p.set({ color: c });
      dot(p, 0, 0);
    }
    p.setCurrent(0);
    p.moveFrame(0, 2);
    expect(p.doc.frames.map((f) => f[0])).toEqual([2, 3, 1]);
    expect(p.doc.current).toBe(2);
    p.moveFrame(1, 0);
    expect(p.doc.frames.map((f) => f[0])).toEqual([3, 2, 1]);
    expect(p.doc.current).toBe(2);
  });

  it.each([[0, 1], [1.4, 1], [1.6, 2], [1200, 1200], [5000, 1200], ['x', 1]])('time %j is stored as %d', (t, v) => {
    const p = painter({ size: 1 });
    p.addFrame(false);
    p.setTime(50);
    p.setTime(t);
    expect(p.doc.times[1]).toBe(v);
  });

  it('refuses frame changes for a fixed series', () => {
    const p = painter({ size: 2, lockFrames: true });
    p.loadPicture(picture(2, 4, RED), '{"animation":{}}');
    expect([p.addFrame(), p.deleteFrame(), p.moveFrame(0, 1), p.setTime(5), p.setAllTimes(5), p.toggleInterpolate()]).toEqual(
      [false, false, false, false, false, false],
    );
    expect(p.doc.frames).toHaveLength(2);
    expect(p.isDirty()).toBe(false);
  });

  it('loads a strip by its .mcmeta with the baseline at the loaded document', () => {
    const p = painter();
    const pic = picture(16, 64, RED);
    p.loadPicture(pic, '{"animation":{"frames":[3,0,7],"frametime":4}}');
    expect([p.doc.frames.length, p.doc.w, p.doc.h, p.doc.times]).toEqual([2, 16, 16, [4, 4]]);
    expect(p.isDirty()).toBe(false);
    expect(p.canUndo()).toBe(false);
    p.loadPicture(pic, 'garbage');
    expect([p.doc.w, p.doc.h, p.doc.frames.length]).toEqual([16, 64, 1]);
  });
});

describe('selection and the clipboard', () => {
  it('drags a rectangle with both corners, clears it on a click without dragging', () => {
    const p = painter({ size: 16 });
    p.set({ tool: 'select' });
    p.pointerDown(5, 6);
    p.pointerMove(2, 3);
    p.pointerUp();
    expect(p.selection).toEqual({ x: 2, y: 3, w: 4, h: 4 });
    p.pointerDown(10, 10);
    p.pointerUp();
    expect(p.selection).toBeNull();
  });

  it('lifts and moves the selected pixels, puts them down as one entry, undo puts them back', () => {
    const p = painter({ size: 8 });
    p.set({ color: '#ff0000' });
    dot(p, 1, 1);
    p.set({ tool: 'select' });
    p.pointerDown(0, 0);
    p.pointerMove(2, 2);
    p.pointerUp();
    p.pointerDown(1, 1);
    p.pointerMove(4, 3);
    p.pointerUp();
    expect(painted(p)).toEqual([]);
    expect(p.floating).toMatchObject({ x: 3, y: 2, w: 3, h: 3 });
    expect(p.isDirty()).toBe(true);
    expect(p.isEmpty()).toBe(false);
    p.undo();
    expect([p.floating, p.selection, painted(p)]).toEqual([null, null, ['1,1']]);
    p.selection = { x: 0, y: 0, w: 3, h: 3 };
    p.moveSelection(1, 0);
    p.moveSelection(0, 1);
    p.putDown();
    expect(painted(p)).toEqual(['2,2']);
    p.undo();
    expect(painted(p)).toEqual(['1,1']);
  });

  it('pastes a 4×4 clipboard floating at the selection corner; its transparent pixels keep what lies under them', () => {
    const a = painter({ size: 4 });
    a.set({ color: '#0000ff' });
    dot(a, 0, 0);
    a.selectAll();
    a.copy();
    const b = painter({ size: 16 });
    b.set({ tool: 'fill', color: '#ff0000' });
    dot(b, 0, 0);
    b.set({ tool: 'select' });
    b.pointerDown(5, 6);
    b.pointerMove(7, 7);
    b.pointerUp();
    b.set({ tool: 'pencil' });
    b.paste();
    expect(b.tool).toBe('select');
    expect(b.floating).toMatchObject({ x: 5, y: 6, w: 4, h: 4 });
    expect(b.frameView()[(6 * 16 + 5) * 4 + 2]).toBe(255);
    b.clearSelection();
    expect([px(b, 5, 6), px(b, 6, 6), px(b, 8, 9)]).toEqual([BLUE, RED, RED]);
    expect(b.selection).toBeNull();
  });

  it('cuts, deletes and drops the floating pixels', () => {
    const p = painter({ size: 4 });
    p.set({ tool: 'fill', color: '#ff0000' });
    dot(p, 0, 0);
    p.set({ tool: 'select' });
    p.pointerDown(0, 0);
    p.pointerMove(1, 0);
    p.pointerUp();
    p.cut();
    expect(painted(p)).toHaveLength(14);
    expect(painterClipboard.get()).toMatchObject({ w: 2, h: 1 });
    p.paste();
    p.deleteSelection();
    expect(p.floating).toBeNull();
    expect(painted(p)).toHaveLength(14);
    p.selection = { x: 0, y: 3, w: 4, h: 1 };
    p.deleteSelection();
    expect(painted(p)).toHaveLength(10);
  });

  it('puts the selection down when leaving the select tool, when selecting another frame and before every export', () => {
    const p = painter({ size: 4 });
    painterClipboard.set({ data: new Uint8ClampedArray([255, 0, 0, 255]), w: 1, h: 1 });
    p.paste();
    p.set({ tool: 'pencil' });
    expect([p.floating, painted(p)]).toEqual([null, ['0,0']]);
    p.addFrame(false);
    p.paste();
    p.setCurrent(0);
    expect([painted(p, 1), p.floating, p.selection]).toEqual([['0,0'], null, null]);
    p.paste();
    expect(p.exportAnimation()).toEqual({ frames: [0, 0] });
    expect(p.floating).toBeNull();
  });

  it('redo drops a floating selection first', () => {
    const p = painter({ size: 4 });
    dot(p, 0, 0);
    p.undo();
    painterClipboard.set({ data: new Uint8ClampedArray([255, 0, 0, 255]), w: 1, h: 1 });
    p.paste();
    p.redo();
    expect([p.floating, painted(p)]).toEqual([null, ['0,0']]);
  });
});

describe('transforms, resize and import', () => {
  it('rotates only square frames', () => {
    const p = painter();
    p.loadPicture(picture(16, 32, RED), null);
    expect(p.canRotate()).toBe(false);
    expect(p.rotate()).toBe(false);
    expect(p.entries).toHaveLength(1);
  });

  it('flips, rotates and clears the current frame, each one entry', () => {
    const p = painter({ size: 3 });
    dot(p, 0, 0);
    p.flipH();
    expect(painted(p)).toEqual(['2,0']);
    p.rotate();
    expect(painted(p)).toEqual(['2,2']);
    p.flipV();
    expect(painted(p)).toEqual(['2,0']);
    p.clearFrame();
    expect(painted(p)).toEqual([]);
    expect(p.entries).toHaveLength(6);
  });

  it('outlines, shades and recolours as undo entries', () => {
    const p = painter({ size: 5 });
    p.set({ color: '#3ab3da' });
    dot(p, 2, 2);
    p.autoOutline();
    expect(painted(p)).toHaveLength(5);
    p.autoShade();
    p.recolor('#d0263c');
    expect(px(p, 2, 2)[0]).toBeGreaterThan(px(p, 2, 2)[2]);
    p.undo();
    p.undo();
    p.undo();
    expect(painted(p)).toEqual(['2,2']);
  });

  it('resizes every frame by nearest neighbour', () => {
    const p = painter({ size: 2 });
    dot(p, 1, 0);
    p.addFrame(true);
    p.resize(4);
    expect([painted(p, 0), painted(p, 1)]).toEqual([['2,0', '3,0', '2,1', '3,1'], ['2,0', '3,0', '2,1', '3,1']]);
    expect(p.resize(4)).toBe(false);
  });

  it.each([
    ['exactly the frame size replaces the current frame', 16, 16, 'frame', [16, 16], 3],
    ['a smaller picture floats at 0, 0', 4, 4, 'floating', [16, 16], 3],
    ['a wider picture becomes the document as one frame', 32, 8, 'document', [32, 8], 1],
    ['a larger picture becomes the document as one frame', 32, 32, 'document', [32, 32], 1],
    ['a 600×600 picture is cut to 512×512', 600, 600, 'document', [512, 512], 1],
  ])('import: %s', (_, w, h, kind, size, frames) => {
    const p = painter({ size: 16 });
    p.addFrame(false);
    p.addFrame(false);
    p.setAllTimes(6);
    p.toggleInterpolate();
    p.setCurrent(1);
    expect(p.importPicture(picture(w, h, RED))).toBe(kind);
    expect([p.doc.w, p.doc.h]).toEqual(size);
    expect(p.doc.frames).toHaveLength(frames);
    if (kind === 'floating') {
      expect([p.tool, p.floating.x, p.floating.y, painted(p)]).toEqual(['select', 0, 0, []]);
    } else {
      expect(px(p, size[0] - 1, size[1] - 1)).toEqual(RED);
    }
    if (kind === 'document') expect([p.doc.times, p.doc.interpolate, p.doc.current]).toEqual([[6], false, 0]);
    if (kind === 'frame') expect([painted(p, 0), painted(p, 2)]).toEqual([[], []]);
  });

  it('import of a larger picture into a fixed series keeps every frame and its time', () => {
    const p = painter({ lockFrames: true });
    const strip = picture(16, 48, BLUE);
    strip.data.fill(0, 16 * 16 * 4);
    p.loadPicture(strip, '{"animation":{"frametime":3}}');
    p.setCurrent(1);
    expect(p.importPicture(picture(32, 32, RED))).toBe('document');
    expect([p.doc.frames.length, p.doc.times, p.doc.current, p.doc.w]).toEqual([3, [3, 3, 3], 1, 32]);
    expect([px(p, 31, 31, 0), px(p, 31, 31, 1), px(p, 31, 31, 2)]).toEqual([BLUE, RED, CLEAR]);
    expect(p.exportFrames().every((f) => typeof f === 'string')).toBe(true);
  });
});
