// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BlockVolume, positionKey, transformMap } from '../lib/blockVolume.js';
import { nbtTag } from '../lib/nbt.js';
import { ASYNC_REMAP_BLOCKS, EditorModel } from '../editor/editorModel.js';
import { remapInSlices } from '../editor/remapSliced.js';

const blocks = (v) => { const out = []; v.forEach((x, y, z, s) => out.push([x, y, z, s])); return out.sort(); };
function volume(n = 3000) {
  const v = new BlockVolume();
  for (let i = 0; i < n; i++) v.set(i % 37, (i * 7) % 11, Math.floor(i / 37), i % 3 ? 'stone' : 'oak_stairs[facing=north]');
  v.blockEntities.set(positionKey(2, 3, 4), new Map([['id', nbtTag.string('minecraft:chest')]]));
  return v;
}
const turnOf = (v) => ({ map: transformMap('turn', v.bounds()), palette: v.palette.map((s) => s.replace('north', 'east')) });

describe('a whole-structure remap in slices', () => {
  it.each([
    ['in one slice', 1000],
    ['in many slices', 0],
  ])('%s gives the volume a plain remap gives, untouched until its first slice', async (_, sliceMs) => {
    const plain = volume(sliceMs ? 3000 : 600000);
    const sliced = volume(sliceMs ? 3000 : 600000);
    const { map, palette } = turnOf(plain);
    const before = blocks(sliced);
    plain.remap(map, palette);
    const job = remapInSlices(sliced, map, palette, sliceMs);
    expect(blocks(sliced)).toEqual(before);
    await job.promise;
    expect(blocks(sliced)).toEqual(blocks(plain));
    expect([...sliced.blockEntities.keys()]).toEqual([...plain.blockEntities.keys()]);
    expect(sliced.bounds()).toEqual(plain.bounds());
    expect(sliced.palette).toEqual(plain.palette);
    // The map answers lookups and takes edits after it.
    sliced.set(100, 0, 0, 'stone');
    expect(sliced.get(100, 0, 0)).toBe('stone');
    expect(sliced.count()).toBe(plain.count() + 1);
  });

  it('a stopped one never lands', async () => {
    const v = volume();
    const before = blocks(v);
    const { map, palette } = turnOf(v);
    const job = remapInSlices(v, map, palette);
    let landed = false;
    job.promise.then(() => { landed = true; });
    job.stop();
    await new Promise((r) => setTimeout(r, 20));
    expect(landed).toBe(false);
    expect(blocks(v)).toEqual(before);
  });
});

describe('the editor while a large volume is remapped in slices', () => {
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
        // Held until released, so that the test acts while it runs; released, it is awaited.
        let go;
        const held = new Promise((r) => { go = r; });
        const promise = held.then(() => remapInSlices(world, map, palette).promise);
        release = () => { go(); return promise.then(() => new Promise((r) => setTimeout(r, 0))); };
        return { promise, stop: () => {} };
      },
    });
    const before = shape(v);
    expect(m.rotateAll()).toBe(true);
    expect(m.busy).toBe(true);
    m.pointerDown({ cell: [50, -1, 50], normal: [0, 1, 0], frac: [0.5, 1, 0.5], ground: true }, {}, { x: 0, z: -1 });
    m.pointerUp();
    expect(m.undo()).toBe(false);
    expect(m.mirrorAll()).toBe(false);
    // Nor is the volume read meanwhile: a copy or the selection's materials wait.
    m.selection = { min: [0, 0, 0], max: [5, 5, 5] };
    expect(m.copy()).toBe(false);
    expect(m.selectionMaterials()).toEqual([]);
    m.selection = null;
    expect(m.past).toHaveLength(1);
    expect(shape(v)).toBe(before);
    await release();
    expect(m.busy).toBe(false);
    expect(events).toEqual(['hold', 'release', 'rebuild', 'settled']);
    expect(shape(v)).not.toBe(before);
    expect(m.undo()).toBe(true);
    await new Promise((r) => setTimeout(r, 0));
    await release();
    expect(shape(v)).toBe(before);
  });
});
