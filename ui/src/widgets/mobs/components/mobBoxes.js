// The mob view's boxes as a few skinned meshes, one per material side, instead of a mesh per box.
// Every box has a slot of SLOT_VERTICES vertices (SLOT indices) in its own space (the box's mesh of
// before), skinned to its place in its bone (a box node, or the group the gizmo holds): a moved bone
// or a dragged box moves its vertices on the GPU, and an edit rewrites only the slots of the boxes it
// changed. The bone markers are one more skinned mesh over the bone groups. Picking and framing read
// the slots; nothing here draws.
import { CUBOID_FACES } from '../../models/meshBuilder.js';
import { vec3 } from '../../../kits/mobs/mobModel.js';

// Indices of a box's slot: 6 faces of 2 triangles.
export const SLOT = 36;
const SIDES = ['double', 'front', 'back'];

// Box vertices never leave their slot's group, so bounds of any kind are left to the slots.
const NO_SPHERE = (THREE) => new THREE.Sphere(new THREE.Vector3(), Infinity);

// A skeleton over groups (or box nodes) that bind at the origin: their world matrices go to the
// GPU as they are; `before` runs first.
function skeletonOver(THREE, groups, before) {
  const identity = new THREE.Matrix4();
  const skeleton = new THREE.Skeleton(groups, groups.map(() => identity));
  skeleton.update = function update() {
    before?.(this);
    const { bones, boneMatrices } = this;
    for (let i = 0; i < bones.length; i++) bones[i].matrixWorld.toArray(boneMatrices, i * 16);
    if (this.boneTexture) this.boneTexture.needsUpdate = true;
  };
  return skeleton;
}

/**
 * A box's place without a group of its own: its matrix in its bone (`local`) and in the world,
 * worked out from its bone's group whenever the boxes' skeleton is updated (each frame).
 */
export const boxNode = (THREE) => ({ isBoxNode: true, local: new THREE.Matrix4(), matrixWorld: new THREE.Matrix4(), userData: null });

const _q = [];
// Sets a box node's matrix in its bone from {position, rotation (ZYX)}.
export function placeBoxNode(THREE, node, { position, rotation }) {
  if (!_q.length) _q.push(new THREE.Vector3(), new THREE.Quaternion(), new THREE.Vector3(1, 1, 1), new THREE.Euler());
  const [p, q, one, e] = _q;
  node.local.compose(p.set(...position), q.setFromEuler(e.set(...rotation, 'ZYX')), one);
}

// The world matrices of the boxes that have no group, from their bones' groups.
function placeNodes(entries) {
  for (const e of entries) if (e.node.isBoxNode) e.node.matrixWorld.multiplyMatrices(e.boneGroup.matrixWorld, e.node.local);
}

function skinnedMesh(THREE, geometry, material, skeleton) {
  const mesh = new THREE.SkinnedMesh(geometry, material);
  mesh.bind(skeleton, new THREE.Matrix4());
  mesh.frustumCulled = false;
  mesh.boundingSphere = NO_SPHERE(THREE);
  mesh.raycast = () => {};
  return mesh;
}

function skinAttributes(THREE, geometry, boneOfVertex, count) {
  const Index = count < 65536 ? Uint16Array : Uint32Array;
  const index = new Index(boneOfVertex.length * 4);
  const weight = new Uint8Array(boneOfVertex.length * 4);
  for (let v = 0; v < boneOfVertex.length; v++) { index[v * 4] = boneOfVertex[v]; weight[v * 4] = 255; }
  geometry.setAttribute('skinIndex', new THREE.BufferAttribute(index, 4));
  geometry.setAttribute('skinWeight', new THREE.BufferAttribute(weight, 4, true));
}

// A box's slot: 4 vertices for each face it has (in the order its own mesh drew them), then
// unused ones; 6 indices a face, the faces it lacks left as empty triangles.
export const SLOT_VERTICES = 24;
const FACE_TRIANGLES = [0, 1, 2, 0, 2, 3];
// The box mesh's grey shades (by face index, lit and glowing) as the colours it drew: linear.
const toLinear = (v) => { const c = Math.fround(v); return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
const SHADES = [1, 0.5, 0.8, 0.8, 0.6, 0.6].map(toLinear);
const GLOW = toLinear(1);
const corners = new Float64Array(24);
const col = new Float64Array(6);
const row = new Float64Array(3);
const box = new Float64Array(6);
const NO_GROW = [0, 0, 0];

// Writes a box into its slot: what cuboidArrays makes of centredCube(cube) (flipped, shaded unless
// it glows), and its bounds in its group. Answers whether the slot's indices changed.
function writeSlot(layer, slot, cube, glow, tw, th) {
  const [w, h, d] = vec3(cube.size);
  const [gx, gy, gz] = cube.grow ? vec3(cube.grow) : NO_GROW;
  const fx = -w / 2; const fy = -h / 2; const fz = -d / 2;
  let x1 = fx - gx;
  let x2 = fx + w + gx;
  const y1 = fy - gy; const y2 = fy + h + gy;
  const z1 = fz - gz; const z2 = fz + d + gz;
  if (cube.mirror) { const x = x1; x1 = x2; x2 = x; }
  for (let i = 0; i < 8; i++) {
    corners[i * 3] = ((i + 1) & 2) ? x2 : x1;
    corners[i * 3 + 1] = i & 2 ? y2 : y1;
    corners[i * 3 + 2] = i & 4 ? z2 : z1;
  }
  const tu = Number(cube.uv?.[0]) || 0;
  const tv = Number(cube.uv?.[1]) || 0;
  col[0] = tu; col[1] = tu + d; col[2] = col[1] + w; col[3] = col[2] + w; col[4] = col[2] + d; col[5] = col[4] + w;
  row[0] = tv; row[1] = tv + d; row[2] = row[1] + h;
  const faces = Array.isArray(cube.faces) ? cube.faces : null;
  const { position, uv, color, index, bounds } = layer;
  const v0 = slot * SLOT_VERTICES;
  const i0 = slot * SLOT;
  for (let a = 0; a < 3; a++) { box[a] = Infinity; box[a + 3] = -Infinity; }
  let n = 0;
  let indexChanged = false;
  for (let f = 0; f < CUBOID_FACES.length; f++) {
    const face = CUBOID_FACES[f];
    const idx = face[0];
    if (faces && !faces.includes(idx)) continue;
    const cs = face[1];
    const u0 = col[face[3]] / tw; const u1 = col[face[2]] / tw;
    const va = 1 - row[face[4]] / th; const vb = 1 - row[face[5]] / th;
    const shade = glow ? GLOW : SHADES[idx];
    for (let k = 0; k < 4; k++) {
      const v = v0 + n * 4 + k;
      const ci = cs[k] * 3;
      for (let a = 0; a < 3; a++) {
        const x = corners[ci + a];
        position[v * 3 + a] = x;
        color[v * 3 + a] = shade;
        if (x < box[a]) box[a] = x;
        if (x > box[a + 3]) box[a + 3] = x;
      }
      uv[v * 2] = k === 0 || k === 3 ? u0 : u1;
      uv[v * 2 + 1] = k < 2 ? va : vb;
    }
    for (let t = 0; t < 6; t++) {
      const at = v0 + n * 4 + FACE_TRIANGLES[t];
      if (index[i0 + n * 6 + t] !== at) { index[i0 + n * 6 + t] = at; indexChanged = true; }
    }
    n++;
  }
  position.fill(0, (v0 + n * 4) * 3, (v0 + SLOT_VERTICES) * 3);
  uv.fill(0, (v0 + n * 4) * 2, (v0 + SLOT_VERTICES) * 2);
  color.fill(0, (v0 + n * 4) * 3, (v0 + SLOT_VERTICES) * 3);
  for (let t = n * 6; t < SLOT; t++) if (index[i0 + t] !== v0) { index[i0 + t] = v0; indexChanged = true; }
  bounds.set(box, slot * 6);
  return indexChanged;
}

// The shader's skinning with the one bone every vertex has (the stock one reads four).
function oneBoneSkinning(material) {
  material.onBeforeCompile = (shader) => {
    shader.vertexShader = shader.vertexShader
      .replace('#include <skinbase_vertex>', '#ifdef USE_SKINNING\n\tmat4 boneMatX = getBoneMatrix( skinIndex.x );\n#endif')
      .replace('#include <skinnormal_vertex>', '')
      .replace('#include <skinning_vertex>', '#ifdef USE_SKINNING\n\ttransformed = ( bindMatrixInverse * ( boneMatX * ( bindMatrix * vec4( transformed, 1.0 ) ) ) ).xyz;\n#endif');
  };
  material.customProgramCacheKey = () => 'mob-one-bone';
  return material;
}
export { oneBoneSkinning };

function makeLayer(THREE, side, entries, material, skeleton, tw, th) {
  const n = entries.length;
  const layer = {
    side, entries,
    position: new Float32Array(n * SLOT_VERTICES * 3), uv: new Float32Array(n * SLOT_VERTICES * 2), color: new Float32Array(n * SLOT_VERTICES * 3),
    index: new Uint32Array(n * SLOT), bounds: new Float32Array(n * 6),
  };
  const boneOfVertex = new Uint32Array(n * SLOT_VERTICES);
  entries.forEach((e, slot) => {
    writeSlot(layer, slot, e.cube, e.glow, tw, th);
    boneOfVertex.fill(e.index, slot * SLOT_VERTICES, (slot + 1) * SLOT_VERTICES);
  });
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(layer.position, 3));
  geometry.setAttribute('uv', new THREE.BufferAttribute(layer.uv, 2));
  geometry.setAttribute('color', new THREE.BufferAttribute(layer.color, 3));
  geometry.setIndex(new THREE.BufferAttribute(layer.index, 1));
  skinAttributes(THREE, geometry, boneOfVertex, skeleton.bones.length);
  geometry.boundingSphere = NO_SPHERE(THREE);
  layer.geometry = geometry;
  layer.mesh = skinnedMesh(THREE, geometry, material, skeleton);
  // The slots seen one at a time by picking: the same vertices, a draw range of one slot.
  layer.probe = new THREE.BufferGeometry();
  layer.probe.setAttribute('position', geometry.attributes.position);
  layer.probe.setIndex(geometry.index);
  return layer;
}

function disposeBoxes(boxes) {
  if (!boxes) return;
  for (const layer of boxes.layers) { layer.mesh.removeFromParent(); layer.geometry.dispose(); layer.probe.dispose(); }
  boxes.skeleton.dispose();
}

/**
 * The boxes for entries ({id, group, cube, glow, side}) in drawing order, made again only when the
 * list of boxes (ids, sides, groups) changed; otherwise the slots of boxes whose document object or
 * glow changed are rewritten and only they are uploaded. Answers the boxes: {entries, layers,
 * skeleton}; the layers' meshes are in `parent`.
 */
export function updateBoxes(THREE, prev, entries, { materials, tw, th, parent }) {
  const same = prev && prev.entries.length === entries.length
    && entries.every((e, i) => { const o = prev.entries[i]; return o.id === e.id && o.side === e.side; });
  if (same) {
    const { skeleton } = prev;
    skeleton.entries = entries;
    entries.forEach((e, i) => { skeleton.bones[i] = e.node; });
    const dirty = new Map();
    entries.forEach((e, i) => {
      const o = prev.entries[i];
      e.index = i; e.layer = o.layer; e.slot = o.slot;
      if (o.cube === e.cube && o.glow === e.glow) return;
      const indexChanged = writeSlot(e.layer, e.slot, e.cube, e.glow, tw, th);
      if (!dirty.has(e.layer)) dirty.set(e.layer, []);
      dirty.get(e.layer).push([e.slot, indexChanged]);
    });
    // The renderer joins neighbouring ranges into one upload.
    for (const [layer, slots] of dirty) {
      const { attributes, index } = layer.geometry;
      for (const a of [attributes.position, attributes.uv, attributes.color]) {
        for (const [s] of slots) a.addUpdateRange(s * SLOT_VERTICES * a.itemSize, SLOT_VERTICES * a.itemSize);
        a.needsUpdate = true;
      }
      for (const [s, changed] of slots) if (changed) { index.addUpdateRange(s * SLOT, SLOT); index.needsUpdate = true; }
    }
    layersEntries(prev, entries);
    return { ...prev, entries, changed: dirty.size > 0 };
  }
  disposeBoxes(prev);
  // The boxes without a group are placed from their bones before the matrices go to the GPU.
  const skeleton = skeletonOver(THREE, entries.map((e) => e.node), (sk) => placeNodes(sk.entries));
  skeleton.entries = entries;
  const bySide = new Map(SIDES.map((s) => [s, []]));
  entries.forEach((e, i) => {
    e.index = i;
    const list = bySide.get(e.side);
    e.slot = list.length;
    list.push(e);
  });
  const layers = [];
  for (const [side, list] of bySide) {
    if (!list.length) continue;
    const layer = makeLayer(THREE, side, list, materials[side], skeleton, tw, th);
    for (const e of list) e.layer = layer;
    parent.add(layer.mesh);
    layers.push(layer);
  }
  return { entries, layers, skeleton, changed: true };
}

/**
 * Where the renderer sorts the box meshes among the other see-through objects (the block and
 * hitbox outlines): the middle of the boxes' groups, as it sorted a mesh per box by its own place.
 * World matrices must be up to date.
 */
export function placeSortPoint(THREE, boxes) {
  const box = new THREE.Box3();
  const p = new THREE.Vector3();
  for (const e of boxes.entries) box.expandByPoint(p.setFromMatrixPosition(e.node.matrixWorld));
  if (box.isEmpty()) return;
  box.getCenter(p);
  for (const layer of boxes.layers) layer.mesh.boundingSphere.center.copy(p);
}

// The layers keep the entries of this build (their document objects, for the next comparison).
function layersEntries(boxes, entries) {
  for (const layer of boxes.layers) layer.entries = [];
  for (const e of entries) e.layer.entries[e.slot] = e;
}

export { disposeBoxes };

/**
 * The bone markers but the selected one's (which is a mesh of its own): one skinned mesh of the
 * marker shape at every bone group, made again when the groups or the selection change.
 */
export function updateMarkers(THREE, prev, groups, selectedIndex, { look, parent }) {
  if (prev && prev.groups.length === groups.length && prev.selectedIndex === selectedIndex && prev.groups.every((g, i) => g === groups[i])) return prev;
  disposeMarkers(prev);
  const shape = look.geometry.index ? look.geometry.toNonIndexed() : look.geometry;
  const one = shape.attributes.position.array;
  const per = one.length / 3;
  const shown = groups.length - (selectedIndex >= 0 ? 1 : 0);
  const position = new Float32Array(shown * one.length);
  const boneOfVertex = new Uint32Array(shown * per);
  let k = 0;
  groups.forEach((g, i) => {
    if (i === selectedIndex) return;
    position.set(one, k * one.length);
    boneOfVertex.fill(i, k * per, (k + 1) * per);
    k++;
  });
  if (shape !== look.geometry) shape.dispose();
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(position, 3));
  skinAttributes(THREE, geometry, boneOfVertex, groups.length);
  geometry.boundingSphere = NO_SPHERE(THREE);
  const skeleton = skeletonOver(THREE, groups);
  const mesh = skinnedMesh(THREE, geometry, look.other, skeleton);
  mesh.renderOrder = 1000;
  parent.add(mesh);
  return { groups, selectedIndex, geometry, skeleton, mesh };
}

export function disposeMarkers(markers) {
  if (!markers) return;
  markers.mesh.removeFromParent();
  markers.geometry.dispose();
  markers.skeleton.dispose();
}

const slotBox = (THREE, layer, slot, box) => {
  const b = layer.bounds;
  const o = slot * 6;
  if (!(b[o] <= b[o + 3])) return null;
  return box.set(new THREE.Vector3(b[o], b[o + 1], b[o + 2]), new THREE.Vector3(b[o + 3], b[o + 4], b[o + 5]));
};

/**
 * What a ray meets among the boxes and the shown markers, nearest first: [{distance, bone, cube}]
 * (cube null for a marker). Each box is met as its own mesh was: its triangles in its group's
 * world matrix, through its material's side. World matrices must be up to date.
 */
export function pickBoxes(THREE, raycaster, { boxes, markerGroups, markerLook, markers = true }) {
  const out = [];
  placeNodes(boxes?.entries || []);
  const probe = new THREE.Mesh();
  const found = [];
  const take = (bone, cube) => {
    for (const h of found) out.push({ distance: h.distance, bone, cube });
    found.length = 0;
  };
  for (const layer of boxes?.layers || []) {
    const geometry = layer.probe;
    geometry.boundingBox = new THREE.Box3();
    geometry.boundingSphere = new THREE.Sphere();
    probe.geometry = geometry;
    probe.material = layer.mesh.material;
    layer.entries.forEach((e, slot) => {
      if (!slotBox(THREE, layer, slot, geometry.boundingBox)) return;
      geometry.boundingBox.getBoundingSphere(geometry.boundingSphere);
      geometry.setDrawRange(slot * SLOT, SLOT);
      probe.matrixWorld.copy(e.node.matrixWorld);
      probe.raycast(raycaster, found);
      take(e.node.userData.bone, e.node.userData.cube);
    });
    geometry.boundingBox = null;
    geometry.boundingSphere = null;
    geometry.setDrawRange(0, Infinity);
  }
  if (markers && markerLook) {
    probe.geometry = markerLook.geometry;
    probe.material = markerLook.other;
    for (const g of markerGroups || []) {
      probe.matrixWorld.copy(g.matrixWorld);
      probe.raycast(raycaster, found);
      take(g.userData.bone, null);
    }
  }
  return out.sort((a, b) => a.distance - b.distance);
}

/**
 * The world box of what lies under `object` (the mob's root, a bone's group): its boxes and, when
 * `withMarkers`, the markers of its bones, as Box3.setFromObject found them on meshes of their own.
 */
export function boundsUnder(THREE, object, { boxes, markerLook, withMarkers }) {
  const out = new THREE.Box3();
  if (!object) return out;
  object.updateWorldMatrix(true, true);
  const entries = boxes?.entries || [];
  placeNodes(entries);
  const box = new THREE.Box3();
  const bones = new Set();
  object.traverse((o) => {
    if (o.userData?.kind !== 'bone') return;
    bones.add(o);
    if (withMarkers && markerLook) {
      if (!markerLook.geometry.boundingBox) markerLook.geometry.computeBoundingBox();
      out.union(box.copy(markerLook.geometry.boundingBox).applyMatrix4(o.matrixWorld));
    }
  });
  for (const e of entries) if (bones.has(e.boneGroup) && slotBox(THREE, e.layer, e.slot, box)) out.union(box.applyMatrix4(e.node.matrixWorld));
  return out;
}
