// Reward lists as the crates and quests plugins read them, and the Polish wording helpers.
import { plPlural } from '../../../kits/plural.js';

export const rewardTypes = [
  ['money', 'Pieniądze'],
  ['item', 'Zwykły item'],
  ['custom', 'Custom item'],
  ['command', 'Komenda'],
  ['crate', 'Skrzynka'],
  ['key', 'Klucz'],
  ['title', 'Tytuł'],
  ['unlock', 'Odblokowanie'],
];

export const newReward = (type, fallback = []) => ({ type, value: type === 'money' ? '100' : '', amount: 1, silent: false, fallback });

const EXTRA = new Set(['amount', 'silent', 'fallback']);

export function parseRewards(value) {
  if (!Array.isArray(value)) return [];
  const out = [];
  for (const el of value) {
    if (!el || typeof el !== 'object' || Array.isArray(el)) continue;
    const key = Object.keys(el).find((k) => !EXTRA.has(k));
    if (key === undefined) continue;
    const v = el[key];
    out.push({
      type: key.toLowerCase(),
      value: v == null ? '' : String(v),
      amount: typeof el.amount === 'number' && el.amount >= 1 ? el.amount : 1,
      silent: el.silent === true,
      fallback: parseRewards(el.fallback),
    });
  }
  return out;
}

export function writeRewards(list) {
  return list.map((r) => {
    const o = {};
    const n = Number(r.value);
    o[r.type] = r.type === 'money' && String(r.value).trim() !== '' && Number.isFinite(n) ? n : String(r.value);
    if (r.amount > 1 && r.type !== 'money' && r.type !== 'command') o.amount = r.amount;
    if (r.silent) o.silent = true;
    if (r.fallback?.length) o.fallback = writeRewards(r.fallback);
    return o;
  });
}

// The value as stored for a type: items in upper case, unlock names in lower case with "_".
export function rewardValue(type, typed) {
  if (type === 'item') return String(typed).toUpperCase();
  if (type === 'unlock') return String(typed).toLowerCase().replace(/\s+/g, '_');
  return String(typed);
}

export { plPlural };

export const everyDaysText = (days) => (days === 1 ? 'codziennie' : `co ${days} dni`);

export function everyMinutesText(minutes) {
  if (minutes === 60) return 'raz na godzinę';
  if (minutes % 60 === 0) {
    const h = minutes / 60;
    return `co ${h} ${plPlural(h, 'godzinę', 'godziny', 'godzin')}`;
  }
  return `co ${minutes} ${plPlural(minutes, 'minutę', 'minuty', 'minut')}`;
}

export const formatDecimal = (n) => String(Math.round(n * 1000) / 1000).replace('.', ',');

export const normalizeSearchText = (t) =>
  String(t ?? '')
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/ł/g, 'l')
    .replace(/&[0-9a-fk-or]/g, '');

// Sample-text segments: every "{name}" with a sample value becomes its own piece.
export function samplePieces(text, values) {
  const pieces = [];
  let last = 0;
  const re = /\{([A-Za-z0-9_]+)\}/g;
  let m;
  while ((m = re.exec(text))) {
    if (!values || !Object.prototype.hasOwnProperty.call(values, m[1])) continue;
    if (m.index > last) pieces.push({ text: text.slice(last, m.index) });
    pieces.push({ sample: m[1], text: String(values[m[1]]) });
    last = m.index + m[0].length;
  }
  if (last < text.length) pieces.push({ text: text.slice(last) });
  return pieces;
}
