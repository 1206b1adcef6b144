// A whole-structure remap in slices between the page's other work, so that the page keeps answering;
// the volume answers no read and takes no edit until it is done.
import { runSliced } from './sectionMesh.js';

// Long enough that few pauses add up, short enough that the page answers at once.
export const REMAP_SLICE_MS = 40;

// Answers {promise, stop}: the promise settles once the volume is remapped (see BlockVolume.remap);
// after stop() it never does and the volume stays as it was between two slices.
export function remapInSlices(volume, map, palette, sliceMs = REMAP_SLICE_MS) {
  let stop = () => {};
  const promise = new Promise((resolve) => {
    stop = runSliced(volume.remapSteps(map, palette), () => {}, resolve, sliceMs);
  });
  return { promise, stop };
}
