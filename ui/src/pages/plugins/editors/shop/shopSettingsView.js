// The settings tab's numbers as shown and stored, and the list of changes against the server.
import { formatDecimal, plPlural } from '../../kits/rewards.js';
import { textChangeRows } from '../../kits/settingsChanges.js';
import { defaultDynamic, defaultTuning, roundToCents, tuningKeys } from './shopModel.js';

export const dropPercent = (min) => Math.abs(Math.round((1 - min) * 100));
export const dropFromPercent = (p) => roundToCents(1 - p / 100);
export const risePercent = (max) => Math.abs(Math.round((max - 1) * 100));
export const riseFromPercent = (p) => roundToCents(1 + Math.max(1, p) / 100);
export const sharePercent = (s) => Math.round(s * 100);
export const shareFromPercent = (p) => Math.min(1, p / 100);

// Tuning: label, step, unit, scale, hint.
export const tuningFields = {
  maxDropPerCycle: ['Największy spadek skupu na cykl', 1, '%', 100, (v) => `W jednym cyklu skup spada najwyżej o ${v}% (domyślnie 5)`],
  dropAtTop: ['Ile razy mocniejszy spadek na maksimum', 0.1, 'razy', 1, (v) => `Na samej górze skup spada ${v} razy szybciej (domyślnie 4,2)`],
  recoverFromBelow: ['Ile drogi wraca w cyklu ciszy', 5, '%', 100, (v) => `Zbita cena odrabia ${v}% straty w każdym cyklu ciszy (domyślnie 80)`],
  risePerCycle: ['Wzrost na cykl, gdy nikt nie sprzedaje', 0.5, '%', 100, (v) => `Gdy nikt nie sprzedaje, skup rośnie o ${v}% na cykl (domyślnie 12,5)`],
  quietThreshold: ['Poniżej jakiej części normy to cisza', 5, '% normy', 100, (v) => `Sprzedaż poniżej ${v}% zwykłej liczy się jako „cisza” (domyślnie 10)`],
  cyclesToRise: ['Ile cykli ciszy przed wzrostem', 1, 'cykle', 1, (v, n) => `Cena zaczyna rosnąć po ${v} ${n === 1 ? 'cyklu' : 'cyklach'} ciszy (domyślnie 2)`],
  cyclesFrozen: ['Ile cykli cena stoi po zejściu z góry', 1, 'cykle', 1, (v, n) => `Po zejściu z maksimum cena stoi ${v} ${plPlural(n, 'cykl', 'cykle', 'cykli')} (domyślnie 2)`],
  normLearnRate: ['Jak szybko sklep zapomina stare cykle', 0.5, '%', 100, () => 'Mniej = sklep dłużej pamięta stare cykle, więcej = szybciej zapomina (domyślnie 2)'],
};
export const tuningShown = (field, value) => Math.round(value * tuningFields[field][3] * 1000) / 1000;
export const tuningStored = (field, typed) => Math.round((Math.max(0, typed) / tuningFields[field][3]) * 1e6) / 1e6;
export const tuningHint = (field, value) => tuningFields[field][4](formatDecimal(tuningShown(field, value)), tuningShown(field, value));

const sameDeep = (a, b) => JSON.stringify(Object.entries(a).sort()) === JSON.stringify(Object.entries(b).sort());
export const tuningIsDefault = (t) => sameDeep(t, defaultTuning());
export function dynamicIsDefault(d) {
  const def = defaultDynamic();
  const { tuning, ...rest } = { ...d, enabled: true };
  const { tuning: defTuning, ...defRest } = def;
  return sameDeep(rest, defRest) && sameDeep(tuning, defTuning);
}
export const dynamicDefaults = (d) => ({ ...defaultDynamic(), enabled: d.enabled });

// A rank name as typed: lower case, only a-z, 0-9, "_" and "-".
export const cleanRank = (t) => String(t ?? '').toLowerCase().replace(/[^a-z0-9_-]/g, '');
export const clampBonus = (v) => Math.min(90, Math.max(0, Number.isFinite(v) ? v : 0));

const yesNo = (b) => (b ? 'tak' : 'nie');
const ranksText = (list) => {
  const named = list.filter((r) => r.rank.trim());
  return named.length ? named.map((r) => `${r.rank.trim().toLowerCase()} -${r.buyDiscount}%/+${r.sellBonus}%`).join(', ') : 'brak';
};

// Rows {id, label, section, from, to, revert(settings, texts) -> {settings, texts}}.
export function settingsChanges(server, working, textFields) {
  const s = server.settings;
  const w = working.settings;
  const rows = [];
  const dyn = (label, show, field) =>
    rows.push({ id: `dyn:${field}`, label, section: 'dynamic', from: show(s.dynamic), to: show(w.dynamic), revert: (st) => ({ ...st, dynamic: { ...st.dynamic, [field]: s.dynamic[field] } }) });
  rows.push({ id: 'rounding', label: 'Zaokrąglanie', section: 'prices', from: s.rounding === 'whole' ? 'pełne złotówki' : 'z groszami', to: w.rounding === 'whole' ? 'pełne złotówki' : 'z groszami', revert: (st) => ({ ...st, rounding: s.rounding }) });
  dyn('Ceny dynamiczne', (d) => (d.enabled ? 'włączone' : 'wyłączone'), 'enabled');
  dyn('Co ile minut przeliczać', (d) => `${d.cycleMinutes} min`, 'cycleMinutes');
  dyn('Skup może spaść o', (d) => `${dropPercent(d.minMultiplier)} %`, 'minMultiplier');
  dyn('Wzrost skupu', (d) => (d.maxMultiplier > 1 ? `${risePercent(d.maxMultiplier)} %` : 'nie rośnie'), 'maxMultiplier');
  dyn('Automatyczny reset cen', (d) => (d.resetDays > 0 ? `co ${d.resetDays} dni` : 'wyłączony'), 'resetDays');
  dyn('Skup najwyżej', (d) => `${sharePercent(d.maxSellShare)} %`, 'maxSellShare');
  dyn('Ogłoszenie eventów', (d) => yesNo(d.announceEvents), 'announceEvents');
  dyn('Ogłoszenie resetu cen', (d) => yesNo(d.announceReset), 'announceReset');
  for (const [field] of tuningKeys) {
    const [label, , unit] = tuningFields[field];
    rows.push({
      id: `tun:${field}`,
      label: `Strojenie: ${label}`,
      section: 'dynamic',
      from: `${formatDecimal(tuningShown(field, s.dynamic.tuning[field]))} ${unit}`,
      to: `${formatDecimal(tuningShown(field, w.dynamic.tuning[field]))} ${unit}`,
      revert: (st) => ({ ...st, dynamic: { ...st.dynamic, tuning: { ...st.dynamic.tuning, [field]: s.dynamic.tuning[field] } } }),
    });
  }
  rows.push({ id: 'sales', label: 'Ogłaszanie promocji', section: 'sales', from: yesNo(s.salesAnnounce), to: yesNo(w.salesAnnounce), revert: (st) => ({ ...st, salesAnnounce: s.salesAnnounce }) });
  rows.push({ id: 'ranks', label: 'Premie rang', section: 'ranks', from: ranksText(s.rankBonuses), to: ranksText(w.rankBonuses), revert: (st) => ({ ...st, rankBonuses: s.rankBonuses.map((r) => ({ ...r })) }) });
  const out = rows.filter((r) => r.from !== r.to).map((r) => ({ ...r, kind: 'settings' }));
  return [...out, ...textChangeRows(textFields, working.texts, server.texts)];
}
