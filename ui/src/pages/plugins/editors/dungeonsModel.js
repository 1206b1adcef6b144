// The dungeons plugin's file: platform placement and blocks, room guards, the boss.
import { notAMapping } from '../framework/formEditor.js';
import { toNumber } from '../framework/values.js';
import { isMapping, section } from '../framework/yamlIo.js';

// [section, key, default], in writing order.
export const dungeonKeys = [
  ['miejsce', 'bazowy-x', 0],
  ['miejsce', 'bazowy-y', 250],
  ['miejsce', 'bazowy-z', 5000],
  ['miejsce', 'odstep-pokoi', 40],
  ['miejsce', 'liczba-pokoi', 4],
  ['miejsce', 'promien-pokoju', 6],
  ['miejsce', 'material-podlogi-pokoju', 'DEEPSLATE_TILES'],
  ['miejsce', 'material-sciany-pokoju', 'DEEPSLATE_BRICKS'],
  ['miejsce', 'wysokosc-sciany-pokoju', 4],
  ['miejsce', 'promien-areny-bossa', 10],
  ['miejsce', 'material-podlogi-areny', 'BLACKSTONE'],
  ['miejsce', 'material-sciany-areny', 'POLISHED_BLACKSTONE_BRICKS'],
  ['miejsce', 'wysokosc-sciany-areny', 5],
  ['pokoje', 'encja', 'ZOMBIE'],
  ['pokoje', 'ilosc-bazowa', 3],
  ['pokoje', 'ilosc-na-pokoj', 1],
  ['pokoje', 'hp-bazowe', 20],
  ['pokoje', 'hp-na-pokoj', 10],
  ['pokoje', 'obrazenia-bazowe', 3],
  ['pokoje', 'obrazenia-na-pokoj', 1],
  ['boss', 'encja', 'PIGLIN_BRUTE'],
  ['boss', 'encja-slugi', 'ZOMBIE'],
  ['boss', 'max-hp', 200],
  ['boss', 'obrazenia-ataku', 8],
  ['boss', 'obrazenia-pocisku', 6],
  ['boss', 'okres-umiejetnosci-sekundy', 3],
  ['boss', 'prog-przywolania-slug-1', 0.66],
  ['boss', 'prog-przywolania-slug-2', 0.33],
  ['boss', 'prog-szalu', 0.3],
  ['boss', 'nagroda-monety', 500],
];

// The model: "<section>.<key>" -> value.
export const dungeonField = (sec, key) => `${sec}.${key}`;
export const defaultDungeons = () => Object.fromEntries(dungeonKeys.map(([s, k, d]) => [dungeonField(s, k), d]));

export function dungeonsFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  return Object.fromEntries(
    dungeonKeys.map(([s, k, d]) => {
      const v = section(doc, s)[k];
      return [dungeonField(s, k), typeof d === 'number' ? toNumber(v, d) : v === undefined || v === null ? d : String(v)];
    }),
  );
}

export function dungeonsToYaml(m) {
  const out = {};
  for (const [s, k] of dungeonKeys) {
    out[s] ??= {};
    out[s][k] = m[dungeonField(s, k)];
  }
  return out;
}
