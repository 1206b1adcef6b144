// NBT documents (big-endian, as the game stores them): reading, writing, tags and accessors.
// A tag is {type, value}; a list tag also has `elem`, the type name of its elements.
// Values: numbers for byte/short/int/float/double, BigInt for long, Int8Array, Int32Array and
// BigInt64Array for the arrays, a text for string, an array of tags for list and a Map (insertion
// order) for compound.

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
};

// Decompressed documents larger than this are refused before they are held whole.
export const MAX_NBT_BYTES = 256 * 1024 * 1024;
export const MAX_NBT_DEPTH = 512;

// ---- gzip through the web view's compression streams --------------------------------------------

async function throughStream(bytes, stream, limit) {
  const writer = stream.writable.getWriter();
  // A failure shows on the reading side; these promises only must not go unhandled.
  writer.write(bytes).catch(() => {});
  writer.close().catch(() => {});
  const reader = stream.readable.getReader();
  const chunks = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {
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
  return throughStream(bytes, new CompressionStream('gzip'), Infinity);
}

// Fails with NbtError: the decompressor's text, or NBT_TEXTS.tooLarge past `limit` bytes.
export function gunzipBytes(bytes, limit = MAX_NBT_BYTES) {
  return throughStream(bytes, new DecompressionStream('gzip'), limit);
}

// ---- reading --------------------------------------------------------------------------------------

const utf8 = new TextDecoder('utf-8', { ignoreBOM: true });
// Fewest payload bytes of one element, by type id, so a count is checked before anything is made.
const MIN_SIZE = [0, 1, 2, 4, 8, 4, 8, 4, 2, 5, 1, 4, 4];

class Reader {
  constructor(bytes) {
    this.u8 = bytes;
    this.dv = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    this.p = 0;
    this.n = bytes.length;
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
    if (len < 48) {
      let s = '';
      for (let i = p; i < end; i++) {
        const c = u8[i];
        if (c > 0x7f) return utf8.decode(u8.subarray(p, end));
        s += String.fromCharCode(c);
      }
      return s;
    }
    return utf8.decode(u8.subarray(p, end));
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
        const c = this.count();
        this.need(c);
        const start = this.u8.byteOffset + this.p;
        this.p += c;
        return new Int8Array(this.u8.buffer.slice(start, start + c));
      }
      case 8:
        return this.string();
      case 10:
        return this.compound(depth);
      case 11: {
        const c = this.count();
        this.need(c * 4);
        const out = new Int32Array(c);
        let p = this.p;
        for (let i = 0; i < c; i++, p += 4) out[i] = dv.getInt32(p);
        this.p = p;
        return out;
      }
      case 12: {
        const c = this.count();
        this.need(c * 8);
        const out = new BigInt64Array(c);
        let p = this.p;
        for (let i = 0; i < c; i++, p += 8) out[i] = dv.getBigInt64(p);
        this.p = p;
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
      map.set(name, this.tag(t, depth + 1));
    }
  }
}

function readDocument(bytes) {
  const r = new Reader(bytes);
  if (r.n < 1 || bytes[0] !== 10) throw new NbtError(NBT_TEXTS.notNbt);
  r.p = 1;
  const name = r.string();
  const root = r.compound(0);
  return { name, root };
}

// Reads a whole document, gzip-compressed or not: {name, root} with root a Map of tags.
export async function readNbt(bytes) {
  let data = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  if (data.length >= 2 && data[0] === 0x1f && data[1] === 0x8b) data = await gunzipBytes(data);
  return readDocument(data);
}

// The same for bytes known to be uncompressed (no await).
export function readNbtUncompressed(bytes) {
  return readDocument(bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes));
}

// ---- writing --------------------------------------------------------------------------------------

const utf8Encoder = new TextEncoder();

class Writer {
  constructor() {
    this.buf = new Uint8Array(65536);
    this.dv = new DataView(this.buf.buffer);
    this.p = 0;
  }

  ensure(k) {
    const want = this.p + k;
    if (want <= this.buf.length) return;
    let cap = this.buf.length;
    while (cap < want) cap *= 2;
    const next = new Uint8Array(cap);
    next.set(this.buf.subarray(0, this.p));
    this.buf = next;
    this.dv = new DataView(next.buffer);
  }

  string(text) {
    const s = String(text);
    const len = s.length;
    if (len <= 65535) {
      this.ensure(len + 2);
      const buf = this.buf;
      let p = this.p + 2;
      let i = 0;
      for (; i < len; i++) {
        const c = s.charCodeAt(i);
        if (c > 0x7f) break;
        buf[p++] = c;
      }
      if (i === len) {
        buf[this.p] = len >> 8;
        buf[this.p + 1] = len & 0xff;
        this.p = p;
        return;
      }
    }
    const bytes = utf8Encoder.encode(s);
    if (bytes.length > 65535) throw new NbtError(NBT_TEXTS.textTooLong);
    this.ensure(bytes.length + 2);
    this.buf[this.p] = bytes.length >> 8;
    this.buf[this.p + 1] = bytes.length & 0xff;
    this.buf.set(bytes, this.p + 2);
    this.p += bytes.length + 2;
  }

  payload(id, tag) {
    const v = tag.value;
    switch (id) {
      case 1:
        this.ensure(1);
        this.dv.setInt8(this.p, v);
        this.p += 1;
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
        this.ensure(4 + n);
        this.dv.setInt32(this.p, n);
        this.p += 4;
        if (ArrayBuffer.isView(v)) {
          this.buf.set(new Uint8Array(v.buffer, v.byteOffset, n), this.p);
        } else {
          for (let i = 0; i < n; i++) this.buf[this.p + i] = v[i];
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
        for (const item of items) this.payload(TYPE_ID[item.type], item);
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
        for (let i = 0; i < n; i++, p += 8) dv.setBigInt64(p, toBigInt(v[i]));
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

// The whole document in a buffer that may be longer than it.
function writeDocument(rootName, rootMap) {
  const w = new Writer();
  // Room for the large arrays at the top from the start, so they are not copied as the buffer grows.
  let hint = 0;
  if (rootMap instanceof Map) {
    rootMap.forEach((tag) => {
      if (ArrayBuffer.isView(tag?.value)) hint += tag.value.byteLength;
    });
  }
  if (hint) w.ensure(hint + 65536);
  w.ensure(1);
  w.buf[w.p++] = 10;
  w.string(rootName ?? '');
  w.compound(rootMap);
  return w.buf.subarray(0, w.p);
}

// The bytes of an uncompressed document (no await).
export function writeNbtUncompressed(rootName, rootMap) {
  return writeDocument(rootName, rootMap).slice();
}

// The bytes of a document whose root is a compound with that name and entries; gzip unless told not to.
export async function writeNbt(rootName, rootMap, compress = true) {
  return compress ? gzipBytes(writeDocument(rootName, rootMap)) : writeNbtUncompressed(rootName, rootMap);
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
