// @vitest-environment node
import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import { createSectionStore } from '../editor/sectionStore.js';
import { unpackBatch } from '../editor/sectionMesh.js';

// One quad's vertex arrays at height y.
const quad = (y) => ({
  quads: 1,
  position: new Float32Array([0, y, 0, 1, y, 0, 1, y, 1, 0, y, 1]),
  uv: new Float32Array(8),
  color: new Float32Array(12).fill(1),
});
// What the GL does with a geometry it draws the first time: takes each attribute's array and tells it.
const upload = (mesh) => { for (const a of Object.values(mesh.geometry.attributes)) a.onUploadCallback(); };

describe('the section store holds one set of meshes', () => {
  it('lets a mesh\'s vertex arrays go once the GL has them, keeping what the view needs of them', () => {
    const group = new THREE.Group();
    const store = createSectionStore(THREE, { group, opaque: new THREE.MeshBasicMaterial(), translucent: new THREE.MeshBasicMaterial() });
    store.place(1, { opaque: quad(2), translucent: quad(3) });
    const meshes = store.meshesOf(1);
    expect(meshes.every((m) => m.geometry.attributes.position.array)).toBe(true);
    meshes.forEach(upload);
    for (const m of meshes) {
      expect(Object.values(m.geometry.attributes).map((a) => a.array)).toEqual([null, null, null]);
      // Bounds for partial pictures and culling, the draw range for the quad count.
      expect(m.geometry.boundingBox.max.toArray()).toEqual([1, m.geometry.boundingBox.min.y, 1]);
      expect(m.geometry.boundingSphere.radius).toBeGreaterThan(0);
      expect(m.geometry.attributes.position.count).toBe(4);
    }
    expect(store.quads()).toBe(2);
    // An edit over uploaded meshes hears the boxes of those it drops.
    const boxes = [];
    store.place(1, { opaque: quad(5), translucent: null }, boxes);
    expect(boxes.map(([min]) => min.y)).toEqual([2, 3, 5]);
    expect(group.children).toHaveLength(1);
  });

  // A worker's batch: two sections sharing one chunk of three arrays.
  it('gives a batch\'s buffers back once the GL has every array in them, and only then', () => {
    const chunk = [new Float32Array(24), new Float32Array(16), new Float32Array(24)];
    const items = unpackBatch({ meta: Float64Array.from([1, 0, 0, 1, -1, 0, 0, 2, 0, 1, 1, -1, 0, 0]), chunks: [chunk] });
    const store = createSectionStore(THREE, { group: new THREE.Group(), opaque: new THREE.MeshBasicMaterial(), translucent: new THREE.MeshBasicMaterial() });
    // ArrayBuffer.prototype.transfer (the web view has it), heard.
    const had = Object.getOwnPropertyDescriptor(ArrayBuffer.prototype, 'transfer');
    const given = [];
    Object.defineProperty(ArrayBuffer.prototype, 'transfer', { configurable: true, value: function transfer(n) { given.push([this, n]); return new ArrayBuffer(n); } });
    try {
      for (const { key, out } of items) store.place(key, out);
      upload(store.meshesOf(1)[0]);
      expect(given).toEqual([]);
      upload(store.meshesOf(2)[0]);
      expect(given.map(([b]) => b)).toEqual(expect.arrayContaining(chunk.map((a) => a.buffer)));
      expect([given.length, given.every(([, n]) => n === 0)]).toEqual([3, true]);
      // Arrays the page meshed itself (still written after them) are left to the collector.
      store.place(3, { opaque: quad(1), translucent: null });
      upload(store.meshesOf(3)[0]);
      expect(given).toHaveLength(3);
    } finally {
      if (had) Object.defineProperty(ArrayBuffer.prototype, 'transfer', had);
      else delete ArrayBuffer.prototype.transfer;
    }
  });
});
