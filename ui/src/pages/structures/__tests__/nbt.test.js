// @vitest-environment node
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { gunzipSync, gzipSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import {
  NBT_TEXTS, NbtError, gunzipBytes, nbtCompound, nbtList, nbtNumber, nbtNumbers, nbtString, nbtTag,
  readNbt, writeNbt,
} from '../lib/nbt.js';

const require = createRequire(import.meta.url);
const prismarine = require('prismarine-nbt');
const sampleDir = require.resolve('prismarine-nbt/sample/bigtest.nbt').replace(/bigtest\.nbt$/, '');
const sample = (name) => new Uint8Array(readFileSync(sampleDir + name));

// A prismarine-nbt tag in this codec's form.
function fromPrismarine(tag) {
  const { type, value } = tag;
  switch (type) {
    case 'compound':
      return { type, value: new Map(Object.entries(value).map(([k, t]) => [k, fromPrismarine(t)])) };
    case 'list':
      return { type, elem: value.type, value: value.value.map((v) => fromPrismarine({ type: value.type, value: v })) };
    case 'long':
      return { type, value: BigInt.asIntN(64, (BigInt(value[0]) << 32n) | BigInt(value[1] >>> 0)) };
    case 'byteArray':
      return { type, value: Int8Array.from(value) };
    case 'intArray':
      return { type, value: Int32Array.from(value) };
    default:
      return { type, value };
  }
}

async function fails(promise, text) {
  const error = await promise.then(() => null, (e) => e);
  expect(error).toBeInstanceOf(NbtError);
  if (text) expect(error.message).toBe(text);
  return error;
}

// Bytes of an uncompressed document: root compound named "" holding the given payload bytes.
const doc = (...body) => new Uint8Array([10, 0, 0, ...body, 0]);

describe('NBT files written by another program', () => {
  it('reads each big-endian sample as prismarine-nbt does and writes it back byte for byte', async () => {
    for (const name of ['bigtest.nbt', 'bigtest.nbt.gz']) {
      const bytes = sample(name);
      const plain = name.endsWith('.gz') ? new Uint8Array(gunzipSync(bytes)) : bytes;
      const ours = await readNbt(bytes);
      const theirs = await prismarine.parse(Buffer.from(bytes));
      expect(theirs.type).toBe('big');
      expect(ours.name).toBe(theirs.parsed.name);
      expect({ type: 'compound', value: ours.root }).toEqual(fromPrismarine(theirs.parsed));
      expect(await writeNbt(ours.name, ours.root, false)).toEqual(plain);
      // Compressed by the web view's stream and read back by the other program.
      const again = await prismarine.parse(Buffer.from(await writeNbt(ours.name, ours.root)));
      expect(again.parsed).toEqual(theirs.parsed);
    }
  });

  it('refuses the little-endian samples and the one without its end byte with its own errors', async () => {
    for (const name of ['level.dat', 'biome_definitions.le.nbt', 'block_states.lev.nbt']) await fails(readNbt(sample(name)));
    // emptyComp.nbt stops before the end byte of its root compound.
    const empty = sample('emptyComp.nbt');
    await fails(readNbt(empty), NBT_TEXTS.truncated);
    const whole = new Uint8Array([...empty, 0]);
    const read = await readNbt(whole);
    expect(read.root.size).toBe(0);
    expect(await writeNbt(read.name, read.root, false)).toEqual(whole);
  });
});

describe('reading', () => {
  it('reads compressed and uncompressed documents alike', async () => {
    const root = new Map([['a', nbtTag.int(-7)], ['s', nbtTag.string('zażółć')]]);
    const plain = await writeNbt('x', root, false);
    expect(plain[0]).toBe(10);
    const packed = await writeNbt('x', root);
    expect([packed[0], packed[1]]).toEqual([0x1f, 0x8b]);
    expect(await readNbt(packed)).toEqual(await readNbt(plain));
    expect(await readNbt(gzipSync(plain))).toEqual({ name: 'x', root });
  });

  it('allows 512 levels below the root and no more, for compounds, lists and scalars', async () => {
    const nested = (levels, inner = []) => {
      const open = [];
      for (let i = 0; i < levels; i++) open.push(10, 0, 1, 0x61);
      return doc(...open, ...inner, ...new Array(levels).fill(0));
    };
    expect((await readNbt(nested(512))).root.size).toBe(1);
    await fails(readNbt(nested(513)), NBT_TEXTS.tooDeep);
    // A byte inside the compound 512 levels down lies 513 levels down.
    await fails(readNbt(nested(512, [1, 0, 1, 0x62, 5])), NBT_TEXTS.tooDeep);
    expect((await readNbt(nested(511, [1, 0, 1, 0x62, 5]))).root.size).toBe(1);
    // Lists of lists: an empty list is read at its own level.
    const lists = (levels) => {
      const body = [9, 0, 1, 0x6c];
      for (let i = 1; i < levels; i++) body.push(9, 0, 0, 0, 1);
      body.push(0, 0, 0, 0, 0);
      return doc(...body);
    };
    expect((await readNbt(lists(512))).root.get('l').type).toBe('list');
    await fails(readNbt(lists(513)), NBT_TEXTS.tooDeep);
  });

  it('checks every count against the document size and the data left', async () => {
    const cases = [
      [doc(7, 0, 1, 0x62, 0, 0, 1, 0), NBT_TEXTS.badLength], // 256 > document size
      [doc(7, 0, 1, 0x62, 0xff, 0xff, 0xff, 0xff), NBT_TEXTS.badLength], // negative
      [doc(7, 0, 1, 0x62, 0, 0, 0, 8), NBT_TEXTS.truncated], // within the size, beyond the end
      [doc(11, 0, 1, 0x62, 0, 0, 0, 3, 0, 0, 0, 1), NBT_TEXTS.truncated],
      [doc(9, 0, 1, 0x62, 3, 0, 0, 0, 9, 0, 0), NBT_TEXTS.truncated],
      [doc(9, 0, 1, 0x62, 0, 0, 0, 0, 2), NBT_TEXTS.damaged], // "end" elements with a count
      [doc(9, 0, 1, 0x62, 99, 0, 0, 0, 2), NBT_TEXTS.damaged], // unknown element type reads as "end"
      [doc(13, 0, 1, 0x62), NBT_TEXTS.unknownType],
      [doc(8, 0, 9, 0x61), NBT_TEXTS.truncated],
      [new Uint8Array([10, 0, 0, 3, 0, 1, 0x61, 0, 0]), NBT_TEXTS.truncated],
      [new Uint8Array([]), NBT_TEXTS.notNbt],
      [new Uint8Array([8, 0, 0, 0, 0]), NBT_TEXTS.notNbt],
      [new Uint8Array([10, 0]), NBT_TEXTS.truncated],
    ];
    for (const [bytes, text] of cases) await fails(readNbt(bytes), text);
    // A list of "end" elements with no count is a valid empty list; later bytes are ignored.
    const empty = await readNbt(new Uint8Array([...doc(9, 0, 1, 0x62, 0, 0, 0, 0, 0), 1, 2, 3]));
    expect(empty.root.get('b')).toEqual({ type: 'list', elem: 'end', value: [] });
  });

  it('keeps the first place and the last value of a repeated name; decodes text leniently', async () => {
    const read = await readNbt(doc(3, 0, 1, 0x61, 0, 0, 0, 1, 3, 0, 1, 0x62, 0, 0, 0, 2, 3, 0, 1, 0x61, 0, 0, 0, 3,
      8, 0, 1, 0x74, 0, 5, 0xef, 0xbb, 0xbf, 0xff, 0x41));
    expect([...read.root.keys()]).toEqual(['a', 'b', 't']);
    expect(read.root.get('a').value).toBe(3);
    // The byte-order mark is kept; the stray byte reads as U+FFFD.
    expect(read.root.get('t').value).toBe('\uFEFF\uFFFDA');
  });

  it('damaged gzip and an oversized document fail with the codec error', async () => {
    await fails(readNbt(new Uint8Array([0x1f, 0x8b, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8])));
    const truncated = gzipSync(new Uint8Array(100000));
    await fails(readNbt(truncated.subarray(0, truncated.length - 10)));
    await fails(gunzipBytes(gzipSync(new Uint8Array(70000)), 65536), NBT_TEXTS.tooLarge);
    expect((await gunzipBytes(gzipSync(new Uint8Array(65536)), 65536)).length).toBe(65536);
  });
});

describe('writing', () => {
  it('writes types, empty lists, longs and texts at their limits', async () => {
    const max = 2n ** 63n - 1n;
    const root = new Map([
      ['long', nbtTag.long(max)],
      ['min', nbtTag.long(-(2n ** 63n))],
      ['empty', nbtTag.list('compound', [])],
      ['ints', nbtTag.intArray([1, -1, 2 ** 32 + 5, 1.7])],
      ['longs', nbtTag.longArray([1n, -2n])],
      ['bytes', nbtTag.byteArray([-128, 127])],
      ['f', nbtTag.float(0.5)],
      ['d', nbtTag.double(-1e300)],
      ['short', nbtTag.short(-2)],
      ['byte', nbtTag.byte(-3)],
      ['list', nbtTag.list('end', [nbtTag.short(1), nbtTag.short(2)])],
      ['text', nbtTag.string('a'.repeat(65535))],
    ]);
    const bytes = await writeNbt('', root, false);
    // The empty list carries its element type: compound (10), count 0.
    const at = bytes.indexOf(0x65, 3) - 3; // "empty" begins 3 bytes after its type id
    expect([...bytes.subarray(at, at + 3 + 5 + 5)]).toEqual([9, 0, 5, 0x65, 0x6d, 0x70, 0x74, 0x79, 10, 0, 0, 0, 0]);
    const read = await readNbt(bytes);
    expect(read.root).toEqual(root);
    expect(read.root.get('long').value).toBe(max);
    expect(nbtNumber(read.root.get('long'))).toBe(9223372036854775807);
    expect(read.root.get('empty')).toEqual({ type: 'list', elem: 'compound', value: [] });
    expect([...read.root.get('ints').value]).toEqual([1, -1, 5, 1]);
    expect(read.root.get('list').elem).toBe('short');
    // And the other program agrees.
    const theirs = prismarine.simplify(prismarine.parseUncompressed(Buffer.from(bytes)));
    expect(theirs.text.length).toBe(65535);
    expect(theirs.bytes).toEqual([-128, 127]);
    expect(theirs.empty).toEqual([]);

    for (const text of ['a'.repeat(65536), 'ż'.repeat(32768)]) {
      await fails(writeNbt('', new Map([['t', nbtTag.string(text)]])), NBT_TEXTS.textTooLong);
      await fails(writeNbt('', new Map([[text, nbtTag.int(1)]])), NBT_TEXTS.textTooLong);
      await fails(writeNbt(text, new Map()), NBT_TEXTS.textTooLong);
    }
    expect((await writeNbt('', new Map([['t', nbtTag.string('ż'.repeat(32767) + 'a')]]), false)).length).toBe(3 + 1 + 3 + 2 + 65535 + 1);
  });

  it('grows its buffer for large documents', async () => {
    const big = new Int8Array(300000).map((_, i) => i % 256);
    const root = new Map([['big', nbtTag.byteArray(big)], ['after', nbtTag.string('end')]]);
    const read = await readNbt(await writeNbt('r', root));
    const got = read.root.get('big').value;
    expect(got).toBeInstanceOf(Int8Array);
    expect(Buffer.compare(Buffer.from(got.buffer, got.byteOffset, got.length), Buffer.from(big.buffer))).toBe(0);
    expect(nbtString(read.root.get('after'))).toBe('end');
  });
});

describe('writing and reading large and mixed documents', () => {
  // Longs in prismarine-nbt's form: [high, low] 32-bit halves.
  const halves = (v) => [Number(BigInt.asIntN(32, v >> 32n)), Number(BigInt.asIntN(32, v))];
  const texts = ['zażółć', '日本語', 'a😀b', 'a\uD800b', '\uDC00', 'x'.repeat(70), ''];
  const longs = [0n, 1n, -2n, 2n ** 63n - 1n, -(2n ** 63n), 0x0102030405060708n];
  const big = Int8Array.from({ length: 70000 }, (_, i) => (i * 7) % 256);

  it('writes what another program writes for texts, long arrays and large byte arrays', async () => {
    const ours = new Map();
    const theirs = {};
    texts.forEach((t, i) => {
      ours.set(`t${i}`, nbtTag.string(t));
      theirs[`t${i}`] = { type: 'string', value: t };
    });
    ours.set('big', nbtTag.byteArray(big));
    theirs.big = { type: 'byteArray', value: Array.from(big) };
    ours.set('longs', nbtTag.longArray(longs));
    theirs.longs = { type: 'longArray', value: longs.map(halves) };
    ours.set('after', nbtTag.byteArray(big.subarray(1, 65537)));
    theirs.after = { type: 'byteArray', value: Array.from(big.subarray(1, 65537)) };
    ours.set('ż', nbtTag.list('long', longs.map((v) => nbtTag.long(v))));
    theirs['ż'] = { type: 'list', value: { type: 'long', value: longs.map(halves) } };
    const expected = new Uint8Array(prismarine.writeUncompressed({ type: 'compound', name: 'dok', value: theirs }));
    expect(Buffer.compare(await writeNbt('dok', ours, false), expected)).toBe(0);
    expect(Buffer.compare(gunzipSync(await writeNbt('dok', ours)), expected)).toBe(0);

    // Read back from the middle of a larger buffer: the arrays come out whole and exact.
    const padded = new Uint8Array(expected.length + 5);
    padded.set(expected, 3);
    const read = await readNbt(padded.subarray(3, 3 + expected.length));
    expect(read.name).toBe('dok');
    expect([...read.root.get('longs').value]).toEqual(longs);
    expect(read.root.get('big').value).toEqual(big);
    expect(read.root.get('after').value).toEqual(big.subarray(1, 65537));
    // Lone surrogates were written as U+FFFD.
    const wellFormed = (t) => new TextDecoder().decode(new TextEncoder().encode(t));
    texts.forEach((t, i) => expect(read.root.get(`t${i}`).value).toBe(wellFormed(t)));
    expect(nbtList(read.root.get('ż')).map((t) => t.value)).toEqual(longs);
  });

  it('reads many short names and texts that share table places correctly, again and again', async () => {
    // More names than table places, of equal lengths, some differing in one letter.
    const root = new Map();
    for (let i = 0; i < 6000; i++) root.set(`k${i}`, nbtTag.string(i % 2 ? `v${i}` : `w${i}`));
    for (const name of ['Slot', 'Slou', 'slot', 'Count', 'Counu']) root.set(name, nbtTag.string(name.toUpperCase()));
    const bytes = await writeNbt('', root, false);
    for (let round = 0; round < 2; round++) expect((await readNbt(bytes)).root).toEqual(root);
  });
});

describe('accessors', () => {
  it('answer values of the right tags and nothing for others', () => {
    const rows = [
      [nbtTag.byte(1), 1, undefined, undefined, [], []],
      [nbtTag.double(2.5), 2.5, undefined, undefined, [], []],
      [nbtTag.long(5n), 5, undefined, undefined, [], []],
      [nbtTag.string('s'), undefined, 's', undefined, [], []],
      [nbtTag.intArray([1, 2]), undefined, undefined, undefined, [], [1, 2]],
      [nbtTag.byteArray([-1]), undefined, undefined, undefined, [], [-1]],
      [nbtTag.longArray([3n]), undefined, undefined, undefined, [], [3]],
      [nbtTag.list('int', [nbtTag.int(4), nbtTag.string('x')]), undefined, undefined, undefined, 2, [4, 0]],
      [nbtTag.compound({ a: nbtTag.int(1) }), undefined, undefined, 1, [], []],
      [undefined, undefined, undefined, undefined, [], []],
    ];
    for (const [tag, number, string, compoundSize, list, numbers] of rows) {
      expect(nbtNumber(tag)).toBe(number);
      expect(nbtString(tag)).toBe(string);
      expect(nbtCompound(tag)?.size).toBe(compoundSize);
      if (typeof list === 'number') expect(nbtList(tag).length).toBe(list);
      else expect(nbtList(tag)).toEqual(list);
      expect(nbtNumbers(tag)).toEqual(numbers);
    }
  });
});
