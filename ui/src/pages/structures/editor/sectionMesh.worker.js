// Meshes a part of a structure's grid: {grid, kinds} in; packed batches of sections out as they are
// done ({batch}, its arrays' buffers handed over), then {last: true}.
import { meshSlab } from './sectionMesh.js';

self.onmessage = (e) => {
  const at = performance.timeOrigin + performance.now();
  meshSlab(e.data, (batch, buffers) => self.postMessage({ batch, last: false }, buffers));
  self.postMessage({ last: true, at, ms: performance.timeOrigin + performance.now() - at });
};
