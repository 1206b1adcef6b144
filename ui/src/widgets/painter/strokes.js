// What each painting tool does with a press, a drag and a release on a pixel of the current frame.
import { colorStep, noiseInk, parseHex, toHex } from './colorTools.js';
import { framesEqual } from './frames.js';
import { TRANSPARENT, brushPixels, floodFill, getPixel, linePoints, rectPixels, replaceColor, setPixel } from './tools.js';

const BRUSHES = new Set(['pencil', 'eraser', 'shade']);

// One brush dab; the shade tool steps each pixel once per stroke, darker, or lighter when erasing.
function paintAt(p, frame, x, y, erase) {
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
}

// A line or rectangle is drawn on a copy of the frame as it was at the press.
function drawShape(p) {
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
}

// select: the select tool's pointer handlers {down, move, up}.
export function installStrokes(p, { history, changed, pushRecent, random, select }) {
  const plainInk = () => [...parseHex(p.color), p.opacity];

  // A stroke's ink: the colour, or a noise of its shades fixed for the stroke.
  const newInk = () => {
    const seed = Math.floor(random() * 1e9);
    if (p.noise > 0) {
      const ink = noiseInk(p.color, p.opacity, p.noise);
      return (x, y) => ink(x, y, seed);
    }
    const c = plainInk();
    return () => c;
  };

  const brushDown = (x, y, erase) => {
    p.stroke = { x, y, erase: erase || p.tool === 'eraser', ink: newInk(), touched: new Set(), changed: false };
    paintAt(p, history.editable(), x, y, p.stroke.erase);
  };

  const shapeDown = (x, y, erase) => {
    const { doc } = p;
    p.stroke = { x0: x, y0: y, x, y, erase, ink: newInk(), plain: plainInk(), base: new Uint8ClampedArray(doc.frames[doc.current]) };
    drawShape(p);
  };

  const fillDown = (x, y, erase) => {
    const { doc } = p;
    const ink = erase ? () => TRANSPARENT : newInk();
    const plain = erase ? TRANSPARENT : p.noise > 0 ? null : plainInk();
    if (floodFill(history.editable(), doc.w, doc.h, x, y, ink, plain)) {
      if (!erase) pushRecent(p.color);
      history.record();
    }
  };

  const pickerDown = (x, y) => {
    const { doc } = p;
    const [r, g, b, a] = getPixel(doc.frames[doc.current], doc.w, x, y);
    p.color = toHex(r, g, b);
    p.baseColor = p.color;
    p.opacity = a;
    p.tool = 'pencil';
  };

  // Every frame: the pressed pixel's colour becomes the ink, or clear with the right button.
  const replaceDown = (x, y, erase) => {
    const { doc } = p;
    const from = getPixel(doc.frames[doc.current], doc.w, x, y);
    const to = erase ? TRANSPARENT : plainInk();
    let n = 0;
    doc.frames = doc.frames.map((f) => {
      const copy = new Uint8ClampedArray(f);
      const k = replaceColor(copy, from, to);
      n += k;
      return k ? copy : f;
    });
    if (n) {
      if (!erase) pushRecent(p.color);
      history.record();
    }
  };

  const PRESS = {
    pencil: brushDown,
    eraser: brushDown,
    shade: brushDown,
    line: shapeDown,
    rect: shapeDown,
    rectFill: shapeDown,
    fill: fillDown,
    picker: pickerDown,
    replace: replaceDown,
    select: (x, y) => select.down(x, y),
  };

  // button 2 (the right one) erases, or lightens with the shade tool.
  p.pointerDown = (x, y, button = 0) => {
    if (Object.hasOwn(PRESS, p.tool)) PRESS[p.tool](x, y, button === 2);
    changed();
  };

  p.pointerMove = (x, y) => {
    const s = p.stroke;
    if (!s) return;
    if (p.tool === 'select') {
      select.move(x, y);
    } else if (BRUSHES.has(p.tool)) {
      if (x === s.x && y === s.y) return;
      const f = history.editable();
      for (const [lx, ly] of linePoints(s.x, s.y, x, y).slice(1)) paintAt(p, f, lx, ly, s.erase);
      s.x = x;
      s.y = y;
    } else if (s.base) {
      if (x === s.x && y === s.y) return;
      s.x = x;
      s.y = y;
      drawShape(p);
    }
    changed();
  };

  p.pointerUp = () => {
    const s = p.stroke;
    if (!s) return;
    p.stroke = null;
    if (p.tool === 'select') {
      select.up(s);
    } else if (s.base) {
      const out = p.preview;
      p.preview = null;
      if (!framesEqual(out, s.base)) {
        p.doc.frames[p.doc.current] = out;
        history.own(out);
        if (!s.erase) pushRecent(p.color);
        history.record();
      }
    } else if (s.changed) {
      if (!s.erase && p.tool !== 'shade') pushRecent(p.color);
      history.record();
    }
    changed();
  };
}

