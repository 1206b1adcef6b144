// @vitest-environment node
// Small files that stand for huge trees of values: each is read in a process of its own under a
// memory limit and must be refused with the codec's text, not exhaust the memory or hang.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { afterAll, describe, expect, it } from 'vitest';
import { scaled } from '../../../testTiming.js';
import { BlockVolume } from '../lib/blockVolume.js';
import { MAX_NBT_BYTES, MAX_NBT_COST, NBT_TEXTS, nbtCost, nbtTag, readNbt } from '../lib/nbt.js';
import { STRUCTURE_TEXTS, writeSpongeSchematic, writeStructureNbt } from '../lib/structureFiles.js';

const runner = fileURLToPath(new URL('./fixtures/readNbtFile.mjs', import.meta.url));
const dir = mkdtempSync(join(tmpdir(), 'nbt-bombs-'));
afterAll(() => rmSync(dir, { recursive: true, force: true }));

const int32 = (n) => [(n >>> 24) & 255, (n >>> 16) & 255, (n >>> 8) & 255, n & 255];
// A root compound holding one list "x" of `count` elements of type `elem`, each the bytes `each`.
function listDoc(elem, count, each, declared = count) {
  const head = [10, 0, 0, 9, 0, 1, 120, elem, ...int32(declared)];
  const out = new Uint8Array(head.length + count * each.length + 1);
  out.set(head);
  if (each.length === 1) out.fill(each[0], head.length, head.length + count);
  else if (each.some((b) => b !== 0)) for (let i = 0, p = head.length; i < count; i++, p += each.length) out.set(each, p);
  return out;
}
const emptyList = [0, 0, 0, 0, 0];
const block = [9, 0, 3, 112, 111, 115, 3, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 3, 0, 5, 115, 116, 97, 116, 101, 0, 0, 0, 1, 0];
const ALNUM = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789';

// Millions of empty compounds under distinct four-letter names in the root.
function namedCompounds(count) {
  const out = new Uint8Array(3 + count * 8 + 1);
  out.set([10, 0, 0]);
  for (let i = 0, p = 3; i < count; i++, p += 8) {
    let k = i;
    out[p] = 10;
    out[p + 2] = 4;
    for (let j = 0; j < 4; j++, k = Math.floor(k / 62)) out[p + 3 + j] = ALNUM.charCodeAt(k % 62);
  }
  return out;
}

// 40,000 lists of 300 empty lists: no list is large, all of them together are.
function listsOfLists() {
  const inner = [9, ...int32(300), ...new Array(300 * 5).fill(0)];
  return listDoc(9, 40_000, inner);
}

// Reads the gzip of a document in a child process with a 640 MB heap; {error, ms, grew} or the crash.
function readInChild(name, plain) {
  const file = join(dir, `${name}.nbt`);
  writeFileSync(file, gzipSync(plain, { level: 1 }));
  const run = spawnSync(process.execPath, ['--max-old-space-size=640', runner, file], { encoding: 'utf8', timeout: scaled(120_000) });
  if (run.status !== 0) return { crash: `exit ${run.status} ${run.signal ?? ''} ${run.stderr.slice(-300)}` };
  return JSON.parse(run.stdout.trim().split('\n').at(-1));
}

describe('NBT documents that amplify into huge trees', () => {
  it.each([
    ['a list of 60 million empty compounds (the 58 KB file)', () => listDoc(10, 60_000_000, [0]), NBT_TEXTS.tooMany],
    ['a list of 12 million empty lists', () => listDoc(9, 12_000_000, emptyList), NBT_TEXTS.tooMany],
    ['40,000 lists of 300 empty lists each', listsOfLists, NBT_TEXTS.tooMany],
    ['a list of 60 million bytes', () => listDoc(1, 60_000_000, [7]), NBT_TEXTS.tooMany],
    ['7 million named empty compounds in the root', () => namedCompounds(7_000_000), NBT_TEXTS.tooMany],
    ['a list of 2.4 million empty long arrays (the 9 KB file)', () => listDoc(12, 2_400_000, [0, 0, 0, 0]), NBT_TEXTS.tooMany],
    ['a list of 2.4 million empty int arrays', () => listDoc(11, 2_400_000, [0, 0, 0, 0]), NBT_TEXTS.tooMany],
    ['a list of 2.4 million empty byte arrays', () => listDoc(7, 2_400_000, [0, 0, 0, 0]), NBT_TEXTS.tooMany],
    ['a list of 1 million int arrays of 20 values', () => listDoc(11, 1_000_000, [0, 0, 0, 20, ...new Array(80).fill(0)]), NBT_TEXTS.tooMany],
    ['a list of 800,000 empty long arrays, just within the budget', () => listDoc(12, 800_000, [0, 0, 0, 0]), null],
    ['a list of 3 million texts of 50 letters', () => listDoc(8, 3_000_000, [0, 50, ...new Array(50).fill(97)]), NBT_TEXTS.tooMany],
    ['a list declaring 2^31 - 1 compounds', () => listDoc(10, 4, [0], 0x7fffffff), NBT_TEXTS.badLength],
    ['an int array declaring 2^31 - 1 values', () => new Uint8Array([10, 0, 0, 11, 0, 1, 97, ...int32(0x7fffffff), 0]), NBT_TEXTS.badLength],
    ['a list of longs declaring more than the bytes left', () => listDoc(4, 10, new Array(8).fill(1), 50), NBT_TEXTS.truncated],
    ['a structure file of 200,000 blocks, as a real one', () => listDoc(10, 200_000, block), null],
  ])('%s', { timeout: scaled(180_000) }, (name, make, text) => {
    const plain = make();
    const result = readInChild(name.replace(/\W+/g, '_'), plain);
    expect(result.crash).toBeUndefined();
    expect(result.error).toBe(text);
    // What the values took stays within the budget, over the document's own bytes (bounded apart;
    // twice while decompressing: the pieces and the joined copy).
    expect(result.grew).toBeLessThanOrEqual(MAX_NBT_COST + 2 * plain.length);
  });
});

it('a file over 256 MB is refused before it is read, as the core refuses it', async () => {
  const e = await readNbt(new Uint8Array(MAX_NBT_BYTES + 1)).then(() => null, (x) => x);
  expect(e?.message).toBe(NBT_TEXTS.fileTooLarge);
});

describe('a structure is never written larger than the reader reads back', () => {
  // The blocks a structure file may hold under the reader's limit.
  const perBlock = nbtCost(nbtTag.compound(new Map([['pos', nbtTag.list('int', [0, 0, 0].map(nbtTag.int))], ['state', nbtTag.int(0)]])));
  const limit = Math.floor(MAX_NBT_COST / perBlock);

  it('a volume past the limit is refused as a structure file but written as a schematic', { timeout: scaled(120_000) }, async () => {
    const v = new BlockVolume();
    const side = Math.ceil(Math.cbrt(limit * 1.05));
    for (let y = 0; y < side; y++) for (let z = 0; z < side; z++) for (let x = 0; x < side; x++) v.set(x, y, z, 'stone');
    expect(v.count()).toBeGreaterThan(limit);
    const e = await writeStructureNbt(v, 3953).then(() => null, (x) => x);
    expect(e?.message).toBe(STRUCTURE_TEXTS.tooLarge);
    expect((await writeSpongeSchematic(v, 3953)).length).toBeGreaterThan(0);
  });

  it('block entities count toward the limit in both formats', async () => {
    const v = new BlockVolume();
    v.set(0, 0, 0, 'chest');
    const items = Array.from({ length: 1000 }, () => nbtTag.compound({ id: nbtTag.string('minecraft:stone'), count: nbtTag.int(1) }));
    const chest = new Map([['Items', nbtTag.list('compound', items)]]);
    for (let i = 0; i < 700; i++) v.blockEntities.set(i, chest);
    for (const write of [writeSpongeSchematic, writeStructureNbt]) {
      const e = await write(v, 3953).then(() => null, (x) => x);
      expect(e?.message).toBe(STRUCTURE_TEXTS.tooLarge);
    }
  });
});
