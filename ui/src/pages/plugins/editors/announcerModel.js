// The announcer plugin's file: groups of announcements, events raised by other plugins, the
// welcome sequence, quiet hours and the Discord mirror. The model keeps the file's key names.
import { isMapping, section } from '../framework/yamlIo.js';
import { idProblem } from '../framework/values.js';
import { countText } from '../../../kits/plural.js';
import { notAMapping } from '../framework/formEditor.js';
import { overOld } from '../framework/keptKeys.js';
import { readEntryList, writeEntryList } from '../kits/workbenchModel.js';

export const orders = ['SEQUENTIAL', 'RANDOM', 'WEIGHTED'];
export const orderLabels = { SEQUENTIAL: 'Po kolei', RANDOM: 'Losowo', WEIGHTED: 'Losowo wg wagi' };
export const channels = ['CHAT', 'ACTIONBAR', 'TITLE', 'BOSSBAR'];
export const channelLabels = { CHAT: 'Czat', ACTIONBAR: 'Actionbar', TITLE: 'Tytuł', BOSSBAR: 'Bossbar' };
export const days = ['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY', 'SUNDAY'];
export const dayLabels = ['Pon', 'Wt', 'Śr', 'Czw', 'Pt', 'Sob', 'Nd'];
export const clickTypes = ['RUN_COMMAND', 'SUGGEST_COMMAND', 'OPEN_URL'];

export const claimDefaults = Object.freeze({
  limit: 0,
  'window-seconds': 0,
  button: '&a&l[ODBIERZ]',
  already: '&7Już odebrałeś tę nagrodę.',
  full: '&cWszystkie nagrody zostały już rozdane!',
  claimed: '&aNagroda odebrana!',
});

const text = (v, d = '') => (v === undefined || v === null ? d : String(v));
const num = (v, d) => (typeof v === 'number' && Number.isFinite(v) ? v : d);
const atLeast = (min) => (v, d) => Math.max(min, num(v, d));
const bool = (v, d) => (v === undefined || v === null ? d : v === true || v === 'true');
const list = (v) => (Array.isArray(v) ? v.filter((x) => x !== null && x !== undefined).map(String) : []);
export const readChannels = (v) =>
  list(v)
    .map((c) => c.trim().toUpperCase())
    .filter((c) => channels.includes(c));
const readOrder = (v, d) => {
  const o = text(v).trim().toUpperCase();
  return orders.includes(o) ? o : d;
};

export function newMessage(id = '') {
  return {
    id,
    text: '',
    weight: 1,
    enabled: true,
    permission: '',
    worlds: [],
    'min-players': 0,
    condition: '',
    channels: [],
    minimessage: false,
    center: false,
    'title-fade-in': 10,
    'title-stay': 60,
    'title-fade-out': 10,
    'bossbar-color': 'BLUE',
    'bossbar-seconds': 8,
    click: '',
    'click-value': '',
    hover: '',
  };
}

export const newClaim = () => ({ ...claimDefaults, commands: [] });

function readClaim(v) {
  if (!isMapping(v)) return undefined;
  const commands = list(v.commands);
  if (!commands.length) return undefined;
  return {
    limit: atLeast(0)(v.limit, 0),
    'window-seconds': atLeast(0)(v['window-seconds'], 0),
    button: text(v.button, claimDefaults.button),
    already: text(v.already, claimDefaults.already),
    full: text(v.full, claimDefaults.full),
    claimed: text(v.claimed, claimDefaults.claimed),
    commands,
  };
}

// A message of a list, or null when it is dropped. A message keeps the mapping it was read from
// as `raw` (a text alone reads as {id: adhoc, text}, and is written back so): its keys say which
// ones the message had.
export function readMessage(raw, index) {
  if (typeof raw === 'string') return { ...newMessage('adhoc'), text: raw, raw: { id: 'adhoc', text: raw } };
  if (!isMapping(raw) || raw.text === undefined || raw.text === null) return null;
  const d = newMessage();
  const m = {
    id: text(raw.id, `msg-${index}`),
    text: text(raw.text),
    weight: atLeast(1)(raw.weight, 1),
    enabled: bool(raw.enabled, true),
    permission: text(raw.permission),
    worlds: list(raw.worlds),
    'min-players': atLeast(0)(raw['min-players'], 0),
    condition: text(raw.condition),
    channels: raw.channels !== undefined ? readChannels(raw.channels) : raw.type !== undefined && raw.type !== null ? readChannels([raw.type]) : [],
    minimessage: bool(raw.minimessage, false),
    center: bool(raw.center, false),
    'title-fade-in': num(raw['title-fade-in'], d['title-fade-in']),
    'title-stay': num(raw['title-stay'], d['title-stay']),
    'title-fade-out': num(raw['title-fade-out'], d['title-fade-out']),
    'bossbar-color': text(raw['bossbar-color'], 'BLUE').toUpperCase(),
    'bossbar-seconds': atLeast(1)(raw['bossbar-seconds'], 8),
    click: clickTypes.includes(text(raw.click).trim().toUpperCase()) ? text(raw.click).trim().toUpperCase() : '',
    'click-value': text(raw['click-value']),
    hover: text(raw.hover),
  };
  if (raw.sound !== undefined && raw.sound !== null) m.sound = text(raw.sound);
  if (raw.discord !== undefined && raw.discord !== null) m.discord = bool(raw.discord, false);
  const claim = readClaim(raw.claim);
  if (claim) m.claim = claim;
  m.raw = raw;
  return m;
}

const readMessages = (v) => (Array.isArray(v) ? v.map(readMessage).filter(Boolean) : []);

export function newGroup(count, order = 'SEQUENTIAL') {
  return {
    name: `grupa-${count + 1}`,
    interval: 0,
    order,
    'no-repeat': true,
    prefix: '',
    channels: [],
    sound: '',
    discord: false,
    frame: false,
    schedule: { days: [], 'time-range': '' },
    messages: [],
  };
}

function readGroup(name, raw, defaultOrder) {
  const g = isMapping(raw) ? raw : {};
  const s = section(g, 'schedule');
  return {
    name,
    interval: atLeast(0)(g.interval, 0),
    order: readOrder(g.order, defaultOrder),
    'no-repeat': bool(g['no-repeat'], true),
    prefix: text(g.prefix),
    channels: readChannels(g.channels),
    sound: text(g.sound),
    discord: bool(g.discord, false),
    frame: bool(g.frame, false),
    schedule: { days: list(s.days), 'time-range': text(s['time-range']) },
    messages: readMessages(g.messages),
  };
}

const STEP = { 'delay-seconds': 1, text: 1, channels: 1 };

export const newEvent = (count) => ({ key: `event-${count + 1}`, enabled: true, text: '', channels: [], sound: '', 'cooldown-seconds': 0, discord: false });
export const newStep = () => ({ 'delay-seconds': 0, text: '', channels: [] });

export function defaultAnnouncer() {
  return {
    'interval-seconds': 300,
    'default-order': 'SEQUENTIAL',
    placeholders: { enabled: true },
    'quiet-hours': '',
    discord: { 'webhook-url': '', username: 'Serwer', 'avatar-url': '' },
    groups: [],
    events: [],
    onboarding: { enabled: false, messages: [] },
  };
}

export function announcerFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  const order = readOrder(doc['default-order'], 'SEQUENTIAL');
  const dc = section(doc, 'discord');
  const groups = Object.entries(section(doc, 'groups')).map(([name, raw]) => readGroup(name, raw, order));
  const legacy = readMessages(doc.messages);
  if (legacy.length) groups.unshift({ ...newGroup(0, order), name: 'default', messages: legacy });
  const ob = section(doc, 'onboarding');
  return {
    'interval-seconds': atLeast(20)(doc['interval-seconds'], 300),
    'default-order': order,
    placeholders: { enabled: bool(section(doc, 'placeholders').enabled, true) },
    'quiet-hours': text(doc['quiet-hours']),
    discord: { 'webhook-url': text(dc['webhook-url']), username: text(dc.username, 'Serwer'), 'avatar-url': text(dc['avatar-url']) },
    groups,
    events: Object.entries(section(doc, 'events')).map(([key, raw]) => {
      const e = isMapping(raw) ? raw : {};
      return {
        key,
        enabled: bool(e.enabled, true),
        text: text(e.text),
        channels: readChannels(e.channels),
        sound: text(e.sound),
        'cooldown-seconds': atLeast(0)(e['cooldown-seconds'], 0),
        discord: bool(e.discord, false),
      };
    }),
    onboarding: {
      enabled: bool(ob.enabled, false),
      messages: readEntryList((Array.isArray(ob.messages) ? ob.messages : []).filter(isMapping), (s) => ({
        'delay-seconds': atLeast(0)(s['delay-seconds'], 0),
        text: text(s.text),
        channels: readChannels(s.channels),
      }), STEP),
    },
  };
}

const messageKeys = Object.keys(newMessage());
const claimKeys = [...Object.keys(claimDefaults), 'commands'];
const shapeOf = (keys) => Object.fromEntries(keys.map((k) => [k, 1]));
// The keys the editor models in a message (`type` is the old single channel) and in a claim.
const CLAIM = shapeOf(claimKeys);
const MESSAGE = { ...shapeOf(messageKeys), type: 1, sound: 1, discord: 1, claim: CLAIM };

const has = (o, k) => isMapping(o) && Object.prototype.hasOwnProperty.call(o, k);
const copy = (v) => (Array.isArray(v) ? [...v] : v);
const sameValue = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// The keys of `entry` worth writing: those always written, those it had when read (`had`), and
// those whose value is not the default.
function sparse(entry, keys, defaults, had, always) {
  const out = {};
  for (const k of keys) if (always.includes(k) || has(had, k) || !sameValue(entry[k], defaults[k])) out[k] = copy(entry[k]);
  return out;
}

const messageDefaults = newMessage();
// A message comes back with the keys it had and the ones the owner set, not every default, and
// with the owner's other keys in their places. A read message without an id got a generated one,
// which is not written.
function writeMessage(m) {
  const out = sparse(m, messageKeys, { ...messageDefaults, id: m.raw ? m.id : '' }, m.raw, ['text']);
  if (m.sound !== undefined) out.sound = m.sound;
  if (m.discord !== undefined) out.discord = m.discord;
  if (m.claim) out.claim = sparse(m.claim, claimKeys, claimDefaults, m.raw?.claim, ['commands']);
  return isMapping(m.raw) ? overOld(m.raw, out, MESSAGE) : out;
}

export function announcerToYaml(m) {
  const groups = {};
  for (const g of m.groups) {
    groups[g.name] = {
      interval: g.interval,
      order: g.order,
      'no-repeat': g['no-repeat'],
      prefix: g.prefix,
      channels: [...g.channels],
      sound: g.sound,
      discord: g.discord,
      frame: g.frame,
      schedule: { days: [...g.schedule.days], 'time-range': g.schedule['time-range'] },
      messages: g.messages.map(writeMessage),
    };
  }
  const events = {};
  for (const e of m.events) {
    events[e.key] = { enabled: e.enabled, text: e.text, channels: [...e.channels], sound: e.sound, 'cooldown-seconds': e['cooldown-seconds'], discord: e.discord };
  }
  return {
    'interval-seconds': m['interval-seconds'],
    'default-order': m['default-order'],
    placeholders: { enabled: m.placeholders.enabled },
    'quiet-hours': m['quiet-hours'],
    discord: { 'webhook-url': m.discord['webhook-url'], username: m.discord.username, 'avatar-url': m.discord['avatar-url'] },
    messages: [],
    groups,
    events,
    onboarding: {
      enabled: m.onboarding.enabled,
      messages: writeEntryList(m.onboarding.messages, (s) => ({ 'delay-seconds': s['delay-seconds'], text: s.text, channels: [...s.channels] }), STEP),
    },
  };
}

// Group and event names become mapping keys: blank, odd or repeated names would lose entries.
export function announcerCheck(m) {
  return idProblem(m.groups.map((g) => g.name), 'Nazwa grupy') ?? idProblem(m.events.map((e) => e.key), 'Klucz eventu');
}

export const messageCount = (n) => countText(n, 'wiadomość', 'wiadomości', 'wiadomości');

export const cleanGroupName = (s) => String(s ?? '').trim().toLowerCase().replace(/\s+/g, '-');
export const splitWorlds = (s) =>
  String(s ?? '')
    .split(',')
    .map((w) => w.trim())
    .filter((w) => w !== '');
export const splitCommands = (s) =>
  String(s ?? '')
    .split(/\r?\n/)
    .map((c) => c.trim())
    .filter((c) => c !== '');

// A preset never holds the webhook address; loading one keeps the address being edited.
export const announcerPreset = (m) => ({ ...m, discord: { ...m.discord, 'webhook-url': '' } });
export const fromAnnouncerPreset = (content, current) => ({
  ...content,
  discord: { ...content.discord, 'webhook-url': current?.discord?.['webhook-url'] ?? '' },
});

// Open states kept per position: removing or moving a row moves its state with it.
export const removedAt = (list, i) => list.filter((_, j) => j !== i);
export function swapped(list, i, j) {
  const out = [...list];
  while (out.length <= Math.max(i, j)) out.push(undefined);
  [out[i], out[j]] = [out[j], out[i]];
  return out;
}
