// Frames of the painter document: cutting a strip, exporting it with its animation, transforms.

export const MAX_FRAMES = 64;
export const MAX_IMPORT = 512;
export const MIN_TIME = 1;
export const MAX_TIME = 1200;
export const SQUARE_SIZES = [16, 32, 64, 128];

export const blankFrame = (w, h) => new Uint8ClampedArray(w * h * 4);

export const clampTime = (t) => {
  const n = Math.round(Number(t));
  return Number.isFinite(n) ? Math.min(MAX_TIME, Math.max(MIN_TIME, n)) : MIN_TIME;
};

export function framesEqual(a, b) {
  if (a === b) return true;
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

export function newDocument(size) {
  return { w: size, h: size, frames: [blankFrame(size, size)], times: [1], interpolate: false, current: 0 };
}

// The "animation" object of a .mcmeta text, or null when there is none or the text is not JSON.
export function animationOf(mcmetaText) {
  if (mcmetaText == null) return null;
  try {
    const meta = JSON.parse(mcmetaText);
    const anim = meta && typeof meta === 'object' ? meta.animation : null;
    return anim && typeof anim === 'object' && !Array.isArray(anim) ? anim : null;
  } catch {
    return null;
  }
}

// Copies the region of a picture {width, height, data}; parts outside the picture stay transparent.
export function cropPicture(pic, x0, y0, w, h) {
  const out = new Uint8ClampedArray(w * h * 4);
  for (let y = 0; y < h; y++) {
    const sy = y0 + y;
    if (sy < 0 || sy >= pic.height) continue;
    for (let x = 0; x < w; x++) {
      const sx = x0 + x;
      if (sx < 0 || sx >= pic.width) continue;
      const s = (sy * pic.width + sx) * 4;
      out.set(pic.data.subarray(s, s + 4), (y * w + x) * 4);
    }
  }
  return out;
}

const positiveInt = (v) => (Number.isInteger(v) && v > 0 ? v : null);

// The document of a picture cut by its animation object.
export function cutStrip(pic, anim) {
  const W = pic.width;
  const H = pic.height;
  const s = Math.min(W, H);
  const aw = positiveInt(anim.width);
  const ah = positiveInt(anim.height);
  const fw = Math.min(W, aw ?? (ah ? W : s));
  const fh = Math.min(H, ah ?? (aw ? H : s));
  const cols = Math.max(1, Math.floor(W / fw));
  const count = cols * Math.max(1, Math.floor(H / fh));
  const cells = [];
  for (let i = 0; i < count; i++) cells.push(cropPicture(pic, (i % cols) * fw, Math.floor(i / cols) * fh, fw, fh));
  const ft = Number(anim.frametime);
  const defaultTime = Math.max(1, Number.isFinite(ft) ? Math.round(ft) : 1);
  const list = Array.isArray(anim.frames) ? anim.frames : cells.map((_, i) => i);
  let entries = [];
  for (const e of list) {
    let index;
    let time = defaultTime;
    if (typeof e === 'number') index = e;
    else if (e && typeof e === 'object') {
      index = e.index;
      if (e.time !== undefined && Number.isFinite(Number(e.time))) time = Math.max(1, Math.round(Number(e.time)));
    }
    if (!Number.isInteger(index) || index < 0 || index >= count) continue;
    entries.push({ index, time: Math.min(MAX_TIME, time) });
  }
  entries = entries.slice(0, MAX_FRAMES);
  if (entries.length === 0) entries = [{ index: 0, time: Math.min(MAX_TIME, defaultTime) }];
  return {
    w: fw,
    h: fh,
    frames: entries.map((e) => new Uint8ClampedArray(cells[e.index])),
    times: entries.map((e) => e.time),
    interpolate: anim.interpolate === true,
    current: 0,
  };
}

// The document of a loaded picture and its .mcmeta text.
export function documentFromPicture(pic, mcmetaText) {
  const anim = animationOf(mcmetaText);
  if (anim) return cutStrip(pic, anim);
  return {
    w: pic.width,
    h: pic.height,
    frames: [new Uint8ClampedArray(pic.data)],
    times: [1],
    interpolate: false,
    current: 0,
  };
}

// The strip {width, height, data} and the "animation" object (null for one frame).
export function exportStrip(doc) {
  const { w, h, frames, times } = doc;
  if (frames.length <= 1) {
    return { strip: { width: w, height: h, data: new Uint8ClampedArray(frames[0]) }, animation: null };
  }
  const distinct = [];
  const position = frames.map((f) => {
    let p = distinct.findIndex((d) => framesEqual(d, f));
    if (p < 0) {
      p = distinct.length;
      distinct.push(f);
    }
    return p;
  });
  const data = new Uint8ClampedArray(w * h * 4 * distinct.length);
  distinct.forEach((f, i) => data.set(f, i * w * h * 4));

  const counts = new Map();
  for (const t of times) counts.set(t, (counts.get(t) ?? 0) + 1);
  let common = times[0];
  for (const t of times) if (counts.get(t) > counts.get(common)) common = t;

  const animation = {};
  if (common !== 1) animation.frametime = common;
  if (doc.interpolate) animation.interpolate = true;
  if (w !== h) {
    animation.width = w;
    animation.height = h;
  }
  const plain = position.every((p, i) => p === i) && times.every((t) => t === common);
  if (!plain) animation.frames = position.map((p, i) => (times[i] === common ? p : { index: p, time: times[i] }));
  return { strip: { width: w, height: h * distinct.length, data }, animation };
}

export function isBlank(frame) {
  for (let i = 3; i < frame.length; i += 4) if (frame[i] !== 0) return false;
  return true;
}

export function flipH(frame, w, h) {
  const out = new Uint8ClampedArray(frame.length);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const s = (y * w + x) * 4;
      out.set(frame.subarray(s, s + 4), (y * w + (w - 1 - x)) * 4);
    }
  }
  return out;
}

export function flipV(frame, w, h) {
  const out = new Uint8ClampedArray(frame.length);
  const row = w * 4;
  for (let y = 0; y < h; y++) out.set(frame.subarray(y * row, (y + 1) * row), (h - 1 - y) * row);
  return out;
}

// Clockwise quarter turn of a square frame: (x, y) goes to (h-1-y, x).
export function rotate90(frame, w, h) {
  if (w !== h) return null;
  const out = new Uint8ClampedArray(frame.length);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const s = (y * w + x) * 4;
      out.set(frame.subarray(s, s + 4), (x * w + (h - 1 - y)) * 4);
    }
  }
  return out;
}

// Nearest-neighbour resampling to nw × nh.
export function resample(frame, w, h, nw, nh) {
  const out = new Uint8ClampedArray(nw * nh * 4);
  for (let y = 0; y < nh; y++) {
    const sy = Math.floor((y * h) / nh);
    for (let x = 0; x < nw; x++) {
      const sx = Math.floor((x * w) / nw);
      const s = (sy * w + sx) * 4;
      out.set(frame.subarray(s, s + 4), (y * nw + x) * 4);
    }
  }
  return out;
}

// The frame shown at a playback tick, and the fraction of its time already passed.
export function playbackPosition(times, tick) {
  const total = times.reduce((a, b) => a + b, 0) || 1;
  let t = ((tick % total) + total) % total;
  for (let i = 0; i < times.length; i++) {
    if (t < times[i]) return { index: i, fraction: t / times[i] };
    t -= times[i];
  }
  return { index: 0, fraction: 0 };
}

// Each byte of a blended towards b by the fraction.
export function blendFrames(a, b, fraction) {
  const out = new Uint8ClampedArray(a.length);
  for (let i = 0; i < a.length; i++) out[i] = Math.round(a[i] + (b[i] - a[i]) * fraction);
  return out;
}
