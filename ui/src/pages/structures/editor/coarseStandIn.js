// The coarse stand-in of the structure view: above COARSE_MIN_QUADS quads, cells of COARSE_CELL³
// blocks are drawn in place of the detailed meshes while the camera moves on software GL. It is
// built in slices between the page's other work after a full rebuild, and again a while after edits.
import { coarseVolumeSteps } from './coarseMesh.js';
import { runSliced } from './sectionMesh.js';

export const COARSE_MIN_QUADS = 60000;
export const COARSE_CELL = 4;
export const COARSE_AFTER_EDIT_MS = 1500;

// store: the section store (quads, shared index), meshes: its group, source() the {world, sliceY}
// to build from, built() hears a stand-in made.
export function createCoarseStandIn(THREE, { scene, store, meshes, lib, source, slow, built, el }) {
  const material = new THREE.MeshBasicMaterial({ vertexColors: true });
  const group = new THREE.Group();
  group.visible = false;
  scene.add(group);
  const tileColours = new Map();
  let ready = false;
  let timer = 0;
  let job = null;

  const show = (on) => { group.visible = on; meshes.visible = !on; };
  const drop = () => {
    ready = false;
    show(false);
    for (const m of [...group.children]) {
      group.remove(m);
      store.release(m.geometry);
    }
  };
  const stop = () => {
    clearTimeout(timer);
    timer = 0;
    job?.();
    job = null;
  };
  // An edit meanwhile starts it again.
  const build = () => {
    timer = 0;
    drop();
    if (store.quads() < COARSE_MIN_QUADS) return;
    const t = performance.now();
    const { world, sliceY } = source();
    job = runSliced(coarseVolumeSteps(lib, world, sliceY, COARSE_CELL, tileColours), () => {}, (parts) => {
      job = null;
      for (const part of parts) {
        const geo = new THREE.BufferGeometry();
        geo.setAttribute('position', new THREE.BufferAttribute(part.position, 3));
        geo.setAttribute('color', new THREE.BufferAttribute(part.color, 3));
        geo.setIndex(store.indexOf(part.quads));
        geo.setDrawRange(0, part.quads * 6);
        group.add(new THREE.Mesh(geo, material));
      }
      ready = group.children.length > 0;
      el.dataset.coarseMs = String(Math.round(performance.now() - t));
      built();
    });
  };
  return {
    get ready() { return ready; },
    show,
    drop,
    stop,
    // Software GL only; after the detailed meshes are on screen, never inside the rebuild itself.
    queue(delay) {
      if (!slow()) return;
      stop();
      timer = setTimeout(build, delay);
    },
    dispose() {
      stop();
      drop();
      material.dispose();
      tileColours.clear();
    },
  };
}
