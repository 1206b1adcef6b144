// The HUD plugin's file: footer tips, their rotation, and sample entries of the top lists.
import { isMapping, section } from '../framework/yamlIo.js';
import { toNumber } from '../framework/values.js';
import { notAMapping } from '../framework/formEditor.js';
import { readEntryList, writeEntryList } from '../kits/workbenchModel.js';
import { heldOr } from '../../../kits/heldNumber.js';

export const defaultTips = [
  '&7Zbierz spawner: &fPPM patykiem',
  '&7Sortuj sklep: &fPPM na przycisk',
  '&7Szukaj w sklepie: &fkliknij tabliczkę',
  '&7Limit spawnerów: &f10 na wyspę',
  '&7Ceny resetują się co &f14 dni',
  '&7Wpisz &f/komendy',
  '&7Wpisz &f/questy &7po nagrody',
  '&7Handluj graczami: &f/targ',
  '&7Powiększ wyspę: &f/is menu',
  '&7Dołącz na &9Discord&7!',
  '&7Zaproś znajomego na wyspę',
  '&7Wpisz &f/menu',
];

// Model key -> file key, default and bounds, in the order written; the plugin loops over the widths
// and the count of entries, so they have a maximum.
export const hudSettings = [
  ['maxTop', 'max-top', 10, { min: 1, max: 100, whole: true }],
  ['slideSeconds', 'sekund-na-slajd', 8, { min: 1, max: 3600, whole: true }],
  ['marketEvery', 'co-ktory-slajd-rynkowy', 3, { min: 1, max: 100, whole: true }],
  ['tipWidth', 'szerokosc-pro-tipu', 32, { min: 1, max: 256, whole: true }],
  ['playerPad', 'szerokosc-pad-gracza', 34, { min: 1, max: 256, whole: true }],
];
// The sample entries: money, and an island's size and count of members.
export const hudSampleBounds = { money: { min: 0 }, size: { min: 0, max: 100000, whole: true }, members: { min: 0, max: 1000, whole: true } };
const sample = (k, n) => heldOr(n, hudSampleBounds[k], 0);

export function defaultHud() {
  return {
    tips: [...defaultTips],
    settings: Object.fromEntries(hudSettings.map(([k, , d]) => [k, d])),
    players: [
      { nick: 'Steve', money: 15000 },
      { nick: 'Alex', money: 10500 },
      { nick: 'Kuba', money: 8200 },
    ],
    islands: [
      { nick: 'Steve', size: 120, members: 3 },
      { nick: 'Alex', size: 95, members: 2 },
      { nick: 'Kuba', size: 80, members: 1 },
    ],
  };
}

const nickOf = (e) => (isMapping(e) && e.nick !== undefined && e.nick !== null ? String(e.nick) : '?');
const num = (e, key) => toNumber(isMapping(e) ? e[key] : undefined, 0);
const list = (v) => (Array.isArray(v) ? v : []);
// The keys of a top entry the editor models; an entry keeps the others it was read with.
const PLAYER = { nick: 1, kasa: 1 };
const ISLAND = { nick: 1, rozmiar: 1, czlonkowie: 1 };

export function hudFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  const s = section(doc, 'ustawienia');
  return {
    tips: list(doc['pro-tipy']).filter((t) => t !== null && t !== undefined).map(String),
    settings: Object.fromEntries(hudSettings.map(([k, key, d]) => [k, toNumber(s[key], d)])),
    players: readEntryList(doc['fake-top-graczy'], (e) => ({ nick: nickOf(e), money: num(e, 'kasa') }), PLAYER),
    islands: readEntryList(doc['fake-top-wysp'], (e) => ({ nick: nickOf(e), size: num(e, 'rozmiar'), members: num(e, 'czlonkowie') }), ISLAND),
  };
}

export const hudToYaml = (m) => ({
  'pro-tipy': [...m.tips],
  ustawienia: Object.fromEntries(hudSettings.map(([k, key, d, bounds]) => [key, heldOr(m.settings[k], bounds, d)])),
  'fake-top-graczy': writeEntryList(m.players, (p) => ({ nick: p.nick, kasa: sample('money', p.money) }), PLAYER),
  'fake-top-wysp': writeEntryList(m.islands, (i) => ({ nick: i.nick, rozmiar: sample('size', i.size), czlonkowie: sample('members', i.members) }), ISLAND),
});
