// Decode and encode of a generated 5 MB Sponge schematic (.schem, gzip) with the interface's NBT codec,
// beside prismarine-nbt and nbtify in the same run. Run from the repository: node bench/nbt_bench.mjs
import { result } from './result.mjs';
import { createRequire } from 'node:module';
import { gzipSync } from 'node:zlib';
import { performance } from 'node:perf_hooks';
import v8 from 'node:v8';
import vm from 'node:vm';

// A full collection before each timed run, so that garbage one runner left is not collected on
// another's clock (prismarine-nbt's documents alone hold arrays of 21 million numbers).
v8.setFlagsFromString('--expose-gc');
const gc = vm.runInNewContext('gc');

const ui = new URL('../ui/', import.meta.url);
const require = createRequire(new URL('package.json', ui));
const { nbtTag, readNbt, writeNbt, readNbtUncompressed, writeNbtUncompressed } = await import(new URL('src/pages/structures/lib/nbt.js', ui));
const { readStructureFile } = await import(new URL('src/pages/structures/lib/structureFiles.js', ui));
const prismarine = require('prismarine-nbt');
const nbtify = await import(require.resolve('nbtify'));

const ROUNDS = Number(process.env.NBT_BENCH_ROUNDS || 7);

function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), a | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Layered ground with caves, ores and buildings: 300 states, 4,000 chests with items.
async function makeSchematic() {
  const rnd = random(42);
  const [W, H, L] = [384, 128, 384];
  const states = ['minecraft:air'];
  for (let i = 1; i < 300; i++) states.push(`minecraft:block_${i}[facing=${['north', 'east', 'south', 'west'][i % 4]},half=${i % 2 ? 'top' : 'bottom'}]`);
  const ids = new Uint16Array(W * H * L);
  for (let y = 0; y < H; y++) {
    for (let z = 0; z < L; z++) {
      for (let x = 0; x < W; x++) {
        const ground = 48 + Math.floor(8 * Math.sin(x / 17) + 6 * Math.cos(z / 23));
        let id = 0;
        if (y < ground) id = rnd() < 0.3 ? 1 + Math.floor(rnd() * 299) : 1 + (y >> 4);
        else if (y < ground + 30 && rnd() < 0.03) id = 100 + Math.floor(rnd() * 200);
        ids[x + z * W + y * W * L] = id;
      }
    }
  }
  const bytes = [];
  for (const v0 of ids) {
    let v = v0;
    while (v >= 0x80) {
      bytes.push((v & 0x7f) | 0x80);
      v >>>= 7;
    }
    bytes.push(v);
  }
  const entities = [];
  for (let i = 0; i < 4000; i++) {
    const items = [];
    for (let k = 0; k < 6; k++) {
      items.push(nbtTag.compound({
        Slot: nbtTag.byte(k), id: nbtTag.string(`minecraft:item_${Math.floor(rnd() * 500)}`), Count: nbtTag.byte(1 + Math.floor(rnd() * 64)),
      }));
    }
    entities.push(nbtTag.compound({
      Id: nbtTag.string('minecraft:chest'), Items: nbtTag.list('compound', items),
      Pos: nbtTag.intArray([Math.floor(rnd() * W), Math.floor(rnd() * H), Math.floor(rnd() * L)]),
    }));
  }
  const root = new Map([
    ['Version', nbtTag.int(2)], ['DataVersion', nbtTag.int(3953)],
    ['Width', nbtTag.short(W)], ['Height', nbtTag.short(H)], ['Length', nbtTag.short(L)],
    ['Offset', nbtTag.intArray([0, 0, 0])], ['PaletteMax', nbtTag.int(states.length)],
    ['Palette', nbtTag.compound(new Map(states.map((s, i) => [s, nbtTag.int(i)])))],
    ['BlockData', nbtTag.byteArray(Int8Array.from(bytes))],
    ['BlockEntities', nbtTag.list('compound', entities)],
  ]);
  // Compressed by zlib, not by the codec under test.
  return new Uint8Array(gzipSync(writeNbtUncompressed('Schematic', root)));
}

const file = await makeSchematic();
if (process.env.NBT_BENCH_SAVE) require("node:fs").writeFileSync(process.env.NBT_BENCH_SAVE, file);
const plain = new Uint8Array(require('node:zlib').gunzipSync(file));
console.log(`schematic: ${(file.length / 1e6).toFixed(2)} MB gzip, ${(plain.length / 1e6).toFixed(1)} MB uncompressed, 384 x 128 x 384, 4,000 block entities`);

// The whole read of the file into a block volume, as the schematics page opens it: its time (goal
// 1.5 s), the largest memory it held above what was there before (sampled at each step the reader
// reports) and the volume's own arrays. Measured first, while the peers' documents (hundreds of MB of
// arrays) are not yet in the heap for every collection to walk.
const memory = () => {
  const m = process.memoryUsage();
  return m.heapUsed + m.external;
};
const reads = [];
let peak = 0;
let arrays = 0;
await readStructureFile(file); // warm-up
for (let round = 0; round < ROUNDS; round++) {
  gc();
  const base = memory();
  let high = 0;
  const t = performance.now();
  const { world } = await readStructureFile(file, { onProgress: () => { high = Math.max(high, memory() - base); } });
  reads.push(performance.now() - t);
  high = Math.max(high, memory() - base);
  peak = Math.max(peak, high);
  const b = world.blocks;
  arrays = b.keyOf.byteLength + b.valueOf.byteLength + b.runKeyOf.byteLength + b.cells.byteLength + b.table.byteLength;
}
const readMs = reads.sort((a, b) => a - b)[reads.length >> 1];
const MB = (n) => (n / 1048576).toFixed(0);
console.log(`gzip file to block volume (readStructureFile, 7.2 million blocks): ${readMs.toFixed(0)} ms, goal <= 1500 ms: ${readMs <= 1500 ? 'met' : 'missed'}; `
  + `peak memory above the start ${MB(peak)} MB (the decompressed document, its tags and the volume's arrays of ${MB(arrays)} MB)`);

const ours = await readNbt(file);
const theirs = (await prismarine.parseAs(Buffer.from(file), 'big', { noArraySizeCheck: true })).data;
const theirsUncompressed = prismarine.parseUncompressed(Buffer.from(plain), 'big', { noArraySizeCheck: true });
const nbtifyDoc = await nbtify.read(file);

const rows = [
  ['decode, gzip file to tags', [
    ['this codec', () => readNbt(file)],
    ['prismarine-nbt', () => prismarine.parseAs(Buffer.from(file), 'big', { noArraySizeCheck: true })],
    ['nbtify', () => nbtify.read(file)],
  ]],
  ['encode, tags to gzip file', [
    ['this codec', () => writeNbt('Schematic', ours.root)],
    ['prismarine-nbt (+ zlib gzip)', () => gzipSync(prismarine.writeUncompressed(theirs))],
    ['nbtify', () => nbtify.write(nbtifyDoc, { compression: 'gzip' })],
  ]],
  ['decode, uncompressed', [
    ['this codec', () => readNbtUncompressed(plain)],
    ['prismarine-nbt', () => prismarine.parseUncompressed(Buffer.from(plain), 'big', { noArraySizeCheck: true })],
    ['nbtify', () => nbtify.read(plain, { compression: null })],
  ]],
  ['encode, uncompressed', [
    ['this codec', () => writeNbtUncompressed('Schematic', ours.root)],
    ['prismarine-nbt', () => prismarine.writeUncompressed(theirsUncompressed)],
    ['nbtify', () => nbtify.write(nbtifyDoc, { compression: null })],
  ]],
];

// The runners of one measure take turns round by round, so that load from elsewhere falls on all alike.
for (const [measure, runners] of rows) {
  const times = runners.map(() => []);
  for (const [, fn] of runners) await fn(); // warm-up
  for (let round = 0; round < ROUNDS; round++) {
    for (let i = 0; i < runners.length; i++) {
      gc();
      const t = performance.now();
      await runners[i][1]();
      times[i].push(performance.now() - t);
    }
  }
  const medians = times.map((list) => list.sort((a, b) => a - b)[list.length >> 1]);
  const text = runners.map(([name], i) => `${name} ${medians[i].toFixed(1)} ms${i ? ` (${(medians[i] / medians[0]).toFixed(2)}x)` : ''}`).join(', ');
  console.log(`${measure}: ${text}`);
  if (runners.length > 1) {
    const peers = runners.slice(1).map(([name], i) => `${name} ${medians[i + 1].toFixed(0)} ms`).join(', ');
    result(`NBT ${measure}`, 'faster than both peers', `${medians[0].toFixed(0)} ms`, medians[0] < Math.min(...medians.slice(1)), peers);
  }
}

