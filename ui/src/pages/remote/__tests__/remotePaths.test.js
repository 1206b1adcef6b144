import { describe, expect, it } from 'vitest';
import { pageParentFolder, parentFolder, startChoice } from '../remotePaths.js';
import { rconStatusText, sendStatusText } from '../../../widgets/fileLifecycle.js';

describe('going up a folder', () => {
  it.each([
    ['/plugins/Shop', '/plugins', '/plugins'],
    ['/plugins/', '/', '/'],
    ['/plugins//', '/', '/'],
    ['/a/b/c/', '/a/b', '/a/b'],
    ['srv/plugins', 'srv', 'srv'],
    ['C:\\srv\\plugins', '/', '/'],
    ['C:/srv/plugins', 'C:/srv', 'C:/srv'],
    ['/', null, '/'],
    ['', null, '/'],
  ])('%j: page %j, picker %j', (path, page, picker) => {
    expect(pageParentFolder(path)).toBe(page);
    expect(parentFolder(path)).toBe(picker);
  });
});

describe('start-up choice', () => {
  const profiles = [
    { id: 'a', remote_plugins_path: '/plugins' },
    { id: 'b', remote_plugins_path: '/srv/plugins' },
  ];
  it.each([
    ['the navigation state wins, even for a profile not loaded yet', { profileId: 'x', path: '/p' }, 'a', { profileId: 'b', remotePath: '/deep' }, { profileId: 'x', path: '/p' }],
    ['a navigation state without a path', { profileId: 'b' }, '', null, { profileId: 'b', path: '' }],
    ['the active profile starts at its plugins folder, not the last place', null, 'a', { profileId: 'a', remotePath: '/plugins/Deep' }, { profileId: 'a', path: '' }],
    ['an unknown active profile falls back to the last place', null, 'gone', { profileId: 'b', remotePath: '/srv' }, { profileId: 'b', path: '/srv' }],
    ['a last place of a deleted profile chooses nothing', null, '', { profileId: 'gone', remotePath: '/x' }, null],
    ['nothing known', { path: '/p' }, '', null, null],
  ])('%s', (_, navState, activeProfileId, lastUsed, expected) => {
    expect(startChoice({ navState, profiles, activeProfileId, lastUsed })).toEqual(expected);
  });
});

describe('status texts', () => {
  it.each([
    [null, 'Wysłano na serwer.'],
    [{ reply: '' }, 'Wysłano na serwer. Przeładowano (RCON: OK).'],
    [{ reply: 'Reloaded 3 files' }, 'Wysłano na serwer. Przeładowano (RCON: Reloaded 3 files).'],
    [
      { error: 'RCON connect failed: Connection refused' },
      'Wysłano na serwer. Uwaga: przeładowanie nie powiodło się (RCON connect failed: Connection refused) - zmiany są zapisane, ale serwer może jeszcze pokazywać stare dane do ręcznego "Wyślij RCON".',
    ],
  ])('after a send with reload %j', (reload, text) => {
    expect(sendStatusText(reload)).toBe(text);
  });

  it.each([
    [{ reply: '' }, 'RCON: (brak odpowiedzi)'],
    [{ reply: ' ' }, 'RCON:  '],
    [{ reply: 'ok' }, 'RCON: ok'],
    [{ error: 'RCON auth failed' }, 'RCON auth failed'],
  ])('after a console command %j', (result, text) => {
    expect(rconStatusText(result)).toBe(text);
  });
});
