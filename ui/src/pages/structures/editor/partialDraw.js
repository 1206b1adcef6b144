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
