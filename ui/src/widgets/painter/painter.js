// The painter's document with its history, tools, selection and exports; no React, no browser API.
import { autoOutline, autoShade, colorStep, isCompleteHex, noiseInk, parseHex, recolor, toHex } from './colorTools.js';
import {
  MAX_FRAMES,
  MAX_IMPORT,
  blankFrame,
  clampTime,
  cropPicture,
  documentFromPicture,
  exportStrip,
  flipH,
  flipV,
  framesEqual,
  isBlank,
  newDocument,
  resample,
  rotate90,
} from './frames.js';
import { pngBase64 } from '../../kits/png.js';
import { TRANSPARENT, brushPixels, floodFill, getPixel, linePoints, rectPixels, replaceColor, setPixel } from './tools.js';

export const MAX_HISTORY = 100;
export const MAX_RECENT = 8;
export const START_COLOR = '#3c44aa';

// One clipboard for every painter of the window, kept while the page lives.
let clipboard = null;
export const painterClipboard = {
  get: () => clipboard,
  set: (value) => {
    clipboard = value;
  },
};

const snapshot = (doc) => ({
  w: doc.w,
  h: doc.h,
  frames: [...doc.frames],
  times: [...doc.times],
  interpolate: doc.interpolate,
  current: doc.current,
});

const inside = (r, x, y) => r && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;

// Pixels of the floating layer whose alpha is not 0 drawn over the frame.
export function composeFloating(frame, w, h, fl) {
  for (let y = 0; y < fl.h; y++) {
    const ty = fl.y + y;
    if (ty < 0 || ty >= h) continue;
    for (let x = 0; x < fl.w; x++) {
      const tx = fl.x + x;
      if (tx < 0 || tx >= w) continue;
      const s = (y * fl.w + x) * 4;
      if (fl.data[s + 3] === 0) continue;
      frame.set(fl.data.subarray(s, s + 4), (ty * w + tx) * 4);
    }
  }
  return frame;
}

export function createPainter({ size = 16, lockFrames = false, random = Math.random } = {}) {
  const p = {
    doc: newDocument(size),
    lockFrames,
    entries: [],
    index: -1,
    baseline: null,
    selection: null,
    floating: null,
    preview: null,
    stroke: null,
    recent: [],
    tool: 'pencil',
    color: START_COLOR,
    baseColor: START_COLOR,
    opacity: 255,
    brush: 1,
    noise: 0,
    mirrorH: false,
    mirrorV: false,
  };
  let owned = new Set();
  const listeners = new Set();
  const changed = () => listeners.forEach((fn) => fn());

  p.subscribe = (fn) => {
    listeners.add(fn);
    return () => listeners.delete(fn);
  };

  // The current frame, copied first when an undo entry shares it.
  const editable = () => {
    const { doc } = p;
    let f = doc.frames[doc.current];
    if (!owned.has(f)) {
      f = new Uint8ClampedArray(f);
      doc.frames[doc.current] = f;
      owned.add(f);
    }
    return f;
  };

  // An entry of the document as it is; frames in entries are never written again, so the
  // working document paints on its own copy of the current frame.
  const detach = () => {
    const entry = snapshot(p.doc);
    const copy = new Uint8ClampedArray(p.doc.frames[p.doc.current]);
    p.doc.frames[p.doc.current] = copy;
    owned = new Set([copy]);
    return entry;
  };

  const record = () => {
    const entry = detach();
    p.entries = p.entries.slice(0, p.index + 1);
    p.entries.push(entry);
    if (p.entries.length > MAX_HISTORY) p.entries.shift();
    p.index = p.entries.length - 1;
    return entry;
  };

  const restore = (entry) => {
    const frames = [...entry.frames];
    frames[entry.current] = new Uint8ClampedArray(frames[entry.current]);
    p.doc = { w: entry.w, h: entry.h, frames, times: [...entry.times], interpolate: entry.interpolate, current: entry.current };
    owned = new Set([frames[entry.current]]);
  };

  p.load = (doc) => {
    p.doc = doc;
    p.entries = [];
    p.index = -1;
    p.selection = null;
    p.floating = null;
    p.preview = null;
    p.stroke = null;
    owned = new Set(doc.frames);
    p.baseline = record();
    changed();
  };
  p.loadNew = (side) => p.load(newDocument(side));
  p.loadPicture = (pic, mcmetaText) => p.load(documentFromPicture(pic, mcmetaText));

  p.canUndo = () => p.index > 0 || !!p.floating;
  p.canRedo = () => p.index < p.entries.length - 1;

  p.undo = () => {
    if (p.floating) {
      p.floating = null;
      p.selection = null;
      restore(p.entries[p.index]);
    } else if (p.index > 0) {
      p.index--;
      restore(p.entries[p.index]);
    } else return;
    p.preview = null;
    p.stroke = null;
    changed();
  };

  p.redo = () => {
    if (p.floating) {
      p.floating = null;
      restore(p.entries[p.index]);
    }
    if (p.index < p.entries.length - 1) {
      p.index++;
      restore(p.entries[p.index]);
    }
    changed();
  };

  p.isDirty = () => {
    const b = p.baseline;
    const d = p.doc;
    if (p.floating || !b) return !!p.floating;
    if (b.w !== d.w || b.h !== d.h || b.frames.length !== d.frames.length || b.interpolate !== d.interpolate) return true;
    if (b.times.some((t, i) => t !== d.times[i])) return true;
    return b.frames.some((f, i) => !framesEqual(f, d.frames[i]));
  };

  p.markSaved = () => {
    p.putDown();
    p.baseline = detach();
    changed();
  };

  // ---- settings

  p.set = (patch) => {
    if (patch.tool !== undefined && patch.tool !== p.tool && p.tool === 'select') p.putDown();
    Object.assign(p, patch);
    changed();
  };

  // Text of the hex field: "#" and up to six hex digits; a complete colour is also the shade row's base.
  p.setHexText = (text) => {
    let s = String(text).trim();
    if (!s.startsWith('#')) s = `#${s}`;
    if (!/^#[0-9a-f]{0,6}$/i.test(s)) return false;
    p.color = s;
    if (isCompleteHex(s)) p.baseColor = s.toLowerCase();
    changed();
    return true;
  };

  p.pickColor = (hex, opacity) => {
    p.color = hex;
    p.baseColor = hex;
    if (opacity !== undefined) p.opacity = opacity;
    changed();
  };

  const pushRecent = (hex) => {
    const c = toHex(...parseHex(hex));
    p.recent = [c, ...p.recent.filter((r) => r !== c)].slice(0, MAX_RECENT);
  };

  const plainInk = () => [...parseHex(p.color), p.opacity];

  // ---- painting

  const paintAt = (frame, x, y, erase) => {
    const s = p.stroke;
    const { w, h } = p.doc;
    for (const [px, py] of brushPixels(x, y, p.brush, w, h, p.mirrorH, p.mirrorV)) {
      if (p.tool === 'shade') {
        const k = py * w + px;
        if (s.touched.has(k)) continue;
        s.touched.add(k);
        const [r, g, b, a] = getPixel(frame, w, px, py);
        if (a === 0) continue;
        const [nr, ng, nb] = colorStep(r, g, b, erase ? 1 : -1, 0.07);
        if (nr !== r || ng !== g || nb !== b) s.changed = true;
        setPixel(frame, w, px, py, [nr, ng, nb, a]);
        continue;
      }
      const c = erase ? TRANSPARENT : s.ink(px, py);
      const before = getPixel(frame, w, px, py);
      if (before.some((v, i) => v !== c[i])) s.changed = true;
      setPixel(frame, w, px, py, c);
    }
  };

  const drawShape = () => {
    const s = p.stroke;
    const { w, h } = p.doc;
    const out = new Uint8ClampedArray(s.base);
    if (p.tool === 'line') {
      for (const [lx, ly] of linePoints(s.x0, s.y0, s.x, s.y)) {
        for (const [px, py] of brushPixels(lx, ly, p.brush, w, h, p.mirrorH, p.mirrorV)) {
          setPixel(out, w, px, py, s.erase ? TRANSPARENT : s.plain);
        }
      }
    } else {
      for (const [px, py] of rectPixels(s.x0, s.y0, s.x, s.y, p.tool === 'rectFill')) {
        if (px < w && py < h) setPixel(out, w, px, py, s.erase ? TRANSPARENT : s.ink(px, py));
      }
    }
    p.preview = out;
  };

  const newInk = () => {
    const seed = Math.floor(random() * 1e9);
    if (p.noise > 0) {
      const ink = noiseInk(p.color, p.opacity, p.noise);
      return (x, y) => ink(x, y, seed);
    }
    const c = plainInk();
    return () => c;
  };

  p.pointerDown = (x, y, button = 0) => {
    const erase = button === 2;
    const { doc } = p;
    switch (p.tool) {
      case 'pencil':
      case 'eraser':
      case 'shade': {
        p.stroke = { x, y, erase: erase || p.tool === 'eraser', ink: newInk(), touched: new Set(), changed: false };
        const f = editable();
        if (p.tool === 'shade') paintAt(f, x, y, erase);
        else paintAt(f, x, y, p.stroke.erase);
        break;
      }
      case 'line':
      case 'rect':
      case 'rectFill':
        p.stroke = { x0: x, y0: y, x, y, erase, ink: newInk(), plain: plainInk(), base: new Uint8ClampedArray(doc.frames[doc.current]) };
        drawShape();
        break;
      case 'fill': {
        const ink = erase ? () => TRANSPARENT : newInk();
        const plain = erase ? TRANSPARENT : p.noise > 0 ? null : plainInk();
        if (floodFill(editable(), doc.w, doc.h, x, y, ink, plain)) {
          if (!erase) pushRecent(p.color);
          record();
        }
        break;
      }
      case 'picker': {
        const [r, g, b, a] = getPixel(doc.frames[doc.current], doc.w, x, y);
        p.color = toHex(r, g, b);
        p.baseColor = p.color;
        p.opacity = a;
        p.tool = 'pencil';
        break;
      }
      case 'replace': {
        const from = getPixel(doc.frames[doc.current], doc.w, x, y);
        const to = erase ? TRANSPARENT : plainInk();
        let n = 0;
        doc.frames = doc.frames.map((f, i) => {
          const copy = new Uint8ClampedArray(f);
          const k = replaceColor(copy, from, to);
          n += k;
          return k ? copy : f;
        });
        if (n) {
          if (!erase) pushRecent(p.color);
          record();
        }
        break;
      }
      case 'select':
        selectDown(x, y);
        break;
      default:
    }
    changed();
  };

  p.pointerMove = (x, y) => {
    const s = p.stroke;
    if (!s) return;
    if (p.tool === 'select') {
      selectMove(x, y);
    } else if (p.tool === 'pencil' || p.tool === 'eraser' || p.tool === 'shade') {
      if (x === s.x && y === s.y) return;
      const f = editable();
      const pts = linePoints(s.x, s.y, x, y).slice(1);
      for (const [lx, ly] of pts) paintAt(f, lx, ly, s.erase);
      s.x = x;
      s.y = y;
    } else if (s.base) {
      if (x === s.x && y === s.y) return;
      s.x = x;
      s.y = y;
      drawShape();
    }
    changed();
  };

  p.pointerUp = () => {
    const s = p.stroke;
    if (!s) return;
    p.stroke = null;
    if (p.tool === 'select') {
      selectUp(s);
    } else if (s.base) {
      const out = p.preview;
      p.preview = null;
      if (!framesEqual(out, s.base)) {
        p.doc.frames[p.doc.current] = out;
        owned.add(out);
        if (!s.erase) pushRecent(p.color);
        record();
      }
    } else if (s.changed) {
      if (!s.erase && p.tool !== 'shade') pushRecent(p.color);
      record();
    }
    changed();
  };

  // ---- selection

  const lift = () => {
    if (p.floating || !p.selection) return;
    const { x, y, w, h } = p.selection;
    const { doc } = p;
    const data = cropPicture({ width: doc.w, height: doc.h, data: doc.frames[doc.current] }, x, y, w, h);
    const f = editable();
    for (let yy = Math.max(0, y); yy < Math.min(doc.h, y + h); yy++) {
      for (let xx = Math.max(0, x); xx < Math.min(doc.w, x + w); xx++) setPixel(f, doc.w, xx, yy, TRANSPARENT);
    }
    p.floating = { x, y, w, h, data };
  };

  // Puts a floating selection down on the current frame; the rectangle stays.
  p.putDown = () => {
    if (!p.floating) return false;
    const fl = p.floating;
    p.floating = null;
    composeFloating(editable(), p.doc.w, p.doc.h, fl);
    p.selection = { x: fl.x, y: fl.y, w: fl.w, h: fl.h };
    record();
    changed();
    return true;
  };

  p.clearSelection = () => {
    p.putDown();
    p.selection = null;
    changed();
  };

  const selectDown = (x, y) => {
    const fl = p.floating;
    if (inside(fl, x, y) || (!fl && inside(p.selection, x, y))) {
      lift();
      p.stroke = { move: true, gx: x, gy: y, fx: p.floating.x, fy: p.floating.y };
      return;
    }
    p.putDown();
    p.stroke = { move: false, ax: x, ay: y, dragged: false };
    p.selection = { x, y, w: 1, h: 1 };
  };

  const selectMove = (x, y) => {
    const s = p.stroke;
    if (s.move) {
      p.floating.x = s.fx + x - s.gx;
      p.floating.y = s.fy + y - s.gy;
      p.selection = { x: p.floating.x, y: p.floating.y, w: p.floating.w, h: p.floating.h };
      return;
    }
    if (x !== s.ax || y !== s.ay) s.dragged = true;
    p.selection = { x: Math.min(s.ax, x), y: Math.min(s.ay, y), w: Math.abs(x - s.ax) + 1, h: Math.abs(y - s.ay) + 1 };
  };

  const selectUp = (s) => {
    if (!s.move && !s.dragged) p.selection = null;
  };

  p.selectAll = () => {
    p.putDown();
    p.tool = 'select';
    p.selection = { x: 0, y: 0, w: p.doc.w, h: p.doc.h };
    changed();
  };

  p.copy = () => {
    if (p.floating) {
      painterClipboard.set({ data: new Uint8ClampedArray(p.floating.data), w: p.floating.w, h: p.floating.h });
      return true;
    }
    if (!p.selection) return false;
    const { x, y, w, h } = p.selection;
    const { doc } = p;
    painterClipboard.set({ data: cropPicture({ width: doc.w, height: doc.h, data: doc.frames[doc.current] }, x, y, w, h), w, h });
    return true;
  };

  p.deleteSelection = () => {
    if (p.floating) {
      p.floating = null;
      record();
    } else if (p.selection) {
      const { x, y, w, h } = p.selection;
      const f = editable();
      let n = 0;
      for (let yy = Math.max(0, y); yy < Math.min(p.doc.h, y + h); yy++) {
        for (let xx = Math.max(0, x); xx < Math.min(p.doc.w, x + w); xx++) {
          const i = (yy * p.doc.w + xx) * 4;
          if (f[i] | f[i + 1] | f[i + 2] | f[i + 3]) n++;
          setPixel(f, p.doc.w, xx, yy, TRANSPARENT);
        }
      }
      if (n) record();
    } else return;
    changed();
  };

  p.cut = () => {
    if (!p.copy()) return;
    p.deleteSelection();
  };

  p.paste = () => {
    const c = painterClipboard.get();
    if (!c) return;
    p.putDown();
    const x = p.selection ? p.selection.x : 0;
    const y = p.selection ? p.selection.y : 0;
    p.floating = { x, y, w: c.w, h: c.h, data: new Uint8ClampedArray(c.data) };
    p.selection = { x, y, w: c.w, h: c.h };
    p.tool = 'select';
    changed();
  };

  p.moveSelection = (dx, dy) => {
    if (!p.selection && !p.floating) return;
    lift();
    p.floating.x += dx;
    p.floating.y += dy;
    p.selection = { x: p.floating.x, y: p.floating.y, w: p.floating.w, h: p.floating.h };
    changed();
  };

  // ---- frames

  const frameEdit = (fn) => {
    if (p.lockFrames) return false;
    p.putDown();
    if (fn() === false) return false;
    record();
    changed();
    return true;
  };

  p.addFrame = (copy = true) =>
    frameEdit(() => {
      const { doc } = p;
      if (doc.frames.length >= MAX_FRAMES) return false;
      const src = doc.frames[doc.current];
      const f = copy ? new Uint8ClampedArray(src) : blankFrame(doc.w, doc.h);
      doc.frames.splice(doc.current + 1, 0, f);
      doc.times.splice(doc.current + 1, 0, doc.times[doc.current]);
      doc.current += 1;
      owned.add(f);
    });

  p.deleteFrame = () =>
    frameEdit(() => {
      const { doc } = p;
      if (doc.frames.length <= 1) return false;
      doc.frames.splice(doc.current, 1);
      doc.times.splice(doc.current, 1);
      doc.current = Math.min(doc.current, doc.frames.length - 1);
    });

  p.moveFrame = (from, to) =>
    frameEdit(() => {
      const { doc } = p;
      const n = doc.frames.length;
      if (from === to || from < 0 || to < 0 || from >= n || to >= n) return false;
      const currentFrame = doc.frames[doc.current];
      const [f] = doc.frames.splice(from, 1);
      const [t] = doc.times.splice(from, 1);
      doc.frames.splice(to, 0, f);
      doc.times.splice(to, 0, t);
      doc.current = doc.frames.indexOf(currentFrame);
    });

  p.setTime = (t) =>
    frameEdit(() => {
      const v = clampTime(t);
      if (p.doc.times[p.doc.current] === v) return false;
      p.doc.times[p.doc.current] = v;
    });

  p.setAllTimes = (t) =>
    frameEdit(() => {
      const v = clampTime(t);
      if (p.doc.times.every((x) => x === v)) return false;
      p.doc.times = p.doc.times.map(() => v);
    });

  p.toggleInterpolate = () =>
    frameEdit(() => {
      p.doc.interpolate = !p.doc.interpolate;
    });

  p.setCurrent = (i) => {
    if (i < 0 || i >= p.doc.frames.length || i === p.doc.current) return;
    p.putDown();
    p.selection = null;
    p.doc.current = i;
    owned = new Set();
    changed();
  };

  // ---- whole-frame operations (each one undo entry)

  const replaceCurrent = (fn) => {
    p.putDown();
    const { doc } = p;
    const out = fn(doc.frames[doc.current], doc.w, doc.h);
    if (!out || framesEqual(out, doc.frames[doc.current])) return false;
    doc.frames[doc.current] = out;
    owned.add(out);
    record();
    changed();
    return true;
  };

  p.flipH = () => replaceCurrent(flipH);
  p.flipV = () => replaceCurrent(flipV);
  p.canRotate = () => p.doc.w === p.doc.h;
  p.rotate = () => replaceCurrent(rotate90);
  p.clearFrame = () => replaceCurrent((f, w, h) => blankFrame(w, h));
  p.autoOutline = () => replaceCurrent(autoOutline);
  p.autoShade = () => replaceCurrent(autoShade);

  p.recolor = (hex) => {
    p.putDown();
    const { doc } = p;
    const out = recolor(doc.frames, hex);
    if (out.every((f, i) => framesEqual(f, doc.frames[i]))) return false;
    doc.frames = out;
    owned.add(out[doc.current]);
    record();
    changed();
    return true;
  };

  p.resize = (side) => {
    const { doc } = p;
    if (doc.w === side && doc.h === side) return false;
    p.putDown();
    p.selection = null;
    doc.frames = doc.frames.map((f) => resample(f, doc.w, doc.h, side, side));
    doc.w = side;
    doc.h = side;
    record();
    changed();
    return true;
  };

  // A picture {width, height, data} from a file: the frame itself, a fragment to move, or a new size.
  p.importPicture = (picture) => {
    const pic =
      picture.width > MAX_IMPORT || picture.height > MAX_IMPORT
        ? {
          width: Math.min(MAX_IMPORT, picture.width),
          height: Math.min(MAX_IMPORT, picture.height),
          data: cropPicture(picture, 0, 0, Math.min(MAX_IMPORT, picture.width), Math.min(MAX_IMPORT, picture.height)),
        }
        : picture;
    p.putDown();
    const { doc } = p;
    if (pic.width === doc.w && pic.height === doc.h) {
      doc.frames[doc.current] = new Uint8ClampedArray(pic.data);
      owned.add(doc.frames[doc.current]);
      record();
      changed();
      return 'frame';
    }
    if (pic.width <= doc.w && pic.height <= doc.h) {
      p.floating = { x: 0, y: 0, w: pic.width, h: pic.height, data: new Uint8ClampedArray(pic.data) };
      p.selection = { x: 0, y: 0, w: pic.width, h: pic.height };
      p.tool = 'select';
      changed();
      return 'floating';
    }
    p.selection = null;
    if (p.lockFrames) {
      // A fixed series keeps its frames: all take the picture's size, the current one is the picture.
      doc.frames = doc.frames.map((f, i) =>
        i === doc.current ? new Uint8ClampedArray(pic.data) : resample(f, doc.w, doc.h, pic.width, pic.height));
    } else {
      doc.frames = [new Uint8ClampedArray(pic.data)];
      doc.times = [doc.times[0]];
      doc.interpolate = false;
      doc.current = 0;
    }
    doc.w = pic.width;
    doc.h = pic.height;
    owned.add(doc.frames[doc.current]);
    record();
    changed();
    return 'document';
  };

  // ---- what the owner reads

  p.frameView = (i = p.doc.current) => {
    const { doc } = p;
    if (i !== doc.current) return doc.frames[i];
    const base = p.preview ?? doc.frames[i];
    if (!p.floating) return base;
    return composeFloating(new Uint8ClampedArray(base), doc.w, doc.h, p.floating);
  };

  p.isEmpty = () => !p.floating && p.doc.frames.every(isBlank);
  p.size = () => ({ width: p.doc.w, height: p.doc.h });

  p.exportStrip = () => {
    p.putDown();
    return exportStrip(p.doc);
  };
  p.exportPngBase64 = () => {
    const { strip } = p.exportStrip();
    return pngBase64(strip.width, strip.height, strip.data);
  };
  p.exportAnimation = () => p.exportStrip().animation;
  p.exportFrames = () => {
    p.putDown();
    const { doc } = p;
    const b = p.baseline;
    const sameSize = b && b.w === doc.w && b.h === doc.h;
    return doc.frames.map((f, i) => (sameSize && i < b.frames.length && framesEqual(f, b.frames[i]) ? null : pngBase64(doc.w, doc.h, f)));
  };

  p.loadNew(size);
  return p;
}
