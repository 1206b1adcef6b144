// The mob view's boxes as a few skinned meshes, one per material side, instead of a mesh per box.
// Every box has a slot of SLOT vertices in its group's own space (the box's mesh of before), skinned
// to that group: a moved bone or a dragged box moves its vertices on the GPU, and an edit rewrites
// only the slots of the boxes it changed. The bone markers are one more skinned mesh over the bone
// groups. Picking and framing read the slots; nothing here draws.
import { cuboidArrays } from '../../models/meshBuilder.js';
import { linearColors } from '../../models/blockFaces.js';
import { centredCube } from '../../../kits/mobs/viewportMath.js';

export const SLOT = 36;
const SIDES = ['double', 'front', 'back'];

// Box vertices never leave their slot's group, so bounds of any kind are left to the slots.
const NO_SPHERE = (THREE) => new THREE.Sphere(new THREE.Vector3(), Infinity);

function skeletonOver(THREE, groups) {
  const identity = groups.map(() => new THREE.Matrix4());
  return new THREE.Skeleton(groups, identity);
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

// Writes a box into its slot: positions, texture points, colours and its bounds in the group.
function writeSlot(layer, slot, cube, glow, tw, th) {
  const a = cuboidArrays([centredCube(cube)], tw, th, true, glow);
  const v0 = slot * SLOT;
  layer.position.fill(0, v0 * 3, (v0 + SLOT) * 3);
  layer.uv.fill(0, v0 * 2, (v0 + SLOT) * 2);
  layer.color.fill(0, v0 * 3, (v0 + SLOT) * 3);
  layer.position.set(a.position, v0 * 3);
  layer.uv.set(a.uv, v0 * 2);
  layer.color.set(linearColors(a.color), v0 * 3);
  const b = [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity];
  for (let i = 0; i < a.position.length; i += 3) {
    for (let k = 0; k < 3; k++) {
      const x = a.position[i + k];
      if (x < b[k]) b[k] = x;
      if (x > b[k + 3]) b[k + 3] = x;
    }
  }
  layer.bounds.set(b, slot * 6);
}

function makeLayer(THREE, side, entries, material, skeleton, tw, th) {
  const n = entries.length;
  const layer = {
    side, entries,
    position: new Float32Array(n * SLOT * 3), uv: new Float32Array(n * SLOT * 2), color: new Float32Array(n * SLOT * 3),
    bounds: new Float32Array(n * 6),
  };
  const boneOfVertex = new Uint32Array(n * SLOT);
  entries.forEach((e, slot) => {
    writeSlot(layer, slot, e.cube, e.glow, tw, th);
    boneOfVertex.fill(e.index, slot * SLOT, (slot + 1) * SLOT);
  });
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(layer.position, 3));
  geometry.setAttribute('uv', new THREE.BufferAttribute(layer.uv, 2));
  geometry.setAttribute('color', new THREE.BufferAttribute(layer.color, 3));
  skinAttributes(THREE, geometry, boneOfVertex, skeleton.bones.length);
  geometry.boundingSphere = NO_SPHERE(THREE);
  layer.geometry = geometry;
  layer.mesh = skinnedMesh(THREE, geometry, material, skeleton);
  // The slots seen one at a time by picking: the same positions, a draw range of one slot.
  layer.probe = new THREE.BufferGeometry();
  layer.probe.setAttribute('position', geometry.attributes.position);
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
    && entries.every((e, i) => { const o = prev.entries[i]; return o.id === e.id && o.side === e.side && o.group === e.group; });
  if (same) {
    const dirty = new Map();
    entries.forEach((e, i) => {
      const o = prev.entries[i];
      e.index = i; e.layer = o.layer; e.slot = o.slot;
      if (o.cube === e.cube && o.glow === e.glow) return;
      writeSlot(e.layer, e.slot, e.cube, e.glow, tw, th);
      if (!dirty.has(e.layer)) dirty.set(e.layer, []);
      dirty.get(e.layer).push(e.slot);
    });
    for (const [layer, slots] of dirty) {
      const attrs = [layer.geometry.attributes.position, layer.geometry.attributes.uv, layer.geometry.attributes.color];
      // The renderer joins neighbouring ranges into one upload.
      for (const a of attrs) {
        for (const s of slots) a.addUpdateRange(s * SLOT * a.itemSize, SLOT * a.itemSize);
        a.needsUpdate = true;
      }
    }
    layersEntries(prev, entries);
    return { ...prev, entries, changed: dirty.size > 0 };
  }
  disposeBoxes(prev);
  const skeleton = skeletonOver(THREE, entries.map((e) => e.group));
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
  for (const e of boxes.entries) box.expandByPoint(p.setFromMatrixPosition(e.group.matrixWorld));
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
      probe.matrixWorld.copy(e.group.matrixWorld);
      probe.raycast(raycaster, found);
      take(e.group.userData.bone, e.group.userData.cube);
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
  const slotOf = new Map((boxes?.entries || []).map((e) => [e.group, e]));
  const box = new THREE.Box3();
  object.traverse((o) => {
    const kind = o.userData?.kind;
    if (kind === 'cube') {
      const e = slotOf.get(o);
      if (e && slotBox(THREE, e.layer, e.slot, box)) out.union(box.applyMatrix4(o.matrixWorld));
    } else if (kind === 'bone' && withMarkers && markerLook) {
      if (!markerLook.geometry.boundingBox) markerLook.geometry.computeBoundingBox();
      out.union(box.copy(markerLook.geometry.boundingBox).applyMatrix4(o.matrixWorld));
    }
  });
  return out;
}
