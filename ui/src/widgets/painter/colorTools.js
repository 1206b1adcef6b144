// Colour operations of the painter on hex colours and RGBA frames.

const HEX_RE = /^[0-9a-f]{6}$/i;

const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v));

// "#3c44aa", "3C44AA" or " #3c44aa " -> [60, 68, 170]; anything else is black.
export function parseHex(text) {
  let s = String(text ?? '').trim();
  if (s.startsWith('#')) s = s.slice(1);
  if (!HEX_RE.test(s)) return [0, 0, 0];
  const n = parseInt(s, 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

export function isCompleteHex(text) {
  let s = String(text ?? '').trim();
  if (s.startsWith('#')) s = s.slice(1);
  return HEX_RE.test(s);
}

export function toHex(r, g, b) {
  const part = (v) => clamp(Math.round(v), 0, 255).toString(16).padStart(2, '0');
  return `#${part(r)}${part(g)}${part(b)}`;
}

export function rgbToHsl(r, g, b) {
  r /= 255;
  g /= 255;
  b /= 255;
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const l = (max + min) / 2;
  if (max === min) return [0, 0, l];
  const d = max - min;
  const s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
  let h;
  if (max === r) h = (g - b) / d + (g < b ? 6 : 0);
  else if (max === g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  return [h * 60, s, l];
}

function hueToRgb(p, q, t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1 / 6) return p + (q - p) * 6 * t;
  if (t < 1 / 2) return q;
  if (t < 2 / 3) return p + (q - p) * (2 / 3 - t) * 6;
  return p;
}

export function hslToRgb(h, s, l) {
  if (s === 0) {
    const v = Math.round(l * 255);
    return [v, v, v];
  }
  const hk = (((h % 360) + 360) % 360) / 360;
  const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const p = 2 * l - q;
  return [
    Math.round(hueToRgb(p, q, hk + 1 / 3) * 255),
    Math.round(hueToRgb(p, q, hk) * 255),
    Math.round(hueToRgb(p, q, hk - 1 / 3) * 255),
  ];
}

// Signed shortest turn from hue a to hue b, in -180..180 (exactly opposite turns down).
export function hueDelta(a, b) {
  return ((((b - a + 540) % 360) + 360) % 360) - 180;
}

function turnHue(h, target, maxTurn) {
  const d = hueDelta(h, target);
  const turn = Math.sign(d) * Math.min(Math.abs(d), maxTurn);
  return (((h + turn) % 360) + 360) % 360;
}

// One or more steps of lightness that also turn the hue: cooler when darker, warmer when lighter.
export function colorStep(r, g, b, k, size = 0.09) {
  if (k === 0) return [r, g, b];
  let [h, s, l] = rgbToHsl(r, g, b);
  l = clamp(l + k * size, 0.07, 0.95);
  if (s >= 0.06) {
    const n = Math.abs(k);
    h = turnHue(h, k < 0 ? 240 : 60, n * 7);
    s = clamp(k < 0 ? s + 0.05 * n : s - 0.04 * n, 0, 1);
  }
  return hslToRgb(h, s, l);
}

export function shadeRow(hex, size = 0.09, reach = 3) {
  const [r, g, b] = parseHex(hex);
  const row = [];
  for (let k = -reach; k <= reach; k++) row.push(toHex(...colorStep(r, g, b, k, size)));
  return row;
}

// A stable pseudo-random value in 0..1 for a pixel and a stroke's seed.
export function pixelNoise(x, y, seed) {
  let a = (x * 374761393 + y * 668265263 + seed) | 0;
  a = Math.imul(a ^ (a >>> 13), 1274126177);
  a ^= a >>> 16;
  return (a >>> 0) / 4294967296;
}

// Ink made of close shades of the colour, weighted towards the colour itself.
export function noiseInk(hex, opacity, level) {
  const ramp = shadeRow(hex, 0.035, level).map((c) => [...parseHex(c), opacity]);
  const weights = ramp.map((_, i) => level + 1 - Math.abs(i - level));
  const total = weights.reduce((a, b) => a + b, 0);
  return (x, y, seed) => {
    let rest = pixelNoise(x, y, seed) * total;
    for (let i = 0; i < ramp.length; i++) {
      rest -= weights[i];
      if (rest < 0) return ramp[i];
    }
    return ramp[level];
  };
}

// Transparent pixels next to the shape take a dark, cooler copy of their first opaque neighbour.
export function autoOutline(frame, w, h) {
  const out = new Uint8ClampedArray(frame);
  const opaqueAt = (x, y) => x >= 0 && y >= 0 && x < w && y < h && frame[(y * w + x) * 4 + 3] !== 0;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const i = (y * w + x) * 4;
      if (frame[i + 3] !== 0) continue;
      const n = [[x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]].find(([nx, ny]) => opaqueAt(nx, ny));
      if (!n) continue;
      const j = (n[1] * w + n[0]) * 4;
      let [hu, s, l] = rgbToHsl(frame[j], frame[j + 1], frame[j + 2]);
      hu = turnHue(hu, 240, 12);
      s = Math.min(1, s + 0.1);
      l = Math.max(0.05, l * 0.35);
      const [r, g, b] = hslToRgb(hu, s, l);
      out[i] = r;
      out[i + 1] = g;
      out[i + 2] = b;
      out[i + 3] = 255;
    }
  }
  return out;
}

// Light from the top left: edges facing right or down darken, edges facing left or up lighten.
export function autoShade(frame, w, h) {
  const out = new Uint8ClampedArray(frame);
  const clearAt = (x, y) => x < 0 || y < 0 || x >= w || y >= h || frame[(y * w + x) * 4 + 3] === 0;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const i = (y * w + x) * 4;
      if (frame[i + 3] === 0) continue;
      let k = 0;
      if (clearAt(x + 1, y) || clearAt(x, y + 1)) k = -1;
      else if (clearAt(x - 1, y) || clearAt(x, y - 1)) k = 1;
      if (k === 0) continue;
      const [r, g, b] = colorStep(frame[i], frame[i + 1], frame[i + 2], k, 0.1);
      out[i] = r;
      out[i + 1] = g;
      out[i + 2] = b;
    }
  }
  return out;
}

export const MATERIALS = [
  { label: 'Rubin', color: '#d0263c' },
  { label: 'Szafir', color: '#2f5fd6' },
  { label: 'Szmaragd', color: '#1fbf5b' },
  { label: 'Ametyst', color: '#9a5cd6' },
  { label: 'Topaz', color: '#f0b429' },
  { label: 'Miedź', color: '#c8693f' },
  { label: 'Złoto', color: '#f2c94c' },
  { label: 'Obsydian', color: '#3a2a5c' },
  { label: 'Lód', color: '#9fd8f0' },
  { label: 'Lawa', color: '#ff6a1a' },
  { label: 'Róż', color: '#f06aa8' },
  { label: 'Srebro', color: '#c9cdd4' },
];

export const CURRENT_COLOR_LABEL = 'Obecny kolor';

// Moves the main colour of all frames to the target colour while keeping the shading.
export function recolor(frames, targetHex) {
  const out = frames.map((f) => new Uint8ClampedArray(f));
  const bins = new Array(36).fill(0);
  let greys = 0;
  const isGrey = (s, l) => s < 0.16 || l < 0.06 || l > 0.96;
  for (const f of frames) {
    for (let i = 0; i < f.length; i += 4) {
      if (f[i + 3] === 0) continue;
      const [h, s, l] = rgbToHsl(f[i], f[i + 1], f[i + 2]);
      if (isGrey(s, l)) greys++;
      else bins[Math.floor(h / 10) % 36]++;
    }
  }
  let best = 0;
  let bestSum = -1;
  for (let b = 0; b < 36; b++) {
    let sum = 0;
    for (let d = -3; d <= 3; d++) sum += bins[(b + d + 36) % 36];
    if (sum > bestSum) {
      bestSum = sum;
      best = b;
    }
  }
  const dominant = best * 10 + 5;
  const greyCase = greys > bestSum;
  const chosen = (h, s, l) =>
    greyCase ? isGrey(s, l) : s >= 0.12 && Math.abs(hueDelta(dominant, h)) <= 40 && l >= 0.04;

  const picked = [];
  let sumL = 0;
  let sumS = 0;
  out.forEach((f, fi) => {
    for (let i = 0; i < f.length; i += 4) {
      if (f[i + 3] === 0) continue;
      const hsl = rgbToHsl(f[i], f[i + 1], f[i + 2]);
      if (!chosen(...hsl)) continue;
      picked.push([fi, i, hsl]);
      sumL += hsl[2];
      sumS += hsl[1];
    }
  });
  if (picked.length === 0) return out;
  const meanL = sumL / picked.length;
  const meanS = Math.max(0.05, sumS / picked.length);
  const [th, ts, tl] = rgbToHsl(...parseHex(targetHex));
  for (const [fi, i, [h, s, l]] of picked) {
    const nl = clamp(l - meanL + tl, 0.03, 0.97);
    const nh = greyCase ? th : (((th + 0.4 * hueDelta(dominant, h)) % 360) + 360) % 360;
    const ns = clamp(greyCase ? ts * (0.75 + s) : (ts * s) / meanS, 0, 1);
    const [r, g, b] = hslToRgb(nh, ns, nl);
    const f = out[fi];
    f[i] = r;
    f[i + 1] = g;
    f[i + 2] = b;
  }
  return out;
}
