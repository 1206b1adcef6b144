// Authoring helpers for the sample mobs: shelf packing of the box-UV nets into a fixed texture width,
// and painting every cube with its own material colour.
import { hashNoise, paintCube } from '../../kits/mobs/mobTexture.js';
import { netSize } from '../../kits/mobs/mobModel.js';

// Sets each cube's uv so the nets lie side by side in rows, tallest first; throws when they do not fit.
// `height` limits the rows to the top of the texture (the rest is kept for the variants' copies).
export function packNets(mob, height = mob.texture.height) {
  const { width } = mob.texture;
  const cubes = mob.bones.flatMap((b) => b.cubes).map((c, i) => ({ c, i, size: netSize(c).map((x) => Math.ceil(x)) }));
  cubes.sort((a, b) => b.size[1] - a.size[1] || b.size[0] - a.size[0] || a.i - b.i);
  let x = 0; let y = 0; let rowH = 0;
  for (const { c, size } of cubes) {
    if (x + size[0] > width) { y += rowH; x = 0; rowH = 0; }
    c.uv = [x, y];
    x += size[0];
    rowH = Math.max(rowH, size[1]);
  }
  if (y + rowH > height || cubes.some(({ size }) => size[0] > width)) throw new Error(`Siatki ${mob.id} nie mieszczą się w teksturze ${width}x${height}.`);
  return mob;
}

// RGBA pixels of the mob's texture: each cube painted with the [kind, colour, extra paint options] its
// id maps to. With `offset` the nets are painted shifted by it (a variant's area), into `into` if given.
export function paintMob(mob, look, { offset = [0, 0], into } = {}) {
  const { width, height } = mob.texture;
  const rgba = into || new Uint8Array(width * height * 4);
  for (const b of mob.bones) {
    for (const c of b.cubes) {
      const [kind, color, extra] = look(c.id, b);
      const at = offset[0] || offset[1] ? { ...c, uv: [c.uv[0] + offset[0], c.uv[1] + offset[1]] } : c;
      paintCube(rgba, width, height, at, { kind, color, seed: c.uv[0] * 7 + c.uv[1], ...extra });
    }
  }
  return rgba;
}

// Short diagonal cracks of one colour over the painted nets of the cubes `pick` accepts (glowing
// seams, embers, ash), shifted by `offset` for a variant's area.
export function crackNets(rgba, mob, pick, color, { offset = [0, 0], density = 0.08, seed = 3 } = {}) {
  const { width, height } = mob.texture;
  for (const b of mob.bones) {
    for (const c of b.cubes) {
      if (!pick(c.id, b)) continue;
      const [nw, nh] = netSize(c);
      const u = c.uv[0] + offset[0];
      const v = c.uv[1] + offset[1];
      for (let y = Math.floor(v); y < Math.min(height, Math.ceil(v + nh)); y++) {
        for (let x = Math.floor(u); x < Math.min(width, Math.ceil(u + nw)); x++) {
          const i = (y * width + x) * 4;
          if (rgba[i + 3] && (x + y) % 2 === 0 && hashNoise((x + y) >> 2, y >> 2, seed) < density) rgba.set([...color, 255], i);
        }
      }
    }
  }
  return rgba;
}
