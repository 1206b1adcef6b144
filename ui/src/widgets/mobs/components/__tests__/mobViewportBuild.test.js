import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { buildMob, focusBounds, pickMob } from '../MobViewport.jsx';
import { buildMobGroups } from '../mobThree.js';
import { SLOT, SLOT_VERTICES } from '../mobBoxes.js';
import { buildCuboidGeometry } from '../../../models/meshBuilder.js';
import { boneOrder } from '../../../../kits/mobs/mobModel.js';
import { boneGroupTransform, centredCube, cubeGroupTransform, cubeSide } from '../../../../kits/mobs/viewportMath.js';

const viewCtx = () => ({
  THREE, scene: new THREE.Scene(), host: { dataset: {} }, vp: { requestRender() {} }, outlines: [], boneGroupOf: new Map(), cubeGroupOf: new Map(),
  gizmo: { object: null, detach() { this.object = null; }, attach(o) { this.object = o; }, setMode() {} },
});
// Two bones with a child, and boxes of every kind: rotated, grown, mirrored, a plane (one side
// drawn), a mirrored plane (the other side), one with faces left out, on a glowing bone.
const mob = () => ({
  format_version: 1, id: 'm', name: 'm', texture: { width: 64, height: 64 }, animations: [],
  bones: [
    { id: 'a', name: 'a', parent: null, pivot: [0, 24, 0], rotation: [10, 0, -15], cubes: [
      { id: 'a1', from: [-4, -8, -4], size: [8, 8, 8], uv: [0, 0] },
      { id: 'a2', from: [4, -8, -4], size: [2, 3, 2], uv: [32, 0], grow: [0.5, 0.5, 0.5], mirror: true },
      { id: 'a3', from: [-3, -12, 0], size: [6, 4, 0], uv: [0, 40], rotation: { axis: 'y', angle: 22.5 } }] },
    { id: 'b', name: 'b', parent: 'a', pivot: [0, -8, 0], rotation: [0, 20, 0], scale: [1, 1.5, 1], glow: true, cubes: [
      { id: 'b1', from: [-2, -4, -2], size: [4, 4, 4], uv: [0, 16], faces: [0, 2, 5] },
      { id: 'b2', from: [2, -4, -2], size: [0, 4, 4], uv: [16, 16], mirror: true, rotation: { axis: 'x', angle: -45 } }] },
    { id: 'c', name: 'c', parent: null, pivot: [12, 10, 0], rotation: [0, 0, 0], cubes: [{ id: 'c1', from: [-2, 0, -2], size: [4, 6, 4], uv: [40, 40] }] },
  ],
});
const props = (m, extra = {}) => ({ mob: m, pose: undefined, selectedBone: 'a', selectedCube: 'a2', gizmo: 'translate', markers: true, ...extra });
const round = (v) => Math.round(v * 1e5) / 1e5 + 0;
const SIDE = { double: THREE.DoubleSide, front: THREE.FrontSide, back: THREE.BackSide };

// The view as it was drawn with a mesh per box and a marker mesh per bone, for comparison.
function perBoxView(p) {
  const { width: tw, height: th } = p.mob.texture;
  const marker = new THREE.OctahedronGeometry(0.9);
  const { root, meshes, boneGroups } = buildMobGroups(THREE, p.mob, {
    boneOrder, boneGroupTransform, cubeGroupTransform, pose: p.pose || {},
    meshFor: (bone, cube) => new THREE.Mesh(buildCuboidGeometry(THREE, [centredCube(cube)], tw, th, true, !!bone.glow), new THREE.MeshBasicMaterial({ side: SIDE[cubeSide(cube)] })),
  });
  const markers = [];
  for (const [id, g] of boneGroups) {
    const m = new THREE.Mesh(marker, new THREE.MeshBasicMaterial());
    m.userData = { bone: id, marker: true };
    g.add(m);
    markers.push(m);
  }
  root.updateMatrixWorld(true);
  return { root, meshes, boneGroups, markers };
}

const perBoxShown = (view) => view.meshes.map((m) => {
  const pos = m.geometry.attributes.position;
  const world = [];
  for (let i = 0; i < pos.count; i++) world.push(...new THREE.Vector3().fromBufferAttribute(pos, i).applyMatrix4(m.matrixWorld).toArray());
  return [m.userData.cube, world.map(round), [...m.geometry.attributes.uv.array].map(round), [...m.geometry.attributes.color.array].map(round), m.material.side];
});

// What the merged view draws of each box: the triangles of its slot through its layer's skinning,
// empty ones (faces it lacks) left out.
function mergedShown(ctx) {
  ctx.scene.updateMatrixWorld(true);
  ctx.boxes.skeleton.update();
  return ctx.boxes.entries.map((e) => {
    const { mesh } = e.layer;
    const geo = mesh.geometry;
    const world = [];
    const uv = [];
    const color = [];
    for (let t = e.slot * SLOT; t < (e.slot + 1) * SLOT; t += 3) {
      const tri = [0, 1, 2].map((k) => geo.index.getX(t + k));
      if (tri[0] === tri[1] && tri[1] === tri[2]) continue;
      for (const i of tri) {
        const v = new THREE.Vector3().fromBufferAttribute(geo.attributes.position, i);
        world.push(...mesh.applyBoneTransform(i, v).applyMatrix4(mesh.matrixWorld).toArray());
        uv.push(geo.attributes.uv.getX(i), geo.attributes.uv.getY(i));
        color.push(geo.attributes.color.getX(i), geo.attributes.color.getY(i), geo.attributes.color.getZ(i));
      }
    }
    return [e.id, world.map(round), uv.map(round), color.map(round), mesh.material.side];
  });
}

// The groups and markers as a tree: kind, id, parent id, for each.
const tree = (ctx) => {
  const out = [];
  ctx.root.traverse((o) => {
    if (o.userData?.kind) out.push([o.userData.kind, o.userData.cube ?? o.userData.bone, o.parent?.userData?.bone ?? null]);
    if (o.userData?.marker) out.push(['marker', o.userData.bone, o.material.color.getHex(), o.parent.userData.bone]);
  });
  return out.sort((x, y) => String(x).localeCompare(String(y)));
};
// The outlines of the selected bone's boxes: where each is and its colour.
const outlines = (ctx) => {
  const out = [];
  ctx.root.updateMatrixWorld(true);
  ctx.root.traverse((o) => { if (o.isLineSegments) out.push([o.matrixWorld.toArray().map(round), o.material.color.getHex()]); });
  return out.sort((x, y) => String(x).localeCompare(String(y)));
};
const disposed = (objects) => {
  const gone = new Set();
  for (const o of objects) o.addEventListener('dispose', () => gone.add(o));
  return gone;
};
const mapCube = (m, id, f) => ({ ...m, bones: m.bones.map((b) => (b.cubes.some((c) => c.id === id) ? { ...b, cubes: b.cubes.map((c) => (c.id === id ? f(c) : c)) } : b)) });
const mapBone = (m, id, f) => ({ ...m, bones: m.bones.map((b) => (b.id === id ? f(b) : b)) });
const slotRanges = (ctx) => new Map(ctx.boxes.layers.map((l) => [l.side, l.geometry.attributes.position.updateRanges.map((r) => r.start / (SLOT_VERTICES * 3))]));

describe('the mob view draws its boxes as slots of a few skinned meshes', () => {
  it.each([
    ['at rest', undefined],
    ['in a pose that turns, moves and scales bones', { a: { rotation: [0, 30, 10], position: [1, 2, 0] }, b: { rotation: [45, 0, 0], scale: [2, 1, 1] } }],
  ])('%s: every box where its own mesh was, with its texture points, shading and side', (_name, pose) => {
    const ctx = viewCtx();
    const p = props(mob(), { pose });
    buildMob(ctx, p, null);
    expect(mergedShown(ctx)).toEqual(perBoxShown(perBoxView(p)));
    expect(ctx.boxes.layers.map((l) => [l.side, l.entries.map((e) => e.id)])).toEqual([['double', ['a1', 'a2', 'b1', 'c1']], ['front', ['a3']], ['back', ['b2']]]);
    expect(ctx.host.dataset.meshes).toBe('6');
  });

  it('a bone moved after the build (a gizmo drag) moves its boxes and its children\'s', () => {
    const ctx = viewCtx();
    const p = props(mob());
    buildMob(ctx, p, null);
    ctx.boneGroups.get('a').rotation.y += 0.7;
    ctx.boneGroups.get('a').position.x += 3;
    const view = perBoxView(p);
    view.boneGroups.get('a').rotation.y += 0.7;
    view.boneGroups.get('a').position.x += 3;
    view.root.updateMatrixWorld(true);
    expect(mergedShown(ctx)).toEqual(perBoxShown(view));
  });

  it.each([
    ['one box moved', (m) => mapCube(m, 'a2', (c) => ({ ...c, from: [5, -8, -4] })), { double: [1] }, false],
    ['a box resized', (m) => mapCube(m, 'c1', (c) => ({ ...c, size: [2, 2, 2] })), { double: [3] }, false],
    ['a bone set to glow', (m) => mapBone(m, 'a', (b) => ({ ...b, glow: true })), { double: [0, 1], front: [0] }, false],
    ['another selection', (m) => m, {}, false],
    ['a box made a plane', (m) => mapCube(m, 'a1', (c) => ({ ...c, size: [8, 0, 8] })), null, true],
    ['the child bone removed', (m) => ({ ...m, bones: m.bones.filter((b) => b.id !== 'b') }), null, true],
    ['the child bone made a root', (m) => mapBone(m, 'b', (b) => ({ ...b, parent: null })), {}, false],
    ['the child bone moved after the other root', (m) => ({ ...m, bones: [m.bones[0], m.bones[2], { ...m.bones[1], parent: 'c' }] }), null, true],
  ])('%s: rewrites only the changed slots, or makes the boxes again, and shows what a fresh build shows', (_name, change, rewritten, remade) => {
    const ctx = viewCtx();
    const before = mob();
    buildMob(ctx, props(before), null);
    const layers = ctx.boxes.layers;
    const gone = disposed(layers.flatMap((l) => [l.geometry]));
    const materialsGone = disposed(Object.values(ctx.materials));
    const oldOutlines = [];
    ctx.root.traverse((o) => { if (o.isLineSegments) oldOutlines.push(o.geometry); });
    const outlinesGone = disposed(oldOutlines);
    for (const l of layers) for (const a of Object.values(l.geometry.attributes)) a.clearUpdateRanges();
    // A gizmo drag that was not taken leaves its box's group elsewhere.
    const a2 = ctx.gizmo.object;
    expect(a2.userData.cube).toBe('a2');
    a2.position.x += 3;
    a2.scale.set(2, 1, 1);
    const after = change(before);
    const p = props(after, after === before ? { selectedBone: 'b', selectedCube: 'b1' } : {});
    buildMob(ctx, p, null);

    expect(ctx.boxes.layers === layers || ctx.boxes.layers.every((l, i) => l === layers[i])).toBe(!remade);
    expect(gone.size).toBe(remade ? layers.length : 0);
    if (rewritten) expect(Object.fromEntries([...slotRanges(ctx)].filter(([, r]) => r.length))).toEqual(rewritten);
    expect(materialsGone.size).toBe(0);
    expect(outlinesGone.size).toBe(oldOutlines.length);
    const fresh = viewCtx();
    buildMob(fresh, p, null);
    expect(mergedShown(ctx)).toEqual(perBoxShown(perBoxView(p)));
    expect(mergedShown(ctx)).toEqual(mergedShown(fresh));
    expect(outlines(ctx)).toEqual(outlines(fresh));
    expect(tree(ctx)).toEqual(tree(fresh));
    // The scene holds the root and the meshes of this build only.
    expect(ctx.scene.children.length).toBe(1 + ctx.boxes.layers.length + 1);
    // The gizmo holds the selected box: its outline on it, its slot skinned to it.
    expect([ctx.gizmo.object, ctx.gizmo.object.userData.cube]).toEqual([ctx.handle, p.selectedCube]);
    expect(ctx.handle.children.filter((o) => o.isLineSegments)).toHaveLength(1);
    expect(ctx.boxes.skeleton.bones[ctx.cubeGroupOf.get(p.selectedCube).index]).toBe(ctx.handle);
  });

  it('a new image or texture size makes the boxes again and frees the old materials and buffers', () => {
    const ctx = viewCtx();
    const m = mob();
    buildMob(ctx, props(m), null);
    const old = ctx.boxes.layers.map((l) => l.geometry);
    const gone = disposed([...Object.values(ctx.materials), ...old, ctx.markers.geometry]);
    const bigger = { ...m, texture: { width: 128, height: 64 } };
    buildMob(ctx, props(bigger), null);
    expect(gone.size).toBe(3 + old.length + 1);
    expect(mergedShown(ctx)).toEqual(perBoxShown(perBoxView(props(bigger))));
  });

  it('draws the markers but the selected one in one mesh, the selected one green on its bone', () => {
    const ctx = viewCtx();
    buildMob(ctx, props(mob(), { selectedBone: 'b', selectedCube: null }), null);
    const { mesh } = ctx.markers;
    ctx.scene.updateMatrixWorld(true);
    const per = new THREE.OctahedronGeometry(0.9).attributes.position.count;
    expect(mesh.geometry.attributes.position.count).toBe(2 * per);
    // The first vertex of each marker lands on its bone's origin plus the shape's first point.
    const at = (i) => mesh.applyBoneTransform(i, new THREE.Vector3().fromBufferAttribute(mesh.geometry.attributes.position, i)).toArray().map(round);
    const first = new THREE.OctahedronGeometry(0.9).attributes.position;
    const expected = (id) => new THREE.Vector3().fromBufferAttribute(first, 0).applyMatrix4(ctx.boneGroups.get(id).matrixWorld).toArray().map(round);
    expect([at(0), at(per)]).toEqual([expected('a'), expected('c')]);
    expect(ctx.selMarker.parent).toBe(ctx.boneGroups.get('b'));
    const kept = ctx.markers;
    const gone = disposed([kept.geometry]);
    buildMob(ctx, props(mob(), { selectedBone: 'b', selectedCube: null, markers: false }), null);
    expect(ctx.markers).toBe(kept);
    expect([ctx.markers.mesh.visible, ctx.selMarker.visible]).toEqual([false, false]);
    buildMob(ctx, props(mob(), { selectedBone: 'a', selectedCube: null }), null);
    expect(gone.size).toBe(1);
    expect(ctx.markers.mesh.geometry.attributes.skinIndex.getX(0)).toBe(1);
    expect(ctx.selMarker.parent).toBe(ctx.boneGroups.get('a'));
  });
});

describe('picking and framing on the merged view', () => {
  // Rays over the whole view from a few sides: each finds what the view of a mesh per box found.
  const rays = () => {
    const out = [];
    for (const from of [[-38, 34, -58], [40, 10, 30], [0, 60, 1]]) {
      const camera = new THREE.PerspectiveCamera(40, 1, 0.5, 4000);
      camera.position.set(...from);
      camera.lookAt(0, 14, 0);
      camera.updateMatrixWorld(true);
      for (let x = -1; x <= 1; x += 0.05) for (let y = -1; y <= 1; y += 0.05) out.push([camera, new THREE.Vector2(x, y)]);
    }
    return out;
  };
  it.each([
    ['with markers', true],
    ['without markers', false],
  ])('%s: the nearest box or marker under every ray, as with a mesh per box', (_name, markers) => {
    const p = props(mob(), { pose: { b: { rotation: [0, 40, 0] } }, markers });
    const ctx = viewCtx();
    buildMob(ctx, p, null);
    const view = perBoxView(p);
    const targets = markers ? [...view.meshes, ...view.markers] : view.meshes;
    const raycaster = new THREE.Raycaster();
    let hits = 0;
    const seen = new Set();
    for (const [camera, pointer] of rays()) {
      raycaster.setFromCamera(pointer, camera);
      const want = raycaster.intersectObjects(targets, false).map((h) => [h.object.userData.bone, h.object.userData.marker ? null : h.object.userData.cube]);
      const got = pickMob(ctx, raycaster).map((h) => [h.bone, h.cube]);
      expect(got).toEqual(want);
      if (want.length) { hits++; seen.add(want[0].join(':')); }
    }
    expect(hits).toBeGreaterThan(50);
    expect(seen.size).toBeGreaterThanOrEqual(markers ? 7 : 5);
  });

  it('frames a bone with its children\'s boxes and markers, or every box', () => {
    const p = props(mob());
    const ctx = viewCtx();
    buildMob(ctx, p, null);
    const view = perBoxView(p);
    const whole = new THREE.Box3();
    view.meshes.forEach((m) => whole.expandByObject(m));
    const box = (b) => [...b.min.toArray(), ...b.max.toArray()].map(round);
    expect(box(focusBounds(ctx, null))).toEqual(box(whole));
    expect(box(focusBounds(ctx, 'a'))).toEqual(box(new THREE.Box3().setFromObject(view.boneGroups.get('a'))));
    expect(box(focusBounds(ctx, 'c'))).toEqual(box(new THREE.Box3().setFromObject(view.boneGroups.get('c'))));
  });
});
