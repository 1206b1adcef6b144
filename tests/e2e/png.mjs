// A small PNG encoder (8-bit RGBA) and decoder (no interlacing) for fixtures, screenshots and game textures.
import zlib from 'node:zlib';

const CRC = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});
const crc32 = (buf) => {
  let c = -1;
  for (const b of buf) c = CRC[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
};

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// rgba: width × height × 4 bytes.
export function encodePng(width, height, rgba) {
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) Buffer.from(rgba.buffer, rgba.byteOffset + y * width * 4, width * 4).copy(raw, y * (width * 4 + 1) + 1);
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8; ihdr[9] = 6;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

export function pngOf(width, height, fill) {
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) rgba.set(fill(x, y), (y * width + x) * 4);
  return encodePng(width, height, rgba);
}

export const dataUrl = (png) => `data:image/png;base64,${png.toString('base64')}`;

const CHANNELS = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

// Gives {width, height, rgba} of any non-interlaced PNG: grey, RGB, palette (with tRNS), grey with
// alpha or RGBA, at 1 to 16 bits a sample (16-bit samples keep their high byte).
export function decodePng(buf) {
  let pos = 8;
  let width = 0; let height = 0; let type = 6; let depth = 8;
  let palette = null; let trns = null;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const t = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (t === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4); depth = data[8]; type = data[9];
      if (data[12] !== 0 || !CHANNELS[type] || ![1, 2, 4, 8, 16].includes(depth)) throw new Error('unsupported PNG');
    } else if (t === 'PLTE') palette = data;
    else if (t === 'tRNS') trns = data;
    else if (t === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  if (type === 3 && !palette) throw new Error('PNG palette missing');
  const bits = CHANNELS[type] * depth;
  const bpp = Math.max(1, bits >> 3);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = Math.ceil((width * bits) / 8);
  const cur = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= bpp ? cur[y * stride + x - bpp] : 0;
      const b = y > 0 ? cur[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? cur[(y - 1) * stride + x - bpp] : 0;
      let p;
      if (f === 0) p = 0;
      else if (f === 1) p = a;
      else if (f === 2) p = b;
      else if (f === 3) p = (a + b) >> 1;
      else {
        const pa = Math.abs(b - c); const pb = Math.abs(a - c); const pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      cur[y * stride + x] = (v + p) & 255;
    }
  }
  // Sample k of row y as stored (palette index, or 0..2^depth - 1), and scaled to 0..255.
  const max = 2 ** depth - 1;
  const stored = (y, k) => {
    if (depth === 16) return cur.readUInt16BE(y * stride + k * 2);
    if (depth === 8) return cur[y * stride + k];
    const bit = k * depth;
    return (cur[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & max;
  };
  const scaled = (v) => Math.round((v * 255) / max);
  // A grey or RGB picture's tRNS names the one stored colour that is see-through.
  const key = trns && (type === 0 || type === 2) ? Array.from({ length: CHANNELS[type] }, (_, k) => trns.readUInt16BE(k * 2)) : null;
  const n = CHANNELS[type];
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      const v = Array.from({ length: n }, (_, k) => stored(y, x * n + k));
      if (type === 3) {
        const i = v[0];
        rgba[o] = palette[i * 3]; rgba[o + 1] = palette[i * 3 + 1]; rgba[o + 2] = palette[i * 3 + 2];
        rgba[o + 3] = trns && i < trns.length ? trns[i] : 255;
        continue;
      }
      const grey = type === 0 || type === 4;
      rgba[o] = scaled(v[0]);
      rgba[o + 1] = scaled(grey ? v[0] : v[1]);
      rgba[o + 2] = scaled(grey ? v[0] : v[2]);
      if (type === 4 || type === 6) rgba[o + 3] = scaled(v[n - 1]);
      else rgba[o + 3] = key && key.every((c, k) => c === v[k]) ? 0 : 255;
    }
  }
  return { width, height, rgba };
}

// A rectangle of a decoded image as its own image.
export function crop(img, x0, y0, w, h) {
  const out = new Uint8Array(w * h * 4);
  for (let y = 0; y < h; y++) {
    out.set(img.rgba.subarray(((y0 + y) * img.width + x0) * 4, ((y0 + y) * img.width + x0 + w) * 4), y * w * 4);
  }
  return { width: w, height: h, rgba: out };
}

// How many pixels of rows [y0, y1) differ from the image's top-left pixel (its background) by more
// than `tolerance` summed over red, green and blue.
export function unlikeCorner(img, y0, y1, tolerance = 40) {
  const [r0, g0, b0] = img.rgba;
  let n = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = 0; x < img.width; x++) {
      const i = (y * img.width + x) * 4;
      if (Math.abs(img.rgba[i] - r0) + Math.abs(img.rgba[i + 1] - g0) + Math.abs(img.rgba[i + 2] - b0) > tolerance) n++;
    }
  }
  return n;
}

// The screenshot of the window cut to an element's box (less a 2-pixel border).
export async function shotOf(app, selector) {
  const shot = decodePng(Buffer.from(await app.cmd('GET', '/screenshot'), 'base64'));
  const r = await app.exec('const e = document.querySelector(arguments[0]).getBoundingClientRect(); return { x: e.x, y: e.y, w: e.width, h: e.height }', [selector]);
  const s = shot.width / (await app.exec('return innerWidth'));
  return crop(shot, Math.round(r.x * s) + 2, Math.round(r.y * s) + 2, Math.round(r.w * s) - 4, Math.round(r.h * s) - 4);
}
