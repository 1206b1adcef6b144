// The pack-wide flows, over an object of command functions (the api module or a test's fake).
import {
  errorText,
  isLegacyPack,
  newPackId,
  noRconStatus,
  sendStatus,
  uploadFailure,
  uploadLocalPath,
  uploadRemotePath,
} from './packLogic.js';

// Creates the folder, imports the ZIP when given, writes pack.mcmeta, then the record. Resolves with the id.
export async function createPack(api, { name, version, zipPath, nowMs }, setBusy = () => {}) {
  const trimmed = name.trim();
  const id = newPackId(trimmed, nowMs);
  setBusy(`Przygotowuję zasoby Minecrafta ${version}...`);
  const prepared = await api.rpPrepareVersion(version);
  const dir = await api.rpPackDir(id);
  if (zipPath) {
    setBusy('Importuję paczkę...');
    await api.rpImportZip(zipPath, id);
  }
  await api.rpWritePackMeta(dir, trimmed, prepared.pack_format, prepared.pack_format_minor ?? null);
  await api.saveTexturePack({ id, name: trimmed, local_path: dir, base_version: version });
  return id;
}

// A legacy pack gets a folder of its own for the chosen version; the old folder is not copied.
export async function prepareLegacyPack(api, pack, version, setBusy = () => {}) {
  setBusy(`Pobieram zasoby Minecrafta ${version}...`);
  const prepared = await api.rpPrepareVersion(version);
  const dir = await api.rpPackDir(pack.id);
  await api.rpWritePackMeta(dir, pack.name, prepared.pack_format, prepared.pack_format_minor ?? null);
  await api.saveTexturePack({ ...pack, local_path: dir, base_version: version });
}

async function rewriteMeta(api, pack, packDir, prepared) {
  if (prepared) await api.rpWritePackMeta(packDir, pack.name, prepared.pack_format, prepared.pack_format_minor ?? null);
}

// Resolves with the archive's SHA-1.
export async function exportPack(api, { pack, packDir, prepared, outputPath }) {
  await rewriteMeta(api, pack, packDir, prepared);
  return api.rpExportZip(packDir, outputPath);
}

// Resolves with {status} for a success (whole or partial) or {error} when the upload failed.
export async function sendPack(api, { pack, packDir, prepared, profile }) {
  await rewriteMeta(api, pack, packDir, prepared);
  const local = uploadLocalPath(packDir);
  await api.rpExportZip(packDir, local);
  try {
    await api.sftpUploadLocalFile(profile.id, local, uploadRemotePath(profile));
  } catch (err) {
    return { error: uploadFailure(errorText(err)) };
  }
  if (!profile.rcon_host) return { status: noRconStatus(profile.name) };
  let reply;
  try {
    reply = await api.rconSendCommand(profile.id, '@reloadresourcepack');
  } catch (err) {
    return { status: sendStatus(profile.name, null, errorText(err)) };
  }
  return { status: sendStatus(profile.name, reply) };
}

// A legacy pack's folder is never touched; a record whose id the core refuses as a name has no
// folder of ours and is still removed.
export async function removePack(api, pack) {
  if (!isLegacyPack(pack)) {
    try {
      await api.rpRemovePackDir(pack.id);
    } catch (err) {
      if (!errorText(err).startsWith('Nieprawidłowa nazwa')) throw err;
    }
  }
  await api.deleteTexturePack(pack.id);
}
