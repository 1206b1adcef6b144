import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const sent = [];
let respond = () => null;
vi.mock('../bridge.js', () => ({
  invoke: (...args) => {
    sent.push(args);
    try {
      return Promise.resolve(respond(...args));
    } catch (text) {
      return Promise.reject(text);
    }
  },
}));

const commands = await import('../commands.js');
const cache = await import('../texturePreviewCache.js');

beforeEach(() => {
  sent.length = 0;
  respond = () => null;
  commands.setSessionExpiredHandler(null);
});
afterEach(() => cache.clearTexturePreviewCache());

describe('wrappers send their command with the exact argument keys', () => {
  const ticket = { subject: 's', category: 'c', priority: 'p', serverProfile: null, message: 'm' };
  const profile = { id: 'p1', name: 'A' };
  const cases = [
    ['listProfiles', [], 'list_profiles'],
    ['appVersion', [], 'app_version'],
    ['openAppDataDir', [], 'open_app_data_dir'],
    ['uninstallApp', [], 'uninstall_app'],
    ['listEmbeddedJars', [], 'list_embedded_jars'],
    ['rpListMcVersions', [], 'rp_list_mc_versions'],
    ['listTexturePacks', [], 'list_texture_packs'],
    ['stList', [], 'st_list'],
    ['shopLogout', [], 'shop_logout'],
    ['shopMe', [], 'shop_me'],
    ['shopCatalog', [], 'shop_catalog'],
    ['shopTicketMeta', [], 'shop_ticket_meta'],
    ['shopMyTickets', [], 'shop_my_tickets'],
    ['saveProfile', [profile, 'pw', ''], 'save_profile', { profile, sftpSecret: 'pw', rconSecret: '' }],
    ['saveProfile', [profile], 'save_profile', { profile, sftpSecret: null, rconSecret: null }],
    ['deleteProfile', ['p1'], 'delete_profile', { id: 'p1' }],
    ['sftpListDir', ['p1', '/plugins'], 'sftp_list_dir', { profileId: 'p1', path: '/plugins' }],
    ['sftpReadFile', ['p1', '/a.yml'], 'sftp_read_file', { profileId: 'p1', path: '/a.yml' }],
    ['sftpWriteFile', ['p1', '/a.yml', 'x: 1'], 'sftp_write_file', { profileId: 'p1', path: '/a.yml', contents: 'x: 1' }],
    ['sftpReadBytes', ['p1', '/b'], 'sftp_read_bytes', { profileId: 'p1', remotePath: '/b' }],
    ['sftpWriteBytes', ['p1', '/b', 'AA=='], 'sftp_write_bytes', { profileId: 'p1', remotePath: '/b', dataBase64: 'AA==' }],
    ['sftpDeleteFile', ['p1', '/b'], 'sftp_delete_file', { profileId: 'p1', remotePath: '/b' }],
    ['sftpDownloadFile', ['p1', '/r', '/l'], 'sftp_download_file', { profileId: 'p1', remotePath: '/r', localPath: '/l' }],
    ['sftpUploadLocalFile', ['p1', '/l', '/r'], 'sftp_upload_local_file', { profileId: 'p1', localPath: '/l', remotePath: '/r' }],
    ['sftpUploadEmbeddedJar', ['p1', 'menu'], 'sftp_upload_embedded_jar', { profileId: 'p1', pluginId: 'menu' }],
    ['rconSendCommand', ['p1', 'list'], 'rcon_send_command', { profileId: 'p1', command: 'list' }],
    ['exportPluginBundle', ['menu', 'Menu', 'config.yml', 'a', '/d'], 'export_plugin_bundle',
      { pluginId: 'menu', pluginFolderName: 'Menu', configFilename: 'config.yml', configContents: 'a', destDir: '/d' }],
    ['rpPrepareVersion', ['1.21'], 'rp_prepare_version', { version: '1.21' }],
    ['rpBlockModel', ['1.21', 'stone'], 'rp_block_model', { version: '1.21', texture: 'stone' }],
    ['saveTexturePack', [{ id: 'x' }], 'save_texture_pack', { pack: { id: 'x' } }],
    ['deleteTexturePack', ['x'], 'delete_texture_pack', { id: 'x' }],
    ['rpPackDir', ['x'], 'rp_pack_dir', { id: 'x' }],
    ['rpRemovePackDir', ['x'], 'rp_remove_pack_dir', { id: 'x' }],
    ['rpWritePackMeta', ['/p', 'd', 46, 1], 'rp_write_pack_meta', { packDir: '/p', description: 'd', packFormat: 46, packFormatMinor: 1 }],
    ['rpReadTextFile', ['/p', 'a.json'], 'rp_read_text_file', { packDir: '/p', relPath: 'a.json' }],
    ['rpWriteTextFile', ['/p', 'a.json', '{}'], 'rp_write_text_file', { packDir: '/p', relPath: 'a.json', contents: '{}' }],
    ['rpSavePngBytes', ['/p', 't.png', 'QQ=='], 'rp_save_png_bytes', { packDir: '/p', relPath: 't.png', pngBase64: 'QQ==' }],
    ['rpResetTexture', ['/p', 't.png'], 'rp_reset_texture', { packDir: '/p', relPath: 't.png' }],
    ['rpMakeTransparent', ['/p', 't.png', 16, 32], 'rp_make_transparent', { packDir: '/p', relPath: 't.png', width: 16, height: 32 }],
    ['rpExportZip', ['/p', '/o.zip'], 'rp_export_zip', { packDir: '/p', outputPath: '/o.zip' }],
    ['rpTextureStatus', ['/p', 't.png'], 'rp_texture_status', { packDir: '/p', relPath: 't.png' }],
    ['rpListAllTextures', ['/p'], 'rp_list_all_textures', { packDir: '/p' }],
    ['rpReadPngDataUrl', ['/a.png'], 'rp_read_png_data_url', { path: '/a.png' }],
    ['rpImportZip', ['/z.zip', 'x'], 'rp_import_zip', { zipPath: '/z.zip', id: 'x' }],
    ['rpDownloadVanillaAssets', ['1.20.1', '/p'], 'rp_download_vanilla_assets', { version: null, packDir: '/p' }],
    ['rpTextureCategories', ['1.21'], 'rp_texture_categories', { version: '1.21' }],
    ['rpTextureIndex', ['1.21', 'block'], 'rp_texture_index', { version: '1.21', category: 'block' }],
    ['rpLangNames', ['1.21'], 'rp_lang_names', { version: '1.21' }],
    ['rpParticles', ['1.21'], 'rp_particles', { version: '1.21' }],
    ['stRead', ['a.nbt'], 'st_read', { name: 'a.nbt' }],
    ['stWrite', ['a.nbt', 'AA=='], 'st_write', { name: 'a.nbt', dataBase64: 'AA==' }],
    ['stDelete', ['a.nbt'], 'st_delete', { name: 'a.nbt' }],
    ['stReadPath', ['/a'], 'st_read_path', { path: '/a' }],
    ['stWritePath', ['/a', 'AA=='], 'st_write_path', { path: '/a', dataBase64: 'AA==' }],
    ['stBlockList', ['1.21'], 'st_block_list', { version: '1.21' }],
    ['stBlockAssets', ['1.21', ['stone']], 'st_block_assets', { version: '1.21', blocks: ['stone'] }],
    ['shopRegister', ['a@b', 'pw'], 'shop_register', { email: 'a@b', password: 'pw' }],
    ['shopLogin', ['a@b', 'pw'], 'shop_login', { email: 'a@b', password: 'pw' }],
    ['shopForgotPassword', ['a@b'], 'shop_forgot_password', { email: 'a@b' }],
    ['shopResetPassword', ['tok', 'new'], 'shop_reset_password', { token: 'tok', newPassword: 'new' }],
    ['shopChangePassword', ['old', 'new'], 'shop_change_password', { currentPassword: 'old', newPassword: 'new' }],
    ['shopCheckoutUrl', ['v1'], 'shop_checkout_url', { variantId: 'v1' }],
    ['shopCreateTicket', [ticket], 'shop_create_ticket', ticket],
  ];

  it.each(cases)('%s(%j) sends %s', async (fn, params, cmd, args) => {
    await commands[fn](...params);
    expect(sent).toHaveLength(1);
    // A command without arguments is sent without an arguments object.
    expect(sent[0]).toEqual(args === undefined ? [cmd] : [cmd, args]);
  });

  it('covers one function per command the interface uses', () => {
    const wrappers = Object.keys(commands).filter(
      (k) => typeof commands[k] === 'function' && !['invokeWithSession', 'setSessionExpiredHandler', 'listenEvent'].includes(k),
    );
    expect(wrappers).toHaveLength(62);
    expect(new Set(cases.map((c) => c[0])).size).toBe(62);
  });

  it('passes the answer through unchanged, except sftpWriteFile which resolves with no value', async () => {
    respond = (cmd) => (cmd === 'st_list' ? [{ name: 'a.nbt', size: 3, modified: 1 }] : 'ignored');
    await expect(commands.stList()).resolves.toEqual([{ name: 'a.nbt', size: 3, modified: 1 }]);
    await expect(commands.sftpWriteFile('p', '/a', 'x')).resolves.toBeUndefined();
  });
});

describe('session expiry', () => {
  const expired = 'SESJA_WYGASŁA: Sesja wygasła - zaloguj się ponownie.';

  it('calls the handler once and rejects with the same text for the session calls', async () => {
    for (const call of [
      () => commands.shopMyTickets(),
      () => commands.shopCheckoutUrl('v'),
      () => commands.shopChangePassword('a', 'b'),
      () => commands.shopCreateTicket({ subject: 's' }),
    ]) {
      const handler = vi.fn();
      commands.setSessionExpiredHandler(handler);
      respond = () => {
        throw expired;
      };
      await expect(call()).rejects.toBe(expired);
      expect(handler).toHaveBeenCalledTimes(1);
    }
  });

  it('finds the marker anywhere in the failure and keeps a non-text failure value as it is', async () => {
    const handler = vi.fn();
    commands.setSessionExpiredHandler(handler);
    const failure = { toString: () => 'x SESJA_WYGASŁA y' };
    respond = () => {
      throw failure;
    };
    await expect(commands.invokeWithSession('shop_my_tickets')).rejects.toBe(failure);
    expect(handler).toHaveBeenCalledTimes(1);
  });

  it('leaves the handler alone for plain shop calls, other failures and an empty slot', async () => {
    const handler = vi.fn();
    commands.setSessionExpiredHandler(handler);
    respond = () => {
      throw expired;
    };
    await expect(commands.shopMe()).rejects.toBe(expired);
    await expect(commands.shopLogin('a', 'b')).rejects.toBe(expired);
    respond = () => {
      throw 'Nie jesteś zalogowany.';
    };
    await expect(commands.shopMyTickets()).rejects.toBe('Nie jesteś zalogowany.');
    expect(handler).not.toHaveBeenCalled();

    commands.setSessionExpiredHandler(null);
    respond = () => {
      throw expired;
    };
    await expect(commands.shopMyTickets()).rejects.toBe(expired);
    expect(handler).not.toHaveBeenCalled();
  });

  it('resolves with the answer on success', async () => {
    respond = () => [{ id: 't1', status: 'open' }];
    await expect(commands.shopMyTickets()).resolves.toEqual([{ id: 't1', status: 'open' }]);
  });
});

describe('texture-changing wrappers empty the preview cache before sending', () => {
  it.each([
    ['rpMakeTransparent', ['/p', 't.png', 0, 16]],
    ['rpResetTexture', ['/p', 't.png']],
    ['rpSavePngBytes', ['/p', 't.png', 'QQ==']],
  ])('%s', async (fn, params) => {
    const key = cache.texturePreviewKey('/p', 'stone');
    await cache.loadTexturePreview(key, async () => 'data:image/png;base64,AA');
    expect(cache.peekTexturePreview(key).hit).toBe(true);
    let hitWhenSent = null;
    respond = () => {
      hitWhenSent = cache.peekTexturePreview(key).hit;
      throw 'Nieprawidłowe wymiary tekstury.';
    };
    await expect(commands[fn](...params)).rejects.toBe('Nieprawidłowe wymiary tekstury.');
    expect(hitWhenSent).toBe(false);
  });
});
