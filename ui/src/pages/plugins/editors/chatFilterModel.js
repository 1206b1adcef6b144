// The chat filter plugin's file: six filters with their thresholds and exempt ranks.
import { isMapping, section } from '../framework/yamlIo.js';
import { toBool, toNumber } from '../framework/values.js';
import { notAMapping } from '../framework/formEditor.js';

export const ranks = ['GRACZ', 'VIP', 'ADMIN'];
export const defaultEndings = ['pl', 'com', 'net', 'org', 'gg', 'io', 'eu', 'de', 'co', 'xyz', 'info', 'tv', 'me', 'shop', 'site', 'online', 'club', 'top', 'biz'];

export function defaultChatFilter() {
  return {
    antiSpam: { enabled: true, cooldown: 5 },
    antiCaps: { enabled: true, minLength: 8, percent: 60, exempt: ['ADMIN'] },
    length: { enabled: true, limit: 128, exempt: ['ADMIN'] },
    ads: { enabled: true, endings: [...defaultEndings], exempt: ['ADMIN'] },
    repeat: { enabled: true, exempt: ['ADMIN'] },
    chars: { enabled: true, minRepeats: 5, exempt: ['ADMIN'] },
  };
}

export function readExempt(value) {
  if (!Array.isArray(value)) return ['ADMIN'];
  const kept = [];
  for (const v of value) {
    const r = String(v ?? '').toUpperCase();
    if (ranks.includes(r)) kept.push(r);
  }
  return kept.length ? kept : ['ADMIN'];
}

export function chatFilterFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  const d = defaultChatFilter();
  const s = (k) => section(doc, k);
  const spam = s('anti-spam');
  const caps = s('anti-caps');
  const len = s('dlugosc-wiadomosci');
  const ads = s('anti-reklama');
  const rep = s('powtorzona-wiadomosc');
  const chars = s('powtarzajace-znaki');
  return {
    antiSpam: { enabled: toBool(spam.enabled, true), cooldown: toNumber(spam['cooldown-sekundy'], d.antiSpam.cooldown) },
    antiCaps: {
      enabled: toBool(caps.enabled, true),
      minLength: toNumber(caps['min-dlugosc'], d.antiCaps.minLength),
      percent: toNumber(caps['prog-procent'], d.antiCaps.percent),
      exempt: readExempt(caps['exempt-rangi']),
    },
    length: { enabled: toBool(len.enabled, true), limit: toNumber(len['limit-znakow'], d.length.limit), exempt: readExempt(len['exempt-rangi']) },
    ads: {
      enabled: toBool(ads.enabled, true),
      endings: Array.isArray(ads['koncowki-domen']) ? ads['koncowki-domen'].map((e) => String(e ?? '')) : [],
      exempt: readExempt(ads['exempt-rangi']),
    },
    repeat: { enabled: toBool(rep.enabled, true), exempt: readExempt(rep['exempt-rangi']) },
    chars: { enabled: toBool(chars.enabled, true), minRepeats: toNumber(chars['min-powtorzen'], d.chars.minRepeats), exempt: readExempt(chars['exempt-rangi']) },
  };
}

export function chatFilterToYaml(m) {
  return {
    'anti-spam': { enabled: m.antiSpam.enabled, 'cooldown-sekundy': m.antiSpam.cooldown },
    'anti-caps': { enabled: m.antiCaps.enabled, 'min-dlugosc': m.antiCaps.minLength, 'prog-procent': m.antiCaps.percent, 'exempt-rangi': [...m.antiCaps.exempt] },
    'dlugosc-wiadomosci': { enabled: m.length.enabled, 'limit-znakow': m.length.limit, 'exempt-rangi': [...m.length.exempt] },
    'anti-reklama': { enabled: m.ads.enabled, 'koncowki-domen': [...m.ads.endings], 'exempt-rangi': [...m.ads.exempt] },
    'powtorzona-wiadomosc': { enabled: m.repeat.enabled, 'exempt-rangi': [...m.repeat.exempt] },
    'powtarzajace-znaki': { enabled: m.chars.enabled, 'min-powtorzen': m.chars.minRepeats, 'exempt-rangi': [...m.chars.exempt] },
  };
}

// A typed domain ending: trimmed, lower case; null when blank.
export function cleanEnding(answer) {
  const t = String(answer ?? '').trim().toLowerCase();
  return t === '' ? null : t;
}
