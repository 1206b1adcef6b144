// Writes a saved mob into a pack: texture, document, exported files, then the item texture,
// stopping at the first failure.
import { mobDocumentPath, mobTexturePath, serializeMob } from './mobDocument.js';
import { mobItemTexturePath, mobPackFiles, packSafeName } from './mobPackExport.js';
import * as packApi from './packApi.js';

// The ordered steps of a save; each is [kind, path, payload].
export function mobSaveSteps(mob, pngBase64) {
  if (!/^[a-z0-9_]+$/.test(mob.id || '')) throw new Error('Identyfikator moba może mieć tylko małe litery, cyfry i _.');
  const files = mobPackFiles(mob);
  const png = (path) => (pngBase64 ? ['png', path, pngBase64] : ['transparent', path, mob.texture]);
  return [
    png(mobTexturePath(mob.id)),
    ['text', mobDocumentPath(mob.id), serializeMob(mob)],
    ...Object.entries(files).map(([path, text]) => ['text', path, text]),
    png(mobItemTexturePath(packSafeName(mob.id))),
  ];
}

export async function writeMobPack(packDir, mob, pngBase64, api = packApi) {
  for (const [kind, path, payload] of mobSaveSteps(mob, pngBase64)) {
    if (kind === 'text') await api.rpWriteTextFile(packDir, path, payload);
    else if (kind === 'png') await api.rpSavePngBytes(packDir, path, payload);
    else await api.rpMakeTransparent(packDir, path, payload.width, payload.height);
  }
}
