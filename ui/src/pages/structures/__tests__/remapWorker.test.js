// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BlockVolume, positionKey, transformMap } from '../lib/blockVolume.js';
import { nbtTag } from '../lib/nbt.js';
import { ASYNC_REMAP_BLOCKS, EditorModel } from '../editor/editorModel.js';
import { buffersOf, rekeyState, remapInWorker } from '../editor/remapWorker.js';

const blocks = (v) => { const out = []; v.forEach((x, y, z, s) => out.push([x, y, z, s])); return out.sort(); };
function volume(n = 3000) {
  const v = new BlockVolume();
  for (let i = 0; i < n; i++) v.set(i % 37, (i * 7) % 11, Math.floor(i / 37), i % 3 ? 'stone' : 'oak_stairs[facing=north]');
  v.blockEntities.set(positionKey(2, 3, 4), new Map([['id', nbtTag.string('minecraft:chest')]]));
  return v;
}
const turnOf = (v) => ({ map: transformMap('turn', v.bounds()), palette: v.palette.map((s) => s.replace('north', 'east')) });
// A worker as the page's Worker is: the message copied to it, its answer handed back later.
const fakeWorker = () => {
  const w = { terminated: false, terminate() { w.terminated = true; } };
  w.postMessage = (data) => setTimeout(() => {
    if (w.terminated) return;
    const out = rekeyState(structuredClone(data.state), data.move);
    w.onmessage?.({ data: structuredClone(out, { transfer: buffersOf(out) }) });
  }, 0);
  return w;
};

describe('a whole-structure remap off the page', () => {
  it.each([
    ['in a worker', fakeWorker],
    ['on the page where no worker can be made', () => { throw new Error('no workers'); }],
  ])('%s gives the volume a plain remap gives, and reads as before until done', async (_, make) => {
    const plain = volume();
    const off = volume();
    const { map, palette } = turnOf(plain);
    const before = blocks(off);
    plain.remap(map, palette);
    const job = remapInWorker(off, map, palette, make);
    expect(blocks(off)).toEqual(before);
    await job.promise;
    expect(blocks(off)).toEqual(blocks(plain));
    expect([...off.blockEntities.keys()]).toEqual([...plain.blockEntities.keys()]);
    expect(off.bounds()).toEqual(plain.bounds());
    // The map answers lookups and takes edits after it.
    off.set(100, 0, 0, 'stone');
    expect(off.get(100, 0, 0)).toBe('stone');
    expect(off.count()).toBe(plain.count() + 1);
  });

  it('a stopped one never lands', async () => {
    const v = volume();
    const before = blocks(v);
    const { map, palette } = turnOf(v);
    let made;
    const job = remapInWorker(v, map, palette, () => { made = fakeWorker(); return made; });
    job.stop();
    await new Promise((r) => setTimeout(r, 20));
    expect(made.terminated).toBe(true);
    expect(blocks(v)).toEqual(before);
  });
});

describe('the editor while a large volume is remapped', () => {
  it('takes no edit, undo or another turn until the remap is done, then builds the view again once', async () => {
    const v = volume(ASYNC_REMAP_BLOCKS);
    // The bounds and a few cells stand for the volume (a walk of every block costs much at this size).
    const shape = (w) => JSON.stringify([w.bounds(), w.get(1, 7, 0), w.get(0, 0, 0), w.get(36, 5, 10), w.count()]);
    const events = [];
    let release;
    const m = new EditorModel({
      atlas: { blockNames: ['stone'], has: () => true, properties: () => ({}), defaultState: (n) => n, isFull: () => true },
      initial: v, owned: true,
      rebuild: (cells) => events.push(cells === null ? 'rebuild' : 'cells'),
      hold: (on) => events.push(on ? 'hold' : 'release'),
      settled: () => events.push('settled'),
      remapAsync: (world, map, palette) => {
        const job = remapInWorker(world, map, palette, () => { throw new Error('on the page'); });
        return { promise: new Promise((r) => { release = () => job.promise.then(r); }), stop: job.stop };
      },
    });
    const before = shape(v);
    expect(m.rotateAll()).toBe(true);
    expect(m.busy).toBe(true);
    m.pointerDown({ cell: [50, -1, 50], normal: [0, 1, 0], frac: [0.5, 1, 0.5], ground: true }, {}, { x: 0, z: -1 });
    m.pointerUp();
    expect(m.undo()).toBe(false);
    expect(m.mirrorAll()).toBe(false);
    expect(m.past).toHaveLength(1);
    expect(shape(v)).toBe(before);
    release();
    await new Promise((r) => setTimeout(r, 20));
    expect(m.busy).toBe(false);
    expect(events).toEqual(['hold', 'release', 'rebuild', 'settled']);
    expect(shape(v)).not.toBe(before);
    expect(m.undo()).toBe(true);
    await new Promise((r) => setTimeout(r, 0));
    release();
    await new Promise((r) => setTimeout(r, 20));
    expect(shape(v)).toBe(before);
  });
});
