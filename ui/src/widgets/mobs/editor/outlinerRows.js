// Which rows of the bone tree are drawn: the tree's order, row heights and the window in view.
import { boneOrder } from '../../../kits/mobs/mobModel.js';

// Bones from the roots with their depth in the tree.
export function treeOrder(doc) {
  const depth = new Map();
  return boneOrder(doc).map((b) => {
    const d = b.parent != null && depth.has(b.parent) ? depth.get(b.parent) + 1 : 0;
    depth.set(b.id, d);
    return [b, d];
  });
}

// Row heights before any is measured (and where nothing is laid out).
export const ROW_GUESS = { bone: 22, cube: 20 };
// Rows drawn beyond each edge of the view.
export const ROW_OVERSCAN = 30;

/**
 * The outliner's rows in view: order is [[bone, depth]], heights {bone, cube} in pixels, [top,
 * bottom) the part of the tree seen. Answers the bones to draw with their rows [from, to) (row 0 the
 * bone's own, row i + 1 its box i), the space above and below them and the tree's height; and
 * rowTop(boneIndex, row), where a row starts.
 */
export function rowWindow(order, heights, top, bottom, overscan = ROW_OVERSCAN) {
  const n = order.length;
  // Tops of each bone's rows: the bone rows and box rows before it.
  const starts = new Float64Array(n + 1);
  for (let j = 0; j < n; j++) starts[j + 1] = starts[j] + heights.bone + order[j][0].cubes.length * heights.cube;
  const total = starts[n];
  const rowTop = (j, row) => starts[j] + (row > 0 ? heights.bone + (row - 1) * heights.cube : 0);
  // The bone and row at a height: the last bone starting at or above it, then the row within.
  const at = (y) => {
    let lo = 0;
    let hi = n - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (starts[mid] <= y) lo = mid; else hi = mid - 1;
    }
    const inside = y - starts[lo];
    const row = inside < heights.bone ? 0 : 1 + Math.floor((inside - heights.bone) / heights.cube);
    return [lo, Math.min(row, order[lo]?.[0].cubes.length ?? 0)];
  };
  if (!n) return { bones: [], above: 0, below: 0, total, rowTop };
  // Steps of whole rows from a position, across bones.
  const step = ([j, row], by) => {
    let r = row + by;
    let b = j;
    while (r < 0 && b > 0) { b--; r += order[b][0].cubes.length + 1; }
    while (b < n - 1 && r > order[b][0].cubes.length) { r -= order[b][0].cubes.length + 1; b++; }
    return [b, Math.max(0, Math.min(r, order[b][0].cubes.length))];
  };
  const first = step(at(Math.max(0, top)), -overscan);
  const last = step(at(Math.max(0, bottom)), overscan);
  const bones = [];
  for (let j = first[0]; j <= last[0]; j++) {
    const from = j === first[0] ? first[1] : 0;
    const to = j === last[0] ? last[1] + 1 : order[j][0].cubes.length + 1;
    if (to > from) bones.push({ index: j, from, to });
  }
  const above = rowTop(first[0], first[1]);
  const end = last[1] + 1 > order[last[0]][0].cubes.length ? starts[last[0] + 1] : rowTop(last[0], last[1] + 1);
  return { bones, above, below: total - end, total, rowTop };
}
