// Animation generators: templates, a walk cycle found from leg names, follow-through motion and
// layering. Each returns a new animation; sampled motion becomes as few linear keys as allowed.
import { boneMatrices, newMobId, poseAt, round3, sampleChannel, vec3, CHANNELS } from './mobModel.js';
import { applyDir, cross, invertAffine, normalize, origin, length as vlen, rotationZYX, applyPoint } from './mat4.js';

const within = (s, rest, tol) => s.every((x, i) => Math.abs(x - rest[i]) <= tol);

export function simplifyKeys(samples, len, rest = 0, tolerance = 0.05) {
  const restV = Array.isArray(rest) ? rest : [rest, rest, rest];
  if (!samples.length || samples.every((s) => within(s, restV, tolerance))) return null;
  const n = samples.length - 1;
  const kept = [0];
  let u = 0;
  for (let end = u + 2; end <= n; end++) {
    let bad = false;
    for (let k = u + 1; k < end && !bad; k++) {
      const f = (k - u) / (end - u);
      for (let i = 0; i < 3; i++) {
        const line = samples[u][i] + (samples[end][i] - samples[u][i]) * f;
        if (Math.abs(samples[k][i] - line) > tolerance) { bad = true; break; }
      }
    }
    if (bad) { kept.push(end - 1); u = end - 1; }
  }
  if (kept[kept.length - 1] !== n) kept.push(n);
  return kept.map((i) => ({ t: n ? round3((i / n) * len) : 0, v: samples[i].map(round3) }));
}

export function boneDirection(bone, bones, depth = 0) {
  const cubes = bone.cubes || [];
  if (cubes.length) {
    const sum = [0, 0, 0];
    for (const c of cubes) { const f = vec3(c.from); const s = vec3(c.size); for (let i = 0; i < 3; i++) sum[i] += (f[i] + s[i] / 2) / cubes.length; }
    const d = normalize(sum);
    return vlen(d) ? d : [0, 1, 0];
  }
  const child = depth < 8 ? bones.find((b) => b.parent === bone.id) : null;
  if (child) {
    const cd = boneDirection(child, bones, depth + 1);
    const p = applyPoint(rotationZYX(vec3(child.rotation)), cd.map((x) => x * 8));
    const d = normalize(vec3(child.pivot).map((x, i) => x + p[i]));
    return vlen(d) ? d : [0, 1, 0];
  }
  return [0, 1, 0];
}

export function subtreeIds(mob, ids) {
  const inside = new Set(ids.filter((id) => mob.bones.some((b) => b.id === id)));
  let grew = true;
  while (grew) {
    grew = false;
    for (const b of mob.bones) if (!inside.has(b.id) && b.parent != null && inside.has(b.parent)) { inside.add(b.id); grew = true; }
  }
  return [...inside];
}

// Templates ----------------------------------------------------------------------------------

const keys = (pairs) => pairs.map(([t, v]) => ({ t, v }));
const swing = (x) => keys([[0, [x, 0, 0]], [0.5, [-x, 0, 0]], [1, [x, 0, 0]]]);

const TEMPLATES = {
  walk: {
    name: 'chód', length: 1, loop: true,
    tracks: [
      ...['right_leg', 'left_arm', 'right_hind_leg', 'left_front_leg', 'right_middle_front_leg', 'left_middle_hind_leg'].map((n) => [n, 'rotation', swing(30)]),
      ...['left_leg', 'right_arm', 'left_hind_leg', 'right_front_leg', 'left_middle_front_leg', 'right_middle_hind_leg'].map((n) => [n, 'rotation', swing(-30)]),
      ...['body', 'root'].map((n) => [n, 'position', keys([[0, [0, 0, 0]], [0.25, [0, -0.5, 0]], [0.5, [0, 0, 0]], [0.75, [0, -0.5, 0]], [1, [0, 0, 0]]])]),
    ],
  },
  idle: {
    name: 'bezczynność', length: 3, loop: true,
    tracks: [
      ['head', 'rotation', keys([[0, [0, 0, 0]], [1.5, [4, 6, 0]], [3, [0, 0, 0]]])],
      ['right_arm', 'rotation', keys([[0, [0, 0, 3]], [1.5, [0, 0, 6]], [3, [0, 0, 3]]])],
      ['left_arm', 'rotation', keys([[0, [0, 0, -3]], [1.5, [0, 0, -6]], [3, [0, 0, -3]]])],
    ],
  },
  attack: {
    name: 'atak', length: 0.6, loop: false,
    tracks: [
      ['right_arm', 'rotation', keys([[0, [0, 0, 0]], [0.2, [-110, 0, 0]], [0.35, [-20, 0, 0]], [0.6, [0, 0, 0]]])],
      ['body', 'rotation', keys([[0, [0, 0, 0]], [0.2, [0, -15, 0]], [0.6, [0, 0, 0]]])],
      ['head', 'rotation', keys([[0, [0, 0, 0]], [0.2, [8, 0, 0]], [0.6, [0, 0, 0]]])],
    ],
  },
};

export function animTemplate(mob, kind) {
  const tpl = TEMPLATES[kind] || TEMPLATES.walk;
  const tracks = {};
  for (const [name, channel, ks] of tpl.tracks) {
    const bone = mob.bones.find((b) => b.name === name);
    if (!bone) continue;
    tracks[bone.id] = { ...(tracks[bone.id] || {}), [channel]: ks.map((k) => ({ t: k.t, v: [...k.v] })) };
  }
  return { id: newMobId('anim'), name: tpl.name, length: tpl.length, loop: tpl.loop, tracks };
}

// Walk cycle ---------------------------------------------------------------------------------

export const legPattern = /leg|noga|nog|łapa|lapa|paw|foot/i;
const BODY_NAMES = ['body', 'root', 'torso', 'tułów', 'tulow', 'cialo', 'ciało'];

export function findLegs(mob) {
  const byId = new Map(mob.bones.map((b) => [b.id, b]));
  return mob.bones.filter((b) => legPattern.test(b.name) && !(b.parent != null && byId.has(b.parent) && legPattern.test(byId.get(b.parent).name)));
}

export function legPhases(mob, legIds) {
  const mats = boneMatrices(mob);
  const info = legIds.map((id) => ({ id, o: origin(mats.get(id) || [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]) }));
  const byZ = (a, b) => a.o[2] - b.o[2];
  const pos = info.filter((l) => l.o[0] > 0.01).sort(byZ);
  const neg = info.filter((l) => l.o[0] < -0.01).sort(byZ);
  const mid = info.filter((l) => Math.abs(l.o[0]) <= 0.01).sort(byZ);
  const phase = new Map();
  if (info.length === 4 && pos.length === 2 && neg.length === 2) {
    phase.set(pos[1].id, 0); phase.set(pos[0].id, 0.25); phase.set(neg[1].id, 0.5); phase.set(neg[0].id, 0.75);
  } else {
    pos.forEach((l, i) => phase.set(l.id, i % 2 ? 0.5 : 0));
    neg.forEach((l, i) => phase.set(l.id, i % 2 ? 0 : 0.5));
    mid.forEach((l, i) => phase.set(l.id, i % 2 ? 0.5 : 0));
  }
  return phase;
}

export function stepProfile(p, duty) {
  const x = ((p % 1) + 1) % 1;
  if (x < duty) return { a: -1 + (2 * x) / duty, l: 0 };
  const q = (x - duty) / (1 - duty);
  return { a: 1 - 2 * q * q * (3 - 2 * q), l: Math.sin(Math.PI * q) };
}

export function gaitAnimation(mob, options = {}) {
  const { period = 1, stride = 22, lift = 18, bob = 0.6, duty = 0.62 } = options;
  const legIds = options.legs || findLegs(mob).map((b) => b.id);
  const phases = legPhases(mob, legIds);
  const byId = new Map(mob.bones.map((b) => [b.id, b]));
  const tracks = {};
  const put = (id, ch, samples, tol = 0.05) => {
    const ks = simplifyKeys(samples, period, 0, tol);
    if (!ks) return;
    tracks[id] = { ...(tracks[id] || {}), [ch]: ks };
  };
  const K = 16;
  for (const id of legIds) {
    const leg = byId.get(id);
    if (!leg) continue;
    const knee = mob.bones.find((b) => b.parent === id && (b.cubes || []).length);
    const dir = boneDirection(leg, mob.bones);
    const sideways = Math.abs(dir[0]) > Math.abs(dir[1]);
    const s = dir[0] >= 0 ? 1 : -1;
    const legS = [];
    const kneeS = [];
    for (let k = 0; k <= K; k++) {
      const { a, l } = stepProfile(k / K + (phases.get(id) || 0), duty);
      if (sideways) {
        legS.push([0, -a * stride * s, -s * lift * l]);
        kneeS.push([0, 0, s * lift * 0.6 * l]);
      } else {
        legS.push([a * stride - (knee ? 0 : lift * 0.4 * l), 0, 0]);
        kneeS.push([lift * 1.4 * l, 0, 0]);
      }
    }
    put(id, 'rotation', legS);
    if (knee) put(knee.id, 'rotation', kneeS);
  }
  const body = mob.bones.find((b) => BODY_NAMES.includes(b.name.toLowerCase())) || mob.bones.find((b) => b.parent == null || !byId.has(b.parent));
  if (body && bob > 0) {
    const r = legIds.length <= 2 ? 3 : 1.2;
    const posS = [];
    const rotS = [];
    for (let k = 0; k <= K; k++) {
      const t = k / K;
      posS.push([0, -bob * (0.5 - 0.5 * Math.cos(4 * Math.PI * t)), 0]);
      rotS.push([0, 0, r * Math.sin(2 * Math.PI * t)]);
    }
    put(body.id, 'position', posS, 0.02);
    put(body.id, 'rotation', rotS);
  }
  return { id: newMobId('anim'), name: options.name || `chód (${legIds.length} nóg)`, length: period, loop: true, tracks };
}

// Follow-through -------------------------------------------------------------------------------

export function secondaryMotion(mob, anim, boneIds, options = {}) {
  const { stiffness = 90, damping = 9, strength = 5, fps = 20 } = options;
  const affected = subtreeIds(mob, boneIds);
  const byId = new Map(mob.bones.map((b) => [b.id, b]));
  const dt = 1 / 120;
  const perCycle = Math.max(1, Math.round(anim.length * 120));
  const cycles = anim.loop ? 3 : 1;
  const stride = Math.max(1, Math.round(120 / fps));
  const state = new Map(affected.map((id) => [id, { off: [0, 0, 0], vel: [0, 0, 0], hist: [], rec: [], dir: boneDirection(byId.get(id), mob.bones) }]));
  const startRec = (cycles - 1) * perCycle;
  for (let step = 0; step <= cycles * perCycle; step++) {
    const t = step * dt;
    const at = anim.loop ? t % anim.length : Math.min(t, anim.length);
    const pose = poseAt(anim, at);
    for (const id of affected) {
      const base = pose[id] || {};
      const rot = vec3(base.rotation).map((x, i) => x + state.get(id).off[i]);
      pose[id] = { ...base, rotation: rot };
    }
    const mats = boneMatrices(mob, pose);
    for (const id of affected) {
      const st = state.get(id);
      const now = origin(mats.get(id));
      st.hist.push(now);
      if (st.hist.length > 3) st.hist.shift();
      let acc = [0, 0, 0];
      if (st.hist.length === 3) {
        const [pp, p, n] = st.hist;
        acc = [0, 1, 2].map((i) => (n[i] - 2 * p[i] + pp[i]) / (dt * dt));
        const parent = byId.get(id).parent;
        if (parent != null && mats.has(parent)) acc = applyDir(invertAffine(mats.get(parent)), acc);
      }
      const drive = cross(st.dir, acc).map((x) => -x);
      for (let i = 0; i < 3; i++) {
        const force = strength * 2.2 * drive[i] - stiffness * st.off[i] - damping * st.vel[i];
        st.vel[i] += force * dt;
        st.off[i] = Math.max(-50, Math.min(50, st.off[i] + st.vel[i] * dt));
      }
      if (step >= startRec && (step - startRec) % stride === 0) st.rec.push([...st.off]);
    }
  }
  const tracks = { ...(anim.tracks || {}) };
  for (const id of affected) {
    const rec = state.get(id).rec;
    if (rec.length < 2) continue;
    if (anim.loop) rec[rec.length - 1] = [...rec[0]];
    const n = rec.length - 1;
    const own = tracks[id]?.rotation;
    const samples = rec.map((o, k) => {
      const v = sampleChannel(own, (k / n) * anim.length) || [0, 0, 0];
      return v.map((x, i) => x + o[i]);
    });
    const ks = simplifyKeys(samples, anim.length, 0, 0.15);
    const track = { ...(tracks[id] || {}) };
    if (ks) track.rotation = ks; else delete track.rotation;
    if (Object.keys(track).length) tracks[id] = track; else delete tracks[id];
  }
  return { ...anim, tracks };
}

// Layering -----------------------------------------------------------------------------------

const isWhole = (x) => Math.abs(x - Math.round(x)) < 1e-9;

export function layerAnimation(mob, base, other, boneIds, mode = 'replace', rate = 24) {
  const L = !base.loop && base.length > other.length ? base.length : other.length;
  const n = Math.max(2, Math.round(rate * L));
  const chosen = new Set(subtreeIds(mob, boneIds));
  const timeIn = (anim, t, last) => {
    if (!anim.loop) return Math.min(t, anim.length);
    const m = t % anim.length;
    if (last && (isWhole(t / anim.length) || Math.abs(m) < 1e-9)) return anim.length;
    return m;
  };
  const ids = [...new Set([...Object.keys(base.tracks || {}), ...Object.keys(other.tracks || {})])];
  const tracks = {};
  for (const id of ids) {
    const takeOther = chosen.has(id) && other.tracks?.[id];
    const track = {};
    for (const ch of CHANNELS) {
      const rest = ch === 'scale' ? 1 : 0;
      const samples = [];
      for (let k = 0; k <= n; k++) {
        const t = (k / n) * L;
        const last = k === n;
        const bv = sampleChannel(base.tracks?.[id]?.[ch], timeIn(base, t, last)) || [rest, rest, rest];
        if (!takeOther) { samples.push(bv); continue; }
        const ov = sampleChannel(other.tracks[id][ch], timeIn(other, t, last)) || [rest, rest, rest];
        if (mode === 'add') samples.push(bv.map((x, i) => (ch === 'scale' ? x * ov[i] : x + ov[i])));
        else samples.push(ov);
      }
      const ks = simplifyKeys(samples, L, rest, 0.05);
      if (ks) track[ch] = ks;
    }
    if (Object.keys(track).length) tracks[id] = track;
  }
  return { id: newMobId('anim'), name: `${base.name} + ${other.name}`, length: round3(L), loop: !!(base.loop && other.loop), tracks };
}
