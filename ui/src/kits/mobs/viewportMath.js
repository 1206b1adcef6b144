// The mob viewport's decisions that need no 3D library: picking, gizmo results, camera moves,
// hitbox and particle emission.
import { hitboxOf, roundTo, vec3 } from './mobModel.js';

const DEG = Math.PI / 180;

export const CLICK_SLOP = 4;
export const isPickClick = (dx, dy, dragging) => !dragging && Math.abs(dx) + Math.abs(dy) <= CLICK_SLOP;

// What a click reports: the nearest hit's ids, (null, null) on a miss, nothing over a gizmo handle.
export function pickResult(hits, overGizmo) {
  const hit = hits.find((h) => h && h.bone);
  if (hit) return { bone: hit.bone, cube: hit.cube ?? null };
  return overGizmo ? null : { bone: null, cube: null };
}

export function snapSteps(snap) {
  return snap ? { translate: 0.5, rotate: Math.PI / 12, scale: 0.125 } : { translate: null, rotate: null, scale: null };
}

// Where the gizmo attaches: the cube's group, the bone's group, or nothing.
export function gizmoTarget(selectedBone, selectedCube, mode) {
  if (!mode) return null;
  if (selectedCube && (mode === 'translate' || mode === 'scale')) return 'cube';
  if (selectedBone && (!selectedCube || mode === 'rotate')) return 'bone';
  return null;
}

const roundStep = (x, step) => Math.round(x / step) * step;

// A cube group released after a drag: its position (the centre) and scale against the old size.
export function cubeGizmoEnd(cube, position, scale, snap) {
  const step = snap ? 0.5 : 0.01;
  const old = vec3(cube.size);
  const size = [0, 1, 2].map((i) => Math.max(0, roundTo(roundStep(old[i] * scale[i], step), 2)));
  const from = [0, 1, 2].map((i) => roundTo(roundStep(position[i] - size[i] / 2, step), 2));
  return { from, size };
}

// A bone group released after a drag; rotation comes in radians read in Z·Y·X order.
export function boneGizmoEnd(position, rotation, scale) {
  return {
    position: position.map((x) => roundTo(x, 2)),
    rotation: rotation.map((x) => roundTo(x / DEG, 2)),
    scale: scale.map((x) => roundTo(x, 2)),
  };
}

// Group transform of a bone in a pose: position, rotation in radians (order ZYX), scale.
export function boneGroupTransform(bone, bp = {}) {
  const p = vec3(bone.pivot); const pp = vec3(bp.position);
  const r = vec3(bone.rotation); const pr = vec3(bp.rotation);
  const s = vec3(bone.scale, 1); const ps = vec3(bp.scale, 1);
  return {
    position: [0, 1, 2].map((i) => p[i] + pp[i]),
    rotation: [0, 1, 2].map((i) => (r[i] + pr[i]) * DEG),
    scale: [0, 1, 2].map((i) => s[i] * ps[i]),
  };
}

export function cubeGroupTransform(cube) {
  const f = vec3(cube.from); const s = vec3(cube.size);
  const rotation = [0, 0, 0];
  const ax = { x: 0, y: 1, z: 2 }[cube.rotation?.axis];
  if (ax !== undefined) rotation[ax] = (Number(cube.rotation.angle) || 0) * DEG;
  return { position: [0, 1, 2].map((i) => f[i] + s[i] / 2), rotation };
}

// Which material a cube uses: planes show one side only (the back side when mirrored).
export function cubeSide(cube) {
  const s = vec3(cube.size);
  if (s.some((x) => x === 0)) return cube.mirror ? 'back' : 'front';
  return 'double';
}

// The cube relative to its centre, in the geometry table's form.
export function centredCube(cube) {
  const s = vec3(cube.size);
  const c = { u: [Number(cube.uv?.[0]) || 0, Number(cube.uv?.[1]) || 0], f: s.map((x) => -x / 2), s };
  if (cube.grow) c.g = vec3(cube.grow);
  if (cube.mirror) c.m = 1;
  if (Array.isArray(cube.faces)) c.v = [...cube.faces];
  return c;
}

export function hitboxTransform(mob) {
  const { width, height } = hitboxOf(mob);
  return { scale: [width * 16, height * 16, width * 16], y: (height * 16) / 2 };
}

export const viewDirections = { front: [0, 0, -1], side: [1, 0, 0], top: [0, 1, 0.001], iso: [-0.5, 0.45, -0.75] };

// Camera position for a view request: the same distance to the target along the direction.
export function viewCamera(target, camera, dir) {
  const d = viewDirections[dir];
  if (!d) return null;
  const dist = Math.hypot(camera[0] - target[0], camera[1] - target[1], camera[2] - target[2]);
  const l = Math.hypot(...d);
  return d.map((x, i) => target[i] + (x / l) * dist);
}

// Focus on a box {min, max}: new target and camera (same direction), or null for an empty box.
export function focusCamera(box, target, camera) {
  if (!box || box.min.some((x, i) => !(x <= box.max[i]))) return null;
  const centre = box.min.map((x, i) => (x + box.max[i]) / 2);
  const diag = Math.hypot(...box.max.map((x, i) => x - box.min[i]));
  const dist = Math.max(18, 1.8 * diag);
  let dir = camera.map((x, i) => x - target[i]);
  const l = Math.hypot(...dir) || 1;
  dir = dir.map((x) => x / l);
  return { target: centre, camera: centre.map((x, i) => x + dir[i] * dist) };
}

// The camera that shows the whole of `box` (its bounding sphere, with a margin) from the side the
// camera looks from now, for a perspective camera of vertical field `fov` (degrees) and `aspect`;
// never nearer than `least`.
export function frameWholeBox(box, target, camera, { fov, aspect, margin = 1.08, least = 0 }) {
  if (!box || box.min.some((x, i) => !(x <= box.max[i]))) return null;
  const centre = box.min.map((x, i) => (x + box.max[i]) / 2);
  const radius = Math.hypot(...box.max.map((x, i) => x - box.min[i])) / 2;
  const half = (fov * Math.PI) / 360;
  const narrowest = Math.min(half, Math.atan(Math.tan(half) * (aspect > 0 ? aspect : 1)));
  const dist = Math.max(least, (radius * margin) / Math.sin(narrowest));
  let dir = camera.map((x, i) => x - target[i]);
  const l = Math.hypot(...dir) || 1;
  dir = dir.map((x) => x / l);
  return { target: centre, camera: centre.map((x, i) => x + dir[i] * dist) };
}

// Particles ------------------------------------------------------------------------------------

export const MAX_FRAME_DT = 0.1;
export const MAX_EMIT_PER_FRAME = 20;
export const frameDt = (elapsed) => Math.min(MAX_FRAME_DT, Math.max(0, elapsed));

// Grows an effect's counter; answers how many to emit now and the counter left.
export function emitCount(counter, rate, dt, active) {
  if (!active) return { count: 0, counter: 0 };
  const c = counter + rate * dt;
  const whole = Math.floor(c);
  return { count: Math.min(MAX_EMIT_PER_FRAME, whole), counter: c - whole };
}

// Emission point and velocity of an effect without a bone: the mob's centre, x and y negated.
export function unboundEmission(effect) {
  const o = vec3(effect.offset);
  const v = effect.velocity ? vec3(effect.velocity) : null;
  return { point: [-o[0], 12 - o[1], o[2]], velocity: v ? [-v[0], -v[1], v[2]] : [0, 0, 0] };
}

export function spawnParticle(effect, point, velocity, random = Math.random) {
  const spread = Number(effect.spread) || 0;
  const r = () => random() * 2 - 1;
  const speed = Math.hypot(...velocity);
  const withVel = !!effect.velocity;
  const h = withVel ? 0.12 * speed : 2;
  return {
    pos: point.map((x) => x + r() * spread),
    vel: [r() * (h / 2) + velocity[0], (Number(effect.rise) || 0) + (withVel ? r() * (h / 2) : 0) + velocity[1], r() * (h / 2) + velocity[2]],
    life: (effect.life ?? 1.1) * (0.75 + random() * 0.5),
    age: 0,
  };
}

// Advances a particle; answers false when its life is over.
export function tickParticle(p, dt) {
  p.age += dt;
  if (p.age >= p.life) return false;
  for (let i = 0; i < 3; i++) p.pos[i] += p.vel[i] * dt;
  return true;
}

export const particleFrame = (p, n) => Math.min(n - 1, Math.floor((p.age / p.life) * n));
