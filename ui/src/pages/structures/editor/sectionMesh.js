// The viewport's geometry without three.js: sections of 16³ cells meshed from a block volume with
// face culling, the grid, the framing and the cell of a picked point.
import { faceNames, faceOffsets } from '../../../widgets/models/blockFaces.js';
import { positionFromKey, positionKey } from '../lib/blockVolume.js';
import { pageTurn } from '../lib/pageTurn.js';

export const SECTION = 16;
const measure = (name, start, duration) => {
  try { performance.measure(name, duration === undefined ? { start, end: performance.now() } : { start, duration }); } catch { /* no User Timing */ }
};
const OFFS = faceNames.map((f) => faceOffsets[f]);

export const sectionKeyOf = (x, y, z) => positionKey(Math.floor(x / SECTION), Math.floor(y / SECTION), Math.floor(z / SECTION));

export function sectionKeysOf(volume) {
  const keys = new Set();
  volume.blocks.forEach((id, key) => {
    const [x, y, z] = positionFromKey(key);
    keys.add(sectionKeyOf(x, y, z));
  });
  return keys;
}

// Sections around changed cells: each cell's own and its six neighbours'.
export function sectionsAround(cells) {
  const keys = new Set();
  for (const [x, y, z] of cells) {
    keys.add(sectionKeyOf(x, y, z));
    for (const o of OFFS) keys.add(sectionKeyOf(x + o[0], y + o[1], z + o[2]));
  }
  return keys;
}

// Quads of one build in chunks of vertex arrays: each section's arrays are views of a chunk, so
// that nothing is copied when a section is done; a section that outgrows its chunk moves to a new one.
const CHUNK = 65536;
class Scratch {
  constructor() { this.start = 0; this.n = 0; this.cap = 0; this.grow(256); }

  grow(cap) {
    const { start, n } = this;
    const copy = (old, per) => { const a = new Float32Array(cap * per); if (old) a.set(old.subarray(start * per, n * per)); return a; };
    this.position = copy(this.position, 12);
    this.uv = copy(this.uv, 8);
    this.color = copy(this.color, 12);
    this.cap = cap;
    this.n = n - start;
    this.start = 0;
  }

  // When full: the next chunk, twice as large up to CHUNK quads, and at least twice the section so far.
  more() { this.grow(Math.max(Math.min(CHUNK, this.cap * 2), (this.n - this.start) * 2)); }

  take() {
    const { start, n } = this;
    if (n === start) return null;
    this.start = n;
    return { quads: n - start, position: this.position.subarray(start * 12, n * 12), uv: this.uv.subarray(start * 8, n * 8), color: this.color.subarray(start * 12, n * 12) };
  }
}

// Triangles of consecutive quads (corners 0 3 2, 0 2 1), shared by every mesh of up to SHARED_QUADS quads.
export const SHARED_QUADS = 16384;
let sharedIndex = null;
export function quadIndex(quads) {
  const fill = (a, n) => {
    for (let q = 0, v = 0, i = 0; q < n; q++, v += 4) {
      a[i++] = v; a[i++] = v + 3; a[i++] = v + 2;
      a[i++] = v; a[i++] = v + 2; a[i++] = v + 1;
    }
    return a;
  };
  if (quads > SHARED_QUADS) return fill(new Uint32Array(quads * 6), quads);
  if (!sharedIndex) sharedIndex = fill(new Uint16Array(SHARED_QUADS * 6), SHARED_QUADS);
  return sharedIndex;
}

// What the mesher needs of each palette index, learnt once per build for the indices in use.
export class Kinds {
  constructor(atlas, volume) {
    this.atlas = atlas;
    this.volume = volume;
    const n = volume.palette.length;
    this.full = new Uint8Array(n);
    this.selfCull = new Uint8Array(n);
    this.baked = new Array(n).fill(null);
    this.linear = new Array(n).fill(null);
    // Per index: the faces that cull some quad (bits as in `hidden` below), and 64 when a quad is never
    // culled; 0 for no quads.
    this.culls = new Uint8Array(n);
  }

  learn(seen) {
    const { palette } = this.volume;
    for (let id = 1; id < seen.length; id++) {
      if (!seen[id] || this.baked[id]) continue;
      const state = palette[id];
      const b = this.atlas.bakePacked(state);
      this.baked[id] = b;
      this.full[id] = !this.volume.isAir(state) && this.atlas.isFull(state) ? 1 : 0;
      this.selfCull[id] = b.selfCull ? 1 : 0;
      const lin = new Float32Array(b.count * 3);
      for (let i = 0; i < lin.length; i++) lin[i] = b.color[i] ** 2.2;
      this.linear[id] = lin;
      let culls = 0;
      for (let q = 0; q < b.count; q++) culls |= b.cull[q] >= 0 ? 1 << b.cull[q] : 64;
      this.culls[id] = culls;
    }
  }
}

// Meshes the cells [x0, x1) × [y0, y1) × [z0, z1) of a grid of palette indices with a border of at
// least one cell (index 0 is empty): a face is dropped where a full neighbour, or the same self-culling
// block, covers it. Grid cell (i, j, k) is the world cell (i, j, k) + origin.
function meshRange(kinds, grid, x0, x1, y0, y1, z0, z1, out) {
  const { ids, nx, nxz, origin } = grid;
  const { full, selfCull, baked, linear, culls } = kinds;
  const steps = OFFS.map((o) => o[0] + o[2] * nx + o[1] * nxz);
  const [s0, s1, s2, s3, s4, s5] = steps;
  const [ox, oy, oz] = origin;
  for (let y = y0; y < y1; y++) {
    for (let z = z0; z < z1; z++) {
      const row = z * nx + y * nxz;
      for (let x = x0; x < x1; x++) {
        const at = row + x;
        const id = ids[at];
        if (!id) continue;
        // No quads at all, or (below) every quad culled, as inside a solid mass: nothing to walk.
        const need = culls[id];
        if (!need) continue;
        const self = selfCull[id];
        let n;
        let hidden = 0;
        n = ids[at + s0]; if (full[n] || (self && n === id)) hidden |= 1;
        n = ids[at + s1]; if (full[n] || (self && n === id)) hidden |= 2;
        n = ids[at + s2]; if (full[n] || (self && n === id)) hidden |= 4;
        n = ids[at + s3]; if (full[n] || (self && n === id)) hidden |= 8;
        n = ids[at + s4]; if (full[n] || (self && n === id)) hidden |= 16;
        n = ids[at + s5]; if (full[n] || (self && n === id)) hidden |= 32;
        if ((hidden & need) === need) continue;
        const b = baked[id];
        const count = b.count;
        const wx = x + ox, wy = y + oy, wz = z + oz;
        const { pos, uv, cull, translucent } = b;
        const lin = linear[id];
        for (let q = 0; q < count; q++) {
          const c = cull[q];
          if (c >= 0 && (hidden & (1 << c))) continue;
          const buf = out[translucent[q]];
          if (buf.n === buf.cap) buf.more();
          const position = buf.position, colour = buf.color, tex = buf.uv;
          let p = buf.n * 12;
          const src = q * 12;
          const r = lin[q * 3], g = lin[q * 3 + 1], bl = lin[q * 3 + 2];
          for (let k = 0; k < 12; k += 3, p += 3) {
            position[p] = pos[src + k] + wx;
            position[p + 1] = pos[src + k + 1] + wy;
            position[p + 2] = pos[src + k + 2] + wz;
            colour[p] = r; colour[p + 1] = g; colour[p + 2] = bl;
          }
          const t = buf.n * 8, ts = q * 8;
          for (let k = 0; k < 8; k++) tex[t + k] = uv[ts + k];
          buf.n++;
        }
      }
    }
  }
}

const scratchPair = () => [new Scratch(), new Scratch()];
const taken = (out) => ({ opaque: out[0].take(), translucent: out[1].take() });

// One section and a border of one cell read from the volume's map.
function sectionWindow(volume, key, sliceY, seen) {
  const [sx, sy, sz] = positionFromKey(key);
  const { blocks } = volume;
  const x0 = sx * SECTION, y0 = sy * SECTION, z0 = sz * SECTION;
  const P = SECTION + 2;
  const ids = new Uint32Array(P * P * P);
  for (let y = -1; y <= SECTION; y++) {
    const wy = y0 + y;
    if (sliceY !== null && wy > sliceY) continue;
    for (let z = -1; z <= SECTION; z++) {
      for (let x = -1; x <= SECTION; x++) {
        const id = blocks.get(positionKey(x0 + x, wy, z0 + z));
        if (id !== undefined) { ids[(x + 1) + (z + 1) * P + (y + 1) * P * P] = id; seen[id] = 1; }
      }
    }
  }
  return { ids, nx: P, nxz: P * P, origin: [x0 - 1, y0 - 1, z0 - 1] };
}

// {opaque, translucent} of one section (each null when empty). sliceY: highest visible layer or null.
export function meshSection(atlas, volume, key, sliceY = null, kinds = null, out = null) {
  const k = kinds || new Kinds(atlas, volume);
  const seen = new Uint8Array(volume.palette.length);
  const grid = sectionWindow(volume, key, sliceY, seen);
  k.learn(seen);
  const o = out || scratchPair();
  meshRange(k, grid, 1, SECTION + 1, 1, SECTION + 1, 1, SECTION + 1, o);
  return taken(o);
}

// A grid larger than this (cells) is not worth filling for a sparse volume.
const MAX_GRID = 48 * 1024 * 1024;
// Blocks walked between two pauses of the steps below.
const WALK = 1 << 18;

// Runs steps (a generator) to the end and answers their value.
export function drain(steps) {
  for (;;) {
    const r = steps.next();
    if (r.done) return r.value;
  }
}

// Runs steps between the page's other work, about `sliceMs` at a time: `each(value)` hears every value
// they yield, `done(value)` their end, `onSlice()` the end of each slice but the last. Answers a
// function that stops them.
export function runSliced(steps, each, done, sliceMs = 30, onSlice = null) {
  let stopped = false;
  const run = () => {
    const end = performance.now() + sliceMs;
    while (!stopped) {
      const r = steps.next();
      if (r.done) { stopped = true; done(r.value); return; }
      if (r.value !== undefined) each(r.value);
      if (performance.now() >= end) break;
    }
    if (!stopped) {
      onSlice?.();
      pageTurn().then(run);
    }
  };
  pageTurn().then(run);
  return () => { stopped = true; };
}

// The whole volume (at or below sliceY) as one flat grid of palette indices over its bounds and a
// border of one empty cell, with the sections that hold blocks; null when the grid would be too large.
export function volumeGrid(volume, sliceY) {
  return drain(volumeGridSteps(volume, sliceY));
}

// volumeGrid in steps: it yields the share of the volume's blocks walked so far (0 to 1).
export function* volumeGridSteps(volume, sliceY) {
  const { blocks } = volume;
  // The grid made while the file was read, once, while the volume is as read.
  const read = volume.readGrid;
  if (read) {
    volume.readGrid = null;
    if (sliceY === null && read.changes === volume.changes && read.size === blocks.size) return read.value;
  }
  if (!blocks.size) return null;
  const O = 32768;
  const bounds = volume.bounds();
  const [minX, minY, minZ] = bounds.min.map((c) => c + O);
  const [maxX, , maxZ] = bounds.max.map((c) => c + O);
  let maxY = bounds.max[1] + O;
  if (sliceY !== null) maxY = Math.min(maxY, sliceY + O);
  if (maxY < minY) return { sections: [] };
  const nx = maxX - minX + 3, ny = maxY - minY + 3, nz = maxZ - minZ + 3;
  const cells = nx * ny * nz;
  if (cells > MAX_GRID && cells > 8 * blocks.size) return null;
  const ids = volume.palette.length <= 65536 ? new Uint16Array(cells) : new Uint32Array(cells);
  const nxz = nx * nz;
  const origin = [minX - O - 1, minY - O - 1, minZ - O - 1];
  // Sections of world cells, numbered from the one holding the lowest corner.
  const sx0 = Math.floor((minX - O) / SECTION), sy0 = Math.floor((minY - O) / SECTION), sz0 = Math.floor((minZ - O) / SECTION);
  const snx = Math.floor((maxX - O) / SECTION) - sx0 + 1, sny = Math.floor((maxY - O) / SECTION) - sy0 + 1;
  const snz = Math.floor((maxZ - O) / SECTION) - sz0 + 1;
  const used = new Uint8Array(snx * sny * snz);
  const seen = new Uint8Array(volume.palette.length);
  const bx = O + sx0 * SECTION, by = O + sy0 * SECTION, bz = O + sz0 * SECTION;
  // The map's entries as they are now (entries added meanwhile are not walked, as with forEach).
  const { keyOf, valueOf } = blocks;
  const count = blocks.used;
  for (let e0 = 0; e0 < count; e0 += WALK) {
    const e1 = Math.min(count, e0 + WALK);
    for (let e = e0; e < e1; e++) {
      const id = valueOf[e];
      if (id < 0) continue;
      // The key taken apart with whole-number operations (its low 32 bits are y and z): a remainder
      // of a key past 2^32 is a slow floating-point one.
      const key = keyOf[e];
      const low = key >>> 0;
      const y = low >>> 16;
      if (y > maxY) continue;
      const z = low & 0xffff;
      const x = (key - low) / 4294967296;
      ids[(x - minX + 1) + (z - minZ + 1) * nx + (y - minY + 1) * nxz] = id;
      seen[id] = 1;
      used[((x - bx) >> 4) + ((z - bz) >> 4) * snx + ((y - by) >> 4) * snx * snz] = 1;
    }
    if (e1 < count) yield e1 / count;
  }
  const sections = [];
  for (let j = 0; j < sny; j++) {
    for (let k = 0; k < snz; k++) {
      for (let i = 0; i < snx; i++) {
        if (used[i + k * snx + j * snx * snz]) sections.push([sx0 + i, sy0 + j, sz0 + k]);
      }
    }
  }
  return { ids, nx, nxz, origin, sections, seen };
}

// Map of section key to {opaque, translucent} for the given sections (every section holding blocks
// when keys is null); a section without quads maps to both null. Large sets go through one flat
// grid of the volume, small ones through the volume's map.
export function meshSections(atlas, volume, keys = null, sliceY = null) {
  const result = new Map();
  for (const v of meshSectionsSteps(atlas, volume, keys, sliceY)) if (typeof v === 'object') result.set(v.key, v.out);
  return result;
}

// The share of a full build's work that reading the volume into its grid stands for.
const READ_SHARE = 0.25;

// meshSections in steps: it yields {key, out, done} for each section (done: the share of the work
// done, 0 to 1) and, while it reads the volume, that share alone.
export function* meshSectionsSteps(atlas, volume, keys = null, sliceY = null) {
  const kinds = new Kinds(atlas, volume);
  const out = scratchPair();
  const sectionCells = (SECTION + 2) ** 3;
  const READ = READ_SHARE;
  let grid = null;
  if (!keys || keys.size * sectionCells >= volume.blocks.size) {
    const walk = volumeGridSteps(volume, sliceY);
    for (;;) {
      const r = walk.next();
      if (r.done) { grid = r.value; break; }
      yield r.value * READ;
    }
  }
  if (!grid) {
    const list = [...(keys || sectionKeysOf(volume))];
    for (let i = 0; i < list.length; i++) {
      yield { key: list[i], out: meshSection(atlas, volume, list[i], sliceY, kinds, out), done: (i + 1) / list.length };
    }
    return;
  }
  if (!grid.ids) {
    for (const key of keys || []) yield { key, out: { opaque: null, translucent: null }, done: 1 };
    return;
  }
  kinds.learn(grid.seen);
  const [ox, oy, oz] = grid.origin;
  const hx = grid.nx - 1, hy = grid.ids.length / grid.nxz - 1, hz = grid.nxz / grid.nx - 1;
  const list = keys ? [...keys].map(positionFromKey) : grid.sections;
  for (let i = 0; i < list.length; i++) {
    const [sx, sy, sz] = list[i];
    // The section's cells in grid coordinates, inside the grid's border.
    const x0 = Math.max(1, sx * SECTION - ox), x1 = Math.min(hx, (sx + 1) * SECTION - ox);
    const y0 = Math.max(1, sy * SECTION - oy), y1 = Math.min(hy, (sy + 1) * SECTION - oy);
    const z0 = Math.max(1, sz * SECTION - oz), z1 = Math.min(hz, (sz + 1) * SECTION - oz);
    if (x0 < x1 && y0 < y1 && z0 < z1) meshRange(kinds, grid, x0, x1, y0, y1, z0, z1, out);
    yield { key: positionKey(sx, sy, sz), out: taken(out), done: READ + (1 - READ) * ((i + 1) / list.length) };
  }
}

// {n, cx, cz, y} of the grid.
export function gridOf(volume, sliceY = null) {
  const b = volume.bounds();
  if (!b) return { n: 32, cx: 0, cz: 0, y: -0.001 };
  let n = Math.max(24, Math.max(b.max[0] - b.min[0] + 1, b.max[2] - b.min[2] + 1) + 16);
  if (n % 2) n++;
  const y = sliceY === null ? 0 : Math.max(b.min[1], sliceY + 1);
  return { n, cx: Math.floor((b.min[0] + b.max[0] + 1) / 2), cz: Math.floor((b.min[2] + b.max[2] + 1) / 2), y: y - 0.001 };
}

// Whether the grid `g` (as gridOf answers) still serves the volume after an edit: at the same height,
// its square holding the bounds with GRID_SPARE cells to spare on every side. An edit keeps such a
// grid, so that a block placed beside a structure draws only its own part; a full build fits the grid
// afresh.
export const GRID_SPARE = 2;
export function gridHolds(g, volume, sliceY = null) {
  if (gridOf(volume, sliceY).y !== g.y) return false;
  const b = volume.bounds();
  if (!b) return true;
  const half = g.n / 2;
  return b.min[0] >= g.cx - half + GRID_SPARE && b.max[0] + 1 <= g.cx + half - GRID_SPARE
    && b.min[2] >= g.cz - half + GRID_SPARE && b.max[2] + 1 <= g.cz + half - GRID_SPARE;
}

// {target, position} of the camera aimed at the whole structure.
export function framing(volume, dir = [1, 0.8, 1.25], zoom = 1) {
  const b = volume.bounds();
  const min = b ? b.min : [0, 0, 0];
  const max = b ? b.max.map((v) => v + 1) : [8, 4, 8];
  const target = [0, 1, 2].map((i) => (min[i] + max[i]) / 2);
  const half = Math.hypot(max[0] - min[0], max[1] - min[1], max[2] - min[2]) / 2;
  const len = Math.hypot(...dir) || 1;
  const dist = (Math.max(6, half) * 2.6) / zoom;
  return { target, position: [0, 1, 2].map((i) => target[i] + (dir[i] / len) * dist) };
}

// The hit of a ray meeting the ground plane or a mesh face.
export function hitOf(point, faceNormal, ground) {
  if (ground) {
    const fx = Math.floor(point[0]);
    const fz = Math.floor(point[2]);
    return { cell: [fx, -1, fz], normal: [0, 1, 0], frac: [point[0] - fx, 1, point[2] - fz], ground: true };
  }
  const [ax, ay, az] = faceNormal.map(Math.abs);
  let axis = 1;
  if (ax > ay && ax >= az) axis = 0;
  else if (az > ay && az > ax) axis = 2;
  const normal = [0, 0, 0];
  normal[axis] = faceNormal[axis] < 0 ? -1 : 1;
  const cell = [0, 1, 2].map((i) => Math.floor(point[i] - normal[i] * 0.001));
  return { cell, normal, frac: [0, 1, 2].map((i) => point[i] - cell[i]), ground: false };
}

// The cursor's and selection's place as one text: equal for equal decorations.
export const decorKey = (cursor, selection) => `${cursor ? `${cursor.kind} ${cursor.pos.join(',')}` : ''}|${selection ? `${selection.min.join(',')} ${selection.max.join(',')}` : ''}`;

// What a worker needs of Kinds (plain arrays, copied to it once per build).
function kindsData(kinds) {
  const { full, selfCull, culls, linear } = kinds;
  const baked = kinds.baked.map((b) => (b ? { count: b.count, pos: b.pos, uv: b.uv, cull: b.cull, translucent: b.translucent } : null));
  return { full, selfCull, culls, linear, baked };
}

// The rows [za, zb) of a grid (all of x and y) as a grid of their own, with the sections to mesh in it.
function gridSlab(grid, za, zb, sections) {
  const { ids, nx, nxz } = grid;
  const ny = ids.length / nxz;
  const slabXz = (zb - za) * nx;
  const out = new ids.constructor(slabXz * ny);
  for (let y = 0; y < ny; y++) out.set(ids.subarray(y * nxz + za * nx, y * nxz + zb * nx), y * slabXz);
  return { ids: out, nx, nxz: slabXz, origin: [grid.origin[0], grid.origin[1], grid.origin[2] + za], sections };
}

// A batch of meshed sections as few objects as a message copies fast: per section ITEM numbers in one
// array (key, then chunk, first quad and quads of its opaque and of its translucent mesh, chunk -1 for
// none) and the chunks' vertex arrays, whose buffers are handed over.
const BATCH_MS = 20;
const ITEM = 7;
function packBatch(items) {
  const chunks = [];
  const chunkOf = new Map();
  const meta = new Float64Array(items.length * ITEM);
  const put = (m, at) => {
    if (!m) { meta[at] = -1; return; }
    let c = chunkOf.get(m.position.buffer);
    if (c === undefined) {
      c = chunks.length;
      chunkOf.set(m.position.buffer, c);
      chunks.push([new Float32Array(m.position.buffer), new Float32Array(m.uv.buffer), new Float32Array(m.color.buffer)]);
    }
    meta[at] = c;
    meta[at + 1] = m.position.byteOffset / 48;
    meta[at + 2] = m.quads;
  };
  items.forEach(({ key, out }, i) => {
    meta[i * ITEM] = key;
    put(out.opaque, i * ITEM + 1);
    put(out.translucent, i * ITEM + 4);
  });
  // Only the quads used go: a chunk's free end (up to half of it) would stay with the meshes.
  const ends = new Array(chunks.length).fill(0);
  for (let at = 0; at < meta.length; at += ITEM) {
    for (const m of [at + 1, at + 4]) if (meta[m] >= 0) ends[meta[m]] = Math.max(ends[meta[m]], meta[m + 1] + meta[m + 2]);
  }
  chunks.forEach((c, i) => {
    if (ends[i] * 12 < c[0].length) chunks[i] = [c[0].slice(0, ends[i] * 12), c[1].slice(0, ends[i] * 8), c[2].slice(0, ends[i] * 12)];
  });
  return { meta, chunks, buffers: chunks.flat().map((a) => a.buffer) };
}

// [{key, out}] of a packed batch.
export function unpackBatch({ meta, chunks }) {
  const mesh = (at) => {
    const c = meta[at];
    if (c < 0) return null;
    const [position, uv, color] = chunks[c];
    const first = meta[at + 1], quads = meta[at + 2];
    return {
      quads,
      // Written no more: their buffers may be given back once the GL has every array in them.
      sealed: true,
      position: position.subarray(first * 12, (first + quads) * 12),
      uv: uv.subarray(first * 8, (first + quads) * 8),
      color: color.subarray(first * 12, (first + quads) * 12),
    };
  };
  const items = [];
  for (let at = 0; at < meta.length; at += ITEM) items.push({ key: meta[at], out: { opaque: mesh(at + 1), translucent: mesh(at + 4) } });
  return items;
}

// A worker's work: meshes the sections of a slab ([key, x0, x1, y0, y1, z0, z1] in its cells) and
// posts them in packed batches, one about every BATCH_MS: post(batch, buffers).
export function meshSlab({ grid, kinds }, post) {
  let out = scratchPair();
  let items = [];
  let since = performance.now();
  const send = () => {
    const { meta, chunks, buffers } = packBatch(items);
    post({ meta, chunks }, buffers);
    items = [];
    // The sent chunks are gone: the next batch writes into new ones.
    out = scratchPair();
    since = performance.now();
  };
  for (const [key, x0, x1, y0, y1, z0, z1] of grid.sections) {
    if (x0 < x1 && y0 < y1 && z0 < z1) meshRange(kinds, grid, x0, x1, y0, y1, z0, z1, out);
    items.push({ key, out: taken(out) });
    if (performance.now() - since >= BATCH_MS) send();
  }
  if (items.length) send();
}

const defaultWorker = () => new Worker(new URL('./sectionMesh.worker.js', import.meta.url), { type: 'module' });

// Meshing workers kept between builds (a build after the first starts at once, its code already
// compiled): take() one idle or new, give(worker) back once it is done, dispose() ends them all.
export function createWorkerPool(makeWorker = defaultWorker) {
  const idle = [];
  return {
    makeWorker,
    take: () => idle.pop() || makeWorker(),
    give(w) { w.onmessage = null; w.onerror = null; idle.push(w); },
    dispose() { for (const w of idle) w.terminate(); idle.length = 0; },
  };
}

// The full build of a volume (sliceY as in meshSectionsSteps) with its sections meshed in up to
// `count` workers (at least `perWorker` sections each): the volume's grid is read on the page in
// slices, then each worker gets a slab of it. `each` hears the read's share and then {key, out, done}
// per section, `onBatch()` the end of each batch but the last, `done()` the end. `failed()` is told
// when a worker cannot be made or fails (its sections not given yet are the page's to mesh: `given`
// holds the keys given). Answers {stop, given}, or null where there are no workers. With `pool` (see
// createWorkerPool) the workers come from it and go back to it once the build is done; a stopped or
// failed build ends its workers.
export function meshInWorkers(atlas, volume, sliceY, {
  each, done, onBatch = () => {}, failed = () => {}, count = 2, perWorker = 64, makeWorker = defaultWorker, sliceMs = 30, pool = null,
}) {
  if (typeof Worker === 'undefined' && (pool?.makeWorker ?? makeWorker) === defaultWorker) return null;
  const workers = [];
  const given = new Set();
  let stopped = false;
  const stopWorkers = (finished = false) => {
    for (const w of workers) {
      if (finished && pool) pool.give(w);
      else { w.onmessage = null; w.onerror = null; w.terminate(); }
    }
    workers.length = 0;
  };
  const job = {
    given,
    stop() { stopped = true; stopRead(); stopWorkers(); },
  };
  const start = (grid) => {
    if (stopped) return;
    if (!grid?.ids) {
      // Nothing to mesh, or a grid too large for the volume: meshed on the page.
      stopped = true;
      if (!grid) failed();
      else done();
      return;
    }
    const kinds = new Kinds(atlas, volume);
    kinds.learn(grid.seen);
    const data = kindsData(kinds);
    const [ox, oy, oz] = grid.origin;
    const hx = grid.nx - 1, hy = grid.ids.length / grid.nxz - 1, hz = grid.nxz / grid.nx - 1;
    // Sections in order along z, cut into one run per worker.
    const list = [...grid.sections].sort((a, b) => a[2] - b[2]);
    const total = list.length;
    const n = Math.max(1, Math.min(count, Math.ceil(total / perWorker)));
    let left = n;
    // One worker's slab made and sent per turn of the page.
    const launch = (w) => {
      if (stopped) return;
      const part = list.slice(Math.floor((w * total) / n), Math.floor(((w + 1) * total) / n));
      if (!part.length) { left--; next(w); return; }
      const cells = part.map(([sx, sy, sz]) => {
        const x0 = Math.max(1, sx * SECTION - ox), x1 = Math.min(hx, (sx + 1) * SECTION - ox);
        const y0 = Math.max(1, sy * SECTION - oy), y1 = Math.min(hy, (sy + 1) * SECTION - oy);
        const z0 = Math.max(1, sz * SECTION - oz), z1 = Math.min(hz, (sz + 1) * SECTION - oz);
        return [positionKey(sx, sy, sz), x0, x1, y0, y1, z0, z1];
      });
      // The rows the sections reach, with their neighbours.
      const za = Math.max(0, Math.min(...cells.map((c) => c[5])) - 1);
      const zb = Math.min(hz + 1, Math.max(...cells.map((c) => c[6])) + 1);
      const slab = gridSlab(grid, za, zb, cells.map(([key, x0, x1, y0, y1, z0, z1]) => [key, x0, x1, y0, y1, z0 - za, z1 - za]));
      let worker;
      try { worker = pool ? pool.take() : makeWorker(); } catch { stopWorkers(); stopped = true; failed(); return; }
      workers.push(worker);
      worker.onmessage = (e) => {
        if (stopped) return;
        for (const item of e.data.batch ? unpackBatch(e.data.batch) : []) {
          given.add(item.key);
          each({ key: item.key, out: item.out, done: READ_SHARE + (1 - READ_SHARE) * (given.size / total) });
        }
        // A worker's meshing time, beside the page's own measures.
        if (e.data.last && e.data.at) measure('structure:worker', e.data.at - performance.timeOrigin, e.data.ms);
        if (e.data.last && --left === 0) { stopped = true; stopWorkers(true); done(); return; }
        onBatch();
      };
      worker.onerror = (e) => {
        e?.preventDefault?.();
        if (stopped) return;
        stopped = true;
        stopWorkers();
        failed();
      };
      worker.postMessage({ grid: slab, kinds: data }, [slab.ids.buffer]);
      next(w);
    };
    const next = (w) => {
      if (w + 1 < n) setTimeout(() => launch(w + 1), 0);
      else if (!left && !stopped) { stopped = true; stopWorkers(true); done(); }
    };
    launch(0);
  };
  const stopRead = runSliced(volumeGridSteps(volume, sliceY), (share) => each(share * READ_SHARE), start, sliceMs);
  return job;
}
