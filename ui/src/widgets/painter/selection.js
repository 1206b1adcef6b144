// The painter's selection: a rectangle, the floating layer lifted from it, and the shared clipboard.
import { cropPicture } from './frames.js';
import { TRANSPARENT, setPixel } from './tools.js';

// One clipboard for every painter of the window, kept while the page lives.
let clipboard = null;
export const painterClipboard = {
  get: () => clipboard,
  set: (value) => {
    clipboard = value;
  },
};

const inside = (r, x, y) => r && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;

const rectOf = (fl) => ({ x: fl.x, y: fl.y, w: fl.w, h: fl.h });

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

// Clears the part of the rectangle inside the frame; answers how many pixels were not clear before.
function clearRect(frame, fw, fh, { x, y, w, h }) {
  let n = 0;
  for (let yy = Math.max(0, y); yy < Math.min(fh, y + h); yy++) {
    for (let xx = Math.max(0, x); xx < Math.min(fw, x + w); xx++) {
      const i = (yy * fw + xx) * 4;
      if (frame[i] | frame[i + 1] | frame[i + 2] | frame[i + 3]) n++;
      setPixel(frame, fw, xx, yy, TRANSPARENT);
    }
  }
  return n;
}

const cropCurrent = (doc, { x, y, w, h }) => cropPicture({ width: doc.w, height: doc.h, data: doc.frames[doc.current] }, x, y, w, h);

// The selection commands on the painter; answers the select tool's pointer handlers.
export function installSelection(p, { history, changed }) {
  const lift = () => {
    if (p.floating || !p.selection) return;
    const data = cropCurrent(p.doc, p.selection);
    clearRect(history.editable(), p.doc.w, p.doc.h, p.selection);
    p.floating = { ...rectOf(p.selection), data };
  };

  // Puts a floating selection down on the current frame; the rectangle stays.
  p.putDown = () => {
    if (!p.floating) return false;
    const fl = p.floating;
    p.floating = null;
    composeFloating(history.editable(), p.doc.w, p.doc.h, fl);
    p.selection = rectOf(fl);
    history.record();
    changed();
    return true;
  };

  p.clearSelection = () => {
    p.putDown();
    p.selection = null;
    changed();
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
    const { w, h } = p.selection;
    painterClipboard.set({ data: cropCurrent(p.doc, p.selection), w, h });
    return true;
  };

  p.deleteSelection = () => {
    if (p.floating) {
      p.floating = null;
      history.record();
    } else if (p.selection) {
      if (clearRect(history.editable(), p.doc.w, p.doc.h, p.selection)) history.record();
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
    p.selection = rectOf(p.floating);
    changed();
  };

  // The select tool: a press inside the selection lifts and moves it, elsewhere starts a new rectangle;
  // a click without a drag clears it.
  const down = (x, y) => {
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

  const move = (x, y) => {
    const s = p.stroke;
    if (s.move) {
      p.floating.x = s.fx + x - s.gx;
      p.floating.y = s.fy + y - s.gy;
      p.selection = rectOf(p.floating);
      return;
    }
    if (x !== s.ax || y !== s.ay) s.dragged = true;
    p.selection = { x: Math.min(s.ax, x), y: Math.min(s.ay, y), w: Math.abs(x - s.ax) + 1, h: Math.abs(y - s.ay) + 1 };
  };

  const up = (s) => {
    if (!s.move && !s.dragged) p.selection = null;
  };

  return { down, move, up };
}
