// The skyblock plugin's window layout ("wyspy-gui.yml"): eight chest windows and their buttons.
import { notAMapping } from '../framework/formEditor.js';
import { toNumber } from '../framework/values.js';
import { isMapping } from '../framework/yamlIo.js';
import { readWindowSize } from '../kits/windowSize.js';
import { expectedTypeText } from '../framework/readAsDefaults.js';

export const islandScreenLabels = [
  ['panel-wyspy', 'Panel Wyspy'],
  ['permisje-wyspy', 'Permisje'],
  ['ustawienia-wyspy', 'Ustawienia'],
  ['topka-wysp', 'Topka Wysp'],
  ['ulepszenia-wyspy', 'Ulepszenia'],
  ['ulepszenie-spawnerow', 'Ulepszenie Spawnerów'],
  ['spawner-podmenu', 'Spawner - podmenu'],
  ['czlonkowie-wyspy', 'Członkowie Wyspy'],
];
export const islandScreens = islandScreenLabels.map(([s]) => s);

// Extra keys of a screen: [key, kind, read default].
const extras = {
  'topka-wysp': [['sloty-rankingu', 'slots', []]],
  'ulepszenie-spawnerow': [['sloty-typow', 'slots', []]],
  'czlonkowie-wyspy': [
    ['slot-wlasciciela', 'number', 0],
    ['pierwszy-slot-czlonka', 'number', 1],
    ['ostatni-slot-czlonka', 'number', 44],
  ],
};

const text = (v, fallback = '') => (v === undefined || v === null ? fallback : String(v));
function list(v, what) {
  if (v === undefined || v === null) return [];
  if (!Array.isArray(v)) throw new Error(expectedTypeText(what, 'list', v));
  return v;
}

function readButton(raw, what) {
  if (!isMapping(raw)) throw new Error(`${what}.przyciski: każdy przycisk musi być mapą YAML.`);
  const b = raw;
  const out = { slot: toNumber(b.slot, 0), akcja: text(b.akcja), material: text(b.material, 'STONE'), nazwa: text(b.nazwa), lore: [] };
  if (b['material-wylaczone'] !== undefined && b['material-wylaczone'] !== null) out.materialOff = String(b['material-wylaczone']);
  if (b.kolor !== undefined && b.kolor !== null) out.kolor = String(b.kolor);
  out.lore = list(b.lore, `${what}.lore`).map((l) => (l === null ? '~' : String(l)));
  return out;
}

export function islandGuiFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  const out = {};
  for (const screen of islandScreens) {
    // A screen given as anything but a mapping is refused, so a send never writes over it.
    if (doc[screen] !== undefined && doc[screen] !== null && !isMapping(doc[screen])) throw new Error(expectedTypeText(screen, 'map', doc[screen]));
    const s = isMapping(doc[screen]) ? doc[screen] : {};
    const fileSize = typeof s.size === 'string' ? toNumber(s.size, s.size) : s.size;
    const { size, outside } = readWindowSize(fileSize, 54);
    const entry = { size, ...(outside ? { fileSize: s.size } : {}), przyciski: list(s.przyciski, `${screen}.przyciski`).map((b) => readButton(b, screen)) };
    for (const [key, kind, d] of extras[screen] ?? []) {
      entry[key] = kind === 'slots' ? list(s[key], `${screen}.${key}`).map((n) => toNumber(n, 0)) : toNumber(s[key], d);
    }
    out[screen] = entry;
  }
  return out;
}

export function islandGuiToYaml(m) {
  const out = {};
  for (const screen of islandScreens) {
    const s = m[screen];
    const entry = {
      size: s.size,
      przyciski: s.przyciski.map((b) => {
        const w = { slot: b.slot, akcja: b.akcja };
        if (b.material) w.material = b.material;
        if (b.materialOff) w['material-wylaczone'] = b.materialOff;
        w.nazwa = b.nazwa;
        if (b.kolor) w.kolor = b.kolor;
        w.lore = [...b.lore];
        return w;
      }),
    };
    for (const [key, kind] of extras[screen] ?? []) entry[key] = kind === 'slots' ? [...s[key]] : s[key];
    out[screen] = entry;
  }
  return out;
}

// A cell's label: the name without "&" and the character after it.
export const buttonLabel = (b) => String(b.nazwa ?? '').replace(/&./g, '').replace(/&$/, '');

// The cells of a screen: slot -> {material, label, buttons}; several buttons on one slot share it.
export function screenCells(screen) {
  const cells = new Map();
  for (const b of screen.przyciski) {
    const c = cells.get(b.slot);
    if (c) {
      c.label = `${c.label} / ${buttonLabel(b)}`;
      c.buttons.push(b);
    } else cells.set(b.slot, { material: b.material, label: buttonLabel(b), buttons: [b] });
  }
  return cells;
}

// Moving the buttons of one slot onto another swaps the two slots' buttons; actions go along.
export const moveSlot = (screen, from, to) => ({
  ...screen,
  przyciski: screen.przyciski.map((b) => (b.slot === from ? { ...b, slot: to } : b.slot === to ? { ...b, slot: from } : b)),
});

const btn = (slot, akcja, kolor, material, nazwa, lore = [], materialOff) => ({
  slot,
  akcja,
  material,
  ...(materialOff ? { materialOff } : {}),
  nazwa,
  kolor,
  lore,
});
const back = (slot, nazwa) => btn(slot, 'POWROT', 'RED', 'ARROW', nazwa);

export function defaultIslandGui() {
  const screen = (size, przyciski, more = {}) => ({ size, przyciski, ...more });
  return {
    'panel-wyspy': screen(54, [
      btn(10, 'TELEPORT', 'GREEN', 'OAK_DOOR', 'Teleport na Wyspę', ['Kliknij, aby wrócić do siebie']),
      btn(12, 'ULEPSZENIA', 'GOLD', 'BEACON', 'Ulepszenia Wyspy', ['Zwiększ rozmiar wyspy']),
      btn(14, 'BANK', 'YELLOW', 'GOLD_INGOT', 'Bank Wyspy'),
      btn(16, 'INFO', 'AQUA', 'PAPER', 'Informacje o Wyspie'),
      btn(20, 'USTAWIENIA', 'BLUE', 'COMPARATOR', 'Ustawienia Wyspy', ['Border, budowanie, PvP, moby, pogoda, nazwa...', 'Kliknij, aby zarządzać']),
      btn(22, 'PERMISJE', 'RED', 'LEVER', 'Permisje', ['Itemy, skrzynie, drzwi i mechanizmy dla gości', 'Kliknij, aby zarządzać']),
      btn(24, 'TOPKA', 'GOLD', 'GOLD_BLOCK', 'Topka Wysp', ['Ranking wysp według wartości']),
      btn(53, 'USUN_WYSPE', 'DARK_RED', 'TNT', 'Usuń Wyspę', ['Ostrzeżenie: Wyspa zniknie bezpowrotnie!']),
      btn(53, 'OPUSC_WYSPE', 'RED', 'OAK_BOAT', 'Opuść Wyspę', ['Samodzielnie zrezygnujesz z członkostwa']),
      btn(49, 'WROC_DO_MENU', 'RED', 'NETHER_STAR', '« Wróć do Menu głównego'),
      btn(49, 'ZAMKNIJ_PANEL', 'RED', 'BARRIER', 'Zamknij Panel'),
    ]),
    'permisje-wyspy': screen(27, [
      btn(11, 'ZABIERANIE_ITEMOW', 'GOLD', 'HOPPER', 'Zabieranie Itemów', ['Podnoszenie przedmiotów z ziemi przez gości'], 'BARRIER'),
      btn(13, 'DOSTEP_KONTENEROW', 'YELLOW', 'CHEST', 'Skrzynie i Kontenery', ['Otwieranie skrzyń/beczek itp. przez gości'], 'IRON_DOOR'),
      btn(15, 'INTERAKCJE', 'AQUA', 'OAK_DOOR', 'Drzwi i Mechanizmy', ['Drzwi/dźwignie/przyciski dla gości'], 'OBSIDIAN'),
      back(22, 'Powrót do Panelu Wyspy'),
    ]),
    'ustawienia-wyspy': screen(45, [
      btn(10, 'WIZUALNY_BORDER', 'BLUE', 'BLUE_STAINED_GLASS', 'Wizualny Border', [], 'RED_STAINED_GLASS'),
      btn(11, 'BUDOWANIE_GOSCI', 'GREEN', 'GRASS_BLOCK', 'Budowanie dla Gości', ['Właściciel i członkowie budują zawsze'], 'BEDROCK'),
      btn(12, 'PVP', 'RED', 'IRON_SWORD', 'PvP na Wyspie', [], 'SHIELD'),
      btn(13, 'POTWORY', 'DARK_GREEN', 'ZOMBIE_HEAD', 'Potwory na Wyspie', ['Czy moby mogą się w ogóle pojawiać'], 'TOTEM_OF_UNDYING'),
      btn(19, 'ZABIJANIE_MOBOW_GOSCI', 'DARK_RED', 'NETHERITE_SWORD', 'Zabijanie Mobów przez Gości', ['Osobne od spawnu - kto może polować na moby'], 'GOLDEN_APPLE'),
      btn(20, 'POGODA_CZAS', 'LIGHT_PURPLE', 'CLOCK', 'Pogoda i Czas', ['Zawsze południe i czyste niebo na wyspie'], 'ENDER_EYE'),
      btn(21, 'NAZWA_WYSPY', 'AQUA', 'NAME_TAG', 'Nazwa Wyspy'),
      btn(22, 'CZLONKOWIE', 'YELLOW', 'PLAYER_HEAD', 'Członkowie Wyspy'),
      back(40, 'Powrót do Panelu Wyspy'),
    ]),
    'topka-wysp': screen(54, [back(49, 'Powrót do Panelu Wyspy')], { 'sloty-rankingu': [10, 11, 12, 13, 14, 15, 16, 19, 20, 21] }),
    'ulepszenia-wyspy': screen(27, [
      btn(11, 'POWIEKSZ_TEREN', 'YELLOW', 'BEACON', 'Powiększ Teren Wyspy', [], 'BEDROCK'),
      btn(13, 'ULEPSZENIE_SPAWNEROW', 'LIGHT_PURPLE', 'SPAWNER', 'Ulepszenie Spawnerów', ['Zwiększ tempo i ilość spawnu mobków', 'na Twojej wyspie']),
      back(15, 'Powrót do Menu'),
    ]),
    'ulepszenie-spawnerow': screen(54, [back(49, 'Powrót do Ulepszeń')], { 'sloty-typow': [9, 11, 13, 15, 17, 28, 30, 32, 34] }),
    'spawner-podmenu': screen(27, [
      btn(11, 'ILOSC', 'YELLOW', 'CLOCK', 'Ilość', ['Więcej mobków na jeden cykl spawnu']),
      btn(15, 'SZYBKOSC', 'YELLOW', 'CLOCK', 'Szybkość', ['Krótszy odstęp między cyklami spawnu']),
      back(22, 'Powrót do Ulepszeń Spawnerów'),
    ]),
    'czlonkowie-wyspy': screen(
      54,
      [btn(53, 'ZAPROS', 'GREEN', 'EMERALD', 'Zaproś gracza', ['Wpisz nick na czacie po kliknięciu']), back(49, 'Powrót do Ustawień Wyspy')],
      { 'slot-wlasciciela': 0, 'pierwszy-slot-czlonka': 1, 'ostatni-slot-czlonka': 44 },
    ),
  };
}

// The title colours offered for a button.
export const titleColours = ['WHITE', 'GRAY', 'DARK_GRAY', 'BLACK', 'RED', 'DARK_RED', 'GOLD', 'YELLOW', 'GREEN', 'DARK_GREEN', 'AQUA', 'DARK_AQUA', 'BLUE', 'DARK_BLUE', 'LIGHT_PURPLE', 'DARK_PURPLE'];

// Applies `change` to every button of `screen` with the action `akcja`; an empty optional
// colour or disabled icon drops the key.
export function editButtons(screen, akcja, change) {
  return {
    ...screen,
    przyciski: screen.przyciski.map((b) => {
      if (b.akcja !== akcja) return b;
      const next = { ...b, ...change };
      for (const key of ['kolor', 'materialOff']) if (key in change && !change[key]) delete next[key];
      return next;
    }),
  };
}
