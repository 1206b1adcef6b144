// @vitest-environment node
// The entity geometry table against the real textures of the newest release in the minecraft-assets
// package (facts of the game, used by this test only): every cube of a model shows painted pixels
// in each base texture drawn with it, and every face of it does but for the listed clear ones.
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

// The faces that the newest textures leave clear, by model: "<part>[<cube>] <faces>", the faces
// named top, bottom, front (−z), back, right (−x) and left. They are sides nobody sees: the back of
// a flat fin, wing, ear or tendril (painted on one side), a face pressed into the body or the head
// (a snout's back, a body's underside between the legs), the ends of thin rods and limbs, and the
// clear parts of outer layers. The young chicken, wolf, sheep, fox, llama, turtle, dolphin, squid
// and nautilus are still their parents' shapes rescaled onto their own textures: every cube of
// theirs lands on paint, but the faces listed for them are ones that layout puts on clear parts.
const BLANK_FACES = {
  'bed_foot#main': '[0] back',
  'double_chest_left#main': '[0] right, [1] right',
  'double_chest_right#main': '[0] left, [1] left',
  'hanging_sign#main': 'left_chain[0] back, right_chain[0] back',
  'conduit#eye': '[0] back',
  'conduit#wind': '[0] back left',
  'arrow#main': '[1] bottom',
  'wind_charge#main': 'wind[0] top bottom',
  'drowned#outer': 'body[0] bottom',
  'skeleton#main': 'body[0] top',
  'wither_skeleton#main': 'body[0] top',
  'stray#main': 'body[0] top',
  'bogged#main': 'head.mushrooms[0] back, head.mushrooms[1] left, head.mushrooms[2] back, body[0] top',
  'parched#main': 'head[0] front, body[0] bottom, right_arm[0] top, left_arm[0] top, right_leg[0] top bottom, left_leg[0] top bottom',
  'ravager#main': 'neck.head[0] bottom, neck.head.mouth[0] top',
  'vex#main': 'body[0] bottom, body[1] top bottom, body.right_wing[0] left, body.left_wing[0] left',
  'evoker_fangs#main': 'upper_jaw[0] right, lower_jaw[0] right',
  'allay#main': 'body[0] bottom, body[1] top bottom, body.right_wing[0] left, body.left_wing[0] left',
  'copper_golem#main': 'body.head[2] bottom back left',
  'enderman#main': 'head[0] bottom',
  'happy_ghast#ropes': '[0] front',
  'wither#armor': 'shoulders[0] top left, tail[0] top bottom back left, right_head[0] front back right left, left_head[0] front back right left',
  'ender_dragon#main': 'left_wing[1] bottom, left_wing.tip[1] bottom, right_wing[1] bottom, right_wing.tip[1] bottom, left_hind_leg[0] bottom, right_hind_leg[0] bottom',
  'warden#main': 'body.head.right_tendril[0] back, body.head.left_tendril[0] back',
  'breeze#main': 'head[0] top bottom back',
  'breeze#wind': 'wind_top[0] top bottom, wind_top[1] top bottom, wind_mid[0] top bottom, wind_mid[1] top bottom, wind_bottom[0] top bottom',
  'creaking#main': 'upper_body.head[1] back, upper_body.head[2] back, upper_body.head[3] back, upper_body.right_arm[1] top bottom, upper_body.left_arm[1] top bottom, left_leg[1] bottom, right_leg[1] bottom',
  'zoglin#main': 'right_hind_leg[0] top',
  'strider#main': 'body.right_bottom_bristle[0] bottom, body.right_middle_bristle[0] bottom, body.right_top_bristle[0] bottom, body.left_top_bristle[0] bottom, body.left_middle_bristle[0] bottom, body.left_bottom_bristle[0] bottom',
  'strider_baby#main': 'body.front_bristles[0] back, body.back_bristles[0] back',
  'pig#main': 'head[1] back',
  'cow#main': 'body[1] back',
  'chicken#main': 'right_leg[0] top front right left, left_leg[0] top front right left',
  'chicken_baby#main': 'body.head.beak[0] right, body.head.red_thing[0] right, body.right_wing[0] front back, body.left_wing[0] front back',
  'warm_cow#main': 'head[2] bottom back, body[1] back',
  'cold_pig#main': 'head[1] back',
  'cold_cow#main': 'head[1] top bottom front right left, head[2] top bottom front right left, body[1] back',
  'cold_chicken#main': 'right_leg[0] top front right left, left_leg[0] top front right left',
  'mooshroom#main': 'body[1] back',
  'sheep#wool_undercoat': 'right_hind_leg[0] bottom, left_hind_leg[0] bottom, right_front_leg[0] bottom, left_front_leg[0] bottom',
  'sheep_baby#main': 'body.body[0] top bottom front back left',
  'sheep_baby#wool': 'body.body[0] top bottom front back left',
  'wolf#main': 'body[0] top',
  'wolf_baby#main': 'body.head.nose[0] front right',
  'ocelot#main': 'head[1] back',
  'fox_baby#main': 'body.head[1] right, body.body[0] bottom back, body.left_hind_leg[0] top, body.left_front_leg[0] top',
  'horse#main': 'body.tail[0] bottom',
  'donkey#main': 'body.tail[0] bottom',
  'mule#main': 'body.tail[0] bottom',
  'skeleton_horse#main': 'head_parts[0] top bottom front, head_parts.mane[0] top bottom front back',
  'skeleton_horse_baby#main': 'neck[0] top bottom front',
  'zombie_horse#main': 'body.tail[0] bottom, head_parts.mane[0] bottom back',
  'camel#main': 'body.hump[0] bottom, body.tail[0] back, body.head[1] bottom, body.head[2] back',
  'camel_baby#main': 'body.tail[0] back',
  'camel_husk#main': 'body.hump[0] bottom, body.tail[0] back, body.head[1] bottom, body.head[2] back',
  'llama_baby#main': 'body.body[0] back, body.left_chest[0] top bottom front back left',
  'parrot#main': 'head.feather[0] left, left_leg[0] top front right left, right_leg[0] top front right left',
  'bee#main': '[1] left, left_antenna[0] top bottom front back left, right_antenna[0] top bottom front back right, right_wing[0] bottom, left_wing[0] bottom, front_legs[0] back, middle_legs[0] back, back_legs[0] back',
  'bee_baby#main': 'right_antenna[0] left, left_antenna[0] left',
  'goat#main': 'body[1] bottom',
  'goat_baby#main': 'body[1] bottom',
  'armadillo#main': 'body[0] bottom, body.head.right_ear[0] back, body.head.left_ear[0] back',
  'sniffer#main': 'body[0] bottom, body[2] top, body.head[0] bottom, body.head[1] top, body.head.left_ear[0] bottom, body.head.right_ear[0] bottom, body.head.nose[0] bottom, body.head.lower_beak[0] top back',
  'sniffer_baby#main': 'body[0] bottom, body[2] top, body.head[0] bottom, body.head[1] top, body.head.right_ear[0] bottom, body.head.left_ear[0] bottom',
  'tadpole#main': 'tail[0] left',
  'axolotl#main': '[1] left, head.top_gills[0] back, head.left_gills[0] back, head.right_gills[0] back, tail[0] left',
  'axolotl_baby#main': 'head.right_gills[0] back, head.left_gills[0] back',
  'turtle_baby#main': 'body.right_hind_leg[0] front right',
  'dolphin_baby#main': 'body.body[0] back, body.body.back_fin[0] top bottom front back left, body.body.left_fin[0] front back right left, body.body.right_fin[0] front back right left, body.body.tail[0] front back right left, body.body.tail.tail_fin[0] right, body.body.head[1] top front right',
  'squid_baby#main': 'body.tentacle0[0] top bottom, body.tentacle1[0] top bottom, body.tentacle2[0] top bottom, body.tentacle3[0] top bottom, body.tentacle4[0] top bottom, body.tentacle5[0] top bottom, body.tentacle6[0] top bottom, body.tentacle7[0] top bottom',
  'cod#main': 'tail[0] right, right_fin[0] top, left_fin[0] top, top_fin[0] right',
  'salmon#main': 'body_back.tail[0] right, right_fin[0] top, left_fin[0] top',
  'pufferfish_big#main': 'right_blue_fin[0] bottom front back right left, left_blue_fin[0] bottom front back right left, top_front_fin[0] back, top_middle_fin[0] top bottom back right left, top_back_fin[0] front, bottom_front_fin[0] back, bottom_middle_fin[0] back, bottom_back_fin[0] back',
  'tropical_fish_small#main': 'tail[0] right, right_fin[0] back, left_fin[0] back, top_fin[0] right',
  'tropical_fish_large#main': 'tail[0] left, right_fin[0] back, left_fin[0] back, top_fin[0] left, bottom_fin[0] left',
  'nautilus#main': 'shell[1] top back, body[0] front back',
  'nautilus_baby#main': 'body.body[0] back, body.body.mouth[0] bottom',
  'zombie_nautilus#main': 'shell[1] top back, body[0] front back',
};
const FACES = ['top', 'bottom', 'front', 'back', 'right', 'left'];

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
    expect([...blank]).toEqual([]);
  });

  test('every face of every cube of a base texture is painted, or listed as one the textures leave clear', () => {
    const blank = new Map();
    for (const p of paths.filter((q) => !OVERLAY.test(q))) {
      const img = decodePng(readFileSync(path.join(entityDir, `${p}.png`)));
      for (const id of table.textures[p]) {
        for (const [name, i, c] of cubesOf(id)) {
          if (isOuter(name, i, c)) continue;
          FACES.forEach((face, f) => {
            if (Array.isArray(c.v) && !c.v.includes(f)) return;
            const [r] = entityUvRects({ layers: [{ t: table.models[id].t, p: { c: [{ ...c, v: [f] }] } }] }, img.width, img.height);
            if (!r || opaqueIn(img, r)) return;
            const faces = blank.get(`${id} ${name}[${i}]`) ?? new Set();
            blank.set(`${id} ${name}[${i}]`, faces.add(face));
          });
        }
      }
    }
    const listed = new Map();
    for (const [id, text] of Object.entries(BLANK_FACES)) {
      for (const entry of text.split(', ')) {
        const [cube, ...faces] = entry.split(' ');
        listed.set(`${id} ${cube}`, new Set(faces));
      }
    }
    const missing = (a, b) => [...a].flatMap(([cube, faces]) => [...faces].filter((f) => !b.get(cube)?.has(f)).map((f) => `${cube} ${f}`));
    // Blank faces not in the list, and listed faces that every texture of their model paints.
    expect(missing(blank, listed)).toEqual([]);
    expect(missing(listed, blank)).toEqual([]);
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
