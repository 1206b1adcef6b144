// Authoring helpers for the sample mobs: shelf packing of the box-UV nets into a fixed texture width,
// and painting every cube with its own material colour.
import { paintCube } from '../../pages/mobs/lib/mobTexture.js';
import { netSize } from '../../pages/mobs/lib/mobModel.js';

// Sets each cube's uv so the nets lie side by side in rows, tallest first; throws when they do not fit.
export function packNets(mob) {
  const { width, height } = mob.texture;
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

// RGBA pixels of the mob's texture: each cube painted with the [kind, colour] its id maps to.
export function paintMob(mob, look) {
  const { width, height } = mob.texture;
  const rgba = new Uint8Array(width * height * 4);
  for (const b of mob.bones) {
    for (const c of b.cubes) {
      const [kind, color] = look(c.id, b);
      paintCube(rgba, width, height, c, { kind, color, seed: c.uv[0] * 7 + c.uv[1] });
    }
  }
  return rgba;
}
