// The generators plugin's file: tier 2-4 block generators with their modes, tools and drops,
// written line by line.
import { notAMapping } from '../framework/formEditor.js';
import { pluginTable } from '../framework/pluginFiles.js';
import { idProblem, isPlainId, toNumber } from '../framework/values.js';
import { isMapping } from '../framework/yamlIo.js';
import { heldOr } from '../../../kits/heldNumber.js';
import { itemLine, joinLines, keyLine, numberLine, textLine, textListLines, valueLine } from '../framework/yamlLines.js';
import { expectedTypeText } from '../framework/readAsDefaults.js';

export const PASS = 'PRZEPUSZCZAJACY';
export const DIRECT = 'BEZPOSREDNI';
export const generatorModes = [PASS, DIRECT];
export const generatorTools = ['PICKAXE', 'SHOVEL'];

export const newGenerator = () => ({
  id: '',
  tryb: PASS,
  materialGeneratora: 'ANDESITE',
  materialBazowe: 'COBBLESTONE',
  narzedzie: 'PICKAXE',
  odnowa: 15,
  nazwa: '',
  lore: [],
  bazaDropy: [],
  bonusDropy: [],
});

export const newDrop = (withChance) => ({ material: 'STONE', chance: withChance ? 10 : null, min: 1, max: 1 });

const text = (v, fallback) => (v === undefined || v === null ? fallback : String(v));

function list(value, what) {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value)) throw new Error(expectedTypeText(what, 'list', value));
  return value;
}

function readDrop(d) {
  const m = isMapping(d) ? d : {};
  const min = toNumber(m['ilosc-min'], 1);
  const chance = m['szansa-procent'];
  return {
    material: text(m.material, 'STONE'),
    chance: chance === undefined || chance === null ? null : toNumber(chance, null),
    min,
    max: toNumber(m['ilosc-max'], min),
  };
}

export function generatorsFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  const all = doc.generatory;
  if (all === undefined || all === null) return [];
  if (!isMapping(all)) throw notAMapping();
  return Object.entries(all).map(([id, raw]) => {
    const g = isMapping(raw) ? raw : {};
    return {
      id,
      tryb: text(g.tryb, PASS),
      materialGeneratora: text(g['material-generatora'], 'STONE'),
      materialBazowe: text(g['material-bazowe'], ''),
      narzedzie: text(g.narzedzie, 'PICKAXE'),
      odnowa: toNumber(g['odnowa-tickow'], 15),
      nazwa: text(g.nazwa, ''),
      lore: list(g.lore, `${id}.lore`).map((l) => String(l)),
      bazaDropy: list(g['baza-dropy'], `${id}.baza-dropy`).map(readDrop),
      bonusDropy: list(g['bonus-dropy'], `${id}.bonus-dropy`).map(readDrop),
    };
  });
}

const usesBase = (g) => g.tryb === PASS && g.materialBazowe.trim() !== '';

// A drop's chance in percent and its amounts, an item count of one stack.
export const dropBounds = { chance: { min: 0, max: 100 }, amount: { min: 1, max: 64, whole: true } };

function dropLines(key, drops) {
  if (!drops.length) return [];
  const out = [keyLine(4, key)];
  for (const d of drops) {
    out.push(itemLine(6, `material: ${d.material}`));
    if (d.chance !== null && d.chance !== undefined) out.push(numberLine(8, 'szansa-procent', heldOr(d.chance, dropBounds.chance, d.chance)));
    out.push(numberLine(8, 'ilosc-min', heldOr(d.min, dropBounds.amount, 1)), numberLine(8, 'ilosc-max', heldOr(d.max, dropBounds.amount, 1)));
  }
  return out;
}

function bodyLines(list) {
  const out = ['generatory:'];
  for (const g of list) {
    out.push(keyLine(2, g.id), valueLine(4, 'tryb', g.tryb), valueLine(4, 'material-generatora', g.materialGeneratora));
    if (usesBase(g)) out.push(valueLine(4, 'material-bazowe', g.materialBazowe));
    out.push(valueLine(4, 'narzedzie', g.narzedzie), numberLine(4, 'odnowa-tickow', g.odnowa));
    if (g.nazwa.trim() !== '') out.push(textLine(4, 'nazwa', g.nazwa));
    out.push(...textListLines(4, 'lore', g.lore));
    if (g.tryb === DIRECT) out.push(...dropLines('baza-dropy', g.bazaDropy));
    out.push(...dropLines('bonus-dropy', g.bonusDropy));
  }
  return out;
}

export const generatorsHeader = [
  '# Zarzadzane przez ZUZOZIREROD. Silnik T2-T4, dodatkowy obok GENERATOR_BRUK_T1/GENERATOR_KRUCHY_T1',
  '# (te dwa zostaja w custom-items.yml, edytowane w zakladce Custom itemy).',
  '# Wydawanie: @dajgenerator <id> [gracz]. Przeladowanie: @reloadgeneratory.',
];

export const writeGenerators = (list) => joinLines([...generatorsHeader, ...bodyLines(list)]);

// Ids and materials are written unquoted, so they must be plain; ids may not repeat.
export function generatorsCheck(list) {
  const ids = idProblem(
    list.map((g) => g.id),
    'ID generatora',
  );
  if (ids) return ids;
  for (const g of list) {
    const materials = [g.materialGeneratora, ...(usesBase(g) ? [g.materialBazowe] : []), ...(g.tryb === DIRECT ? g.bazaDropy : []).map((d) => d.material), ...g.bonusDropy.map((d) => d.material)];
    const bad = materials.find((m) => !isPlainId(m));
    if (bad !== undefined) return `Materiał „${bad}” w ${g.id} może mieć tylko litery, cyfry oraz _ - .`;
    if (!isPlainId(g.tryb) || !isPlainId(g.narzedzie)) return `Nieznany tryb albo narzędzie w ${g.id}.`;
  }
  return null;
}

// "Zapisz generator": the cleaned generator and where it goes, or {error}.
export function saveGenerator(list, form, editedId) {
  const id = form.id.trim().toUpperCase();
  if (id === '') return { error: 'Podaj ID generatora (WIELKIMI LITERAMI).' };
  if (form.tryb === PASS && form.materialBazowe.trim() === '') return { error: 'Tryb PRZEPUSZCZAJACY wymaga material-bazowe.' };
  if (form.tryb === DIRECT && form.bazaDropy.length === 0) return { error: 'Tryb BEZPOSREDNI wymaga co najmniej jednego wpisu w baza-dropy.' };
  const saved = { ...form, id };
  const key = editedId ?? id;
  const at = list.findIndex((g) => g.id === key);
  if (at < 0) return { list: [...list, saved] };
  return { list: list.map((g, i) => (i === at ? saved : g)) };
}

export const removeGenerator = (list, id) => list.filter((g) => g.id !== id);

export const generatorSummary = (g) => `${g.tryb} · ${g.narzedzie} · odnowa ${g.odnowa}t`;

const lore = (kind) => [
  '&7Postaw na wyspie - co jakiś czas',
  kind === 'BRUK' ? '&7można wykopać z niego bruk (cobblestone).' : '&7można wykopać z niego piasek lub żwir.',
  '&7Blok sam się odbudowuje po wykopaniu.',
  '',
  kind === 'BRUK' ? '&eKopie się WYŁĄCZNIE kilofem.' : '&eKopie się WYŁĄCZNIE łopatą.',
];
const drop = (material, chance, min, max) => ({ material, chance, min, max });

export function defaultGenerators() {
  const bruk = (tier, block, ticks, bonus) => ({
    id: `GENERATOR_BRUK_T${tier}`,
    tryb: PASS,
    materialGeneratora: block,
    materialBazowe: 'COBBLESTONE',
    narzedzie: 'PICKAXE',
    odnowa: ticks,
    nazwa: `&6&lGenerator Bruku [T${tier}]`,
    lore: lore('BRUK'),
    bazaDropy: [],
    bonusDropy: bonus,
  });
  const kruchy = (tier, block, ticks, n, bonus) => ({
    id: `GENERATOR_KRUCHY_T${tier}`,
    tryb: DIRECT,
    materialGeneratora: block,
    materialBazowe: '',
    narzedzie: 'SHOVEL',
    odnowa: ticks,
    nazwa: `&6&lGenerator Kruchych Surowców [T${tier}]`,
    lore: lore('KRUCHY'),
    bazaDropy: [drop('SAND', null, n, n), drop('GRAVEL', null, n, n)],
    bonusDropy: bonus,
  });
  return [
    bruk(2, 'ANDESITE', 13, [drop('RAW_IRON', 8, 1, 1)]),
    bruk(3, 'DEEPSLATE', 11, [drop('RAW_IRON', 15, 1, 1), drop('RAW_GOLD', 5, 1, 1)]),
    bruk(4, 'BLACKSTONE', 9, [drop('RAW_GOLD', 10, 1, 1), drop('DIAMOND', 3, 1, 1)]),
    kruchy(2, 'SMOOTH_SANDSTONE', 13, 3, [drop('CLAY_BALL', 10, 1, 2)]),
    kruchy(3, 'RED_SANDSTONE', 11, 3, [drop('CLAY_BALL', 15, 1, 2), drop('PRISMARINE_CRYSTALS', 5, 1, 1)]),
    kruchy(4, 'SOUL_SAND', 9, 4, [drop('PRISMARINE_CRYSTALS', 12, 1, 1), drop('ECHO_SHARD', 3, 1, 1)]),
  ];
}

// The file written for a new server: a header that explains every key, then the defaults.
export const generatorsDefaultText = joinLines([
  `# Generatory T2-T4 (${pluginTable.generators.folder}). Tier 1 zostaje w custom itemach.`,
  '#',
  '# tryb: PRZEPUSZCZAJACY - przy wykopaniu blok zamienia się w material-bazowe i dalej',
  '#       działa zwykła logika kopania (rodzina kilofowa).',
  '#       BEZPOSREDNI - generator sam losuje jeden wpis z baza-dropy, równe szanse',
  '#       (rodzina łopatowa).',
  '# material-generatora: blok widoczny, gdy generator się odnowił.',
  '# material-bazowe: tylko PRZEPUSZCZAJACY - na co zamienia się blok przy wykopaniu.',
  '# narzedzie: PICKAXE albo SHOVEL - czym wolno kopać generator.',
  '# odnowa-tickow: czas odnowy w tickach (20 ticków = 1 s).',
  '# nazwa, lore: nazwa i opis przedmiotu (kody kolorów &).',
  '# baza-dropy: tylko BEZPOSREDNI - lista {material, ilosc-min, ilosc-max}, jeden losowany.',
  '# bonus-dropy: lista {material, szansa-procent, ilosc-min, ilosc-max} - każdy wpis to',
  '#       niezależna szansa na dodatkowy przedmiot obok zwykłego wyniku.',
  '# Wydawanie: @dajgenerator <id> [gracz]. Przeladowanie: @reloadgeneratory.',
  ...bodyLines(defaultGenerators()),
]);
