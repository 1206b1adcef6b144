// @vitest-environment node
// Random, mutated and truncated input: the decoder answers a document or fails with its own error.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { gzipSync } from 'node:zlib';
import { expect, it } from 'vitest';
import { scaled } from '../../../testTiming.js';
import { NbtError, nbtTag, readNbt, writeNbt } from '../lib/nbt.js';
import { readStructureFile } from '../lib/structureFiles.js';

const require = createRequire(import.meta.url);
const bigtest = new Uint8Array(readFileSync(require.resolve('prismarine-nbt/sample/bigtest.nbt')));

function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

async function outcome(read, bytes) {
  try {
    await read(bytes);
    return 'ok';
  } catch (e) {
    if (!(e instanceof NbtError)) throw new Error(`not a codec error for [${[...bytes.subarray(0, 64)]}]: ${e?.stack || e}`);
    return 'error';
  }
}

it('never throws anything but its own errors', { timeout: scaled(60_000) }, async () => {
  const rnd = random(0x5eed);
  const byte = () => Math.floor(rnd() * 256);
  // A document with every tag type, from which mutants are made.
  const rich = await writeNbt('r', new Map([
    ['l', nbtTag.list('compound', [nbtTag.compound({ a: nbtTag.int(1), s: nbtTag.string('tekst') })])],
    ['b', nbtTag.byteArray([1, 2, 3])], ['i', nbtTag.intArray([7])], ['g', nbtTag.longArray([9n])],
    ['n', nbtTag.list('list', [nbtTag.list('short', [nbtTag.short(2)])])],
    ['f', nbtTag.float(1)], ['d', nbtTag.double(2)], ['x', nbtTag.long(3n)], ['y', nbtTag.byte(4)],
    ['Palette', nbtTag.compound({ 'minecraft:stone': nbtTag.int(0) })], ['BlockData', nbtTag.byteArray([0, 0])],
    ['Width', nbtTag.short(2)], ['Height', nbtTag.short(1)], ['Length', nbtTag.short(1)],
  ]), false);
  const seeds = [bigtest, rich];
  const counts = { ok: 0, error: 0 };
  const note = (r) => {
    counts[r] += 1;
  };

  // Every proper prefix of a valid document is refused: no value is read past the end.
  for (const seed of seeds) {
    for (let n = 0; n < seed.length; n++) expect(await outcome(readNbt, seed.subarray(0, n))).toBe('error');
  }
  for (let round = 0; round < 3000; round++) {
    let bytes;
    if (round % 3 === 0) {
      bytes = Uint8Array.from({ length: Math.floor(rnd() * 200) }, byte);
      if (rnd() < 0.7 && bytes.length) bytes[0] = 10;
    } else {
      bytes = seeds[round % 2].slice();
      const flips = 1 + Math.floor(rnd() * 6);
      for (let k = 0; k < flips; k++) bytes[Math.floor(rnd() * bytes.length)] = rnd() < 0.5 ? byte() : [0, 0xff, 0x7f, 0x80][k % 4];
      if (rnd() < 0.3) bytes = bytes.subarray(0, Math.floor(rnd() * bytes.length));
    }
    note(await outcome(readNbt, bytes));
    note(await outcome(readStructureFile, bytes));
  }
  // Compressed input, whole, cut short and damaged.
  for (let round = 0; round < 200; round++) {
    const packed = gzipSync(seeds[round % 2]);
    const cut = packed.subarray(0, Math.floor(rnd() * packed.length));
    note(await outcome(readNbt, new Uint8Array(cut)));
    const bent = new Uint8Array(packed);
    bent[10 + Math.floor(rnd() * (bent.length - 10))] ^= 1 + Math.floor(rnd() * 255);
    note(await outcome(readNbt, bent));
  }
  // Both outcomes occurred, so the run exercised the decoder beyond its first check.
  expect(counts.ok).toBeGreaterThan(0);
  expect(counts.error).toBeGreaterThan(0);
});
