// The structure view's rebuilds: the sections around edited cells at once, or every section; a large
// volume's full build meshes in workers (or, without them, in slices on the page) while the page
// places and draws what they give, with its progress, and stops when a newer build starts.
import { measure } from '../../../widgets/viewport/viewport.js';
import { COARSE_AFTER_EDIT_MS } from './coarseStandIn.js';
import { boxesRect } from './partialDraw.js';
import { createWorkerPool, meshInWorkers, meshSections, meshSectionsSteps, runSliced, sectionsAround } from './sectionMesh.js';

// From this many blocks a full rebuild runs in slices between the page's other work, with its progress
// over the view; it draws once done (a frame of the sections so far costs as much as a whole one).
export const SLICED_BLOCKS = 200000;
// A rebuild of a view already shown (a turn, an undone turn, another layer) runs in longer slices:
// the page still answers within a tenth of a second, and fewer pauses between them add up.
const REBUILD_SLICE_MS = 80;
// The workers a full build meshes its sections in (the page places and draws them meanwhile).
const MESH_WORKERS = Math.max(1, Math.min(4, ((typeof navigator !== 'undefined' && navigator.hardwareConcurrency) || 2) - 1));

// source() gives {world, sliceY}; setBuilding(share or null) the progress shown; slow() whether the GL
// draws without a GPU; probe() times the next frame after a build on a GL that may be fast.
export function createRebuildJob({ lib, source, setBuilding, store, grid, coarse, schedule, slices, el, slow, probe }) {
  // The sliced full build in progress: its stop and the sections edited meanwhile (meshed from the
  // volume at once, so the build's older picture of them is not placed).
  let job = null;
  let wholeOnce = false;
  const workers = createWorkerPool();
  // The volume is being remapped (a whole turn off the page): the view shows it building meanwhile.
  let held = false;
  const idle = () => {
    if (held) return;
    delete el.dataset.building;
    setBuilding(null);
  };
  const updateGrid = () => { const { world, sliceY } = source(); return grid.update(world, sliceY); };
  // After a full build: the probe, the coarse mesh. With `then` (a sliced build) the picture drawn
  // while built gets its last part, or, where it no longer holds, software GL draws it in tiles; then()
  // follows once it is whole.
  const built = (then) => {
    // An edit leaves the coarse mesh stale: it is not shown until built again.
    if (slow()) coarse.drop();
    el.dataset.sections = String(store.size);
    const gridMoved = updateGrid();
    schedule.built({ sliced: !!then, gridMoved, slow: slow() }, () => { if (slow()) coarse.queue(0); then?.(); });
    // Timed on the next frame, once the buffers are uploaded.
    if (!slow()) probe();
  };
  const stop = () => {
    schedule.endTiles(false);
    job?.stop();
    job = null;
    idle();
  };
  // The sections around the changed cells, drawn over the kept picture where it holds.
  const edited = (cells) => {
    const { world, sliceY } = source();
    const keys = sectionsAround(cells);
    if (job) for (const key of keys) job.edited.add(key);
    const t = performance.now();
    const boxes = [];
    for (const [key, out] of meshSections(lib, world, keys, sliceY)) store.place(key, out, boxes);
    measure('structure:remesh', t);
    if (slow()) { coarse.drop(); coarse.queue(COARSE_AFTER_EDIT_MS); }
    el.dataset.sections = String(store.size);
    // Blocks beyond the grid get pieces of it, drawn with them.
    const pieces = grid.grow(world, sliceY, cells);
    if (!pieces) { updateGrid(); schedule.whole(); return; }
    for (const box of pieces) boxes.push(box);
    schedule.edit((v) => boxesRect(boxes, v.m, v.width, v.height), { slow: slow(), building: !!job });
  };
  const sliced = (clear) => {
    const { world, sliceY } = source();
    coarse.drop();
    slices.reset();
    // The picture the build draws into: the grid, without the old meshes.
    updateGrid();
    if (clear) schedule.whole();
    el.dataset.building = '1';
    const buildAt = performance.now();
    const editedKeys = new Set();
    let shown = 0;
    const step = (v) => {
      const share = typeof v === 'number' ? v : v.done;
      if (typeof v === 'object' && !editedKeys.has(v.key)) { store.place(v.key, v.out); slices.later(store.meshesOf(v.key)); }
      if (share - shown >= 0.01) { shown = share; setBuilding(share); }
    };
    const finish = () => {
      slices.flush();
      job = null;
      measure('structure:build', buildAt);
      wholeOnce = true;
      const at = performance.now();
      built(idle);
      measure('structure:built', at);
    };
    const sliceMs = wholeOnce ? REBUILD_SLICE_MS : undefined;
    // On the page, skipping what workers gave before they failed.
    const onPage = (given = new Set()) => {
      const stopSteps = runSliced(meshSectionsSteps(lib, world, null, sliceY), (v) => {
        if (typeof v !== 'object' || !given.has(v.key)) step(v);
      }, finish, sliceMs, slices.flush);
      job = { stop: stopSteps, edited: editedKeys };
    };
    const inWorkers = meshInWorkers(lib, world, sliceY, {
      each: step, done: finish, onBatch: slices.flush, failed: () => onPage(inWorkers?.given), count: MESH_WORKERS, sliceMs, pool: workers,
    });
    if (inWorkers) job = { stop: inWorkers.stop, edited: editedKeys };
    else onPage();
    updateGrid();
    setBuilding(0);
  };
  return {
    get building() { return !!job; },
    stop,
    // The volume is remapped meanwhile: a coarse stand-in in the making would read it half moved and
    // is made again after the build that follows, so it stops here.
    hold(on) {
      held = on;
      if (on) { coarse.stop(); el.dataset.building = '1'; setBuilding(0); }
    },
    // The build in progress stopped, nothing shown of it (the view goes).
    dispose() {
      job?.stop();
      job = null;
      workers.dispose();
    },
    // Only the sections around the changed cells, or (cells null) every section; `clear` false: the
    // picture is drawn afresh by the caller.
    rebuild(cells, clear = true) {
      if (cells) { edited(cells); return; }
      stop();
      coarse.stop();
      store.clear();
      const { world, sliceY } = source();
      if (world.count() < SLICED_BLOCKS) {
        for (const [key, out] of meshSections(lib, world, null, sliceY)) store.place(key, out);
        built();
        return;
      }
      sliced(clear);
    },
  };
}
