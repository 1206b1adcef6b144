// The ground grid of the structure view (see gridOf), made again only when its size changes.
import { gridHolds, gridOf } from './sectionMesh.js';

export function createViewGrid(THREE, scene) {
  let grid = null;
  let gridN = 0;
  // The grid shown, as gridOf answered it.
  let shown = null;
  const drop = () => {
    if (!grid) return;
    scene.remove(grid);
    grid.geometry.dispose();
    grid.material.dispose();
    grid = null;
  };
  return {
    get object() { return grid; },
    // The grid for the volume as it is; answers whether it changed. `keep` (an edit): a grid that still
    // holds the volume stays as it is (see gridHolds).
    update(world, sliceY, keep = false) {
      if (keep && shown && gridHolds(shown, world, sliceY)) return false;
      const g = gridOf(world, sliceY);
      shown = g;
      const changed = !grid || g.n !== gridN || grid.position.x !== g.cx || grid.position.y !== g.y || grid.position.z !== g.cz;
      if (g.n !== gridN) {
        drop();
        grid = new THREE.GridHelper(g.n, g.n, 0x55556a, 0x2c2c38);
        // Before every mesh, as a build draws it.
        grid.renderOrder = -1;
        gridN = g.n;
        scene.add(grid);
      }
      grid.position.set(g.cx, g.y, g.cz);
      return changed;
    },
    dispose() { drop(); shown = null; },
  };
}
