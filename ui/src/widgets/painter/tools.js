// Painting tools on one RGBA frame.

export { pointerPixel } from './stageView.js';

export const TRANSPARENT = [0, 0, 0, 0];

// Every point of a Bresenham line, both ends included.
export function linePoints(x0, y0, x1, y1) {
  const pts = [];
  const dx = Math.abs(x1 - x0);
  const dy = -Math.abs(y1 - y0);
  const sx = x0 < x1 ? 1 : -1;
  const sy = y0 < y1 ? 1 : -1;
  let err = dx + dy;
  let x = x0;
  let y = y0;
  for (;;) {
    pts.push([x, y]);
    if (x === x1 && y === y1) return pts;
    const e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// The pixels a brush puts down at (x, y): a square whose top-left is floor((size-1)/2) up and left,
// mirrored as asked, inside the frame, each once.
export function brushPixels(x, y, size, w, h, mirrorH = false, mirrorV = false) {
  const off = Math.floor((size - 1) / 2);
  const seen = new Set();
  const out = [];
  const add = (px, py) => {
    if (px < 0 || py < 0 || px >= w || py >= h) return;
    const k = py * w + px;
    if (seen.has(k)) return;
    seen.add(k);
    out.push([px, py]);
  };
  for (let dy = 0; dy < size; dy++) {
    for (let dx = 0; dx < size; dx++) {
      const px = x - off + dx;
      const py = y - off + dy;
      add(px, py);
      if (mirrorH) add(w - 1 - px, py);
      if (mirrorV) add(px, h - 1 - py);
      if (mirrorH && mirrorV) add(w - 1 - px, h - 1 - py);
    }
  }
  return out;
}

export function rectPixels(x0, y0, x1, y1, filled) {
  const [ax, bx] = x0 <= x1 ? [x0, x1] : [x1, x0];
  const [ay, by] = y0 <= y1 ? [y0, y1] : [y1, y0];
  const out = [];
  for (let y = ay; y <= by; y++) {
    for (let x = ax; x <= bx; x++) {
      if (filled || y === ay || y === by || x === ax || x === bx) out.push([x, y]);
    }
  }
  return out;
}

export function getPixel(frame, w, x, y) {
  const i = (y * w + x) * 4;
  return [frame[i], frame[i + 1], frame[i + 2], frame[i + 3]];
}

export function setPixel(frame, w, x, y, rgba) {
  const i = (y * w + x) * 4;
  frame[i] = rgba[0];
  frame[i + 1] = rgba[1];
  frame[i + 2] = rgba[2];
  frame[i + 3] = rgba[3];
}

const sameRgba = (frame, i, c) => frame[i] === c[0] && frame[i + 1] === c[1] && frame[i + 2] === c[2] && frame[i + 3] === c[3];

// 4-connected flood fill of the pixels equal to the pressed one; ink(x, y) gives each pixel's colour.
// Answers false when nothing changes (a plain ink equal to the pressed colour).
export function floodFill(frame, w, h, x, y, ink, plain) {
  const target = getPixel(frame, w, x, y);
  if (plain && sameRgba(frame, (y * w + x) * 4, plain)) return false;
  const done = new Uint8Array(w * h);
  const stack = [y * w + x];
  done[y * w + x] = 1;
  while (stack.length) {
    const k = stack.pop();
    const px = k % w;
    const py = (k - px) / w;
    setPixel(frame, w, px, py, ink(px, py));
    const next = [];
    if (px > 0) next.push(k - 1);
    if (px < w - 1) next.push(k + 1);
    if (py > 0) next.push(k - w);
    if (py < h - 1) next.push(k + w);
    for (const n of next) {
      if (done[n] || !sameRgba(frame, n * 4, target)) continue;
      done[n] = 1;
      stack.push(n);
    }
  }
  return true;
}

// Every pixel equal to the colour becomes the replacement; answers the number of pixels changed.
export function replaceColor(frame, from, to) {
  let n = 0;
  for (let i = 0; i < frame.length; i += 4) {
    if (!sameRgba(frame, i, from)) continue;
    frame[i] = to[0];
    frame[i + 1] = to[1];
    frame[i + 2] = to[2];
    frame[i + 3] = to[3];
    n++;
  }
  return n;
}

