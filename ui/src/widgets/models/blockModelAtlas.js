// One texture atlas for a set of block assets, and block states baked into quads.
import { parseBlockState, formatBlockState } from './blockState.js';
import {
  defaultFaceUv, faceCorners, faceNames, faceOffsets, faceShade, faceUvCorners, rotateAbout,
} from './blockFaces.js';
import { blockTint } from './blockTints.js';
import { browserImageEnv } from './images.js';

const stripNs = (s) => (typeof s === 'string' && s.startsWith('minecraft:') ? s.slice(10) : s);

// Row packing, widest first. items: [{key, width, height}] → Map key → {x, y, w, h}.
export function packAtlas(items, size) {
  const order = items.map((it, i) => ({ it, i })).sort((a, b) => b.it.width - a.it.width || a.i - b.i);
  const placed = new Map();
  let x = 0;
  let y = 0;
  let rowH = 0;
  for (const { it } of order) {
    const w = it.width;
    const h = Math.min(it.height, it.width);
    if (x + w > size) {
      y += rowH;
      x = 0;
      rowH = 0;
    }
    if (w > size || y + h > size) break;
    placed.set(it.key, { x, y, w, h });
    x += w;
    rowH = Math.max(rowH, h);
  }
  return placed;
}

export function tileFlags(rgba) {
  let opaque = true;
  let translucent = false;
  for (let i = 3; i < rgba.length; i += 4) {
    const a = rgba[i];
    if (a !== 255) opaque = false;
    if (a >= 1 && a <= 249) { translucent = true; break; }
  }
  if (translucent) opaque = false;
  return { opaque, translucent };
}

const addValue = (props, key, value) => {
  if (!props[key]) props[key] = [];
  if (!props[key].includes(value)) props[key].push(value);
};

function collectWhen(props, when) {
  if (!when || typeof when !== 'object') return;
  for (const [k, v] of Object.entries(when)) {
    if ((k === 'OR' || k === 'AND') && Array.isArray(v)) v.forEach((c) => collectWhen(props, c));
    else String(v).split('|').forEach((alt) => addValue(props, k, alt));
  }
}

// Block name's properties from its blockstate: property → list of values.
export function blockProperties(blockstate) {
  const props = {};
  if (blockstate?.variants && typeof blockstate.variants === 'object') {
    for (const key of Object.keys(blockstate.variants)) {
      if (key === '' || key === 'normal') continue;
      for (const piece of key.split(',')) {
        const [k, v] = piece.split('=');
        if (k && v !== undefined) addValue(props, k, v);
      }
    }
  }
  if (Array.isArray(blockstate?.multipart)) {
    for (const part of blockstate.multipart) collectWhen(props, part?.when);
  }
  for (const values of Object.values(props)) {
    if (values.includes('true') || values.includes('false')) {
      if (!values.includes('true')) values.push('true');
      if (!values.includes('false')) values.push('false');
    }
    if ((values.includes('low') || values.includes('tall')) && !values.includes('none')) values.push('none');
    if (values.every((v) => /^-?\d+$/.test(v))) values.sort((a, b) => Number(a) - Number(b));
  }
  return props;
}

export const defaultValuePreference = [
  'false', 'none', 'bottom', 'straight', 'north', 'y', 'lower', 'single', 'foot', 'wall', 'floor', 'left',
  'normal', '0', '1',
];

export function defaultProps(properties) {
  const out = {};
  for (const [k, values] of Object.entries(properties)) {
    if (k === 'up' && values.includes('true')) out[k] = 'true';
    else out[k] = defaultValuePreference.find((p) => values.includes(p)) ?? values[0];
  }
  return out;
}

const refOf = (v) => {
  const e = Array.isArray(v) ? v[0] : v;
  if (!e || typeof e.model !== 'string') return null;
  return { model: stripNs(e.model), x: Number(e.x) || 0, y: Number(e.y) || 0 };
};

function whenHolds(when, props) {
  if (!when || typeof when !== 'object') return true;
  if (Array.isArray(when.OR)) return when.OR.some((c) => whenHolds(c, props));
  if (Array.isArray(when.AND)) return when.AND.every((c) => whenHolds(c, props));
  return Object.entries(when).every(([k, v]) => String(v).split('|').includes(props[k] ?? ''));
}

function variantMatches(key, props) {
  if (key === '' || key === 'normal') return true;
  return key.split(',').every((piece) => {
    const [k, v] = piece.split('=');
    return props[k] === undefined || props[k] === v;
  });
}

// The model references {model, x, y} of a state's props in a blockstate.
export function modelRefsOf(blockstate, props) {
  if (!blockstate) return [];
  if (blockstate.variants && typeof blockstate.variants === 'object') {
    const keys = Object.keys(blockstate.variants);
    if (!keys.length) return [];
    const key = keys.find((k) => variantMatches(k, props)) ?? keys[0];
    const ref = refOf(blockstate.variants[key]);
    return ref ? [ref] : [];
  }
  if (Array.isArray(blockstate.multipart)) {
    const out = [];
    for (const part of blockstate.multipart) {
      if (!whenHolds(part?.when, props)) continue;
      const ref = refOf(part.apply);
      if (ref) out.push(ref);
    }
    return out;
  }
  return [];
}

export function fallbackElement(name, props) {
  let from = [0, 0, 0];
  let to = [16, 16, 16];
  const fluid = name.includes('water') || name.includes('lava');
  if (fluid) {
    const level = Number(props.level ?? 0) || 0;
    const h = level === 0 || level >= 8 ? 14.2 : Math.max(2, 14 - 1.75 * level);
    to = [16, h, 16];
  } else if (name.includes('chest')) { from = [1, 0, 1]; to = [15, 14, 15]; }
  else if (name.endsWith('_bed')) { from = [0, 3, 0]; to = [16, 9, 16]; }
  else if (name.includes('wall_sign') || name.includes('wall_hanging_sign')) { from = [0, 4.5, 14]; to = [16, 12.5, 16]; }
  else if (name.endsWith('sign')) { from = [0, 7, 7]; to = [16, 15, 9]; }
  else if (name.includes('skull') || name.includes('head')) { from = [4, 0, 4]; to = [12, 8, 12]; }
  else if (name.includes('banner')) { from = [1, 0, 7]; to = [15, 16, 9]; }
  const faces = {};
  for (const f of faceNames) {
    faces[f] = fluid
      ? (f === 'up' ? { texture: '#particle', tintindex: 0 } : { texture: '#particle', tintindex: 0, cullface: f })
      : { texture: '#particle' };
  }
  return { from, to, faces };
}

// The face whose axis is closest to the vector; ties go to up/down, then east/west.
export function nearestFace(x, y, z) {
  const ax = Math.abs(x);
  const ay = Math.abs(y);
  const az = Math.abs(z);
  const eps = 1e-6;
  if (ay >= ax - eps && ay >= az - eps) return y >= 0 ? 'up' : 'down';
  if (ax >= az - eps) return x >= 0 ? 'east' : 'west';
  return z >= 0 ? 'south' : 'north';
}

const CENTRE = [8, 8, 8];
const ZERO = [0, 0, 0];
const DEG = Math.PI / 180;

function turnRef(p, i, ref, origin) {
  if (ref.x) rotateAbout(p, i, origin, 'x', -ref.x * DEG);
  if (ref.y) rotateAbout(p, i, origin, 'y', -ref.y * DEG);
}

function turnedFace(face, ref) {
  if (!ref.x && !ref.y) return face;
  const v = [...faceOffsets[face]];
  turnRef(v, 0, ref, ZERO);
  return nearestFace(v[0], v[1], v[2]);
}

const clampUv = (t) => Math.min(15.98, Math.max(0.02, t));

function resolveTexture(model, texture) {
  if (typeof texture !== 'string') return null;
  if (texture.startsWith('#')) {
    const v = model.textures?.[texture.slice(1)];
    return typeof v === 'string' ? stripNs(v) : null;
  }
  return stripNs(texture);
}

// Bakes one state. ctx: {blockstates, models, tiles (Map path → tile), size}.
export function bakeState(ctx, stateText) {
  const state = parseBlockState(stateText);
  const { name } = state;
  const tint = blockTint(name);
  const refs = modelRefsOf(ctx.blockstates[name], state.props);
  const quads = [];
  let elementCount = 0;
  let fullCandidate = refs.length === 1;
  const blockTranslucent = name.includes('water') || name.includes('slime') || name.includes('honey_block') || name.endsWith('ice');
  for (const ref of refs) {
    const model = ctx.models[ref.model];
    if (!model) { fullCandidate = false; continue; }
    let elements = Array.isArray(model.elements) ? model.elements : [];
    if (!elements.length) {
      if (typeof model.textures?.particle !== 'string') { fullCandidate = false; continue; }
      elements = [fallbackElement(name, state.props)];
    }
    for (const el of elements) {
      elementCount++;
      const from = el.from || [0, 0, 0];
      const to = el.to || [16, 16, 16];
      const rot = el.rotation && Number(el.rotation.angle) ? el.rotation : null;
      let opaqueFaces = 0;
      if (el.rotation && Number(el.rotation.angle)) fullCandidate = false;
      if (from.some((v) => v !== 0) || to.some((v) => v !== 16)) fullCandidate = false;
      for (const face of faceNames) {
        const f = el.faces?.[face];
        if (!f) continue;
        const path = resolveTexture(model, f.texture);
        const tile = path ? ctx.tiles.get(path) : null;
        if (!tile) continue;
        if (tile.opaque) opaqueFaces++;
        const pos = faceCorners(face, from, to);
        if (rot) {
          const a = Number(rot.angle) * DEG;
          const origin = rot.origin || CENTRE;
          const k = rot.rescale ? 1 / Math.cos(Math.abs(a)) : 1;
          for (let i = 0; i < 12; i += 3) rotateAbout(pos, i, origin, rot.axis, a, k);
        }
        for (let i = 0; i < 12; i += 3) {
          turnRef(pos, i, ref, CENTRE);
          pos[i] /= 16; pos[i + 1] /= 16; pos[i + 2] /= 16;
        }
        const corners = faceUvCorners(Array.isArray(f.uv) && f.uv.length === 4 ? f.uv : defaultFaceUv(face, from, to), f.rotation);
        const uv = new Array(8);
        for (let i = 0; i < 8; i += 2) {
          uv[i] = (tile.x + (clampUv(corners[i]) / 16) * tile.w) / ctx.size;
          uv[i + 1] = 1 - (tile.y + (clampUv(corners[i + 1]) / 16) * tile.h) / ctx.size;
        }
        const dir = turnedFace(face, ref);
        const b = el.shade === false ? 1 : faceShade[dir];
        const tinted = typeof f.tintindex === 'number' && f.tintindex >= 0;
        const color = tinted ? [tint[0] * b, tint[1] * b, tint[2] * b] : [b, b, b];
        const cull = typeof f.cullface === 'string' && faceOffsets[f.cullface] ? turnedFace(f.cullface, ref) : null;
        quads.push({ pos, uv, color, cull, translucent: tile.translucent || blockTranslucent });
      }
      if (opaqueFaces !== 6) fullCandidate = false;
    }
  }
  const full = fullCandidate && elementCount === 1;
  const selfCull = name.endsWith('glass') || name.endsWith('glass_pane') || name === 'ice' || name === 'water' || name === 'lava';
  return { quads, full, selfCull };
}

// The quads of a baked block as flat typed arrays, for meshers.
export function packQuads(quads) {
  const n = quads.length;
  const pos = new Float32Array(n * 12);
  const uv = new Float32Array(n * 8);
  const color = new Float32Array(n * 3);
  const cull = new Int8Array(n);
  const translucent = new Uint8Array(n);
  quads.forEach((q, i) => {
    pos.set(q.pos, i * 12);
    uv.set(q.uv, i * 8);
    color.set(q.color, i * 3);
    cull[i] = q.cull ? faceNames.indexOf(q.cull) : -1;
    translucent[i] = q.translucent ? 1 : 0;
  });
  return { count: n, pos, uv, color, cull, translucent };
}

export class BlockModelAtlas {
  constructor(data, size = 2048, env = browserImageEnv) {
    this.data = {
      blockstates: data?.blockstates || {},
      models: data?.models || {},
      textures: data?.textures || {},
    };
    this.size = size;
    this.maxSize = size;
    this.env = env;
    this.version = 0;
    this.atlas = null;
    this.blockNames = Object.keys(this.data.blockstates);
    this.tiles = new Map();
    this.propCache = new Map();
    this.bakeCache = new Map();
    this.packedCache = new Map();
    this.iconCache = new Map();
  }

  async load() {
    const entries = Object.entries(this.data.textures);
    const loaded = await Promise.all(entries.map(([path, url]) => this.env.loadImage(url).then(
      (img) => ({ key: path, img, width: img.naturalWidth || img.width, height: img.naturalHeight || img.height }),
      () => null,
    )));
    const images = loaded.filter((x) => x && x.width > 0 && x.height > 0);
    // The smallest square of a power of two (up to the size asked for) that holds every texture: a 3D
    // view hands the whole atlas to the GL at once, and an emptier one only costs more.
    let side = Math.min(64, this.maxSize);
    let placed = packAtlas(images, side);
    while (placed.size < images.length && side < this.maxSize) {
      side = Math.min(side * 2, this.maxSize);
      placed = packAtlas(images, side);
    }
    this.size = side;
    const canvas = this.env.createCanvas(this.size, this.size);
    const g = canvas.getContext('2d', { willReadFrequently: true });
    g.imageSmoothingEnabled = false;
    g.clearRect(0, 0, this.size, this.size);
    const tiles = new Map();
    for (const im of images) {
      const p = placed.get(im.key);
      if (!p) continue;
      g.drawImage(im.img, 0, 0, p.w, p.h, p.x, p.y, p.w, p.h);
      const px = g.getImageData(p.x, p.y, p.w, p.h).data;
      tiles.set(im.key, { ...p, ...tileFlags(px) });
    }
    this.atlas = canvas;
    this.tiles = tiles;
    this.images = new Map(images.map((im) => [im.key, im.img]));
    this.bakeCache.clear();
    this.packedCache.clear();
    this.iconCache.clear();
    this.version++;
  }

  has(name) {
    return Object.prototype.hasOwnProperty.call(this.data.blockstates, stripNs(name));
  }

  properties(name) {
    const n = stripNs(name);
    let p = this.propCache.get(n);
    if (!p) {
      p = blockProperties(this.data.blockstates[n]);
      this.propCache.set(n, p);
    }
    return p;
  }

  defaultState(name) {
    const n = stripNs(name);
    return formatBlockState({ name: n, props: defaultProps(this.properties(n)) });
  }

  tile(path) {
    return this.tiles.get(path);
  }

  modelRefs(state) {
    const s = typeof state === 'string' ? parseBlockState(state) : state;
    return modelRefsOf(this.data.blockstates[s.name], s.props);
  }

  bake(stateText) {
    let b = this.bakeCache.get(stateText);
    if (!b) {
      b = bakeState({ ...this.data, tiles: this.tiles, size: this.size }, stateText);
      this.bakeCache.set(stateText, b);
    }
    return b;
  }

  // bake() with the quads as typed arrays.
  bakePacked(stateText) {
    let p = this.packedCache.get(stateText);
    if (!p) {
      const b = this.bake(stateText);
      p = { ...packQuads(b.quads), full: b.full, selfCull: b.selfCull };
      this.packedCache.set(stateText, p);
    }
    return p;
  }

  isFull(stateText) {
    return this.bake(stateText).full;
  }

  // The texture of a face direction for icons, from the first model of the state.
  faceTexture(stateText, face) {
    const ref = this.modelRefs(stateText)[0];
    const model = ref && this.data.models[ref.model];
    if (!model) return null;
    const els = Array.isArray(model.elements) ? model.elements : [];
    const el = els.find((e) => e.faces?.[face]) || els[0];
    const t = el?.faces?.[face]?.texture;
    return resolveTexture(model, t) ?? resolveTexture(model, '#particle');
  }

  // A tile copied out of the atlas, multiplied by the tint when one is given, masked by its alpha.
  tileCanvas(path, tint) {
    const t = path && this.tiles.get(path);
    if (!t) return null;
    const c = this.env.createCanvas(t.w, t.h);
    const g = c.getContext('2d');
    g.imageSmoothingEnabled = false;
    g.drawImage(this.atlas, t.x, t.y, t.w, t.h, 0, 0, t.w, t.h);
    if (tint) {
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = `rgb(${tint.map((v) => Math.round(v * 255)).join(',')})`;
      g.fillRect(0, 0, t.w, t.h);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(this.atlas, t.x, t.y, t.w, t.h, 0, 0, t.w, t.h);
    }
    return c;
  }

  // A block's icon as a PNG data URL, drawn once for each name and size.
  icon(name, size = 40) {
    const key = `${stripNs(name)}|${size}`;
    let url = this.iconCache.get(key);
    if (url === undefined) {
      url = this.drawIcon(name, size);
      this.iconCache.set(key, url);
    }
    return url;
  }

  drawIcon(name, size) {
    const n = stripNs(name);
    const state = this.defaultState(n);
    const baked = this.bake(state);
    const canvas = this.env.createCanvas(size, size);
    const g = canvas.getContext('2d');
    g.imageSmoothingEnabled = false;
    const tint = blockTint(n);
    const h = size / 2;
    if (baked.full) {
      const sides = [
        ['up', [0.98 * h, 0.5 * h, -0.98 * h, 0.5 * h, h, 0.03 * size], 1, n.includes('grass_block') || n.includes('leaves')],
        ['north', [0.98 * h, 0.5 * h, 0, 1.1 * h, 0.02 * size, 0.28 * size], 0.8, n.includes('leaves')],
        // The east face starts at the top's front corner (h, h + 0.03 size).
        ['east', [0.98 * h, -0.5 * h, 0, 1.1 * h, h, h + 0.03 * size], 0.6, n.includes('leaves')],
      ];
      for (const [face, m, b, tinted] of sides) {
        const img = this.tileCanvas(this.faceTexture(state, face), tinted ? tint : null);
        if (!img) continue;
        if (b < 1) {
          const ig = img.getContext('2d');
          ig.globalCompositeOperation = 'source-atop';
          ig.fillStyle = `rgba(0,0,0,${1 - b})`;
          ig.fillRect(0, 0, img.width, img.height);
        }
        g.save();
        g.setTransform(...m);
        g.drawImage(img, 0, 0, img.width, img.height, 0, 0, 1, 1);
        g.restore();
      }
    } else {
      const path = this.faceTexture(state, 'north') || this.faceTexture(state, 'up');
      const tinted = /leaves|vine|grass|fern|lily_pad/.test(n) && !n.includes('dead') && !n.includes('tall_grass_top');
      const img = this.tileCanvas(path, tinted ? tint : null);
      if (img) g.drawImage(img, 0, 0, img.width, img.height, 0.1 * size, 0.1 * size, 0.8 * size, 0.8 * size);
    }
    return canvas.toDataURL('image/png');
  }
}
