// The pack's own content under "tessarin": custom items, the glyph registry and the font file.

export const ID_PATTERN = /^[a-z0-9_]+$/;

export const itemTexturePath = (id) => `assets/tessarin/textures/item/${id}.png`;
export const itemModelPath = (id) => `assets/tessarin/models/item/${id}.json`;
export const itemDefinitionPath = (id) => `assets/tessarin/items/${id}.json`;
export const mobScriptPath = (id) => `assets/tessarin/mobs/${id}.json`;
export const mobTexturePath = (id) => `assets/tessarin/textures/entity/${id}.png`;
export const GLYPH_REGISTRY = 'assets/tessarin/glyphs.json';
export const glyphPicturePath = (id) => `assets/tessarin/textures/font/${id}.png`;
export const FONT_FILE = 'assets/minecraft/font/default.json';

export const ITEM_KINDS = [
  { id: 'generated', label: 'Zwykły item' },
  { id: 'handheld', label: 'Narzędzie / broń' },
  { id: 'block', label: 'Blok (kostka)' },
];

const pretty = (v) => `${JSON.stringify(v, null, 2)}\n`;

export function itemModelText(kind, id) {
  if (kind === 'block') return pretty({ parent: 'minecraft:block/cube_all', textures: { all: `tessarin:item/${id}` } });
  const parent = kind === 'handheld' ? 'minecraft:item/handheld' : 'minecraft:item/generated';
  return pretty({ parent, textures: { layer0: `tessarin:item/${id}` } });
}

export const itemDefinitionText = (id) => pretty({ model: { type: 'minecraft:model', model: `tessarin:item/${id}` } });

export function itemIdError(id, takenIds) {
  if (!id) return 'Podaj id itemu.';
  if (!ID_PATTERN.test(id)) return 'Tylko małe litery, cyfry i _ (wymóg Minecrafta).';
  if (takenIds.includes(id)) return 'Item o takim id już jest w paczce.';
  return null;
}

export function glyphIdError(id, takenIds) {
  if (!id) return 'Podaj nazwę elementu.';
  if (!ID_PATTERN.test(id)) return 'Tylko małe litery, cyfry i _.';
  if (takenIds.includes(id)) return 'Element o takiej nazwie już jest.';
  return null;
}

export const GLYPH_KIND_LABELS = { chat: 'Ikona w tekście', hud: 'Ikona HUD', menu: 'Tło menu', custom: 'Własny element' };

export const menuHeight = (rows) => 17 + 18 * rows + 96;

export const GLYPH_TEMPLATES = [
  { key: 'chat', kind: 'chat', label: 'Ikona w tekście', desc: '8×8 - czat, tablista, scoreboard, nazwy', width: 8, height: 8, ascent: 7 },
  { key: 'hud', kind: 'hud', label: 'Ikona HUD', desc: '16×16 - actionbar, bossbar, tytuły', width: 16, height: 16, ascent: 12 },
  { key: 'menu1', kind: 'menu', label: 'Tło menu - 1 rząd', desc: 'Okno skrzyni 9×1', width: 176, height: menuHeight(1), ascent: 13, rows: 1 },
  { key: 'menu3', kind: 'menu', label: 'Tło menu - 3 rzędy', desc: 'Okno skrzyni 9×3', width: 176, height: menuHeight(3), ascent: 13, rows: 3 },
  { key: 'menu6', kind: 'menu', label: 'Tło menu - 6 rzędów', desc: 'Duża skrzynia 9×6', width: 176, height: menuHeight(6), ascent: 13, rows: 6 },
  { key: 'hopper', kind: 'menu', label: 'Tło menu - lej', desc: 'Okno leja, 5 slotów', width: 176, height: 133, ascent: 13 },
];

export const MENU_FROM_GAME = 'Tła menu zaczynaj od okna skrzyni z gry';
// The game's window a menu background starts from (a gui texture) and its name.
export const menuWindow = (t) => (t.key === 'hopper'
  ? { texture: 'container/hopper', what: 'okna leja' }
  : { texture: 'container/generic_54', what: 'okna skrzyni' });
// A menu background that could not start from the game's window: the failure (which names the
// texture) and what helps.
export const menuStartError = (text, t) => `${text} - tło menu zaczyna się od ${menuWindow(t).what} z gry; odznacz „${MENU_FROM_GAME}”, żeby zacząć od pustego tła.`;

export const customAscent = (height) => Math.min(height, Math.round(height * 0.8));

// The registry's entries. A file that does not parse is reported (broken: true) so that it is never
// overwritten: glyph codes already used on a server keep their pictures.
export function parseGlyphRegistry(text) {
  if (text === null || text === undefined) return { glyphs: [], broken: false };
  let doc;
  try {
    doc = JSON.parse(text);
  } catch {
    return { glyphs: [], broken: true };
  }
  return { glyphs: Array.isArray(doc?.glyphs) ? doc.glyphs : [], broken: false };
}

export const glyphRegistryText = (glyphs) => pretty({ version: 1, glyphs });

export function nextFreeCode(glyphs) {
  const used = new Set(glyphs.map((g) => parseInt(g.code, 16)));
  let c = 0xe100;
  while (used.has(c)) c++;
  return c.toString(16).toUpperCase();
}

export const glyphChar = (code) => String.fromCodePoint(parseInt(code, 16));

const STEPS = [1, 2, 4, 8, 16, 32, 64, 128, 256];
const negChar = (i) => String.fromCodePoint(0xf801 + i);
const posChar = (i) => String.fromCodePoint(0xf821 + i);

export function spaceAdvances() {
  const out = {};
  STEPS.forEach((s, i) => { out[negChar(i)] = -s; });
  STEPS.forEach((s, i) => { out[posChar(i)] = s; });
  return out;
}

export function spaceString(n) {
  let left = Math.abs(n);
  let out = '';
  for (let i = STEPS.length - 1; i >= 0; i--) {
    while (left >= STEPS[i]) {
      out += n < 0 ? negChar(i) : posChar(i);
      left -= STEPS[i];
    }
  }
  return out;
}

export const menuTitlePrefix = (glyph, after = '') =>
  `${spaceString(-8)}${glyphChar(glyph.code)}${spaceString(8 - (glyph.width + 1))}${after}`;

export const yamlForm = (text) =>
  [...text].map((ch) => {
    const cp = ch.codePointAt(0);
    return cp >= 0xe000 && cp <= 0xf8ff ? `\\u${cp.toString(16).toUpperCase()}` : ch;
  }).join('');

const ownProvider = (p) =>
  (p?.type === 'bitmap' && typeof p.file === 'string' && p.file.startsWith('tessarin:font/'))
  || (p?.type === 'space' && p.advances && typeof p.advances === 'object' && Object.hasOwn(p.advances, negChar(0)));

// The font file with the pack's own providers rebuilt from the registry and every other kept.
export function fontFileText(existingText, glyphs) {
  let providers = [];
  try {
    const doc = JSON.parse(existingText ?? '');
    if (Array.isArray(doc?.providers)) providers = doc.providers;
  } catch {
    providers = [];
  }
  const kept = providers.filter((p) => !ownProvider(p));
  const own = [
    { type: 'space', advances: spaceAdvances() },
    ...glyphs.map((g) => ({
      type: 'bitmap', file: `tessarin:font/${g.id}.png`, ascent: Math.min(g.ascent, g.height), height: g.height, chars: [glyphChar(g.code)],
    })),
  ];
  return pretty({ providers: [...kept, ...own] });
}

// Writes the registry, then the font file made from it.
export async function writeGlyphRegistry(api, packDir, glyphs) {
  await api.rpWriteTextFile(packDir, GLYPH_REGISTRY, glyphRegistryText(glyphs));
  const font = await api.rpReadTextFile(packDir, FONT_FILE).catch(() => null);
  await api.rpWriteTextFile(packDir, FONT_FILE, fontFileText(font, glyphs));
}

// The custom-items registry entry for a saved pack item: an entry of the same id (any case) is updated.
export function registryUpsert(list, { registryId, name, material, itemId }) {
  const model = `tessarin:${itemId}`;
  const at = list.findIndex((e) => String(e.id).toLowerCase() === registryId.toLowerCase());
  if (at >= 0) {
    const old = list[at];
    const entry = { ...old, material, name: name.trim() ? name.trim() : old.name, model };
    return { list: list.map((e, i) => (i === at ? entry : e)), entry, updated: true };
  }
  const entry = { id: registryId, file: 'my-items.yml', material, name: name.trim(), lore: [], model, glint: false, enchants: [], unbreakable: false };
  return { list: [...list, entry], entry, updated: false };
}
