// The fishing plugin's file: the fish species, the numbers of the catching minigame and the
// chance of a bonus crate.
import { isMapping, section } from '../framework/yamlIo.js';
import { idProblem, toNumber } from '../framework/values.js';
import { notAMapping } from '../framework/formEditor.js';

export const rarities = ['ZWYKLA', 'NIEZWYKLA', 'RZADKA', 'EPICKA', 'LEGENDARNA'];

const defaultSpecies = [
  ['FISH_KARP_MIELIZNY', 'Karp Mielizny', 'COD', 'GRAY', 'ZWYKLA', 40],
  ['FISH_SREBRNY_LESZCZ', 'Srebrny Leszcz', 'SALMON', 'GRAY', 'ZWYKLA', 30],
  ['FISH_TECZOWY_SKRZELACZ', 'Tęczowy Skrzelacz', 'TROPICAL_FISH', 'GREEN', 'NIEZWYKLA', 15],
  ['FISH_KOLCZASTY_NURKACZ', 'Kolczasty Nurkacz', 'PUFFERFISH', 'GREEN', 'NIEZWYKLA', 10],
  ['FISH_SZMARAGDOWY_WEGORZ', 'Szmaragdowy Węgorz', 'TROPICAL_FISH', 'AQUA', 'RZADKA', 4],
  ['FISH_MGLAWICOWY_SUM', 'Mgławicowy Sum', 'COD', 'AQUA', 'RZADKA', 1],
];

// Minigame numbers: model key, file key, default, in the order written.
export const minigameNumbers = [
  ['barWidth', 'szerokosc-paska', 40],
  ['gravity', 'grawitacja', 1.35],
  ['clickImpulse', 'impuls-kliknieca', 0.62],
  ['tickPeriod', 'okres-tickow', 2],
  ['maxSeconds', 'maksymalny-czas-sekund', 30],
];
// Curves: model key, file key, label, default [bazowa, na-trudnosc, min, max].
export const curves = [
  ['sliderHalf', 'polowa-szerokosci-suwaka', 'Połowa szer. suwaka', [0.2, -0.022, 0.09, 0.2]],
  ['fishSpeed', 'predkosc-ryby', 'Prędkość ryby', [0.35, 0.18, 0, 999]],
  ['fillRate', 'tempo-napelniania', 'Tempo napełniania', [0.55, -0.05, 0.3, 0.55]],
  ['drainRate', 'tempo-oprozniania', 'Tempo opróżniania', [0.32, 0.05, 0, 999]],
];
export const curveParts = [
  ['base', 'bazowa', 'bazowa'],
  ['perDifficulty', 'na-trudnosc', 'na-trudność'],
  ['min', 'min', 'min'],
  ['max', 'max', 'max'],
];

const curveOf = (values) => Object.fromEntries(curveParts.map(([k], i) => [k, values[i]]));

export function defaultFishing() {
  return {
    species: defaultSpecies.map(([id, name, material, colour, rarity, weight]) => ({ id, name, material, colour, rarity, weight })),
    minigame: {
      ...Object.fromEntries(minigameNumbers.map(([k, , d]) => [k, d])),
      ...Object.fromEntries(curves.map(([k, , , d]) => [k, curveOf(d)])),
    },
    bonusPercent: 3,
  };
}

export const newSpecies = () => ({ id: '', name: '', material: 'COD', colour: 'GRAY', rarity: 'ZWYKLA', weight: 10 });

const text = (v, fallback) => (v === undefined || v === null ? fallback : String(v));

export function fishingFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  const species = Object.entries(section(doc, 'gatunki')).map(([id, raw]) => {
    const s = isMapping(raw) ? raw : {};
    return {
      id,
      name: text(s.nazwa, id),
      material: text(s.material, 'COD'),
      colour: text(s.kolor, 'GRAY'),
      rarity: text(s.rzadkosc, 'ZWYKLA'),
      weight: toNumber(s.waga, 1),
    };
  });
  const g = section(doc, 'minigra');
  const minigame = {
    ...Object.fromEntries(minigameNumbers.map(([k, key, d]) => [k, toNumber(g[key], d)])),
    ...Object.fromEntries(
      curves.map(([k, key, , d]) => {
        const c = section(g, key);
        return [k, Object.fromEntries(curveParts.map(([pk, fk], i) => [pk, toNumber(c[fk], d[i])]))];
      }),
    ),
  };
  return { species, minigame, bonusPercent: toNumber(section(doc, 'bonusowa-skrzynka')['szansa-procent'], 3) };
}

export function fishingToYaml(m) {
  const gatunki = {};
  for (const s of m.species) {
    gatunki[s.id] = { nazwa: s.name, material: s.material, kolor: s.colour, rzadkosc: s.rarity, waga: s.weight };
  }
  const minigra = {};
  for (const [k, key] of minigameNumbers) minigra[key] = m.minigame[k];
  for (const [k, key] of curves) minigra[key] = Object.fromEntries(curveParts.map(([pk, fk]) => [fk, m.minigame[k][pk]]));
  return { gatunki, minigra, 'bonusowa-skrzynka': { 'szansa-procent': m.bonusPercent } };
}

// Before sending: every id filled in, plain, and used once (a repeated key would drop a species).
export function fishingCheck(m) {
  if (m.species.some((s) => String(s.id).trim() === '')) return 'Każdy gatunek musi mieć niepuste ID.';
  return idProblem(m.species.map((s) => s.id), 'ID gatunku');
}
