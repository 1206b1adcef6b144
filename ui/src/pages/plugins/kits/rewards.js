// Reward lists as the crates and quests plugins read them, and the Polish wording helpers.
import { overOld } from '../framework/keptKeys.js';
import { plPlural } from '../../../kits/plural.js';
import { heldOr } from '../../../kits/heldNumber.js';

// How many of an item, a crate or a key a reward gives: one stack.
export const rewardAmountBounds = Object.freeze({ min: 1, max: 64, whole: true });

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
const EXTRA_SHAPE = Object.freeze({ amount: 1, silent: 1, fallback: 1 });
const typeKey = (el) => Object.keys(el).find((k) => !EXTRA.has(k));
const without = (m, key) => Object.fromEntries(Object.entries(m).filter(([k]) => k !== key));

// A reward's type is its first key that is not amount, silent or fallback; any other key beside
// it is the owner's and stays: such a reward keeps its mapping as `raw`.
export function parseRewards(value) {
  if (!Array.isArray(value)) return [];
  const out = [];
  for (const el of value) {
    if (!el || typeof el !== 'object' || Array.isArray(el)) continue;
    const key = typeKey(el);
    if (key === undefined) continue;
    const v = el[key];
    const reward = {
      type: key.toLowerCase(),
      value: v == null ? '' : String(v),
      amount: typeof el.amount === 'number' && el.amount >= 1 ? el.amount : 1,
      silent: el.silent === true,
      fallback: parseRewards(el.fallback),
    };
    if (Object.keys(el).some((k) => k !== key && !EXTRA.has(k))) reward.raw = el;
    out.push(reward);
  }
  return out;
}

// The type key comes first (it is what the plugin reads as the type); the kept keys and the
// optional ones follow in the order they were read.
export function writeRewards(list) {
  return list.map((r) => {
    const n = Number(r.value);
    const head = { [r.type]: r.type === 'money' && String(r.value).trim() !== '' && Number.isFinite(n) ? n : String(r.value) };
    const rest = {};
    const amount = heldOr(r.amount, rewardAmountBounds, 1);
    if (amount > 1 && r.type !== 'money' && r.type !== 'command') rest.amount = amount;
    if (r.silent) rest.silent = true;
    if (r.fallback?.length) rest.fallback = writeRewards(r.fallback);
    const kept = r.raw ? overOld(without(r.raw, typeKey(r.raw)), rest, EXTRA_SHAPE) : rest;
    return { ...head, ...without(kept, r.type) };
  });
}

// A reward changed to another type: a new reward of it with the old fallback and the owner's keys.
export function retypedReward(r, type) {
  const next = newReward(type, r.fallback);
  return r.raw ? { ...next, raw: r.raw } : next;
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
