import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { buildMob } from '../MobViewport.jsx';

const viewCtx = () => ({
  THREE, scene: new THREE.Scene(), host: { dataset: {} }, vp: { requestRender() {} },
  gizmo: { object: null, detach() { this.object = null; }, attach(o) { this.object = o; }, setMode() {} },
});
const mob = () => ({
  format_version: 1, id: 'm', name: 'm', texture: { width: 64, height: 64 }, animations: [],
  bones: [
    { id: 'a', name: 'a', parent: null, pivot: [0, 24, 0], rotation: [0, 0, 0], cubes: [
      { id: 'a1', from: [-4, -8, -4], size: [8, 8, 8], uv: [0, 0] }, { id: 'a2', from: [4, -8, -4], size: [2, 2, 2], uv: [32, 0] }] },
    { id: 'b', name: 'b', parent: 'a', pivot: [0, -8, 0], rotation: [0, 20, 0], cubes: [{ id: 'b1', from: [-2, -4, -2], size: [4, 4, 4], uv: [0, 16] }] },
  ],
});
const props = (m, extra = {}) => ({ mob: m, pose: undefined, selectedBone: 'a', selectedCube: 'a2', gizmo: 'translate', markers: true, ...extra });
const meshOf = (ctx, cube) => ctx.cubeMeshes.find((x) => x.userData.cube === cube);
// What the view shows of each box: where it is and the triangles it draws.
const shown = (ctx) => ctx.cubeMeshes.map((x) => {
  x.updateWorldMatrix(true, false);
  return [x.userData.cube, x.matrixWorld.toArray().map((v) => Math.round(v * 1e6) / 1e6), [...x.geometry.attributes.position.array], [...x.geometry.attributes.color.array], x.material.side];
});
// The groups and markers as a tree: kind, id, parent id, for each.
const tree = (ctx) => {
  const out = [];
  ctx.root.traverse((o) => {
    if (o.userData?.kind) out.push([o.userData.kind, o.userData.cube ?? o.userData.bone, o.parent?.userData?.bone ?? null]);
    if (o.userData?.marker) out.push(['marker', o.userData.bone, o.material.color.getHex(), o.parent.userData.bone]);
  });
  return out.sort((x, y) => String(x).localeCompare(String(y)));
};
// The outlines of the selected bone's boxes: [box, colour].
const outlines = (ctx) => {
  const out = [];
  ctx.root.traverse((o) => { if (o.isLineSegments) out.push([o.parent.userData.cube, o.material.color.getHex()]); });
  return out;
};
const disposed = (objects) => {
  const gone = new Set();
  for (const o of objects) o.addEventListener('dispose', () => gone.add(o));
  return gone;
};
const moveA2 = (m) => ({ ...m, bones: m.bones.map((b) => (b.id === 'a' ? { ...b, cubes: b.cubes.map((c) => (c.id === 'a2' ? { ...c, from: [5, -8, -4] } : c)) } : b)) });
const glowB = (m) => ({ ...m, bones: m.bones.map((b) => (b.id === 'b' ? { ...b, glow: true } : b)) });

describe('the mob view built again after a change', () => {
  it.each([
    ['one box moved', moveA2, ['a2']],
    ['a bone set to glow', glowB, ['b1']],
    ['another selection', (m) => m, []],
    ['the child bone removed', (m) => ({ ...m, bones: m.bones.filter((b) => b.id !== 'b') }), ['b1']],
    ['the child bone made a root', (m) => ({ ...m, bones: m.bones.map((b) => (b.id === 'b' ? { ...b, parent: null } : b)) }), []],
  ])('%s: makes only the changed boxes, frees their old meshes and shows what a fresh build shows', (_name, change, remade) => {
    const ctx = viewCtx();
    const before = mob();
    buildMob(ctx, props(before), null);
    const meshes = Object.fromEntries(['a1', 'a2', 'b1'].map((c) => [c, meshOf(ctx, c)]));
    const gone = disposed(Object.values(meshes).map((x) => x.geometry));
    const materialsGone = disposed(Object.values(ctx.materials));
    const oldOutlines = [];
    ctx.root.traverse((o) => { if (o.isLineSegments) oldOutlines.push(o.geometry); });
    const outlinesGone = disposed(oldOutlines);
    // A gizmo drag that was not taken leaves its box's group elsewhere.
    meshes.a2.parent.position.x += 3;
    meshes.a2.parent.scale.set(2, 1, 1);
    const after = change(before);
    const p = props(after, after === before ? { selectedBone: 'b', selectedCube: 'b1' } : {});
    buildMob(ctx, p, null);

    for (const c of ['a1', 'a2', 'b1']) {
      expect(meshOf(ctx, c) === meshes[c], c).toBe(!remade.includes(c));
      expect(gone.has(meshes[c].geometry), c).toBe(remade.includes(c));
    }
    expect(materialsGone.size).toBe(0);
    // Only the new groups are in the scene.
    expect(ctx.scene.children).toEqual([ctx.root]);
    const fresh = viewCtx();
    buildMob(fresh, p, null);
    expect(shown(ctx)).toEqual(shown(fresh));
    expect(outlines(ctx)).toEqual(outlines(fresh));
    expect(tree(ctx)).toEqual(tree(fresh));
    expect(outlinesGone.size).toBe(2);
  });

  it('a new image or texture size makes every mesh again and frees the old materials', () => {
    const ctx = viewCtx();
    const m = mob();
    buildMob(ctx, props(m), null);
    const first = meshOf(ctx, 'a1');
    const materialsGone = disposed(Object.values(ctx.materials));
    const bigger = { ...m, texture: { width: 128, height: 64 } };
    buildMob(ctx, props(bigger), null);
    expect(meshOf(ctx, 'a1')).not.toBe(first);
    expect(materialsGone.size).toBe(3);
    const fresh = viewCtx();
    buildMob(fresh, props(bigger), null);
    expect(shown(ctx)).toEqual(shown(fresh));
  });
});
