// The block palette, display names, the statistics and hint texts of the structure editor.
import { countText as countWords } from '../../../kits/plural.js';

export const HIDDEN = /^(air|cave_air|void_air|moving_piston|piston_head|bubble_column|end_gateway|end_portal|nether_portal|frosted_ice|attached_.*|.*_stem|.*wall_(torch|sign|banner|head|skull|fan|hanging_sign)|tall_seagrass|kelp_plant|.*_plant$|cave_vines_plant|twisting_vines_plant|weeping_vines_plant|.*cauldron$|redstone_wire|tripwire|fire|soul_fire|test_.*|jigsaw)$/;

export const CATEGORIES = [
  { id: 'all', label: 'Wszystkie', pattern: null },
  { id: 'wood', label: 'Drewno', pattern: /(oak|spruce|birch|jungle|acacia|mangrove|cherry|bamboo|crimson|warped)_|stripped_/ },
  { id: 'stone', label: 'Kamień', pattern: /stone|cobble|deepslate|tuff|granite|diorite|andesite|brick|basalt|blackstone|quartz|prismarine|purpur|calcite|dripstone|obsidian|mud|resin/ },
  { id: 'color', label: 'Kolorowe', pattern: /^(white|orange|magenta|light_blue|yellow|lime|pink|gray|light_gray|cyan|purple|blue|brown|green|red|black)_/ },
  { id: 'glass', label: 'Szkło', pattern: /glass/ },
  { id: 'nature', label: 'Natura', pattern: /grass|dirt|sand$|gravel|leaves|sapling|flower|tulip|dandelion|poppy|orchid|allium|bluet|daisy|cornflower|lily|rose|peony|lilac|fern|bush|vine|moss|mushroom|_log$|_ore$|clay|snow|^ice|coral|kelp|seagrass|cactus|sugar_cane|pumpkin|melon|hay|water|lava|podzol|mycelium|farmland|root/ },
  { id: 'light', label: 'Światło', pattern: /torch|lantern|lamp|glowstone|sea_lantern|shroomlight|candle|froglight|campfire|end_rod|^light$/ },
  { id: 'deco', label: 'Wyposażenie', pattern: /carpet|_bed$|banner|pot$|head$|skull|chain|bars|ladder|scaffolding|chest|barrel|table|furnace|smoker|anvil|bookshelf|lectern|loom|stonecutter|grindstone|bell|composter|beehive|sign$|door$|trapdoor|fence|wall$/ },
  { id: 'redstone', label: 'Redstone', pattern: /redstone|repeater|comparator|piston|observer|dispenser|dropper|hopper|lever|button|pressure_plate|rail|tnt|target|daylight|note_block|sculk|crafter/ },
];

export const PALETTE_LIMIT = 600;

export function displayName(names, id) {
  const n = names instanceof Map ? names.get(id) : names?.[id];
  return n || id.replace(/_/g, ' ');
}

// {shown, total} of the palette for a category and a search text.
export function paletteList(blockNames, names, category, search) {
  const pattern = CATEGORIES.find((c) => c.id === category)?.pattern ?? null;
  const q = search.trim().toLowerCase();
  const under = q.replace(/ /g, '_');
  const all = blockNames
    .filter((n) => !HIDDEN.test(n))
    .filter((n) => !pattern || pattern.test(n))
    .filter((n) => !q || n.includes(under) || displayName(names, n).toLowerCase().includes(q))
    .sort();
  return { shown: all.slice(0, PALETTE_LIMIT), total: all.length };
}

const pl = (n) => n.toLocaleString('pl-PL');

export const blockCount = (n) => countWords(n, 'blok', 'bloki', 'bloków', pl);

export function sizeLine(volume) {
  const b = volume.bounds();
  if (!b) return 'Pusta - kliknij na siatce, żeby postawić pierwszy blok.';
  const [w, h, l] = [0, 1, 2].map((i) => b.max[i] - b.min[i] + 1);
  return `${pl(w)} × ${pl(h)} × ${pl(l)} (szer. × wys. × dł.) · ${blockCount(volume.count())}`;
}

// "130 (2 st. + 2)", "128 (2 st.)", "12".
export function countText(count) {
  if (count < 64) return pl(count);
  const stacks = Math.floor(count / 64);
  const rest = count % 64;
  return `${pl(count)} (${stacks} st.${rest ? ` + ${rest}` : ''})`;
}

export const HINTS = {
  place: 'LPM stawia (przeciągnij = cała warstwa), Ctrl + LPM usuwa, Alt + LPM pobiera blok. PPM obraca kamerę.',
  remove: 'LPM usuwa (przeciągnij, żeby usuwać więcej).',
  paint: 'LPM podmienia blok na wybrany (przeciągnij = maluj).',
  pick: 'Kliknij blok, żeby go wybrać - razem z kierunkiem i ustawieniami.',
  select: 'Przeciągnij od rogu do rogu. Potem: wypełnij, ściany, kopiuj... (panel po prawej).',
  paste: 'Kliknij, gdzie wkleić (R obraca wklejkę).',
};

export function hintLine(tool, hover, volume, names) {
  let line = HINTS[tool];
  if (hover && !hover.ground) {
    const state = volume.get(...hover.cell);
    const id = state.split('[')[0];
    if (id !== 'air') line += ` · ${displayName(names, id)} (${hover.cell.join(', ')})`;
  }
  return line;
}

export const HELP_ROWS = [
  ['LPM', 'narzędzie (stawiaj / usuwaj / zaznacz...)'],
  ['PPM przeciągnij', 'obrót kamery (albo Shift + LPM)'],
  ['Środkowy / kółko', 'przesuwanie / przybliżanie'],
  ['Alt + klik', 'pobierz blok spod kursora'],
  ['Ctrl + klik', 'usuń blok (w każdym narzędziu)'],
  ['B E P I S V', 'narzędzia'],
  ['1-9', 'bloki z paska szybkiego wyboru'],
  ['R', 'obróć wybrany blok (ręczny kierunek) / wklejkę'],
  ['[ ]', 'warstwy: w dół / w górę'],
  ['Ctrl+Z / Ctrl+Y', 'cofnij / ponów'],
  ['Ctrl+C / Ctrl+V', 'kopiuj zaznaczenie / wklej'],
  ['Delete', 'usuń zaznaczone'],
  ['F', 'kamera na całą budowlę'],
  ['Esc', 'odznacz'],
];

// The blocks of a volume the prepared version has no model of: {blocks, kinds} (air not counted).
export function unknownBlocks(volume, atlas) {
  let blocks = 0;
  let kinds = 0;
  for (const m of volume.materials()) {
    if (atlas.has(m.name)) continue;
    blocks += m.count;
    kinds++;
  }
  return { blocks, kinds };
}

// The note over the 3D view of a volume with blocks the version does not know, or '' for none.
export function unknownBlocksNote(volume, atlas, version) {
  const { blocks } = unknownBlocks(volume, atlas);
  if (!blocks) return '';
  const total = volume.count();
  const of = version ? `Wersja Minecrafta ${version}` : 'Ta wersja Minecrafta';
  const what = blocks === total
    ? `${of} nie zna żadnego z bloków tej budowli (${blockCount(total)}) - widok 3D ich nie pokaże.`
    : `${of} nie zna ${pl(blocks)} z ${pl(total)} bloków tej budowli - widok 3D ich nie pokaże.`;
  return `${what} Przygotuj nowszą wersję gry: wybierz ją w polu „Wersja MC” na liście budowli i otwórz budowlę ponownie.`;
}
