// The real block atlas of the game version last chosen in the structure editor, or null.
import { rpPrepareVersion, stBlockAssets } from '../../../api/commands.js';
import { storageGet } from '../../../state/storage.js';
import { BlockModelAtlas } from '../../models/blockModelAtlas.js';
import { previewBlockList } from './terrain.js';

export const VERSION_KEY = 'structures.version';
export const ATLAS_SIZE = 1024;

// Without a version (none given and none stored) the answer is null; failures are thrown to the caller.
export async function loadPreviewBlocks(version = storageGet(VERSION_KEY), deps = {}) {
  const { prepare = rpPrepareVersion, assets = stBlockAssets, makeAtlas = (data) => new BlockModelAtlas(data, ATLAS_SIZE) } = deps;
  if (!version || typeof version !== 'string') return null;
  await prepare(version);
  const data = await assets(version, previewBlockList);
  if (!data || !data.blockstates || !Object.keys(data.blockstates).length) return null;
  const atlas = makeAtlas(data);
  await atlas.load();
  return atlas;
}
