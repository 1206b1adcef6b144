// Texture tools of a mob: material painter, shading bake, palette reduction and style report.
// All work on RGBA pixel arrays (width × height × 4) in place.
import { NET_FACES, boneMatrices, boxUvFaces, cubeFaceList, cubeHalfExtents, cubeMatrix, vec3 } from './mobModel.js';
import { applyDir, applyPoint, cross, dot, invertAffine, normalize } from './mat4.js';

// 32-bit hash of a grid point as a number in [0, 1).
export function hashNoise(x, z, seed = 7) {
  let a = (Math.imul(x | 0, 374761393) + Math.imul(z | 0, 668265263) + Math.imul(seed | 0, 2147483647)) | 0;
  a = Math.imul(a ^ (a >>> 13), 1274126177);
  return ((a ^ (a >>> 16)) >>> 0) / 4294967296;
}
const H = hashNoise;

export function rgbToHsv(r, g, b) {
  const [R, G, B] = [r / 255, g / 255, b / 255];
  const max = Math.max(R, G, B);
  const min = Math.min(R, G, B);
  const d = max - min;
  let h = 0;
  if (d > 0) {
    if (max === R) h = 60 * (((G - B) / d) % 6);
    else if (max === G) h = 60 * ((B - R) / d + 2);
    else h = 60 * ((R - G) / d + 4);
  }
  if (h < 0) h += 360;
  return [h, max === 0 ? 0 : d / max, max];
}

export function hsvToRgb(h, s, v) {
  const S = Math.min(1, Math.max(0, s));
  const V = Math.min(1, Math.max(0, v));
  const hh = (((h % 360) + 360) % 360) / 60;
  const c = V * S;
  const x = c * (1 - Math.abs((hh % 2) - 1));
  const m = V - c;
  const [r, g, b] = hh < 1 ? [c, x, 0] : hh < 2 ? [x, c, 0] : hh < 3 ? [0, c, x] : hh < 4 ? [0, x, c] : hh < 5 ? [x, 0, c] : [c, 0, x];
  return [Math.round((r + m) * 255), Math.round((g + m) * 255), Math.round((b + m) * 255)];
}

export function shiftHue(h, target, max) {
  let d = ((target - h + 540) % 360) - 180;
  d = Math.max(-max, Math.min(max, d));
  return (h + d + 360) % 360;
}

export function shadePalette([r, g, b]) {
  const [h, s, v] = rgbToHsv(r, g, b);
  const grey = s < 0.08;
  const dark = [[0.52, 16, 0.12, 0.036], [0.67, 11, 0.08, 0.024], [0.83, 5, 0.04, 0.012]]
    .map(([f, hue, sat, gsat]) => hsvToRgb(grey ? h : shiftHue(h, 250, hue), s + (grey ? gsat : sat), v * f));
  const light = [[1.13, 6, 0.06], [1.26, 10, 0.12]]
    .map(([f, hue, sat]) => hsvToRgb(grey ? h : shiftHue(h, 55, hue), s - sat - 1.5 * Math.max(0, v * f - 1), Math.min(1, v * f)));
  return [...dark, [r, g, b], ...light];
}

export const materialKinds = [
  { id: 'fur', label: 'Futro (pasma)' },
  { id: 'feathers', label: 'Pióra (łuski piór)' },
  { id: 'scales', label: 'Łuski' },
  { id: 'hide', label: 'Skóra' },
  { id: 'chitin', label: 'Pancerz (płytki)' },
  { id: 'stone', label: 'Kamień' },
  { id: 'bone', label: 'Kość / róg' },
  { id: 'metal', label: 'Metal' },
  { id: 'cloth', label: 'Tkanina' },
  { id: 'leaves', label: 'Liście / mech' },
  { id: 'flat', label: 'Jednolity (tylko światło)' },
];

const mod = (a, n) => ((a % n) + n) % n;

export function materialPattern(kind, x, y, w, h, S) {
  switch (kind) {
    case 'fur': {
      const l = H(x, 0, S);
      let o = l < 0.22 ? -1 : l > 0.84 ? 1 : 0;
      if (H(x, Math.floor((y + 3 * l) / 3), S + 1) < 0.16) o -= 1;
      return o;
    }
    case 'feathers': {
      const b = Math.floor(y / 3);
      const u = mod(x + 2 * mod(b, 2), 4);
      const r = mod(y, 3);
      if (r === 2) return u === 0 || u === 3 ? -2 : -1;
      if (u === 2 && r === 0) return 1;
      return u === 0 ? -1 : 0;
    }
    case 'scales': {
      const b = Math.floor(y / 2);
      const u = mod(x + 1.5 * mod(b, 2), 3);
      if (mod(y, 2) === 1) return u < 1 ? -2 : -1;
      return u < 1 ? 1 : 0;
    }
    case 'hide': {
      const l = H(Math.floor(x / 2), Math.floor(y / 2), S);
      let o = l < 0.2 ? -1 : l > 0.86 ? 1 : 0;
      if (H(x, y, S + 3) < 0.035) o -= 1;
      return o;
    }
    case 'chitin': {
      const r = mod(y, 4);
      let o = r === 0 ? 1 : r === 3 ? -1 : 0;
      if (mod(x, 6) === 5 && r !== 0) o -= 1;
      if (H(x, y, S) < 0.04) o += 1;
      return o;
    }
    case 'stone': {
      const l = H(Math.floor(x / 3), Math.floor(y / 3), S);
      if (H(Math.floor((x + y) / 4), Math.floor(y / 5), S + 5) < 0.12 && mod(x + y, 4) === 0) return -2;
      return l < 0.25 ? -1 : l > 0.8 ? 1 : 0;
    }
    case 'bone': {
      let o = mod(y, 3) === 0 ? 1 : 0;
      if (H(x, y, S) < 0.06) o -= 1;
      return o;
    }
    case 'metal': {
      if (w >= 5 && h >= 4 && y === 1 && (x === 1 || x === w - 2)) return 2;
      let o = y === 0 ? 2 : x === 0 ? 1 : 0;
      if (y === h - 1) o -= 1;
      return o;
    }
    case 'cloth': {
      let o = [0, 0, -1, -1, 0, 1][mod(x + mod(S, 3), 6)];
      if (H(x, Math.floor(y / 4), S) < 0.1) o -= 1;
      return o;
    }
    case 'leaves': {
      const l = H(Math.floor(x / 2), Math.floor(y / 2), S);
      return l < 0.3 ? -1 : l > 0.93 ? 2 : l > 0.75 ? 1 : 0;
    }
    default: return 0;
  }
}

export function lightBand(face, y, h) {
  if (face === 0) return 1;
  if (face === 1) return -2;
  if (h < 4) return 0;
  if (y === 0) return 1;
  if (y >= h - 2) return -1;
  if (h >= 10 && y >= 0.66 * h) return -1;
  return 0;
}

export function fringeDepth(kind, x, fringe, S) {
  if (kind === 'feathers') return mod(x + 1, 4) < 2 ? fringe : Math.max(0, fringe - 2);
  return Math.round(H(x, 99, S) ** 2 * fringe + (H(Math.floor(x / 2), 98, S) > 0.5 ? 1 : 0));
}

export function paintCube(rgba, texW, texH, cube, opts) {
  const { kind = 'flat', color, fringe = 0, seed = 0, lightBands = true, contrast = 1 } = opts;
  const shades = shadePalette(color);
  const rects = boxUvFaces(cube);
  for (const face of cubeFaceList(cube)) {
    const [ua, va, ub, vb] = rects[face];
    const x0 = Math.floor(Math.min(ua, ub));
    const x1 = Math.ceil(Math.max(ua, ub));
    const y0 = Math.floor(Math.min(va, vb));
    const y1 = Math.ceil(Math.max(va, vb));
    const w = x1 - x0;
    const h = y1 - y0;
    if (w <= 0 || h <= 0) continue;
    const fromBottom = vb < va;
    for (let py = y0; py < y1; py++) {
      for (let px = x0; px < x1; px++) {
        if (px < 0 || py < 0 || px >= texW || py >= texH) continue;
        const x = px - x0;
        const y = fromBottom ? y1 - 1 - py : py - y0;
        const i = (py * texW + px) * 4;
        if (face >= 2 && fringe > 0 && y >= h - fringeDepth(kind, x, fringe, seed)) {
          rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3] = 0;
          continue;
        }
        const k = Math.max(0, Math.min(5, 3 + Math.round(materialPattern(kind, x, y, w, h, seed) * contrast) + (lightBands ? lightBand(face, y, h) : 0)));
        const [r, g, b] = shades[k];
        rgba[i] = r; rgba[i + 1] = g; rgba[i + 2] = b; rgba[i + 3] = 255;
      }
    }
  }
}

export function paintBones(rgba, texW, texH, mob, boneIds, opts) {
  const ids = new Set(boneIds);
  for (const b of mob.bones) if (ids.has(b.id)) for (const c of b.cubes || []) paintCube(rgba, texW, texH, c, opts);
}

// Style report --------------------------------------------------------------------------------

const lum = (r, g, b) => 0.299 * r + 0.587 * g + 0.114 * b;

export function styleReport(rgba, w, h) {
  const colors = new Set();
  let pairs = 0; let smooth = 0; let same = 0;
  const opaque = (x, y) => rgba[(y * w + x) * 4 + 3] > 0;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (!opaque(x, y)) continue;
      const i = (y * w + x) * 4;
      colors.add((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]);
      for (const [nx, ny] of [[x + 1, y], [x, y + 1]]) {
        if (nx >= w || ny >= h || !opaque(nx, ny)) continue;
        const j = (ny * w + nx) * 4;
        pairs += 1;
        const d = Math.abs(lum(rgba[i], rgba[i + 1], rgba[i + 2]) - lum(rgba[j], rgba[j + 1], rgba[j + 2]));
        if (d > 0 && d <= 4) smooth += 1;
        if (rgba[i] === rgba[j] && rgba[i + 1] === rgba[j + 1] && rgba[i + 2] === rgba[j + 2]) same += 1;
      }
    }
  }
  const sm = pairs ? smooth / pairs : 0;
  const sa = pairs ? same / pairs : 0;
  const notes = [];
  if (colors.size > 80) notes.push(`${colors.size} kolorów - moby gry mają 10-46. Użyj „Uprość paletę”.`);
  if (sm > 0.05) notes.push(`Gładkie przejścia (${Math.round(sm * 100)}%) - gra ich nie ma; cieniuj skokami 2-3 odcieni.`);
  if (sa < 0.2) notes.push('Szum piksel po pikselu - w grze piksele łączą się w grudki po 2-4.');
  return { colors: colors.size, smooth: sm, same: sa, notes };
}

export const styleSummary = (r) => `${r.colors} kolorów · gładkie ${Math.round(r.smooth * 100)}% · grudki ${Math.round(r.same * 100)}% (gra: 10-46 · ~0% · 30-70%)`;

// Palette reduction ---------------------------------------------------------------------------

const dist = (a, b) => 0.3 * (a[0] - b[0]) ** 2 + 0.59 * (a[1] - b[1]) ** 2 + 0.11 * (a[2] - b[2]) ** 2;

export function reducePalette(rgba, w, h, target = 40) {
  const counts = new Map();
  for (let i = 0; i < w * h * 4; i += 4) {
    if (!rgba[i + 3]) continue;
    const k = (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2];
    counts.set(k, (counts.get(k) || 0) + 1);
  }
  if (counts.size <= target) return 0;
  const colors = [...counts.entries()].map(([k, n]) => ({ c: [k >> 16, (k >> 8) & 255, k & 255], n })).sort((a, b) => b.n - a.n);
  const chosen = [colors[0].c];
  const nearestD = colors.map((x) => dist(x.c, chosen[0]));
  while (chosen.length < target) {
    let best = -1; let bestScore = -1;
    colors.forEach((x, i) => { const s = nearestD[i] * Math.sqrt(x.n); if (s > bestScore) { bestScore = s; best = i; } });
    if (bestScore <= 0) break;
    const c = colors[best].c;
    chosen.push(c);
    colors.forEach((x, i) => { nearestD[i] = Math.min(nearestD[i], dist(x.c, c)); });
  }
  const nearest = (c) => { let bi = 0; let bd = Infinity; chosen.forEach((p, i) => { const d = dist(c, p); if (d < bd) { bd = d; bi = i; } }); return bi; };
  for (let round = 0; round < 8; round++) {
    const sums = chosen.map(() => [0, 0, 0, 0]);
    for (const x of colors) { const s = sums[nearest(x.c)]; s[0] += x.c[0] * x.n; s[1] += x.c[1] * x.n; s[2] += x.c[2] * x.n; s[3] += x.n; }
    sums.forEach((s, i) => { if (s[3]) chosen[i] = [Math.round(s[0] / s[3]), Math.round(s[1] / s[3]), Math.round(s[2] / s[3])]; });
  }
  let changed = 0;
  for (let i = 0; i < w * h * 4; i += 4) {
    if (!rgba[i + 3]) continue;
    const c = chosen[nearest([rgba[i], rgba[i + 1], rgba[i + 2]])];
    if (c[0] !== rgba[i] || c[1] !== rgba[i + 1] || c[2] !== rgba[i + 2]) changed += 1;
    rgba[i] = c[0]; rgba[i + 1] = c[1]; rgba[i + 2] = c[2];
  }
  return changed;
}

// Shading bake ---------------------------------------------------------------------------------

export class OccluderGrid {
  constructor(cell = 4) { this.cell = cell; this.cells = new Map(); }

  key(x, y, z) { return `${Math.floor(x / this.cell)},${Math.floor(y / this.cell)},${Math.floor(z / this.cell)}`; }

  add(matrix, he) {
    const corners = [];
    for (const sx of [-1, 1]) for (const sy of [-1, 1]) for (const sz of [-1, 1]) corners.push(applyPoint(matrix, [sx * he[0], sy * he[1], sz * he[2]]));
    const lo = [0, 1, 2].map((i) => Math.min(...corners.map((c) => c[i])));
    const hi = [0, 1, 2].map((i) => Math.max(...corners.map((c) => c[i])));
    const box = { inv: invertAffine(matrix), he, lo, hi };
    const c = this.cell;
    for (let x = Math.floor(lo[0] / c); x <= Math.floor(hi[0] / c); x++) {
      for (let y = Math.floor(lo[1] / c); y <= Math.floor(hi[1] / c); y++) {
        for (let z = Math.floor(lo[2] / c); z <= Math.floor(hi[2] / c); z++) {
          const k = `${x},${y},${z}`;
          if (!this.cells.has(k)) this.cells.set(k, []);
          this.cells.get(k).push(box);
        }
      }
    }
  }

  occluded(p) {
    for (const b of this.cells.get(this.key(...p)) || []) {
      if (p[0] <= b.lo[0] || p[0] >= b.hi[0] || p[1] <= b.lo[1] || p[1] >= b.hi[1] || p[2] <= b.lo[2] || p[2] >= b.hi[2]) continue;
      const l = applyPoint(b.inv, p);
      if (Math.abs(l[0]) < b.he[0] && Math.abs(l[1]) < b.he[1] && Math.abs(l[2]) < b.he[2]) return true;
    }
    return false;
  }
}

export const lightDirection = normalize([-0.45, -1, -0.55]);
export const aoDirections = Array.from({ length: 14 }, (_, k) => {
  const h = 1 - (k + 0.5) / 14;
  return { h, r: Math.sqrt(1 - h * h), a: 2.399963 * k };
});

export function snapToPalette(color, before, darkening, palette) {
  const lb = lum(...before);
  const chroma = (c) => { const l = lum(...c); return [c[0] - l, c[1] - l, c[2] - l]; };
  const cb = chroma(before);
  let best = null; let bestD = Infinity;
  for (const p of palette) {
    const lp = lum(...p);
    if (darkening ? lp > lb : lp < lb) continue;
    const cp = chroma(p);
    const d = dist(color, p) + 2 * ((cb[0] - cp[0]) ** 2 + (cb[1] - cp[1]) ** 2 + (cb[2] - cp[2]) ** 2);
    if (d < bestD) { bestD = d; best = p; }
  }
  return best ? [...best] : [...before];
}

export function bakeShading(rgba, w, h, mob, options = {}) {
  const { ao = 0.5, shadow = 0.3, light = 0.2, hueShift = true, levels = 10, snap = false } = options;
  const mats = boneMatrices(mob);
  const grid = new OccluderGrid(4);
  const items = [];
  for (const bone of mob.bones) {
    const bm = mats.get(bone.id);
    for (const c of bone.cubes || []) {
      const m = cubeMatrix(bm, c);
      const he = cubeHalfExtents(c);
      if (he.every((x) => x >= 0.05)) grid.add(m, he);
      if (!bone.glow) items.push({ c, m, he });
    }
  }
  const palSet = new Map();
  for (let i = 0; i < w * h * 4; i += 4) if (rgba[i + 3]) palSet.set((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2], [rgba[i], rgba[i + 1], rgba[i + 2]]);
  const palette = [...palSet.values()];
  const offsets = [[0, 0], ...(mob.variants || []).map((v) => [Number(v.uvOffset?.[0]) || 0, Number(v.uvOffset?.[1]) || 0])];
  const shaded = new Uint8Array(w * h);
  let changed = 0;
  for (const { c, m, he } of items) {
    const [sw, sh, sd] = vec3(c.size);
    const present = cubeFaceList(c);
    const labelsX = c.mirror ? [1, -1] : [-1, 1];
    for (const [face, axis, label, rectOf, left, top] of NET_FACES) {
      if (!present.includes(face)) continue;
      const [uL, uR, vT, vB] = rectOf(Number(c.uv[0]) || 0, Number(c.uv[1]) || 0, sw, sh, sd);
      if (uR - uL < 0.01 || vB - vT < 0.01) continue;
      const sign = (ax, lab) => (ax === 0 ? labelsX[lab] : lab ? 1 : -1);
      const cornerAt = (onLeft, onTop) => {
        const p = [0, 0, 0];
        p[axis] = sign(axis, label) * he[axis];
        const other = [0, 1, 2].filter((a) => a !== axis);
        for (const ax of other) {
          let lab;
          if (ax === left[0]) lab = onLeft ? left[1] : 1 - left[1];
          else lab = onTop ? top[1] : 1 - top[1];
          p[ax] = sign(ax, lab) * he[ax];
        }
        return applyPoint(m, p);
      };
      const nLocal = [0, 0, 0];
      nLocal[axis] = label ? 1 : -1;
      if (axis === 0 && c.mirror) nLocal[0] = -nLocal[0];
      const n = normalize(applyDir(m, nLocal));
      const t1 = Math.abs(n[1]) < 0.9 ? normalize([n[2], 0, -n[0]]) : normalize([0, -n[2], n[1]]);
      const t2 = cross(n, t1);
      const c00 = cornerAt(true, true);
      const c10 = cornerAt(false, true);
      const c01 = cornerAt(true, false);
      for (let py = Math.floor(vT); py < Math.ceil(vB); py++) {
        for (let px = Math.floor(uL); px < Math.ceil(uR); px++) {
          if (px < 0 || py < 0 || px >= w || py >= h) continue;
          const pi = py * w + px;
          if (shaded[pi] || !rgba[pi * 4 + 3]) continue;
          shaded[pi] = 1;
          const fu = Math.min(1, Math.max(0, (px + 0.5 - uL) / (uR - uL)));
          const fv = Math.min(1, Math.max(0, (py + 0.5 - vT) / (vB - vT)));
          const p = [0, 1, 2].map((i) => c00[i] + fu * (c10[i] - c00[i]) + fv * (c01[i] - c00[i]) + n[i] * 0.06);
          let K = 0;
          for (const d of aoDirections) {
            const dir = [0, 1, 2].map((i) => t1[i] * d.r * Math.cos(d.a) + n[i] * d.h + t2[i] * d.r * Math.sin(d.a));
            for (const [dd, wgt] of [[0.9, 1], [2.2, 0.7], [4, 0.4]]) {
              if (grid.occluded(p.map((x, i) => x + dir[i] * dd))) { K += wgt; break; }
            }
          }
          K /= 14;
          let q = Math.max(0, dot(n, lightDirection));
          if (q > 0) {
            for (let s = 1; s <= 14; s += 1.5) {
              if (grid.occluded(p.map((x, i) => x + lightDirection[i] * s))) { q *= 1 - shadow; break; }
            }
          }
          let cc = (1 - ao * K * 1.3) * (1 - light * 0.5 + light * q);
          cc = Math.min(1.15, Math.max(0.5, cc));
          cc = Math.round(cc * levels) / levels;
          if (cc === 1) continue;
          for (const [du, dv] of offsets) {
            const x = px + du; const y = py + dv;
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            const i = (y * w + x) * 4;
            if (!rgba[i + 3]) continue;
            const before = [rgba[i], rgba[i + 1], rgba[i + 2]];
            let col = before.map((v) => v * cc);
            if (hueShift) { const d = 1 - cc; col = [col[0] - 12 * d, col[1] - 4 * d, col[2] + 9 * d]; }
            if (snap) col = snapToPalette(col, before, cc < 1, palette);
            const out = col.map((v) => Math.max(0, Math.min(255, Math.round(v))));
            if (out[0] !== before[0] || out[1] !== before[1] || out[2] !== before[2]) changed += 1;
            rgba[i] = out[0]; rgba[i + 1] = out[1]; rgba[i + 2] = out[2];
          }
        }
      }
    }
  }
  return changed;
}
