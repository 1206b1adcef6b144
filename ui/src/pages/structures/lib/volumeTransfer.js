// A block volume handed between a worker and the page: its arrays' buffers are moved, not copied,
// and the volume is whole again on the other side without walking its blocks.
import { BlockMap } from './blockMap.js';
import { BlockVolume } from './blockVolume.js';
import { nbtTag, readNbtUncompressed, writeNbtUncompressed } from './nbt.js';

const MAP_ARRAYS = ['keyOf', 'valueOf', 'runKeyOf', 'cells', 'table'];

// Block entities go as one document of their own: cloning thousands of small maps costs far more
// than writing and reading them, and no view over the file's bytes drags the whole file along.
function packEntities(entities) {
  if (!entities.size) return null;
  const keys = new Float64Array(entities.size);
  const tags = [];
  for (const [key, map] of entities) {
    keys[tags.length] = key;
    tags.push(nbtTag.compound(map));
  }
  return { keys, nbt: writeNbtUncompressed('', new Map([['e', nbtTag.list('compound', tags)]])) };
}

function unpackEntities(packed) {
  const entities = new Map();
  if (!packed) return entities;
  const tags = readNbtUncompressed(packed.nbt).root.get('e').value;
  for (let i = 0; i < tags.length; i++) entities.set(packed.keys[i], tags[i].value);
  return entities;
}

// {packed, buffers}: plain data for postMessage and the buffers to hand over with it. The volume
// must not be used afterwards.
export function packVolume(world) {
  const buffers = [];
  const blocks = { ...world.blocks };
  for (const name of MAP_ARRAYS) buffers.push(blocks[name].buffer);
  const tally = world.tally ? { ...world.tally } : null;
  if (tally) buffers.push(tally.perId.buffer, ...tally.axes.map((a) => a.buffer));
  const grid = world.readGrid;
  if (grid) buffers.push(grid.value.ids.buffer, grid.value.seen.buffer);
  const blockEntities = packEntities(world.blockEntities);
  if (blockEntities) buffers.push(blockEntities.keys.buffer, blockEntities.nbt.buffer);
  const packed = {
    palette: world.palette, index: world.index, blocks, blockEntities, airOf: world.airOf,
    changes: world.changes, tally, readGrid: grid,
  };
  return { packed, buffers: [...new Set(buffers)] };
}

export function unpackVolume(packed) {
  const world = Object.create(BlockVolume.prototype);
  Object.assign(world, packed, {
    blocks: Object.assign(Object.create(BlockMap.prototype), packed.blocks),
    blockEntities: unpackEntities(packed.blockEntities),
    cached: { materials: null },
  });
  return world;
}
