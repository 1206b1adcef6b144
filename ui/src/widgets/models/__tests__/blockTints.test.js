// @vitest-environment node
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { describe, expect, test } from 'vitest';
import { blockTint, rgb } from '../blockTints.js';
import { decodePng } from '../../../../../tests/e2e/png.mjs';

// Facts of the real game: the newest release's client assets in the minecraft-assets package.
const data = path.join(path.dirname(createRequire(import.meta.url).resolve('minecraft-assets/package.json')), 'minecraft-assets', 'data', '26.1');
const json = (f) => JSON.parse(readFileSync(path.join(data, f), 'utf8'));

// Blocks whose models carry a tint index that the game does not colour.
const UNCOLOURED = ['cherry_leaves', 'pale_oak_leaves', 'lava_cauldron', 'powder_snow_cauldron', 'bamboo', 'bamboo_sapling', 'stonecutter'];

describe('one tint table for blocks and their models', () => {
  const models = json('blocks_models.json');
  const states = json('blocks_states.json');
  const strip = (s) => s.replace(/^minecraft:/, '').replace(/^block\//, '');
  const tinted = (name) => {
    let m = models[name];
    for (let i = 0; m && !m.elements && m.parent && i < 10; i++) m = models[strip(m.parent)];
    return (m?.elements || []).some((e) => Object.values(e.faces || {}).some((f) => typeof f.tintindex === 'number'));
  };
  // block → its models that carry a tint index.
  const tintedBlocks = Object.entries(states).map(([block, st]) => {
    const refs = new Set();
    JSON.stringify(st).replace(/"model":"([^"]+)"/g, (_, m) => refs.add(strip(m)));
    return [block, [...refs].filter(tinted)];
  }).filter(([, ms]) => ms.length);

  test('every block the game colours has a colour, the others keep their texture', () => {
    expect(tintedBlocks.length).toBeGreaterThan(30);
    const coloured = tintedBlocks.filter(([b]) => String(blockTint(b)) !== '1,1,1').map(([b]) => b);
    expect(tintedBlocks.map(([b]) => b).filter((b) => !coloured.includes(b)).sort()).toEqual([...UNCOLOURED].sort());
  });

  test('each model of a block takes the block colour', () => {
    const differ = tintedBlocks.flatMap(([b, ms]) => ms.filter((m) => String(blockTint(m)) !== String(blockTint(b))).map((m) => `${b} ${m}`));
    expect(differ).toEqual([]);
  });

  test.each([
    ['grass', 'grass_block', 'grass.png'],
    ['foliage', 'oak_leaves', 'foliage.png'],
    ['dry foliage', 'leaf_litter', 'dry_foliage.png'],
  ])('the %s colour is the plains pixel of the game colour map', (_, block, file) => {
    const img = decodePng(readFileSync(path.join(data, 'colormap', file)));
    // Plains: temperature 0.8, downfall 0.4.
    const x = Math.floor(0.2 * 255), y = Math.floor((1 - 0.32) * 255);
    const o = (y * img.width + x) * 4;
    expect(blockTint(block)).toEqual(rgb((img.rgba[o] << 16) | (img.rgba[o + 1] << 8) | img.rgba[o + 2]));
  });

  test.each([
    ['water', rgb(0x3f76e4)], ['flowing_water', rgb(0x3f76e4)], ['water_cauldron_level1', rgb(0x3f76e4)],
    ['lava', [1, 1, 1]], ['lava_cauldron', [1, 1, 1]], ['minecraft:block/oak_leaves', rgb(0x77ab2f)],
    ['seagrass', [1, 1, 1]], ['', [1, 1, 1]], [undefined, [1, 1, 1]],
  ])('%s', (name, colour) => expect(blockTint(name)).toEqual(colour));
});
