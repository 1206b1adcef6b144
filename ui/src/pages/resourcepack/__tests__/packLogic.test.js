import { describe, expect, it } from 'vitest';
import {
  applyDetectedVersion,
  deleteQuestion,
  detectServerVersion,
  formatLabel,
  isLegacyPack,
  newPackId,
  pickPack,
  propertiesSnippet,
  sendStatus,
  shownVersions,
  uploadLocalPath,
  uploadRemotePath,
  versionHistoryPath,
  zipPackName,
} from '../packLogic.js';
import { createPack, exportPack, removePack, sendPack } from '../packActions.js';

describe('pack ids and names', () => {
  it.each([
    ['Mój Serwer ŁĄKA!', /^moj_serwer_laka-[0-9a-z]+$/],
    ['!!!', /^paczka-[0-9a-z]+$/],
    ['  __Zażółć gęślą__ ', /^zazolc_gesla-/],
  ])('%s gives an id like %s', (name, re) => {
    expect(newPackId(name, 1700000000000)).toMatch(re);
  });
  it('ends the id in the time written in base 36', () => {
    expect(newPackId('a', 36 * 36)).toBe('a-100');
  });
  it.each([
    ['/home/u/Moja Paczka.ZIP', 'Moja Paczka'],
    ['C:\\x\\pack.zip', 'pack'],
    ['plain', 'plain'],
  ])('ZIP %s names the pack %s', (path, name) => expect(zipPackName(path)).toBe(name));
});

describe('legacy packs and the pack to open', () => {
  it.each([
    [{ base_version: null, local_path: '/d/texture-packs/a' }, true],
    [{ base_version: '1.21.4', local_path: '/old/packs/a' }, true],
    [{ base_version: '1.21.4', local_path: '/d/texture-packs/a' }, false],
    [{ base_version: '1.21.4', local_path: 'C:\\d\\texture-packs\\a' }, false],
    [{ base_version: '1.21.4', local_path: '/d/texture-packs' }, true],
  ])('%o legacy: %s', (pack, legacy) => expect(isLegacyPack(pack)).toBe(legacy));
  it('opens the stored pack when listed, else the first, else none', () => {
    const packs = [{ id: 'a' }, { id: 'b' }];
    expect(pickPack(packs, 'b')).toBe('b');
    expect(pickPack(packs, 'gone')).toBe('a');
    expect(pickPack([], 'a')).toBe(null);
  });
  it('writes the format with its minor part only when there is one', () => {
    expect(formatLabel({ pack_format: 46, pack_format_minor: null })).toBe('46');
    expect(formatLabel({ pack_format: 69, pack_format_minor: 0 })).toBe('69.0');
  });
  it('shows releases unless snapshots are asked for', () => {
    const list = [{ id: '25w01a', version_type: 'snapshot' }, { id: '1.21.4', version_type: 'release' }];
    expect(shownVersions(list, false)).toEqual([{ id: '1.21.4', label: '1.21.4' }]);
    expect(shownVersions(list, true).map((v) => v.label)).toEqual(['25w01a (snapshot)', '1.21.4']);
  });
});

describe('the server version', () => {
  const profile = { id: 'p', rcon_host: 'h', remote_plugins_path: '/srv/mc/plugins/' };
  it('takes the RCON reply, then falls back to version_history.json', async () => {
    const read = [];
    const api = {
      rconSendCommand: async () => 'This server is running Paper (MC: 1.21.4)',
      sftpReadFile: async (id, p) => read.push(p),
    };
    expect(await detectServerVersion(profile, api)).toBe('1.21.4');
    expect(read).toEqual([]);
    const api2 = {
      rconSendCommand: async () => { throw new Error('timeout'); },
      sftpReadFile: async (id, p) => (read.push(p), '{"currentVersion":"git-Paper-1 (MC: 25w02a)"}'),
    };
    expect(await detectServerVersion(profile, api2)).toBe('25w02a');
    expect(read).toEqual(['/srv/mc/version_history.json']);
    await expect(detectServerVersion({ ...profile, rcon_host: '' }, { sftpReadFile: async () => '{}' }))
      .rejects.toThrow('Nie znalazłem wersji w version_history.json serwera.');
  });
  it('switches snapshots on for a snapshot and refuses an unlisted version', () => {
    const list = [{ id: '1.21.4', version_type: 'release' }, { id: '25w02a', version_type: 'snapshot' }];
    expect(applyDetectedVersion('1.21.4', list, false)).toEqual({ version: '1.21.4', withSnapshots: false });
    expect(applyDetectedVersion('25w02a', list, false)).toEqual({ version: '25w02a', withSnapshots: true });
    expect(applyDetectedVersion('9.9', list, false).error).toBe('Serwer zgłasza wersję "9.9", której nie ma na oficjalnej liście Mojang.');
  });
  it('builds the paths on the server and beside the pack folder', () => {
    expect(uploadRemotePath(profile)).toBe('/srv/mc/plugins/TessarinCore/resourcepack/pack.zip');
    expect(versionHistoryPath({ remote_plugins_path: '/srv/mc' })).toBe('/srv/mc/version_history.json');
    expect(uploadLocalPath('/d/texture-packs/a-1/')).toBe('/d/texture-packs/a-1.upload.zip');
  });
});

// A fake command set that records every call.
function fakeApi(overrides = {}) {
  const calls = [];
  const rec = (name, value) => async (...args) => {
    calls.push([name, ...args]);
    return typeof value === 'function' ? value(...args) : value;
  };
  const api = {
    rpPrepareVersion: rec('rpPrepareVersion', { pack_format: 46, pack_format_minor: null }),
    rpPackDir: rec('rpPackDir', (id) => `/d/texture-packs/${id}`),
    rpImportZip: rec('rpImportZip', null),
    rpWritePackMeta: rec('rpWritePackMeta', null),
    saveTexturePack: rec('saveTexturePack', null),
    rpExportZip: rec('rpExportZip', 'ab12'),
    sftpUploadLocalFile: rec('sftpUploadLocalFile', null),
    rconSendCommand: rec('rconSendCommand', '§aResource pack reloaded§r '),
    rpRemovePackDir: rec('rpRemovePackDir', null),
    deleteTexturePack: rec('deleteTexturePack', null),
  };
  for (const [k, v] of Object.entries(overrides)) api[k] = rec(k, v);
  return { api, calls };
}

describe('pack flows', () => {
  it('creates a pack from a ZIP in order, with the trimmed name', async () => {
    const { api, calls } = fakeApi();
    const id = await createPack(api, { name: ' Moja ', version: '1.21.4', zipPath: '/z.zip', nowMs: 35 });
    expect(id).toBe('moja-z');
    expect(calls).toEqual([
      ['rpPrepareVersion', '1.21.4'],
      ['rpPackDir', 'moja-z'],
      ['rpImportZip', '/z.zip', 'moja-z'],
      ['rpWritePackMeta', '/d/texture-packs/moja-z', 'Moja', 46, null],
      ['saveTexturePack', { id: 'moja-z', name: 'Moja', local_path: '/d/texture-packs/moja-z', base_version: '1.21.4' }],
    ]);
  });
  it('rewrites pack.mcmeta before exporting when the version is prepared', async () => {
    const { api, calls } = fakeApi();
    const pack = { id: 'a', name: 'A' };
    expect(await exportPack(api, { pack, packDir: '/p', prepared: { pack_format: 69, pack_format_minor: 0 }, outputPath: '/o.zip' })).toBe('ab12');
    expect(calls).toEqual([['rpWritePackMeta', '/p', 'A', 69, 0], ['rpExportZip', '/p', '/o.zip']]);
  });

  const profile = { id: 'p', name: 'Lobby', rcon_host: 'h', remote_plugins_path: '/srv/plugins' };
  const send = (api, prof = profile) => sendPack(api, { pack: { name: 'A' }, packDir: '/d/texture-packs/a', prepared: null, profile: prof });
  it.each([
    ['a clean reply', {}, profile, 'Paczka wysłana na "Lobby" - gracze online już ją dostali. Resource pack reloaded'],
    ['no RCON', {}, { ...profile, rcon_host: '' }, 'Paczka wgrana na "Lobby". Wpisz na serwerze /@reloadresourcepack (albo zrestartuj serwer), żeby gracze ją dostali.'],
    ['an old Core', { rconSendCommand: 'Unknown command. Type "/help"' }, profile, 'Paczka wgrana, ale Core na serwerze jest w starszej wersji - zaktualizuj go w zakładce Wdrożenie i zrestartuj serwer.'],
    ['a silent RCON', { rconSendCommand: () => { throw new Error('timeout'); } }, profile, 'Paczka wgrana, ale RCON nie odpowiada (timeout). Wpisz na serwerze /@reloadresourcepack albo zrestartuj serwer.'],
  ])('sending with %s', async (_, over, prof, status) => {
    const { api, calls } = fakeApi(over);
    expect(await send(api, prof)).toEqual({ status });
    expect(calls.slice(0, 2)).toEqual([
      ['rpExportZip', '/d/texture-packs/a', '/d/texture-packs/a.upload.zip'],
      ['sftpUploadLocalFile', 'p', '/d/texture-packs/a.upload.zip', '/srv/plugins/TessarinCore/resourcepack/pack.zip'],
    ]);
  });
  it('stops after a failed upload with the hint about the Core', async () => {
    const { api, calls } = fakeApi({ sftpUploadLocalFile: () => { throw new Error('No such file'); } });
    expect((await send(api)).error).toMatch(/^Nie udało się wgrać paczki \(No such file\)\. Czy na serwerze/);
    expect(calls.some((c) => c[0] === 'rconSendCommand')).toBe(false);
  });
  it('deletes a legacy pack without touching any folder', async () => {
    const { api, calls } = fakeApi();
    await removePack(api, { id: 'old', base_version: null, local_path: '/home/u/old' });
    expect(calls).toEqual([['deleteTexturePack', 'old']]);
    expect(deleteQuestion({ name: 'Old', base_version: null, local_path: '/home/u/old' }))
      .toBe('Usunąć paczkę "Old" z listy? Pliki w jej starym folderze (/home/u/old) zostaną nietknięte.');
  });
  it('removes a record whose id the core refuses as a name, but not one whose folder failed to go', async () => {
    const pack = { id: '../x', base_version: '1.21.4', local_path: '/d/texture-packs/x' };
    const refused = fakeApi({ rpRemovePackDir: () => { throw "Nieprawidłowa nazwa: '../x'"; } });
    await removePack(refused.api, pack);
    expect(refused.calls.at(-1)).toEqual(['deleteTexturePack', '../x']);
    const busy = fakeApi({ rpRemovePackDir: () => { throw new Error('Permission denied'); } });
    await expect(removePack(busy.api, pack)).rejects.toThrow('Permission denied');
    expect(busy.calls.some((c) => c[0] === 'deleteTexturePack')).toBe(false);
  });
  it('gives the two server.properties lines', () => {
    expect(propertiesSnippet('ab12').split('\n')).toEqual([expect.stringMatching(/^resource-pack=.*\/do\/paczki\.zip$/), 'resource-pack-sha1=ab12']);
    expect(sendStatus('X', '§cA§r b ')).toBe('Paczka wysłana na "X" - gracze online już ją dostali. A b');
  });
});
