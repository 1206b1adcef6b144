// The item kit's rules: material names, Polish names, icon texture candidates and tints,
// the special chest and head icons, and the core plugin's custom items files.
import { loadYaml } from '../framework/yamlIo.js';
import { polishItemNames } from './materials.js';

let names = null;
export function polishNames() {
  if (names) return names;
  try {
    const doc = loadYaml(polishItemNames);
    names = new Map(Object.entries(doc?.names ?? {}).map(([k, v]) => [k.toUpperCase(), String(v)]));
  } catch {
    names = new Map();
  }
  return names;
}

// Sorted in byte order.
export const materialList = Object.freeze([...polishNames().keys()].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0)));

export function itemDisplayName(material) {
  const m = String(material ?? '');
  return polishNames().get(m.toUpperCase()) ?? m.toLowerCase().replace(/_/g, ' ');
}

export const guiRoleMaterials = Object.freeze({
  NAV_PREV: 'ARROW',
  NAV_NEXT: 'ARROW',
  NAV_BACK: 'ARROW',
  EXIT: 'BARRIER',
  SEARCH: 'SPYGLASS',
  SORT: 'HOPPER',
  FILLER: 'BLACK_STAINED_GLASS_PANE',
});

const T = 'assets/minecraft/textures/';
const chestTexture = {
  CHEST: 'normal',
  TRAPPED_CHEST: 'trapped',
  ENDER_CHEST: 'ender',
  COPPER_CHEST: 'copper',
  EXPOSED_COPPER_CHEST: 'copper_exposed',
  WEATHERED_COPPER_CHEST: 'copper_weathered',
  OXIDIZED_COPPER_CHEST: 'copper_oxidized',
};
const chestRects = [
  [14, 14, 14, 5, 0, 0],
  [14, 33, 14, 10, 0, 5],
  [1, 1, 2, 4, 6, 3],
];
const heads = {
  PLAYER_HEAD: ['player/wide/steve', 8, true],
  ZOMBIE_HEAD: ['zombie/zombie', 8, true],
  SKELETON_SKULL: ['skeleton/skeleton', 8, false],
  WITHER_SKELETON_SKULL: ['skeleton/wither_skeleton', 8, false],
  CREEPER_HEAD: ['creeper/creeper', 8, false],
  PIGLIN_HEAD: ['piglin/piglin', 10, false],
};

// {texture, width, height, rects: [sx, sy, w, h, tx, ty]} or null.
export function specialItemIcon(material) {
  const m = String(material ?? '').toUpperCase();
  const base = m.startsWith('WAXED_') && m.endsWith('COPPER_CHEST') ? m.slice(6) : m;
  const chest = chestTexture[base];
  if (chest) {
    return { texture: `${T}entity/chest/${chest}.png`, width: 14, height: 15, rects: chestRects };
  }
  if (heads[m]) {
    const [p, w, hat] = heads[m];
    const rects = [[8, 8, w, 8, 0, 0]];
    if (hat) rects.push([40, 8, 8, 8, 0, 0]);
    return { texture: `${T}entity/${p}.png`, width: w, height: 8, rects };
  }
  if (m === 'DRAGON_HEAD') return { texture: `${T}entity/enderdragon/dragon.png`, width: 16, height: 16, rects: [[128, 46, 16, 16, 0, 0]] };
  return null;
}

const tint = {
  GRASS_BLOCK: '#79c05a', SHORT_GRASS: '#79c05a', TALL_GRASS: '#79c05a', FERN: '#79c05a', LARGE_FERN: '#79c05a',
  SUGAR_CANE: '#79c05a', SEAGRASS: '#79c05a', TALL_SEAGRASS: '#79c05a',
  VINE: '#59c93c', LILY_PAD: '#71c35c', SPRUCE_LEAVES: '#619961', BIRCH_LEAVES: '#80a755',
};
export function foliageTint(material) {
  const m = String(material ?? '').toUpperCase();
  return tint[m] ?? (m.endsWith('_LEAVES') ? '#59c93c' : null);
}

const aliases = { SNOW_BLOCK: 'snow', MAGMA_BLOCK: 'magma', COMPASS: 'compass_16', RECOVERY_COMPASS: 'recovery_compass_16', CLOCK: 'clock_00' };
export function materialTextureCandidates(material) {
  const M = String(material ?? '').toUpperCase();
  const m = M.toLowerCase();
  const out = [];
  if (M === 'GRASS_BLOCK') out.push('block/grass_block_side.png');
  out.push(`item/${m}.png`, `block/${m}.png`);
  if (m.endsWith('_pane')) out.push(`block/${m.slice(0, -5)}.png`);
  out.push(`block/${m}_top.png`, `block/${m}_front.png`, `block/${m}_side.png`);
  if (aliases[M]) out.push(`item/${aliases[M]}.png`, `block/${aliases[M]}.png`);
  return out.map((p) => T + p);
}

// The top square frame of an animation strip, or the whole image.
export const iconFrame = (width, height) =>
  height > width && width > 0 && height % width === 0 ? { width, height: width } : { width, height };

// Tints RGBA pixels in place when every visible pixel is grey; answers whether it did.
export function tintGreyPixels(data, hex) {
  const r = parseInt(hex.slice(1, 3), 16);
  const g = parseInt(hex.slice(3, 5), 16);
  const b = parseInt(hex.slice(5, 7), 16);
  for (let i = 0; i < data.length; i += 4) {
    if (data[i + 3] !== 0 && !(data[i] === data[i + 1] && data[i + 1] === data[i + 2])) return false;
  }
  for (let i = 0; i < data.length; i += 4) {
    if (data[i + 3] === 0) continue;
    data[i] = Math.round((data[i] * r) / 255);
    data[i + 1] = Math.round((data[i + 1] * g) / 255);
    data[i + 2] = Math.round((data[i + 2] * b) / 255);
  }
  return true;
}

// The custom item file format lives with the kits shared across pages.
export { changedItemFiles, duplicateItemIds, itemFileLabel, itemsFolder, parseCustomItems, writeItemsFile } from '../../../kits/customItems.js';

// A material or id about to be written: plain letters, digits and _ only (upper-cased material).
export const isMaterialName = (m) => /^[A-Z0-9_]+$/.test(String(m ?? ''));
