// @vitest-environment node
// The entity geometry table against the real textures of the newest release in the minecraft-assets
// package (facts of the game, used by this test only): every cube of a model shows painted pixels
// in each base texture drawn with it.
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { describe, expect, test } from 'vitest';
import table from '../vanillaEntityModels.js';
import { entityUvRects } from '../../widgets/models/entityModels.js';
import { decodePng } from '../../../../tests/e2e/png.mjs';

const data = path.join(path.dirname(createRequire(import.meta.url).resolve('minecraft-assets/package.json')), 'minecraft-assets', 'data');
const newest = readdirSync(data).filter((v) => /^\d+(\.\d+)+$/.test(v))
  .sort((a, b) => a.split('.').map(Number).reduce((d, n, i) => d || n - (Number(b.split('.')[i]) || 0), 0) || a.length - b.length).pop();
const entityDir = path.join(data, newest, 'entity');

// Textures drawn over a base texture on the same geometry: each paints only the pieces it dresses
// (armour, saddles, collars, eyes, markings, patterns, clothes of a biome or a trade).
const OVERLAY = /^equipment\/|^banner\/|^shield\/|_overlay|_eyes|markings|collar|crackiness|^fish\/tropical_\w_pattern|^warden\/warden_|^(zombie_)?villager\/(type|profession|profession_level|baby)\//;
// Outer layers that a base texture may leave clear: the skin's hat, jacket, sleeves and trousers,
// and a cube inflated over the cube before it in its part (a villager's robe, a zombie villager's hat).
const OUTER_PARTS = /(^|\.)(hat|hat_rim|jacket|right_pants|left_pants|right_sleeve|left_sleeve)$/;
const isOuter = (name, i, c) => OUTER_PARTS.test(name) || (i > 0 && Number(c.g) > 0);

// Models whose cubes do not follow the newest release's layout yet (mostly babies, which have
// layouts of their own there, and the rabbit); each still has a blank cube, so a model mended
// here must leave this list.
const NOT_YET_MATCHED = [
  'armadillo_baby#main', 'axolotl_baby#main', 'bee_baby#main', 'bee_stinger#main', 'camel_baby#main',
  'cat_baby#main', 'cow_baby#main', 'donkey_baby#main', 'goat_baby#main',
  'hoglin_baby#main', 'horse_baby#main', 'mooshroom_baby#main',
  'mule_baby#main', 'ocelot_baby#main', 'panda_baby#main', 'polar_bear_baby#main',
  'rabbit_baby#main', 'skeleton_horse_baby#main', 'sniffer_baby#main',
  'strider_baby#main', 'villager_baby#main', 'zoglin_baby#main', 'zombie_horse_baby#main',
  'zombie_villager_baby#main',
];

// [part path, index, cube] of each cube of a model, e.g. ["left_arm", 0, {...}].
function cubesOf(id) {
  const out = [];
  const walk = (part, name) => {
    (part.c || []).forEach((c, i) => out.push([name, i, c]));
    for (const [n, child] of Object.entries(part.k || {})) walk(child, name ? `${name}.${n}` : n);
  };
  walk(table.models[id].p, '');
  return out;
}

const opaqueIn = (img, [x, y, w, h]) => {
  for (let yy = Math.floor(y); yy < Math.ceil(y + h); yy++) {
    for (let xx = Math.floor(x); xx < Math.ceil(x + w); xx++) if (img.rgba[(yy * img.width + xx) * 4 + 3]) return true;
  }
  return false;
};

describe(`entity geometry on the textures of ${newest}`, () => {
  const paths = Object.keys(table.textures).filter((p) => existsSync(path.join(entityDir, `${p}.png`)));

  test('the newest release holds most texture paths of the table', () => {
    expect(paths.length).toBeGreaterThan(Object.keys(table.textures).length * 0.8);
  });

  test('every cube of a base texture shows painted pixels', () => {
    const blank = new Set();
    for (const p of paths.filter((q) => !OVERLAY.test(q))) {
      const img = decodePng(readFileSync(path.join(entityDir, `${p}.png`)));
      for (const id of table.textures[p]) {
        for (const [name, i, c] of cubesOf(id)) {
          if (isOuter(name, i, c)) continue;
          const rects = entityUvRects({ layers: [{ t: table.models[id].t, p: { c: [c] } }] }, img.width, img.height);
          if (rects.length && !rects.some((r) => opaqueIn(img, r))) blank.add(`${id} ${name}[${i}]`);
        }
      }
    }
    const byModel = new Set([...blank].map((b) => b.split(' ')[0]));
    expect([...blank].filter((b) => !NOT_YET_MATCHED.includes(b.split(' ')[0]))).toEqual([]);
    expect(NOT_YET_MATCHED.filter((id) => !byModel.has(id))).toEqual([]);
  });

  // The zombies' left limbs take the right limbs' texture, mirrored; their babies have a layout of
  // their own with a texture for each limb.
  test.each(['zombie/zombie', 'zombie/zombie_baby', 'zombie/husk', 'zombie/husk_baby', 'zombie/drowned', 'zombie/drowned_baby',
    'zombie/drowned_outer_layer_baby'])('every face of every cube of %s is painted', (p) => {
    const img = decodePng(readFileSync(path.join(entityDir, `${p}.png`)));
    const [id] = table.textures[p];
    const blank = [];
    for (const [name, i, c] of cubesOf(id)) {
      if (isOuter(name, i, c)) continue;
      const rects = entityUvRects({ layers: [{ t: table.models[id].t, p: { c: [c] } }] }, img.width, img.height);
      rects.forEach((r, f) => { if (!opaqueIn(img, r)) blank.push(`${name}[${i}] face ${f}`); });
    }
    expect(cubesOf(id).map(([name]) => name)).toEqual(expect.arrayContaining(['left_arm', 'left_leg', 'right_arm', 'right_leg', 'body']));
    expect(blank).toEqual([]);
  });
});
