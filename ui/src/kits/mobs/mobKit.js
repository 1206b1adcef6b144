// The mob model kit: building blocks, conversions, texture nets and the compatibility check.
// Every operation returns new data and leaves its input alone.
import {
  boneMatrices, cubeFaceList, cubeHalfExtents, cubeMatrix, netSize, newMobId, poseAt, round3, roundTo, vec3, hitboxOf,
} from './mobModel.js';
import { applyPoint, dot, invertAffine, length, normalize, origin, sub } from './mat4.js';
import { plPlural } from '../plural.js';

const DEG = 180 / Math.PI;
const AXIS_NAMES = ['x', 'y', 'z'];
// Face index of the minimum and maximum side of each axis.
const MIN_FACE = [4, 0, 2];
const MAX_FACE = [5, 1, 3];
const FACE_AXIS = [1, 1, 2, 2, 0, 0];
const FACE_SIGN = [-1, 1, -1, 1, -1, 1];

export function uniqueName(name, taken) {
  const set = taken instanceof Set ? taken : new Set(taken);
  if (!set.has(name)) return name;
  for (let i = 2; ; i++) if (!set.has(`${name}_${i}`)) return `${name}_${i}`;
}

const namesOf = (mob) => new Set((mob?.bones || []).map((b) => b.name));

export function blankMob(name) {
  return {
    format_version: 1,
    id: '',
    name,
    texture: { width: 64, height: 64 },
    bones: [{ id: newMobId('bone'), name: 'body', parent: null, pivot: [0, 24, 0], rotation: [0, 0, 0], cubes: [
      { id: newMobId('cube'), from: [-4, -8, -4], size: [8, 8, 8], uv: [0, 0] },
    ] }],
    animations: [],
  };
}

export function mobFromVanilla(model, name) {
  const bones = [];
  const taken = new Set();
  const convertCube = (c) => {
    const cube = { id: newMobId('cube'), from: vec3(c.f), size: vec3(c.s), uv: [Number(c.u?.[0]) || 0, Number(c.u?.[1]) || 0] };
    if (c.g !== undefined) cube.grow = Array.isArray(c.g) ? vec3(c.g) : [Number(c.g) || 0, Number(c.g) || 0, Number(c.g) || 0];
    if (c.m) cube.mirror = true;
    if (Array.isArray(c.v)) cube.faces = [...c.v];
    if (Array.isArray(c.q) && Number(c.q[1])) cube.rotation = { axis: AXIS_NAMES[c.q[0]] || 'x', angle: Number(c.q[1]) };
    return cube;
  };
  const walk = (part, partName, parent) => {
    const bname = uniqueName(partName, taken);
    taken.add(bname);
    const bone = {
      id: newMobId('bone'), name: bname, parent,
      pivot: vec3(part?.o),
      rotation: vec3(part?.r).map((r) => round3(r * DEG)),
      cubes: (part?.c || []).map(convertCube),
    };
    if (Array.isArray(part?.s)) bone.scale = vec3(part.s, 1);
    bones.push(bone);
    for (const [key, child] of Object.entries(part?.k || {})) walk(child, key, bone.id);
  };
  (model.layers || []).forEach((layer, i) => walk(layer.p || {}, i === 0 ? 'root' : `layer_${i + 1}`, null));
  const t = model.layers?.[0]?.t || [64, 64];
  return { format_version: 1, id: '', name, base: model.id, texture: { width: t[0], height: t[1] }, bones, animations: [] };
}

export function mobToEntityModel(mob, pose) {
  const byParent = new Map();
  const ids = new Set((mob.bones || []).map((b) => b.id));
  for (const b of mob.bones || []) {
    const key = b.parent != null && ids.has(b.parent) ? b.parent : b.parent == null ? null : undefined;
    if (key === undefined) continue;
    if (!byParent.has(key)) byParent.set(key, []);
    byParent.get(key).push(b);
  }
  const seen = new Set();
  const part = (b) => {
    seen.add(b.id);
    const pos = pose?.[b.id]?.position ? vec3(pose[b.id].position) : [0, 0, 0];
    const p = {
      o: vec3(b.pivot).map((x, i) => x + pos[i]),
      r: vec3(b.rotation).map((x) => x / DEG),
      c: (b.cubes || []).map((c) => {
        const o = { u: [...c.uv], f: [...c.from], s: [...c.size] };
        if (c.grow) o.g = [...c.grow];
        if (c.mirror) o.m = 1;
        if (Array.isArray(c.faces)) o.v = [...c.faces];
        if (c.rotation && Number(c.rotation.angle)) o.q = [AXIS_NAMES.indexOf(c.rotation.axis), c.rotation.angle];
        return o;
      }),
      k: {},
    };
    if (Array.isArray(b.scale)) p.s = [...b.scale];
    for (const ch of byParent.get(b.id) || []) if (!seen.has(ch.id)) p.k[ch.id] = part(ch);
    return p;
  };
  const k = {};
  for (const r of byParent.get(null) || []) k[r.id] = part(r);
  return { id: mob.id || 'mob', flip: true, layers: [{ t: [mob.texture.width, mob.texture.height], p: { c: [], k } }] };
}

// Shapes ------------------------------------------------------------------------------------

const faceListWithout = (drop) => [0, 1, 2, 3, 4, 5].filter((f) => f !== drop);

export function roundedBox(from, size, axis, inset = 1) {
  const ax = AXIS_NAMES.indexOf(axis);
  const [r, o] = [0, 1, 2].filter((i) => i !== ax);
  const l = Math.min(inset, Math.floor(size[r] / 3), Math.floor(size[o] / 3));
  if (l <= 0) return [{ from: [...from], size: [...size] }];
  const core = { from: [...from], size: [...size] };
  core.from[r] = from[r] + l;
  core.size[r] = size[r] - 2 * l;
  const slab = (atMin) => {
    const c = { from: [...from], size: [...size] };
    c.from[r] = atMin ? from[r] : from[r] + size[r] - l;
    c.size[r] = l;
    c.from[o] = from[o] + l;
    c.size[o] = size[o] - 2 * l;
    c.faces = faceListWithout(atMin ? MAX_FACE[r] : MIN_FACE[r]);
    return c;
  };
  return [core, slab(true), slab(false)];
}

export function layeredCone(widths, layerHeight, inset = 1) {
  return widths.flatMap((w, i) => {
    const o = Math.max(1, Math.round(2 * w));
    const from = [-o / 2, -(i + 1) * layerHeight, -o / 2];
    const size = [o, layerHeight, o];
    return o >= 5 ? roundedBox(from, size, 'y', inset) : [{ from, size }];
  });
}

const box = (from, size) => [{ from, size }];
export const shapePresets = [
  { id: 'cube', label: 'Sześcian', cubes: () => box([-4, -8, -4], [8, 8, 8]) },
  { id: 'plate', label: 'Płyta (1 grubości)', cubes: () => box([-8, -0.5, -8], [16, 1, 16]) },
  { id: 'beam', label: 'Belka', cubes: () => box([-1, -12, -1], [2, 12, 2]) },
  { id: 'spike', label: 'Kolec / róg (stożek)', cubes: () => [
    { from: [-3, -2, -3], size: [6, 2, 6] }, { from: [-2, -4, -2], size: [4, 2, 4] },
    { from: [-1, -6, -1], size: [2, 2, 2] }, { from: [-0.5, -8, -0.5], size: [1, 2, 1] }] },
  { id: 'sphere', label: 'Kula (z warstw)', cubes: () => [
    { from: [-2, -8, -2], size: [4, 1, 4] }, { from: [-3, -7, -3], size: [6, 1, 6] }, { from: [-4, -6, -4], size: [8, 4, 8] },
    { from: [-3, -2, -3], size: [6, 1, 6] }, { from: [-2, -1, -2], size: [4, 1, 4] }] },
  { id: 'ring', label: 'Pierścień', cubes: () => [
    { from: [-6, -1, -6], size: [12, 2, 2] }, { from: [-6, -1, 4], size: [12, 2, 2] },
    { from: [-6, -1, -4], size: [2, 2, 8] }, { from: [4, -1, -4], size: [2, 2, 8] }] },
  { id: 'wing', label: 'Skrzydło (płaskie, 2 części)', cubes: () => [{ from: [0, -1, 0], size: [10, 1, 8] }, { from: [10, -1, 0], size: [6, 1, 5] }] },
  { id: 'steps', label: 'Schodki / klin', cubes: () => [
    { from: [-4, -2, -4], size: [8, 2, 8] }, { from: [-4, -4, -4], size: [8, 2, 5] }, { from: [-4, -6, -4], size: [8, 2, 2] }] },
  { id: 'cylinder', label: 'Walec pionowy (zaokrąglony)', cubes: () => roundedBox([-3, -8, -3], [6, 8, 6], 'y') },
  { id: 'cylinderX', label: 'Walec poziomy (zaokrąglony)', cubes: () => roundedBox([-6, -3, -3], [12, 6, 6], 'x') },
  { id: 'cone', label: 'Stożek gładki', cubes: () => layeredCone([4, 3, 2, 1], 3) },
  { id: 'ball', label: 'Kula gładka', cubes: () => [
    ...roundedBox([-3, -8, -3], [6, 1, 6], 'y'), ...roundedBox([-4, -7, -4], [8, 6, 8], 'y', 2), ...roundedBox([-3, -1, -3], [6, 1, 6], 'y')] },
  { id: 'bevel', label: 'Klocek z zaokrąglonymi krawędziami', cubes: () => roundedBox([-4, -8, -4], [8, 8, 8], 'y') },
  { id: 'limb', label: 'Kończyna zwężana', cubes: () => [
    ...roundedBox([-3, -6, -3], [6, 6, 6], 'y'), ...roundedBox([-2, -12, -2], [4, 6, 4], 'y'), { from: [-1.5, -16, -1.5], size: [3, 4, 3] }] },
  { id: 'plane', label: 'Płaszczyzna pionowa (0 grubości - futro, płetwa, błona)', cubes: () => box([-4, -8, 0], [8, 8, 0]) },
  { id: 'planeFlat', label: 'Płaszczyzna pozioma (0 grubości)', cubes: () => box([-4, 0, -4], [8, 0, 8]) },
];

export function shapeCubes(id) {
  const p = shapePresets.find((s) => s.id === id);
  return p ? p.cubes() : [];
}

// Chains --------------------------------------------------------------------------------------

export const chainDirections = {
  back: [2, 1], forward: [2, -1], down: [1, 1], up: [1, -1], left: [0, 1], right: [0, -1],
};
const SECTION_AXES = [[2, 1], [0, 2], [0, 1]];

export const chainPresets = [
  { label: 'Ogon (5 segmentów, łukiem w górę)', name: 'ogon', dir: 'back', segments: 5, length: 20, from: [5, 5], to: [1, 1], bend: [-8, 0, 0], round: true },
  { label: 'Szyja (4 segmenty)', name: 'szyja', dir: 'forward', segments: 4, length: 14, from: [6, 6], to: [4, 4], bend: [-6, 0, 0], round: true },
  { label: 'Macka (6 segmentów, w dół)', name: 'macka', dir: 'down', segments: 6, length: 22, from: [4, 4], to: [1, 1], bend: [10, 0, 0], round: false },
  { label: 'Wąż / tułów (8 segmentów)', name: 'segment', dir: 'back', segments: 8, length: 40, from: [7, 6], to: [2, 2], bend: [0, 8, 0], round: true },
  { label: 'Czułek (4 segmenty, w górę)', name: 'czulek', dir: 'up', segments: 4, length: 10, from: [1, 1], to: [1, 1], bend: [12, 0, 0], round: false },
];

export function chainSegments(opts, mob) {
  const [axis, sign] = chainDirections[opts.dir] || chainDirections.back;
  const [sa, sb] = SECTION_AXES[axis];
  const n = Math.max(1, Math.round(opts.segments));
  const o = Math.max(1, Math.round(opts.length / n));
  const taken = namesOf(mob);
  const bones = [];
  let prev = null;
  for (let i = 0; i < n; i++) {
    const m = n === 1 ? 0 : i / (n - 1);
    let f = Math.max(1, Math.round(opts.from[0] + (opts.to[0] - opts.from[0]) * m));
    let g = Math.max(1, Math.round(opts.from[1] + (opts.to[1] - opts.from[1]) * m));
    let ov = 0;
    if (prev) {
      if (!(f < prev.f && g < prev.g)) {
        if (f >= prev.f && prev.f > 1) f = prev.f < 3 ? prev.f - 0.5 : prev.f - 1;
        if (g >= prev.g && prev.g > 1) g = prev.g < 3 ? prev.g - 0.5 : prev.g - 1;
      }
      if (f < prev.f && g < prev.g) ov = Math.min(1, o / 3);
    }
    const from = [0, 0, 0];
    const size = [0, 0, 0];
    from[axis] = sign > 0 ? 0 - ov : 0 - o;
    size[axis] = o + ov;
    from[sa] = -f / 2; size[sa] = f;
    from[sb] = -g / 2; size[sb] = g;
    const name = uniqueName(`${opts.name}${i + 1}`, taken);
    taken.add(name);
    const pivot = prev ? [0, 0, 0] : vec3(opts.start);
    if (prev) pivot[axis] = sign * o;
    const cubes = (opts.round && Math.min(f, g) >= 4 ? roundedBox(from, size, AXIS_NAMES[axis]) : [{ from, size }])
      .map((c) => ({ id: newMobId('cube'), ...c, uv: [0, 0] }));
    const bone = { id: newMobId('bone'), name, parent: prev ? prev.id : (opts.parent ?? null), pivot, rotation: prev ? vec3(opts.bend) : [0, 0, 0], cubes };
    bones.push(bone);
    prev = { id: bone.id, f, g };
  }
  return bones;
}

// Mirrored copies and orbits -----------------------------------------------------------------

export function subtreeOf(mob, boneId) {
  const inside = new Set([boneId]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const b of mob.bones) if (!inside.has(b.id) && b.parent != null && inside.has(b.parent)) { inside.add(b.id); grew = true; }
  }
  return mob.bones.filter((b) => inside.has(b.id));
}

export function mirrorBones(mob, boneId) {
  const taken = namesOf(mob);
  const newIds = new Map();
  const subtree = subtreeOf(mob, boneId);
  for (const b of subtree) newIds.set(b.id, newMobId('bone'));
  return subtree.map((b) => {
    let name;
    if (b.name.includes('right')) name = b.name.replaceAll('right', 'left');
    else if (b.name.includes('left')) name = b.name.replaceAll('left', 'right');
    else name = `${b.name}_lustro`;
    name = uniqueName(name, taken);
    taken.add(name);
    const [px, py, pz] = vec3(b.pivot);
    const [rx, ry, rz] = vec3(b.rotation);
    const copy = {
      ...b,
      id: newIds.get(b.id),
      name,
      parent: b.id === boneId ? b.parent : newIds.get(b.parent),
      pivot: [-px + 0, py, pz],
      rotation: [rx, -ry + 0, -rz + 0],
      cubes: (b.cubes || []).map((c) => {
        const nc = { ...c, id: newMobId('cube'), from: [-(c.from[0] + c.size[0]) + 0, c.from[1], c.from[2]] };
        if (c.mirror) delete nc.mirror; else nc.mirror = true;
        return nc;
      }),
    };
    return copy;
  });
}

export function orbitRig(mob, parent, count, radius, pivotHeight) {
  const taken = namesOf(mob);
  const take = (n) => { const u = uniqueName(n, taken); taken.add(u); return u; };
  const centre = { id: newMobId('bone'), name: take('orbita'), parent: parent ?? null, pivot: [0, pivotHeight, 0], rotation: [0, 0, 0], cubes: [] };
  const bones = [centre];
  for (let k = 0; k < count; k++) {
    const a = (2 * Math.PI * k) / count;
    bones.push({
      id: newMobId('bone'), name: take(`orbita_${k + 1}`), parent: centre.id,
      pivot: [roundTo(Math.cos(a) * radius, 2), 0, roundTo(Math.sin(a) * radius, 2)], rotation: [0, 0, 0],
      cubes: [{ id: newMobId('cube'), from: [-1, -1, -1], size: [2, 2, 2], uv: [0, 0] }],
    });
  }
  const addSpin = (anim) => {
    const track = { ...(anim.tracks?.[centre.id] || {}) };
    track.rotation = [{ t: 0, v: [0, 0, 0] }, { t: anim.length, v: [0, 360, 0] }];
    return { ...anim, tracks: { ...(anim.tracks || {}), [centre.id]: track } };
  };
  return { bones, addSpin };
}

// Texture nets ----------------------------------------------------------------------------------

export const allCubes = (mob) => (mob.bones || []).flatMap((b) => (b.cubes || []).map((c) => ({ bone: b, cube: c })));

function markNet(grid, width, height, cube, offset = [0, 0], counts = false) {
  const [nw, nh] = netSize(cube);
  const u = cube.uv[0] + offset[0];
  const v = cube.uv[1] + offset[1];
  const x0 = Math.max(0, Math.floor(u));
  const y0 = Math.max(0, Math.floor(v));
  const x1 = Math.min(width, Math.ceil(u + nw));
  const y1 = Math.min(height, Math.ceil(v + nh));
  for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) grid[y * width + x] = counts ? grid[y * width + x] + 1 : 1;
}

export function uvOccupancy(mob, width, height, excluded = new Set()) {
  const grid = new Uint8Array(width * height);
  for (const { cube } of allCubes(mob)) if (!excluded.has(cube.id)) markNet(grid, width, height, cube);
  return grid;
}

// Pixels under two or more nets, counted a row at a time from where each net's rows begin and end
// (time and memory linear in the nets and the texture, however large the nets).
export function sharedNetPixels(mob) {
  const { width, height } = mob.texture;
  const spans = [];
  for (const { cube } of allCubes(mob)) {
    const [nw, nh] = netSize(cube);
    const u = cube.uv[0];
    const v = cube.uv[1];
    const x0 = Math.max(0, Math.floor(u));
    const y0 = Math.max(0, Math.floor(v));
    const x1 = Math.min(width, Math.ceil(u + nw));
    const y1 = Math.min(height, Math.ceil(v + nh));
    if (x1 > x0 && y1 > y0) spans.push(x0, x1, y0, y1);
  }
  // Per row: the nets that begin there (+1) and end there (−1), as changes at their left and right.
  const at = new Int32Array(height + 2);
  for (let i = 0; i < spans.length; i += 4) { at[spans[i + 2] + 1] += 2; at[spans[i + 3] + 1] += 2; }
  for (let y = 0; y <= height; y++) at[y + 1] += at[y];
  const xs = new Int32Array(at[height + 1]);
  const ds = new Int8Array(at[height + 1]);
  const fill = at.slice();
  const put = (y, x, d) => { xs[fill[y]] = x; ds[fill[y]] = d; fill[y] += 1; };
  for (let i = 0; i < spans.length; i += 4) {
    const [x0, x1, y0, y1] = [spans[i], spans[i + 1], spans[i + 2], spans[i + 3]];
    put(y0, x0, 1); put(y0, x1, -1); put(y1, x0, -1); put(y1, x1, 1);
  }
  const change = new Int32Array(width + 1);
  let n = 0;
  for (let y = 0; y < height; y++) {
    for (let e = at[y]; e < at[y + 1]; e++) change[xs[e]] += ds[e];
    let c = 0;
    for (let x = 0; x < width; x++) { c += change[x]; if (c >= 2) n += 1; }
  }
  return n;
}

const pow2AtLeast = (n) => { let p = 64; while (p < n) p *= 2; return p; };
const wholeNet = (cube) => netSize(cube).map((x) => Math.ceil(x));

export function autoLayoutUv(mob) {
  const nets = allCubes(mob).map(({ cube }, i) => ({ id: cube.id, i, size: wholeNet(cube) }));
  nets.sort((a, b) => b.size[1] - a.size[1] || b.size[0] - a.size[0] || a.i - b.i);
  const width = pow2AtLeast(Math.max(0, ...nets.map((n) => n.size[0])));
  const uv = {};
  let x = 0; let y = 0; let rowH = 0;
  for (const n of nets) {
    if (x + n.size[0] > width) { y += rowH; x = 0; rowH = 0; }
    uv[n.id] = [x, y];
    x += n.size[0];
    rowH = Math.max(rowH, n.size[1]);
  }
  return { uv, width, height: pow2AtLeast(y + rowH) };
}

function fitsAt(grid, width, height, x, y, w, h) {
  if (x + w > width || y + h > height) return false;
  for (let j = y; j < y + h; j++) for (let i = x; i < x + w; i++) if (grid[j * width + i]) return false;
  return true;
}

export function placeNewCubes(mob, newCubes) {
  const ids = new Set(newCubes.map((c) => (typeof c === 'string' ? c : c.id)));
  const cubes = allCubes(mob).map((x) => x.cube).filter((c) => ids.has(c.id));
  const order = cubes.map((c, i) => ({ c, i, size: wholeNet(c) }))
    .sort((a, b) => b.size[1] - a.size[1] || a.i - b.i);
  let width = mob.texture.width;
  let height = mob.texture.height;
  let uv = {};
  for (let pass = 0; pass < 4; pass++) {
    const grid = uvOccupancy(mob, width, height, ids);
    uv = {};
    let all = true;
    for (const { c, size: [w, h] } of order) {
      let spot = null;
      for (let y = 0; y + h <= height && !spot; y++) for (let x = 0; x + w <= width; x++) if (fitsAt(grid, width, height, x, y, w, h)) { spot = [x, y]; break; }
      if (!spot) { all = false; continue; }
      uv[c.id] = spot;
      for (let y = spot[1]; y < spot[1] + h; y++) for (let x = spot[0]; x < spot[0] + w; x++) grid[y * width + x] = 1;
    }
    if (all) return { uv, width, height };
    if (width <= height) width *= 2; else height *= 2;
  }
  return { uv, width, height };
}

// Overlapping faces ---------------------------------------------------------------------------

// Faces in flat arrays: per face FACE_FIELDS numbers from i * FACE_FIELDS (centre, outward normal,
// the two in-plane axes, their half lengths, the plane's offset along the normal), its cube's index
// in document order and its face number; faces too thin to show are left out.
const FACE_FIELDS = 15;
const [CX, NX, AX, BX, HA, HB, OFF] = [0, 3, 6, 9, 12, 13, 14];
function flatFaces(mob, matrices = boneMatrices(mob)) {
  let most = 0;
  for (const b of mob.bones || []) most += 6 * (b.cubes || []).length;
  const F = new Float64Array(most * FACE_FIELDS);
  const cubeOf = new Int32Array(most);
  const faceOf = new Uint8Array(most);
  const boneIds = [];
  const cubeIds = [];
  let n = 0;
  let index = 0;
  for (const bone of mob.bones || []) {
    const bm = matrices.get(bone.id);
    for (const cube of bone.cubes || []) {
      const i = index++;
      boneIds.push(bone.id);
      cubeIds.push(cube.id);
      if (!bm) continue;
      const m = cubeMatrix(bm, cube);
      const he = cubeHalfExtents(cube);
      const cols = [0, 1, 2].map((ax) => { const d = [m[ax], m[4 + ax], m[8 + ax]]; return { d: normalize(d), l: length(d) }; });
      for (const face of cubeFaceList(cube)) {
        const k = FACE_AXIS[face];
        const a = k === 0 ? 1 : 0;
        const b = k === 2 ? 1 : 2;
        const ha = Math.abs(he[a]) * cols[a].l;
        const hb = Math.abs(he[b]) * cols[b].l;
        if (ha < 0.001 || hb < 0.001) continue;
        const local = [0, 0, 0];
        local[k] = FACE_SIGN[face] * he[k];
        // A mirrored cube has its texture mirrored only: its faces face the way a plain one's do.
        const sign = FACE_SIGN[face];
        const centre = applyPoint(m, local);
        const o = n * FACE_FIELDS;
        for (let j = 0; j < 3; j++) {
          F[o + CX + j] = centre[j];
          F[o + NX + j] = cols[k].d[j] * sign;
          F[o + AX + j] = cols[a].d[j];
          F[o + BX + j] = cols[b].d[j];
        }
        F[o + HA] = ha;
        F[o + HB] = hb;
        F[o + OFF] = F[o + NX] * centre[0] + F[o + NX + 1] * centre[1] + F[o + NX + 2] * centre[2];
        cubeOf[n] = i;
        faceOf[n] = face;
        n++;
      }
    }
  }
  return { F, n, cubeOf, faceOf, boneIds, cubeIds };
}

const triple = (F, o) => [F[o], F[o + 1], F[o + 2]];

export function cubeFaces(mob, matrices = boneMatrices(mob)) {
  const { F, n, cubeOf, faceOf, boneIds, cubeIds } = flatFaces(mob, matrices);
  return Array.from({ length: n }, (_, f) => {
    const o = f * FACE_FIELDS;
    return {
      index: cubeOf[f], bone: boneIds[cubeOf[f]], cube: cubeIds[cubeOf[f]], face: faceOf[f],
      centre: triple(F, o + CX), normal: triple(F, o + NX), a: triple(F, o + AX), b: triple(F, o + BX), ha: F[o + HA], hb: F[o + HB],
    };
  });
}

const SAMPLE_STEPS = [-1, -0.5, 0, 0.5, 1];
// Whether a 5 × 5 grid of points over 96 % of face f has one strictly inside face g shrunk by 0.02
// (arithmetic in the order of the vector helpers, without building vectors).
function samplesInside(F, f, g) {
  const p = f * FACE_FIELDS;
  const q = g * FACE_FIELDS;
  const limA = F[q + HA] - 0.02;
  const limB = F[q + HB] - 0.02;
  for (const s of SAMPLE_STEPS) {
    for (const t of SAMPLE_STEPS) {
      const d0 = F[p + CX] + F[p + AX] * s * F[p + HA] * 0.96 + F[p + BX] * t * F[p + HB] * 0.96 - F[q + CX];
      const d1 = F[p + CX + 1] + F[p + AX + 1] * s * F[p + HA] * 0.96 + F[p + BX + 1] * t * F[p + HB] * 0.96 - F[q + CX + 1];
      const d2 = F[p + CX + 2] + F[p + AX + 2] * s * F[p + HA] * 0.96 + F[p + BX + 2] * t * F[p + HB] * 0.96 - F[q + CX + 2];
      if (Math.abs(d0 * F[q + AX] + d1 * F[q + AX + 1] + d2 * F[q + AX + 2]) < limA
        && Math.abs(d0 * F[q + BX] + d1 * F[q + BX + 1] + d2 * F[q + BX + 2]) < limB) return true;
    }
  }
  return false;
}

// A cube pair is reported once, with its first overlapping faces in bucket order and, within a
// bucket, in (i, j) list order. The search stops one pair past this many: a document past it is one
// heap of coincident boxes, and listing every pair would take longer than the user waits.
export const OVERLAP_PAIR_LIMIT = 20000;
// Buckets up to this size compare every pair; larger ones only the faces near each other.
const SMALL_BUCKET = 32;
// Nearly parallel faces can be apart, at a point p of one, by up to |p| × |n_f − n_g| besides the
// offset tolerance; each face's box grows by that much (taken over the bucket) so the sweep never
// misses a pair.

// Every pair [i, j] (i < j) of a bucket's faces whose grown boxes meet, each once, from a sweep along
// the in-plane axis that keeps the fewest boxes open at a time. Memory stays linear in the bucket;
// visit answers false to stop.
function nearPairs(F, list, visit) {
  const z = list[0] * FACE_FIELDS + NX;
  const n0 = [Math.abs(F[z]), Math.abs(F[z + 1]), Math.abs(F[z + 2])];
  const k = n0[0] >= n0[1] && n0[0] >= n0[2] ? 0 : n0[1] >= n0[2] ? 1 : 2;
  const axes = [...[0, 1, 2].filter((i) => i !== k), k];
  let tilt = 0;
  for (const f of list) {
    const o = f * FACE_FIELDS + NX;
    tilt = Math.max(tilt, Math.hypot(F[o] - F[z], F[o + 1] - F[z + 1], F[o + 2] - F[z + 2]));
  }
  const n = list.length;
  // Per face: [u0, u1, v0, v1, k0, k1].
  const box = new Float64Array(6 * n);
  for (let i = 0; i < n; i++) {
    const o = list[i] * FACE_FIELDS;
    const m = 2 * tilt * (Math.hypot(F[o + CX], F[o + CX + 1], F[o + CX + 2]) + Math.hypot(F[o + HA], F[o + HB])) + 0.011;
    for (let j = 0; j < 3; j++) {
      const ax = axes[j];
      const r = Math.abs(F[o + AX + ax]) * F[o + HA] + Math.abs(F[o + BX + ax]) * F[o + HB] + m;
      box[6 * i + 2 * j] = F[o + CX + ax] - r;
      box[6 * i + 2 * j + 1] = F[o + CX + ax] + r;
    }
  }
  // Boxes open at a time along an axis, on average: their summed length over the span.
  const crowding = (j) => {
    let lo = Infinity; let hi = -Infinity; let sum = 0;
    for (let i = 0; i < n; i++) { lo = Math.min(lo, box[6 * i + j]); hi = Math.max(hi, box[6 * i + j + 1]); sum += box[6 * i + j + 1] - box[6 * i + j]; }
    return sum / Math.max(hi - lo, 1e-9);
  };
  const s = crowding(0) <= crowding(2) ? 0 : 2;
  const t = 2 - s;
  const order = Array.from({ length: n }, (_, i) => i).sort((p, q) => box[6 * p + s] - box[6 * q + s] || p - q);
  const open = [];
  for (const i of order) {
    const lo = box[6 * i + s];
    let w = 0;
    for (const j of open) if (box[6 * j + s + 1] >= lo) open[w++] = j;
    open.length = w;
    for (const j of open) {
      const meet = box[6 * i + t] <= box[6 * j + t + 1] && box[6 * j + t] <= box[6 * i + t + 1]
        && box[6 * i + 4] <= box[6 * j + 5] && box[6 * j + 4] <= box[6 * i + 5];
      if (meet && !visit(Math.min(i, j), Math.max(i, j))) return;
    }
    open.push(i);
  }
}

// The overlapping cube pairs (at most OVERLAP_PAIR_LIMIT, by cube order) and whether there are more.
export function findOverlaps(mob) {
  const { F, n, cubeOf, faceOf, boneIds, cubeIds } = flatFaces({
    ...mob, bones: (mob.bones || []).map((b) => ({ ...b, cubes: (b.cubes || []).filter((c) => vec3(c.size).filter((x) => x === 0).length < 2) })),
  });
  const byKey = new Map();
  const buckets = [];
  for (let f = 0; f < n; f++) {
    const o = f * FACE_FIELDS;
    const key = `${Math.round(F[o + NX] * 50) + 0},${Math.round(F[o + NX + 1] * 50) + 0},${Math.round(F[o + NX + 2] * 50) + 0},${Math.round(F[o + OFF] * 20) + 0}`;
    const list = byKey.get(key);
    if (list) list.push(f);
    else { const fresh = [f]; byKey.set(key, fresh); buckets.push(fresh); }
  }
  const cubesN = n ? cubeOf[n - 1] + 1 : 0;
  const side = (f) => ({ bone: boneIds[cubeOf[f]], cube: cubeIds[cubeOf[f]], face: faceOf[f] });
  const pairs = new Map();
  let bucketNo = 0;
  for (const list of buckets) {
    bucketNo++;
    // Visits (i, j), i < j in list order; answers false once more pairs than the limit are known.
    const visit = (i, j) => {
      let f = list[i];
      let g = list[j];
      if (cubeOf[f] > cubeOf[g]) { f = list[j]; g = list[i]; }
      if (cubeOf[f] === cubeOf[g]) return true;
      const key = cubeOf[f] * cubesN + cubeOf[g];
      const known = pairs.get(key);
      if (known && (known.bucket < bucketNo || known.fi < i || (known.fi === i && known.fj < j))) return true;
      const p = f * FACE_FIELDS;
      const q = g * FACE_FIELDS;
      if (F[p + NX] * F[q + NX] + F[p + NX + 1] * F[q + NX + 1] + F[p + NX + 2] * F[q + NX + 2] < 0.999 || Math.abs(F[p + OFF] - F[q + OFF]) > 0.01) return true;
      if (samplesInside(F, f, g) || samplesInside(F, g, f)) {
        pairs.set(key, { bucket: bucketNo, fi: i, fj: j, i: cubeOf[f], j: cubeOf[g], a: side(f), b: side(g) });
      }
      return pairs.size <= OVERLAP_PAIR_LIMIT;
    };
    if (list.length <= SMALL_BUCKET) {
      outer: for (let i = 0; i < list.length; i++) for (let j = i + 1; j < list.length; j++) if (!visit(i, j)) break outer;
    } else nearPairs(F, list, visit);
    if (pairs.size > OVERLAP_PAIR_LIMIT) break;
  }
  const sorted = [...pairs.values()].sort((x, y) => x.i - y.i || x.j - y.j).map(({ a, b }) => ({ a, b }));
  return { pairs: sorted.slice(0, OVERLAP_PAIR_LIMIT), more: sorted.length > OVERLAP_PAIR_LIMIT };
}

export const overlappingFaces = (mob) => findOverlaps(mob).pairs;

const volume = (c) => { const s = vec3(c.size); return s[0] * s[1] * s[2]; };

export function fixOverlaps(mob, amount = 0.03) {
  let current = mob;
  let fixed = 0;
  for (let pass = 0; pass < 4; pass++) {
    const pairs = overlappingFaces(current);
    if (!pairs.length) break;
    const cubes = new Map(allCubes(current).map(({ cube }) => [cube.id, cube]));
    const shrink = new Map();
    for (const { a, b } of pairs) {
      const ca = cubes.get(a.cube);
      const cb = cubes.get(b.cube);
      const pick = volume(cb) < volume(ca) ? b : a;
      if (!shrink.has(pick.cube)) shrink.set(pick.cube, new Set());
      shrink.get(pick.cube).add(FACE_AXIS[pick.face]);
    }
    current = {
      ...current,
      bones: current.bones.map((bone) => ({
        ...bone,
        cubes: (bone.cubes || []).map((c) => {
          const axes = shrink.get(c.id);
          if (!axes) return c;
          const g = vec3(c.grow);
          for (const ax of axes) g[ax] = round3(g[ax] - amount);
          return { ...c, grow: g };
        }),
      })),
    };
    fixed += shrink.size;
  }
  return { mob: current, fixed };
}

// Joint gaps -----------------------------------------------------------------------------------

function gapsInPose(mob, pose) {
  const mats = boneMatrices(mob, pose);
  const bones = new Map(mob.bones.map((b) => [b.id, b]));
  const out = new Map();
  for (const b of mob.bones) {
    const parent = b.parent != null ? bones.get(b.parent) : null;
    if (!(b.cubes || []).length || !parent || !(parent.cubes || []).length) continue;
    const p = origin(mats.get(b.id));
    let best = Infinity;
    for (const c of parent.cubes) {
      const local = applyPoint(invertAffine(cubeMatrix(mats.get(parent.id), c)), p);
      const he = cubeHalfExtents(c);
      const d = Math.hypot(...[0, 1, 2].map((i) => Math.max(0, Math.abs(local[i]) - Math.abs(he[i]))));
      best = Math.min(best, d);
    }
    out.set(b.id, best);
  }
  return out;
}

export function jointGaps(mob, poseFn = poseAt, samples = 8, tolerance = 0.6) {
  const worst = new Map();
  const note = (gaps, anim) => {
    for (const [id, d] of gaps) {
      const w = worst.get(id);
      if (!w || d > w.d) worst.set(id, { d, anim });
    }
  };
  note(gapsInPose(mob, {}), null);
  for (const anim of mob.animations || []) {
    for (let k = 0; k < samples; k++) note(gapsInPose(mob, poseFn(anim, (k * anim.length) / samples)), anim.name);
  }
  const names = new Map(mob.bones.map((b) => [b.id, b.name]));
  return [...worst.entries()].filter(([, w]) => w.d > tolerance)
    .map(([id, w]) => ({ bone: id, name: names.get(id), anim: w.anim, gap: roundTo(w.d, 1) }));
}

// Compatibility check ----------------------------------------------------------------------------

const GAME_ANGLES = [-45, -22.5, 22.5, 45];
const first3 = (names) => names.slice(0, 3).join(', ');
const netOutside = (cube, w, h, off = [0, 0]) => {
  const [nw, nh] = netSize(cube);
  const u = cube.uv[0] + off[0];
  const v = cube.uv[1] + off[1];
  return u < 0 || v < 0 || u + nw > w || v + nh > h;
};

// "3 pary pudełek mają", or past the limit "Ponad 20000 par pudełek ma" (the search stopped there).
export const overlapCountText = (n, more) => (more
  ? `Ponad ${OVERLAP_PAIR_LIMIT} par pudełek ma`
  : `${n} ${plPlural(n, 'para', 'pary', 'par')} pudełek ${plPlural(n, 'ma', 'mają', 'ma')}`);

export function checkMob(mob) {
  const issues = [];
  const push = (level, text) => issues.push({ level, text });
  const { width: tw, height: th } = mob.texture;
  const withCubes = mob.bones.filter((b) => (b.cubes || []).length);
  const cubes = allCubes(mob);
  const n = withCubes.length;
  if (n > 60) push('error', `${n} części z pudełkami - każda to osobny obiekt w grze; powyżej ~60 mob mocno obciąża serwer i graczy.`);
  else if (n > 40) push('warn', `${n} części z pudełkami - dużo jak na jednego moba (zalecane do ~40).`);
  else push('ok', `${n} części z pudełkami - w porządku.`);

  const outside = cubes.filter(({ cube }) => netOutside(cube, tw, th));
  if (outside.length) push('error', `${outside.length} pudełek ma wykrojkę poza teksturą (${first3(outside.map((x) => x.bone.name))}) - w grze będą puste. Użyj „Ułóż wykrojki”.`);

  const badAngles = cubes.filter(({ cube }) => cube.rotation && !GAME_ANGLES.includes(Number(cube.rotation.angle)));
  if (badAngles.length) push('error', `${badAngles.length} obróconych pudełek ma kąt spoza -45 / -22,5 / 22,5 / 45 - gra nie wczyta takiego modelu.`);

  const { pairs, more } = findOverlaps(mob);
  if (pairs.length) {
    const boneNames = new Map(mob.bones.map((b) => [b.id, b.name]));
    const names = [...new Set(pairs.map((p) => boneNames.get(p.a.bone)))];
    push('warn', `${overlapCountText(pairs.length, more)} ściany w tym samym miejscu (${first3(names)}) - w grze migoczą, a tekstury nachodzą na siebie. Odsuń je o ułamek albo zmniejsz jedno.`);
    issues[issues.length - 1].fix = 'overlaps';
  }

  const gaps = jointGaps(mob, poseAt);
  if (gaps.length) {
    const list = gaps.slice(0, 3).map((g) => (g.anim ? `${g.name} w „${g.anim}”` : g.name)).join(', ');
    push('warn', `Przerwy w stawach (${gaps.length}): ${list} - część odjeżdża od rodzica i widać szczelinę. Wsuń ją głębiej albo dodaj staw (jeśli lewituje celowo - zignoruj).`);
  }

  const uneven = cubes.filter(({ cube }) => vec3(cube.size).some((s) => Math.abs(s * 2 - Math.round(s * 2)) / 2 > 0.001));
  if (uneven.length) push('warn', `${uneven.length} pudełek ma nierówny rozmiar (np. 2,3) - piksele tekstury się rozciągną. Najlepiej całe albo połówki.`);

  const scaled = withCubes.filter((b) => !b.glow && vec3(b.scale, 1).some((s) => Math.abs(s - 1) > 0.01));
  if (scaled.length) push('warn', `Części ze skalą (${first3(scaled.map((b) => b.name))}) mają inny rozmiar piksela niż reszta - wygląda to niespójnie. Lepiej zmienić rozmiar pudełek.`);

  const empty = cubes.filter(({ cube }) => vec3(cube.size).every((s) => s === 0));
  if (empty.length) push('warn', `${empty.length} pudełek ma rozmiar 0 - nie będą widoczne.`);

  const big = withCubes.filter((b) => {
    const lo = [Infinity, Infinity, Infinity];
    const hi = [-Infinity, -Infinity, -Infinity];
    for (const c of b.cubes) {
      const f = vec3(c.from); const s = vec3(c.size); const g = vec3(c.grow);
      for (let i = 0; i < 3; i++) { lo[i] = Math.min(lo[i], f[i] - g[i]); hi[i] = Math.max(hi[i], f[i] + s[i] + g[i]); }
    }
    return [0, 1, 2].some((i) => hi[i] - lo[i] > 48);
  });
  if (big.length) push('warn', `Części większe niż 3 bloki (${first3(big.map((b) => b.name))}) - eksport zmniejszy ich model i powiększy wyświetlanie; wygląd bez zmian.`);

  const shared = sharedNetPixels(mob);
  if (shared) push('warn', `Wykrojki części pudełek nachodzą na siebie (${shared} px) - to celowe tylko przy powtarzanych elementach (np. nogi z tej samej wykrojki).`);

  const variantIds = new Set((mob.variants || []).map((v) => v.id));
  for (const a of mob.animations || []) {
    if (!Object.keys(a.tracks || {}).length) push('warn', `Animacja „${a.name}” nie ma żadnych klatek.`);
    if ((a.variants || []).some((s) => s.v !== 'base' && !variantIds.has(s.v))) push('error', `Animacja „${a.name}” przełącza na nieistniejący wariant.`);
  }
  for (const v of mob.variants || []) {
    const off = [Number(v.uvOffset?.[0]) || 0, Number(v.uvOffset?.[1]) || 0];
    const k = cubes.filter(({ cube }) => netOutside(cube, tw, th, off)).length;
    if (k) push('error', `Wariant „${v.name}” wychodzi poza teksturę (${k} pudełek) - powiększ teksturę albo zmień przesunięcie.`);
  }
  if ((mob.variants || []).length) {
    const v = mob.variants.length;
    push('ok', `Warianty wyglądu: ${v} (w paczce ${n * (v + 1)} modeli części).`);
  }
  const hb = hitboxOf(mob);
  if (hb.width > 16 || hb.height > 16) push('warn', 'Hitbox większy niż 16 bloków - gra może mieć problem z trafianiem.');
  if (!issues.some((i) => i.level !== 'ok')) push('ok', 'Wszystko zgodne z Minecraftem.');
  return issues;
}

export const checkSummary = (issues) => (issues.some((i) => i.level === 'error') ? 'error' : issues.some((i) => i.level === 'warn') ? 'warn' : 'ok');


