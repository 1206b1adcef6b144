// The main server menu's menu.yml: the window size, the background and the buttons; its
// chat texts, built-in buttons and templates, the window operations and the checks.
import { createLangTexts } from '../framework/langTexts.js';
import { boundedWrite, dumpYaml, flowDumpOptions, isEmptyYaml, isMapping, loadYaml } from '../framework/yamlIo.js';
import { notAMapping } from '../framework/formEditor.js';
import { withRaw, writtenOver } from '../framework/keptKeys.js';
import { plPlural } from '../kits/rewards.js';
import { readWindowSize, sizeLabel, windowSizes } from '../kits/windowSize.js';
import { hasPluginJar, pluginDir, pluginTable } from '../framework/pluginFiles.js';
import { loadWorkbenchFiles, sendWorkbenchFiles } from './workbenchFiles.js';

export const menuSizes = windowSizes;
export const defaultBackground = 'GRAY_STAINED_GLASS_PANE';

// The keys of a button that the editor models; any other key is written back where it was.
const BUTTON = { slot: 1, item: 1, name: 1, lore: 1, command: 1, requires: 1 };

const textOr = (v, d) => (v === undefined || v === null ? d : String(v));

function readButton(v) {
  const button = {
    slot: v.slot,
    item: typeof v.item === 'string' ? v.item : 'STONE',
    name: textOr(v.name, ''),
    lore: Array.isArray(v.lore) ? v.lore.map((l) => textOr(l, '')) : [],
    command: textOr(v.command, ''),
    requires: textOr(v.requires, ''),
  };
  return withRaw(button, v, BUTTON);
}

// A blank file is an empty menu; a YAML error or a root that is not a mapping is thrown, so the
// page shows it instead of an empty menu that the next send would write over the file.
export function parseServerMenu(text) {
  let doc = {};
  if (!isEmptyYaml(text ?? '')) {
    doc = loadYaml(text);
    if (doc === null || doc === undefined) doc = {};
    if (!isMapping(doc)) throw notAMapping();
  }
  const { size, outside } = readWindowSize(doc.size, 27);
  const background = typeof doc.background === 'string' ? doc.background : defaultBackground;
  const buttons = Array.isArray(doc.buttons) ? doc.buttons.filter((b) => isMapping(b) && typeof b.slot === 'number' && Number.isFinite(b.slot)).map(readButton) : [];
  return { size, ...(outside ? { fileSize: doc.size } : {}), background, buttons, raw: doc };
}

// One leading "/" removed (after any blanks), then trimmed.
export const cleanCommand = (c) => String(c ?? '').trim().replace(/^\//, '').trim();

const writtenButton = (b) => {
  const out = { slot: b.slot, item: b.item, name: b.name, lore: [...b.lore], command: cleanCommand(b.command) };
  if (b.requires) out.requires = b.requires;
  return writtenOver(b, out, BUTTON);
};

export const serverMenuHeader = '# Główne menu serwera - zarządzane przez aplikację. Po zmianach: /@reloadmenu.';

const menuRoot = (m) => {
  const root = { ...(isMapping(m.raw) ? m.raw : {}) };
  root.size = m.size;
  root.background = m.background;
  root.buttons = [...m.buttons].sort((a, b) => a.slot - b.slot).map(writtenButton);
  return root;
};

export const writeServerMenu = (m) => boundedWrite(menuRoot(m), (root) => `${serverMenuHeader}\n${dumpYaml(root, flowDumpOptions(3))}`, 'menu.yml');

export const emptyServerMenu = () => parseServerMenu('');

// A button's `requires` names the plugin by its folder name.
const folderOf = (id) => pluginTable[id].folder;

export const serverMenuButtonPresets = [
  { id: 'shop', label: 'Sklep', requires: folderOf('shop'), command: 'sklep zmenu', item: 'EMERALD', name: '&a&lSklep', lore: ['&7Kupuj i sprzedawaj u serwera.'] },
  { id: 'market', label: 'Targ', requires: folderOf('market'), command: 'targ zmenu', item: 'GOLD_INGOT', name: '&6&lTarg', lore: ['&7Handluj z innymi graczami.'] },
  { id: 'quests', label: 'Zadania', requires: folderOf('quests'), command: 'zadania zmenu', item: 'BOOK', name: '&e&lZadania', lore: ['&7Rób zadania i odbieraj nagrody.'] },
  { id: 'island', label: 'Wyspa', requires: folderOf('skyblock'), command: 'is menu zmenu', item: 'GRASS_BLOCK', name: '&2&lTwoja wyspa', lore: ['&7Zarządzaj swoją wyspą.'] },
  { id: 'sellall', label: 'Szybka sprzedaż', requires: folderOf('shop'), command: 'sprzedajwszystko', item: 'HOPPER', name: '&b&lSzybka sprzedaż', lore: ['&7Sprzedaj wszystko z ekwipunku', '&7jednym kliknięciem.'] },
  { id: 'fishing', label: 'Łowienie', requires: folderOf('fishing'), command: 'rybiemenu', item: 'FISHING_ROD', name: '&3&lŁowienie', lore: ['&7Twoja wędka i ranking łowców.'] },
  { id: 'commands', label: 'Komendy serwera', requires: '', command: 'komendy', item: 'PAPER', name: '&f&lKomendy serwera', lore: ['&7Lista wszystkich komend.'] },
];

export const ownButton = () => ({ item: 'PAPER', name: '&f&lNowy przycisk', lore: ['&7Opis przycisku.'], command: '', requires: '' });

export function presetButton(id, slot) {
  const p = serverMenuButtonPresets.find((x) => x.id === id);
  const src = p ?? ownButton();
  return { slot, item: src.item, name: src.name, lore: [...src.lore], command: src.command, requires: src.requires };
}

// The plugins a button may require, by id, with the menu's own short names.
const requirablePlugins = [
  ['shop', 'Sklep'],
  ['market', 'Targ'],
  ['quests', 'Questy'],
  ['crates', 'Skrzynki'],
  ['skyblock', 'Skyblock'],
  ['fishing', 'Łowienie'],
  ['teleport', 'Teleporty'],
  ['spawn', 'Spawn'],
];

export const serverMenuPluginChoices = [['', 'zawsze widoczny'], ...requirablePlugins.map(([id, label]) => [folderOf(id), label])];

// The options of the select of `requires`; a value none of them has gets its own option.
export const pluginChoicesFor = (requires) =>
  serverMenuPluginChoices.some(([v]) => v === requires) ? serverMenuPluginChoices : [...serverMenuPluginChoices, [requires, requires]];

const defaultComments = [
  '# Główne menu serwera (/menu). Zmieniasz je w aplikacji na stronie „Menu” albo ręcznie, a potem /@reloadmenu.',
  '# size: liczba pól okna - 9, 18, 27, 36, 45 albo 54.',
  '# background: przedmiot w wolnych polach; dwa cudzysłowy ("") to puste pola.',
  '# buttons: slot (pole od 0), item, name i lore (kolory z &), command (komenda gracza bez /).',
  `# requires: plugin, bez którego przycisk się nie pokaże (np. ${folderOf('shop')}).`,
  '# zmenu na końcu komendy mówi pluginowi, że gracz przyszedł z menu.',
];

const readyMenu = () => ({
  ...emptyServerMenu(),
  buttons: [...serverMenuButtonPresets.slice(0, 6).map((p, i) => presetButton(p.id, 10 + i)), presetButton('commands', 22)],
});

// The default menu.yml: its comments, then the ready menu.
export const defaultServerMenuText = () => `${defaultComments.join('\n')}\n${dumpYaml(menuRoot(readyMenu()), flowDumpOptions(3))}`;

export const serverMenuTemplates = [
  { id: 'ready', label: 'Gotowy', desc: '7 przycisków do naszych pluginów - od razu do gry', icon: 'sparkles', menu: defaultServerMenuText },
  {
    id: 'edit',
    label: 'Do edycji',
    desc: '4 przyciski: Sklep, Targ, Zadania, Komendy - baza do przerobienia',
    icon: 'package',
    menu: () => writeServerMenu({ ...emptyServerMenu(), buttons: [presetButton('shop', 10), presetButton('market', 12), presetButton('quests', 14), presetButton('commands', 16)] }),
  },
  { id: 'empty', label: 'Pusty', desc: 'puste okno - wstawiasz przyciski sam', icon: 'square', menu: () => writeServerMenu(emptyServerMenu()) },
];

export const serverMenuTemplate = (id) => {
  const t = serverMenuTemplates.find((x) => x.id === id);
  return t ? { 'menu.yml': t.menu() } : null;
};
export const isServerMenuTemplate = (t) => isMapping(t) && typeof t['menu.yml'] === 'string';

// The menu of a template, or null when its text is not a menu.
export function templateMenu(t) {
  if (!isServerMenuTemplate(t)) return null;
  try {
    return parseServerMenu(t['menu.yml']);
  } catch {
    return null;
  }
}

export const buttonCountText = (n) => `${n} ${plPlural(n, 'przycisk', 'przyciski', 'przycisków')}`;
export { sizeLabel };

export const stripMenuColors = (t) => String(t ?? '').replace(/&[0-9a-fk-or]/gi, '');
export const materialInput = (t) => String(t ?? '').toUpperCase().replace(/\s+/g, '_');

// Folder names of the plugins whose jars are in the plugins folder listing ({name, is_dir}
// entries), or null.
export function detectInstalledPlugins(entries) {
  if (!Array.isArray(entries)) return null;
  return new Set(requirablePlugins.filter(([id]) => hasPluginJar(entries, id)).map(([id]) => folderOf(id)));
}

export const pluginMissing = (requires, installed) => Boolean(requires) && installed instanceof Set && !installed.has(requires);

// The window operations; each returns a new menu.
export const buttonsOn = (m, slot) => m.buttons.filter((b) => b.slot === slot);

export function swapMenuSlots(m, a, b) {
  return { ...m, buttons: m.buttons.map((x) => (x.slot === a ? { ...x, slot: b } : x.slot === b ? { ...x, slot: a } : x)) };
}

export const removeMenuSlot = (m, slot) => ({ ...m, buttons: m.buttons.filter((b) => b.slot !== slot) });

export const addMenuButton = (m, slot, presetId) => ({ ...m, buttons: [...m.buttons.filter((b) => b.slot !== slot), presetButton(presetId, slot)] });

export const changeSlotButtons = (m, slot, change) => ({ ...m, buttons: m.buttons.map((b) => (b.slot === slot ? { ...b, ...change } : b)) });

// Buttons at or above the new size move, in list order, to the highest free slot below it.
export function fitMenuToSize(m, size) {
  const taken = new Set(m.buttons.filter((b) => b.slot < size).map((b) => b.slot));
  const buttons = m.buttons.map((b) => {
    if (b.slot < size) return b;
    for (let s = size - 1; s >= 0; s--) {
      if (!taken.has(s)) {
        taken.add(s);
        return { ...b, slot: s };
      }
    }
    return b;
  });
  return { ...m, size, buttons };
}

const buttonLabel = (b) => stripMenuColors(b.name) || `pole ${b.slot + 1}`;

export function serverMenuWarnings(m) {
  const out = [];
  const seen = new Set();
  for (const b of m.buttons) {
    if (b.slot >= m.size || b.slot < 0) out.push(`Przycisk „${buttonLabel(b)}” stoi poza oknem - nie pokaże się.`);
    else if (seen.has(b.slot)) out.push(`Dwa przyciski na polu ${b.slot + 1} - pokaże się tylko pierwszy.`);
    seen.add(b.slot);
    if (cleanCommand(b.command) === '') out.push(`Przycisk „${buttonLabel(b)}” nic nie robi - nie ma komendy.`);
  }
  return out;
}

// The window grid's cells; clicks and the selection come from the page.
export function menuGridContent(m, { selected = null, installed = null, showBackground = true, onAdd = () => {}, onSelect = () => {} } = {}) {
  const content = {};
  const bg = showBackground && m.background !== '';
  for (let n = 0; n < m.size; n++) {
    content[n] = bg
      ? { kind: 'filler', blank: true, label: 'Tło (kliknij, żeby dodać przycisk)', material: m.background, onClick: () => onAdd(n) }
      : { kind: 'filler', blank: true, label: 'Wolne pole (kliknij, żeby dodać przycisk)', onClick: () => onAdd(n) };
  }
  for (const b of m.buttons) {
    if (b.slot < 0 || b.slot >= m.size) continue;
    const missing = pluginMissing(b.requires, installed);
    const name = stripMenuColors(b.name) || 'Przycisk';
    content[b.slot] = {
      kind: 'nav',
      label: missing ? `${name} (nie pokaże się - brak pluginu na serwerze)` : name,
      material: b.item,
      highlighted: selected === b.slot,
      dim: missing,
      onClick: () => onSelect(selected === b.slot ? null : b.slot),
    };
  }
  return content;
}

const langEn = `# Tessarin Menu - English messages. Colors: &a &e ...  Placeholders: {name}
menu:
  title: "&6&lServer menu"
admin:
  players-only: "&cOnly a player can open the menu."
  reloaded: "&aMenu reloaded ({buttons} buttons)."
`;
const langPl = `# Tessarin Menu - komunikaty po polsku. Kolory: &a &e ...  Placeholdery: {nazwa}
menu:
  title: "&6&lMenu serwera"
admin:
  players-only: "&cMenu może otworzyć tylko gracz."
  reloaded: "&aMenu wczytane od nowa ({buttons} przycisków)."
`;
export const serverMenuLangFiles = { pl: langPl, en: langEn };

export const serverMenuLang = createLangTexts(
  serverMenuLangFiles,
  { 'menu.title': 'Tytuł menu', 'admin.players-only': 'Tylko gracz może otworzyć menu', 'admin.reloaded': 'Menu wczytane od nowa' },
  (key) => (key.startsWith('menu.') ? 'menu' : 'admin'),
  'pl',
);
export const serverMenuTextGroups = [
  ['menu', 'Okno menu', 'tytuł głównego menu serwera'],
  ['admin', 'Komunikaty dla admina', 'odpowiedzi na /@reloadmenu - widzi je tylko admin'],
];
export const serverMenuPlaceholderLabels = { buttons: 'liczba przycisków' };
export const serverMenuSampleValues = { buttons: '7' };

// Copies compare on the written menu followed by the texts.
export const serverMenuCopyText = (copy) => `${writeServerMenu(copy.data)}\n${JSON.stringify(copy.texts)}`;

export const missingMenuText = 'Na serwerze nie ma jeszcze nowego menu - pokazano gotowe. Kliknij „Wyślij na serwer”, żeby je tam zapisać.';
export const menuSentText = 'Wysłano na serwer. Menu na serwerze wczytane od nowa - zmiany już działają.';
export const menuPaths = (pluginsPath, language) => {
  const folder = pluginDir(pluginsPath, 'menu');
  return { menu: `${folder}/menu.yml`, lang: `${folder}/lang/${language}.yml` };
};

// {language, texts, data, fromServer, status}: the ready menu only for a missing menu.yml; any
// other failed read or a YAML error is thrown and nothing is written.
export const loadServerMenu = ({ pluginsPath, readCore, read }) =>
  loadWorkbenchFiles({
    readCore,
    read,
    langPath: (language) => menuPaths(pluginsPath, language).lang,
    mainPath: menuPaths(pluginsPath, 'en').menu,
    lang: serverMenuLang,
    parse: parseServerMenu,
    write: writeServerMenu,
    fallback: () => parseServerMenu(defaultServerMenuText()),
    missingText: missingMenuText,
  });

export const sendServerMenu = ({ pluginsPath, copy, server, language, read, write, rcon, readBack }) =>
  sendWorkbenchFiles({
    copy,
    server,
    language,
    lang: serverMenuLang,
    mainPath: menuPaths(pluginsPath, language).menu,
    mainText: writeServerMenu(copy.data),
    langPath: menuPaths(pluginsPath, language).lang,
    read,
    write,
    rcon,
    readBack,
    reload: '@reloadmenu',
    okText: menuSentText,
  });
