// The structure view's decor over the blocks: the cursor's box (its colour by the tool's kind) and
// the selection's box, always drawn after every mesh.
const CURSOR_COLOURS = { remove: 0xf87171, pick: 0x60a5fa, place: 0x4ade80 };
// The render order of the decor: after every opaque mesh (whose orders count their sections).
export const DECOR_ORDER = 1e9;

export function createDecor(THREE, scene) {
  const cursorBox = new THREE.LineSegments(new THREE.EdgesGeometry(new THREE.BoxGeometry(1.002, 1.002, 1.002)),
    new THREE.LineBasicMaterial({ color: 0x4ade80, depthTest: false }));
  cursorBox.renderOrder = DECOR_ORDER;
  cursorBox.visible = false;
  scene.add(cursorBox);
  const selGroup = new THREE.Group();
  scene.add(selGroup);
  const clearSelection = () => { for (const c of [...selGroup.children]) { selGroup.remove(c); c.geometry.dispose(); c.material.dispose(); } };
  // The boxes of the cursor and the selection as drawn.
  const boxes = () => {
    const out = [];
    if (cursorBox.visible) {
      const p = cursorBox.position;
      out.push([[p.x - 0.501, p.y - 0.501, p.z - 0.501], [p.x + 0.501, p.y + 0.501, p.z + 0.501]]);
    }
    for (const c of selGroup.children) {
      if (!c.geometry.boundingBox) c.geometry.computeBoundingBox();
      const b = c.geometry.boundingBox.clone().translate(c.position);
      out.push([b.min, b.max]);
    }
    return out;
  };
  return {
    // Shows the cursor and the selection; answers the boxes they covered before and cover now.
    set(cursor, selection) {
      const before = boxes();
      cursorBox.visible = !!cursor;
      if (cursor) {
        cursorBox.position.set(cursor.pos[0] + 0.5, cursor.pos[1] + 0.5, cursor.pos[2] + 0.5);
        cursorBox.material.color.setHex(CURSOR_COLOURS[cursor.kind] ?? 0x4ade80);
      }
      clearSelection();
      if (selection) {
        const size = [0, 1, 2].map((i) => selection.max[i] - selection.min[i] + 1 + 0.02);
        const centre = [0, 1, 2].map((i) => (selection.min[i] + selection.max[i] + 1) / 2);
        const box = new THREE.BoxGeometry(...size);
        const fill = new THREE.Mesh(box, new THREE.MeshBasicMaterial({ color: 0x60a5fa, transparent: true, opacity: 0.12, depthWrite: false }));
        const edges = new THREE.LineSegments(new THREE.EdgesGeometry(box), new THREE.LineBasicMaterial({ color: 0x60a5fa, depthTest: false }));
        edges.renderOrder = DECOR_ORDER;
        for (const o of [fill, edges]) { o.position.set(...centre); selGroup.add(o); }
      }
      return [...before, ...boxes()];
    },
    dispose() {
      for (const c of [...selGroup.children]) { c.geometry.dispose(); c.material.dispose(); }
      cursorBox.geometry.dispose();
      cursorBox.material.dispose();
    },
  };
}
