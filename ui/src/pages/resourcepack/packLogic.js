// Pack-wide rules of the resource-pack page: ids, legacy packs, versions, export and sending texts.
import { pluginById, pluginDir } from '../../kits/plugins.js';

export const LAST_PACK_KEY = 'gantrix.texturepack.last';
export const ZIP_FILTER = [{ name: 'Paczka zasobów', extensions: ['zip'] }];

// Lower case, accents dropped, "ł" as "l", every other run of characters as "_", no "_" at the ends.
export function slugOf(name) {
  return String(name ?? '')
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/ł/g, 'l')
    .replace(/[^a-z0-9]+/g, '_')
    .replace(/^_+|_+$/g, '');
}

export function newPackId(name, nowMs = Date.now()) {
  return `${slugOf(name) || 'paczka'}-${nowMs.toString(36)}`;
}

// A pack without a version, or whose folder is outside the program's "texture-packs", is legacy.
export function isLegacyPack(pack) {
  if (!pack) return false;
  if (!pack.base_version) return true;
  return !/[/\\]texture-packs[/\\]/.test(String(pack.local_path ?? ''));
}

export function packDirOf(pack) {
  return pack && !isLegacyPack(pack) ? pack.local_path ?? '' : '';
}

// The pack to open: the stored one when it is still listed, else the first, else none.
export function pickPack(packs, storedId) {
  if (!packs?.length) return null;
  return packs.some((p) => p.id === storedId) ? storedId : packs[0].id;
}

export function formatLabel(prepared) {
  if (!prepared) return '';
  const minor = prepared.pack_format_minor;
  return minor !== null && minor !== undefined ? `${prepared.pack_format}.${minor}` : String(prepared.pack_format);
}

// Releases only, unless snapshots are asked for; other types show their type.
export function shownVersions(list, withSnapshots) {
  return (list ?? [])
    .filter((v) => withSnapshots || v.version_type === 'release')
    .map((v) => ({ id: v.id, label: v.version_type === 'release' ? v.id : `${v.id} (${v.version_type})` }));
}

export function zipPackName(path) {
  const file = String(path ?? '').split(/[/\\]/).pop() ?? '';
  return file.replace(/\.zip$/i, '');
}

export function fileName(path) {
  return String(path ?? '').split(/[/\\]/).pop() ?? '';
}

const trimSlash = (s) => String(s ?? '').replace(/\/+$/, '');

export function uploadRemotePath(profile) {
  return `${pluginDir(profile.remote_plugins_path, 'core')}/resourcepack/pack.zip`;
}

// Beside the pack folder, never inside it.
export function uploadLocalPath(packDir) {
  return `${String(packDir).replace(/[/\\]+$/, '')}.upload.zip`;
}

export function versionHistoryPath(profile) {
  return `${trimSlash(profile.remote_plugins_path).replace(/\/plugins$/, '')}/version_history.json`;
}

export function matchServerVersion(text) {
  const m = /MC:\s*([0-9][0-9A-Za-z.-]*)/.exec(String(text ?? ''));
  return m ? m[1] : null;
}

// RCON "version" first, then the server's version_history.json.
export async function detectServerVersion(profile, api) {
  if (profile.rcon_host) {
    try {
      const found = matchServerVersion(await api.rconSendCommand(profile.id, 'version'));
      if (found) return found;
    } catch {
      // tried the file next
    }
  }
  const found = matchServerVersion(await api.sftpReadFile(profile.id, versionHistoryPath(profile)));
  if (!found) throw new Error('Nie znalazłem wersji w version_history.json serwera.');
  return found;
}

// What "Z serwera" does with a detected version: the choice, or the error text.
export function applyDetectedVersion(version, fullList, withSnapshots) {
  const entry = (fullList ?? []).find((v) => v.id === version);
  if (!entry) {
    return { error: `Serwer zgłasza wersję "${version}", której nie ma na oficjalnej liście Mojang.` };
  }
  return { version, withSnapshots: withSnapshots || entry.version_type !== 'release' };
}

export const stripColourCodes = (text) => String(text ?? '').replace(/§./gs, '').trim();

// The status after a successful upload, from the RCON reply to the reload (or its failure).
export function sendStatus(profileName, reply, failure) {
  if (failure !== undefined && failure !== null) {
    return `Paczka wgrana, ale RCON nie odpowiada (${failure}). Wpisz na serwerze /@reloadresourcepack albo zrestartuj serwer.`;
  }
  if (/unknown|nieznana/i.test(String(reply ?? ''))) {
    return 'Paczka wgrana, ale Core na serwerze jest w starszej wersji - zaktualizuj go w zakładce Wdrożenie i zrestartuj serwer.';
  }
  return `Paczka wysłana na "${profileName}" - gracze online już ją dostali. ${stripColourCodes(reply)}`;
}

export const noRconStatus = (profileName) =>
  `Paczka wgrana na "${profileName}". Wpisz na serwerze /@reloadresourcepack (albo zrestartuj serwer), żeby gracze ją dostali.`;

export const uploadFailure = (err) =>
  `Nie udało się wgrać paczki (${err}). Czy na serwerze jest zainstalowany i uruchomiony ${pluginById('core').folder}? Zainstaluj go w zakładce Wdrożenie.`;

export const PLACEHOLDER_URL = 'https://TWOJ-LINK-DO-POBRANIA/do/paczki.zip';

export function propertiesSnippet(sha1) {
  return `resource-pack=${PLACEHOLDER_URL}\nresource-pack-sha1=${sha1}`;
}

export function exportFileName(pack) {
  return `${slugOf(pack?.name) || 'paczka'}.zip`;
}

export function deleteQuestion(pack) {
  return isLegacyPack(pack)
    ? `Usunąć paczkę "${pack.name}" z listy? Pliki w jej starym folderze (${pack.local_path}) zostaną nietknięte.`
    : `Usunąć paczkę "${pack.name}" razem ze wszystkimi jej plikami? Tego nie da się cofnąć.`;
}

export function legacyText(pack) {
  const head = pack.base_version ? ` (MC ${pack.base_version})` : ' nie ma wybranej wersji Minecrafta, a';
  return { before: `"${pack.name}"${head} ma folder poza danymi appki: `, folder: pack.local_path ?? '',
    after: '. Wybierz wersję - appka założy dla paczki nowy folder w swoich danych. Stary folder zostaje nietknięty.' };
}

export function errorText(err) {
  return String(err?.message ?? err);
}
