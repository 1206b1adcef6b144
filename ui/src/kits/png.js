// PNG encoding of RGBA8 pictures (zlib with fixed-Huffman deflate), byte-exact and synchronous.

const CRC_TABLE = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

export function crc32(bytes, start = 0, end = bytes.length) {
  let c = 0xffffffff;
  for (let i = start; i < end; i++) c = CRC_TABLE[(c ^ bytes[i]) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

export function adler32(bytes) {
  let a = 1;
  let b = 0;
  for (let i = 0; i < bytes.length; i++) {
    a = (a + bytes[i]) % 65521;
    b = (b + a) % 65521;
  }
  return ((b << 16) | a) >>> 0;
}

const LEN_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
const LEN_EXTRA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
const DIST_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073,
  4097, 6145, 8193, 12289, 16385, 24577];
const DIST_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];

class BitWriter {
  constructor(capacity) {
    this.buf = new Uint8Array(Math.max(64, capacity));
    this.pos = 0;
    this.bit = 0;
    this.nbits = 0;
  }

  ensure(n) {
    if (this.pos + n <= this.buf.length) return;
    const next = new Uint8Array(Math.max(this.buf.length * 2, this.pos + n));
    next.set(this.buf.subarray(0, this.pos));
    this.buf = next;
  }

  // Bits of the value, least significant first.
  bits(value, n) {
    this.bit |= value << this.nbits;
    this.nbits += n;
    this.ensure(4);
    while (this.nbits >= 8) {
      this.buf[this.pos++] = this.bit & 255;
      this.bit >>>= 8;
      this.nbits -= 8;
    }
  }

  // A Huffman code, most significant bit first.
  code(value, n) {
    let rev = 0;
    for (let i = 0; i < n; i++) rev |= ((value >> i) & 1) << (n - 1 - i);
    this.bits(rev, n);
  }

  finish() {
    if (this.nbits > 0) {
      this.ensure(1);
      this.buf[this.pos++] = this.bit & 255;
      this.bit = 0;
      this.nbits = 0;
    }
    return this.buf.subarray(0, this.pos);
  }
}

function literal(w, v) {
  if (v < 144) w.code(0x30 + v, 8);
  else if (v < 256) w.code(0x190 + v - 144, 9);
  else if (v < 280) w.code(v - 256, 7);
  else w.code(0xc0 + v - 280, 8);
}

function lengthCode(len) {
  let i = LEN_BASE.length - 1;
  while (LEN_BASE[i] > len) i--;
  return i;
}

function distCode(dist) {
  let i = DIST_BASE.length - 1;
  while (DIST_BASE[i] > dist) i--;
  return i;
}

const WINDOW = 32768;
const MAX_CHAIN = 64;

// Raw deflate: one final block with the fixed codes and LZ77 matches.
export function deflateRaw(data) {
  const w = new BitWriter((data.length >> 1) + 16);
  w.bits(1, 1);
  w.bits(1, 2);
  const head = new Int32Array(1 << 15).fill(-1);
  const prev = new Int32Array(Math.max(1, data.length)).fill(-1);
  const hash = (i) => ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & 0x7fff;
  const insert = (i) => {
    if (i + 2 >= data.length) return;
    const h = hash(i);
    prev[i] = head[h];
    head[h] = i;
  };
  let i = 0;
  while (i < data.length) {
    let bestLen = 0;
    let bestDist = 0;
    if (i + 2 < data.length) {
      let j = head[hash(i)];
      let chain = 0;
      const maxLen = Math.min(258, data.length - i);
      while (j >= 0 && i - j <= WINDOW && chain++ < MAX_CHAIN) {
        let len = 0;
        while (len < maxLen && data[j + len] === data[i + len]) len++;
        if (len > bestLen) {
          bestLen = len;
          bestDist = i - j;
          if (len === maxLen) break;
        }
        j = prev[j];
      }
    }
    if (bestLen >= 3) {
      const lc = lengthCode(bestLen);
      literal(w, 257 + lc);
      if (LEN_EXTRA[lc]) w.bits(bestLen - LEN_BASE[lc], LEN_EXTRA[lc]);
      const dc = distCode(bestDist);
      w.code(dc, 5);
      if (DIST_EXTRA[dc]) w.bits(bestDist - DIST_BASE[dc], DIST_EXTRA[dc]);
      for (let k = 0; k < bestLen; k++) insert(i + k);
      i += bestLen;
    } else {
      literal(w, data[i]);
      insert(i);
      i++;
    }
  }
  literal(w, 256);
  return w.finish();
}

export function zlibCompress(data) {
  const raw = deflateRaw(data);
  const out = new Uint8Array(raw.length + 6);
  out[0] = 0x78;
  out[1] = 0x01;
  out.set(raw, 2);
  const a = adler32(data);
  out[raw.length + 2] = a >>> 24;
  out[raw.length + 3] = (a >>> 16) & 255;
  out[raw.length + 4] = (a >>> 8) & 255;
  out[raw.length + 5] = a & 255;
  return out;
}

function chunk(type, body) {
  const out = new Uint8Array(body.length + 12);
  const dv = new DataView(out.buffer);
  dv.setUint32(0, body.length);
  for (let i = 0; i < 4; i++) out[4 + i] = type.charCodeAt(i);
  out.set(body, 8);
  dv.setUint32(8 + body.length, crc32(out, 4, 8 + body.length));
  return out;
}

// A PNG file of an RGBA8 picture (colour type 6, no interlace, filter "none" on every row).
export function encodePng(width, height, rgba) {
  if (!(width > 0 && height > 0) || rgba.length !== width * height * 4) {
    throw new Error(`Nieprawidłowy obraz ${width}×${height}`);
  }
  const header = new Uint8Array(13);
  const hv = new DataView(header.buffer);
  hv.setUint32(0, width);
  hv.setUint32(4, height);
  header.set([8, 6, 0, 0, 0], 8);
  const stride = width * 4;
  const raw = new Uint8Array((stride + 1) * height);
  for (let y = 0; y < height; y++) raw.set(rgba.subarray(y * stride, (y + 1) * stride), y * (stride + 1) + 1);
  const parts = [
    new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk('IHDR', header),
    chunk('IDAT', zlibCompress(raw)),
    chunk('IEND', new Uint8Array(0)),
  ];
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

const B64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';

// Standard padded Base64.
export function toBase64(bytes) {
  let out = '';
  let i = 0;
  for (; i + 2 < bytes.length; i += 3) {
    const n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += B64[n >> 18] + B64[(n >> 12) & 63] + B64[(n >> 6) & 63] + B64[n & 63];
  }
  if (i < bytes.length) {
    const n = (bytes[i] << 16) | ((bytes[i + 1] ?? 0) << 8);
    out += B64[n >> 18] + B64[(n >> 12) & 63];
    out += i + 1 < bytes.length ? `${B64[(n >> 6) & 63]}=` : '==';
  }
  return out;
}

export const pngBase64 = (width, height, rgba) => toBase64(encodePng(width, height, rgba));

export const pngDataUrl = (width, height, rgba) => `data:image/png;base64,${pngBase64(width, height, rgba)}`;
