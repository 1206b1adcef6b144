// The custom mob document: identifiers, box-UV nets, bone matrices, animation sampling,
// appearances and effects. Plain data in, plain data out.
import { mat, matMul, translation, rotationZYX, scaling } from './mat4.js';

export const defaultMobSettings = Object.freeze({ hitbox: Object.freeze({ width: 0.6, height: 1.95 }) });

export function hitboxOf(mob) {
  const h = mob?.settings?.hitbox;
  const w = Number(h?.width);
  const ht = Number(h?.height);
  return {
    width: Number.isFinite(w) && w > 0 ? w : defaultMobSettings.hitbox.width,
    height: Number.isFinite(ht) && ht > 0 ? ht : defaultMobSettings.hitbox.height,
  };
}

let idCounter = 0;
export function newMobId(prefix, now = Date.now()) {
  const id = `${prefix}_${now.toString(36)}${idCounter.toString(36)}`;
  idCounter += 1;
  return id;
}

export const round3 = (x) => Math.round(x * 1000) / 1000 + 0;
export const roundTo = (x, digits) => { const f = 10 ** digits; return Math.round(x * f) / f + 0; };

export const vec3 = (a, d = 0) => (Array.isArray(a)
  ? [0, 1, 2].map((i) => (Number.isFinite(Number(a[i])) ? Number(a[i]) : d))
  : [d, d, d]);

// Net size of a cube: 2(d + w) wide, d + h high.
export function netSize(cube) {
  const [w, h, d] = vec3(cube.size);
  return [2 * (d + w), d + h];
}

// The six net rectangles by face index: [u0, v0, u1, v1] as the face reads them (face 1 bottom to top).
export function boxUvFaces(cube, uvOffset = [0, 0]) {
  const [w, h, d] = vec3(cube.size);
  const u = (Number(cube.uv?.[0]) || 0) + (uvOffset[0] || 0);
  const v = (Number(cube.uv?.[1]) || 0) + (uvOffset[1] || 0);
  return [
    [u + d, v, u + d + w, v + d],
    [u + d + w, v + d, u + d + 2 * w, v],
    [u + d, v + d, u + d + w, v + d + h],
    [u + 2 * d + w, v + d, u + 2 * d + 2 * w, v + d + h],
    [u, v + d, u + d, v + d + h],
    [u + d + w, v + d, u + 2 * d + w, v + d + h],
  ];
}

// The net of each face in the order 0, 1, 4, 2, 5, 3: [index, fixed axis, fixed label, rectangle from (u, v, w, h, d), left-edge axis/label, top-edge axis/label].
export const NET_FACES = [
  [0, 1, 0, (u, v, w, h, d) => [u + d, u + d + w, v, v + d], [0, 0], [2, 1]],
  [1, 1, 1, (u, v, w, h, d) => [u + d + w, u + d + 2 * w, v, v + d], [0, 0], [2, 1]],
  [4, 0, 0, (u, v, w, h, d) => [u, u + d, v + d, v + d + h], [2, 1], [1, 0]],
  [2, 2, 0, (u, v, w, h, d) => [u + d, u + d + w, v + d, v + d + h], [0, 0], [1, 0]],
  [5, 0, 1, (u, v, w, h, d) => [u + d + w, u + 2 * d + w, v + d, v + d + h], [2, 0], [1, 0]],
  [3, 2, 1, (u, v, w, h, d) => [u + 2 * d + w, u + 2 * d + 2 * w, v + d, v + d + h], [0, 1], [1, 0]],
];

export const cubeFaceList = (cube) => (Array.isArray(cube.faces) ? [0, 1, 2, 3, 4, 5].filter((f) => cube.faces.includes(f)) : [0, 1, 2, 3, 4, 5]);

export function cubeHalfExtents(cube) {
  const s = vec3(cube.size);
  const g = vec3(cube.grow);
  return [0, 1, 2].map((i) => s[i] / 2 + g[i]);
}

const AXES = { x: 0, y: 1, z: 2 };

export function cubeLocalMatrix(cube) {
  const f = vec3(cube.from);
  const s = vec3(cube.size);
  let m = translation(f[0] + s[0] / 2, f[1] + s[1] / 2, f[2] + s[2] / 2);
  const r = cube.rotation;
  if (r && AXES[r.axis] !== undefined && Number(r.angle)) {
    const rot = [0, 0, 0];
    rot[AXES[r.axis]] = Number(r.angle);
    m = matMul(m, rotationZYX(rot));
  }
  return m;
}

export const cubeMatrix = (boneMatrix, cube) => matMul(boneMatrix, cubeLocalMatrix(cube));

export function boneLocalMatrix(bone, bp = {}) {
  const p = vec3(bone.pivot);
  const pp = vec3(bp.position);
  const r = vec3(bone.rotation);
  const pr = vec3(bp.rotation);
  const s = vec3(bone.scale, 1);
  const ps = vec3(bp.scale, 1);
  return matMul(
    matMul(translation(p[0] + pp[0], p[1] + pp[1], p[2] + pp[2]), rotationZYX([r[0] + pr[0], r[1] + pr[1], r[2] + pr[2]])),
    scaling(s[0] * ps[0], s[1] * ps[1], s[2] * ps[2]),
  );
}

export const MAX_BONE_DEPTH = 64;

// Model-space matrix of every bone for a pose (bone id -> {rotation, position, scale}).
export function boneMatrices(mob, pose = {}) {
  const bones = new Map();
  for (const b of mob.bones || []) if (!bones.has(b.id)) bones.set(b.id, b);
  // Number of ancestors, capped past the limit (a cycle never ends, so it counts as too deep).
  const depth = new Map();
  const depthOf = (id) => {
    if (depth.has(id)) return depth.get(id);
    let d = 0;
    let cur = bones.get(id);
    while (cur && cur.parent != null && bones.has(cur.parent) && d <= MAX_BONE_DEPTH) { d += 1; cur = bones.get(cur.parent); }
    depth.set(id, d);
    return d;
  };
  const out = new Map();
  const compute = (id, level, memo) => {
    if (memo && out.has(id)) return out.get(id);
    if (level > MAX_BONE_DEPTH) return mat();
    const bone = bones.get(id);
    const local = boneLocalMatrix(bone, pose?.[id] || {});
    const m = bone.parent != null && bones.has(bone.parent) ? matMul(compute(bone.parent, level + 1, memo), local) : local;
    if (memo) out.set(id, m);
    return m;
  };
  const result = new Map();
  for (const id of bones.keys()) result.set(id, compute(id, 0, depthOf(id) <= MAX_BONE_DEPTH));
  return result;
}

// Bones from the roots, depth first, children in document order; bones not reachable are left out.
export function boneOrder(mob) {
  const bones = mob.bones || [];
  const ids = new Set(bones.map((b) => b.id));
  const children = new Map();
  for (const b of bones) {
    const key = b.parent == null ? null : b.parent;
    if (key !== null && !ids.has(key)) continue;
    if (!children.has(key)) children.set(key, []);
    children.get(key).push(b);
  }
  const out = [];
  const seen = new Set();
  const visit = (b) => {
    if (seen.has(b.id)) return;
    seen.add(b.id);
    out.push(b);
    for (const c of children.get(b.id) || []) visit(c);
  };
  for (const r of children.get(null) || []) visit(r);
  return out;
}

export const easingChoices = [
  { id: 'linear', label: 'Liniowe' },
  { id: 'smooth', label: 'Płynne (zwalnia na końcach)' },
  { id: 'in', label: 'Rozpędzanie' },
  { id: 'out', label: 'Hamowanie' },
  { id: 'back', label: 'Z przestrzeleniem (zamach i powrót)' },
  { id: 'elastic', label: 'Sprężyste (drga na końcu)' },
  { id: 'bounce', label: 'Z odbiciem (upadek)' },
  { id: 'step', label: 'Skok (bez przejścia)' },
];

export function ease(id, p) {
  switch (id) {
    case 'smooth': return p * p * (3 - 2 * p);
    case 'in': return p ** 3;
    case 'out': return 1 - (1 - p) ** 3;
    case 'back': return 1 + 2.70158 * (p - 1) ** 3 + 1.70158 * (p - 1) ** 2;
    case 'elastic':
      if (p <= 0) return 0;
      if (p >= 1) return 1;
      return 2 ** (-10 * p) * Math.sin((10 * p - 0.75) * ((2 * Math.PI) / 3)) + 1;
    case 'bounce': {
      const k = 7.5625;
      if (p < 1 / 2.75) return k * p * p;
      if (p < 2 / 2.75) return k * (p - 1.5 / 2.75) ** 2 + 0.75;
      if (p < 2.5 / 2.75) return k * (p - 2.25 / 2.75) ** 2 + 0.9375;
      return k * (p - 2.625 / 2.75) ** 2 + 0.984375;
    }
    case 'step': return 0;
    default: return p;
  }
}

export function sampleChannel(keys, t) {
  if (!Array.isArray(keys) || !keys.length) return undefined;
  const ks = [...keys].sort((a, b) => a.t - b.t);
  if (t <= ks[0].t) return vec3(ks[0].v);
  const last = ks[ks.length - 1];
  if (t >= last.t) return vec3(last.v);
  for (let i = 0; i + 1 < ks.length; i++) {
    const a = ks[i];
    const b = ks[i + 1];
    if (a.t <= t && t <= b.t) {
      const p = b.t === a.t ? 0 : (t - a.t) / (b.t - a.t);
      const e = ease(a.e, p);
      const av = vec3(a.v);
      const bv = vec3(b.v);
      return [0, 1, 2].map((j) => av[j] + (bv[j] - av[j]) * e);
    }
  }
  return vec3(last.v);
}

export const CHANNELS = ['rotation', 'position', 'scale'];

export function poseAt(anim, t) {
  const pose = {};
  if (!anim) return pose;
  for (const [boneId, track] of Object.entries(anim.tracks || {})) {
    const bp = {};
    for (const ch of CHANNELS) {
      const v = sampleChannel(track?.[ch], t);
      if (v) bp[ch] = v;
    }
    pose[boneId] = bp;
  }
  return pose;
}

// Sets a key in one channel of one bone; returns a new animation.
export function setKeyframe(anim, boneId, channel, t, v, e) {
  const tracks = { ...(anim.tracks || {}) };
  const track = { ...(tracks[boneId] || {}) };
  const keys = [...(track[channel] || [])];
  const time = round3(t);
  const idx = keys.findIndex((k) => Math.abs(k.t - time) <= 0.001);
  let easing = e;
  if (easing === undefined && idx >= 0 && keys[idx].e && keys[idx].e !== 'linear') easing = keys[idx].e;
  if (idx >= 0) keys.splice(idx, 1);
  const key = { t: time, v: vec3(v).map(round3) };
  if (easing && easing !== 'linear') key.e = easing;
  keys.push(key);
  keys.sort((a, b) => a.t - b.t);
  track[channel] = keys;
  tracks[boneId] = track;
  return { ...anim, tracks };
}

export function deleteKeyframes(anim, boneId, t) {
  const track = anim.tracks?.[boneId];
  if (!track) return anim;
  const next = {};
  for (const ch of CHANNELS) {
    if (!track[ch]) continue;
    const keys = track[ch].filter((k) => Math.abs(k.t - t) > 0.001);
    if (keys.length) next[ch] = keys;
  }
  return { ...anim, tracks: { ...anim.tracks, [boneId]: next } };
}

export function variantAt(anim, t) {
  const sw = [...(anim?.variants || [])].sort((a, b) => a.t - b.t);
  let v = 'base';
  for (const s of sw) if (s.t <= t + 0.000001) v = s.v;
  return v;
}

export function applyVariant(mob, variantId) {
  const variant = variantId && variantId !== 'base' ? (mob.variants || []).find((x) => x.id === variantId) : null;
  if (!variant) return mob;
  const [du, dv] = [Number(variant.uvOffset?.[0]) || 0, Number(variant.uvOffset?.[1]) || 0];
  return {
    ...mob,
    bones: (mob.bones || []).map((b) => {
      const nb = { ...b, cubes: (b.cubes || []).map((c) => ({ ...c, uv: [(Number(c.uv?.[0]) || 0) + du, (Number(c.uv?.[1]) || 0) + dv] })) };
      if (variant.noGlow) delete nb.glow;
      return nb;
    }),
  };
}

export function effectActive(effect, anim, t, variant) {
  if (effect.variant != null && effect.variant !== variant) return false;
  if (effect.anim != null) {
    if (!anim || effect.anim !== anim.id) return false;
    if (effect.from != null && t < effect.from) return false;
    if (effect.to != null && t > effect.to) return false;
  }
  return true;
}
