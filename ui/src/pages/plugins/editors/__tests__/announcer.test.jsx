import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, waitFor } from '@testing-library/react';
import { removeFakeCore } from '../../../../api/__tests__/fakeCore.js';
import { dumpYaml, loadYaml } from '../../framework/yamlIo.js';
import AnnouncerPage from '../AnnouncerPage.jsx';
import {
  announcerCheck,
  announcerFromYaml,
  announcerPreset,
  announcerToYaml,
  defaultAnnouncer,
  fromAnnouncerPreset,
  readMessage,
  swapped,
  removedAt,
} from '../announcerModel.js';
import { answerAsk, answerPrompt, button, fakeServer, fieldInput, showPage, status, typeInto, typeRich } from './pageHarness.jsx';

const path = '/srv/plugins/TessarinAnnouncer/ogloszenia.yml';
const read = (text) => announcerFromYaml(loadYaml(text));
const dump = (m) => dumpYaml(announcerToYaml(m));

describe('announcer file', () => {
  it('turns a legacy top-level list into the group "default" and writes an empty list', () => {
    const m = read('default-order: random\nmessages:\n  - text: "&aA"\n  - "&bB"\n  - 7\ngroups:\n  porady:\n    interval: 60\n');
    expect(m.groups.map((g) => g.name)).toEqual(['default', 'porady']);
    expect(m.groups[0].order).toBe('RANDOM');
    expect(m.groups[0].messages.map((x) => [x.id, x.text])).toEqual([['msg-0', '&aA'], ['adhoc', '&bB']]);
    expect(m.groups[1].order).toBe('RANDOM');
    const text = dump(m);
    expect(text).toContain("\nmessages: []\ngroups:\n  default:\n    interval: 0\n    order: RANDOM\n");
    expect(read(text).groups.map((g) => g.name)).toEqual(['default', 'porady']);
    // A text alone comes back as a mapping with the id it was read with, nothing more.
    expect(loadYaml(text).groups.default.messages).toEqual([{ text: '&aA' }, { id: 'adhoc', text: '&bB' }]);
  });

  it('writes a plain-text message back as a mapping with the id "adhoc"; a message with an id keeps it', () => {
    const m = read('groups:\n  porady:\n    messages:\n      - "&aHej"\n      - {id: powitanie, text: "&bCześć"}\n      - {text: "&cBez id"}\n');
    const written = loadYaml(dump(m)).groups.porady.messages;
    expect(written).toEqual([{ id: 'adhoc', text: '&aHej' }, { id: 'powitanie', text: '&bCześć' }, { text: '&cBez id' }]);
    // Read again, the written file gives the same messages.
    expect(read(dump(m)).groups[0].messages.map((x) => [x.id, x.text])).toEqual([['adhoc', '&aHej'], ['powitanie', '&bCześć'], ['msg-2', '&cBez id']]);
  });

  it.each([
    ['interval-seconds: 5\n', 20],
    ["interval-seconds: '30'\n", 300],
    ['interval-seconds: 45\n', 45],
    ['{}\n', 300],
  ])('interval %j -> %d', (text, want) => expect(read(text)['interval-seconds']).toBe(want));

  it.each([
    ['legacy type', { text: 'x', type: 'TITLE' }, ['TITLE']],
    ['trimmed and upper-cased, unknown dropped', { text: 'x', channels: ['CHAT ', 'sms', 'bossbar'] }, ['CHAT', 'BOSSBAR']],
    ['channels win over type', { text: 'x', type: 'TITLE', channels: [] }, []],
  ])('message channels: %s', (_n, raw, want) => expect(readMessage(raw, 0).channels).toEqual(want));

  it('drops a message without text, a claim without commands, and writes back only the keys a message had', () => {
    expect(readMessage({ id: 'a' }, 0)).toBeNull();
    expect(readMessage({ text: 'x', claim: { limit: 3 } }, 0).claim).toBeUndefined();
    const m = readMessage({ text: 'x', weight: 0, enabled: 'true', click: 'open_url', sound: 'a.b', claim: { commands: ['give %player% diamond', null] } }, 4);
    expect(m).toMatchObject({ id: 'msg-4', weight: 1, enabled: true, click: 'OPEN_URL', sound: 'a.b' });
    expect(m.discord).toBeUndefined();
    expect(m.claim).toEqual({ limit: 0, 'window-seconds': 0, button: '&a&l[ODBIERZ]', already: '&7Już odebrałeś tę nagrodę.', full: '&cWszystkie nagrody zostały już rozdane!', claimed: '&aNagroda odebrana!', commands: ['give %player% diamond'] });
    const out = loadYaml(dumpYaml(announcerToYaml({ ...defaultAnnouncer(), groups: [{ ...read('groups:\n  g: {}\n').groups[0], messages: [m] }] })));
    const written = out.groups.g.messages[0];
    expect(written).toEqual({ text: 'x', weight: 1, enabled: true, click: 'OPEN_URL', sound: 'a.b', claim: { commands: ['give %player% diamond'] } });
    expect(Object.keys(written)).toEqual(['text', 'weight', 'enabled', 'click', 'sound', 'claim']);
  });

  it('a message comes back with what it had and what the owner edited, its own keys following it when moved', () => {
    const m = read('groups:\n  g:\n    messages:\n      - {text: a, x-a: 1}\n      - {id: b1, x-b: [1], text: b, center: false}\n');
    const [a, b] = m.groups[0].messages;
    const edited = { ...m, groups: [{ ...m.groups[0], messages: [{ ...b, center: true, hover: 'h' }, { ...a, channels: ['CHAT'] }] }] };
    const written = loadYaml(dump(edited)).groups.g.messages;
    expect(written).toEqual([{ id: 'b1', 'x-b': [1], text: 'b', center: true, hover: 'h' }, { text: 'a', 'x-a': 1, channels: ['CHAT'] }]);
    expect(Object.keys(written[0])).toEqual(['id', 'x-b', 'text', 'center', 'hover']);
    // Unchanged, a message is written as it was read.
    expect(loadYaml(dump(m)).groups.g.messages).toEqual([{ text: 'a', 'x-a': 1 }, { id: 'b1', 'x-b': [1], text: 'b', center: false }]);
  });

  it('writes an empty file as the defaults with every top-level key in order', () => {
    expect(Object.keys(loadYaml(dump(read('{}\n'))))).toEqual([
      'interval-seconds', 'default-order', 'placeholders', 'quiet-hours', 'discord', 'messages', 'groups', 'events', 'onboarding',
    ]);
    expect(dump(defaultAnnouncer())).toContain("discord:\n  webhook-url: ''\n  username: Serwer\n  avatar-url: ''\n");
  });

  it.each([
    ['an empty group name', { groups: [{ name: '' }], events: [] }, 'Nazwa grupy nie może być puste.'],
    ['a repeated event key', { groups: [], events: [{ key: 'death' }, { key: 'death' }] }, 'Klucz eventu „death” się powtarza.'],
    ['good names', { groups: [{ name: 'porady' }], events: [{ key: 'rare-fish' }] }, null],
  ])('check: %s', (_n, m, want) => expect(announcerCheck(m)).toBe(want));

  it('a preset never holds the webhook address, and loading one keeps the current address', () => {
    const m = { ...defaultAnnouncer(), discord: { 'webhook-url': 'https://discord.example/api/webhooks/1/tok', username: 'Bot', 'avatar-url': '' } };
    const preset = announcerPreset(m);
    expect(JSON.stringify(preset)).not.toContain('tok');
    expect(preset.discord.username).toBe('Bot');
    const back = fromAnnouncerPreset(preset, { discord: { 'webhook-url': 'https://x/now' } });
    expect(back.discord).toEqual({ 'webhook-url': 'https://x/now', username: 'Bot', 'avatar-url': '' });
  });

  it('open states shift with removed and moved rows', () => {
    expect(removedAt([true, false, true], 1)).toEqual([true, true]);
    expect(swapped([true], 0, 2)).toEqual([undefined, undefined, true]);
  });
});

describe('announcer page', () => {
  let srv;
  beforeEach(() => {
    srv = fakeServer({
      extra: (cmd, args) => (cmd === 'sftp_list_dir' && args.path === '/srv/plugins/' ? [{ name: 'inne.yml', path: '/srv/plugins/inne.yml', is_dir: false, size: 1 }] : undefined),
    });
    localStorage.setItem('gantrix.activeProfileId', 'p');
  });
  afterEach(() => {
    cleanup();
    removeFakeCore();
  });

  it('a missing file says what to do, shows the start, writes nothing until sent, then makes the file', async () => {
    showPage(AnnouncerPage);
    await waitFor(() =>
      expect(status()).toBe(`Na serwerze nie ma jeszcze pliku ${path}. Edytor pokazuje ustawienia początkowe: zmień, co chcesz, i kliknij „Wyślij na serwer” - plik (i jego folder) powstanie przy wysłaniu.`),
    );
    expect(document.querySelector('.status').dataset.outcome).toBe('warning');
    expect(srv.writes()).toEqual([]);
    expect(document.querySelector('.announcer-general')).not.toBeNull();
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(status()).toMatch(/^Wysłano na serwer\./));
    expect(srv.writes().map((w) => w.path)).toEqual([path]);
  });

  it('builds a group with a message, refuses a repeated group name, sends and reloads', async () => {
    srv.files[path] = '';
    showPage(AnnouncerPage);
    await waitFor(() => expect(document.querySelector('.announcer-groups').textContent).toContain('Brak grup - dodaj pierwszą, żeby zacząć.'));
    fireEvent.click(button('+ Dodaj grupę'));
    fireEvent.click(button('+ Dodaj grupę'));
    const second = () => document.querySelectorAll('.announcer-group')[1];
    typeInto(fieldInput('Nazwa grupy', second()), 'Grupa 1');
    fireEvent.click(button('Wyślij na serwer'));
    expect(status()).toBe('Nazwa grupy „grupa-1” się powtarza.');
    typeInto(fieldInput('Nazwa grupy', second()), ' Moje  Porady ');
    fireEvent.click(button('+ Dodaj wiadomość', second()));
    const row = second().querySelector('.announcer-message.open');
    typeRich(row, '&aWitaj');
    fireEvent.click([...row.querySelectorAll('.toggle-field')].find((l) => l.textContent.trim() === 'Tytuł').querySelector('input'));
    fireEvent.click(button('Więcej', row));
    typeInto(fieldInput('Pojawianie', row), '5');
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. Przeładowano (RCON: OK).'));
    const doc = loadYaml(srv.files[path]);
    expect(Object.keys(doc.groups)).toEqual(['grupa-1', 'moje-porady']);
    // A new message holds its text and what the owner set, not every default.
    expect(doc.groups['moje-porady'].messages[0]).toEqual({ text: '&aWitaj', channels: ['TITLE'], 'title-fade-in': 5 });
    expect(srv.commands()).toEqual(['@reloadannouncer']);
  });

  it('removing the second of three groups keeps the third one open', async () => {
    srv.files[path] = 'groups:\n  a:\n    messages: [{text: x}]\n  b:\n    messages: [{text: y}]\n  c:\n    messages: [{text: z}]\n';
    showPage(AnnouncerPage);
    await waitFor(() => expect(document.querySelectorAll('.announcer-group.closed')).toHaveLength(3));
    const groups = () => [...document.querySelectorAll('.announcer-group')].map((g) => g.classList.contains('open'));
    fireEvent.click(document.querySelectorAll('.announcer-group')[2].querySelector('button[title="Rozwiń"]'));
    await waitFor(() => expect(groups()).toEqual([false, false, true]));
    fireEvent.click(button('Usuń grupę', document.querySelectorAll('.announcer-group')[1]));
    await answerAsk('Tak');
    await waitFor(() => expect(groups()).toEqual([false, true]));
    const [first, last] = document.querySelectorAll('.announcer-group');
    expect(first.classList.contains('closed')).toBe(true);
    expect(last.classList.contains('open')).toBe(true);
    expect(fieldInput('Nazwa grupy', last).value).toBe('c');
  });

  it('picks a file with the browser and a preset keeps the webhook address out', async () => {
    srv.files[path] = 'discord:\n  webhook-url: https://discord.example/api/webhooks/1/secret-token\n';
    srv.files['/srv/plugins/inne.yml'] = 'interval-seconds: 90\n';
    showPage(AnnouncerPage);
    await waitFor(() => expect(document.querySelector('.announcer-general')).toBeTruthy());
    const more = document.querySelectorAll('.toolbar-more-toggle');
    fireEvent.click(more[more.length - 1]);
    fireEvent.click(button('Zapisz obecny jako...'));
    await answerPrompt('wieczór');
    await waitFor(() => expect(localStorage.getItem('preset:announcements:p')).toBeTruthy());
    expect(localStorage.getItem('preset:announcements:p')).not.toContain('secret-token');

    fireEvent.click(button('Przeglądaj...'));
    await waitFor(() => expect(document.body.textContent).toContain('inne.yml'));
    fireEvent.click([...document.querySelectorAll('.remote-entry')].find((b) => b.textContent.includes('inne.yml')));
    await waitFor(() => expect(document.querySelector('input[aria-label=Plik]').value).toBe('/srv/plugins/inne.yml'));
    fireEvent.click(button('Wczytaj'));
    await waitFor(() => expect(fieldInput('Domyślny interwał').value).toBe('90'));
    expect(JSON.parse(localStorage.getItem('gantrix:lastUsed:announcements'))).toEqual({ profileId: 'p', remotePath: '/srv/plugins/inne.yml' });
  });
});
