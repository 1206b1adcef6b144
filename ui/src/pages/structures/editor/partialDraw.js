// Screen rectangles of world boxes, for drawing again only the part of the canvas that changed:
// rectangles are [x0, y0, x1, y1] in drawing-buffer pixels from the bottom left (as GL's scissor).

// Pixels added on each side: lines and edges may touch the pixel beside a projected corner.
export const EDGE = 2;

// The rectangle the box [min, max] (objects with x, y, z or arrays) covers on a canvas of width ×
// height seen through `m` (projection × view, 16 numbers by columns), widened by `edge`; null when a
// corner is not in front of the camera (the box may then cover any part of the canvas).
export function screenRect(min, max, m, width, height, edge = EDGE) {
  const lo = Array.isArray(min) ? min : [min.x, min.y, min.z];
  const hi = Array.isArray(max) ? max : [max.x, max.y, max.z];
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (let c = 0; c < 8; c++) {
    const x = c & 1 ? hi[0] : lo[0], y = c & 2 ? hi[1] : lo[1], z = c & 4 ? hi[2] : lo[2];
    const w = m[3] * x + m[7] * y + m[11] * z + m[15];
    if (!(w > 1e-6)) return null;
    const sx = ((m[0] * x + m[4] * y + m[8] * z + m[12]) / w + 1) * 0.5 * width;
    const sy = ((m[1] * x + m[5] * y + m[9] * z + m[13]) / w + 1) * 0.5 * height;
    if (sx < x0) x0 = sx;
    if (sx > x1) x1 = sx;
    if (sy < y0) y0 = sy;
    if (sy > y1) y1 = sy;
  }
  return [Math.floor(x0) - edge, Math.floor(y0) - edge, Math.ceil(x1) + edge, Math.ceil(y1) + edge];
}

// The smallest rectangle holding both (null holds everything).
export const unite = (a, b) => (!a || !b ? null
  : [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])]);

// Whether two rectangles share a pixel (null meets everything).
export const meets = (a, b) => !a || !b || (a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]);

// The part of a rectangle on the canvas, or an empty one ([0, 0, 0, 0]) when none of it is.
export function clip(rect, width, height) {
  const r = rect || [0, 0, width, height];
  const out = [Math.max(0, r[0]), Math.max(0, r[1]), Math.min(width, r[2]), Math.min(height, r[3])];
  return out[0] < out[2] && out[1] < out[3] ? out : [0, 0, 0, 0];
}

// The rectangle of a list of boxes ([min, max] pairs), clipped to the canvas; null when one of them
// may cover any part of it.
export function boxesRect(boxes, m, width, height) {
  let rect;
  for (const [min, max] of boxes) {
    const r = screenRect(min, max, m, width, height);
    if (!r) return null;
    rect = rect ? unite(rect, r) : r;
  }
  return rect ? clip(rect, width, height) : [0, 0, 0, 0];
}

// The canvas cut into cols × rows rectangles that cover it exactly, each pixel once.
export function tiles(width, height, cols, rows) {
  const out = [];
  const at = (i, n, size) => Math.round((i * size) / n);
  for (let j = 0; j < rows; j++) {
    for (let i = 0; i < cols; i++) {
      const r = [at(i, cols, width), at(j, rows, height), at(i + 1, cols, width), at(j + 1, rows, height)];
      if (r[0] < r[2] && r[1] < r[3]) out.push(r);
    }
  }
  return out;
}

// The two halves of a rectangle, cut across its longer side.
export function halve(r) {
  if (r[2] - r[0] >= r[3] - r[1]) {
    const x = Math.floor((r[0] + r[2]) / 2);
    return [[r[0], r[1], x, r[3]], [x, r[1], r[2], r[3]]];
  }
  const y = Math.floor((r[1] + r[3]) / 2);
  return [[r[0], r[1], r[2], y], [r[0], y, r[2], r[3]]];
}

export const area = (r) => Math.max(0, r[2] - r[0]) * Math.max(0, r[3] - r[1]);

// Draws a picture of width × height as tiles (drawTile(rect) for each), a few per turn of the page:
// a turn ends once `budget` ms of drawing are spent, and a tile that would cost more than that (at the
// dearest recent rate per pixel) is halved first, down to tiles of minSide. done() follows the last
// tile; the answer stops the drawing (also from inside drawTile).
export function drawTiled(width, height, drawTile, done, {
  budget = 60, grid = 4, minSide = 64, now = () => performance.now(),
  later = (fn) => setTimeout(fn, 0), cancel = clearTimeout,
} = {}) {
  const left = tiles(width, height, grid, grid);
  let rate = 0;
  let timer = null;
  let stopped = false;
  const turn = () => {
    timer = null;
    const start = now();
    let n = 0;
    while (!stopped && left.length) {
      const next = left[0];
      const cost = rate * area(next);
      // Before any cost is known, a small first tile.
      const dear = rate ? cost > budget : area(next) * 64 > width * height;
      if (dear && Math.max(next[2] - next[0], next[3] - next[1]) >= 2 * minSide) {
        left.splice(0, 1, ...halve(next));
        continue;
      }
      if (n && now() - start + cost > budget) break;
      left.shift();
      const at = now();
      drawTile(next);
      n++;
      // The dearest rate seen, fading: one tile slowed by other work does not halve every tile after it.
      rate = Math.max(rate * 0.75, (now() - at) / area(next));
    }
    if (stopped) return;
    if (left.length) { timer = later(turn); return; }
    stopped = true;
    done();
  };
  timer = later(turn);
  return () => { stopped = true; if (timer !== null) cancel(timer); timer = null; };
}
