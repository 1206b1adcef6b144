// NBT documents (big-endian, as the game stores them): reading, writing, tags and accessors.
// A tag is {type, value}; a list tag also has `elem`, the type name of its elements.
// Values: numbers for byte/short/int/float/double, BigInt for long, Int8Array, Int32Array and
// BigInt64Array for the arrays, a text for string, an array of tags for list and a Map (insertion
// order) for compound. Byte arrays read from a document are views over its (decompressed) bytes.
import { pageTurn } from './pageTurn.js';

export const nbtTagTypes = [
  'end', 'byte', 'short', 'int', 'long', 'float', 'double',
  'byteArray', 'string', 'list', 'compound', 'intArray', 'longArray',
];

const TYPE_ID = Object.fromEntries(nbtTagTypes.map((name, id) => [name, id]));

// Every failure of the codec is one of these; its message is shown to the user as it is.
export class NbtError extends Error {
  constructor(message) {
    super(message);
    this.name = 'NbtError';
  }
}

export const NBT_TEXTS = {
  notNbt: 'To nie jest plik NBT (brak głównego zestawu).',
  tooDeep: 'Plik NBT zbyt głęboko zagnieżdżony.',
  badLength: 'Uszkodzony plik NBT (zła długość).',
  unknownType: 'Uszkodzony plik NBT (nieznany typ).',
  damaged: 'Uszkodzony plik NBT.',
  truncated: 'Uszkodzony plik NBT (dane urywają się przedwcześnie).',
  textTooLong: 'Za długi tekst w NBT.',
  tooLarge: 'Plik jest za duży po rozpakowaniu (ponad 256 MB).',
  fileTooLarge: 'Plik jest za duży (ponad 256 MB).',
  tooMany: 'Plik NBT ma za dużo elementów (ponad 256 MB w pamięci).',
};

// Decompressed documents larger than this are refused before they are held whole.
export const MAX_NBT_BYTES = 256 * 1024 * 1024;
export const MAX_NBT_DEPTH = 512;

// What the reader may build, in estimated bytes of memory: a few bytes of a file can stand for a
// large object (an empty compound is one byte), so a document is refused once the values made of it
// would pass this, before the list that passes it is made.
export const MAX_NBT_COST = 256 * 1024 * 1024;
// Bytes a tag with its value takes in the engine, by type id, as measured in Node's RSS (a tag
// object and its number, a compound's map, a list's array, a typed array's object: an empty one
// costs some 300 bytes); an entry of a compound's map; a slot of a list's array. The elements of int
// and long arrays come on top, and past 64 bytes the buffer they are kept in (`arrayExtra`); so do
// the characters of a text that is not one of the short shared ones (`textExtra`). Byte arrays are
// views over the document's bytes.
const COST = [0, 80, 80, 80, 96, 80, 96, 184, 64, 150, 280, 304, 304];
const ENTRY_COST = 96;
const SLOT_COST = 8;
const HEAP_ARRAY_BYTES = 64;
const BUFFER_COST = 176;
const arrayExtra = (bytes) => bytes + (bytes > HEAP_ARRAY_BYTES ? BUFFER_COST : 0);
const textExtra = (text) => 32 + 2 * text.length;

// ---- gzip through the web view's compression streams --------------------------------------------

// The stream takes its input this much at a time, and the page gets its turn between pieces once
// this long has passed: a large file goes through in many short steps instead of one long one.
const STREAM_PIECE = 256 * 1024;
const STREAM_TURN_MS = 25;

async function throughStream(pieces, stream, limit) {
  const writer = stream.writable.getWriter();
  let stopped = false;
  // A failure shows on the reading side; the writing only must not go unhandled.
  const write = async () => {
    let turn = performance.now();
    for (const piece of pieces) {
      for (let at = 0; at < piece.length && !stopped; at += STREAM_PIECE) {
        await writer.write(piece.subarray(at, at + STREAM_PIECE));
        if (performance.now() - turn >= STREAM_TURN_MS) {
          await pageTurn();
          turn = performance.now();
        }
      }
    }
    await writer.close();
  };
  write().catch(() => {});
  const reader = stream.readable.getReader();
  const chunks = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {
        stopped = true;
        reader.cancel().catch(() => {});
        throw new NbtError(NBT_TEXTS.tooLarge);
      }
      chunks.push(value);
    }
  } catch (e) {
    if (e instanceof NbtError) throw e;
    throw new NbtError(String(e?.message || e));
  }
  if (chunks.length === 1) return chunks[0];
  const out = new Uint8Array(total);
  let at = 0;
  for (const c of chunks) {
    out.set(c, at);
    at += c.length;
  }
  return out;
}

export function gzipBytes(bytes) {
  return throughStream([bytes], new CompressionStream('gzip'), Infinity);
}

// One gzip member of the pieces one after another.
function gzipPieces(pieces) {
  return throughStream(pieces, new CompressionStream('gzip'), Infinity);
}

// Fails with NbtError: the decompressor's text, or NBT_TEXTS.tooLarge past `limit` bytes.
export function gunzipBytes(bytes, limit = MAX_NBT_BYTES) {
  return throughStream([bytes], new DecompressionStream('gzip'), limit);
}

// ---- reading --------------------------------------------------------------------------------------

const utf8 = new TextDecoder('utf-8', { ignoreBOM: true });
// Fewest payload bytes of one element, by type id, so a count is checked before anything is made.
const MIN_SIZE = [0, 1, 2, 4, 8, 4, 8, 4, 2, 5, 1, 4, 4];
const LITTLE = new Uint8Array(new Uint16Array([1]).buffer)[0] === 1;

// Copies `count` 8-byte elements, reversing the byte order of each (big-endian <-> this machine).
function swapCopy8(from, at, to, p, count) {
  if (!LITTLE) {
    to.set(from.subarray(at, at + count * 8), p);
    return;
  }
  const end = at + count * 8;
  for (; at < end; at += 8, p += 8) {
    to[p] = from[at + 7];
    to[p + 1] = from[at + 6];
    to[p + 2] = from[at + 5];
    to[p + 3] = from[at + 4];
    to[p + 4] = from[at + 3];
    to[p + 5] = from[at + 2];
    to[p + 6] = from[at + 1];
    to[p + 7] = from[at];
  }
}

const CACHED_LEN = 40;
// Whether the reader gives a text back from its table of short ASCII texts (charged as the tag only).
const isSharedText = (text) => text.length <= CACHED_LEN && !/[^\x00-\x7f]/.test(text);
const CACHE_SLOTS = 4096;
const textCache = new Array(CACHE_SLOTS).fill(undefined);

function asciiText(u8, p, end) {
  let s = '';
  for (let i = p; i < end; i++) s += String.fromCharCode(u8[i]);
  return s;
}

class Reader {
  constructor(bytes) {
    this.u8 = bytes;
    this.dv = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    this.p = 0;
    this.n = bytes.length;
    this.left = MAX_NBT_COST;
  }

  charge(cost) {
    this.left -= cost;
    if (this.left < 0) throw new NbtError(NBT_TEXTS.tooMany);
  }

  need(k) {
    if (this.n - this.p < k) throw new NbtError(NBT_TEXTS.truncated);
  }

  count() {
    this.need(4);
    const c = this.dv.getInt32(this.p);
    this.p += 4;
    if (c < 0 || c > this.n) throw new NbtError(NBT_TEXTS.badLength);
    return c;
  }

  string() {
    this.need(2);
    const u8 = this.u8;
    let p = this.p;
    const len = (u8[p] << 8) | u8[p + 1];
    p += 2;
    if (this.n - p < len) throw new NbtError(NBT_TEXTS.truncated);
    const end = p + len;
    this.p = end;
    if (len <= CACHED_LEN) {
      // Short ASCII texts (names, ids) repeat: the same string comes back from a small table.
      let h = len;
      for (let i = p; i < end; i++) {
        const c = u8[i];
        if (c > 0x7f) return this.text(p, end);
        h = (Math.imul(h, 31) + c) | 0;
      }
      const slot = (h ^ (h >>> 13)) & (CACHE_SLOTS - 1);
      const hit = textCache[slot];
      if (hit !== undefined && hit.length === len) {
        let i = 0;
        while (i < len && hit.charCodeAt(i) === u8[p + i]) i++;
        if (i === len) return hit;
      }
      const text = len < 16 ? asciiText(u8, p, end) : utf8.decode(u8.subarray(p, end));
      textCache[slot] = text;
      return text;
    }
    return this.text(p, end);
  }

  // A text of its own, charged by its characters.
  text(p, end) {
    const text = utf8.decode(this.u8.subarray(p, end));
    this.charge(textExtra(text));
    return text;
  }

  // One whole tag of a type at a depth.
  tag(type, depth) {
    if (depth > MAX_NBT_DEPTH) throw new NbtError(NBT_TEXTS.tooDeep);
    if (type === 9) return this.list(depth);
    return { type: nbtTagTypes[type], value: this.payload(type, depth) };
  }

  // The value of a tag other than a list; the caller has checked the depth.
  payload(type, depth) {
    const dv = this.dv;
    let v;
    switch (type) {
      case 1:
        this.need(1);
        return dv.getInt8(this.p++);
      case 2:
        this.need(2);
        v = dv.getInt16(this.p);
        this.p += 2;
        return v;
      case 3:
        this.need(4);
        v = dv.getInt32(this.p);
        this.p += 4;
        return v;
      case 4:
        this.need(8);
        v = dv.getBigInt64(this.p);
        this.p += 8;
        return v;
      case 5:
        this.need(4);
        v = dv.getFloat32(this.p);
        this.p += 4;
        return v;
      case 6:
        this.need(8);
        v = dv.getFloat64(this.p);
        this.p += 8;
        return v;
      case 7: {
        // A view over the document's bytes: no copy of what is usually the largest part.
        const c = this.count();
        this.need(c);
        const start = this.u8.byteOffset + this.p;
        this.p += c;
        return new Int8Array(this.u8.buffer, start, c);
      }
      case 8:
        return this.string();
      case 10:
        return this.compound(depth);
      case 11: {
        const c = this.count();
        this.need(c * 4);
        this.charge(arrayExtra(c * 4));
        const out = new Int32Array(c);
        let p = this.p;
        for (let i = 0; i < c; i++, p += 4) out[i] = dv.getInt32(p);
        this.p = p;
        return out;
      }
      case 12: {
        const c = this.count();
        this.need(c * 8);
        this.charge(arrayExtra(c * 8));
        const out = new BigInt64Array(c);
        // A small array is kept inside the engine's heap until its buffer is asked for.
        if (c * 8 <= HEAP_ARRAY_BYTES) for (let i = 0; i < c; i++) out[i] = dv.getBigInt64(this.p + i * 8);
        else swapCopy8(this.u8, this.p, new Uint8Array(out.buffer), 0, c);
        this.p += c * 8;
        return out;
      }
      default:
        throw new NbtError(NBT_TEXTS.damaged);
    }
  }

  list(depth) {
    this.need(1);
    let elem = this.u8[this.p++];
    if (elem > 12) elem = 0;
    const c = this.count();
    const tag = { type: 'list', elem: nbtTagTypes[elem], value: [] };
    if (c === 0) return tag;
    if (elem === 0) throw new NbtError(NBT_TEXTS.damaged);
    if (depth + 1 > MAX_NBT_DEPTH) throw new NbtError(NBT_TEXTS.tooDeep);
    this.need(c * MIN_SIZE[elem]);
    // Every element is charged before any is made; what an element holds is charged as it is read.
    this.charge(c * (SLOT_COST + COST[elem]));
    const name = nbtTagTypes[elem];
    const items = new Array(c);
    if (elem === 9) {
      for (let i = 0; i < c; i++) items[i] = this.list(depth + 1);
    } else {
      for (let i = 0; i < c; i++) items[i] = { type: name, value: this.payload(elem, depth + 1) };
    }
    tag.value = items;
    return tag;
  }

  compound(depth) {
    const map = new Map();
    const u8 = this.u8;
    for (;;) {
      if (this.p >= this.n) throw new NbtError(NBT_TEXTS.truncated);
      const t = u8[this.p++];
      if (t === 0) return map;
      if (t > 12) throw new NbtError(NBT_TEXTS.unknownType);
      const name = this.string();
      this.charge(ENTRY_COST + COST[t]);
      map.set(name, this.tag(t, depth + 1));
    }
  }
}

function readDocument(bytes) {
  const r = new Reader(bytes);
  if (r.n < 1 || bytes[0] !== 10) throw new NbtError(NBT_TEXTS.notNbt);
  r.p = 1;
  r.charge(COST[10]);
  const name = r.string();
  const root = r.compound(0);
  return { name, root };
}

// Reads a whole document, gzip-compressed or not: {name, root} with root a Map of tags.
export async function readNbt(bytes) {
  let data = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  // The core refuses larger files with the same text before it reads them.
  if (data.length > MAX_NBT_BYTES) throw new NbtError(NBT_TEXTS.fileTooLarge);
  if (data.length >= 2 && data[0] === 0x1f && data[1] === 0x8b) data = await gunzipBytes(data);
  return readDocument(data);
}

// The same for bytes known to be uncompressed (no await).
export function readNbtUncompressed(bytes) {
  return readDocument(bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes));
}

// ---- writing --------------------------------------------------------------------------------------

const utf8Encoder = new TextEncoder();
// Byte arrays from this size on are not copied into the writer's buffer but kept as their own piece.
const OWN_PIECE = 65536;

// Writes a document as a list of pieces: runs of its own buffer and the large byte arrays as they are,
// so the largest part of a schematic is copied once at most (into the uncompressed bytes) or not at
// all (straight into the compressor).
class Writer {
  constructor() {
    this.buf = new Uint8Array(65536);
    this.dv = new DataView(this.buf.buffer);
    this.p = 0;
    this.start = 0; // where the run not yet in `pieces` begins
    this.pieces = [];
    this.size = 0;
  }

  ensure(k) {
    if (this.p + k <= this.buf.length) return;
    // Only the open run moves to the new buffer; earlier runs stay where they are.
    const open = this.buf.subarray(this.start, this.p);
    let cap = Math.max(65536, this.buf.length);
    while (cap < open.length + k) cap *= 2;
    const next = new Uint8Array(cap);
    next.set(open);
    this.buf = next;
    this.dv = new DataView(next.buffer);
    this.p = open.length;
    this.start = 0;
  }

  // Closes the open run as a piece.
  cut() {
    if (this.p > this.start) {
      this.pieces.push(this.buf.subarray(this.start, this.p));
      this.size += this.p - this.start;
    }
    this.start = this.p;
  }

  done() {
    this.cut();
    return this.pieces;
  }

  string(text) {
    const s = String(text);
    const len = s.length;
    if (len > 65535) throw new NbtError(NBT_TEXTS.textTooLong);
    this.ensure(len + 2);
    const buf = this.buf;
    const start = this.p;
    let p = start + 2;
    let i = 0;
    for (; i < len; i++) {
      const c = s.charCodeAt(i);
      if (c > 0x7f) break;
      buf[p++] = c;
    }
    if (i < len) {
      // The rest after the ASCII part, encoded in place: at most 3 bytes for each UTF-16 unit.
      const rest = i ? s.slice(i) : s;
      this.p = p;
      this.ensure(rest.length * 3);
      const at = p - start;
      const moved = this.buf;
      const base = this.p - at;
      p = this.p + utf8Encoder.encodeInto(rest, moved.subarray(this.p)).written;
      const n = p - base - 2;
      if (n > 65535) throw new NbtError(NBT_TEXTS.textTooLong);
      moved[base] = n >> 8;
      moved[base + 1] = n & 0xff;
      this.p = p;
      return;
    }
    buf[start] = len >> 8;
    buf[start + 1] = len & 0xff;
    this.p = p;
  }

  payload(id, tag) {
    const v = tag.value;
    switch (id) {
      case 1:
        this.ensure(1);
        this.buf[this.p++] = v;
        return;
      case 2:
        this.ensure(2);
        this.dv.setInt16(this.p, v);
        this.p += 2;
        return;
      case 3:
        this.ensure(4);
        this.dv.setInt32(this.p, v);
        this.p += 4;
        return;
      case 4:
        this.ensure(8);
        this.dv.setBigInt64(this.p, toBigInt(v));
        this.p += 8;
        return;
      case 5:
        this.ensure(4);
        this.dv.setFloat32(this.p, v);
        this.p += 4;
        return;
      case 6:
        this.ensure(8);
        this.dv.setFloat64(this.p, v);
        this.p += 8;
        return;
      case 7: {
        const n = v.length;
        const view = ArrayBuffer.isView(v);
        if (view && n >= OWN_PIECE) {
          this.ensure(4);
          this.dv.setInt32(this.p, n);
          this.p += 4;
          this.cut();
          this.pieces.push(new Uint8Array(v.buffer, v.byteOffset, n));
          this.size += n;
          return;
        }
        this.ensure(4 + n);
        this.dv.setInt32(this.p, n);
        this.p += 4;
        if (view) {
          this.buf.set(new Uint8Array(v.buffer, v.byteOffset, n), this.p);
        } else {
          const buf = this.buf;
          const p = this.p;
          for (let i = 0; i < n; i++) buf[p + i] = v[i];
        }
        this.p += n;
        return;
      }
      case 8:
        this.string(v);
        return;
      case 9: {
        const items = v || [];
        const elem = items.length ? TYPE_ID[items[0].type] : TYPE_ID[tag.elem] ?? 0;
        this.ensure(5);
        this.buf[this.p] = elem;
        this.dv.setInt32(this.p + 1, items.length);
        this.p += 5;
        for (let i = 0; i < items.length; i++) this.payload(TYPE_ID[items[i].type], items[i]);
        return;
      }
      case 10:
        this.compound(v);
        return;
      case 11: {
        const n = v.length;
        this.ensure(4 + n * 4);
        const dv = this.dv;
        let p = this.p;
        dv.setInt32(p, n);
        p += 4;
        for (let i = 0; i < n; i++, p += 4) dv.setInt32(p, v[i]);
        this.p = p;
        return;
      }
      case 12: {
        const n = v.length;
        this.ensure(4 + n * 8);
        const dv = this.dv;
        let p = this.p;
        dv.setInt32(p, n);
        p += 4;
        if (v instanceof BigInt64Array || v instanceof BigUint64Array) {
          swapCopy8(new Uint8Array(v.buffer, v.byteOffset, n * 8), 0, this.buf, p, n);
          p += n * 8;
        } else {
          for (let i = 0; i < n; i++, p += 8) dv.setBigInt64(p, toBigInt(v[i]));
        }
        this.p = p;
        return;
      }
      default:
        throw new NbtError(NBT_TEXTS.damaged);
    }
  }

  compound(map) {
    if (map instanceof Map) map.forEach(this.entry, this);
    else for (const [name, tag] of Object.entries(map || {})) this.entry(tag, name);
    this.ensure(1);
    this.buf[this.p++] = 0;
  }

  entry(tag, name) {
    const id = TYPE_ID[tag.type];
    if (!id) throw new NbtError(NBT_TEXTS.damaged);
    this.ensure(1);
    this.buf[this.p++] = id;
    this.string(name);
    this.payload(id, tag);
  }
}

function toBigInt(v) {
  if (typeof v === 'bigint') return BigInt.asIntN(64, v);
  const n = Number(v);
  return Number.isFinite(n) ? BigInt.asIntN(64, BigInt(Math.trunc(n))) : 0n;
}

// The pieces of a whole document and their total size.
function writeDocument(rootName, rootMap) {
  const w = new Writer();
  w.ensure(1);
  w.buf[w.p++] = 10;
  w.string(rootName ?? '');
  w.compound(rootMap);
  const pieces = w.done();
  return { pieces, size: w.size };
}

function joinPieces({ pieces, size }) {
  const out = new Uint8Array(size);
  let at = 0;
  for (const piece of pieces) {
    out.set(piece, at);
    at += piece.length;
  }
  return out;
}

// The bytes of an uncompressed document (no await).
export function writeNbtUncompressed(rootName, rootMap) {
  return joinPieces(writeDocument(rootName, rootMap));
}

// The bytes of a document whose root is a compound with that name and entries; gzip unless told not to.
// Large byte arrays of the tags are read while the promise is pending: they must not change meanwhile.
export async function writeNbt(rootName, rootMap, compress = true) {
  if (!compress) return writeNbtUncompressed(rootName, rootMap);
  return gzipPieces(writeDocument(rootName, rootMap).pieces);
}

// ---- tags and accessors ---------------------------------------------------------------------------

export const nbtTag = {
  byte: (v) => ({ type: 'byte', value: Number(v) }),
  short: (v) => ({ type: 'short', value: Number(v) }),
  int: (v) => ({ type: 'int', value: Number(v) }),
  long: (v) => ({ type: 'long', value: toBigInt(v) }),
  float: (v) => ({ type: 'float', value: Number(v) }),
  double: (v) => ({ type: 'double', value: Number(v) }),
  string: (v) => ({ type: 'string', value: String(v) }),
  byteArray: (v) => ({ type: 'byteArray', value: v instanceof Int8Array ? v : Int8Array.from(v) }),
  intArray: (v) => ({ type: 'intArray', value: Int32Array.from(v, (x) => Number(x) | 0) }),
  longArray: (v) => ({ type: 'longArray', value: BigInt64Array.from(v, toBigInt) }),
  list: (elem, tags) => ({ type: 'list', elem: tags.length ? tags[0].type : elem, value: tags }),
  compound: (map) => ({ type: 'compound', value: map instanceof Map ? map : new Map(Object.entries(map || {})) }),
};

const NUMERIC = new Set(['byte', 'short', 'int', 'float', 'double']);

export function nbtNumber(tag) {
  if (!tag) return undefined;
  if (NUMERIC.has(tag.type)) return tag.value;
  if (tag.type === 'long') return Number(tag.value);
  return undefined;
}

export function nbtString(tag) {
  return tag && tag.type === 'string' ? tag.value : undefined;
}

export function nbtCompound(tag) {
  return tag && tag.type === 'compound' ? tag.value : undefined;
}

export function nbtList(tag) {
  return tag && tag.type === 'list' ? tag.value : [];
}

export function nbtNumbers(tag) {
  if (!tag) return [];
  switch (tag.type) {
    case 'intArray':
    case 'byteArray':
      return Array.from(tag.value);
    case 'longArray':
      return Array.from(tag.value, Number);
    case 'list':
      return tag.value.map((t) => nbtNumber(t) ?? 0);
    default:
      return [];
  }
}

// What reading a tag back charges against MAX_NBT_COST (as a list element, without the slot).
export function nbtCost(tag) {
  switch (tag.type) {
    case 'list': {
      let cost = COST[9];
      for (const item of tag.value) cost += SLOT_COST + nbtCost(item);
      return cost;
    }
    case 'compound':
      return COST[10] + nbtMapCost(tag.value);
    case 'intArray':
      return COST[11] + arrayExtra(tag.value.length * 4);
    case 'longArray':
      return COST[12] + arrayExtra(tag.value.length * 8);
    case 'string':
      return COST[8] + (isSharedText(tag.value) ? 0 : textExtra(tag.value));
    default:
      return COST[TYPE_ID[tag.type]] ?? 0;
  }
}

// The same for the entries of a compound's map.
export function nbtMapCost(map) {
  let cost = 0;
  for (const [name, tag] of map) cost += ENTRY_COST + (isSharedText(name) ? 0 : textExtra(name)) + nbtCost(tag);
  return cost;
}

export const NBT_LIST_SLOT_COST = SLOT_COST;
export const NBT_ENTRY_COST = ENTRY_COST;

// A deep copy of a tag (arrays and maps are not shared).
export function nbtClone(tag) {
  switch (tag.type) {
    case 'byteArray':
    case 'intArray':
    case 'longArray':
      return { type: tag.type, value: tag.value.slice() };
    case 'list':
      return { type: 'list', elem: tag.elem, value: tag.value.map(nbtClone) };
    case 'compound':
      return { type: 'compound', value: nbtCloneMap(tag.value) };
    default:
      return { type: tag.type, value: tag.value };
  }
}

export function nbtCloneMap(map) {
  const out = new Map();
  for (const [k, v] of map) out.set(k, nbtClone(v));
  return out;
}
