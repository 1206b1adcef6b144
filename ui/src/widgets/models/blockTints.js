// The colour the game multiplies a block's tinted faces by, as in a plains biome: one table for
// every 3D view (texture editor preview, model viewer, structure view, mob world terrain, block icons).
// A name is a block's ("water", "oak_leaves") or one of its models' ("water_cauldron_full",
// "redstone_dust_dot", "tall_grass_top", "pink_petals_2"); the game colours only the blocks listed
// here, so every other block keeps its texture's colour even where its model carries a tint index
// (lava and powder snow cauldrons, cherry and pale oak leaves, bamboo, the stonecutter's saw).

export const rgb = (n) => [((n >> 16) & 255) / 255, ((n >> 8) & 255) / 255, (n & 255) / 255];

export const grassTint = 0x91bd59;
export const foliageTint = 0x77ab2f;
export const waterTint = 0x3f76e4;
export const dryFoliageTint = 0xa37546;
const NONE = [1, 1, 1];

// [pattern, colour], first match wins.
const TINTS = [
  [/^(flowing_)?water$|^water_cauldron|^bubble_column$/, rgb(waterTint)],
  [/^redstone_wire$|^redstone_dust_/, [0.55, 0.02, 0.02]],
  [/^spruce_leaves$/, rgb(0x619961)],
  [/^birch_leaves$/, rgb(0x80a755)],
  [/^(oak|jungle|acacia|dark_oak|mangrove)_leaves$|^vine$/, rgb(foliageTint)],
  [/^leaf_litter(_\d)?$/, rgb(dryFoliageTint)],
  [/^lily_pad$/, rgb(0x208030)],
  [/^attached_(melon|pumpkin)_stem$/, rgb(0xe0c71c)],
  [/^(melon|pumpkin)_stem(_stage\d)?$/, rgb(0x8ac43c)],
  [/^(grass_block|grass|short_grass|fern|potted_fern|bush|sugar_cane)$|^(tall_grass|large_fern)(_top|_bottom)?$|^(pink_petals|wildflowers)(_\d)?$/, rgb(grassTint)],
];

// [r, g, b] (0..1) for a block or model name; white for a block the game does not colour.
export function blockTint(name) {
  const n = String(name ?? '').replace(/^minecraft:/, '').replace(/^block\//, '');
  for (const [pattern, colour] of TINTS) if (pattern.test(n)) return colour;
  return NONE;
}
