import { afterEach, describe, expect, it } from 'vitest';
import { installFakeCore, removeFakeCore } from '../../../api/__tests__/fakeCore.js';
import {
  parseListReply,
  parseTpsReply,
  pluginUpdateStatus,
  relativeParts,
  relativeTime,
  stripSectionCodes,
  ticketSummary,
  uploadJars,
} from '../dashboardStatus.js';

afterEach(removeFakeCore);

describe('reply parsers', () => {
  it.each([
    ['There are 3 of a max of 20 players online: a, b, c', { players: 3, max: 20 }],
    ['§6There are §c3§6 of a max of §c20§6 players online', { players: 3, max: 20 }],
    ['Online: 0/100', { players: 0, max: 100 }],
    ['12 graczy, limit 50, 7 afk', { players: 12, max: 50 }],
    ['There are no players online', null],
    ['Only 5 here', null],
    ['', null],
  ])('list %j', (text, expected) => {
    expect(parseListReply(text)).toEqual(expected);
  });

  it.each([
    ['§6TPS from last 1m, 5m, 15m: §a*20.0, §a20.0, §a19.9', 20],
    ['TPS: 19.85', 19.85],
    ['tps:17', 17],
    ['TPS:\t 18.', 18],
    ['Mean TPS 20.0', null],
    ['Error: no permission', null],
    ['', null],
  ])('tps %j', (text, expected) => {
    expect(parseTpsReply(text)).toBe(expected);
  });

  it('drops every section sign with the character after it', () => {
    expect(stripSectionCodes('§a§lHi§r §')).toBe('Hi ');
    expect(stripSectionCodes('a§😀b')).toBe('ab');
  });
});

describe('relative time of a recent tool', () => {
  const now = Date.parse('2026-03-10T12:00:00.000Z');
  const ago = (ms) => new Date(now - ms).toISOString();
  const MIN = 60000;
  it.each([
    ['30 seconds', ago(30000), [0, 'minute']],
    ['in the future', ago(-5 * MIN), [0, 'minute']],
    ['59 minutes', ago(59 * MIN), [-59, 'minute']],
    ['exactly an hour', ago(60 * MIN), [-1, 'hour']],
    ['90 minutes (half toward +inf)', ago(90 * MIN), [-1, 'hour']],
    ['150 minutes', ago(150 * MIN), [-2, 'hour']],
    ['23.5 hours', ago(23.5 * 60 * MIN), [-23, 'hour']],
    ['36 hours', ago(36 * 60 * MIN), [-1, 'day']],
    ['60 hours', ago(60 * 60 * MIN), [-2, 'day']],
  ])('%s', (_, at, expected) => {
    expect(relativeParts(at, now)).toEqual(expected);
  });

  it('formats in the interface language with numeric "auto"', () => {
    expect(relativeTime(ago(30000), now, 'en')).toBe('this minute');
    expect(relativeTime(ago(150 * MIN), now, 'en')).toBe('2 hours ago');
    expect(relativeTime(ago(36 * 60 * MIN), now, 'en')).toBe('yesterday');
    expect(relativeTime(ago(60 * 60 * MIN), now, 'pl')).toBe('przedwczoraj');
  });
});

describe('plugin update status', () => {
  const jars = [
    { id: 'shop', filename: 'Shop.jar', size: 100 },
    { id: 'crates', filename: 'Crates.jar', size: 200 },
    { id: 'hud', filename: 'Hud.jar', size: 300 },
  ];
  const ok = (entries) => ({ state: 'ok', entries });
  it.each([
    ['no listing', { state: 'error', message: 'x' }, jars, 0, []],
    ['no jar list', ok([{ name: 'Shop.jar', size: 1 }]), null, 0, []],
    ['none present', ok([{ name: 'Other.jar', size: 100 }]), jars, 0, []],
    ['two present, one differs', ok([{ name: 'Crates.jar', size: 200 }, { name: 'Shop.jar', size: 99 }]), jars, 2, ['shop']],
    ['names are case-sensitive', ok([{ name: 'shop.jar', size: 1 }]), jars, 0, []],
    ['size 0 counts as outdated', ok([{ name: 'Hud.jar', size: 0 }, { name: 'Shop.jar', size: 0 }]), jars, 2, ['shop', 'hud']],
  ])('%s', (_, conn, jarList, managed, outdatedIds) => {
    const s = pluginUpdateStatus(conn, jarList);
    expect([s.managed, s.outdated.map((j) => j.id)]).toEqual([managed, outdatedIds]);
  });

  it('stops uploading at the first failure and reports its text', async () => {
    const core = installFakeCore((cmd, args) => {
      if (args.pluginId === 'crates') throw 'SSH connect failed: refused';
      return '/plugins/x.jar';
    });
    expect(await uploadJars('p1', jars)).toEqual({ uploaded: 1, error: 'SSH connect failed: refused' });
    expect(core.commands('sftp_upload_embedded_jar').map((c) => c.args.pluginId)).toEqual(['shop', 'crates']);
  });
});

it.each([
  [[{ status: 'answered' }, { status: 'open' }, { status: 'closed' }], { answered: 1, open: 2 }],
  [[{ status: 'open' }, { status: 'closed' }], { answered: 0, open: 1 }],
  [null, { answered: 0, open: 0 }],
])('ticket summary %#', (tickets, expected) => {
  expect(ticketSummary(tickets)).toEqual(expected);
});
