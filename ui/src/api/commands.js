// One function per command of the core that the interface sends. Nothing else in the
// interface sends a program command.
import { invoke, listen } from './bridge.js';
import { clearTexturePreviewCache } from './texturePreviewCache.js';

export const sessionExpiredMarker = 'SESJA_WYGASŁA';

// Subscribes to an event of the core; resolves with the function that ends the subscription.
export const listenEvent = (event, handler) => listen(event, handler);

let sessionExpiredHandler = null;

export function setSessionExpiredHandler(handler) {
  sessionExpiredHandler = handler ?? null;
}

// Shop calls that need a session: an expired one is reported to the handler, then the
// failure goes on to the caller unchanged.
export async function invokeWithSession(cmd, args) {
  try {
    return await (args === undefined ? invoke(cmd) : invoke(cmd, args));
  } catch (err) {
    if (String(err).includes(sessionExpiredMarker) && sessionExpiredHandler) sessionExpiredHandler();
    throw err;
  }
}

// Application core
export const listProfiles = () => invoke('list_profiles');
export const saveProfile = (profile, sftpSecret, rconSecret) =>
  invoke('save_profile', { profile, sftpSecret: sftpSecret ?? null, rconSecret: rconSecret ?? null });
export const deleteProfile = (id) => invoke('delete_profile', { id });
export const appVersion = () => invoke('app_version');
export const openAppDataDir = () => invoke('open_app_data_dir');
export const uninstallApp = () => invoke('uninstall_app');

// Remote server access
export const sftpListDir = (profileId, path) => invoke('sftp_list_dir', { profileId, path });
export const sftpReadFile = (profileId, path) => invoke('sftp_read_file', { profileId, path });
export const sftpWriteFile = async (profileId, path, contents) => {
  await invoke('sftp_write_file', { profileId, path, contents });
};
export const sftpReadBytes = (profileId, remotePath) => invoke('sftp_read_bytes', { profileId, remotePath });
export const sftpWriteBytes = (profileId, remotePath, dataBase64) =>
  invoke('sftp_write_bytes', { profileId, remotePath, dataBase64 });
export const sftpDeleteFile = (profileId, remotePath) => invoke('sftp_delete_file', { profileId, remotePath });
export const sftpDownloadFile = (profileId, remotePath, localPath) =>
  invoke('sftp_download_file', { profileId, remotePath, localPath });
export const sftpUploadLocalFile = (profileId, localPath, remotePath) =>
  invoke('sftp_upload_local_file', { profileId, localPath, remotePath });
export const sftpUploadEmbeddedJar = (profileId, pluginId) =>
  invoke('sftp_upload_embedded_jar', { profileId, pluginId });
export const rconSendCommand = (profileId, command) => invoke('rcon_send_command', { profileId, command });

// Plugin tools
export const listEmbeddedJars = () => invoke('list_embedded_jars');
export const exportPluginBundle = (pluginId, pluginFolderName, configFilename, configContents, destDir) =>
  invoke('export_plugin_bundle', { pluginId, pluginFolderName, configFilename, configContents, destDir });

// Game assets and models
export const rpListMcVersions = () => invoke('rp_list_mc_versions');
export const rpPrepareVersion = (version) => invoke('rp_prepare_version', { version });
export const rpBlockModel = (version, texture) => invoke('rp_block_model', { version, texture });

// Resource packs
export const listTexturePacks = () => invoke('list_texture_packs');
export const saveTexturePack = (pack) => invoke('save_texture_pack', { pack });
export const deleteTexturePack = (id) => invoke('delete_texture_pack', { id });
export const rpPackDir = (id) => invoke('rp_pack_dir', { id });
export const rpRemovePackDir = (id) => invoke('rp_remove_pack_dir', { id });
export const rpWritePackMeta = (packDir, description, packFormat, packFormatMinor) =>
  invoke('rp_write_pack_meta', { packDir, description, packFormat, packFormatMinor });
export const rpReadTextFile = (packDir, relPath) => invoke('rp_read_text_file', { packDir, relPath });
// With expectedContents (the text read before, "" for no file) the core writes only when the file
// still holds it, else it refuses with TEXT_FILE_CHANGED.
export const rpWriteTextFile = (packDir, relPath, contents, expectedContents) =>
  invoke('rp_write_text_file', { packDir, relPath, contents, expectedContents });
// The three texture-changing commands drop every cached preview before they are sent.
export const rpSavePngBytes = (packDir, relPath, pngBase64) => {
  clearTexturePreviewCache();
  return invoke('rp_save_png_bytes', { packDir, relPath, pngBase64 });
};
export const rpResetTexture = (packDir, relPath) => {
  clearTexturePreviewCache();
  return invoke('rp_reset_texture', { packDir, relPath });
};
export const rpMakeTransparent = (packDir, relPath, width, height) => {
  clearTexturePreviewCache();
  return invoke('rp_make_transparent', { packDir, relPath, width, height });
};
export const rpExportZip = (packDir, outputPath) => invoke('rp_export_zip', { packDir, outputPath });
export const rpTextureStatus = (packDir, relPath) => invoke('rp_texture_status', { packDir, relPath });
// With withLinks: {textures, links}, links being the pack's symbolic links ({path, refusal}).
export const rpListAllTextures = (packDir, withLinks) => invoke('rp_list_all_textures', { packDir, withLinks });
export const rpReadPngDataUrl = (path) => invoke('rp_read_png_data_url', { path });
export const rpImportZip = (zipPath, id) => invoke('rp_import_zip', { zipPath, id });
// The core takes the latest release when the version is null.
export const rpDownloadVanillaAssets = (version, packDir) =>
  invoke('rp_download_vanilla_assets', { version: null, packDir });
export const rpTextureCategories = (version) => invoke('rp_texture_categories', { version });
export const rpTextureIndex = (version, category) => invoke('rp_texture_index', { version, category });
export const rpLangNames = (version) => invoke('rp_lang_names', { version });
export const rpParticles = (version) => invoke('rp_particles', { version });

// Structures
export const stList = () => invoke('st_list');
export const stRead = (name) => invoke('st_read', { name });
export const stWrite = (name, dataBase64) => invoke('st_write', { name, dataBase64 });
export const stDelete = (name) => invoke('st_delete', { name });
export const stReadPath = (path) => invoke('st_read_path', { path });
export const stWritePath = (path, dataBase64) => invoke('st_write_path', { path, dataBase64 });
export const stBlockList = (version) => invoke('st_block_list', { version });
export const stBlockAssets = (version, blocks) => invoke('st_block_assets', { version, blocks });

// Plugin shop client
export const shopRegister = (email, password) => invoke('shop_register', { email, password });
export const shopLogin = (email, password) => invoke('shop_login', { email, password });
export const shopLogout = () => invoke('shop_logout');
export const shopMe = () => invoke('shop_me');
export const shopForgotPassword = (email) => invoke('shop_forgot_password', { email });
export const shopResetPassword = (token, newPassword) => invoke('shop_reset_password', { token, newPassword });
export const shopChangePassword = (currentPassword, newPassword) =>
  invokeWithSession('shop_change_password', { currentPassword, newPassword });
export const shopCatalog = () => invoke('shop_catalog');
export const shopCheckoutUrl = (variantId) => invokeWithSession('shop_checkout_url', { variantId });
export const shopTicketMeta = () => invoke('shop_ticket_meta');
export const shopMyTickets = () => invokeWithSession('shop_my_tickets');
export const shopCreateTicket = (ticket) => invokeWithSession('shop_create_ticket', ticket);
