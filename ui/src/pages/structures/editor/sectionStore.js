// The meshes of the structure view by section: placed from meshed sections ({opaque, translucent}
// vertex arrays), dropped with their GL buffers, in one group of the scene. `THREE` is the loaded
// three.js module.
import { SHARED_QUADS, quadIndex } from './sectionMesh.js';

// Buffers of sealed arrays (a worker's batch: never written again) with the count of their vertex
// arrays the GL does not have yet. Once it has them all, the buffer's memory is given back at once
// (detached) rather than at some later collection of the page's heap: a full build's batches are as
// large as its meshes.
const pending = new WeakMap();
const seal = (array) => { const b = array.buffer; pending.set(b, (pending.get(b) || 0) + 1); };

// The upload callback of a vertex attribute: its array goes once the GL has it.
function letGo() {
  const buffer = this.array.buffer;
  this.array = null;
  const left = pending.get(buffer);
  if (left === undefined) return;
  if (left > 1) { pending.set(buffer, left - 1); return; }
  pending.delete(buffer);
  if (typeof buffer.transfer === 'function' && !buffer.detached) buffer.transfer(0);
}

export function createSectionStore(THREE, { group, opaque, translucent }) {
  const sections = new Map();
  // Opaque meshes are drawn in the order their sections were first placed (their render order), in
  // every picture: where two faces meet at the same depth the later one shows, so a picture drawn while
  // built, one drawn again in part and a whole one agree.
  const orders = new Map();
  // Meshes of up to SHARED_QUADS quads share one index buffer, drawn as far as their quads go.
  let sharedIndex = null;
  const indexOf = (quads) => {
    if (quads > SHARED_QUADS) return new THREE.BufferAttribute(quadIndex(quads), 1);
    if (!sharedIndex) sharedIndex = new THREE.BufferAttribute(quadIndex(quads), 1);
    return sharedIndex;
  };
  // A geometry's buffers given back; the shared index stays in use by the other meshes.
  const release = (geometry) => {
    if (geometry.index === sharedIndex) geometry.setIndex(null);
    geometry.dispose();
  };
  // A mesh's vertex arrays are let go once the GL has them (the GL keeps its own copy): the view holds
  // one set of its meshes, not two. Their bounds are worked out before.
  const meshOf = (data, material, order) => {
    const geo = new THREE.BufferGeometry();
    for (const [name, array, size] of [['position', data.position, 3], ['uv', data.uv, 2], ['color', data.color, 3]]) {
      if (data.sealed) seal(array);
      geo.setAttribute(name, new THREE.BufferAttribute(array, size).onUpload(letGo));
    }
    geo.computeBoundingBox();
    geo.boundingSphere = geo.boundingBox.getBoundingSphere(new THREE.Sphere());
    geo.setIndex(indexOf(data.quads));
    geo.setDrawRange(0, data.quads * 6);
    const m = new THREE.Mesh(geo, material);
    m.renderOrder = order;
    return m;
  };
  const boundsOf = (m, boxes) => {
    if (!m.geometry.boundingBox) m.geometry.computeBoundingBox();
    boxes.push([m.geometry.boundingBox.min, m.geometry.boundingBox.max]);
  };
  // boxes (optional) hears the bounds of the meshes dropped and placed.
  const drop = (key, boxes) => {
    for (const m of sections.get(key) || []) {
      if (boxes) boundsOf(m, boxes);
      m.removeFromParent();
      release(m.geometry);
    }
    sections.delete(key);
  };
  const place = (key, out, boxes) => {
    drop(key, boxes);
    const list = [];
    if (out.opaque) {
      if (!orders.has(key)) orders.set(key, orders.size);
      list.push(meshOf(out.opaque, opaque, orders.get(key)));
    }
    if (out.translucent) list.push(meshOf(out.translucent, translucent, 1));
    list.forEach((m) => { group.add(m); if (boxes) boundsOf(m, boxes); });
    if (list.length) sections.set(key, list);
  };
  return {
    group,
    indexOf,
    release,
    place,
    drop,
    meshesOf: (key) => sections.get(key) || [],
    get size() { return sections.size; },
    // The quads of every placed mesh.
    quads() {
      let quads = 0;
      for (const list of sections.values()) for (const m of list) quads += m.geometry.drawRange.count / 6;
      return quads;
    },
    // Every section dropped, and their render orders: a new build places them afresh.
    clear() {
      for (const key of [...sections.keys()]) drop(key);
      orders.clear();
    },
  };
}
