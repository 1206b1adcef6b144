// The block face a ray meets first, found by walking the volume's cells along the ray and testing
// only the quads of the blocks in them (as the meshes draw them: opaque quads from their front,
// translucent ones from both sides), instead of every triangle of the meshes on the ray's way.
import { positionKey } from '../lib/blockVolume.js';

// The nearest quad of a baked block (cell at x, y, z) the ray meets, as {distance, point, normal}.
function hitQuads(b, x, y, z, o, d, best) {
  const { pos, count, translucent } = b;
  for (let q = 0; q < count; q++) {
    const s = q * 12;
    // Triangles 0 3 2 and 0 2 1 of the quad, as the index buffer has them.
    for (const [i, j, k] of TRIANGLES) {
      const ax = pos[s + i] + x, ay = pos[s + i + 1] + y, az = pos[s + i + 2] + z;
      const e1x = pos[s + j] + x - ax, e1y = pos[s + j + 1] + y - ay, e1z = pos[s + j + 2] + z - az;
      const e2x = pos[s + k] + x - ax, e2y = pos[s + k + 1] + y - ay, e2z = pos[s + k + 2] + z - az;
      const nx = e1y * e2z - e1z * e2y, ny = e1z * e2x - e1x * e2z, nz = e1x * e2y - e1y * e2x;
      let dn = d[0] * nx + d[1] * ny + d[2] * nz;
      if (dn === 0 || (dn > 0 && !translucent[q])) continue;
      let sign = -1;
      if (dn > 0) sign = 1;
      else dn = -dn;
      const dx = o[0] - ax, dy = o[1] - ay, dz = o[2] - az;
      // Barycentric coordinates through the triple products (as three.js's Ray.intersectTriangle).
      const b1 = sign * (d[0] * (dy * e2z - dz * e2y) + d[1] * (dz * e2x - dx * e2z) + d[2] * (dx * e2y - dy * e2x));
      if (b1 < 0) continue;
      const b2 = sign * (d[0] * (e1y * dz - e1z * dy) + d[1] * (e1z * dx - e1x * dz) + d[2] * (e1x * dy - e1y * dx));
      if (b2 < 0 || b1 + b2 > dn) continue;
      const t = -sign * (dx * nx + dy * ny + dz * nz) / dn;
      if (t < 0 || (best && t >= best.distance)) continue;
      // The normal as three.js gives a face (not turned toward the ray).
      const len = Math.hypot(nx, ny, nz) || 1;
      best = { distance: t, point: [o[0] + d[0] * t, o[1] + d[1] * t, o[2] + d[2] * t], normal: [nx / len, ny / len, nz / len] };
    }
  }
  return best;
}
const TRIANGLES = [[0, 9, 6], [0, 6, 3]];

// The first block face the ray (origin o, unit direction d) meets among the volume's blocks at or
// below sliceY, as {distance, point, normal}, or null. `bakedOf(state)` answers a block's quads
// ({pos, count, translucent}, positions within the cell).
export function pickBlock(volume, bakedOf, o, d, sliceY = null) {
  const bounds = volume.bounds();
  if (!bounds) return null;
  const lo = bounds.min;
  const hi = [bounds.max[0] + 1, (sliceY === null ? bounds.max[1] : Math.min(bounds.max[1], sliceY)) + 1, bounds.max[2] + 1];
  if (hi[1] <= lo[1]) return null;
  // The part of the ray inside the bounds (widened a little: a model may reach out of its cell).
  let t0 = 0, t1 = Infinity;
  for (let i = 0; i < 3; i++) {
    const a = lo[i] - 1, b = hi[i] + 1;
    if (d[i] === 0) {
      if (o[i] < a || o[i] > b) return null;
      continue;
    }
    let ta = (a - o[i]) / d[i], tb = (b - o[i]) / d[i];
    if (ta > tb) [ta, tb] = [tb, ta];
    t0 = Math.max(t0, ta);
    t1 = Math.min(t1, tb);
  }
  if (t0 > t1) return null;
  // Cell by cell from where the ray enters (Amanatides and Woo's walk).
  const p = [0, 1, 2].map((i) => o[i] + d[i] * t0);
  const cell = p.map((v, i) => Math.min(hi[i], Math.max(lo[i] - 1, Math.floor(v))));
  const step = d.map((v) => (v > 0 ? 1 : v < 0 ? -1 : 0));
  const next = [0, 1, 2].map((i) => (step[i] === 0 ? Infinity : (cell[i] + (step[i] > 0 ? 1 : 0) - o[i]) / d[i]));
  const delta = d.map((v) => (v === 0 ? Infinity : Math.abs(1 / v)));
  const { blocks, palette } = volume;
  let best = null;
  for (let guard = 0; guard < 100000; guard++) {
    const [x, y, z] = cell;
    if ((sliceY === null || y <= sliceY) && x >= lo[0] && y >= lo[1] && z >= lo[2] && x < hi[0] && y < hi[1] && z < hi[2]) {
      const id = blocks.get(positionKey(x, y, z));
      if (id !== undefined) {
        const b = bakedOf(palette[id]);
        if (b && b.count) best = hitQuads(b, x, y, z, o, d, best);
      }
    }
    const axis = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
    const leave = next[axis];
    // A hit within the cells walked so far is the nearest: the rest of the ray lies beyond them.
    if (best && best.distance <= leave) return best;
    if (leave > t1) return best;
    cell[axis] += step[axis];
    next[axis] += delta[axis];
  }
  return best;
}
