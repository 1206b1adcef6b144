// The structure view's scene in a viewport: the section store, the coarse stand-in, the grid and the
// decor in it, the draw schedule over the kept picture, the rebuild job and the input, put together.
// `props.current` holds the component's latest props; `slot.current` gets the scene's handle.
import { measure } from '../../../widgets/viewport/viewport.js';
import { createCoarseStandIn } from './coarseStandIn.js';
import { createDecor } from './viewDecor.js';
import { createDrawSchedule } from './drawSchedule.js';
import { createGlWarmUp } from './glWarmUp.js';
import { createKeptPicture } from './keptPicture.js';
import { boxesRect } from './partialDraw.js';
import { createRebuildJob } from './rebuildJob.js';
import { createSectionStore } from './sectionStore.js';
import { createSliceDraw } from './sliceDraw.js';
import { createViewGrid } from './viewGrid.js';
import { attachInput } from './viewInput.js';
import { framing } from './sectionMesh.js';

// Without a GPU every pixel is drawn by the processor: no multisampling, and a coarser picture while
// the camera moves (sharp again once it rests).
const MOVING_RATIO = 0.5;
const REST_MS = 250;
// Still frames timed after a full rebuild to find GL without a GPU behind a masked renderer name.
const PROBE_FRAMES = 1;

export function createScene({ THREE, OrbitControls }, vp, props, slot, { moving, paint }) {
  const el = vp.host;
  const { scene, camera } = vp;
  let slow = vp.software;
  let live = true;
  const fullRatio = vp.fullRatio;
  camera.position.set(16, 14, 20);
  // The controls' changes (many per frame while dragging) draw once on the next frame.
  const onControls = () => queueDraw();
  const controls = vp.orbit(OrbitControls, { onChange: onControls });
  controls.enableDamping = false;
  const { lib } = props.current;
  const source = () => props.current;
  const texture = new THREE.CanvasTexture(lib.atlas);
  texture.magFilter = THREE.NearestFilter;
  texture.minFilter = THREE.NearestFilter;
  texture.generateMipmaps = false;
  texture.colorSpace = THREE.SRGBColorSpace;
  const opaque = new THREE.MeshBasicMaterial({ map: texture, vertexColors: true, alphaTest: 0.5 });
  const translucent = new THREE.MeshBasicMaterial({ map: texture, vertexColors: true, transparent: true, depthWrite: false, side: THREE.DoubleSide });
  const meshes = new THREE.Group();
  scene.add(meshes);
  const store = createSectionStore(THREE, { group: meshes, opaque, translucent });
  let rest = 0;
  const coarse = createCoarseStandIn(THREE, {
    scene, store, meshes, lib, source, slow: () => slow, el,
    // A camera already on the move switches at once.
    built: () => { if (rest) { coarse.show(coarse.ready); schedule.whole(); } },
  });
  const stopInput = attachInput(THREE, { vp, scene, camera, controls, lib, source });
  const grid = createViewGrid(THREE, scene);
  const decor = createDecor(THREE, scene);
  const picture = createKeptPicture(THREE, { vp, scene, camera, meshes, translucent, grid: () => grid.object });
  const schedule = createDrawSchedule({
    view: picture.view, detailed: () => meshes.visible, render: () => vp.render(), tilesDone: (at) => measure('structure:tiles', at),
  });
  paint.fn = (r) => picture.paint(r, schedule);
  const slices = createSliceDraw(THREE, { vp, camera, meshes, opaque, picture, schedule });

  const setRatio = vp.setPixelRatio;
  const setRest = (v) => { rest = v; moving(v); };
  // The probe found the GL slow: coarser while moving from now on.
  const slowed = () => { slow = true; coarse.queue(0); };
  // A camera on the move: coarser on software GL until it rests.
  const moved = () => {
    if (!slow) return;
    setRatio(Math.min(fullRatio, MOVING_RATIO));
    coarse.show(coarse.ready);
    clearTimeout(rest);
    setRest(setTimeout(() => { setRest(0); setRatio(fullRatio); coarse.show(false); schedule.whole(); }, REST_MS));
  };
  const queueDraw = () => {
    moved();
    vp.requestRender();
  };

  const job = createRebuildJob({
    lib, source, setBuilding: (v) => props.current.setBuilding(v), store, grid, coarse, schedule, slices, el,
    slow: () => slow,
    probe: () => requestAnimationFrame(() => { if (live) { vp.probe(PROBE_FRAMES); schedule.whole(); } }),
  });
  const frame = (dir, zoom, still = false) => {
    const f = framing(props.current.world, dir, zoom);
    controls.target.set(...f.target);
    camera.position.set(...f.position);
    // A moved camera draws at once (not through the controls' queued change).
    if (!still) moved();
    controls.removeEventListener('change', onControls);
    controls.update();
    controls.addEventListener('change', onControls);
    schedule.whole();
  };
  const look = () => {
    const dx = controls.target.x - camera.position.x;
    const dz = controls.target.z - camera.position.z;
    const len = Math.hypot(dx, dz) || 1;
    return { x: dx / len, z: dz / len };
  };
  const decorate = () => {
    const { cursor, selection } = props.current;
    const boxes = decor.set(cursor, selection);
    schedule.edit((v) => boxesRect(boxes, v.m, v.width, v.height), { slow, building: job.building });
  };
  const warm = createGlWarmUp(THREE, { vp, camera, controls, indexOf: store.indexOf });

  const mountedAt = performance.now();
  slot.current = {
    rebuild: job.rebuild, hold: job.hold, frame, look, decorate, slowed,
    snapshot: () => { setRatio(fullRatio); coarse.show(false); return vp.snapshot(); },
  };
  measure('structure:start', mountedAt);
  // The build starts in a turn after the view was made; the first picture is drawn once, framed.
  let startTimer = setTimeout(() => {
    startTimer = 0;
    job.rebuild(null, false);
    frame(undefined, undefined, true);
    const { cursor, selection } = props.current;
    if (cursor || selection) decorate();
    warm.start([texture, opaque, translucent]);
  }, 0);

  return () => {
    live = false;
    clearTimeout(startTimer);
    warm.dispose();
    schedule.endTiles(false);
    job.dispose();
    coarse.stop();
    clearTimeout(rest);
    stopInput();
    store.clear();
    coarse.dispose();
    decor.dispose();
    grid.dispose();
    opaque.dispose(); translucent.dispose(); texture.dispose();
    slices.dispose();
    paint.fn = null;
  };
}
