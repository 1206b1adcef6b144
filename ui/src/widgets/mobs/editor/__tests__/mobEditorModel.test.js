// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  HISTORY_LIMIT, advancePlayback, cleanBoneName, cleanTypedId, createEditorState, editorReducer, effectPatch, isUnsaved,
  particleChoices, saveLabel, saveTarget, stepTime, textureSizeChoices, unsavedQuestion,
} from '../mobEditorModel.js';

const mob = () => ({
  format_version: 1,
  id: 'golem',
  name: 'Golem',
  texture: { width: 64, height: 64 },
  bones: [
    { id: 'body', name: 'body', parent: null, pivot: [0, 24, 0], rotation: [0, 0, 0], cubes: [{ id: 'c1', from: [-4, -8, -4], size: [8, 8, 8], uv: [0, 0] }] },
    { id: 'leg', name: 'leg', parent: 'body', pivot: [2, -8, 0], rotation: [0, 0, 0], cubes: [{ id: 'c2', from: [-1, -6, -1], size: [2, 6, 2], uv: [32, 0] }] },
    { id: 'foot', name: 'foot', parent: 'leg', pivot: [0, -6, 0], rotation: [0, 0, 0], cubes: [] },
    { id: 'arm', name: 'Lewa_noga_x', parent: 'body', pivot: [-4, 0, 0], rotation: [10, 0, 0], cubes: [] },
  ],
  animations: [
    { id: 'a1', name: 'walk', length: 1, loop: true, tracks: { leg: { rotation: [{ t: 0, v: [0, 0, 0] }, { t: 0.5, v: [30, 0, 0] }] }, foot: { position: [{ t: 0, v: [0, 1, 0] }] }, body: { rotation: [{ t: 0, v: [0, 5, 0] }] } } },
    { id: 'a2', name: 'hit', length: 0.5, loop: false, tracks: { foot: { rotation: [{ t: 0.1, v: [5, 0, 0] }] } } },
  ],
  effects: [
    { id: 'e1', bone: 'foot', particle: 'flame', offset: [0, 0, 0], rate: 6, spread: 6, rise: 4 },
    { id: 'e2', bone: null, particle: 'snowflake', offset: [0, 0, 0], rate: 6, spread: 6, rise: 4 },
    { id: 'e3', bone: 'body', particle: 'smoke', offset: [0, 0, 0], rate: 6, spread: 6, rise: 4 },
  ],
});

const run = (state, ...actions) => actions.reduce((s, a) => editorReducer(s, typeof a === 'string' ? { type: a } : a), state);
const start = (over = {}) => ({ ...createEditorState({ mob: mob(), textureUrl: null }), ...over });
const bone = (s, id) => s.doc.bones.find((b) => b.id === id);

describe('undo history', () => {
  it('keeps only the last 80 documents and clears redo on a new change', () => {
    let s = start();
    for (let i = 0; i < HISTORY_LIMIT + 1; i++) s = run(s, { type: 'boneVec', bone: 'body', field: 'pivot', i: 0, value: String(i + 1) });
    expect(bone(s, 'body').pivot[0]).toBe(81);
    expect(s.past).toHaveLength(80);
    for (let i = 0; i < 100; i++) s = run(s, 'undo');
    // The first change cannot be undone any more: the oldest kept document is after it.
    expect(bone(s, 'body').pivot[0]).toBe(1);
    expect(s.future).toHaveLength(80);
    s = run(s, 'redo', 'redo');
    expect(bone(s, 'body').pivot[0]).toBe(3);
    s = run(s, { type: 'glow', bone: 'body', on: true });
    expect(s.future).toEqual([]);
    expect(run(s, 'redo').doc).toBe(s.doc);
  });

  it('an edit that changes nothing is no step; undo of a new bone clears its selection', () => {
    const s = start();
    expect(run(s, { type: 'renameBone', bone: 'body', name: 'body' }).past).toHaveLength(0);
    const added = run(s, 'addBone');
    expect(added.selBone).not.toBe('body');
    const back = run(added, 'undo');
    expect(back.selBone).toBeNull();
    expect(back.selCube).toBeNull();
  });
});

describe('model edits', () => {
  it('new bone and new cube take their defaults and are selected', () => {
    const root = run(start({ selBone: null }), 'addBone');
    const b = bone(root, root.selBone);
    expect(b).toMatchObject({ name: 'bone', parent: null, pivot: [0, 20, 0] });
    expect(b.cubes[0]).toMatchObject({ from: [-2, -2, -2], size: [4, 4, 4], id: root.selCube });
    const child = run(start(), 'addBone', 'addBone');
    const names = child.doc.bones.map((x) => x.name);
    expect(names.slice(-2)).toEqual(['bone', 'bone_2']);
    expect(bone(child, child.selBone).pivot).toEqual([0, 0, 0]);
    const cube = run(start(), 'addCube');
    expect(cube.selBone).toBe('body');
    expect(bone(cube, 'body').cubes[1]).toMatchObject({ from: [-2, -4, -2], size: [4, 4, 4], id: cube.selCube });
    const none = run(start({ selBone: null }), 'addCube');
    expect(none.doc.bones).toHaveLength(5);
    expect(bone(none, none.selBone).cubes).toHaveLength(1);
  });

  it('new nets that do not fit grow the texture and ask for a redraw', () => {
    const small = { ...mob(), texture: { width: 32, height: 16 } };
    const s = editorReducer(createEditorState({ mob: small, textureUrl: 'data:image/png;base64,AA' }), { type: 'addShape', shape: 'cube' });
    expect(s.doc.texture.width * s.doc.texture.height).toBeGreaterThan(32 * 16);
    expect(s.resize).toEqual({ width: s.doc.texture.width, height: s.doc.texture.height });
    expect(bone(s, s.selBone).name).toBe('cube');
    expect(bone(run(start(), { type: 'addShape', shape: 'spike' }), 'body')).toBeTruthy();
    const spike = run(start({ selBone: null }), { type: 'addShape', shape: 'spike' });
    expect(bone(spike, spike.selBone)).toMatchObject({ name: 'rog', pivot: [0, 24, 0] });
  });

  it('chain segments hang under the selection with the preset name', () => {
    const s = run(start(), { type: 'addChain', index: 0 });
    const first = bone(s, s.selBone);
    expect(first).toMatchObject({ name: 'ogon_1', parent: 'body', pivot: [0, 0, 0] });
    expect(s.doc.bones.filter((b) => b.name.startsWith('ogon_'))).toHaveLength(5);
  });

  it('duplicate copies a cube one unit along x, or a bone subtree with "_kopia" names and no tracks', () => {
    const cube = run(start({ selBone: 'leg', selCube: 'c2' }), 'duplicate');
    const copy = bone(cube, 'leg').cubes[1];
    expect(copy.from).toEqual([0, -6, -1]);
    expect(cube.selCube).toBe(copy.id);
    const sub = run(start({ selBone: 'leg' }), 'duplicate');
    const leg2 = bone(sub, sub.selBone);
    expect(leg2).toMatchObject({ name: 'leg_kopia', parent: 'body' });
    const foot2 = sub.doc.bones.find((b) => b.name === 'foot_kopia');
    expect(foot2.parent).toBe(leg2.id);
    expect(leg2.cubes[0].uv).toEqual([32, 0]);
    expect(leg2.cubes[0].id).not.toBe('c2');
    expect(Object.keys(sub.doc.animations[0].tracks)).not.toContain(leg2.id);
  });

  it('deleting a bone removes its subtree, their tracks everywhere and the effects they carry', () => {
    const s = run(start({ selBone: 'leg' }), 'delete');
    expect(s.doc.bones.map((b) => b.id)).toEqual(['body', 'arm']);
    expect(Object.keys(s.doc.animations[0].tracks)).toEqual(['body']);
    expect(s.doc.animations[1].tracks).toEqual({});
    expect(s.doc.effects.map((e) => e.id)).toEqual(['e2', 'e3']);
    const c = run(start({ selBone: 'leg', selCube: 'c2' }), 'delete');
    expect(bone(c, 'leg').cubes).toEqual([]);
    expect(c.selBone).toBe('leg');
  });

  it.each([
    ['cube from', { selBone: 'leg', selCube: 'c2' }, { axis: 0, step: -1 }, (s) => bone(s, 'leg').cubes[0].from, [-2, -6, -1]],
    ['bone pivot', { selBone: 'leg' }, { axis: 1, step: 0.25 }, (s) => bone(s, 'leg').pivot, [2, -7.75, 0]],
    ['anim key from pose', { selBone: 'foot', tab: 'anim' }, { axis: 2, step: 1 }, (s) => s.doc.animations[0].tracks.foot.position, [{ t: 0, v: [0, 1, 1] }]],
  ])('arrow move: %s', (_, over, move, read, want) => {
    expect(read(run(start(over), { type: 'move', ...move }))).toEqual(want);
  });

  it.each([
    ['translate', 'position', [2, -6, 3], [2, 2, 3]],
    ['rotate', 'rotation', [20, 0, 0], [20, 0, 0]],
    ['scale', 'scale', [2, 1, 1], [2, 1, 1]],
  ])('gizmo %s in the anim tab keys the %s channel relative to rest', (mode, ch, value, key) => {
    const s = start({ tab: 'anim', selBone: 'leg', gizmo: mode, time: 0.25 });
    const result = { kind: 'bone', bone: 'leg', position: [2, -8, 0], rotation: [0, 0, 0], scale: [1, 1, 1] };
    result[ch] = value;
    if (mode === 'translate') result.position = [4, -6, 3];
    const out = run(s, { type: 'gizmoEnd', result });
    const keys = out.doc.animations[0].tracks.leg[ch];
    expect(keys.find((k) => k.t === 0.25).v).toEqual(key);
    expect(bone(out, 'leg').pivot).toEqual([2, -8, 0]);
  });

  it('gizmo outside the anim tab edits the bone; a scale of ones is removed', () => {
    const base = { kind: 'bone', bone: 'leg', position: [1, 2, 3], rotation: [0, 45, 0], scale: [1, 1, 1] };
    expect(bone(run(start({ gizmo: 'translate' }), { type: 'gizmoEnd', result: base }), 'leg').pivot).toEqual([1, 2, 3]);
    expect(bone(run(start({ gizmo: 'rotate' }), { type: 'gizmoEnd', result: base }), 'leg').rotation).toEqual([0, 45, 0]);
    expect(bone(run(start({ gizmo: 'scale' }), { type: 'gizmoEnd', result: base }), 'leg').scale).toBeUndefined();
    const cube = run(start(), { type: 'gizmoEnd', result: { kind: 'cube', bone: 'leg', cube: 'c2', from: [0, 0, 0], size: [3, 3, 3] } });
    expect(bone(cube, 'leg').cubes[0]).toMatchObject({ from: [0, 0, 0], size: [3, 3, 3] });
  });
});

describe('selection panel', () => {
  it.each([
    ['Lewa Noga', 'lewa_noga'],
    ['Ręka-2', 'ręka_2'],
    ['leg', 'body'],
  ])('rename %s', (typed, want) => {
    const s = run(start(), { type: 'renameBone', bone: 'body', name: typed });
    expect(bone(s, 'body').name).toBe(want);
  });

  it('a rename to a name another bone has leaves the name', () => {
    let s = run(start(), { type: 'renameBone', bone: 'arm', name: 'Lewa Noga' });
    expect(bone(s, 'arm').name).toBe('lewa_noga');
    s = run(s, { type: 'renameBone', bone: 'body', name: 'Lewa Noga' });
    expect(bone(s, 'body').name).toBe('body');
    expect(cleanBoneName('Lewa Noga')).toBe('lewa_noga');
  });

  it('the axis of a rotated cube changes and keeps its angle', () => {
    const s = run(start(), { type: 'cubeField', bone: 'leg', cube: 'c2', field: 'rotAngle', i: 0, value: '-45' }, { type: 'cubeField', bone: 'leg', cube: 'c2', field: 'rotAxis', i: 0, value: 'z' });
    expect(bone(s, 'leg').cubes[0].rotation).toEqual({ axis: 'z', angle: -45 });
  });

  it('a parent inside the own subtree is refused', () => {
    expect(bone(run(start(), { type: 'setParent', bone: 'leg', parent: 'foot' }), 'leg').parent).toBe('body');
    expect(bone(run(start(), { type: 'setParent', bone: 'foot', parent: 'arm' }), 'foot').parent).toBe('arm');
    expect(bone(run(start(), { type: 'setParent', bone: 'leg', parent: null }), 'leg').parent).toBeNull();
  });

  it.each([
    ['size', 0, '-3', (c) => c.size[0], 0],
    ['uv', 1, '', (c) => c.uv[1], 0],
    ['grow', 0, '0.25', (c) => c.grow, [0.25, 0.25, 0.25]],
    ['grow', 0, '0', (c) => c.grow, undefined],
    ['rotAngle', 0, '22.5', (c) => c.rotation, { axis: 'y', angle: 22.5 }],
    ['rotAngle', 0, '0', (c) => c.rotation, undefined],
    ['from', 2, 'abc', (c) => c.from[2], 0],
    ['rotAxis', 0, 'x', (c) => c.rotation, undefined],
  ])('cube field %s[%i] = %j', (field, i, value, read, want) => {
    const s = run(start(), { type: 'cubeField', bone: 'leg', cube: 'c2', field, i, value });
    expect(read(bone(s, 'leg').cubes[0])).toEqual(want);
  });
});

describe('time and playback', () => {
  it.each([
    [1, 1, 1, 1],
    [0, -1, 1, 0],
    [0.33, 1, 1, 0.38],
    [0.98, 1, 1, 1],
    [0.5, -1, 1, 0.45],
  ])('time %f step %i in %f s -> %f', (t, dir, len, want) => {
    expect(stepTime(t, dir, len)).toBe(want);
  });

  it('"." at the end and "," at 0 stay put through the reducer', () => {
    expect(run(start({ time: 1 }), { type: 'time', dir: 1 }).time).toBe(1);
    expect(run(start({ time: 0 }), { type: 'time', dir: -1 }).time).toBe(0);
  });

  it.each([
    [{ length: 1, loop: true }, 0.9, 0.3, 0.2, true],
    [{ length: 1, loop: false }, 0.9, 0.3, 1, false],
    [{ length: 1, loop: false }, 0.2, 0.3, 0.5, true],
  ])('playback %j from %f by %f', (anim, t, dt, time, playing) => {
    const r = advancePlayback(t, dt, anim);
    expect(r.time).toBeCloseTo(time, 9);
    expect(r.playing).toBe(playing);
  });

  it('scrubbing stops playback and snaps to 0.05 s; switching tabs stops playback', () => {
    const s = run(start({ tab: 'anim', playing: true }), { type: 'scrub', t: 0.337 });
    expect(s).toMatchObject({ playing: false, time: 0.35 });
    expect(run(start({ tab: 'anim', playing: true }), { type: 'tab', tab: 'model' }).playing).toBe(false);
  });
});

describe('animations', () => {
  it('a blank animation is appended and selected at 0; length reads invalid as 1 and keeps 0.05', () => {
    let s = run(start({ time: 0.4 }), { type: 'newAnimation', kind: 'empty' });
    expect(s.doc.animations[2]).toMatchObject({ name: 'nowa', length: 1, loop: true, tracks: {} });
    expect(s).toMatchObject({ animId: s.doc.animations[2].id, time: 0 });
    s = run(s, { type: 'animField', field: 'length', value: 'x' });
    expect(s.doc.animations[2].length).toBe(1);
    s = run(s, { type: 'animField', field: 'length', value: '0.01' });
    expect(s.doc.animations[2].length).toBe(0.05);
  });

  it('K keys rotation and position from the current pose; "Usuń klatkę" deletes them', () => {
    let s = run(start({ tab: 'anim', selBone: 'leg', time: 0.25 }), 'keyFromPose');
    const tr = s.doc.animations[0].tracks.leg;
    expect(tr.rotation.find((k) => k.t === 0.25).v).toEqual([15, 0, 0]);
    expect(tr.position).toEqual([{ t: 0.25, v: [0, 0, 0] }]);
    s = run(s, { type: 'easing', easing: 'smooth' });
    expect(s.doc.animations[0].tracks.leg.rotation.find((k) => k.t === 0.25).e).toBe('smooth');
    s = run(s, { type: 'easing', easing: 'linear' });
    expect(s.doc.animations[0].tracks.leg.rotation.find((k) => k.t === 0.25).e).toBeUndefined();
    s = run(s, 'deleteKeys');
    expect(s.doc.animations[0].tracks.leg.rotation.map((k) => k.t)).toEqual([0, 0.5]);
  });

  it('variant switches replace one within 0.001 s and stay sorted', () => {
    let s = run(start({ time: 0.5 }), { type: 'variantSwitch', variant: 'v1' }, { type: 'scrub', t: 0.1 }, { type: 'variantSwitch', variant: 'base' });
    s = run(s, { type: 'scrub', t: 0.5 }, { type: 'variantSwitch', variant: 'v2' });
    expect(s.doc.animations[0].variants).toEqual([{ t: 0.1, v: 'base' }, { t: 0.5, v: 'v2' }]);
    s = run(s, { type: 'removeSwitch', index: 0 });
    expect(s.doc.animations[0].variants).toEqual([{ t: 0.5, v: 'v2' }]);
  });
});

describe('effects, variants, orbit, hitbox', () => {
  it('a new effect prefers snowflake and follows the selected bone', () => {
    const s = run(start({ selBone: 'arm' }), { type: 'addEffect', defs: [{ id: 'flame' }, { id: 'snowflake' }] });
    expect(s.doc.effects[3]).toMatchObject({ particle: 'snowflake', bone: 'arm', offset: [0, 0, 0], rate: 6, spread: 6, rise: 4 });
    const f = run(start({ selBone: null }), { type: 'addEffect', defs: [{ id: 'flame' }] });
    expect(f.doc.effects[3]).toMatchObject({ particle: 'flame', bone: null });
    expect(run(start(), { type: 'addEffect', defs: [] }).doc.effects).toHaveLength(3);
  });

  const fx = { id: 'e', bone: null, particle: 'flame', offset: [0, 0, 0], rate: 6, spread: 6, rise: 4, anim: 'a1', from: 0.2, to: 0.4, variant: 'v' };
  it.each([
    ['rate', '99', { rate: 60 }],
    ['rate', '-3', { rate: 0 }],
    ['spread', '-1', { spread: 0 }],
    ['velocity', [1, '2'], { velocity: [0, 2, 0] }],
    ['life', 'x', { life: 1.1 }],
    ['life', '0.01', { life: 0.1 }],
    ['from', '-2', { from: 0 }],
  ])('effect field %s = %j', (field, raw, want) => {
    expect(effectPatch(fx, field, raw)).toMatchObject(want);
  });

  it.each([
    ['velocity', [1, '0'], 'velocity'],
    ['from', '', 'from'],
    ['variant', '', 'variant'],
  ])('effect field %s = %j removes %s', (field, raw, key) => {
    const base = { ...fx, velocity: [0, 3, 0] };
    expect(effectPatch(base, field, raw)).not.toHaveProperty(key);
  });

  it('changing "Kiedy" clears the time window', () => {
    const e = effectPatch(fx, 'anim', 'a2');
    expect(e).toMatchObject({ anim: 'a2' });
    expect(e).not.toHaveProperty('from');
    expect(e).not.toHaveProperty('to');
    expect(effectPatch(fx, 'anim', '')).not.toHaveProperty('anim');
  });

  it('a variant on a 64×64 mob doubles the height and is previewed; deleting it cleans up', () => {
    let s = run(start({ texture: 'data:image/png;base64,AA' }), 'addVariant');
    const v = s.doc.variants[0];
    expect(v).toMatchObject({ name: 'wariant 1', uvOffset: [0, 64] });
    expect(s.doc.texture).toEqual({ width: 64, height: 128 });
    expect(s.resize).toEqual({ width: 64, height: 128 });
    expect(s.previewVariant).toBe(v.id);
    s = run(s, { type: 'effect', id: 'e1', field: 'variant', value: v.id }, { type: 'variantSwitch', variant: v.id });
    s = run(s, { type: 'deleteVariant', id: v.id });
    expect(s.doc.variants).toEqual([]);
    expect(s.doc.animations[0].variants).toEqual([]);
    expect(s.doc.effects[0]).not.toHaveProperty('variant');
    expect(s.previewVariant).toBe('base');
  });

  it('an orbit adds its centre, selects it and spins it in the "orbita" animation', () => {
    let s = run(start(), { type: 'orbitField', field: 'count', value: '40' }, { type: 'orbitField', field: 'radius', value: '1' });
    expect(s.orbit).toEqual({ count: 12, radius: 2, height: 12 });
    s = run(s, { type: 'orbitField', field: 'count', value: '3' }, 'addOrbit');
    const centre = bone(s, s.selBone);
    expect(centre).toMatchObject({ name: 'orbita', pivot: [0, 12, 0] });
    expect(s.doc.bones.filter((b) => b.parent === centre.id)).toHaveLength(3);
    const anim = s.doc.animations.find((a) => a.id === s.animId);
    expect(anim).toMatchObject({ name: 'orbita', length: 3, loop: true });
    expect(anim.tracks[centre.id].rotation).toEqual([{ t: 0, v: [0, 0, 0] }, { t: 3, v: [0, 360, 0] }]);
    const again = run(s, 'addOrbit');
    expect(again.doc.animations.filter((a) => a.name === 'orbita')).toHaveLength(1);
  });

  it.each([
    ['width', '2.5', 2.5],
    ['width', '0', 0.1],
    ['height', 'abc', 0.1],
  ])('hitbox %s = %j', (field, value, want) => {
    expect(run(start(), { type: 'hitbox', field, value }).doc.settings.hitbox[field]).toBe(want);
  });
});

describe('saving rules', () => {
  it.each([
    [true, 'Ognisty Golem', [], { error: 'Id moba: tylko małe litery, cyfry i _.' }],
    [true, '  ognisty_golem ', [], { id: 'ognisty_golem' }],
    [true, 'golem', ['golem'], { error: 'Mob o takim id już jest w paczce.' }],
    [false, 'anything', ['golem', 'other'], { id: 'golem' }],
  ])('new %s typed %j existing %j', (isNew, typed, existingIds, want) => {
    const s = run(start(), { type: 'typedId', value: typed });
    expect(saveTarget(s, { isNew, existingIds, initialId: 'golem' })).toEqual(want);
  });

  it('an opened mob whose id was changed may not take another mob\'s files', () => {
    const s = start();
    const renamed = { ...s, doc: { ...s.doc, id: 'other' } };
    expect(saveTarget(renamed, { isNew: false, existingIds: ['golem', 'other'], initialId: 'golem' })).toEqual({ error: 'Mob o takim id już jest w paczce.' });
  });

  it('typing lower-cases only', () => {
    expect(cleanTypedId('Ognisty Golem')).toBe('ognisty golem');
    expect(run(start(), { type: 'typedId', value: 'Ognisty Golem' }).typedId).toBe('ognisty golem');
  });

  it('unsaved state and the button text follow the snapshot, the painter and saving', () => {
    const s = start();
    expect([isUnsaved(s, false), saveLabel(s, false)]).toEqual([false, 'Zapisano']);
    expect(saveLabel(s, true)).toBe('Zapisz moba');
    const edited = run(s, { type: 'glow', bone: 'body', on: true });
    expect(saveLabel(edited, false)).toBe('Zapisz moba');
    // Undone, or a copy with the same content: as saved.
    expect([isUnsaved(run(edited, 'undo'), false), isUnsaved({ ...s, doc: structuredClone(s.doc) }, false)]).toEqual([false, false]);
    expect(isUnsaved({ ...edited, saved: s.saved }, false)).toBe(true);
    expect(isUnsaved(run(s, { type: 'painterDirty', dirty: true }), false)).toBe(true);
    expect(isUnsaved(run(s, { type: 'setTexture', url: 'data:x' }), false)).toBe(true);
    expect(saveLabel(run(edited, 'saving'), false)).toBe('Zapisuję...');
    const saved = run(edited, 'saving', { type: 'saved', doc: { ...edited.doc, id: 'golem' } });
    expect([saved.saving, isUnsaved(saved, false), saved.past.length]).toEqual([false, false, 1]);
    expect(run(edited, 'saving', { type: 'saveFailed', text: 'Brak miejsca' })).toMatchObject({ saving: false, error: 'Brak miejsca' });
  });

  it('the leave question names what is unsaved: the new mob, or the changes of its model, texture or both', () => {
    const s = start();
    const model = run(s, { type: 'glow', bone: 'body', on: true });
    const texture = run(s, { type: 'setTexture', url: 'data:x' });
    const cases = [
      [s, true, 'Nowy mob „Golem” nie jest jeszcze zapisany w paczce - jego model i tekstura przepadną. Porzucić go?'],
      [model, false, 'Mob „Golem” ma niezapisane zmiany modelu. Porzucić je?'],
      [texture, false, 'Mob „Golem” ma niezapisane zmiany tekstury. Porzucić je?'],
      [run(s, { type: 'painterDirty', dirty: true }), false, 'Mob „Golem” ma niezapisane zmiany tekstury. Porzucić je?'],
      [run(model, { type: 'setTexture', url: 'data:x' }), false, 'Mob „Golem” ma niezapisane zmiany modelu i tekstury. Porzucić je?'],
      // A model changed and changed back is as saved.
      [run(run(model, 'undo'), { type: 'setTexture', url: 'data:x' }), false, 'Mob „Golem” ma niezapisane zmiany tekstury. Porzucić je?'],
      [run(texture, 'saving', { type: 'saved', doc: { ...texture.doc } }, { type: 'glow', bone: 'body', on: true }), false, 'Mob „Golem” ma niezapisane zmiany modelu. Porzucić je?'],
    ];
    for (const [state, isNew, text] of cases) {
      expect(isUnsaved(state, isNew)).toBe(true);
      expect(unsavedQuestion(state, isNew)).toBe(text);
    }
  });
});

describe('choices', () => {
  it('particles: preferred ones the version has in their order, then the rest sorted', () => {
    const defs = ['zeta', 'heart', 'alpha', 'flame', 'snowflake', 'ash'].map((id) => ({ id, textures: [] }));
    expect(particleChoices(defs)).toEqual(['snowflake', 'flame', 'heart', 'ash', 'alpha', 'zeta']);
  });

  it('texture sizes offer the current size when it is not in the list', () => {
    expect(textureSizeChoices(64, 64)).toHaveLength(6);
    expect(textureSizeChoices(48, 48).at(-1)).toEqual([48, 48]);
  });
});
