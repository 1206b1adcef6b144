// The new-texture wizard: kinds, starting modes, template lists, slot outlines and the pixel modes.

export const KINDS = [
  { id: 'generated', label: 'Przedmiot', desc: 'Płaski item - waluta, klucz, jedzenie, surowiec' },
  { id: 'handheld', label: 'Narzędzie / broń', desc: 'Trzymany po skosie jak miecz czy kilof' },
  { id: 'block', label: 'Blok', desc: 'Kostka 3D - ta sama tekstura na każdej ścianie' },
];

export const MODES = [
  { id: 'copy', label: 'Kopia', desc: 'Tekstura do przerobienia' },
  { id: 'grey', label: 'Szarości', desc: 'Do przebarwienia na własne kolory' },
  { id: 'outline', label: 'Kontur', desc: 'Sam obrys kształtu - rysujesz od zera' },
];

export const modesFor = (kind) => MODES.filter((m) => kind !== 'block' || m.id !== 'outline');
export const modeAfterKind = (kind, mode) => (kind === 'block' && mode === 'outline' ? 'copy' : mode);

export const SUGGESTED = {
  generated: ['diamond', 'emerald', 'gold_ingot', 'iron_ingot', 'gold_nugget', 'amethyst_shard', 'nether_star', 'ender_pearl',
    'apple', 'golden_apple', 'bread', 'cookie', 'paper', 'book', 'totem_of_undying', 'heart_of_the_sea'],
  handheld: ['diamond_sword', 'iron_sword', 'netherite_sword', 'wooden_sword', 'diamond_pickaxe', 'diamond_axe', 'diamond_shovel',
    'diamond_hoe', 'stick', 'blaze_rod', 'mace', 'trident', 'fishing_rod', 'breeze_rod'],
  block: ['stone', 'cobblestone', 'oak_planks', 'dirt', 'sand', 'bricks', 'obsidian', 'glass', 'diamond_block', 'gold_block',
    'emerald_block', 'iron_block', 'amethyst_block', 'glowstone', 'stone_bricks', 'deepslate'],
};

export const SLOT_LABELS = {
  sword: 'Miecz', pickaxe: 'Kilof', axe: 'Siekiera', shovel: 'Łopata', hoe: 'Motyka', spear: 'Włócznia', helmet: 'Hełm',
  chestplate: 'Napierśnik', leggings: 'Spodnie', boots: 'Buty', shield: 'Tarcza', ingot: 'Sztabka', diamond: 'Diament',
  emerald: 'Szmaragd', redstone_dust: 'Pył redstone', quartz: 'Kwarc', lapis_lazuli: 'Lazuryt', amethyst_shard: 'Odłamek ametystu',
  potion: 'Mikstura', dye: 'Barwnik', banner: 'Sztandar', banner_pattern: 'Wzór sztandaru', brewing_fuel: 'Paliwo',
  saddle: 'Siodło', horse_armor: 'Zbroja konia', llama_armor: 'Dywan lamy', smithing_template_armor_trim: 'Szablon zdobienia',
  smithing_template_netherite_upgrade: 'Szablon ulepszenia',
};
const HANDHELD_SLOTS = new Set(['sword', 'pickaxe', 'axe', 'shovel', 'hoe', 'spear']);

export const slotLabel = (key) => SLOT_LABELS[key] ?? key.replace(/_/g, ' ');
export const kindForSlot = (key, kind) => (HANDHELD_SLOTS.has(key) ? 'handheld' : kind);

// Slot outlines: the GUI's slot sprites, or the older empty-slot items.
export function slotOutlines(indexes) {
  const gui = (indexes.gui?.entries ?? []).filter((e) => e.name.startsWith('sprites/container/slot/'))
    .map((e) => ({ key: e.name.slice('sprites/container/slot/'.length), category: 'gui', entry: e }));
  if (gui.length) return gui;
  return (indexes.item?.entries ?? []).flatMap((e) => {
    const m = /^empty_(armor_)?slot_(.+)$/.exec(e.name);
    return m ? [{ key: m[2], category: 'item', entry: e }] : [];
  });
}

const MAX_FOUND = 64;

export function templateList(kind, indexes, names, search) {
  const category = kind === 'block' ? 'block' : 'item';
  const index = indexes[category];
  if (!index) return null;
  const q = String(search ?? '').trim().toLowerCase();
  let entries;
  if (q) {
    entries = index.entries.filter((e) => e.name.includes(q) || String(names?.[e.name] ?? '').toLowerCase().includes(q)).slice(0, MAX_FOUND);
  } else {
    const byName = new Map(index.entries.map((e) => [e.name, e]));
    entries = SUGGESTED[kind].map((n) => byName.get(n)).filter(Boolean);
  }
  return entries.map((e) => {
    const last = e.name.slice(e.name.lastIndexOf('/') + 1);
    return { category, entry: e, label: names?.[last] ?? e.name.replace(/_/g, ' ') };
  });
}

// Grey tones of the opaque pixels; the rest transparent. Works on RGBA bytes in place of a copy.
export function greyPixels(rgba) {
  const out = new Uint8ClampedArray(rgba.length);
  for (let i = 0; i < rgba.length; i += 4) {
    const a = rgba[i + 3];
    if (!a) continue;
    const g = Math.round(0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2]);
    out[i] = g;
    out[i + 1] = g;
    out[i + 2] = g;
    out[i + 3] = a;
  }
  return out;
}

// A dark ring on the opaque pixels that touch a transparent pixel or the edge.
export function outlinePixels(rgba, w, h) {
  const out = new Uint8ClampedArray(rgba.length);
  const opaque = (x, y) => x >= 0 && y >= 0 && x < w && y < h && rgba[(y * w + x) * 4 + 3] !== 0;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (!opaque(x, y)) continue;
      if (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1)) continue;
      out.set([28, 28, 32, 255], (y * w + x) * 4);
    }
  }
  return out;
}
