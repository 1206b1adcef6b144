// Entity textures of a prepared game version of our own: one placeholder PNG for every texture
// path of the entity geometry table, at the size its models are drawn with.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { models, textures } from '../../ui/src/assets/vanillaEntityModels.js';
import { pngOf } from './png.mjs';

// [path below textures/entity without ".png", width, height], in table order.
export function entityTextureSizes() {
  return Object.entries(textures).map(([p, ids]) => {
    const [w, h] = models[ids[0]].t;
    return [p, w, h];
  });
}

// The two shades of the placeholder of a path: a colour taken from the path and a darker one.
export function placeholderShades(p) {
  let hash = 0;
  for (const ch of p) hash = (hash * 31 + ch.charCodeAt(0)) >>> 0;
  const rgb = [60 + (hash % 160), 60 + ((hash >>> 8) % 160), 60 + ((hash >>> 16) % 160)];
  return [rgb, rgb.map((c) => c - 40)];
}

// A checker of the two shades, so neighbouring textures differ.
function placeholder(p, w, h) {
  const [rgb, dark] = placeholderShades(p);
  return pngOf(w, h, (x, y) => [...(((x >> 2) + (y >> 2)) % 2 ? dark : rgb), 255]);
}

// Writes textures/entity/<path>.png below the game folder (".../assets/minecraft"); gives the count.
export function writeEntityTextures(game) {
  const rows = entityTextureSizes();
  for (const [p, w, h] of rows) {
    const file = path.join(game, 'textures', 'entity', `${p}.png`);
    mkdirSync(path.dirname(file), { recursive: true });
    writeFileSync(file, placeholder(p, w, h));
  }
  return rows.length;
}
