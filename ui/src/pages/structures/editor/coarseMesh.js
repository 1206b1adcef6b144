// A coarse stand-in for a large structure while the camera moves on a software renderer: each cell
// of C × C × C blocks becomes one cube in the average colour of its visible blocks' top textures,
// with the faces between two filled cells dropped.
import { faceNames, faceShade } from '../../../widgets/models/blockFaces.js';
import { Kinds, SHARED_QUADS, drain, volumeGridSteps } from './sectionMesh.js';

// [r, g, b] (0..1) averaged over the pixels of RGBA data that are not fully transparent; null when none is.
export function averageColour(data) {
  let r = 0, g = 0, b = 0, n = 0;
  for (let i = 0; i < data.length; i += 4) {
    if (!data[i + 3]) continue;
    r += data[i]; g += data[i + 1]; b += data[i + 2]; n++;
  }
  return n ? [r / n / 255, g / n / 255, b / n / 255] : null;
}

// The quad that shows a baked block from above: the one culled by the block above, else the highest
// level face looking up, else the first.
function topQuad(b) {
  const up = faceNames.indexOf('up');
  let best = -1, bestY = -Infinity;
  for (let q = 0; q < b.count; q++) {
    if (b.cull[q] === up) return q;
    const p = b.pos, s = q * 12;
    const y = p[s + 1];
    if (p[s + 4] === y && p[s + 7] === y && p[s + 10] === y && y > bestY) { best = q; bestY = y; }
  }
  return best >= 0 ? best : 0;
}

// Linear [r, g, b] of a baked block's top: its texture's average (averages kept in cache by atlas
// region, read through readRect(x, y, w, h) -> RGBA data) times the face's tint; null for no quads.
export function topColour(b, size, readRect, cache) {
  if (!b.count) return null;
  const q = topQuad(b);
  let u0 = Infinity, u1 = -Infinity, v0 = Infinity, v1 = -Infinity;
  for (let k = 0; k < 8; k += 2) {
    const u = b.uv[q * 8 + k], v = b.uv[q * 8 + k + 1];
    u0 = Math.min(u0, u); u1 = Math.max(u1, u); v0 = Math.min(v0, v); v1 = Math.max(v1, v);
  }
  const x = Math.round(u0 * size), y = Math.round((1 - v1) * size);
  const w = Math.max(1, Math.round((u1 - u0) * size)), h = Math.max(1, Math.round((v1 - v0) * size));
  const key = `${x},${y},${w},${h}`;
  let avg = cache.get(key);
  if (avg === undefined) {
    avg = averageColour(readRect(x, y, w, h));
    cache.set(key, avg);
  }
  if (!avg) return null;
  return [0, 1, 2].map((i) => (avg[i] * b.color[q * 3 + i]) ** 2.2);
}

// Corners of each face of a box (in faceNames order), clockwise seen from outside, as [axis, side]
// of the face and the (u, v) steps of the other two axes.
const FACES = faceNames.map((_, f) => {
  const axis = [1, 1, 2, 2, 0, 0][f];
  const side = f % 2;
  const uv = side ? [[0, 0], [0, 1], [1, 1], [1, 0]] : [[0, 0], [1, 0], [1, 1], [0, 1]];
  return { axis, side, uv, shade: faceShade[faceNames[f]] ** 2.2 };
});
const STEPS = [[0, -1, 0], [0, 1, 0], [0, 0, -1], [0, 0, 1], [-1, 0, 0], [1, 0, 0]];

// Parts {quads, position, color} of at most SHARED_QUADS quads each, from a grid of palette indices
// {ids, nx, nxz, origin} with a border of one empty cell. colours[id]: linear [r, g, b] or null for a
// block without quads; full[id]: 1 for a full cube (a block is visible when a neighbour is not full).
export function coarseMesh(grid, colours, full, cell = 4) {
  return drain(coarseMeshSteps(grid, colours, full, cell));
}

// coarseMesh in steps: it pauses after each layer of the grid and of the cells.
export function* coarseMeshSteps(grid, colours, full, cell = 4) {
  const { ids, nx, nxz, origin } = grid;
  const ny = ids.length / nxz, nz = nxz / nx;
  const ix = Math.ceil((nx - 2) / cell), iy = Math.ceil((ny - 2) / cell), iz = Math.ceil((nz - 2) / cell);
  const cells = ix * iy * iz;
  const sum = new Float32Array(cells * 3), seen = new Uint32Array(cells), all = new Float32Array(cells * 3);
  const filled = new Uint8Array(cells), allSeen = new Uint32Array(cells);
  for (let y = 1; y < ny - 1; y++) {
    const cy = ((y - 1) / cell | 0) * ix * iz;
    for (let z = 1; z < nz - 1; z++) {
      const cz = cy + ((z - 1) / cell | 0) * ix;
      const row = z * nx + y * nxz;
      for (let x = 1; x < nx - 1; x++) {
        const at = row + x;
        const c = colours[ids[at]];
        if (!c) continue;
        const i = cz + ((x - 1) / cell | 0);
        filled[i] = 1;
        allSeen[i]++;
        all[i * 3] += c[0]; all[i * 3 + 1] += c[1]; all[i * 3 + 2] += c[2];
        if (full[ids[at - 1]] && full[ids[at + 1]] && full[ids[at - nx]] && full[ids[at + nx]]
          && full[ids[at - nxz]] && full[ids[at + nxz]]) continue;
        sum[i * 3] += c[0]; sum[i * 3 + 1] += c[1]; sum[i * 3 + 2] += c[2];
        seen[i]++;
      }
    }
    yield;
  }
  const parts = [];
  let part = null;
  const lo = [0, 0, 0], hi = [0, 0, 0], colour = [0, 0, 0];
  const dims = [ix, iy, iz], limit = [nx - 2, ny - 2, nz - 2];
  for (let j = 0; j < iy; j++) {
    for (let k = 0; k < iz; k++) {
      for (let i = 0; i < ix; i++) {
        const at = i + k * ix + j * ix * iz;
        if (!filled[at]) continue;
        const pos = [i, j, k];
        for (let a = 0; a < 3; a++) {
          lo[a] = origin[a] + 1 + pos[a] * cell;
          hi[a] = origin[a] + 1 + Math.min(limit[a], (pos[a] + 1) * cell);
        }
        // A cell without a visible block (never on a closed surface) takes the plain average of all.
        const src = seen[at] ? sum : all;
        const count = seen[at] || allSeen[at];
        for (let a = 0; a < 3; a++) colour[a] = src[at * 3 + a] / count;
        for (let f = 0; f < 6; f++) {
          const s = STEPS[f];
          const ni = i + s[0], nj = j + s[1], nk = k + s[2];
          if (ni >= 0 && nj >= 0 && nk >= 0 && ni < dims[0] && nj < dims[1] && nk < dims[2]
            && filled[ni + nk * ix + nj * ix * iz]) continue;
          if (!part || part.n === SHARED_QUADS) {
            part = { n: 0, position: new Float32Array(SHARED_QUADS * 12), color: new Float32Array(SHARED_QUADS * 12) };
            parts.push(part);
          }
          const { axis, side, uv, shade } = FACES[f];
          const ua = (axis + 1) % 3, va = (axis + 2) % 3;
          let p = part.n * 12;
          for (const [du, dv] of uv) {
            part.position[p + axis] = side ? hi[axis] : lo[axis];
            part.position[p + ua] = du ? hi[ua] : lo[ua];
            part.position[p + va] = dv ? hi[va] : lo[va];
            part.color[p] = colour[0] * shade; part.color[p + 1] = colour[1] * shade; part.color[p + 2] = colour[2] * shade;
            p += 3;
          }
          part.n++;
        }
      }
    }
    yield;
  }
  return parts.map((t) => ({ quads: t.n, position: t.position.subarray(0, t.n * 12), color: t.color.subarray(0, t.n * 12) }));
}

// The coarse parts of a whole volume (at or below sliceY) with the atlas's pixels; averages of
// texture regions stay in cache (a Map) between builds over the same atlas.
export function coarseVolume(atlas, volume, sliceY = null, cell = 4, cache = new Map()) {
  return drain(coarseVolumeSteps(atlas, volume, sliceY, cell, cache));
}

// coarseVolume in steps (values yielded mean nothing).
export function* coarseVolumeSteps(atlas, volume, sliceY = null, cell = 4, cache = new Map()) {
  const grid = yield* volumeGridSteps(volume, sliceY);
  if (!grid || !grid.ids) return [];
  const kinds = new Kinds(atlas, volume);
  kinds.learn(grid.seen);
  const g = atlas.atlas.getContext('2d', { willReadFrequently: true });
  const readRect = (x, y, w, h) => g.getImageData(x, y, w, h).data;
  const colours = kinds.baked.map((b) => (b ? topColour(b, atlas.size, readRect, cache) : null));
  return yield* coarseMeshSteps(grid, colours, kinds.full, cell);
}
