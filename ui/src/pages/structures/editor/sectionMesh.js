// The viewport's geometry without three.js: sections of 16³ cells meshed from a block volume with
// face culling, the grid, the framing and the cell of a picked point.
import { faceNames, faceOffsets } from '../../../widgets/models/blockFaces.js';
import { positionFromKey, positionKey } from '../lib/blockVolume.js';

export const SECTION = 16;
const OFFS = faceNames.map((f) => faceOffsets[f]);

export const sectionKeyOf = (x, y, z) => positionKey(Math.floor(x / SECTION), Math.floor(y / SECTION), Math.floor(z / SECTION));

export function sectionKeysOf(volume) {
  const keys = new Set();
  for (const key of volume.blocks.keys()) {
    const [x, y, z] = positionFromKey(key);
    keys.add(sectionKeyOf(x, y, z));
  }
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

class Buffers {
  constructor() { this.n = 0; this.cap = 256; this.alloc(); }

  alloc() {
    const grow = (old, per) => { const a = new Float32Array(this.cap * per); if (old) a.set(old.subarray(0, this.n * per)); return a; };
    this.position = grow(this.position, 12);
    this.uv = grow(this.uv, 8);
    this.color = grow(this.color, 12);
  }

  finish() {
    const n = this.n;
    if (!n) return null;
    const index = new Uint32Array(n * 6);
    for (let q = 0, v = 0, i = 0; q < n; q++, v += 4) {
      index[i++] = v; index[i++] = v + 3; index[i++] = v + 2;
      index[i++] = v; index[i++] = v + 2; index[i++] = v + 1;
    }
    return { quads: n, position: this.position.slice(0, n * 12), uv: this.uv.slice(0, n * 8), color: this.color.slice(0, n * 12), index };
  }
}

// {opaque, translucent} of one section (each null when empty). sliceY: highest visible layer or null.
// cache: per palette index its baked quads and whether it is a full block, kept by the caller for
// one build.
export function meshSection(atlas, volume, key, sliceY = null, cache = []) {
  const [sx, sy, sz] = positionFromKey(key);
  const { blocks, palette } = volume;
  const x0 = sx * SECTION, y0 = sy * SECTION, z0 = sz * SECTION;
  // The section and a border of one cell, read from the volume once; 0 is empty.
  const P = SECTION + 2;
  const ids = new Int32Array(P * P * P);
  for (let y = -1; y <= SECTION; y++) {
    const wy = y0 + y;
    if (sliceY !== null && wy > sliceY) continue;
    for (let z = -1; z <= SECTION; z++) {
      for (let x = -1; x <= SECTION; x++) {
        const id = blocks.get(positionKey(x0 + x, wy, z0 + z));
        if (id !== undefined) ids[(x + 1) + (z + 1) * P + (y + 1) * P * P] = id;
      }
    }
  }
  const entry = (id) => {
    let e = cache[id];
    if (!e) {
      const state = palette[id];
      e = { baked: atlas.bakePacked(state), full: !volume.isAir(state) && Boolean(atlas.isFull(state)) };
      cache[id] = e;
    }
    return e;
  };
  const step = OFFS.map((o) => o[0] + o[2] * P + o[1] * P * P);
  const out = [new Buffers(), new Buffers()];
  for (let y = 0; y < SECTION; y++) {
    for (let z = 0; z < SECTION; z++) {
      for (let x = 0; x < SECTION; x++) {
        const at = (x + 1) + (z + 1) * P + (y + 1) * P * P;
        const id = ids[at];
        if (!id) continue;
        const b = entry(id).baked;
        if (!b.count) continue;
        let hidden = 0;
        for (let f = 0; f < 6; f++) {
          const nid = ids[at + step[f]];
          if (nid && (entry(nid).full || (b.selfCull && nid === id))) hidden |= 1 << f;
        }
        const wx = x0 + x, wy = y0 + y, wz = z0 + z;
        for (let q = 0; q < b.count; q++) {
          const c = b.cull[q];
          if (c >= 0 && (hidden & (1 << c))) continue;
          const buf = out[b.translucent[q]];
          if (buf.n === buf.cap) { buf.cap *= 2; buf.alloc(); }
          const p = buf.n * 12;
          const src = q * 12;
          for (let k = 0; k < 12; k += 3) {
            buf.position[p + k] = b.pos[src + k] + wx;
            buf.position[p + k + 1] = b.pos[src + k + 1] + wy;
            buf.position[p + k + 2] = b.pos[src + k + 2] + wz;
          }
          buf.uv.set(b.uv.subarray(q * 8, q * 8 + 8), buf.n * 8);
          const r = b.color[q * 3] ** 2.2, g = b.color[q * 3 + 1] ** 2.2, bl = b.color[q * 3 + 2] ** 2.2;
          for (let k = 0; k < 12; k += 3) { buf.color[p + k] = r; buf.color[p + k + 1] = g; buf.color[p + k + 2] = bl; }
          buf.n++;
        }
      }
    }
  }
  return { opaque: out[0].finish(), translucent: out[1].finish() };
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
