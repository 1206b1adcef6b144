// @vitest-environment node
// The read in a worker, with a stand-in worker that runs the worker's side and passes its messages
// through a structured clone with the same buffers handed over, as postMessage does.
import { describe, expect, it } from 'vitest';
import { BlockVolume, positionKey } from '../lib/blockVolume.js';
import { NbtError, nbtTag } from '../lib/nbt.js';
import { answerRead, readStructure } from '../lib/readStructure.js';
import { readStructureFile, writeSpongeSchematic } from '../lib/structureFiles.js';

function cloneWorker({ failToStart = false } = {}) {
  const worker = {
    terminated: false,
    posted: null,
    terminate() { worker.terminated = true; },
    postMessage(data) {
      const sent = structuredClone(data);
      worker.posted = sent;
      setTimeout(() => {
        if (failToStart) {
          worker.onerror({ message: 'Script error', preventDefault() {} });
          return;
        }
        answerRead(sent, (message, buffers = []) => {
          const moved = structuredClone(message, { transfer: buffers });
          for (const b of buffers) expect(b.byteLength).toBe(0);
          if (!worker.terminated) worker.onmessage({ data: moved });
        });
      }, 0);
    },
  };
  return worker;
}

// 80 × 8 × 120 places (more than one step of the decoder), layered blocks, and chests whose
// block entities hold a byte array.
function sampleVolume() {
  const v = new BlockVolume();
  for (let y = 0; y < 8; y++) {
    for (let z = 0; z < 120; z++) {
      for (let x = 0; x < 80; x++) if ((x + z + y) % 3) v.set(x, y, z, y < 4 ? 'stone' : `oak_stairs[facing=${['north', 'east'][x % 2]}]`);
    }
  }
  for (let i = 0; i < 6; i++) {
    v.set(i * 10, 2, 5, 'chest[facing=north]');
    v.blockEntities.set(positionKey(i * 10, 2, 5), new Map([
      ['id', nbtTag.string('minecraft:chest')], ['Lock', nbtTag.byteArray([1, 2, 3, i])],
      ['Items', nbtTag.list('compound', [nbtTag.compound(new Map([['Count', nbtTag.byte(i + 1)], ['id', nbtTag.string('minecraft:apple')]]))])],
    ]));
  }
  return v;
}

const blocksOf = (v) => {
  const out = [];
  v.forEach((x, y, z, s) => out.push(`${x},${y},${z} ${s}`));
  return out;
};

describe('reading a structure in a worker', () => {
  it('gives the volume, its grid, tally and block entities as the page reads them, and the volume edits', async () => {
    const bytes = await writeSpongeSchematic(sampleVolume(), 4189);
    const here = await readStructureFile(bytes, { forView: true });
    const progress = [];
    const worker = cloneWorker();
    const there = await readStructure(bytes, { forView: true, onProgress: (f) => progress.push(f), makeWorker: () => worker });
    expect(worker.terminated).toBe(true);
    expect(progress.at(-1)).toBe(1);
    const { world, ...rest } = there;
    expect(rest).toEqual({ dataVersion: here.dataVersion, format: here.format, warnings: here.warnings });
    expect(world).toBeInstanceOf(BlockVolume);
    expect(world.count()).toBe(here.world.count());
    expect(blocksOf(world)).toEqual(blocksOf(here.world));
    expect(world.palette).toEqual(here.world.palette);
    expect(world.bounds()).toEqual(here.world.bounds());
    expect(world.liveTally()).not.toBeNull();
    expect(world.readGrid).toEqual(here.world.readGrid);
    expect(world.readGrid).not.toBeNull();
    expect([...world.blockEntities.keys()]).toEqual([...here.world.blockEntities.keys()]);
    for (const [key, map] of world.blockEntities) {
      expect(map).toEqual(here.world.blockEntities.get(key));
      // A byte array comes without the file's document (more than 76,800 bytes of block data).
      expect(map.get('Lock').value.buffer.byteLength).toBeLessThan(2000);
    }
    // The volume answers edits as one read in the page does.
    world.set(200, 3, 1, 'glass');
    world.set(1, 0, 0, 'air');
    here.world.set(200, 3, 1, 'glass');
    here.world.set(1, 0, 0, 'air');
    expect(blocksOf(world)).toEqual(blocksOf(here.world));
    expect(world.bounds()).toEqual(here.world.bounds());
    // The bytes given stay the caller's.
    expect(bytes.byteLength).toBeGreaterThan(0);
  });

  it.each([
    ['a damaged file', () => new Uint8Array([0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3, 1, 2, 3])],
    ['a file of another kind', () => new Uint8Array([10, 0, 0, 1, 0, 1, 65, 7, 0])],
  ])('fails on %s with the text the page would show', async (_, make) => {
    const bytes = make();
    const expected = await readStructureFile(bytes).then(() => null, (e) => e);
    expect(expected).toBeInstanceOf(NbtError);
    const worker = cloneWorker();
    const got = await readStructure(bytes, { makeWorker: () => worker }).then(() => null, (e) => e);
    expect(got).toBeInstanceOf(NbtError);
    expect(got.message).toBe(expected.message);
    expect(worker.terminated).toBe(true);
  });

  it('reads in the page when the worker cannot start or cannot be made', async () => {
    const bytes = await writeSpongeSchematic(sampleVolume(), 4189);
    const here = await readStructureFile(bytes);
    const failing = cloneWorker({ failToStart: true });
    const a = await readStructure(bytes, { makeWorker: () => failing });
    expect(failing.terminated).toBe(true);
    expect(blocksOf(a.world)).toEqual(blocksOf(here.world));
    const b = await readStructure(bytes, { makeWorker: () => { throw new Error('no workers'); } });
    expect(blocksOf(b.world)).toEqual(blocksOf(here.world));
  });

  it('sends the worker the file alone when the bytes are a view into a larger buffer', async () => {
    const bytes = await writeSpongeSchematic(sampleVolume(), 4189);
    const larger = new Uint8Array(bytes.length + 4096);
    larger.set(bytes, 100);
    const worker = cloneWorker();
    const { world } = await readStructure(larger.subarray(100, 100 + bytes.length), { makeWorker: () => worker });
    expect(worker.posted.bytes.buffer.byteLength).toBe(bytes.length);
    expect(world.count()).toBe(sampleVolume().count());
  });
});
