import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { loadImageFromUrl, makeNearestTexture } from '../../models/meshBuilder.js';
import { boneOrder, effectActive } from '../../../kits/mobs/mobModel.js';
import {
  boneGizmoEnd, boneGroupTransform, cubeGizmoEnd, cubeGroupTransform, cubeSide, emitCount, focusCamera, frameDt, frameWholeBox,
  gizmoTarget, hitboxTransform, isPickClick, particleFrame, pickResult, snapSteps, spawnParticle, tickParticle, unboundEmission, viewCamera,
} from '../../../kits/mobs/viewportMath.js';
import { measure, mountViewport } from '../../viewport/viewport.js';
import { disposeTree } from '../../viewport/disposal.js';
import {
  boundsUnder, boxNode, disposeBoxes, disposeMarkers, oneBoneSkinning, pickBoxes, placeBoxNode, placeSortPoint, updateBoxes, updateMarkers,
} from './mobBoxes.js';
import './MobViewport.css';

const NO_POSE = {};
const NO_FRAMES = {};
const TARGET = [0, 14, 0];
const START_CAMERA = [-38, 34, -58];
// The block shown for scale: a view that opens shows it with the mob.
const BLOCK = { min: [-8, 0, -8], max: [8, 16, 8] };

// The first view of a mob: all of it, the block and a shown hitbox, from the start's side, never
// nearer than the start.
function frameAtOpen(ctx, p) {
  const box = focusBounds(ctx, null);
  if (box.isEmpty()) return false;
  const parts = [{ min: box.min.toArray(), max: box.max.toArray() }, BLOCK];
  if (p.showHitbox) {
    const { scale: [w, h, d] } = hitboxTransform(p.mob);
    parts.push({ min: [-w / 2, 0, -d / 2], max: [w / 2, h, d / 2] });
  }
  const both = { min: [0, 1, 2].map((i) => Math.min(...parts.map((b) => b.min[i]))), max: [0, 1, 2].map((i) => Math.max(...parts.map((b) => b.max[i]))) };
  const least = Math.hypot(...START_CAMERA.map((x, i) => x - TARGET[i]));
  const f = frameWholeBox(both, TARGET, START_CAMERA, { fov: ctx.camera.fov, aspect: ctx.camera.aspect, least });
  if (!f) return false;
  ctx.orbit.target.set(...f.target);
  ctx.camera.position.set(...f.camera);
  ctx.orbit.update();
  ctx.vp.requestRender();
  return true;
}

function setupScene(lib, vp, propsRef) {
  const { THREE, TransformControls } = lib;
  const { scene, camera, host } = vp;
  camera.position.set(...START_CAMERA);
  const render = vp.render;
  const orbit = vp.orbit(lib.OrbitControls, { target: TARGET, onChange: render });

  const grid = new THREE.GridHelper(64, 64, 0x55556a, 0x2c2c38);
  scene.add(grid);
  const outline = (color, opacity) => new THREE.LineSegments(
    new THREE.EdgesGeometry(new THREE.BoxGeometry(1, 1, 1)),
    new THREE.LineBasicMaterial({ color, transparent: true, opacity }),
  );
  const block = outline(0x3a3a4c, 0.6);
  block.scale.set(16, 16, 16);
  block.position.y = 8;
  scene.add(block);
  const hitbox = outline(0xffd166, 0.85);
  hitbox.visible = false;
  scene.add(hitbox);

  const gizmo = vp.addControls(new TransformControls(camera, vp.canvas));
  gizmo.setSize(0.8);
  gizmo.setSpace('local');
  const helper = gizmo.getHelper ? gizmo.getHelper() : gizmo;
  scene.add(helper);
  // A build moves the gizmo off and on again: it draws once, on the next frame.
  gizmo.addEventListener('change', () => { if (!ctx.building) render(); });
  gizmo.addEventListener('dragging-changed', (e) => { orbit.enabled = !e.value; });
  const ctx = {
    host, THREE, vp, scene, camera, orbit, gizmo, hitbox, render, root: null, boneGroups: new Map(), boneGroupOf: new Map(), cubeGroupOf: new Map(), outlines: [], snap: false,
  };
  gizmo.addEventListener('mouseUp', () => {
    const obj = gizmo.object;
    const p = propsRef.current;
    if (!obj || !p.onGizmoEnd) return;
    const { kind, bone, cube } = obj.userData;
    if (kind === 'cube') {
      const doc = p.mob.bones.find((b) => b.id === bone)?.cubes.find((c) => c.id === cube);
      if (!doc) return;
      const r = cubeGizmoEnd(doc, obj.position.toArray(), obj.scale.toArray(), ctx.snap);
      p.onGizmoEnd({ kind: 'cube', bone, cube, ...r });
    } else if (kind === 'bone') {
      const e = new THREE.Euler().copy(obj.rotation);
      e.reorder('ZYX');
      p.onGizmoEnd({ kind: 'bone', bone, ...boneGizmoEnd(obj.position.toArray(), [e.x, e.y, e.z], obj.scale.toArray()) });
    }
  });

  // Picking: a click that hardly moved, not while the gizmo drags.
  let down = null;
  const raycaster = new THREE.Raycaster();
  vp.listen('pointerdown', (e) => { if (e.button === 0) down = { x: e.clientX, y: e.clientY }; });
  vp.listen('pointerup', (e) => {
    if (e.button !== 0 || !down) return;
    const moved = [e.clientX - down.x, e.clientY - down.y];
    down = null;
    if (!isPickClick(moved[0], moved[1], gizmo.dragging)) return;
    const rect = vp.canvas.getBoundingClientRect();
    const pointer = new THREE.Vector2(((e.clientX - rect.left) / rect.width) * 2 - 1, -((e.clientY - rect.top) / rect.height) * 2 + 1);
    raycaster.setFromCamera(pointer, camera);
    const result = pickResult(pickMob(ctx, raycaster), gizmo.object != null && gizmo.axis != null);
    if (result) propsRef.current.onSelect?.(result.bone, result.cube);
  });

  ctx.dispose = () => {
    gizmo.detach();
    dropLook(ctx);
    disposeTree(scene);
  };
  vp.render();
  return ctx;
}

// What a ray meets of the mob drawn now, nearest first: [{bone, cube}] (cube null for a marker).
export function pickMob(ctx, raycaster) {
  if (!ctx.root) return [];
  ctx.root.updateMatrixWorld(true);
  return pickBoxes(ctx.THREE, raycaster, { boxes: ctx.boxes, markerGroups: ctx.markerGroups, markerLook: ctx.markerLook, markers: ctx.markersShown });
}

// The world box to frame: the selected bone's boxes and markers with its children's, or every box.
export function focusBounds(ctx, boneId) {
  const group = boneId ? ctx.boneGroups?.get(boneId) : null;
  return boundsUnder(ctx.THREE, group || ctx.root, { boxes: ctx.boxes, markerLook: ctx.markerLook, withMarkers: !!group });
}

// Frees what the mob's look made: the boxes, the markers, the outlines, materials and texture.
function dropLook(ctx) {
  disposeBoxes(ctx.boxes);
  disposeMarkers(ctx.markers);
  for (const e of ctx.outlines || []) { e.removeFromParent(); disposeTree(e); }
  ctx.selMarker?.removeFromParent();
  ctx.handle?.removeFromParent();
  if (ctx.root) { ctx.scene.remove(ctx.root); ctx.root = null; }
  Object.values(ctx.materials || {}).forEach((m) => m.dispose());
  Object.values(ctx.markerLook || {}).forEach((m) => m.dispose());
  ctx.texture?.dispose();
  Object.assign(ctx, {
    boxes: null, markers: null, outlines: [], selMarker: null, handle: null, materials: null, markerLook: null, texture: null, look: null,
    boneGroupOf: new Map(), cubeGroupOf: new Map(), boneGroups: new Map(), markerGroups: [],
  });
}

// Builds the mob's view again. Bone groups and box places are kept by id and placed again; the boxes
// are slots of a few skinned meshes (mobBoxes.js), rewritten only for the boxes an edit changed, all
// made again when the list of boxes, the image or the texture size changes.
export function buildMob(ctx, p, image) {
  const t0 = performance.now();
  const { THREE, scene, gizmo } = ctx;
  ctx.building = true;
  gizmo.detach();
  const { width: tw, height: th } = p.mob.texture;
  const sameLook = ctx.look && ctx.look.image === image && ctx.look.tw === tw && ctx.look.th === th;
  if (!sameLook) {
    dropLook(ctx);
    ctx.texture = image ? makeNearestTexture(THREE, image) : null;
    const matOf = (side) => oneBoneSkinning(new THREE.MeshBasicMaterial(ctx.texture
      ? { map: ctx.texture, vertexColors: true, transparent: true, alphaTest: 0.05, side }
      : { color: 0x9a9aae, vertexColors: true, transparent: true, alphaTest: 0.05, side }));
    ctx.materials = { double: matOf(THREE.DoubleSide), front: matOf(THREE.FrontSide), back: matOf(THREE.BackSide) };
    ctx.markerLook = {
      geometry: new THREE.OctahedronGeometry(0.9),
      selected: new THREE.MeshBasicMaterial({ color: 0x4ade80, depthTest: false }),
      other: oneBoneSkinning(new THREE.MeshBasicMaterial({ color: 0x8b8fa8, transparent: true, opacity: 0.7, depthTest: false })),
    };
    ctx.look = { image, tw, th };
    const root = new THREE.Group();
    root.scale.set(-1, -1, 1);
    root.position.y = 24;
    ctx.root = root;
    scene.add(root);
    ctx.selMarker = new THREE.Mesh(ctx.markerLook.geometry, ctx.markerLook.selected);
    ctx.selMarker.renderOrder = 1000;
    ctx.handle = new THREE.Group();
  }
  const { root, materials, markerLook, handle } = ctx;
  // The selection's outlines hang on kept groups: they go first.
  for (const e of ctx.outlines) { e.removeFromParent(); disposeTree(e); }
  const outlines = [];
  const pose = p.pose || NO_POSE;
  const oldBones = ctx.boneGroupOf;
  const oldCubes = ctx.cubeGroupOf;
  const boneGroups = new Map();
  const cubeGroupOf = new Map();
  const entries = [];
  const target = gizmoTarget(p.selectedBone, p.selectedCube, p.gizmo);
  const held = target === 'cube' ? p.selectedCube : null;
  let holding = false;
  for (const bone of boneOrder(p.mob)) {
    let g = oldBones.get(bone.id);
    if (!g) { g = new THREE.Group(); g.userData = { kind: 'bone', bone: bone.id }; }
    const t = boneGroupTransform(bone, pose[bone.id]);
    g.position.set(...t.position);
    g.rotation.set(...t.rotation, 'ZYX');
    g.scale.set(...t.scale);
    const parent = bone.parent != null && boneGroups.get(bone.parent) ? boneGroups.get(bone.parent) : root;
    if (g.parent !== parent) parent.add(g);
    boneGroups.set(bone.id, g);
    const glow = !!bone.glow;
    for (const cube of bone.cubes || []) {
      const first = !cubeGroupOf.has(cube.id);
      const had = first ? oldCubes.get(cube.id) : null;
      const own = had ? had.own : boxNode(THREE);
      if (!had || had.cube !== cube) placeBoxNode(THREE, own, cubeGroupTransform(cube));
      if (own.userData?.cube !== cube.id || own.userData.bone !== bone.id) own.userData = { kind: 'cube', bone: bone.id, cube: cube.id };
      // The box the gizmo holds is a real group in its bone, put back where the box is.
      let node = own;
      if (first && cube.id === held && !holding) {
        const ct = cubeGroupTransform(cube);
        handle.position.set(...ct.position);
        handle.rotation.set(...ct.rotation, 'ZYX');
        handle.scale.set(1, 1, 1);
        handle.userData = own.userData;
        if (handle.parent !== g) g.add(handle);
        node = handle;
        holding = true;
      }
      const entry = { id: cube.id, node, own, boneGroup: g, cube, glow, side: cubeSide(cube) };
      entries.push(entry);
      if (first) cubeGroupOf.set(cube.id, entry);
      if (bone.id !== p.selectedBone) continue;
      const s = cube.size.map((x, i) => x + 2 * (cube.grow?.[i] || 0));
      const edges = new THREE.LineSegments(
        new THREE.EdgesGeometry(new THREE.BoxGeometry(Math.max(s[0], 0.001), Math.max(s[1], 0.001), Math.max(s[2], 0.001))),
        new THREE.LineBasicMaterial({ color: cube.id === p.selectedCube ? 0x4ade80 : 0x7c8aa5, depthTest: false }),
      );
      edges.renderOrder = 999;
      if (node === handle) handle.add(edges);
      else {
        const ct = cubeGroupTransform(cube);
        edges.position.set(...ct.position);
        edges.rotation.set(...ct.rotation, 'ZYX');
        g.add(edges);
      }
      outlines.push(edges);
    }
  }
  if (!holding) handle.removeFromParent();
  // Groups no bone of this build took are left out of the tree.
  for (const [id, g] of oldBones) if (boneGroups.get(id) !== g) g.removeFromParent();
  ctx.boxes = updateBoxes(THREE, ctx.boxes, entries, { materials, tw, th, parent: scene });
  if (ctx.boxes.changed) { root.updateMatrixWorld(true); ctx.boxes.skeleton.update(); placeSortPoint(THREE, ctx.boxes); }
  const markerGroups = [...boneGroups.values()];
  const selectedIndex = markerGroups.indexOf(boneGroups.get(p.selectedBone));
  ctx.markers = updateMarkers(THREE, ctx.markers, markerGroups, selectedIndex, { look: markerLook, parent: scene });
  const markersShown = p.markers !== false;
  ctx.markers.mesh.visible = markersShown;
  const { selMarker } = ctx;
  if (selectedIndex >= 0) {
    selMarker.userData = { bone: p.selectedBone, marker: true };
    selMarker.visible = markersShown;
    markerGroups[selectedIndex].add(selMarker);
  } else {
    selMarker.removeFromParent();
  }
  Object.assign(ctx, { boneGroupOf: boneGroups, cubeGroupOf, outlines, boneGroups, markerGroups, markersShown });
  const obj = target === 'cube' ? (holding ? handle : null) : target === 'bone' ? boneGroups.get(p.selectedBone) : null;
  if (obj) { gizmo.setMode(p.gizmo); gizmo.attach(obj); }
  ctx.building = false;
  ctx.host.dataset.meshes = String(entries.length);
  ctx.vp.requestRender();
  measure('mob:build', t0);
}

export default function MobViewport(props) {
  const {
    mob, pose, textureUrl, selectedBone, selectedCube, gizmo, snap, particleFrames = NO_FRAMES, showHitbox, markers, view, focusNonce,
  } = props;
  const host = useRef(null);
  const ctxRef = useRef(null);
  const propsRef = useRef(props);
  propsRef.current = props;
  const [ready, setReady] = useState(false);
  const [image, setImage] = useState(null);

  useLayoutEffect(() => {
    const stop = mountViewport(host.current, ['orbit', 'transform'], (lib) => ({
      camera: new lib.THREE.PerspectiveCamera(40, 1, 0.5, 4000),
    }), (lib, vp) => {
      const ctx = setupScene(lib, vp, propsRef);
      ctxRef.current = ctx;
      setReady(true);
      return () => { ctx.dispose(); ctxRef.current = null; };
    });
    return stop;
  }, []);

  useEffect(() => {
    if (!textureUrl) { setImage(null); return undefined; }
    let alive = true;
    loadImageFromUrl(textureUrl).then((img) => { if (alive) setImage(img); }).catch(() => { if (alive) setImage(null); });
    return () => { alive = false; };
  }, [textureUrl]);

  useEffect(() => {
    const ctx = ctxRef.current;
    if (!ready || !ctx || !mob) return;
    buildMob(ctx, propsRef.current, image);
    if (!ctx.framed) ctx.framed = frameAtOpen(ctx, propsRef.current);
  }, [ready, mob, pose, image, selectedBone, selectedCube, gizmo, markers]);

  useEffect(() => {
    const ctx = ctxRef.current;
    if (!ready || !ctx) return;
    ctx.snap = !!snap;
    const s = snapSteps(snap);
    ctx.gizmo.setTranslationSnap(s.translate);
    ctx.gizmo.setRotationSnap(s.rotate);
    ctx.gizmo.setScaleSnap(s.scale);
  }, [ready, snap]);

  useEffect(() => {
    const ctx = ctxRef.current;
    if (!ready || !ctx || !mob) return;
    ctx.hitbox.visible = !!showHitbox;
    const h = hitboxTransform(mob);
    ctx.hitbox.scale.set(...h.scale);
    ctx.hitbox.position.y = h.y;
    ctx.vp.requestRender();
  }, [ready, showHitbox, mob]);

  useEffect(() => {
    const ctx = ctxRef.current;
    if (!ready || !ctx || !view?.nonce) return;
    const cam = viewCamera(ctx.orbit.target.toArray(), ctx.camera.position.toArray(), view.dir);
    if (!cam) return;
    ctx.camera.position.set(...cam);
    ctx.orbit.update();
    ctx.render();
  }, [ready, view?.nonce]); // eslint-disable-line react-hooks/exhaustive-deps

  useEffect(() => {
    const ctx = ctxRef.current;
    if (!ready || !ctx || !focusNonce) return;
    const box = focusBounds(ctx, selectedBone);
    if (box.isEmpty()) return;
    const f = focusCamera({ min: box.min.toArray(), max: box.max.toArray() }, ctx.orbit.target.toArray(), ctx.camera.position.toArray());
    if (!f) return;
    ctx.orbit.target.set(...f.target);
    ctx.camera.position.set(...f.camera);
    ctx.orbit.update();
    ctx.render();
  }, [ready, focusNonce]); // eslint-disable-line react-hooks/exhaustive-deps

  const effects = mob?.effects;
  useEffect(() => {
    const ctx = ctxRef.current;
    if (!ready || !ctx) return undefined;
    const list = (effects || []).filter((e) => particleFrames[e.particle]?.length);
    if (!list.length) return undefined;
    const { THREE } = ctx;
    const materials = new Map(list.map((e) => [e.particle, particleFrames[e.particle].map((img) => new THREE.SpriteMaterial({ map: makeNearestTexture(THREE, img), transparent: true, depthWrite: false }))]));
    const group = new THREE.Group();
    ctx.scene.add(group);
    const counters = new Map();
    const live = [];
    const tick = (now, elapsed) => {
      const dt = frameDt(elapsed);
      const st = propsRef.current.effectState || {};
      for (const e of list) {
        const r = emitCount(counters.get(e.id) || 0, Number(e.rate) || 0, dt, effectActive(e, st.anim, st.t, st.variant));
        counters.set(e.id, r.counter);
        for (let k = 0; k < r.count; k++) {
          const boneGroup = e.bone != null ? ctx.boneGroups.get(e.bone) : null;
          let point; let vel;
          if (boneGroup) {
            const o = new THREE.Vector3(...e.offset);
            point = boneGroup.localToWorld(o.clone()).toArray();
            vel = e.velocity ? boneGroup.localToWorld(o.clone().add(new THREE.Vector3(...e.velocity))).toArray().map((x, i) => x - point[i]) : [0, 0, 0];
          } else {
            ({ point, velocity: vel } = unboundEmission(e));
          }
          const mats = materials.get(e.particle);
          const sprite = new THREE.Sprite(mats[0]);
          sprite.scale.setScalar(2.5);
          group.add(sprite);
          live.push({ p: spawnParticle(e, point, vel), sprite, mats });
        }
      }
      for (let i = live.length - 1; i >= 0; i--) {
        const it = live[i];
        if (!tickParticle(it.p, dt)) { group.remove(it.sprite); live.splice(i, 1); continue; }
        it.sprite.position.set(...it.p.pos);
        it.sprite.material = it.mats[particleFrame(it.p, it.mats.length)];
      }
      ctx.render();
    };
    const stop = ctx.vp.animate(tick);
    return () => {
      stop();
      ctx.scene.remove(group);
      for (const mats of materials.values()) mats.forEach((m) => { m.map?.dispose(); m.dispose(); });
      ctx.render();
    };
  }, [ready, effects, particleFrames]);

  return <div className="mob-viewport" ref={host} />;
}
