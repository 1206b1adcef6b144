// The skyblock plugin's island settings ("wyspy-config.yml"), written whole with the dumper.
import { notAMapping } from '../framework/formEditor.js';
import { toNumber } from '../framework/values.js';
import { heldOr } from '../../../kits/heldNumber.js';
import { isMapping, section } from '../framework/yamlIo.js';
import { expectedTypeText } from '../framework/readAsDefaults.js';

// [section, key, read default, default file value], in writing order; the lists and maps are
// handled on their own.
export const islandNumberKeys = [
  ['tworzenie-wyspy', 'domyslny-rozmiar', 50, 50],
  ['border', 'przyrost-na-ulepszenie', 0, 25],
  ['border', 'koszt-za-blok', 0, 1000],
  ['border', 'max-rozmiar', 0, 750],
  ['border', 'odstep-siatki-wysp', 0, 10000],
  ['teleport-bezpieczenstwo', 'max-glebokosc-szukania-w-dol', 0, 10],
  ['teleport-bezpieczenstwo', 'promien-szukania-obok', 0, 5],
  ['timeouty', 'potwierdzenie-sekundy', 0, 15],
  ['timeouty', 'zaproszenie-sekundy', 0, 60],
  ['timeouty', 'max-lot-perly-sekundy', 0, 10],
  ['nazwa-wyspy', 'max-dlugosc', 24, 24],
  ['wyczyszczenie-terenu', 'zapas-na-schemat', 0, 20],
  ['wyczyszczenie-terenu', 'chunki-na-tick', 0, 4],
  ['spawnery', 'max-poziom', 5, 5],
  ['sniffer', 'promien-zbioru', 0, 6],
  ['sniffer', 'wysokosc-zbioru', 0, 2],
  ['sniffer', 'promien-szukania-skrzyni', 0, 8],
  ['sniffer', 'promien-wedrowania', 0, 4],
  ['sniffer', 'skan-odstep-sekundy', 0, 5],
];
export const numberField = (sec, key) => `${sec}.${key}`;

// The bounds of each number: sizes, distances, counts and seconds are whole; the plugin loops over
// sizes, radii, heights and levels, so each has a maximum. A money value has only its minimum.
const whole = (min, max) => ({ min, max, whole: true });
export const islandNumberBounds = {
  'tworzenie-wyspy.domyslny-rozmiar': whole(1, 100000),
  'border.przyrost-na-ulepszenie': whole(0, 100000),
  'border.koszt-za-blok': { min: 0 },
  'border.max-rozmiar': whole(0, 100000),
  'border.odstep-siatki-wysp': whole(0, 1000000),
  'teleport-bezpieczenstwo.max-glebokosc-szukania-w-dol': whole(0, 384),
  'teleport-bezpieczenstwo.promien-szukania-obok': whole(0, 64),
  'timeouty.potwierdzenie-sekundy': whole(0, 86400),
  'timeouty.zaproszenie-sekundy': whole(0, 86400),
  'timeouty.max-lot-perly-sekundy': whole(0, 3600),
  'nazwa-wyspy.max-dlugosc': whole(1, 256),
  'wyczyszczenie-terenu.zapas-na-schemat': whole(0, 1000),
  'wyczyszczenie-terenu.chunki-na-tick': whole(0, 1000),
  'spawnery.max-poziom': whole(1, 100),
  'sniffer.promien-zbioru': whole(0, 64),
  'sniffer.wysokosc-zbioru': whole(0, 384),
  'sniffer.promien-szukania-skrzyni': whole(0, 64),
  'sniffer.promien-wedrowania': whole(0, 64),
  'sniffer.skan-odstep-sekundy': whole(0, 3600),
};
// The rows and lists: an attempt number, seconds, and money values (block values, prices, costs).
export const cooldownFromBounds = whole(1, 1000);
export const cooldownSecondsBounds = whole(0, 31536000);
export const moneyBounds = { min: 0 };

const defaultSpawnerTypes = [
  ['ZOMBIE', 'Zombie', 'ROTTEN_FLESH', 20000],
  ['PIG', 'Świń', 'PORKCHOP', 25000],
  ['SKELETON', 'Szkieletów', 'BONE', 30000],
  ['COW', 'Krów', 'LEATHER', 40000],
  ['SPIDER', 'Pająków', 'STRING', 45000],
  ['CHICKEN', 'Kur', 'FEATHER', 55000],
  ['CREEPER', 'Creeperów', 'GUNPOWDER', 60000],
  ['SHEEP', 'Owiec', 'WHITE_WOOL', 67000],
  ['BREEZE', "Breeze'ów", 'BREEZE_ROD', 100000],
];
const defaultBlockValues = [
  ['NETHERITE_BLOCK', 5000], ['DIAMOND_BLOCK', 800], ['EMERALD_BLOCK', 600], ['BEACON', 3000], ['GOLD_BLOCK', 250],
  ['IRON_BLOCK', 100], ['COPPER_BLOCK', 40], ['LAPIS_BLOCK', 80], ['REDSTONE_BLOCK', 60], ['COAL_BLOCK', 30], ['SPAWNER', 1000],
];

// Model: {numbers: {"<section>.<key>": n}, cooldowns: [{from, seconds}], blockValues: [[material, value]],
// spawnerTypes: [{id, name, icon, price}], costAmount / costSpeed: {levels: [[level text, cost]], fallback}, crops: [material]}
export const defaultIslandConfig = () => ({
  numbers: Object.fromEntries(islandNumberKeys.map(([s, k, , d]) => [numberField(s, k), d])),
  cooldowns: [[1, 0], [3, 60], [4, 300], [5, 1800], [6, 3600], [7, 86400]].map(([from, seconds]) => ({ from, seconds })),
  blockValues: defaultBlockValues.map(([m, v]) => [m, v]),
  spawnerTypes: defaultSpawnerTypes.map(([id, name, icon, price]) => ({ id, name, icon, price })),
  costAmount: { levels: [['1', 2500], ['2', 5000], ['3', 8500]], fallback: 17000 },
  costSpeed: { levels: [['1', 3500], ['2', 7000], ['3', 12000]], fallback: 24000 },
  crops: ['WHEAT', 'CARROTS', 'POTATOES', 'BEETROOTS', 'NETHER_WART'],
});

const text = (v, fallback = '') => (v === undefined || v === null ? fallback : String(v));
function list(v, what) {
  if (v === undefined || v === null) return [];
  if (!Array.isArray(v)) throw new Error(expectedTypeText(what, 'list', v));
  return v;
}
const readCost = (v) => {
  const c = isMapping(v) ? v : {};
  const levels = isMapping(c.poziomy) ? Object.entries(c.poziomy).map(([l, n]) => [l, toNumber(n, 0)]) : [];
  return { levels, fallback: toNumber(c.domyslny, 0) };
};

// A section given as anything but a mapping is refused, so a send never writes over it.
const islandSections = new Set([...islandNumberKeys.map(([s]) => s), 'wartosci-blokow']);
function sectionsOf(doc) {
  for (const [key, v] of Object.entries(doc)) {
    if (v !== null && !isMapping(v) && islandSections.has(key)) throw new Error(expectedTypeText(key, 'map', v));
  }
}

export function islandConfigFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  sectionsOf(doc);
  const sp = section(doc, 'spawnery');
  return {
    numbers: Object.fromEntries(islandNumberKeys.map(([s, k, d]) => [numberField(s, k), toNumber(section(doc, s)[k], d)])),
    cooldowns: list(section(doc, 'tworzenie-wyspy')['cooldown-prob'], 'tworzenie-wyspy.cooldown-prob').map((c) => ({
      from: toNumber(isMapping(c) ? c['od-proby'] : undefined, 0),
      seconds: toNumber(isMapping(c) ? c.sekundy : undefined, 0),
    })),
    blockValues: Object.entries(section(doc, 'wartosci-blokow')).map(([m, v]) => [m, toNumber(v, 0)]),
    spawnerTypes: list(sp.typy, 'spawnery.typy').map((t) => {
      const o = isMapping(t) ? t : {};
      return { id: text(o.id), name: text(o['nazwa-odmieniona']), icon: text(o.ikona), price: toNumber(o['cena-w-sklepie'], 0) };
    }),
    costAmount: readCost(sp['koszt-bazowy-ilosc']),
    costSpeed: readCost(sp['koszt-bazowy-szybkosc']),
    crops: list(section(doc, 'sniffer').uprawy, 'sniffer.uprawy').map((c) => text(c)),
  };
}

const money = (n) => heldOr(n, moneyBounds, 0);
const writeCost = (c) => ({ poziomy: Object.fromEntries(c.levels.map(([l, n]) => [String(l), money(n)])), domyslny: money(c.fallback) });

export function islandConfigToYaml(m) {
  const out = {};
  const put = (s, k, v) => {
    out[s] ??= {};
    out[s][k] = v;
  };
  for (const [s, k] of islandNumberKeys) {
    const f = numberField(s, k);
    put(s, k, heldOr(m.numbers[f], islandNumberBounds[f], m.numbers[f]));
    if (k === 'domyslny-rozmiar') {
      const cooldowns = m.cooldowns.map((c) => ({ 'od-proby': heldOr(c.from, cooldownFromBounds, 1), sekundy: heldOr(c.seconds, cooldownSecondsBounds, 0) }));
      put(s, 'cooldown-prob', cooldowns);
    }
    if (k === 'chunki-na-tick') out['wartosci-blokow'] = Object.fromEntries(m.blockValues.map(([b, v]) => [b, money(v)]));
    if (k === 'max-poziom') {
      put(s, 'typy', m.spawnerTypes.map((t) => ({ id: t.id, 'nazwa-odmieniona': t.name, ikona: t.icon, 'cena-w-sklepie': money(t.price) })));
      put(s, 'koszt-bazowy-ilosc', writeCost(m.costAmount));
      put(s, 'koszt-bazowy-szybkosc', writeCost(m.costSpeed));
    }
  }
  out.sniffer.uprawy = [...m.crops];
  return out;
}

// "+ Dodaj blok": the trimmed name with the value 0, an existing one reset to 0.
export function addBlockValue(values, typed) {
  const name = String(typed ?? '').trim();
  if (name === '') return values;
  return values.some(([mat]) => mat === name) ? values.map(([mat, v]) => [mat, mat === name ? 0 : v]) : [...values, [name, 0]];
}
