// Turns a mob into the pack files the server plugin shows it with: one item model and one item
// definition per bone with cubes (and per appearance variant), and a display file.
import { NET_FACES, applyVariant, cubeFaceList, roundTo, vec3 } from './mobModel.js';

export const NS = 'tessarin';

export const packSafeName = (s) => String(s).toLowerCase().replace(/[^a-z0-9_.-]/g, '_');

export const mobItemTexturePath = (m) => `assets/${NS}/textures/item/mob/${m}.png`;
export const mobBoneModelPath = (m, b) => `assets/${NS}/models/mob/${m}/${b}.json`;
export const mobBoneItemPath = (m, b) => `assets/${NS}/items/mob_${m}__${b}.json`;
export const mobDisplayPath = (m) => `assets/${NS}/mobs/${m}.display.json`;
export const mobItemId = (m, b) => `${NS}:mob_${m}__${b}`;

const r4 = (x) => roundTo(x, 4);

export function grownBox(cube) {
  const f = vec3(cube.from);
  const s = vec3(cube.size);
  const g = vec3(cube.grow);
  return { min: [0, 1, 2].map((i) => f[i] - g[i]), max: [0, 1, 2].map((i) => f[i] + s[i] + g[i]) };
}

export function boneModelScale(bone) {
  let e = 0;
  for (const c of bone.cubes || []) {
    const { min, max } = grownBox(c);
    for (let i = 0; i < 3; i++) e = Math.max(e, Math.abs(min[i]), Math.abs(max[i]));
  }
  return e > 24 ? 24 / e : 1;
}


// Axis and direction (+1 increasing) of u and v for each block-model face.
export const faceUvOrientation = {
  down: { u: [0, 1], v: [2, -1] },
  up: { u: [0, 1], v: [2, 1] },
  north: { u: [0, -1], v: [1, -1] },
  south: { u: [0, 1], v: [1, -1] },
  west: { u: [2, 1], v: [1, -1] },
  east: { u: [2, -1], v: [1, -1] },
};

function faceName(axis, label, mirror) {
  if (axis === 0) return (label === 0) !== !!mirror ? 'west' : 'east';
  if (axis === 1) return label === 0 ? 'down' : 'up';
  return label === 0 ? 'north' : 'south';
}

// The faces of a cube as block-model faces: [{face index, name, uv in texture pixels}].
export function exportFaces(cube) {
  const { min, max } = grownBox(cube);
  const mirror = cube.mirror === true;
  // Corner values by label: label 0 is the "minimum" side, exchanged on x for a mirrored cube.
  const vals = [[min[0], max[0]], [min[1], max[1]], [min[2], max[2]]];
  if (mirror) vals[0] = [max[0], min[0]];
  const [w, h, d] = vec3(cube.size);
  const u0 = Number(cube.uv?.[0]) || 0;
  const v0 = Number(cube.uv?.[1]) || 0;
  const present = cubeFaceList(cube);
  const out = [];
  for (const [idx, axis, label, rectOf, left, top] of NET_FACES) {
    if (!present.includes(idx)) continue;
    const name = faceName(axis, label, mirror);
    const [uL, uR, vT, vB] = rectOf(u0, v0, w, h, d);
    const { u: [ua, ud], v: [va, vd] } = faceUvOrientation[name];
    // Label of the start corner on an axis: the smaller value when increasing, the larger when decreasing.
    const startLabel = (ax, dir) => {
      const [a, b] = vals[ax];
      if (a === b) return dir > 0 ? 0 : 1;
      return (dir > 0) === (a < b) ? 0 : 1;
    };
    const corner = (labels) => {
      const at = (ax) => (ax === axis ? label : labels[ax]);
      return [at(left[0]) === left[1] ? uL : uR, at(top[0]) === top[1] ? vT : vB];
    };
    const s = [0, 0, 0];
    s[ua] = startLabel(ua, ud);
    s[va] = startLabel(va, vd);
    const e = [0, 0, 0];
    e[ua] = 1 - s[ua];
    e[va] = 1 - s[va];
    const [su, sv] = corner(s);
    const [eu, ev] = corner(e);
    out.push({ index: idx, name, uv: [su, sv, eu, ev] });
  }
  return out;
}

export function blockFaceUv(pixels, texW, texH) {
  return [r4((pixels[0] * 16) / texW), r4((pixels[1] * 16) / texH), r4((pixels[2] * 16) / texW), r4((pixels[3] * 16) / texH)];
}

export function boneModel(bone, m, texture, factor) {
  const tex = `${NS}:item/mob/${m}`;
  const place = (p) => p.map((x) => r4(x * factor + 8));
  const elements = [];
  for (const c of bone.cubes || []) {
    const s = vec3(c.size);
    if (s[0] === 0 && s[1] === 0 && s[2] === 0) continue;
    const { min, max } = grownBox(c);
    const el = { from: place(min), to: place(max) };
    if (c.rotation && Number(c.rotation.angle)) {
      el.rotation = { origin: place([0, 1, 2].map((i) => (min[i] + max[i]) / 2)), axis: c.rotation.axis, angle: c.rotation.angle };
    }
    el.faces = {};
    for (const f of exportFaces(c)) el.faces[f.name] = { uv: blockFaceUv(f.uv, texture.width, texture.height), texture: '#0' };
    elements.push(el);
  }
  return { textures: { 0: tex, particle: tex }, elements };
}

export const itemDefinition = (m, b) => ({ model: { type: 'minecraft:model', model: `${NS}:mob/${m}/${b}` } });

// JSON with a given indent; numbers already come out in their shortest form.
const json = (v, indent) => `${JSON.stringify(v, null, indent)}\n`;

// Bones whose safe names collide would overwrite each other's files; they are refused.
export function safeNameClash(mob) {
  const seen = new Map();
  for (const b of mob.bones || []) {
    if (!(b.cubes || []).length) continue;
    const safe = packSafeName(b.id);
    if (seen.has(safe)) return `Części „${seen.get(safe)}” i „${b.id}” dają w paczce ten sam plik „${safe}” - zmień identyfikator jednej z nich.`;
    seen.set(safe, b.id);
  }
  const vseen = new Map();
  for (const v of mob.variants || []) {
    const safe = packSafeName(v.id);
    if (vseen.has(safe)) return `Warianty „${vseen.get(safe)}” i „${v.id}” dają w paczce ten sam plik „${safe}” - zmień identyfikator jednego z nich.`;
    vseen.set(safe, v.id);
  }
  // A bone "a__b" without variant must not meet bone "a" in variant "b".
  if ((mob.variants || []).length) {
    const names = new Set([...seen.keys()]);
    for (const b of seen.keys()) {
      for (const v of vseen.keys()) {
        if (names.has(`${b}__${v}`)) return `Część „${seen.get(`${b}__${v}`)}” ma ten sam plik co część „${seen.get(b)}” w wariancie „${vseen.get(v)}” - zmień identyfikator jednej z nich.`;
      }
    }
  }
  return null;
}

// All exported files of a mob: path -> text. Throws an Error when two names collide.
export function mobPackFiles(mob) {
  if (!mob.id) throw new Error('Mob nie ma identyfikatora.');
  const clash = safeNameClash(mob);
  if (clash) throw new Error(clash);
  const m = packSafeName(mob.id);
  const files = {};
  const texture = mob.texture;
  const display = { mob: m, bones: Object.create(null) };
  const withCubes = (mm) => (mm.bones || []).filter((b) => (b.cubes || []).length);
  for (const bone of withCubes(mob)) {
    const b = packSafeName(bone.id);
    const factor = boneModelScale(bone);
    files[mobBoneModelPath(m, b)] = json(boneModel(bone, m, texture, factor), 1);
    files[mobBoneItemPath(m, b)] = json(itemDefinition(m, b), 2);
    display.bones[bone.id] = { item: mobItemId(m, b), scale: r4(factor) };
  }
  const variants = mob.variants || [];
  for (const variant of variants) {
    const v = packSafeName(variant.id);
    for (const bone of withCubes(applyVariant(mob, variant.id))) {
      const name = `${packSafeName(bone.id)}__${v}`;
      const factor = boneModelScale(bone);
      files[mobBoneModelPath(m, name)] = json(boneModel(bone, m, texture, factor), 1);
      files[mobBoneItemPath(m, name)] = json(itemDefinition(m, name), 2);
      const entry = display.bones[bone.id];
      entry.variants = entry.variants || Object.create(null);
      entry.variants[variant.id] = mobItemId(m, name);
    }
  }
  if (variants.length) display.variants = variants.map((v) => (v.noGlow ? { id: v.id, noGlow: true } : { id: v.id }));
  files[mobDisplayPath(m)] = json(display, 2);
  return files;
}
