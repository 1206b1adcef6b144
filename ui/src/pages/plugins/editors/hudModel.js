// The HUD plugin's file: footer tips, their rotation, and sample entries of the top lists.
import { isMapping, section } from '../framework/yamlIo.js';
import { toNumber } from '../framework/values.js';
import { notAMapping } from '../framework/formEditor.js';
import { readEntryList, writeEntryList } from '../kits/workbenchModel.js';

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

// Model key -> file key and default, in the order written.
export const hudSettings = [
  ['maxTop', 'max-top', 10],
  ['slideSeconds', 'sekund-na-slajd', 8],
  ['marketEvery', 'co-ktory-slajd-rynkowy', 3],
  ['tipWidth', 'szerokosc-pro-tipu', 32],
  ['playerPad', 'szerokosc-pad-gracza', 34],
];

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
  ustawienia: Object.fromEntries(hudSettings.map(([k, key]) => [key, m.settings[k]])),
  'fake-top-graczy': writeEntryList(m.players, (p) => ({ nick: p.nick, kasa: p.money }), PLAYER),
  'fake-top-wysp': writeEntryList(m.islands, (i) => ({ nick: i.nick, rozmiar: i.size, czlonkowie: i.members }), ISLAND),
});
