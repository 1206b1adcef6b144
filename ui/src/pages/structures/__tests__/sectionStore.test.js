// @vitest-environment node
import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import { createSectionStore } from '../editor/sectionStore.js';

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
});
