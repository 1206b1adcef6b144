// The ground grid of the structure view (see gridOf), made again only when its size changes. An edit
// never makes it again: blocks placed beyond it get square pieces of grid around them, drawn with
// them as a part of the picture, and the next full build fits one grid afresh.
import { GRID_SPARE, gridHolds, gridOf } from './sectionMesh.js';

// The side of a piece of grid, in cells; pieces lie on multiples of it.
export const PIECE = 8;
const LINE = 0x2c2c38;

// The pieces ([i, j]: the cells from i * PIECE, j * PIECE) that give each of `cells` beyond the grid
// `g` (as gridOf answers) GRID_SPARE cells of grid on every side, leaving out the pieces `have` holds
// ("i,j" keys) and those inside the grid's square.
export function piecesFor(g, have, cells) {
  const half = g.n / 2;
  const [gx0, gx1, gz0, gz1] = [g.cx - half, g.cx + half, g.cz - half, g.cz + half];
  const inside = (x, z) => x >= gx0 + GRID_SPARE && x + 1 <= gx1 - GRID_SPARE && z >= gz0 + GRID_SPARE && z + 1 <= gz1 - GRID_SPARE;
  const out = [];
  const seen = new Set(have);
  for (const [x, , z] of cells) {
    if (inside(x, z)) continue;
    for (let i = Math.floor((x - GRID_SPARE) / PIECE); i <= Math.floor((x + GRID_SPARE) / PIECE); i++) {
      for (let j = Math.floor((z - GRID_SPARE) / PIECE); j <= Math.floor((z + GRID_SPARE) / PIECE); j++) {
        const key = `${i},${j}`;
        if (seen.has(key)) continue;
        seen.add(key);
        const within = i * PIECE >= gx0 && (i + 1) * PIECE <= gx1 && j * PIECE >= gz0 && (j + 1) * PIECE <= gz1;
        if (!within) out.push([i, j]);
      }
    }
  }
  return out;
}

// The line ends (x, y, z each) of pieces at height y.
function pieceLines(pieces, y) {
  const out = new Float32Array(pieces.length * (PIECE + 1) * 12);
  let p = 0;
  for (const [i, j] of pieces) {
    const x0 = i * PIECE, z0 = j * PIECE;
    for (let k = 0; k <= PIECE; k++) {
      out.set([x0, y, z0 + k, x0 + PIECE, y, z0 + k, x0 + k, y, z0, x0 + k, y, z0 + PIECE], p);
      p += 12;
    }
  }
  return out;
}

export function createViewGrid(THREE, scene) {
  let grid = null;
  let gridN = 0;
  // The grid shown, as gridOf answered it.
  let shown = null;
  // The pieces added beyond it ("i,j" keys, in order) and their lines.
  let pieces = [];
  let pieceKeys = new Set();
  let pieceObject = null;
  const dropPieces = () => {
    const had = pieces.length > 0;
    if (pieceObject) {
      scene.remove(pieceObject);
      pieceObject.geometry.dispose();
      pieceObject.material.dispose();
      pieceObject = null;
    }
    pieces = [];
    pieceKeys = new Set();
    return had;
  };
  const drop = () => {
    dropPieces();
    if (!grid) return;
    scene.remove(grid);
    grid.geometry.dispose();
    grid.material.dispose();
    grid = null;
  };
  const showPieces = () => {
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.BufferAttribute(pieceLines(pieces, shown.y), 3));
    if (pieceObject) {
      pieceObject.geometry.dispose();
      pieceObject.geometry = geometry;
      return;
    }
    pieceObject = new THREE.LineSegments(geometry, new THREE.LineBasicMaterial({ color: LINE }));
    // Before the grid, whose middle lines show over a piece that meets them.
    pieceObject.renderOrder = -2;
    scene.add(pieceObject);
  };
  return {
    get object() { return grid; },
    get pieces() { return pieceObject; },
    // The grid fitted to the volume as it is; answers whether it changed.
    update(world, sliceY) {
      const g = gridOf(world, sliceY);
      shown = g;
      const hadPieces = dropPieces();
      const changed = hadPieces || !grid || g.n !== gridN || grid.position.x !== g.cx || grid.position.y !== g.y || grid.position.z !== g.cz;
      if (g.n !== gridN) {
        drop();
        grid = new THREE.GridHelper(g.n, g.n, 0x55556a, LINE);
        // Before every mesh, as a build draws it.
        grid.renderOrder = -1;
        gridN = g.n;
        scene.add(grid);
      }
      grid.position.set(g.cx, g.y, g.cz);
      return changed;
    },
    // After an edit of `cells`: the grid stays, with pieces added for the blocks beyond it. Answers the
    // boxes ([min, max]) of the pieces added, or null when the grid is to be fitted afresh (none
    // shown, or the layer's height changed).
    grow(world, sliceY, cells) {
      if (!grid || !shown) return null;
      if (gridHolds(shown, world, sliceY)) return [];
      if (gridOf(world, sliceY).y !== shown.y) return null;
      const added = piecesFor(shown, pieceKeys, cells.filter((c) => !world.isAir(world.get(c[0], c[1], c[2]))));
      if (!added.length) return [];
      for (const [i, j] of added) { pieces.push([i, j]); pieceKeys.add(`${i},${j}`); }
      showPieces();
      return added.map(([i, j]) => [[i * PIECE, shown.y, j * PIECE], [(i + 1) * PIECE, shown.y, (j + 1) * PIECE]]);
    },
    dispose() { drop(); shown = null; gridN = 0; },
  };
}
