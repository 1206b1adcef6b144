// Meshes a block volume from an atlas's baked blocks into flat typed arrays, with face culling.
import { faceOffsets, faceNames, quadIndices } from './blockFaces.js';

class Buffers {
  constructor(quads = 1024) {
    this.n = 0;
    this.alloc(quads);
  }

  alloc(quads) {
    const grow = (old, per) => {
      const a = new Float32Array(quads * per);
      if (old) a.set(old.subarray(0, this.n * per));
      return a;
    };
    this.position = grow(this.position, 12);
    this.uv = grow(this.uv, 8);
    this.color = grow(this.color, 12);
    this.cap = quads;
  }

  finish() {
    const n = this.n;
    const index = quadIndices(n);
    return {
      quads: n,
      position: this.position.slice(0, n * 12),
      uv: this.uv.slice(0, n * 8),
      color: this.color.slice(0, n * 12),
      index,
    };
  }
}

const OFFS = faceNames.map((f) => faceOffsets[f]);

// volume: {size: [sx, sy, sz], cells (palette index per cell, x fastest, then z, then y; 0 = empty),
// palette (state texts; entry 0 is not drawn)}. Gives {opaque, translucent}, each {quads, position,
// uv, color, index}: four vertices per quad, drawn as triangles (0, 3, 2) and (0, 2, 1).
export function meshBlockVolume(atlas, volume) {
  const [sx, sy, sz] = volume.size;
  const { cells, palette } = volume;
  const baked = palette.map((s, i) => (i === 0 || !s ? null : atlas.bakePacked(s)));
  const full = new Uint8Array(palette.length);
  const self = new Uint8Array(palette.length);
  baked.forEach((b, i) => { if (b) { full[i] = b.full ? 1 : 0; self[i] = b.selfCull ? 1 : 0; } });
  const out = [new Buffers(), new Buffers()];
  for (let y = 0; y < sy; y++) {
    for (let z = 0; z < sz; z++) {
      for (let x = 0; x < sx; x++) {
        const cell = x + z * sx + y * sx * sz;
        const id = cells[cell];
        const b = id ? baked[id] : null;
        if (!b || !b.count) continue;
        // Which of the six neighbours hide faces culled towards them.
        let hidden = 0;
        for (let f = 0; f < 6; f++) {
          const o = OFFS[f];
          const nx = x + o[0];
          const ny = y + o[1];
          const nz = z + o[2];
          if (nx < 0 || ny < 0 || nz < 0 || nx >= sx || ny >= sy || nz >= sz) continue;
          const nid = cells[nx + nz * sx + ny * sx * sz];
          if (nid && (full[nid] || (nid === id && self[id]))) hidden |= 1 << f;
        }
        for (let q = 0; q < b.count; q++) {
          const c = b.cull[q];
          if (c >= 0 && (hidden & (1 << c))) continue;
          const buf = out[b.translucent[q]];
          if (buf.n === buf.cap) buf.alloc(buf.cap * 2);
          const p = buf.n * 12;
          const src = q * 12;
          const pos = buf.position;
          for (let k = 0; k < 12; k += 3) {
            pos[p + k] = b.pos[src + k] + x;
            pos[p + k + 1] = b.pos[src + k + 1] + y;
            pos[p + k + 2] = b.pos[src + k + 2] + z;
          }
          buf.uv.set(b.uv.subarray(q * 8, q * 8 + 8), buf.n * 8);
          const r = b.color[q * 3];
          const g = b.color[q * 3 + 1];
          const bl = b.color[q * 3 + 2];
          const col = buf.color;
          for (let k = 0; k < 12; k += 3) { col[p + k] = r; col[p + k + 1] = g; col[p + k + 2] = bl; }
          buf.n++;
        }
      }
    }
  }
  return { opaque: out[0].finish(), translucent: out[1].finish() };
}
