// The tools plugin's evolving tools: levels, stats, growing enchantments, milestone and
// passive effects, written line by line.
import { notAMapping } from '../framework/formEditor.js';
import { idProblem, isPlainId, toNumber } from '../framework/values.js';
import { isMapping } from '../framework/yamlIo.js';
import { joinLines, keyLine, numberLine, textLine, valueLine, yamlNumber } from '../framework/yamlLines.js';
import { expectedTypeText } from '../framework/readAsDefaults.js';

export const toolCategories = ['PICKAXE', 'AXE', 'HOE', 'SWORD', 'SHOVEL', 'HELMET', 'CHESTPLATE', 'LEGGINGS', 'BOOTS'];

const particle = true;
const amount = (base, per) => ({ amount: [base, per], amountProgression: true });
const money = amount('Kwota bazowa', 'Kwota / poziom');
const NOTE_SWORD = ' Działa tylko na SWORD (trafiony przeciwnik) i kategoriach zbroi (napastnik) - na PICKAXE/AXE/HOE/SHOVEL to cichy no-op (kopanie nie ma celu).';
const NOTE_ARMOUR = ' Działa TYLKO na kategoriach zbroi.';
// Type -> its label and the fields the form shows for it.
export const effectTypes = [
  ['DUPLIKUJ_DROP', 'Duplikuj drop', { chance: true, particle }],
  ['OBSZAR_KRUSZENIA', 'Obszar kruszenia (sąsiedzi)', { chance: true, amount: ['Maks. bloków bazowo (twardy limit: 6)', 'Bloków / poziom'], particle }],
  ['ZYLA_GORNICZA', 'Żyła górnicza (vein miner)', { chance: true, amount: ['Maks. bloków bazowo (twardy limit: 32)', 'Bloków / poziom'], particle }],
  ['TELEKINEZA', 'Telekineza (drop do ekwipunku)', { chance: true, particle }],
  ['MAGNES', 'Magnes na dropy', { chance: true, radius: true }],
  ['BONUS_PRZEDMIOT', 'Bonus przedmiot (mega custom)', { chance: true, ...amount('Ilość bazowa', 'Ilość / poziom'), item: true, particle }],
  ['BONUS_PIENIADZE', 'Bonus pieniądze', { chance: true, ...money }],
  ['BONUS_XP', 'Bonus XP', { chance: true, ...money }],
  ['JACKPOT', 'Jackpot (rzadka duża wypłata)', { chance: true, ...money, particle }],
  ['AURA_MIKSTURY', 'Aura mikstury', { potion: true }],
  ['PVP_BONUS_OBRAZENIA', 'Bonus obrażeń PvP', { ...money }],
  ['PODWOJNY_ATAK', 'Podwójny atak (SWORD/ZBROJA)', { chance: true, particle, note: NOTE_SWORD }],
  ['DEBUFF_PRZECIWNIKA', 'Debuff przeciwnika (SWORD/ZBROJA)', { chance: true, ...amount('Czas trwania bazowo (ticki)', 'Czas trwania / poziom (ticki)'), potion: true, particle, note: NOTE_SWORD }],
  ['ODBICIE_OBRAZEN', 'Odbicie obrażeń (TYLKO ZBROJA)', { chance: true, ...amount('Odbite obrażenia bazowo (%)', 'Odbite obrażenia / poziom (%)'), particle, note: NOTE_ARMOUR }],
  ['LECZENIE', 'Leczenie', { chance: true, ...amount('HP bazowo', 'HP / poziom'), particle }],
  ['SYCENIE', 'Sycenie (głód)', { chance: true, ...amount('Punkty sytości bazowo', 'Punkty sytości / poziom'), particle }],
  ['PIORUN', 'Piorun', { chance: true }],
  ['NIENISZCZALNY', 'Nieniszczalny', {}],
  ['SPECJALNY_SILK_TOUCH', 'Własny Silk Touch', {}],
  ['CZASTKI_PRZY_TRIGGERZE', 'Cząsteczki (kosmetyczne)', { chance: true, particle }],
];
export const effectTypeLabels = Object.fromEntries(effectTypes.map(([t, l]) => [t, l]));
export const effectFields = (typ) => effectTypes.find(([t]) => t === typ)?.[2] ?? {};

export const enchantDisplayNames = {
  efficiency: 'Wydajność',
  fortune: 'Fortuna',
  sharpness: 'Ostrość',
  looting: 'Grabież',
  unbreaking: 'Trwałość',
  protection: 'Ochrona',
  feather_falling: 'Piórkowy Upadek',
  respiration: 'Oddychanie',
  depth_strider: 'Chodzenie po Głębinach',
};
export const enchantDisplayName = (key) => enchantDisplayNames[key] ?? key;
export const statHint = (stat) => `Na max poziomie (staty=${stat.max}): ${enchantDisplayName(stat.enchant)} ${Math.floor(stat.max * stat.mnoznik)}`;

export const newEffect = (typ = 'DUPLIKUJ_DROP') => ({
  typ,
  szansaBazowa: 0,
  szansaNaPoziom: 0,
  szansaMax: 100,
  szansaProgresja: [],
  kwotaBazowa: 0,
  kwotaNaPoziom: 0,
  kwotaProgresja: [],
  mikstura: '',
  poziomMikstury: 0,
  czastka: '',
  dzwiek: '',
  promien: 4,
  przedmiotMaterial: '',
  przedmiotCustomId: '',
});
export const newStat = () => ({ id: '', nazwa: '', bazowa: 0, naPoziom: 0, max: 100, enchant: '', mnoznik: 1 });
export const newEnchant = () => ({ enchant: '', progresja: [] });
export const newTool = () => ({
  id: '',
  kategoria: 'PICKAXE',
  material: 'DIAMOND_PICKAXE',
  nazwa: '',
  model: '',
  glint: false,
  maxPoziom: 30,
  expNaPoziom: 50,
  staty: [],
  enchanty: [],
  kamienie: [],
  pasywne: [],
  czastki: '',
});

// A progression is kept as [level, value] pairs in ascending level order, one per level.
export function setPoint(points, level, value) {
  const out = points.filter(([l]) => l !== level);
  out.push([level, value]);
  return out.sort((a, b) => a[0] - b[0]);
}
export function movePoint(points, from, to) {
  const value = points.find(([l]) => l === from)?.[1];
  return setPoint(points.filter(([l]) => l !== from), to, value);
}
export const addPoint = (points, emptyPoint, next = (v) => v) => {
  if (!points.length) return [emptyPoint];
  const [l, v] = points[points.length - 1];
  return [...points, [l + 1, next(v)]];
};
const roundHalfUp = (x) => Math.floor(x + 0.5);
const pointLevel = (i, n, max) => (n === 1 || i === 0 ? 1 : 1 + roundHalfUp((i * (max - 1)) / (n - 1)));
const count = (n, most = Infinity) => (Math.floor(n) > 0 ? Math.min(Math.floor(n), most) : 1);

// The most points a generated progression has, and the highest enchantment level the game knows.
export const MOST_PROGRESSION_POINTS = 1000;
export const MOST_ENCHANT_LEVEL = 255;

export function linearProgression({ base, perLevel, cap, maxLevel, points }) {
  const n = count(points, MOST_PROGRESSION_POINTS);
  let out = [];
  for (let i = 0; i < n; i += 1) {
    const level = pointLevel(i, n, maxLevel);
    let value = base + level * perLevel;
    if (cap !== undefined && cap !== null) value = Math.min(value, cap);
    out = setPoint(out, level, Math.round(value * 100) / 100);
  }
  return out;
}

export function spreadEnchantLevels(maxLevel, levels) {
  const n = count(levels, MOST_ENCHANT_LEVEL);
  const m = count(maxLevel);
  if (n === 1) return [[1, 1]];
  let out = [];
  for (let r = 0; r < n; r += 1) out = setPoint(out, pointLevel(r, n, m), r + 1);
  return out;
}

// Reading.
const text = (v, fallback = '') => (v === undefined || v === null ? fallback : String(v));
const list = (v, what) => {
  if (v === undefined || v === null) return [];
  if (!Array.isArray(v)) throw new Error(expectedTypeText(what, 'list', v));
  return v;
};
function points(v, what) {
  if (v === undefined || v === null) return [];
  if (!isMapping(v)) throw new Error(expectedTypeText(what, 'mapy poziom → wartość', v));
  let out = [];
  for (const [k, val] of Object.entries(v)) {
    const level = toNumber(k, null);
    if (level === null) throw new Error(`${what}: poziom „${k}” nie jest liczbą.`);
    out = setPoint(out, level, toNumber(val, 0));
  }
  return out;
}
function readEffect(raw, what) {
  const e = isMapping(raw) ? raw : {};
  const d = newEffect();
  return {
    typ: text(e.typ, d.typ),
    szansaBazowa: toNumber(e['szansa-bazowa'], 0),
    szansaNaPoziom: toNumber(e['szansa-na-poziom'], 0),
    szansaMax: toNumber(e['szansa-max'], 100),
    szansaProgresja: points(e['szansa-progresja'], `${what}.szansa-progresja`),
    kwotaBazowa: toNumber(e['kwota-bazowa'], 0),
    kwotaNaPoziom: toNumber(e['kwota-na-poziom'], 0),
    kwotaProgresja: points(e['kwota-progresja'], `${what}.kwota-progresja`),
    mikstura: text(e.mikstura),
    poziomMikstury: toNumber(e['poziom-mikstury'], 0),
    czastka: text(e.czastka),
    dzwiek: text(e.dzwiek),
    promien: toNumber(e.promien, 4),
    przedmiotMaterial: text(e['przedmiot-material']),
    przedmiotCustomId: text(e['przedmiot-custom-id']),
  };
}
const readEffects = (v, what) => list(v, what).map((e) => readEffect(e, what));

export function evolvingFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  const all = doc.narzedzia;
  if (all === undefined || all === null) return [];
  if (!isMapping(all)) throw notAMapping();
  return Object.entries(all).map(([id, raw]) => {
    const t = isMapping(raw) ? raw : {};
    const miles = t['kamienie-milowe'];
    if (miles !== undefined && miles !== null && !isMapping(miles)) throw new Error(expectedTypeText(`${id}.kamienie-milowe`, 'mapy poziom → efekty', miles));
    const kamienie = Object.entries(miles ?? {})
      .map(([k, v]) => ({ level: toNumber(k, 0), effects: readEffects(v, `${id}.kamienie-milowe.${k}`) }))
      .sort((a, b) => a.level - b.level);
    return {
      id,
      kategoria: text(t.kategoria, 'PICKAXE'),
      material: text(t.material, 'DIAMOND_PICKAXE'),
      nazwa: text(t.nazwa),
      model: text(t.model),
      glint: t.glint === true,
      maxPoziom: toNumber(t['max-poziom'], 30),
      expNaPoziom: toNumber(t['exp-na-poziom'], 50),
      staty: list(t.staty, `${id}.staty`).map((raw2) => {
        const s = isMapping(raw2) ? raw2 : {};
        const sid = text(s.id);
        return {
          id: sid,
          nazwa: text(s.nazwa, sid),
          bazowa: toNumber(s.bazowa, 0),
          naPoziom: toNumber(s['na-poziom'], 0),
          max: toNumber(s.max, 100),
          enchant: text(s.enchant),
          mnoznik: toNumber(s['enchant-mnoznik'], 1),
        };
      }),
      enchanty: list(t.enchanty, `${id}.enchanty`).map((raw2) => {
        const e = isMapping(raw2) ? raw2 : {};
        return { enchant: text(e.enchant), progresja: points(e.progresja, `${id}.enchanty.progresja`) };
      }),
      kamienie,
      pasywne: readEffects(t.pasywne, `${id}.pasywne`),
      czastki: text(t['czastki-otoczenia']),
    };
  });
}

// Writing.
const flow = (pts) => `{${pts.map(([l, v]) => `${yamlNumber(l)}: ${yamlNumber(v)}`).join(', ')}}`;
const blank = (s) => String(s ?? '').trim() === '';

function effectLines(e, indent) {
  const at = indent + 2;
  const out = [`${' '.repeat(indent)}- typ: ${e.typ}`];
  if (e.szansaProgresja.length) out.push(valueLine(at, 'szansa-progresja', flow(e.szansaProgresja)));
  else {
    if (e.szansaBazowa !== 0) out.push(numberLine(at, 'szansa-bazowa', e.szansaBazowa));
    if (e.szansaNaPoziom !== 0) out.push(numberLine(at, 'szansa-na-poziom', e.szansaNaPoziom));
    if (e.szansaMax !== 0 && e.szansaMax !== 100) out.push(numberLine(at, 'szansa-max', e.szansaMax));
  }
  if (e.kwotaProgresja.length) out.push(valueLine(at, 'kwota-progresja', flow(e.kwotaProgresja)));
  else {
    if (e.kwotaBazowa !== 0) out.push(numberLine(at, 'kwota-bazowa', e.kwotaBazowa));
    if (e.kwotaNaPoziom !== 0) out.push(numberLine(at, 'kwota-na-poziom', e.kwotaNaPoziom));
  }
  if (!blank(e.mikstura)) out.push(valueLine(at, 'mikstura', e.mikstura.trim()));
  if (e.poziomMikstury !== 0) out.push(numberLine(at, 'poziom-mikstury', e.poziomMikstury));
  if (!blank(e.czastka)) out.push(valueLine(at, 'czastka', e.czastka.trim()));
  if (!blank(e.dzwiek)) out.push(valueLine(at, 'dzwiek', e.dzwiek.trim()));
  if (e.promien !== 0 && e.promien !== 4) out.push(numberLine(at, 'promien', e.promien));
  if (!blank(e.przedmiotMaterial)) out.push(valueLine(at, 'przedmiot-material', e.przedmiotMaterial.trim()));
  if (!blank(e.przedmiotCustomId)) out.push(valueLine(at, 'przedmiot-custom-id', e.przedmiotCustomId.trim()));
  return out;
}

export function toolLines(t) {
  const out = [keyLine(2, t.id), valueLine(4, 'kategoria', t.kategoria), valueLine(4, 'material', t.material)];
  if (!blank(t.nazwa)) out.push(textLine(4, 'nazwa', t.nazwa));
  if (!blank(t.model)) out.push(textLine(4, 'model', t.model.trim()));
  if (t.glint) out.push(valueLine(4, 'glint', 'true'));
  out.push(numberLine(4, 'max-poziom', t.maxPoziom), numberLine(4, 'exp-na-poziom', t.expNaPoziom));
  if (t.staty.length) {
    out.push(keyLine(4, 'staty'));
    for (const s of t.staty) {
      out.push(`      - id: ${s.id}`, textLine(8, 'nazwa', s.nazwa), numberLine(8, 'bazowa', s.bazowa), numberLine(8, 'na-poziom', s.naPoziom), numberLine(8, 'max', s.max));
      if (!blank(s.enchant)) {
        out.push(valueLine(8, 'enchant', s.enchant.trim()));
        if (s.mnoznik !== 1) out.push(numberLine(8, 'enchant-mnoznik', s.mnoznik));
      }
    }
  }
  if (t.enchanty.length) {
    out.push(keyLine(4, 'enchanty'));
    for (const e of t.enchanty) {
      out.push(`      - enchant: ${e.enchant}`);
      if (e.progresja.length) out.push(valueLine(8, 'progresja', flow(e.progresja)));
    }
  }
  const miles = t.kamienie.filter((k) => k.effects.length).sort((a, b) => a.level - b.level);
  if (miles.length) {
    out.push(keyLine(4, 'kamienie-milowe'));
    for (const k of miles) out.push(keyLine(6, yamlNumber(k.level)), ...k.effects.flatMap((e) => effectLines(e, 8)));
  }
  if (t.pasywne.length) out.push(keyLine(4, 'pasywne'), ...t.pasywne.flatMap((e) => effectLines(e, 6)));
  if (!blank(t.czastki)) out.push(valueLine(4, 'czastki-otoczenia', t.czastki.trim()));
  return out;
}

export const evolvingHeader = '# Zarzadzane przez ZUZOZIREROD. Wydawanie: @dajewoluujace <id> [gracz]. Przeladowanie: @reloadnarzedzia.';
export const writeEvolving = (tools) => joinLines([evolvingHeader, 'narzedzia:', ...tools.flatMap(toolLines)]);

// Everything written unquoted must be plain; tool ids may not repeat.
export function evolvingCheck(tools) {
  const ids = idProblem(
    tools.map((t) => t.id),
    'ID narzędzia',
  );
  if (ids) return ids;
  for (const t of tools) {
    const effects = [...t.kamienie.flatMap((k) => k.effects), ...t.pasywne];
    const words = [
      t.kategoria,
      t.material,
      ...t.staty.map((s) => s.id),
      ...t.staty.map((s) => s.enchant.trim()).filter(Boolean),
      ...t.enchanty.map((e) => e.enchant),
      t.czastki.trim(),
      ...effects.flatMap((e) => [e.typ, e.mikstura, e.czastka, e.dzwiek, e.przedmiotMaterial, e.przedmiotCustomId].map((w) => w.trim())),
    ].filter((w, i) => i < 2 || w !== '');
    const bad = words.find((w) => !isPlainId(w));
    if (bad !== undefined) return `Wartość „${bad}” w ${t.id} może mieć tylko litery, cyfry oraz _ - .`;
  }
  return null;
}

// "Zapisz narzędzie": milestones without effects are dropped, one entry per level (the later wins).
export function saveTool(tools, form, editedId) {
  const id = form.id.trim().toUpperCase();
  if (id === '') return { error: 'Podaj ID narzędzia (WIELKIMI LITERAMI).' };
  const byLevel = new Map();
  for (const k of form.kamienie) if (k.effects.length) byLevel.set(k.level, k);
  const kamienie = [...byLevel.values()].sort((a, b) => a.level - b.level);
  const saved = { ...form, id, kamienie };
  const at = tools.findIndex((t) => t.id === (editedId ?? id));
  return { list: at < 0 ? [...tools, saved] : tools.map((t, i) => (i === at ? saved : t)) };
}

// "+ Dodaj kamień milowy" with the typed answer.
export function addMilestone(kamienie, answer) {
  if (answer === null || answer === undefined) return { kamienie };
  const level = toNumber(answer, NaN);
  if (!Number.isFinite(level) || level < 1) return { kamienie };
  if (kamienie.some((k) => k.level === level)) return { kamienie, error: `Kamień milowy na poziomie ${level} już istnieje.` };
  return { kamienie: [...kamienie, { level, effects: [] }].sort((a, b) => a.level - b.level) };
}

export const toolSummary = (t) => `${t.kategoria} · ${t.material} · max lvl ${t.maxPoziom}`;
