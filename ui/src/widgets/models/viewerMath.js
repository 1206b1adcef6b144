// The model viewer's view, camera and block-model faces, without the 3D library.
import { defaultFaceUv, faceCorners, faceNames, faceShade, faceUvCorners } from './blockFaces.js';
import { blockTint } from './blockTints.js';

export const defaultTitle = 'Przeciągnij, żeby obrócić · dwuklik - widok domyślny';
export const CLICK_SLOP = 4;
export const TURN_SPEED = 0.012;
export const PITCH_LIMIT = 1.5;

export function defaultView(entity) {
  if (entity && entity.flip) return { yaw: (-3 * Math.PI) / 4, pitch: 0.35 };
  return { yaw: Math.PI / 4, pitch: Math.atan(1 / Math.sqrt(2)) };
}

export function turnView(view, dx, dy) {
  const pitch = Math.min(PITCH_LIMIT, Math.max(-PITCH_LIMIT, view.pitch + TURN_SPEED * dy));
  return { yaw: view.yaw - TURN_SPEED * dx, pitch };
}

// A release counts as a click when the pointer moved at most CLICK_SLOP pixels in all.
export const isClick = (dx, dy) => Math.abs(dx) + Math.abs(dy) <= CLICK_SLOP;

export function cameraFrustum(width, height) {
  const r = Math.max(1, width) / Math.max(1, height);
  const e = 1.05;
  return { left: -e * Math.max(1, r), right: e * Math.max(1, r), top: e / Math.min(1, r), bottom: -e / Math.min(1, r) };
}

export function cameraPosition({ yaw, pitch }, distance = 10) {
  return [
    distance * Math.cos(pitch) * Math.sin(yaw),
    distance * Math.sin(pitch),
    distance * Math.cos(pitch) * Math.cos(yaw),
  ];
}

const stripNs = (s) => (s.startsWith('minecraft:') ? s.slice(10) : s);

export function faceTexturePath(model, texture) {
  if (typeof texture !== 'string') return null;
  if (texture.startsWith('#')) {
    const v = model.textures?.[texture.slice(1)];
    return typeof v === 'string' ? stripNs(v) : null;
  }
  return stripNs(texture);
}

export function texturePathsOf(model) {
  return [...new Set(Object.values(model?.textures || {}).filter((v) => typeof v === 'string').map(stripNs))];
}

// Each element as {origin, axis, angle, parts}: parts are one batch per texture path with
// positions relative to the origin, texture coordinates and colours (quads, triangles (0, 3, 2), (0, 2, 1)).
// sizes: path → {width, height} of the loaded images; a face whose image is missing is skipped.
// Tinted faces take the colour of the model's block (model.block, else by the model's name, model.model).
export function blockModelParts(model, sizes) {
  const out = [];
  for (const el of model?.elements || []) {
    const from = el.from || [0, 0, 0];
    const to = el.to || [16, 16, 16];
    const origin = el.rotation?.origin || [8, 8, 8];
    const batches = new Map();
    for (const face of faceNames) {
      const f = el.faces?.[face];
      if (!f) continue;
      const path = faceTexturePath(model, f.texture);
      const size = path && sizes.get(path);
      if (!size) continue;
      const frameScale = size.height > size.width ? size.width / size.height : 1;
      const pos = faceCorners(face, from, to);
      for (let i = 0; i < 12; i += 3) { pos[i] -= origin[0]; pos[i + 1] -= origin[1]; pos[i + 2] -= origin[2]; }
      const corners = faceUvCorners(Array.isArray(f.uv) && f.uv.length === 4 ? f.uv : defaultFaceUv(face, from, to), f.rotation);
      const uv = corners.map((t, i) => (i % 2 === 0 ? t / 16 : 1 - (t / 16) * frameScale));
      const tint = typeof f.tintindex === 'number' && f.tintindex >= 0 ? blockTint(model.block ?? model.model) : [1, 1, 1];
      const b = el.shade === false ? 1 : faceShade[face];
      const color = [tint[0] * b, tint[1] * b, tint[2] * b];
      let batch = batches.get(path);
      if (!batch) batches.set(path, (batch = { path, pos: [], uv: [], color: [] }));
      batch.pos.push(...pos);
      batch.uv.push(...uv);
      for (let k = 0; k < 4; k++) batch.color.push(...color);
    }
    const parts = [...batches.values()].map((b) => {
      const quads = b.pos.length / 12;
      const index = new Uint16Array(quads * 6);
      for (let q = 0, v = 0, k = 0; q < quads; q++, v += 4) {
        index[k++] = v; index[k++] = v + 3; index[k++] = v + 2;
        index[k++] = v; index[k++] = v + 2; index[k++] = v + 1;
      }
      return { path: b.path, position: new Float32Array(b.pos), uv: new Float32Array(b.uv), color: new Float32Array(b.color), index };
    });
    const angle = el.rotation && Number(el.rotation.angle) ? (Number(el.rotation.angle) * Math.PI) / 180 : 0;
    out.push({ origin: [origin[0] - 8, origin[1] - 8, origin[2] - 8], axis: el.rotation?.axis || 'y', angle, parts });
  }
  return out;
}

// Particle sprites of one emitter: {life, age, drift: [a, b]} each; random is a function giving [0, 1).
export function spawnParticles(emitter, random = Math.random) {
  const count = emitter.motion === 'rise' ? 6 : 1;
  const out = [];
  for (let i = 0; i < count; i++) {
    const life = 24 + Math.floor(random() * 12);
    out.push({ life, age: Math.floor((i * life) / count), drift: [random() * 0.12 - 0.06, random() * 0.12 - 0.06] });
  }
  return out;
}

// One tick of a sprite: its new age and where and how it is drawn.
export function tickParticle(p, emitter, random = Math.random) {
  const [x, y, z] = emitter.origin || [8, 8, 8];
  const frames = emitter.frames.length;
  if (emitter.motion === 'flicker') {
    return {
      age: p.age,
      position: [x - 8, y - 8, z - 8],
      size: emitter.size * (0.85 + random() * 0.25),
      frame: Math.floor(random() * frames),
      opacity: 1,
    };
  }
  const age = (p.age + 1) % p.life;
  const t = age / p.life;
  return {
    age,
    position: [x - 8 + p.drift[0] * age, y - 8 + 0.35 * age, z - 8 + p.drift[1] * age],
    size: emitter.size,
    frame: Math.min(frames - 1, Math.floor(t * frames)),
    opacity: 1 - 0.6 * t,
  };
}
