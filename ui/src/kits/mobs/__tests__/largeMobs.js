// Documents at the mob document limits, for the overlap tests and the benchmarks.
import { MOB_LIMITS } from '../mobDocument.js';

const doc = (id, texture, bones) => ({ format_version: 1, id, name: id, texture, bones, animations: [] });

// 4,000 long flat strips 0.5 × 1 × 300 side by side in one plane and 6,000 unit tiles beside them,
// none overlapping another.
export function stripsAndTiles() {
  const strips = Array.from({ length: 4000 }, (_, i) => ({ id: `s${i}`, from: [i * 0.5, 0, 0], size: [0.5, 1, 300], uv: [0, 0] }));
  const tiles = Array.from({ length: 6000 }, (_, i) => ({ id: `t${i}`, from: [2001 + (i % 60), 0, Math.floor(i / 60)], size: [1, 1, 1], uv: [0, 0] }));
  return doc('pasy', { width: 64, height: 64 }, [
    { id: 'strips', name: 'pasy', parent: null, pivot: [0, 0, 0], rotation: [0, 0, 0], cubes: strips },
    { id: 'tiles', name: 'kafle', parent: null, pivot: [0, 0, 0], rotation: [0, 0, 0], cubes: tiles },
  ]);
}

// A mob of 1,000 bones of 10 boxes: chains of ten bones, each bone a row of 4 × 4 × 4 boxes one
// pixel apart, with its own net on a 2048 × 1024 texture.
export function boneLimitMob() {
  const per = MOB_LIMITS.cubes / MOB_LIMITS.bones;
  const bones = [];
  for (let b = 0; b < MOB_LIMITS.bones; b++) {
    const cubes = [];
    for (let c = 0; c < per; c++) {
      const n = b * per + c;
      cubes.push({ id: `c${b}_${c}`, from: [c * 5, 0, 0], size: [4, 4, 4], uv: [(n % 128) * 16, Math.floor(n / 128) * 8] });
    }
    const chainStart = b % 10 === 0;
    bones.push({
      id: `b${b}`, name: `czesc_${b}`, parent: chainStart ? null : `b${b - 1}`,
      pivot: chainStart ? [(Math.floor(b / 10) % 10) * 60, Math.floor(b / 100) * 60, 0] : [0, 0, 4], rotation: [0, 0, 0], cubes,
    });
  }
  return doc('olbrzym', { width: 2048, height: 1024 }, bones);
}

// Boxes placed by place(index) on one bone each, for overlap counts around the pair cap.
export function boxesMob(count, place) {
  const bones = [{ id: 'b', name: 'b', parent: null, pivot: [0, 0, 0], rotation: [0, 0, 0],
    cubes: Array.from({ length: count }, (_, i) => ({ id: `c${i}`, ...place(i), uv: [0, 0] })) }];
  return doc('pary', { width: 64, height: 64 }, bones);
}
