// Meshes the preview land with a block atlas into four merged buffers (flat arrays, no 3D library).
import { faceNames, faceOffsets, quadIndices } from '../../models/blockFaces.js';
import { lightBlocks } from './terrain.js';

const PLANT = /grass|fern|flower|poppy|dandelion|cornflower|daisy|allium|lily|bush|roots|sprouts|petals|mushroom|fungus/;

export function swayWeight(name) {
  if (name.includes('leaves')) return 0.35;
  if (PLANT.test(name) && !name.includes('block')) return 1;
  return 0;
}

// The atlas's name for a block: older versions call short grass "grass".
export function atlasName(atlas, name) {
  if (atlas.has(name)) return name;
  if (name === 'short_grass' && atlas.has('grass')) return 'grass';
  return null;
}

export const BUFFERS = ['opaque', 'translucent', 'glowOpaque', 'glowTranslucent'];

class Buf {
  constructor() { this.pos = []; this.uv = []; this.color = []; this.sway = []; }

  finish() {
    const n = this.pos.length / 12;
    const index = quadIndices(n);
    return {
      quads: n,
      position: Float32Array.from(this.pos),
      uv: Float32Array.from(this.uv),
      color: Float32Array.from(this.color),
      sway: Float32Array.from(this.sway),
      index,
    };
  }
}

// terrain: from generateTerrain; atlas: {has, defaultState, isFull, bake}.
// Gives {opaque, translucent, glowOpaque, glowTranslucent}, each {quads, position, uv, color, sway, index}.
export function meshTerrain(terrain, atlas) {
  const bufs = BUFFERS.map(() => new Buf());
  const info = new Map();
  const infoOf = (name) => {
    if (!name) return null;
    if (info.has(name)) return info.get(name);
    const n = atlasName(atlas, name);
    let v = null;
    if (n) {
      const state = atlas.defaultState(n);
      const baked = atlas.bake(state);
      v = { baked, full: !!baked.full, self: !!baked.selfCull };
    }
    info.set(name, v);
    return v;
  };
  const { grid } = terrain;
  grid.forEach((x, y, z, name) => {
    const me = infoOf(name);
    if (!me) return;
    const glow = lightBlocks.includes(name) ? 2 : 0;
    const weight = swayWeight(name);
    for (const q of me.baked.quads) {
      if (q.cull) {
        const o = faceOffsets[q.cull];
        const other = grid.get(x + o[0], y + o[1], z + o[2]);
        const oi = infoOf(other);
        if (oi && (oi.full || (other === name && me.self))) continue;
      }
      const b = bufs[glow + (q.translucent ? 1 : 0)];
      const c = q.color.map((v) => v ** 2.2);
      for (let k = 0; k < 4; k++) {
        const py = q.pos[k * 3 + 1];
        b.pos.push(q.pos[k * 3] + x, py + y, q.pos[k * 3 + 2] + z);
        b.uv.push(q.uv[k * 2], q.uv[k * 2 + 1]);
        b.color.push(c[0], c[1], c[2]);
        b.sway.push(weight === 1 ? (py > 0.5 ? 1 : 0) : weight);
      }
    }
  });
  const out = {};
  BUFFERS.forEach((k, i) => { out[k] = bufs[i].finish(); });
  return out;
}

export { faceNames };
