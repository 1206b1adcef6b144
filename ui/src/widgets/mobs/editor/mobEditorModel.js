// The mob editor's state and every change of it, as plain data. The component dispatches actions
// into `editorReducer`; texture pixels are changed elsewhere and come back as `setTexture`.
import {
  allCubes, chainPresets, chainSegments, fixOverlaps, mirrorBones, orbitRig, placeNewCubes, shapeCubes, subtreeOf, uniqueName,
} from '../../../kits/mobs/mobKit.js';
import { animTemplate, gaitAnimation, layerAnimation, secondaryMotion } from '../../../kits/mobs/animGenerators.js';
import {
  CHANNELS, deleteKeyframes, hitboxOf, newMobId, poseAt, round3, roundTo, setKeyframe, vec3,
} from '../../../kits/mobs/mobModel.js';

export const HISTORY_LIMIT = 80;
export const TIME_STEP = 0.05;

export const preferredParticles = [
  'snowflake', 'flame', 'soul_fire_flame', 'end_rod', 'enchant', 'portal', 'smoke', 'cloud', 'heart', 'note', 'crit', 'witch',
  'glow', 'electric_spark', 'cherry_leaves', 'falling_water', 'dripping_lava', 'ash', 'white_ash', 'totem_of_undying',
];

export const textureSizes = [[32, 32], [64, 32], [64, 64], [128, 64], [128, 128], [256, 256]];

// Sizes offered in "Rozmiar tekstury": the fixed list, plus the current one when it is none of them.
export function textureSizeChoices(width, height) {
  const has = textureSizes.some(([w, h]) => w === width && h === height);
  return has ? textureSizes : [...textureSizes, [width, height]];
}

// Number fields: an empty or invalid entry reads as the fallback.
export function numOr(raw, fallback = 0) {
  if (typeof raw === 'number') return Number.isFinite(raw) ? raw : fallback;
  if (raw == null || String(raw).trim() === '') return fallback;
  const n = Number(String(raw).replace(',', '.'));
  return Number.isFinite(n) ? n : fallback;
}

export const cleanTypedId = (text) => String(text ?? '').toLowerCase();
export const cleanBoneName = (text) => String(text ?? '').replace(/[^\p{L}\p{N}_]/gu, '_').toLowerCase();

export function particleChoices(defs) {
  const ids = new Set((defs || []).map((d) => d.id));
  const first = preferredParticles.filter((id) => ids.has(id));
  const rest = [...ids].filter((id) => !preferredParticles.includes(id)).sort();
  return [...first, ...rest];
}

// Bones that may become the parent of a bone: none of its own subtree.
export function parentChoices(doc, boneId) {
  const inside = new Set(subtreeOf(doc, boneId).map((b) => b.id));
  return doc.bones.filter((b) => !inside.has(b.id));
}

export const snapshotOf = (doc, texture) => JSON.stringify(doc) + (texture ?? '');

export function isUnsaved(state, isNew) {
  if (isNew || state.painterDirty) return true;
  // The very document and texture of the snapshot need no comparison.
  if (state.saved && state.saved.doc === state.doc && state.saved.texture === state.texture) return false;
  return snapshotOf(state.doc, state.texture) !== state.snapshot;
}

// The question before leaving the editor: it names what would be lost (the whole new mob, or the
// changes of its model, its texture or both).
export function unsavedQuestion(state, isNew) {
  const name = String(state.doc?.name ?? '').trim() || 'bez nazwy';
  if (isNew) return `Nowy mob „${name}” nie jest jeszcze zapisany w paczce - jego model i tekstura przepadną. Porzucić go?`;
  const savedTexture = state.saved?.texture ?? null;
  const texture = state.painterDirty || (state.texture ?? null) !== savedTexture;
  const savedDoc = state.snapshot.slice(0, state.snapshot.length - (savedTexture ?? '').length);
  const model = state.saved?.doc !== state.doc && JSON.stringify(state.doc) !== savedDoc;
  const parts = model && texture ? ' modelu i tekstury' : model ? ' modelu' : texture ? ' tekstury' : '';
  return `Mob „${name}” ma niezapisane zmiany${parts}. Porzucić je?`;
}

export function saveLabel(state, isNew, unsaved = isUnsaved(state, isNew)) {
  if (state.saving) return 'Zapisuję...';
  return unsaved ? 'Zapisz moba' : 'Zapisano';
}

// The id a save uses, or the error that stops it. An opened mob keeps its own id; no save may take
// the files of another mob of the pack.
export function saveTarget(state, { isNew, existingIds = [], initialId = null }) {
  const id = String(isNew ? state.typedId : state.doc.id).trim();
  if (!/^[a-z0-9_]+$/.test(id)) return { error: 'Id moba: tylko małe litery, cyfry i _.' };
  const own = isNew ? null : initialId;
  if (existingIds.some((x) => x === id && x !== own)) return { error: 'Mob o takim id już jest w paczce.' };
  return { id };
}

export function createEditorState(initial = {}) {
  const doc = initial.mob;
  const texture = initial.textureUrl ?? null;
  return {
    doc,
    texture,
    tab: 'model',
    panel: 'selection',
    selBone: doc.bones[0]?.id ?? null,
    selCube: null,
    gizmo: 'rotate',
    snap: true,
    ctrl: false,
    showHitbox: false,
    view: { dir: 'iso', nonce: 0 },
    focus: 0,
    animId: doc.animations[0]?.id ?? null,
    time: 0,
    playing: false,
    typedId: doc.id ?? '',
    saving: false,
    error: null,
    painterDirty: false,
    previewOpen: false,
    help: false,
    orbit: { count: 4, radius: 10, height: 12 },
    previewVariant: 'base',
    material: { kind: 'fur', color: '#a0764c', fringe: 0 },
    style: null,
    past: [],
    future: [],
    snapshot: snapshotOf(doc, texture),
    saved: { doc, texture },
    resize: null,
  };
}

// Undo -----------------------------------------------------------------------------------------

export function commit(state, next) {
  const doc = typeof next === 'function' ? next(state.doc) : next;
  if (doc === state.doc) return state;
  const past = [...state.past, state.doc];
  if (past.length > HISTORY_LIMIT) past.splice(0, past.length - HISTORY_LIMIT);
  return { ...state, doc, past, future: [] };
}

export function undo(state) {
  if (!state.past.length) return state;
  const past = state.past.slice(0, -1);
  return fixSelection({ ...state, doc: state.past[state.past.length - 1], past, future: [state.doc, ...state.future] });
}

export function redo(state) {
  if (!state.future.length) return state;
  const [doc, ...future] = state.future;
  return fixSelection({ ...state, doc, past: [...state.past, state.doc], future });
}

// Selection and current animation that point at nothing are cleared.
function fixSelection(state) {
  const bone = state.doc.bones.find((b) => b.id === state.selBone);
  const selBone = bone ? bone.id : null;
  const selCube = bone && bone.cubes.some((c) => c.id === state.selCube) ? state.selCube : null;
  const anims = state.doc.animations;
  const animId = anims.some((a) => a.id === state.animId) ? state.animId : anims[0]?.id ?? null;
  const previewVariant = state.previewVariant === 'base' || (state.doc.variants || []).some((v) => v.id === state.previewVariant) ? state.previewVariant : 'base';
  return { ...state, selBone, selCube, animId, previewVariant, playing: animId === state.animId ? state.playing : false };
}

// Helpers ----------------------------------------------------------------------------------------

const mapBone = (doc, id, fn) => ({ ...doc, bones: doc.bones.map((b) => (b.id === id ? fn(b) : b)) });
const mapCube = (doc, boneId, cubeId, fn) => mapBone(doc, boneId, (b) => ({ ...b, cubes: b.cubes.map((c) => (c.id === cubeId ? fn(c) : c)) }));
const mapAnim = (doc, id, fn) => ({ ...doc, animations: doc.animations.map((a) => (a.id === id ? fn(a) : a)) });
export const currentAnim = (state) => state.doc.animations.find((a) => a.id === state.animId) || null;
const boneById = (doc, id) => doc.bones.find((b) => b.id === id) || null;
const boneNames = (doc) => new Set(doc.bones.map((b) => b.name));

// Gives the named new cubes their nets; a grown texture asks for the image to be redrawn.
function placeCubes(state, doc, cubeIds) {
  if (!cubeIds.length) return { doc, resize: null };
  const placed = placeNewCubes(doc, cubeIds);
  let next = {
    ...doc,
    bones: doc.bones.map((b) => ({ ...b, cubes: b.cubes.map((c) => (placed.uv[c.id] ? { ...c, uv: placed.uv[c.id] } : c)) })),
  };
  let resize = null;
  if (placed.width !== doc.texture.width || placed.height !== doc.texture.height) {
    next = { ...next, texture: { ...next.texture, width: placed.width, height: placed.height } };
    resize = { width: placed.width, height: placed.height };
  }
  return { doc: next, resize };
}

function withNewBones(state, bones, select) {
  const doc0 = { ...state.doc, bones: [...state.doc.bones, ...bones] };
  const cubeIds = bones.flatMap((b) => b.cubes.map((c) => c.id));
  const { doc, resize } = placeCubes(state, doc0, cubeIds);
  const next = commit(state, doc);
  return { ...next, ...select, panel: 'selection', resize: resize || state.resize };
}

const newCube = (from, size) => ({ id: newMobId('cube'), from, size, uv: [0, 0] });

// Model edits ------------------------------------------------------------------------------------

export function addBone(state) {
  const parent = state.selBone;
  const cube = newCube([-2, -2, -2], [4, 4, 4]);
  const bone = {
    id: newMobId('bone'), name: uniqueName('bone', boneNames(state.doc)), parent: parent ?? null,
    pivot: parent ? [0, 0, 0] : [0, 20, 0], rotation: [0, 0, 0], cubes: [cube],
  };
  return withNewBones(state, [bone], { selBone: bone.id, selCube: cube.id });
}

export function addCube(state) {
  const cube = newCube([-2, -4, -2], [4, 4, 4]);
  const bone = boneById(state.doc, state.selBone);
  if (bone) {
    const doc0 = mapBone(state.doc, bone.id, (b) => ({ ...b, cubes: [...b.cubes, cube] }));
    const { doc, resize } = placeCubes(state, doc0, [cube.id]);
    return { ...commit(state, doc), selBone: bone.id, selCube: cube.id, panel: 'selection', resize: resize || state.resize };
  }
  const nb = {
    id: newMobId('bone'), name: uniqueName('bone', boneNames(state.doc)), parent: null, pivot: [0, 20, 0], rotation: [0, 0, 0], cubes: [cube],
  };
  return withNewBones(state, [nb], { selBone: nb.id, selCube: cube.id });
}

export function addShape(state, shapeId) {
  const cubes = shapeCubes(shapeId).map((c) => ({ id: newMobId('cube'), ...c, uv: [0, 0] }));
  if (!cubes.length) return state;
  const parent = state.selBone;
  const base = shapeId === 'spike' ? 'rog' : cleanBoneName(shapeId);
  const bone = {
    id: newMobId('bone'), name: uniqueName(base, boneNames(state.doc)), parent: parent ?? null,
    pivot: parent ? [0, 0, 0] : [0, 24, 0], rotation: [0, 0, 0], cubes,
  };
  return withNewBones(state, [bone], { selBone: bone.id, selCube: null });
}

export function addChain(state, presetIndex) {
  const preset = chainPresets[presetIndex];
  if (!preset) return state;
  const parent = state.selBone;
  const bones = chainSegments({ ...preset, name: `${preset.name}_`, parent: parent ?? null, start: parent ? [0, 0, 0] : [0, 16, 0] }, state.doc);
  return withNewBones(state, bones, { selBone: bones[0].id, selCube: null });
}

export function duplicate(state) {
  const bone = boneById(state.doc, state.selBone);
  if (!bone) return state;
  const cube = bone.cubes.find((c) => c.id === state.selCube);
  if (cube) {
    const copy = { ...cube, id: newMobId('cube'), from: [cube.from[0] + 1, cube.from[1], cube.from[2]] };
    const doc0 = mapBone(state.doc, bone.id, (b) => ({ ...b, cubes: [...b.cubes, copy] }));
    const { doc, resize } = placeCubes(state, doc0, [copy.id]);
    return { ...commit(state, doc), selCube: copy.id, resize: resize || state.resize };
  }
  const subtree = subtreeOf(state.doc, bone.id);
  const ids = new Map(subtree.map((b) => [b.id, newMobId('bone')]));
  const taken = boneNames(state.doc);
  const copies = subtree.map((b) => {
    const name = uniqueName(`${b.name}_kopia`, taken);
    taken.add(name);
    return {
      ...b, id: ids.get(b.id), name, parent: b.id === bone.id ? b.parent : ids.get(b.parent),
      cubes: b.cubes.map((c) => ({ ...c, id: newMobId('cube') })),
    };
  });
  return { ...commit(state, { ...state.doc, bones: [...state.doc.bones, ...copies] }), selBone: copies[0].id, selCube: null };
}

export function mirror(state) {
  if (!boneById(state.doc, state.selBone)) return state;
  const copies = mirrorBones(state.doc, state.selBone);
  return { ...commit(state, { ...state.doc, bones: [...state.doc.bones, ...copies] }), selBone: copies[0].id, selCube: null };
}

export function deleteSelection(state) {
  const bone = boneById(state.doc, state.selBone);
  if (!bone) return state;
  if (state.selCube && bone.cubes.some((c) => c.id === state.selCube)) {
    return { ...commit(state, mapBone(state.doc, bone.id, (b) => ({ ...b, cubes: b.cubes.filter((c) => c.id !== state.selCube) }))), selCube: null };
  }
  const gone = new Set(subtreeOf(state.doc, bone.id).map((b) => b.id));
  const doc = {
    ...state.doc,
    bones: state.doc.bones.filter((b) => !gone.has(b.id)),
    animations: state.doc.animations.map((a) => {
      const tracks = Object.fromEntries(Object.entries(a.tracks || {}).filter(([id]) => !gone.has(id)));
      return { ...a, tracks };
    }),
  };
  if (state.doc.effects) doc.effects = state.doc.effects.filter((e) => e.bone == null || !gone.has(e.bone));
  return { ...commit(state, doc), selBone: null, selCube: null };
}

const poseOf = (state, boneId) => poseAt(currentAnim(state), state.time)[boneId] || {};

// Arrow keys and PageUp/PageDown: axis 0..2 and a signed step.
export function moveSelection(state, axis, step) {
  const bone = boneById(state.doc, state.selBone);
  if (!bone) return state;
  const add = (v) => { const o = vec3(v); o[axis] = round3(o[axis] + step); return o; };
  const cube = bone.cubes.find((c) => c.id === state.selCube);
  if (cube) return commit(state, mapCube(state.doc, bone.id, cube.id, (c) => ({ ...c, from: add(c.from) })));
  const anim = currentAnim(state);
  if (state.tab === 'anim' && anim) {
    const pos = add(poseOf(state, bone.id).position || [0, 0, 0]);
    return commit(state, mapAnim(state.doc, anim.id, (a) => setKeyframe(a, bone.id, 'position', state.time, pos)));
  }
  return commit(state, mapBone(state.doc, bone.id, (b) => ({ ...b, pivot: add(b.pivot) })));
}

const MODE_CHANNEL = { translate: 'position', rotate: 'rotation', scale: 'scale' };

export function gizmoEnd(state, result) {
  if (result.kind === 'cube') {
    return commit(state, mapCube(state.doc, result.bone, result.cube, (c) => ({ ...c, from: [...result.from], size: [...result.size] })));
  }
  const bone = boneById(state.doc, result.bone);
  if (!bone) return state;
  const anim = currentAnim(state);
  const mode = state.gizmo || 'rotate';
  if (state.tab === 'anim' && anim) {
    const ch = MODE_CHANNEL[mode];
    let v;
    if (ch === 'position') v = result.position.map((x, i) => x - vec3(bone.pivot)[i]);
    else if (ch === 'scale') v = result.scale.map((x, i) => { const s = vec3(bone.scale, 1)[i]; return x / (s === 0 ? 1 : s); });
    else v = result.rotation.map((x, i) => x - vec3(bone.rotation)[i]);
    return commit(state, mapAnim(state.doc, anim.id, (a) => setKeyframe(a, bone.id, ch, state.time, v.map((x) => roundTo(x, 3)))));
  }
  return commit(state, mapBone(state.doc, bone.id, (b) => {
    if (mode === 'translate') return { ...b, pivot: [...result.position] };
    if (mode === 'rotate') return { ...b, rotation: [...result.rotation] };
    const nb = { ...b, scale: [...result.scale] };
    if (nb.scale.every((x) => x === 1)) delete nb.scale;
    return nb;
  }));
}

// Selection panel ----------------------------------------------------------------------------------

export function renameBone(state, boneId, raw) {
  const name = cleanBoneName(raw);
  if (!name || state.doc.bones.some((b) => b.id !== boneId && b.name === name)) return state;
  const bone = boneById(state.doc, boneId);
  if (!bone || bone.name === name) return state;
  return commit(state, mapBone(state.doc, boneId, (b) => ({ ...b, name })));
}

export function setParent(state, boneId, parent) {
  const p = parent || null;
  if (p && !parentChoices(state.doc, boneId).some((b) => b.id === p)) return state;
  return commit(state, mapBone(state.doc, boneId, (b) => ({ ...b, parent: p })));
}

const setAt = (v, i, x, d = 0) => { const o = vec3(v, d); o[i] = x; return o; };

// field: "pivot" | "rotation" | "scale"; the value is read as a number.
export function setBoneVec(state, boneId, field, i, raw) {
  return commit(state, mapBone(state.doc, boneId, (b) => ({ ...b, [field]: setAt(b[field], i, numOr(raw), field === 'scale' ? 1 : 0) })));
}

export function setGlow(state, boneId, on) {
  return commit(state, mapBone(state.doc, boneId, (b) => { const nb = { ...b }; if (on) nb.glow = true; else delete nb.glow; return nb; }));
}

export function setCubeField(state, boneId, cubeId, field, i, raw) {
  return commit(state, mapCube(state.doc, boneId, cubeId, (c) => {
    const n = numOr(raw);
    const nc = { ...c };
    if (field === 'from') nc.from = setAt(c.from, i, n);
    else if (field === 'size') nc.size = setAt(c.size, i, Math.max(0, n));
    else if (field === 'uv') { nc.uv = [...c.uv]; nc.uv[i] = Math.max(0, n); }
    else if (field === 'grow') { if (n) nc.grow = [n, n, n]; else delete nc.grow; }
    else if (field === 'mirror') { if (raw) nc.mirror = true; else delete nc.mirror; }
    else if (field === 'rotAxis') { if (!c.rotation) return c; nc.rotation = { axis: raw, angle: c.rotation.angle }; }
    else if (field === 'rotAngle') {
      if (!n) delete nc.rotation;
      else nc.rotation = { axis: c.rotation?.axis || 'y', angle: n };
    }
    return nc;
  }));
}

// Animations -------------------------------------------------------------------------------------

export const newAnimationKinds = [
  { id: 'empty', label: 'Pusta' },
  { id: 'gait', label: 'Generator chodu (nogi wykryte po nazwach, 2-8 nóg)' },
  { id: 'walk', label: 'Szablon: chód' },
  { id: 'idle', label: 'Szablon: bezczynność' },
  { id: 'attack', label: 'Szablon: atak' },
];

export function newAnimation(state, kind) {
  let anim;
  if (kind === 'empty') anim = { id: newMobId('anim'), name: 'nowa', length: 1, loop: true, tracks: {} };
  else if (kind === 'gait') anim = gaitAnimation(state.doc);
  else anim = animTemplate(state.doc, kind);
  return { ...commit(state, { ...state.doc, animations: [...state.doc.animations, anim] }), animId: anim.id, time: 0, playing: false };
}

export function setAnimField(state, field, raw) {
  const anim = currentAnim(state);
  if (!anim) return state;
  const next = commit(state, mapAnim(state.doc, anim.id, (a) => {
    if (field === 'name') return { ...a, name: String(raw) };
    if (field === 'loop') return { ...a, loop: !!raw };
    const n = numOr(raw, 1);
    return { ...a, length: n > 0 ? Math.max(0.05, n) : 1 };
  }));
  const len = currentAnim(next).length;
  return next.time > len ? { ...next, time: len } : next;
}

export function applySecondary(state) {
  const anim = currentAnim(state);
  if (!anim || !boneById(state.doc, state.selBone)) return state;
  const na = secondaryMotion(state.doc, anim, [state.selBone]);
  return commit(state, mapAnim(state.doc, anim.id, () => na));
}

export function addLayer(state, otherId) {
  const anim = currentAnim(state);
  const other = state.doc.animations.find((a) => a.id === otherId);
  if (!anim || !other || other.id === anim.id || !boneById(state.doc, state.selBone)) return state;
  const layered = layerAnimation(state.doc, anim, other, [state.selBone]);
  return { ...commit(state, { ...state.doc, animations: [...state.doc.animations, layered] }), animId: layered.id, time: 0 };
}

export function keyFromPose(state) {
  const anim = currentAnim(state);
  if (!anim || !boneById(state.doc, state.selBone)) return state;
  const bp = poseOf(state, state.selBone);
  return commit(state, mapAnim(state.doc, anim.id, (a) => {
    const withRot = setKeyframe(a, state.selBone, 'rotation', state.time, bp.rotation || [0, 0, 0]);
    return setKeyframe(withRot, state.selBone, 'position', state.time, bp.position || [0, 0, 0]);
  }));
}

export function setPoseKey(state, channel, i, raw) {
  const anim = currentAnim(state);
  if (!anim || !boneById(state.doc, state.selBone)) return state;
  const rest = channel === 'scale' ? 1 : 0;
  const v = vec3(poseOf(state, state.selBone)[channel], rest);
  v[i] = numOr(raw, rest);
  return commit(state, mapAnim(state.doc, anim.id, (a) => setKeyframe(a, state.selBone, channel, state.time, v)));
}

export function keysAt(anim, boneId, t) {
  const track = anim?.tracks?.[boneId];
  if (!track) return [];
  return CHANNELS.flatMap((ch) => (track[ch] || []).filter((k) => Math.abs(k.t - t) <= 0.001));
}

export function setEasing(state, easing) {
  const anim = currentAnim(state);
  const id = state.selBone;
  if (!anim || !anim.tracks?.[id]) return state;
  return commit(state, mapAnim(state.doc, anim.id, (a) => {
    const track = { ...a.tracks[id] };
    for (const ch of CHANNELS) {
      if (!track[ch]) continue;
      track[ch] = track[ch].map((k) => {
        if (Math.abs(k.t - state.time) > 0.001) return k;
        const nk = { ...k };
        if (easing === 'linear') delete nk.e; else nk.e = easing;
        return nk;
      });
    }
    return { ...a, tracks: { ...a.tracks, [id]: track } };
  }));
}

export function deleteKeys(state) {
  const anim = currentAnim(state);
  if (!anim || !state.selBone) return state;
  return commit(state, mapAnim(state.doc, anim.id, (a) => deleteKeyframes(a, state.selBone, state.time)));
}

export function putVariantSwitch(state, variantId) {
  const anim = currentAnim(state);
  if (!anim) return state;
  const t = round3(state.time);
  return commit(state, mapAnim(state.doc, anim.id, (a) => {
    const list = (a.variants || []).filter((s) => Math.abs(s.t - t) > 0.001);
    list.push({ t, v: variantId });
    list.sort((x, y) => x.t - y.t);
    return { ...a, variants: list };
  }));
}

export function removeVariantSwitch(state, index) {
  const anim = currentAnim(state);
  if (!anim || !anim.variants?.[index]) return state;
  return commit(state, mapAnim(state.doc, anim.id, (a) => ({ ...a, variants: a.variants.filter((_, i) => i !== index) })));
}

// Time ---------------------------------------------------------------------------------------------

const clampTime = (t, len) => Math.min(len, Math.max(0, t));

export function stepTime(time, dir, length) {
  return clampTime(roundTo(time + dir * TIME_STEP, 2), length);
}

export const snapTime = (t, length) => clampTime(roundTo(Math.round(t / TIME_STEP) * TIME_STEP, 2), length);

// One display frame of playback: {time, playing}.
export function advancePlayback(time, dt, anim) {
  if (!anim) return { time, playing: false };
  const t = time + dt;
  if (t < anim.length) return { time: t, playing: true };
  if (anim.loop) return { time: anim.length > 0 ? t % anim.length : 0, playing: true };
  return { time: anim.length, playing: false };
}

// Effects, variants, orbit -------------------------------------------------------------------------

export function addEffect(state, particleDefs) {
  if (!particleDefs?.length) return state;
  const particle = particleDefs.some((d) => d.id === 'snowflake') ? 'snowflake' : particleDefs[0].id;
  const effect = { id: newMobId('fx'), bone: state.selBone ?? null, particle, offset: [0, 0, 0], rate: 6, spread: 6, rise: 4 };
  return commit(state, { ...state.doc, effects: [...(state.doc.effects || []), effect] });
}

export function removeEffect(state, id) {
  return commit(state, { ...state.doc, effects: (state.doc.effects || []).filter((e) => e.id !== id) });
}

// One field of an effect from its input: offset/velocity take [axis, raw].
export function effectPatch(effect, field, raw) {
  const e = { ...effect };
  switch (field) {
    case 'particle': e.particle = String(raw); break;
    case 'bone': e.bone = raw || null; break;
    case 'offset': e.offset = setAt(e.offset, raw[0], numOr(raw[1])); break;
    case 'rate': e.rate = Math.min(60, Math.max(0, numOr(raw))); break;
    case 'spread': e.spread = Math.max(0, numOr(raw)); break;
    case 'rise': e.rise = numOr(raw); break;
    case 'velocity': {
      const v = setAt(e.velocity, raw[0], numOr(raw[1]));
      if (v.every((x) => x === 0)) delete e.velocity; else e.velocity = v;
      break;
    }
    case 'anim':
      delete e.from; delete e.to;
      if (raw) e.anim = raw; else delete e.anim;
      break;
    case 'from': case 'to':
      if (raw == null || String(raw).trim() === '' || !Number.isFinite(numOr(raw, NaN))) delete e[field];
      else e[field] = Math.max(0, numOr(raw));
      break;
    case 'variant':
      if (raw) e.variant = raw; else delete e.variant;
      break;
    case 'life': {
      const n = numOr(raw, NaN);
      e.life = Number.isFinite(n) ? Math.max(0.1, n) : 1.1;
      break;
    }
    default: break;
  }
  return e;
}

export function updateEffect(state, id, field, raw) {
  return commit(state, { ...state.doc, effects: (state.doc.effects || []).map((e) => (e.id === id ? effectPatch(e, field, raw) : e)) });
}

export function addVariant(state) {
  const variants = state.doc.variants || [];
  const { width, height } = state.doc.texture;
  const v = { id: newMobId('var'), name: `wariant ${variants.length + 1}`, uvOffset: [0, height] };
  const doc = { ...state.doc, texture: { ...state.doc.texture, height: height * 2 }, variants: [...variants, v] };
  return { ...commit(state, doc), previewVariant: v.id, resize: { width, height: height * 2 } };
}

export function renameVariant(state, id, name) {
  return commit(state, { ...state.doc, variants: (state.doc.variants || []).map((v) => (v.id === id ? { ...v, name: String(name) } : v)) });
}

export function deleteVariant(state, id) {
  const doc = {
    ...state.doc,
    variants: (state.doc.variants || []).filter((v) => v.id !== id),
    animations: state.doc.animations.map((a) => (a.variants ? { ...a, variants: a.variants.filter((s) => s.v !== id) } : a)),
  };
  if (state.doc.effects) {
    doc.effects = state.doc.effects.map((e) => { if (e.variant !== id) return e; const ne = { ...e }; delete ne.variant; return ne; });
  }
  return { ...commit(state, doc), previewVariant: state.previewVariant === id ? 'base' : state.previewVariant };
}

export function setOrbit(state, field, raw) {
  const o = { ...state.orbit };
  if (field === 'count') o.count = Math.min(12, Math.max(1, Math.round(numOr(raw, 4))));
  else if (field === 'radius') o.radius = Math.max(2, numOr(raw, 10));
  else o.height = numOr(raw, 12);
  return { ...state, orbit: o };
}

export function addOrbit(state) {
  const { count, radius, height } = state.orbit;
  const { bones, addSpin } = orbitRig(state.doc, null, count, radius, 24 - height);
  const doc0 = { ...state.doc, bones: [...state.doc.bones, ...bones] };
  const { doc: placed, resize } = placeCubes(state, doc0, bones.slice(1).flatMap((b) => b.cubes.map((c) => c.id)));
  const existing = placed.animations.find((a) => a.name === 'orbita');
  let animations;
  let animId;
  if (existing) {
    animations = placed.animations.map((a) => (a.id === existing.id ? addSpin(a) : a));
    animId = existing.id;
  } else {
    const anim = addSpin({ id: newMobId('anim'), name: 'orbita', length: 3, loop: true, tracks: {} });
    animations = [...placed.animations, anim];
    animId = anim.id;
  }
  return { ...commit(state, { ...placed, animations }), animId, selBone: bones[0].id, selCube: null, resize: resize || state.resize };
}

export function setHitbox(state, field, raw) {
  const n = numOr(raw, 0.1);
  const hb = { ...hitboxOf(state.doc), [field]: Math.max(0.1, n) };
  return commit(state, { ...state.doc, settings: { ...(state.doc.settings || {}), hitbox: hb } });
}


export const cubeCount = (doc) => allCubes(doc).length;

// The reducer ---------------------------------------------------------------------------------------

const TAB_BY_KEY = { 1: 'model', 2: 'texture', 3: 'anim' };
export const tabOfKey = (k) => TAB_BY_KEY[k];

export function editorReducer(state, action) {
  switch (action.type) {
    case 'undo': return undo(state);
    case 'redo': return redo(state);
    case 'commit': return commit(state, action.doc);
    case 'addBone': return addBone(state);
    case 'addCube': return addCube(state);
    case 'addShape': return addShape(state, action.shape);
    case 'addChain': return addChain(state, action.index);
    case 'duplicate': return duplicate(state);
    case 'mirror': return mirror(state);
    case 'fixOverlaps': return commit(state, fixOverlaps(state.doc).mob);
    case 'delete': return deleteSelection(state);
    case 'move': return moveSelection(state, action.axis, action.step);
    case 'gizmoEnd': return gizmoEnd(state, action.result);
    case 'renameBone': return renameBone(state, action.bone, action.name);
    case 'setParent': return setParent(state, action.bone, action.parent);
    case 'boneVec': return setBoneVec(state, action.bone, action.field, action.i, action.value);
    case 'glow': return setGlow(state, action.bone, action.on);
    case 'cubeField': return setCubeField(state, action.bone, action.cube, action.field, action.i, action.value);
    case 'newAnimation': return newAnimation(state, action.kind);
    case 'animField': return setAnimField(state, action.field, action.value);
    case 'secondary': return applySecondary(state);
    case 'layer': return addLayer(state, action.other);
    case 'keyFromPose': return keyFromPose(state);
    case 'poseKey': return setPoseKey(state, action.channel, action.i, action.value);
    case 'easing': return setEasing(state, action.easing);
    case 'deleteKeys': return deleteKeys(state);
    case 'variantSwitch': return putVariantSwitch(state, action.variant);
    case 'removeSwitch': return removeVariantSwitch(state, action.index);
    case 'addEffect': return addEffect(state, action.defs);
    case 'removeEffect': return removeEffect(state, action.id);
    case 'effect': return updateEffect(state, action.id, action.field, action.value);
    case 'addVariant': return addVariant(state);
    case 'renameVariant': return renameVariant(state, action.id, action.name);
    case 'deleteVariant': return deleteVariant(state, action.id);
    case 'orbitField': return setOrbit(state, action.field, action.value);
    case 'addOrbit': return addOrbit(state);
    case 'hitbox': return setHitbox(state, action.field, action.value);
    case 'selectAnim': return { ...state, animId: action.id, time: 0, playing: !!action.play };
    case 'time': {
      const anim = currentAnim(state);
      if (!anim) return state;
      return { ...state, time: stepTime(state.time, action.dir, anim.length) };
    }
    case 'scrub': {
      const anim = currentAnim(state);
      if (!anim) return state;
      return { ...state, playing: false, time: action.exact ? clampTime(action.t, anim.length) : snapTime(action.t, anim.length) };
    }
    case 'tick': {
      if (!state.playing) return state;
      const r = advancePlayback(state.time, action.dt, currentAnim(state));
      return { ...state, ...r };
    }
    case 'togglePlay': {
      if (state.tab !== 'anim' || !currentAnim(state)) return state;
      return { ...state, playing: !state.playing };
    }
    case 'tab': return state.tab === action.tab ? state : { ...state, tab: action.tab, playing: false };
    case 'panel': return { ...state, panel: action.panel };
    case 'select': return { ...state, selBone: action.bone ?? null, selCube: action.bone ? action.cube ?? null : null, panel: 'selection' };
    case 'clearSelection': return { ...state, selBone: null, selCube: null, help: false };
    case 'gizmo': return { ...state, gizmo: action.mode };
    case 'snap': return { ...state, snap: !state.snap };
    case 'ctrl': return state.ctrl === action.down ? state : { ...state, ctrl: action.down };
    case 'hitboxShow': return { ...state, showHitbox: !state.showHitbox };
    case 'view': return { ...state, view: { dir: action.dir, nonce: state.view.nonce + 1 } };
    case 'focus': return { ...state, focus: state.focus + 1 };
    case 'help': return { ...state, help: action.open ?? !state.help };
    case 'typedId': return { ...state, typedId: cleanTypedId(action.value) };
    case 'previewVariant': return { ...state, previewVariant: action.id };
    case 'material': return { ...state, material: { ...state.material, ...action.patch } };
    case 'style': return { ...state, style: action.report };
    case 'painterDirty': return state.painterDirty === action.dirty ? state : { ...state, painterDirty: action.dirty };
    case 'setTexture': return { ...state, texture: action.url, resize: action.clearResize ? null : state.resize };
    case 'resizeDone': return { ...state, resize: null };
    case 'textureDoc': {
      // A texture operation that also changes the document (size, nets): one undoable step.
      const next = action.doc ? commit(state, action.doc) : state;
      return { ...next, texture: action.url ?? next.texture, style: action.report ?? next.style };
    }
    case 'preview': return { ...state, previewOpen: action.open };
    case 'error': return { ...state, error: action.text };
    case 'saving': return { ...state, saving: true, error: null };
    case 'saved': return {
      ...state, saving: false, doc: action.doc, typedId: action.doc.id, snapshot: snapshotOf(action.doc, state.texture), saved: { doc: action.doc, texture: state.texture }, painterDirty: false,
    };
    case 'saveFailed': return { ...state, saving: false, error: action.text };
    default: return state;
  }
}
