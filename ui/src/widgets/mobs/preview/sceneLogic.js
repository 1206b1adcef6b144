// The world preview's decisions without a 3D library: sky and light table, blended poses,
// wandering, head look, springs, camera shots and photos.
import { hitboxOf, poseAt } from '../../../kits/mobs/mobModel.js';
import { cross } from '../../../kits/mobs/mat4.js';

const DEG = Math.PI / 180;
export const clamp = (x, lo, hi) => Math.min(hi, Math.max(lo, x));
export const approach = (from, to, factor) => from + (to - from) * Math.min(1, Math.max(0, factor));
export const smoothstep = (a, b, x) => { const t = clamp((x - a) / (b - a), 0, 1); return t * t * (3 - 2 * t); };
export const wrapAngle = (a) => { let x = a % (2 * Math.PI); if (x > Math.PI) x -= 2 * Math.PI; if (x < -Math.PI) x += 2 * Math.PI; return x; };

// Tables ----------------------------------------------------------------------------------------

export const timesOfDay = {
  day: { top: 0x5e9cf5, horizon: 0xc3dcff, tint: [1, 1, 1], sun: 0xfff6c8 },
  sunset: { top: 0x3a3f8f, horizon: 0xff9d63, tint: [1, 0.84, 0.72], sun: 0xffb060 },
  night: { top: 0x04060f, horizon: 0x18203d, tint: [0.3, 0.34, 0.52], sun: 0xdde6ff },
};

export const photoFilters = [
  { id: 'none', label: 'Bez filtra', css: 'none' },
  { id: 'warm', label: 'Ciepły', css: 'sepia(0.16) saturate(1.18) contrast(1.05) brightness(1.03)' },
  { id: 'cold', label: 'Chłodny', css: 'hue-rotate(-10deg) saturate(1.06) contrast(1.07)' },
  { id: 'cinema', label: 'Kinowy', css: 'contrast(1.14) saturate(1.22) brightness(0.98)' },
  { id: 'noir', label: 'Noir', css: 'grayscale(1) contrast(1.25)' },
];

// Direction (yaw offset from the mob's heading, elevation), distance factor of D, aim.
export const cameraShots = [
  { id: 'portrait', label: 'Portret 3/4', yaw: 35, elevation: 12, dist: 1 },
  { id: 'hero', label: 'Bohater (z dołu)', yaw: 22, elevation: -6, dist: 0.85, lift: 0.18 },
  { id: 'profile', label: 'Profil', yaw: 90, elevation: 4, dist: 1 },
  { id: 'close', label: 'Zbliżenie', yaw: 28, elevation: 6, dist: null, head: true },
  { id: 'top', label: 'Z góry', yaw: 30, elevation: 58, dist: 1.25 },
  { id: 'wide', label: 'Krajobraz', yaw: -38, elevation: 7, dist: 2.8, side: 0.22 },
  { id: 'back', label: 'Z tyłu', yaw: 155, elevation: 16, dist: 1.1 },
];

export const tempos = [0.1, 0.25, 0.5, 1, 1.5, 2];
export const photoMultiples = [1, 2, 3, 4];
export const MAX_PHOTO_SIDE = 8192;

export const defaultInitial = Object.freeze({ action: null, daytime: 'day', wander: true, shaders: false, variant: 'base', biome: 'meadow', photo: false });
export const initialSettings = (initial) => ({ ...defaultInitial, ...Object.fromEntries(Object.entries(initial || {}).filter(([, v]) => v !== undefined)) });

// Colour grade of the post-processing chain, also as plain arithmetic for checking.
export const GRADE = Object.freeze({
  luma: [0.2126, 0.7152, 0.0722], saturation: 1.12, contrast: 1.06, pivot: 0.18, warmHigh: [1, 0.45, -0.3], warmLow: [0.3, 0.05, -0.4],
});

export function colourGrade(rgb, warmth) {
  const l = rgb[0] * GRADE.luma[0] + rgb[1] * GRADE.luma[1] + rgb[2] * GRADE.luma[2];
  const hi = smoothstep(0.3, 1, l);
  const lo = 1 - smoothstep(0, 0.35, l);
  return rgb.map((c, i) => {
    let v = l + (c - l) * GRADE.saturation;
    v = GRADE.pivot + (v - GRADE.pivot) * GRADE.contrast;
    v += warmth * GRADE.warmHigh[i] * hi - warmth * GRADE.warmLow[i] * lo;
    return Math.max(0, v);
  });
}

// Sky, fog, sun and light settings for a biome and a time of day.
export function skyState(biome, daytime) {
  const own = biome?.sky?.own ? biome.sky : null;
  const time = timesOfDay[daytime] || timesOfDay.day;
  const night = daytime === 'night';
  const sunDir = { day: [-0.4, 0.8, -0.45], sunset: [-1, 0.12, -0.3], night: [0.5, 0.7, 0.4] }[daytime] || [-0.4, 0.8, -0.45];
  if (own) {
    return {
      top: own.top, horizon: own.horizon, tint: own.tint, fog: own.fog, stars: !!own.stars, sunVisible: false, clouds: false,
      sunDir, sunScale: night ? 0.6 : 1, sunDisc: time.sun,
      sunColor: biome.id === 'nether' ? 0xff8a5a : 0xe8dcff, sunIntensity: 0.9,
      hemiSky: own.top, hemiGround: own.horizon, hemiIntensity: 1.15, bloom: 0.8, warmth: 0.035,
    };
  }
  const horizon = daytime === 'day' && biome?.sky?.dayHorizon != null ? biome.sky.dayHorizon : time.horizon;
  const sun = { day: [0xfff2dc, 2.6], sunset: [0xffa060, 2], night: [0x9fb4ff, 0.55] }[daytime] || [0xfff2dc, 2.6];
  return {
    top: time.top, horizon, tint: time.tint, fog: [18, 44], stars: night, sunVisible: true, clouds: true,
    sunDir, sunScale: night ? 0.6 : 1, sunDisc: time.sun, sunColor: sun[0], sunIntensity: sun[1],
    hemiSky: time.top, hemiGround: night ? 0x101520 : 0x5a4a30, hemiIntensity: night ? 0.45 : 1.15,
    bloom: night ? 0.8 : 0.4, warmth: daytime === 'sunset' ? 0.07 : night ? -0.03 : 0.035,
  };
}

// Sky dome colour weight of a vertex at a height: 0 at the horizon, 1 at the top.
export const skyBlend = (height, radius = 200) => clamp((1.6 * height) / radius, 0, 1);

// Bone roles and animations -----------------------------------------------------------------------

const nameOf = (b) => String(b?.name ?? b?.id ?? '');
export const isHeadName = (n) => /^(head|glowa|głowa)$/i.test(n);
export const isNeckName = (n) => /neck|szyja/i.test(n);
export const isSpringRootName = (n) => /tail|ogon|ear|ucho|uszy|cape|peleryn|antenn|czul|macka|tentacle|hair|wlos|włos|kita|mane|grzyw/i.test(n);
export const isStandardAnim = (n) => /^(idle|walk|run|attack|hurt|death|jump|takeoff|land|fly|glide|sleep|charge|phase|move)/i.test(n);

export const animByName = (mob, name) => (mob?.animations || []).find((a) => String(a.name || '').toLowerCase() === name) || null;
export const animById = (mob, id) => (mob?.animations || []).find((a) => a.id === id) || null;

export function locomotionAnims(mob) {
  return { idle: animByName(mob, 'idle'), walk: animByName(mob, 'walk') || animByName(mob, 'move'), run: animByName(mob, 'run') };
}

const animLength = (a) => (Number(a?.length) > 0 ? Number(a.length) : 1);
const loopTime = (a, t) => ((t % animLength(a)) + animLength(a)) % animLength(a);

// Layers {anim, time, weight} of the blended pose.
export function poseLayers(anims, { clock, gait, walk, run, action }) {
  const act = action?.anim ? action : null;
  const k = act && act.anim.loop ? 1 - act.weight : 1;
  const oneShot = act && !act.anim.loop;
  const layers = [];
  const idleW = (1 - Math.min(1, walk + run)) * k * (oneShot ? 1 - 0.85 * act.weight : 1);
  if (anims.idle) layers.push({ anim: anims.idle, time: loopTime(anims.idle, clock), weight: idleW });
  let walkW = walk * k;
  if (anims.run) layers.push({ anim: anims.run, time: loopTime(anims.run, gait), weight: run * k });
  else walkW += run * k;
  if (anims.walk) layers.push({ anim: anims.walk, time: loopTime(anims.walk, gait), weight: walkW });
  if (act) layers.push({ anim: act.anim, time: act.time, weight: act.weight });
  return layers.filter((l) => l.weight > 0);
}

// Adds each layer's rotation and position times its weight; scales by 1 + weight × (scale − 1).
export function blendPoses(layers) {
  const out = {};
  for (const { anim, time, weight } of layers) {
    if (!(weight > 0)) continue;
    for (const [bone, bp] of Object.entries(poseAt(anim, time))) {
      const o = out[bone] || (out[bone] = { rotation: [0, 0, 0], position: [0, 0, 0], scale: [1, 1, 1] });
      for (let i = 0; i < 3; i++) {
        if (bp.rotation) o.rotation[i] += weight * bp.rotation[i];
        if (bp.position) o.position[i] += weight * bp.position[i];
        if (bp.scale) o.scale[i] *= 1 + weight * (bp.scale[i] - 1);
      }
    }
  }
  return out;
}

// The clicked action ------------------------------------------------------------------------------

// action: {anim, time, weight, fading} or null.
export function clickAction(action, anim) {
  if (!anim) return action;
  return { anim, time: 0, weight: action ? action.weight : 0, fading: false };
}

// Advances the action by the game step; scrub (a time or null) overrides its time.
export function stepAction(action, step, scrub = null) {
  if (!action) return null;
  const len = animLength(action.anim);
  let { time, fading } = action;
  if (scrub != null) time = clamp(scrub, 0, len);
  else time += step;
  if (action.anim.loop) time = loopTime(action.anim, time);
  else if (time >= len) { time = len; if (scrub == null) fading = true; }
  const weight = approach(action.weight, fading ? 0 : 1, step * (fading ? 5 : 8));
  if (fading && weight < 0.01) return null;
  return { ...action, time, weight, fading };
}

export const oneShotPlaying = (action) => !!action && !action.anim.loop && !action.fading;

// The appearance an action's switches show at its time: the last in list order not after it.
export function actionVariant(anim, time) {
  let v = null;
  for (const s of anim?.variants || []) if (Number(s.t) <= time + 0.0001) v = s.v;
  return v;
}

// Which animation drives the effects, with its time.
export function effectAnimation(action, anims, { walk, run, clock, gait }) {
  if (action && action.weight > 0.5) return { anim: action.anim, t: action.time };
  if (anims.walk && walk > 0.5) return { anim: anims.walk, t: loopTime(anims.walk, gait) };
  if (anims.run && run > 0.5) return { anim: anims.run, t: loopTime(anims.run, gait) };
  if (anims.idle && 1 - Math.min(1, walk + run) > 0.5) return { anim: anims.idle, t: loopTime(anims.idle, clock) };
  return { anim: null, t: 0 };
}

// Wandering ---------------------------------------------------------------------------------------

export const WALK_SPEED = 1.3;
export const RUN_SPEED = 3.4;
const TURN_RATE = 150 * DEG;

export const newWalker = () => ({ x: 0, y: 1, z: 0, heading: 0, target: null, running: false, pause: 0, speed: 0, walk: 0, run: 0, gait: 0 });

// Heading that moves toward (dx, dz): the mob walks along (−sin h, −cos h).
export const headingTo = (dx, dz) => Math.atan2(-dx, -dz);

// One step of the wanderer. env: {wander, blocked(x, z), radius, hasRun, oneShot, actionPlaying, randomAnims}.
// Gives the new walker and the id of a random action to start, if any.
export function wanderStep(w, step, env, random = Math.random) {
  const s = { ...w };
  let start = null;
  if (!env.wander) { s.target = null; s.speed = 0; return { walker: s, start }; }
  if (env.oneShot) { s.speed = 0; return { walker: s, start }; }
  if (!s.target) {
    s.speed = 0;
    if (s.pause > 0) { s.pause = Math.max(0, s.pause - step); return { walker: s, start }; }
    for (let i = 0; i < 20; i++) {
      const a = random() * 2 * Math.PI;
      const d = 3 + random() * (env.radius - 7);
      const p = { x: Math.cos(a) * d, z: Math.sin(a) * d };
      if (env.blocked(p.x, p.z) || Math.hypot(p.x - s.x, p.z - s.z) < 4) continue;
      s.target = p;
      s.running = !!env.hasRun && random() < 0.25;
      break;
    }
    if (!s.target) return { walker: s, start };
  }
  const dx = s.target.x - s.x;
  const dz = s.target.z - s.z;
  if (Math.hypot(dx, dz) < 0.5) {
    s.target = null;
    s.speed = 0;
    s.pause = 1.5 + random() * 4;
    if (random() < 0.45 && !env.actionPlaying && env.randomAnims?.length) {
      start = env.randomAnims[Math.floor(random() * env.randomAnims.length) % env.randomAnims.length].id;
    }
    return { walker: s, start };
  }
  const diff = wrapAngle(headingTo(dx, dz) - s.heading);
  s.heading = wrapAngle(s.heading + clamp(diff, -TURN_RATE * step, TURN_RATE * step));
  const left = Math.abs(wrapAngle(headingTo(dx, dz) - s.heading));
  s.speed = left <= 70 * DEG ? (s.running ? RUN_SPEED : WALK_SPEED) : 0;
  s.x -= Math.sin(s.heading) * s.speed * step;
  s.z -= Math.cos(s.heading) * s.speed * step;
  return { walker: s, start };
}

// Locomotion weights and gait after a step; ground is the height under the mob.
export function moveStep(w, step, ground) {
  const running = w.speed > 2;
  const f = Math.min(1, step * 6);
  return {
    ...w,
    walk: approach(w.walk, w.speed > 0 && !running ? 1 : 0, f),
    run: approach(w.run, running ? 1 : 0, f),
    gait: w.speed > 0 ? w.gait + step : w.gait,
    y: approach(w.y, ground + 1, step * 10),
  };
}

// Non-standard one-shot animations, the candidates of random actions.
export const randomActions = (mob) => (mob?.animations || []).filter((a) => !a.loop && !isStandardAnim(String(a.name || '')));

// Head look -----------------------------------------------------------------------------------------

export function headChain(mob) {
  const bones = mob?.bones || [];
  const byId = new Map(bones.map((b) => [b.id, b]));
  const head = bones.find((b) => isHeadName(nameOf(b))) || bones.find((b) => /head/i.test(nameOf(b)));
  if (!head) return [];
  const necks = [];
  const seen = new Set([head.id]);
  let cur = head.parent != null ? byId.get(head.parent) : null;
  while (cur && !seen.has(cur.id) && isNeckName(nameOf(cur))) {
    necks.push(cur);
    seen.add(cur.id);
    cur = cur.parent != null ? byId.get(cur.parent) : null;
  }
  if (!necks.length) return [{ id: head.id, weight: 1 }];
  return [{ id: head.id, weight: 0.45 }, ...necks.map((b) => ({ id: b.id, weight: 0.55 / necks.length }))];
}

// Wanted yaw and pitch (radians, world) from a head at headPos facing `heading` toward the camera.
export function headLookWanted(headPos, heading, cameraPos) {
  const dx = cameraPos[0] - headPos[0];
  const dy = cameraPos[1] - headPos[1];
  const dz = cameraPos[2] - headPos[2];
  const yaw = wrapAngle(headingTo(dx, dz) - heading);
  if (Math.abs(yaw) >= 110 * DEG) return { yaw: 0, pitch: 0 };
  return { yaw: clamp(yaw, -70 * DEG, 70 * DEG), pitch: clamp(Math.atan2(dy, Math.hypot(dx, dz)), -40 * DEG, 40 * DEG) };
}

// Rotation offsets in degrees per bone; the model's x and y axes point the other way than the world's.
export function headLookOffsets(chain, yaw, pitch) {
  const out = {};
  for (const { id, weight } of chain) out[id] = [-pitch * weight / DEG, -yaw * weight / DEG, 0];
  return out;
}

// Springs -----------------------------------------------------------------------------------------

export const SPRING = Object.freeze({ drive: 6, stiffness: 70, damping: 8, maxAccel: 120, limit: 40, substeps: 4 });

export function springBones(mob) {
  const bones = mob?.bones || [];
  const byId = new Map(bones.map((b) => [b.id, b]));
  const marks = (b) => b && isSpringRootName(nameOf(b));
  const roots = bones.filter((b) => marks(b) && !marks(byId.get(b.parent)));
  const out = new Set();
  const children = new Map();
  for (const b of bones) if (b.parent != null) { if (!children.has(b.parent)) children.set(b.parent, []); children.get(b.parent).push(b); }
  const visit = (b) => { if (out.has(b.id)) return; out.add(b.id); (children.get(b.id) || []).forEach(visit); };
  roots.forEach(visit);
  return [...out];
}

// Rest direction of a bone: the normalised sum of its cube centres, else up (−y in model space).
export function restDirection(bone) {
  const s = [0, 0, 0];
  for (const c of bone?.cubes || []) for (let i = 0; i < 3; i++) s[i] += (Number(c.from?.[i]) || 0) + (Number(c.size?.[i]) || 0) / 2;
  const l = Math.hypot(...s);
  return l > 1e-6 ? s.map((x) => x / l) : [0, -1, 0];
}

export const newSpring = () => ({ prev: null, prev2: null, offset: [0, 0, 0], velocity: [0, 0, 0] });

// One frame of a spring. toLocal turns a world vector into the parent's frame.
export function springStep(sp, worldPos, toLocal, restDir, step) {
  const s = { prev: worldPos, prev2: sp.prev, offset: [...sp.offset], velocity: [...sp.velocity] };
  if (!(step > 0)) { s.prev = sp.prev; s.prev2 = sp.prev2; return s; }
  let accel = [0, 0, 0];
  if (sp.prev && sp.prev2) {
    accel = [0, 1, 2].map((i) => (worldPos[i] - 2 * sp.prev[i] + sp.prev2[i]) / (step * step));
    const l = Math.hypot(...accel);
    if (l > SPRING.maxAccel) accel = accel.map((x) => (x * SPRING.maxAccel) / l);
  }
  const drive = cross(restDir, toLocal(accel)).map((x) => -x);
  const h = step / SPRING.substeps;
  for (let k = 0; k < SPRING.substeps; k++) {
    for (let i = 0; i < 3; i++) {
      const force = SPRING.drive * drive[i] - SPRING.stiffness * s.offset[i] - SPRING.damping * s.velocity[i];
      s.velocity[i] += force * h;
      s.offset[i] = clamp(s.offset[i] + s.velocity[i] * h, -SPRING.limit, SPRING.limit);
    }
  }
  return s;
}

// Camera ------------------------------------------------------------------------------------------

// The hitbox used for the shadow and the camera: the mob's, or 0.8 × 1.5 without settings.
export const sceneHitbox = (mob) => (mob?.settings ? hitboxOf(mob) : { width: 0.8, height: 1.5 });

export const shadowSize = (hitbox) => Math.max(0.8, 1.6 * hitbox.width);

export function firstCamera(hitbox, groundAtCentre) {
  const C = Math.max(1, hitbox.height);
  const H = groundAtCentre + 1;
  return { position: [-2.2 * C, H + 1.2 * C, -2.8 * C], target: [0, H + 0.55 * C, 0], C };
}

// Camera and target of a shot. box: the rig's world bounds {min, max}; ground(x, z) the land height.
export function shotCamera(id, { box, heading, headPos, fov = 55, ground = () => -99 }) {
  const shot = cameraShots.find((s) => s.id === id);
  if (!shot) return null;
  const size = [0, 1, 2].map((i) => box.max[i] - box.min[i]);
  const e = Math.max(0.6, ...size);
  const centre = [0, 1, 2].map((i) => (box.max[i] + box.min[i]) / 2);
  const D = (0.62 * e) / Math.tan((fov * DEG) / 2);
  const dist = shot.dist == null ? Math.max(0.9, 0.5 * e) : shot.dist * D;
  let target = [...centre];
  if (shot.lift) target[1] += shot.lift * size[1];
  if (shot.head) target = headPos ? [...headPos] : [centre[0], centre[1] + 0.3 * size[1], centre[2]];
  const a = heading + shot.yaw * DEG;
  const el = shot.elevation * DEG;
  const dir = [-Math.sin(a) * Math.cos(el), Math.sin(el), -Math.cos(a) * Math.cos(el)];
  if (shot.side) {
    const right = [Math.cos(a), 0, -Math.sin(a)];
    target = target.map((x, i) => x + right[i] * shot.side * dist);
  }
  const position = target.map((x, i) => x + dir[i] * dist);
  position[1] = Math.max(position[1], ground(position[0], position[2]) + 1.25);
  return { position, target };
}

export const SHOT_SECONDS = 0.8;
export function shotLerp(from, to, elapsed) {
  const k = smoothstep(0, 1, elapsed / SHOT_SECONDS);
  const mix = (a, b) => a.map((x, i) => x + (b[i] - x) * k);
  return { position: mix(from.position, to.position), target: mix(from.target, to.target), done: elapsed >= SHOT_SECONDS };
}

// Photo -------------------------------------------------------------------------------------------

// Pixel ratio of a photo: the chosen multiple, limited so that the longer side stays within 8192.
export function photoPixelRatio(multiple, width, height) {
  const longer = Math.max(1, width, height);
  return Math.min(multiple, MAX_PHOTO_SIDE / longer);
}

export function photoSize(multiple, width, height) {
  const r = photoPixelRatio(multiple, width, height);
  return { ratio: r, width: Math.min(MAX_PHOTO_SIDE, Math.round(width * r)), height: Math.min(MAX_PHOTO_SIDE, Math.round(height * r)) };
}

// A mob id as a file-name part: only letters, digits and "_", else "mob".
export function cleanFilePart(id) {
  const s = String(id ?? '').replace(/[^A-Za-z0-9_]+/g, '_').replace(/^_+|_+$/g, '');
  return /[A-Za-z0-9]/.test(s) ? s : 'mob';
}

export function photoFileName(id, date = new Date()) {
  return `${cleanFilePart(id)}_${date.toISOString().slice(0, 19).replace(/[:T]/g, '-')}.png`;
}

export const cinemaBarHeight = (w, h) => Math.max(0, (h - w / 2.39) / 2);
export const vignetteRadii = (w, h) => ({ inner: 0.35 * Math.min(w, h), outer: Math.hypot(w, h) / 2 });

export const savedMessage = (name, w, h) => `Zapisano na Pulpicie: ${name} (${w}×${h})`;
export const downloadedMessage = (name, w, h) => `Pobrano: ${name} (${w}×${h})`;
export const PHOTO_NOT_SAVED = 'Zdjęcie nie zostało zapisane.';
export const photoFailedMessage = (e) => `Nie udało się zapisać zdjęcia: ${String(e?.message ?? e)}`;

export const NOTE_NO_VERSION = 'Teren z teksturami zastępczymi - wybierz wersję gry w edytorze budowli, żeby mieć prawdziwe bloki.';
export const NOTE_FAILED = 'Nie udało się wczytać bloków gry - teren z teksturami zastępczymi.';

export function scrubText(action) {
  if (!action) return 'spoczynek';
  return `${action.time.toFixed(2)} / ${animLength(action.anim).toFixed(2)} s`;
}

// The mob's title in the top bar.
export const mobTitle = (mob) => mob?.name || mob?.id || 'Mob';

// Average colour of the non-transparent pixels of a rectangle of an RGBA image, 0..1; white when none.
export function averageColour(rgba, width, rect) {
  const [u0, v0, u1, v1] = rect.map((x) => Math.round(x));
  let n = 0; const s = [0, 0, 0];
  for (let y = Math.min(v0, v1); y < Math.max(v0, v1); y++) {
    for (let x = Math.min(u0, u1); x < Math.max(u0, u1); x++) {
      if (x < 0 || y < 0 || x >= width) continue;
      const o = (y * width + x) * 4;
      if (o + 3 >= rgba.length || rgba[o + 3] === 0) continue;
      s[0] += rgba[o]; s[1] += rgba[o + 1]; s[2] += rgba[o + 2]; n++;
    }
  }
  return n ? s.map((x) => x / n / 255) : [1, 1, 1];
}

// A particle in blocks: spread/16 on every axis, rise/16 upward, horizontal speed ±0.06
// (times the emission velocity's length when the effect has one).
export function spawnPreviewParticle(effect, point, velocity, random = Math.random) {
  const spread = (Number(effect.spread) || 0) / 16;
  const r = () => random() * 2 - 1;
  const h = effect.velocity ? 0.06 * Math.hypot(...velocity) : 0.06;
  return {
    pos: point.map((x) => x + r() * spread),
    vel: [r() * h + velocity[0], (Number(effect.rise) || 0) / 16 + velocity[1], r() * h + velocity[2]],
    life: (effect.life ?? 1.1) * (0.75 + random() * 0.5),
    age: 0,
  };
}
