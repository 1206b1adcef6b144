// The pack's custom mobs on the resource-pack page: reading them back, saving, and the texture loader.
import { parseMobDocument } from '../../kits/mobs/mobDocument.js';
import { writeMobPack } from '../../kits/mobs/writeMobPack.js';
import { mobScriptPath, mobTexturePath } from './packContent.js';
import { packTexturePath, readGameTexture } from './editLogic.js';
import { packListing } from './textureCards.js';

export const MOB_TAKEN = 'Mob o takim id już jest w paczce.';
export const missingMob = (id) => `Brak pliku moba ${mobScriptPath(id)}`;

// The card of a listed mob: the script's name (the id when the script is missing or unreadable).
export function mobEntry(id, scriptText, status) {
  let name = id;
  try {
    const doc = JSON.parse(scriptText ?? '');
    if (typeof doc?.name === 'string' && doc.name) name = doc.name;
  } catch {
    name = id;
  }
  return { id, name, preview: status?.preview_data_url ?? null };
}

export async function listPackMobs(api, packDir, ids) {
  return Promise.all(ids.map(async (id) => {
    const [script, status] = await Promise.all([
      api.rpReadTextFile(packDir, mobScriptPath(id)).catch(() => null),
      api.rpTextureStatus(packDir, mobTexturePath(id)).catch(() => null),
    ]);
    return mobEntry(id, script, status);
  }));
}

// A saved mob as the editor's start: its script (with the file's id) and its texture.
export async function openPackMob(api, packDir, id) {
  const [script, status] = await Promise.all([
    api.rpReadTextFile(packDir, mobScriptPath(id)),
    api.rpTextureStatus(packDir, mobTexturePath(id)).catch(() => null),
  ]);
  if (script === null || script === undefined) throw new Error(missingMob(id));
  const mob = parseMobDocument(script);
  return { mob: { ...mob, id }, textureUrl: status?.preview_data_url ?? null };
}

// Whether a mob id already has files in the pack, asked of the pack itself rather than a listing
// that may be old: its texture or its script.
export async function mobIdTaken(api, packDir, id) {
  const listed = packListing(await api.rpListAllTextures(packDir)).mobs;
  if (listed.includes(id)) return true;
  return (await api.rpReadTextFile(packDir, mobScriptPath(id))) !== null;
}

// Writes a mob into the pack. A mob opened from the pack always writes its own files (the id of
// the file it came from, whatever its document says); a new mob may not take an id already used.
// Answers the saved document and its texture as a data URL (null when none could be read).
export async function savePackMob(api, { packDir, mob, pngBase64, openedId }) {
  const id = openedId ?? String(mob.id ?? '').trim();
  const doc = { ...mob, id };
  if (!openedId && /^[a-z0-9_]+$/.test(id) && (await mobIdTaken(api, packDir, id))) throw new Error(MOB_TAKEN);
  await writeMobPack(packDir, doc, pngBase64, api);
  let textureUrl = pngBase64 ? `data:image/png;base64,${pngBase64}` : null;
  if (!textureUrl) textureUrl = (await api.rpTextureStatus(packDir, mobTexturePath(id)).catch(() => null))?.preview_data_url ?? null;
  return { mob: doc, textureUrl };
}

export const savedMobStatus = (mob) => `Zapisano moba "${mob.name}" (${mob.id}).`;

// A texture path "category/name..." split for the loader; null for anything that could leave the
// textures folder.
export function texturePathParts(path) {
  const p = String(path ?? '');
  const at = p.indexOf('/');
  if (at <= 0 || at === p.length - 1 || p.includes('\\') || p.includes('\0')) return null;
  if (p.split('/').some((s) => s === '' || s === '.' || s === '..')) return null;
  return { category: p.slice(0, at), name: p.slice(at + 1) };
}

// A texture as a PNG data URL: the pack's own when it overrides it, else the game's.
export async function loadPackOrGameTexture(api, { packDir, assetsDir, overridden }, path) {
  const parts = texturePathParts(path);
  if (!parts) throw new Error(`Nieprawidłowa ścieżka tekstury: ${path}`);
  if (!assetsDir) throw new Error('Zasoby Minecrafta nie są jeszcze gotowe.');
  const { category, name } = parts;
  if (packDir && overridden?.has(`${category}/${name}`)) {
    const st = await api.rpTextureStatus(packDir, packTexturePath(category, name)).catch(() => null);
    if (st?.preview_data_url) return st.preview_data_url;
  }
  return readGameTexture(api, assetsDir, category, name);
}

// The id proposed for a sample texture: its own, or "{id}_2" when the pack has an item of that id.
export const sampleItemId = (id, itemIds) => (itemIds.includes(id) ? `${id}_2` : id);
