// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BlockModelAtlas } from '../../../widgets/models/blockModelAtlas.js';
import { memoryImage, memoryImageEnv } from '../../../widgets/models/memoryCanvas.js';
import { BlockVolume, positionFromKey, positionKey } from '../lib/blockVolume.js';
import { readStructureFile, writeSpongeSchematic } from '../lib/structureFiles.js';
import {
  SHARED_QUADS, createWorkerPool, decorKey, framing, gridHolds, gridOf, hitOf, meshInWorkers, meshSection, meshSections, meshSectionsSteps, meshSlab,
  quadIndex, runSliced, sectionKeyOf, sectionKeysOf, sectionsAround, unpackBatch,
} from '../editor/sectionMesh.js';

const tile = (alpha) => memoryImage(16, 16, () => [200, 100, 50, alpha]);
const cube = (tex) => ({
  elements: [{ from: [0, 0, 0], to: [16, 16, 16], faces: Object.fromEntries(
    ['down', 'up', 'north', 'south', 'west', 'east'].map((f) => [f, { texture: '#all', cullface: f }])) }],
  textures: { all: tex },
});
async function atlas() {
  const a = new BlockModelAtlas({
    blockstates: { stone: { variants: { '': { model: 'block/stone' } } }, glass: { variants: { '': { model: 'block/glass' } } } },
    models: { 'block/stone': cube('block/stone'), 'block/glass': cube('block/glass') },
    textures: { 'block/stone': 's', 'block/glass': 'g' },
  }, 64, memoryImageEnv({ s: tile(255), g: tile(0) }));
  await a.load();
  return a;
}
const quads = (m) => (m.opaque?.quads ?? 0) + (m.translucent?.quads ?? 0);
const volume = (list) => { const v = new BlockVolume(); for (const [x, y, z, s] of list) v.set(x, y, z, s); return v; };
const k0 = sectionKeyOf(0, 0, 0);
const positionFromKeyText = (key) => positionFromKey(key).join(',');

describe('section meshes', () => {
  it.each([
    ['one stone', [[0, 0, 0, 'stone']], 6],
    ['two stones share no face', [[0, 0, 0, 'stone'], [1, 0, 0, 'stone']], 10],
    ['two glass blocks share no face', [[0, 0, 0, 'glass'], [1, 0, 0, 'glass']], 10],
    ['glass beside stone drops only the glass face', [[0, 0, 0, 'glass'], [1, 0, 0, 'stone']], 11],
  ])('%s', async (_, list, count) => {
    expect(quads(meshSection(await atlas(), volume(list), k0))).toBe(count);
  });

  it('culls across section borders and hides layers above the visible one', async () => {
    const a = await atlas();
    const v = volume([[15, 0, 0, 'stone'], [16, 0, 0, 'stone'], [15, 5, 0, 'stone'], [15, 6, 0, 'stone']]);
    expect(quads(meshSection(a, v, k0))).toBe(5 + 5 + 5);
    const cut = meshSection(a, v, k0, 5);
    expect(quads(cut)).toBe(5 + 6);
    const top = [...cut.opaque.position].filter((_, i) => i % 3 === 1);
    expect(Math.max(...top)).toBe(6);
    const colour = meshSection(a, volume([[0, 0, 0, 'stone']]), k0).opaque.color;
    expect(colour[0]).toBeCloseTo(0.5 ** 2.2, 5);
  });

  // The whole-volume path (one flat grid) and the map path give each section the same quads.
  it('meshes every section alike through the flat grid and one by one', async () => {
    const a = await atlas();
    const v = new BlockVolume();
    let seed = 7;
    const rnd = () => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648; };
    for (let i = 0; i < 6000; i++) {
      const r = rnd();
      v.set(Math.floor(rnd() * 40) - 20, Math.floor(rnd() * 24) - 5, Math.floor(rnd() * 40) - 20, r < 0.6 ? 'stone' : 'glass');
    }
    const flat = (m) => m && [m.quads, [...m.position], [...m.uv], [...m.color]];
    for (const sliceY of [null, 3, -6]) {
      const all = meshSections(a, v, null, sliceY);
      let quadsSeen = 0;
      for (const key of sectionKeysOf(v)) {
        const one = meshSection(a, v, key, sliceY);
        const got = all.get(key) ?? { opaque: null, translucent: null };
        expect(flat(got.opaque)).toEqual(flat(one.opaque));
        expect(flat(got.translucent)).toEqual(flat(one.translucent));
        quadsSeen += quads(one);
      }
      expect(quadsSeen > 0).toBe(sliceY !== -6);
      // A few sections asked by key, through the map.
      const few = new Set([k0, positionKey(-1, 0, -1)]);
      const some = meshSections(a, v, few, sliceY);
      expect([...some.keys()].sort()).toEqual([...few].sort());
      for (const key of few) expect(flat(some.get(key).opaque)).toEqual(flat(meshSection(a, v, key, sliceY).opaque));
    }
  });

  // Every quad of each block, dropped where its cull face meets a full neighbour or the same
  // self-culling state, straight from the volume: what the mesher's shortcuts must give. Slabs keep
  // a face with no cull face, stairs cull on some faces only, glass culls itself, torches have no quads.
  it('gives the quads of a plain per-block mesher on a varied volume', async () => {
    const slab = { elements: [{ from: [0, 0, 0], to: [16, 8, 16], faces: Object.fromEntries(
      ['down', 'up', 'north', 'south', 'west', 'east'].map((f) => [f, { texture: '#all', ...(f === 'up' ? {} : { cullface: f }) }])) }], textures: { all: 'block/stone' } };
    const stairs = { elements: [slab.elements[0], { from: [8, 8, 0], to: [16, 16, 16], faces: { up: { texture: '#all', cullface: 'up' }, east: { texture: '#all', cullface: 'east' }, west: { texture: '#all' } } }], textures: { all: 'block/stone' } };
    const a = new BlockModelAtlas({
      blockstates: {
        stone: { variants: { '': { model: 'block/stone' } } }, glass: { variants: { '': { model: 'block/glass' } } },
        slab: { variants: { '': { model: 'block/slab' } } }, stairs: { variants: { '': { model: 'block/stairs' } } },
        torch: { variants: { '': { model: 'block/none' } } },
      },
      models: { 'block/stone': cube('block/stone'), 'block/glass': cube('block/glass'), 'block/slab': slab, 'block/stairs': stairs, 'block/none': { elements: [] } },
      textures: { 'block/stone': 's', 'block/glass': 'g' },
    }, 64, memoryImageEnv({ s: tile(255), g: tile(0) }));
    await a.load();
    const states = ['stone', 'stone', 'glass', 'slab', 'stairs', 'torch'];
    const v = new BlockVolume();
    let seed = 11;
    const rnd = () => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648; };
    for (let y = 0; y < 20; y++) for (let z = -3; z < 20; z++) for (let x = -10; x < 18; x++) {
      if (rnd() < (y < 10 ? 0.85 : 0.2)) v.set(x, y, z, states[Math.floor(rnd() * states.length)]);
    }
    const offsets = [[0, -1, 0], [0, 1, 0], [0, 0, -1], [0, 0, 1], [-1, 0, 0], [1, 0, 0]];
    const plain = (key, sliceY) => {
      const [sx, sy, sz] = positionFromKey(key);
      const out = [[], []];
      const at = (x, y, z) => (sliceY !== null && y > sliceY ? 'air' : v.get(x, y, z));
      for (let y = sy * 16; y < sy * 16 + 16; y++) for (let z = sz * 16; z < sz * 16 + 16; z++) for (let x = sx * 16; x < sx * 16 + 16; x++) {
        const state = at(x, y, z);
        if (state === 'air') continue;
        const b = a.bakePacked(state);
        for (let q = 0; q < b.count; q++) {
          const c = b.cull[q];
          if (c >= 0) {
            const o = offsets[c];
            const n = at(x + o[0], y + o[1], z + o[2]);
            if ((n !== 'air' && a.isFull(n)) || (b.selfCull && n === state)) continue;
          }
          const pos = [...b.pos.subarray(q * 12, q * 12 + 12)].map((p, i) => Math.fround(p + [x, y, z][i % 3]));
          const col = [0, 1, 2, 3].flatMap(() => [0, 1, 2].map((i) => Math.fround(b.color[q * 3 + i] ** 2.2)));
          out[b.translucent[q]].push([pos, [...b.uv.subarray(q * 8, q * 8 + 8)], col]);
        }
      }
      return out;
    };
    const rows = (m) => {
      const list = [];
      for (let q = 0; q < (m?.quads ?? 0); q++) list.push([[...m.position.subarray(q * 12, q * 12 + 12)], [...m.uv.subarray(q * 8, q * 8 + 8)], [...m.color.subarray(q * 12, q * 12 + 12)]]);
      return list;
    };
    for (const sliceY of [null, 6]) {
      const all = meshSections(a, v, null, sliceY);
      let seen = 0;
      for (const key of sectionKeysOf(v)) {
        const want = plain(key, sliceY);
        seen += want[0].length + want[1].length;
        for (const got of [all.get(key) ?? { opaque: null, translucent: null }, meshSection(a, v, key, sliceY)]) {
          expect(rows(got.opaque)).toEqual(want[0]);
          expect(rows(got.translucent)).toEqual(want[1]);
        }
      }
      expect(seen).toBeGreaterThan(1000);
    }
  });

  it('meshes a volume too sparse for one grid section by section', async () => {
    const v = volume([[-30000, 0, 0, 'stone'], [30000, 9, 30000, 'stone'], [30001, 9, 30000, 'stone']]);
    const all = meshSections(await atlas(), v);
    expect([...all.values()].map(quads).sort()).toEqual([10, 6]);
  });

  // A slab of stone over three sections along x; a cell on a border changed. Meshing only the
  // sections around it gives each of them what a full mesh of the new volume gives, the neighbour's
  // face behind the removed block included, and leaves the third section out.
  it.each([
    ['removing a block on a border uncovers the neighbour', [15, 3, 3], 'air'],
    ['placing a block beside a border covers the neighbour', [16, 8, 3], 'stone'],
    ['glass on a border', [32, 3, 3], 'glass'],
  ])('%s: only the sections around it are meshed again', async (_, cell, state) => {
    const a = await atlas();
    const v = new BlockVolume();
    for (let x = 0; x < 40; x++) for (let y = 0; y < 8; y++) for (let z = 0; z < 6; z++) v.set(x, y, z, 'stone');
    const full = meshSections(a, v);
    v.set(...cell, state);
    const keys = sectionsAround([cell]);
    const part = meshSections(a, v, keys);
    const after = meshSections(a, v);
    expect([...part.keys()].sort()).toEqual([...keys].sort());
    for (const [key, m] of part) expect(quads(m), String(positionFromKeyText(key))).toBe(quads(after.get(key) ?? { opaque: null }));
    // Both border sections changed, and nothing else did.
    const changed = [...after.keys()].filter((k) => quads(after.get(k)) !== quads(full.get(k) ?? {}));
    expect(changed.every((k) => keys.has(k))).toBe(true);
    expect(changed.length).toBe(state === 'stone' ? 1 : 2);
    expect(keys.has(sectionKeyOf(cell[0] < 24 ? 39 : 0, 0, 0))).toBe(false);
  });

  it('the sliced build yields every section of the full mesh with its share of the work, then ends', async () => {
    const a = await atlas();
    const v = new BlockVolume();
    for (let x = 0; x < 70; x++) for (let z = 0; z < 70; z++) for (let y = 0; y < 3; y++) v.set(x, y, z, y === 2 && (x + z) % 5 === 0 ? 'glass' : 'stone');
    const full = meshSections(a, v);
    const seen = new Map();
    const shares = [];
    // One step a turn, so the build takes many turns of the page.
    let turns = 0;
    const tick = setInterval(() => { turns++; }, 0);
    // Each slice's end is heard before the next slice (one step each here), the last with done() alone.
    const ends = [];
    await new Promise((resolve) => {
      runSliced(meshSectionsSteps(a, v), (s) => {
        shares.push(typeof s === 'number' ? s : s.done);
        if (typeof s === 'object') seen.set(s.key, quads(s.out));
      }, () => { ends.push('done'); resolve(); }, 0, () => ends.push(shares.length));
    });
    clearInterval(tick);
    expect(ends).toEqual([...shares.map((_, i) => i + 1), 'done']);
    expect(seen).toEqual(new Map([...full].map(([k, m]) => [k, quads(m)])));
    expect(shares.at(-1)).toBe(1);
    expect(shares.every((x, i) => i === 0 || x >= shares[i - 1])).toBe(true);
    expect(turns).toBeGreaterThan(0);
    // Stopped, it goes no further.
    let after = 0;
    const stop = runSliced(meshSectionsSteps(a, v), () => { after++; }, () => { after = -1; }, 0);
    stop();
    await new Promise((r) => { setTimeout(r, 20); });
    expect(after).toBe(0);
  });

  it('quads share one index up to a size', () => {
    const small = quadIndex(3);
    expect(small).toBe(quadIndex(SHARED_QUADS));
    expect([...small.subarray(0, 12)]).toEqual([0, 3, 2, 0, 2, 1, 4, 7, 6, 4, 6, 5]);
    const big = quadIndex(SHARED_QUADS + 1);
    expect(big).toBeInstanceOf(Uint32Array);
    expect(big.length).toBe((SHARED_QUADS + 1) * 6);
    expect(big[big.length - 1]).toBe(SHARED_QUADS * 4 + 1);
  });

  it('keys of sections, and those around a border cell', () => {
    const v = volume([[0, 0, 0, 'stone'], [-1, 0, 0, 'stone'], [40, 17, 3, 'stone']]);
    expect(sectionKeysOf(v)).toEqual(new Set([k0, positionKey(-1, 0, 0), positionKey(2, 1, 0)]));
    const around = sectionsAround([[15, 4, 4]]);
    expect(around).toEqual(new Set([k0, positionKey(1, 0, 0)]));
  });

  it('grid and framing', () => {
    expect(gridOf(new BlockVolume())).toEqual({ n: 32, cx: 0, cz: 0, y: -0.001 });
    const v = volume([[0, 0, 0, 'stone'], [30, 9, 4, 'stone']]);
    expect(gridOf(v)).toEqual({ n: 48, cx: 15, cz: 2, y: -0.001 });
    expect(gridOf(v, 5).y).toBeCloseTo(5.999);
    const f = framing(new BlockVolume());
    expect(f.target).toEqual([4, 2, 4]);
    const d = Math.hypot(...f.position.map((p, i) => p - f.target[i]));
    expect(d).toBeCloseTo(6 * 2.6);
  });

  // The grid of [0..30] × [0..4] spans x -9..39 and z -22..26: two cells to spare on each side.
  it.each([
    ['a block inside the bounds', [10, 3, 2], undefined, true],
    ['a block on the ground beside the bounds', [31, 0, 5], undefined, true],
    ['a block at the last cells to spare', [36, 0, -20], undefined, true],
    ['a block one cell further', [37, 0, 0], undefined, false],
    ['a block one cell further on the other side', [0, 0, -21], undefined, false],
    ['a block that lowers the grid of a slice below every layer', [5, -3, 0], -5, false],
    ['a block under a slice above the lowest layer', [5, -3, 0], 5, true],
  ])('an edit keeps the grid for %s', (_, [x, y, z], sliceY, holds) => {
    const v = volume([[0, 0, 0, 'stone'], [30, 9, 4, 'stone']]);
    const g = gridOf(v, sliceY ?? null);
    v.set(x, y, z, 'stone');
    expect(gridHolds(g, v, sliceY ?? null)).toBe(holds);
  });

  it.each([
    ['ground', [2.25, 0, 3.5], null, true, { cell: [2, -1, 3], normal: [0, 1, 0], frac: [0.25, 1, 0.5], ground: true }],
    ['top of a block', [2.5, 1, 3.5], [0, 1, 0], false, { cell: [2, 0, 3], normal: [0, 1, 0], frac: [0.5, 1, 0.5], ground: false }],
    ['west side', [4, 0.25, 3.5], [-1, 0, 0], false, { cell: [4, 0, 3], normal: [-1, 0, 0], frac: [0, 0.25, 0.5], ground: false }],
    ['a tie goes to y', [1.5, 2, 1.5], [0.7071, 0.7071, 0], false, { cell: [1, 1, 1], normal: [0, 1, 0], frac: [0.5, 1, 0.5], ground: false }],
  ])('pick: %s', (_, point, normal, ground, hit) => {
    const got = hitOf(point, normal, ground);
    expect(got.cell).toEqual(hit.cell);
    expect(got.normal).toEqual(hit.normal);
    expect(got.ground).toBe(hit.ground);
    got.frac.forEach((f, i) => expect(f).toBeCloseTo(hit.frac[i]));
  });
});

describe('decoration key', () => {
  const box = (min, max) => ({ min, max });
  it('is equal for equal cursors and selections and differs when either moves or changes kind', () => {
    const key = decorKey({ kind: 'place', pos: [1, 2, 3] }, box([0, 0, 0], [4, 5, 6]));
    expect(decorKey({ kind: 'place', pos: [1, 2, 3] }, box([0, 0, 0], [4, 5, 6]))).toBe(key);
    const others = [
      decorKey({ kind: 'remove', pos: [1, 2, 3] }, box([0, 0, 0], [4, 5, 6])),
      decorKey({ kind: 'place', pos: [1, 2, 4] }, box([0, 0, 0], [4, 5, 6])),
      decorKey({ kind: 'place', pos: [1, 2, 3] }, box([0, 0, 0], [4, 5, 7])),
      decorKey(null, box([0, 0, 0], [4, 5, 6])),
      decorKey({ kind: 'place', pos: [1, 2, 3] }, null),
      decorKey(null, null),
    ];
    expect(new Set([key, ...others]).size).toBe(others.length + 1);
  });
});

// A worker in this thread: the worker module's work on a structured copy of each message, its
// answers given in later turns, as a real one would.
class ThreadWorker {
  constructor({ failAfter = Infinity } = {}) { this.failAfter = failAfter; this.terminated = false; this.sent = 0; }

  postMessage(data, transfer) {
    const copy = structuredClone(data, { transfer });
    setTimeout(() => {
      const answers = [];
      meshSlab(copy, (batch, buffers) => answers.push([{ batch, last: false }, buffers]));
      answers.push([{ last: true }, []]);
      const next = () => {
        if (this.terminated || !answers.length) return;
        if (this.sent++ >= this.failAfter) { this.onerror?.({ message: 'boom', preventDefault() {} }); return; }
        const [msg, buffers] = answers.shift();
        this.onmessage?.({ data: structuredClone(msg, { transfer: buffers }) });
        setTimeout(next, 0);
      };
      next();
    }, 0);
  }

  terminate() { this.terminated = true; }
}

describe('the full mesh in workers', () => {
  // Ground of stone with glass on top across 6 × 6 sections, two layers of sections high.
  const ground = () => {
    const v = new BlockVolume();
    for (let x = 0; x < 90; x++) for (let z = 0; z < 90; z++) for (let y = 0; y < 20; y++) {
      if (y < 18 || (x * 7 + z * 3) % 11 === 0) v.set(x, y, z, y >= 18 ? 'glass' : 'stone');
    }
    return v;
  };
  const arrays = (m) => (m ? [m.quads, [...m.position], [...m.uv], [...m.color]] : null);
  const run = (a, v, opts) => new Promise((resolve) => {
    const got = new Map();
    const shares = [];
    let batches = 0;
    const job = meshInWorkers(a, v, null, {
      each: (s) => {
        shares.push(typeof s === 'number' ? s : s.done);
        if (typeof s === 'object') got.set(s.key, s.out);
      },
      onBatch: () => { batches++; },
      done: () => resolve({ got, shares, batches, job, failed: false }),
      failed: () => resolve({ got, shares, batches, job, failed: true }),
      sliceMs: 0,
      ...opts,
    });
  });

  it('gives every section as the page mesher makes it, from several workers, with its share of the work', async () => {
    const a = await atlas();
    const v = ground();
    const full = meshSections(a, v);
    const made = [];
    const { got, shares, batches, failed } = await run(a, v, { count: 3, perWorker: 4, makeWorker: () => { const w = new ThreadWorker(); made.push(w); return w; } });
    expect(failed).toBe(false);
    expect(made).toHaveLength(3);
    expect([...got.keys()].sort()).toEqual([...full.keys()].sort());
    for (const [key, out] of full) {
      expect(arrays(got.get(key).opaque)).toEqual(arrays(out.opaque));
      expect(arrays(got.get(key).translucent)).toEqual(arrays(out.translucent));
    }
    expect(batches).toBeGreaterThan(0);
    expect(shares.at(-1)).toBe(1);
    expect(shares.every((x, i) => i === 0 || x >= shares[i - 1])).toBe(true);
    // Done, the workers are let go of, with no handler left on them.
    expect(made.every((w) => w.terminated && w.onmessage === null && w.onerror === null)).toBe(true);
  });

  it('a pool keeps its workers for the next build and ends them when a build is stopped or the pool goes', async () => {
    const a = await atlas();
    const made = [];
    const pool = createWorkerPool(() => { const w = new ThreadWorker(); made.push(w); return w; });
    const full = meshSections(a, ground());
    for (let i = 0; i < 2; i++) {
      const { got, failed } = await run(a, ground(), { count: 2, perWorker: 4, pool });
      expect([failed, got.size]).toEqual([false, full.size]);
      // Done, the workers wait in the pool with no handler left on them.
      expect(made.map((w) => [w.terminated, w.onmessage, w.onerror])).toEqual([[false, null, null], [false, null, null]]);
    }
    // A stopped build ends the workers it had taken (they may still be meshing); the pool makes new ones
    // in their place.
    await new Promise((resolve) => {
      const job = meshInWorkers(a, ground(), null, {
        each: (s) => { if (typeof s === 'object') { job.stop(); resolve(); } }, done: resolve, count: 2, perWorker: 4, sliceMs: 0, pool,
      });
    });
    const ended = made.filter((w) => w.terminated).length;
    expect(ended).toBeGreaterThan(0);
    const { got } = await run(a, ground(), { count: 2, perWorker: 4, pool });
    expect(got.size).toBe(full.size);
    expect(made).toHaveLength(2 + ended);
    pool.dispose();
    expect(made.every((w) => w.terminated)).toBe(true);
  });

  it('a failing worker stops them all and tells which sections were given', async () => {
    const a = await atlas();
    const made = [];
    // The second worker fails before it gives anything.
    const { got, job, failed } = await run(a, ground(), { count: 2, perWorker: 4, makeWorker: () => { const w = new ThreadWorker({ failAfter: made.length ? 0 : Infinity }); made.push(w); return w; } });
    expect(failed).toBe(true);
    expect([...job.given].sort()).toEqual([...got.keys()].sort());
    expect(got.size).toBeLessThan(meshSections(a, ground()).size);
    expect(made.every((w) => w.terminated && w.onmessage === null)).toBe(true);
  });

  it('stopped while the grid is read, it makes no worker and gives nothing', async () => {
    const a = await atlas();
    let made = 0;
    let heard = 0;
    const job = meshInWorkers(a, ground(), null, { each: () => { heard++; }, done: () => { heard = -1; }, failed: () => { heard = -1; }, sliceMs: 0, makeWorker: () => { made++; return new ThreadWorker(); } });
    job.stop();
    await new Promise((r) => { setTimeout(r, 50); });
    expect([made, heard]).toEqual([0, 0]);
  });

  it('hands over no vertex memory beyond the quads it made', async () => {
    const a = await atlas();
    const { got } = await run(a, ground(), { count: 2, perWorker: 4, makeWorker: () => new ThreadWorker() });
    const meshes = [...got.values()].flatMap((o) => [o.opaque, o.translucent]).filter(Boolean);
    const buffers = new Set(meshes.flatMap((m) => [m.position.buffer, m.uv.buffer, m.color.buffer]));
    const bytes = [...buffers].reduce((n, b) => n + b.byteLength, 0);
    expect(bytes).toBe(meshes.reduce((n, m) => n + m.quads * (12 + 8 + 12) * 4, 0));
  });

  it('a packed batch gives back its sections', () => {
    const chunk = [new Float32Array(48), new Float32Array(32), new Float32Array(48)];
    chunk[0][12] = 7;
    const batch = { meta: Float64Array.from([k0, 0, 1, 2, -1, 0, 0]), chunks: [chunk] };
    const [item] = unpackBatch(batch);
    expect(item.key).toBe(k0);
    expect(item.out.translucent).toBeNull();
    expect([item.out.opaque.quads, item.out.opaque.position.length, item.out.opaque.position[0], item.out.opaque.uv.length]).toEqual([2, 24, 7, 16]);
  });
});

describe('the grid made while a schematic is read', () => {
  // Blocks in part of a larger box (air around them), glass among stone.
  const made = () => {
    const v = new BlockVolume();
    for (let x = 3; x < 40; x++) for (let z = 5; z < 37; z++) for (let y = 2; y < 20; y++) {
      if ((x + y + z) % 7) v.set(x, y, z, (x * z) % 5 ? 'stone' : 'glass');
    }
    v.set(0, 0, 0, 'stone');
    v.set(44, 23, 41, 'glass');
    return v;
  };
  const quadsOf = (m) => new Map([...m].map(([k, o]) => [k, [o.opaque?.quads ?? 0, o.translucent?.quads ?? 0, [...(o.opaque?.position ?? [])].join()]]));

  it('meshes as the grid walked from the volume, once, and not after an edit', async () => {
    const a = await atlas();
    const read = (await readStructureFile(await writeSpongeSchematic(made(), 3953), { forView: true })).world;
    expect(read.readGrid).not.toBeNull();
    // Read for anything else (a send, say), a world keeps no grid.
    const fresh = (await readStructureFile(await writeSpongeSchematic(made(), 3953))).world;
    expect(fresh.readGrid).toBeNull();
    expect(quadsOf(meshSections(a, read))).toEqual(quadsOf(meshSections(a, fresh)));
    // Taken by the first build.
    expect(read.readGrid).toBeNull();
    // Edited before its first build, the volume is walked again.
    const edited = (await readStructureFile(await writeSpongeSchematic(made(), 3953), { forView: true })).world;
    edited.set(10, 10, 10, 'glass');
    fresh.set(10, 10, 10, 'glass');
    expect(quadsOf(meshSections(a, edited))).toEqual(quadsOf(meshSections(a, fresh)));
  });
});
