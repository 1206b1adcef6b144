import { forwardRef, useEffect, useImperativeHandle, useLayoutEffect, useRef, useState } from 'react';
import { measure, mountViewport } from '../../../widgets/viewport/viewport.js';
import { coarseVolumeSteps } from './coarseMesh.js';
import { boxesRect, drawTiled, meets, screenRect } from './partialDraw.js';
import {
  SHARED_QUADS, decorKey, framing, gridOf, hitOf, meshInWorkers, meshSections, meshSectionsSteps, quadIndex, runSliced,
  sectionsAround,
} from './sectionMesh.js';
import { pickBlock } from './blockPick.js';

const CURSOR_COLOURS = { remove: 0xf87171, pick: 0x60a5fa, place: 0x4ade80 };
// Without a GPU every pixel is drawn by the processor: no multisampling, and a coarser picture while
// the camera moves (sharp again once it rests).
const MOVING_RATIO = 0.5;
const REST_MS = 250;
// Above this many quads a coarse stand-in (cells of COARSE_CELL³ blocks) is drawn while the camera
// moves on software GL; it is built after a full rebuild, and again a while after edits.
const COARSE_MIN_QUADS = 60000;
const COARSE_CELL = 4;
const COARSE_AFTER_EDIT_MS = 1500;
// Still frames timed after a full rebuild to find GL without a GPU behind a masked renderer name.
const PROBE_FRAMES = 1;
// From this many blocks a full rebuild runs in slices between the page's other work, with its progress
// over the view; it draws once done (a frame of the sections so far costs as much as a whole one).
const SLICED_BLOCKS = 200000;
// A rebuild of a view already shown (a turn, an undone turn, another layer) runs in longer slices:
// the page still answers within a tenth of a second, and fewer pauses between them add up.
const REBUILD_SLICE_MS = 80;
// The workers a full build meshes its sections in (the page places and draws them meanwhile).
const MESH_WORKERS = Math.max(1, Math.min(4, ((typeof navigator !== 'undefined' && navigator.hardwareConcurrency) || 2) - 1));
// On software GL every drawn vertex costs: an edit draws again only the screen rectangle of what
// changed (with the meshes that reach into it) over the kept picture, unless it covers more than this
// share of the canvas.
const PART_MAX_SHARE = 0.5;
// On software GL the first picture after a sliced build is drawn in screen tiles, a few per turn of
// the page (about this many ms of drawing each), so that the page answers while it is drawn.
const TILE_MS = 60;
// The part drawn last after a sliced build: the translucent meshes and the decor.
const FINAL = 'final';
// Opaque meshes are drawn in the order their sections were first placed (their render order), in
// every picture: where two faces meet at the same depth the later one shows, so a picture drawn while
// built, one drawn again in part and a whole one agree. The decor comes after all of them.
const DECOR_ORDER = 1e9;
export const buildText = (share) => `Buduję widok 3D... ${Math.floor(share * 100)}%`;
// The 3D view of a block volume: sections meshed on demand, orbit camera, picking, cursor, selection.
const StructureViewport = forwardRef(function StructureViewport(
  { world, lib, sliceY = null, cursor = null, selection = null, onHover, onDown, onDrag, onUp }, ref,
) {
  const host = useRef(null);
  const scene = useRef(null);
  const props = useRef({});
  // The share of a sliced build done, or null; a large volume shows it from the start.
  const [building, setBuilding] = useState(() => (world.count() >= SLICED_BLOCKS ? 0 : null));
  props.current = { world, lib, sliceY, cursor, selection, onHover, onDown, onDrag, onUp, setBuilding };

  useImperativeHandle(ref, () => ({
    rebuild: (cells) => scene.current?.rebuild(cells),
    frame: (dir, zoom) => scene.current?.frame(dir, zoom),
    look: () => scene.current?.look() ?? { x: 0, z: -1 },
    snapshot: () => scene.current?.snapshot() ?? null,
  }), []);

  useLayoutEffect(() => {
    let rest = 0;
    const paint = { fn: null };
    const stop = mountViewport(host.current, ['orbit'], ({ THREE }) => ({
      camera: new THREE.PerspectiveCamera(50, 1, 0.1, 2000),
      // The picture stays in the canvas between frames, for drawing again only a part of it.
      preserveDrawingBuffer: true,
      draw: (r) => (paint.fn ? paint.fn(r) : r.clear()),
      // A frame is timed only while the camera rests.
      canProbe: () => !rest,
      onSlow: () => scene.current?.slowed(),
    }), (lib, vp) => createScene(lib, vp, props, scene, { moving: (v) => { rest = v; }, paint }));
    return () => { stop(); scene.current = null; };
  }, [lib]);

  useEffect(() => { scene.current?.rebuild(null); }, [sliceY]);
  // Drawn again only when the cursor or the selection moved, not for every new but equal object.
  useEffect(() => { scene.current?.decorate(); }, [decorKey(cursor, selection)]);

  return (
    <>
      <div className="structure-viewport block3d" ref={host} data-frames="0" data-sections="0" />
      {building !== null && <p className="se-progress muted" role="status">{buildText(building)}</p>}
    </>
  );
});

export default StructureViewport;

function createScene({ THREE, OrbitControls }, vp, props, slot, { moving, paint }) {
  const el = vp.host;
  const { scene, camera } = vp;
  let slow = vp.software;
  let live = true;
  const fullRatio = vp.fullRatio;
  camera.position.set(16, 14, 20);
  let shift = false;
  const buttons = () => ({ LEFT: shift ? THREE.MOUSE.ROTATE : null, MIDDLE: THREE.MOUSE.PAN, RIGHT: THREE.MOUSE.ROTATE });
  // The controls' changes (many per frame while dragging) draw once on the next frame.
  const onControls = () => queueDraw();
  const controls = vp.orbit(OrbitControls, { onChange: onControls });
  controls.enableDamping = false;
  controls.mouseButtons = buttons();
  const { lib } = props.current;
  const texture = new THREE.CanvasTexture(lib.atlas);
  texture.magFilter = THREE.NearestFilter;
  texture.minFilter = THREE.NearestFilter;
  texture.generateMipmaps = false;
  texture.colorSpace = THREE.SRGBColorSpace;
  const opaque = new THREE.MeshBasicMaterial({ map: texture, vertexColors: true, alphaTest: 0.5 });
  const translucent = new THREE.MeshBasicMaterial({ map: texture, vertexColors: true, transparent: true, depthWrite: false, side: THREE.DoubleSide });
  const sections = new Map();
  const meshes = new THREE.Group();
  scene.add(meshes);
  const coarseMaterial = new THREE.MeshBasicMaterial({ vertexColors: true });
  const coarse = new THREE.Group();
  coarse.visible = false;
  scene.add(coarse);
  const tileColours = new Map();
  let coarseReady = false;
  let coarseTimer = 0;
  let coarseJob = null;
  // The sliced full build in progress: its stop and the sections edited meanwhile (meshed from the
  // volume at once, so the build's older picture of them is not placed).
  let job = null;
  let wholeOnce = false;
  const plane = new THREE.Mesh(new THREE.PlaneGeometry(4000, 4000).rotateX(-Math.PI / 2), new THREE.MeshBasicMaterial({ visible: false }));
  scene.add(plane);
  let grid = null;
  let gridN = 0;
  const cursorBox = new THREE.LineSegments(new THREE.EdgesGeometry(new THREE.BoxGeometry(1.002, 1.002, 1.002)),
    new THREE.LineBasicMaterial({ color: 0x4ade80, depthTest: false }));
  cursorBox.renderOrder = DECOR_ORDER;
  cursorBox.visible = false;
  scene.add(cursorBox);
  const selGroup = new THREE.Group();
  scene.add(selGroup);
  let rest = 0;
  // The rectangle the next frame draws again (null: the whole canvas), and what the picture on the
  // canvas was drawn with (camera, canvas size, detailed meshes): a part is drawn only over the same.
  let part = null;
  let drawnWith = '';
  const viewProj = new THREE.Matrix4();
  // The tiled drawing of a whole picture in progress: its stop and what follows once the picture is whole.
  let tiling = null;
  const endTiles = (whole) => {
    const t = tiling;
    tiling = null;
    t?.stop();
    if (t && whole) t.done();
  };
  const pictureOf = (r) => {
    const size = r.getDrawingBufferSize(new THREE.Vector2());
    return `${camera.matrixWorld.elements.join()}|${camera.projectionMatrix.elements.join()}|${size.x}x${size.y}|${meshes.visible}`;
  };
  paint.fn = (r) => {
    const rect = part;
    part = null;
    if (rect === FINAL) {
      // The translucent meshes and the decor over the opaque ones and the grid drawn already.
      const hidden = [];
      for (const m of [...meshes.children, grid]) if (m && m.material !== translucent && m.visible) { m.visible = false; hidden.push(m); }
      const autoClear = r.autoClear;
      r.autoClear = false;
      try {
        r.render(scene, camera);
      } finally {
        r.autoClear = autoClear;
        for (const m of hidden) m.visible = true;
      }
      el.dataset.drawn = 'built';
      return;
    }
    if (!rect) {
      r.render(scene, camera);
      drawnWith = pictureOf(r);
      el.dataset.drawn = 'whole';
      // A whole picture ends a tiled one.
      endTiles(true);
      return;
    }
    el.dataset.drawn = rect.join(' ');
    if (rect[2] <= rect[0] || rect[3] <= rect[1]) return;
    // Only the meshes whose screen rectangle meets the one drawn again.
    const size = r.getDrawingBufferSize(new THREE.Vector2());
    const hidden = [];
    for (const m of meshes.children) {
      const g = m.geometry;
      if (!g.boundingBox) g.computeBoundingBox();
      if (!meets(screenRect(g.boundingBox.min, g.boundingBox.max, viewProj.elements, size.x, size.y), rect)) {
        m.visible = false;
        hidden.push(m);
      }
    }
    const ratio = r.getPixelRatio();
    r.setScissorTest(true);
    r.setScissor(rect[0] / ratio, rect[1] / ratio, (rect[2] - rect[0]) / ratio, (rect[3] - rect[1]) / ratio);
    try {
      r.render(scene, camera);
    } finally {
      r.setScissorTest(false);
      for (const m of hidden) m.visible = true;
    }
  };
  const draw = () => { part = null; vp.render(); };
  // The whole picture tile by tile (the tiles' drawn rectangles cover the canvas once), then done();
  // a camera or canvas changed meanwhile draws the rest at once as a whole picture.
  const drawTiles = (done) => {
    endTiles(false);
    camera.updateMatrixWorld();
    const size = vp.renderer.getDrawingBufferSize(new THREE.Vector2());
    const picture = pictureOf(vp.renderer);
    drawnWith = picture;
    const at = performance.now();
    const t = { done };
    const drawTile = (rect) => {
      camera.updateMatrixWorld();
      if (!meshes.visible || pictureOf(vp.renderer) !== picture) { draw(); return; }
      viewProj.multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse);
      part = rect;
      vp.render();
    };
    t.stop = drawTiled(size.x, size.y, drawTile, () => {
      tiling = null;
      measure('structure:tiles', at);
      done();
    }, { budget: TILE_MS });
    tiling = t;
  };
  // Draws again the part of the canvas the world boxes ([min, max] pairs) cover now or covered in the
  // picture drawn last; the whole canvas when that picture differs in more than these boxes.
  const drawBoxes = (boxes) => {
    const r = vp.renderer;
    camera.updateMatrixWorld();
    if (!slow || job || !meshes.visible || pictureOf(r) !== drawnWith) { draw(); return; }
    const size = r.getDrawingBufferSize(new THREE.Vector2());
    viewProj.multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse);
    const rect = boxesRect(boxes, viewProj.elements, size.x, size.y);
    if (!rect || (rect[2] - rect[0]) * (rect[3] - rect[1]) > PART_MAX_SHARE * size.x * size.y) { draw(); return; }
    part = rect;
    vp.render();
  };
  const setRatio = vp.setPixelRatio;
  const setRest = (v) => { rest = v; moving(v); };
  // The probe found the GL slow: coarser while moving from now on.
  const slowed = () => { slow = true; queueCoarse(0); };
  const showCoarse = (on) => { coarse.visible = on; meshes.visible = !on; };
  // A camera on the move: coarser on software GL until it rests.
  const moved = () => {
    if (!slow) return;
    setRatio(Math.min(fullRatio, MOVING_RATIO));
    showCoarse(coarseReady);
    clearTimeout(rest);
    setRest(setTimeout(() => { setRest(0); setRatio(fullRatio); showCoarse(false); draw(); }, REST_MS));
  };
  const queueDraw = () => {
    moved();
    vp.requestRender();
  };

  // Meshes of up to SHARED_QUADS quads share one index buffer, drawn as far as their quads go.
  let sharedIndex = null;
  const indexOf = (quads) => {
    if (quads > SHARED_QUADS) return new THREE.BufferAttribute(quadIndex(quads), 1);
    if (!sharedIndex) sharedIndex = new THREE.BufferAttribute(quadIndex(quads), 1);
    return sharedIndex;
  };
  const meshOf = (data, material, order) => {
    const geo = new THREE.BufferGeometry();
    geo.setAttribute('position', new THREE.BufferAttribute(data.position, 3));
    geo.setAttribute('uv', new THREE.BufferAttribute(data.uv, 2));
    geo.setAttribute('color', new THREE.BufferAttribute(data.color, 3));
    geo.setIndex(indexOf(data.quads));
    geo.setDrawRange(0, data.quads * 6);
    const m = new THREE.Mesh(geo, material);
    m.renderOrder = order;
    return m;
  };
  // boxes (optional) hears the bounds of the meshes dropped and placed.
  const boundsOf = (m, boxes) => {
    if (!m.geometry.boundingBox) m.geometry.computeBoundingBox();
    boxes.push([m.geometry.boundingBox.min, m.geometry.boundingBox.max]);
  };
  const drop = (key, boxes) => {
    for (const m of sections.get(key) || []) {
      if (boxes) boundsOf(m, boxes);
      m.removeFromParent();
      // The shared index stays in use by the other meshes.
      if (m.geometry.index === sharedIndex) m.geometry.setIndex(null);
      m.geometry.dispose();
    }
    sections.delete(key);
  };
  const orders = new Map();
  const place = (key, out, boxes) => {
    drop(key, boxes);
    const list = [];
    if (out.opaque) {
      if (!orders.has(key)) orders.set(key, orders.size);
      list.push(meshOf(out.opaque, opaque, orders.get(key)));
    }
    if (out.translucent) list.push(meshOf(out.translucent, translucent, 1));
    list.forEach((m) => { meshes.add(m); if (boxes) boundsOf(m, boxes); });
    if (list.length) sections.set(key, list);
  };
  // A sliced build draws the opaque meshes it placed over the kept picture after each slice (in their
  // render order, as a whole picture draws them), which also hands them to the GL; the translucent
  // ones, those out of view and all of them when the picture no longer holds (a moved camera) only go
  // to the GL, through a draw of their first quad into a target of one pixel. Once built, the
  // translucent meshes and the decor are drawn over it (FINAL): the picture is whole without drawing
  // it again.
  let uploadTarget = null;
  let placed = [];
  const inView = new THREE.Group();
  const outOfView = new THREE.Group();
  const frustum = new THREE.Frustum();
  const drawLater = (key) => {
    for (const m of sections.get(key) || []) placed.push(m);
  };
  const flush = () => {
    const list = placed;
    placed = [];
    const r = vp.renderer;
    camera.updateMatrixWorld();
    const onPicture = meshes.visible && pictureOf(r) === drawnWith;
    viewProj.multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse);
    frustum.setFromProjectionMatrix(viewProj);
    for (const m of list) {
      // Dropped meanwhile by an edit.
      if (m.parent !== meshes) continue;
      m.geometry.computeBoundingSphere();
      (onPicture && m.material === opaque && frustum.intersectsSphere(m.geometry.boundingSphere) ? inView : outOfView).add(m);
    }
    const autoClear = r.autoClear;
    r.autoClear = false;
    try {
      if (inView.children.length) { r.render(inView, camera); el.dataset.drawn = 'slice'; }
      if (outOfView.children.length) {
        uploadTarget ||= new THREE.WebGLRenderTarget(1, 1);
        const target = r.getRenderTarget();
        const counts = outOfView.children.map((m) => { m.frustumCulled = false; const c = m.geometry.drawRange.count; m.geometry.setDrawRange(0, 6); return c; });
        r.setRenderTarget(uploadTarget);
        try { r.render(outOfView, camera); } finally {
          r.setRenderTarget(target);
          outOfView.children.forEach((m, i) => { m.frustumCulled = true; m.geometry.setDrawRange(0, counts[i]); });
        }
      }
    } finally {
      r.autoClear = autoClear;
      for (const g of [inView, outOfView]) for (const m of [...g.children]) meshes.add(m);
    }
  };
  const dropCoarse = () => {
    coarseReady = false;
    showCoarse(false);
    for (const m of [...coarse.children]) {
      coarse.remove(m);
      if (m.geometry.index === sharedIndex) m.geometry.setIndex(null);
      m.geometry.dispose();
    }
  };
  const stopCoarse = () => {
    clearTimeout(coarseTimer);
    coarseTimer = 0;
    coarseJob?.();
    coarseJob = null;
  };
  // Built in slices between the page's other work; an edit meanwhile starts it again.
  const buildCoarse = () => {
    coarseTimer = 0;
    dropCoarse();
    let quads = 0;
    for (const list of sections.values()) for (const m of list) quads += m.geometry.drawRange.count / 6;
    if (quads < COARSE_MIN_QUADS) return;
    const t = performance.now();
    const { world, sliceY } = props.current;
    coarseJob = runSliced(coarseVolumeSteps(lib, world, sliceY, COARSE_CELL, tileColours), () => {}, (parts) => {
      coarseJob = null;
      for (const part of parts) {
        const geo = new THREE.BufferGeometry();
        geo.setAttribute('position', new THREE.BufferAttribute(part.position, 3));
        geo.setAttribute('color', new THREE.BufferAttribute(part.color, 3));
        geo.setIndex(indexOf(part.quads));
        geo.setDrawRange(0, part.quads * 6);
        coarse.add(new THREE.Mesh(geo, coarseMaterial));
      }
      coarseReady = coarse.children.length > 0;
      el.dataset.coarseMs = String(Math.round(performance.now() - t));
      // A camera already on the move switches at once.
      if (rest) { showCoarse(coarseReady); draw(); }
    });
  };
  // Software GL only; after the detailed meshes are on screen, never inside the rebuild itself.
  const queueCoarse = (delay) => {
    if (!slow) return;
    stopCoarse();
    coarseTimer = setTimeout(buildCoarse, delay);
  };
  // Answers whether the grid changed.
  const updateGrid = () => {
    const { world, sliceY } = props.current;
    const g = gridOf(world, sliceY);
    const changed = !grid || g.n !== gridN || grid.position.x !== g.cx || grid.position.y !== g.y || grid.position.z !== g.cz;
    if (g.n !== gridN) {
      if (grid) { scene.remove(grid); grid.geometry.dispose(); grid.material.dispose(); }
      grid = new THREE.GridHelper(g.n, g.n, 0x55556a, 0x2c2c38);
      // Before every mesh, as a build draws it.
      grid.renderOrder = -1;
      gridN = g.n;
      scene.add(grid);
    }
    grid.position.set(g.cx, g.y, g.cz);
    return changed;
  };
  // After a full build: the probe, the coarse mesh. With `then` (a sliced build) the picture drawn
  // while built gets its last part, or, where it no longer holds, software GL draws it in tiles; then()
  // follows once it is whole.
  const built = (then) => {
    // An edit leaves the coarse mesh stale: it is not shown until built again.
    if (slow) dropCoarse();
    el.dataset.sections = String(sections.size);
    const gridMoved = updateGrid();
    const after = () => { if (slow) queueCoarse(0); then?.(); };
    camera.updateMatrixWorld();
    if (then && !gridMoved && meshes.visible && pictureOf(vp.renderer) === drawnWith) {
      part = FINAL;
      vp.render();
      after();
    } else if (then && slow) drawTiles(after);
    else { draw(); after(); }
    // Timed on the next frame, once the buffers are uploaded.
    if (!slow) requestAnimationFrame(() => { if (live) { vp.probe(PROBE_FRAMES); draw(); } });
  };
  const stopJob = () => {
    endTiles(false);
    job?.stop();
    job = null;
    delete el.dataset.building;
    props.current.setBuilding(null);
  };
  // Only the sections around the changed cells, or (cells null) every section; `clear` false: the
  // picture is drawn afresh by the caller.
  const rebuild = (cells, clear = true) => {
    const { world, sliceY } = props.current;
    if (cells) {
      const keys = sectionsAround(cells);
      if (job) for (const key of keys) job.edited.add(key);
      const t = performance.now();
      const boxes = [];
      for (const [key, out] of meshSections(lib, world, keys, sliceY)) place(key, out, boxes);
      measure('structure:remesh', t);
      if (slow) { dropCoarse(); queueCoarse(COARSE_AFTER_EDIT_MS); }
      el.dataset.sections = String(sections.size);
      if (updateGrid()) draw();
      else drawBoxes(boxes);
      return;
    }
    stopJob();
    stopCoarse();
    for (const key of [...sections.keys()]) drop(key);
    orders.clear();
    if (world.count() < SLICED_BLOCKS) {
      for (const [key, out] of meshSections(lib, world, null, sliceY)) place(key, out);
      built();
      return;
    }
    dropCoarse();
    placed = [];
    // The picture the build draws into: the grid, without the old meshes.
    updateGrid();
    if (clear) draw();
    el.dataset.building = '1';
    const buildAt = performance.now();
    const edited = new Set();
    let shown = 0;
    const step = (v) => {
      const share = typeof v === 'number' ? v : v.done;
      if (typeof v === 'object' && !edited.has(v.key)) { place(v.key, v.out); drawLater(v.key); }
      if (share - shown >= 0.01) { shown = share; props.current.setBuilding(share); }
    };
    const finish = () => {
      flush();
      job = null;
      measure('structure:build', buildAt);
      wholeOnce = true;
      const at = performance.now();
      built(() => {
        delete el.dataset.building;
        props.current.setBuilding(null);
      });
      measure('structure:built', at);
    };
    const sliceMs = wholeOnce ? REBUILD_SLICE_MS : undefined;
    // On the page, skipping what workers gave before they failed.
    const onPage = (given = new Set()) => {
      const stop = runSliced(meshSectionsSteps(lib, world, null, sliceY), (v) => {
        if (typeof v !== 'object' || !given.has(v.key)) step(v);
      }, finish, sliceMs, flush);
      job = { stop, edited };
    };
    const inWorkers = meshInWorkers(lib, world, sliceY, {
      each: step, done: finish, onBatch: flush, failed: () => onPage(inWorkers?.given), count: MESH_WORKERS, sliceMs,
    });
    if (inWorkers) job = { stop: inWorkers.stop, edited };
    else onPage();
    updateGrid();
    props.current.setBuilding(0);
  };
  const frame = (dir, zoom, still = false) => {
    const f = framing(props.current.world, dir, zoom);
    controls.target.set(...f.target);
    camera.position.set(...f.position);
    // A moved camera draws at once (not through the controls' queued change).
    if (!still) moved();
    controls.removeEventListener('change', onControls);
    controls.update();
    controls.addEventListener('change', onControls);
    draw();
  };
  const look = () => {
    const dx = controls.target.x - camera.position.x;
    const dz = controls.target.z - camera.position.z;
    const len = Math.hypot(dx, dz) || 1;
    return { x: dx / len, z: dz / len };
  };
  // The boxes of the cursor and the selection as drawn.
  const decorBoxes = () => {
    const boxes = [];
    if (cursorBox.visible) {
      const p = cursorBox.position;
      boxes.push([[p.x - 0.501, p.y - 0.501, p.z - 0.501], [p.x + 0.501, p.y + 0.501, p.z + 0.501]]);
    }
    for (const c of selGroup.children) {
      if (!c.geometry.boundingBox) c.geometry.computeBoundingBox();
      const b = c.geometry.boundingBox.clone().translate(c.position);
      boxes.push([b.min, b.max]);
    }
    return boxes;
  };
  const decorate = () => {
    const { cursor, selection } = props.current;
    const boxes = decorBoxes();
    cursorBox.visible = !!cursor;
    if (cursor) {
      cursorBox.position.set(cursor.pos[0] + 0.5, cursor.pos[1] + 0.5, cursor.pos[2] + 0.5);
      cursorBox.material.color.setHex(CURSOR_COLOURS[cursor.kind] ?? 0x4ade80);
    }
    for (const c of [...selGroup.children]) { selGroup.remove(c); c.geometry.dispose(); c.material.dispose(); }
    if (selection) {
      const size = [0, 1, 2].map((i) => selection.max[i] - selection.min[i] + 1 + 0.02);
      const centre = [0, 1, 2].map((i) => (selection.min[i] + selection.max[i] + 1) / 2);
      const box = new THREE.BoxGeometry(...size);
      const fill = new THREE.Mesh(box, new THREE.MeshBasicMaterial({ color: 0x60a5fa, transparent: true, opacity: 0.12, depthWrite: false }));
      const edges = new THREE.LineSegments(new THREE.EdgesGeometry(box), new THREE.LineBasicMaterial({ color: 0x60a5fa, depthTest: false }));
      edges.renderOrder = DECOR_ORDER;
      for (const o of [fill, edges]) { o.position.set(...centre); selGroup.add(o); }
    }
    drawBoxes([...boxes, ...decorBoxes()]);
  };

  const ray = new THREE.Raycaster();
  const bakedOf = (state) => lib.bakePacked(state);
  const pick = (e) => {
    const r = vp.canvas.getBoundingClientRect();
    const p = new THREE.Vector2(((e.clientX - r.left) / r.width) * 2 - 1, -((e.clientY - r.top) / r.height) * 2 + 1);
    ray.setFromCamera(p, camera);
    const t = performance.now();
    // The blocks along the ray, cell by cell, as the meshes draw them; else the ground.
    const { world, sliceY } = props.current;
    const block = pickBlock(world, bakedOf, ray.ray.origin.toArray(), ray.ray.direction.toArray(), sliceY);
    const ground = ray.intersectObject(plane, false)[0] ?? null;
    measure('structure:pick', t);
    if (block && (!ground || block.distance <= ground.distance)) return hitOf(block.point, block.normal, false);
    return ground ? hitOf([ground.point.x, ground.point.y, ground.point.z], null, true) : null;
  };
  const keys = (e) => ({ ctrl: e.ctrlKey || e.metaKey, alt: e.altKey, shift: e.shiftKey });
  let stroke = false;
  let hoverQueued = null;
  const onDown = (e) => {
    if (e.button !== 0 || e.shiftKey) return;
    stroke = true;
    try { vp.canvas.setPointerCapture(e.pointerId); } catch { /* a pointer that is not active */ }
    const t = performance.now();
    props.current.onDown?.(pick(e), keys(e));
    measure('structure:down', t);
  };
  const onMove = (e) => {
    if (stroke) { props.current.onDrag?.(pick(e), keys(e)); return; }
    if (hoverQueued) { hoverQueued.e = e; return; }
    hoverQueued = { e };
    requestAnimationFrame(() => {
      const q = hoverQueued;
      hoverQueued = null;
      if (q && !stroke) props.current.onHover?.(pick(q.e));
    });
  };
  const onUp = (e) => {
    if (e.button !== 0 || !stroke) return;
    stroke = false;
    try { vp.canvas.releasePointerCapture(e.pointerId); } catch { /* never captured */ }
    props.current.onUp?.(pick(e), keys(e));
  };
  const onLeave = () => { hoverQueued = null; props.current.onHover?.(null); };
  const onMenu = (e) => e.preventDefault();
  const onKey = (e) => { if (shift !== e.shiftKey) { shift = e.shiftKey; controls.mouseButtons = buttons(); } };
  for (const [name, fn] of [['pointerdown', onDown], ['pointermove', onMove], ['pointerup', onUp], ['pointerleave', onLeave], ['contextmenu', onMenu]]) vp.listen(name, fn);
  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);

  // The atlas and the programs the meshes are drawn with made ready in turns of their own before the
  // build draws its first slice (a GL without a GPU makes a program's code at its first draw): the
  // atlas handed to the GL, then a quad of no area drawn with each material.
  const warmGeometry = new THREE.BufferGeometry();
  warmGeometry.setAttribute('position', new THREE.BufferAttribute(new Float32Array(12), 3));
  warmGeometry.setAttribute('uv', new THREE.BufferAttribute(new Float32Array(8), 2));
  warmGeometry.setAttribute('color', new THREE.BufferAttribute(new Float32Array(12), 3));
  warmGeometry.setIndex(indexOf(1));
  warmGeometry.setDrawRange(0, 6);
  let warmTimer = 0;
  const warmUp = (list) => {
    warmTimer = 0;
    const material = list.shift();
    if (!material || !live) return;
    if (material.isTexture) {
      vp.renderer.initTexture(material);
      warmTimer = setTimeout(() => warmUp(list), 0);
      return;
    }
    const m = new THREE.Mesh(warmGeometry, material);
    m.frustumCulled = false;
    m.position.copy(controls.target);
    const r = vp.renderer;
    const autoClear = r.autoClear;
    r.autoClear = false;
    try { r.render(m, camera); } finally { r.autoClear = autoClear; }
    warmTimer = setTimeout(() => warmUp(list), 0);
  };

  const mountedAt = performance.now();
  slot.current = {
    rebuild, frame, look, decorate, slowed,
    snapshot: () => { setRatio(fullRatio); showCoarse(false); return vp.snapshot(); },
  };
  measure('structure:start', mountedAt);
  // The build starts in a turn after the view was made; the first picture is drawn once, framed.
  let startTimer = setTimeout(() => {
    startTimer = 0;
    rebuild(null, false);
    frame(undefined, undefined, true);
    const { cursor, selection } = props.current;
    if (cursor || selection) decorate();
    warmTimer = setTimeout(() => warmUp([texture, opaque, translucent]), 0);
  }, 0);

  return () => {
    live = false;
    clearTimeout(startTimer);
    clearTimeout(warmTimer);
    warmGeometry.setIndex(null);
    warmGeometry.dispose();
    endTiles(false);
    job?.stop();
    stopCoarse();
    clearTimeout(rest);
    window.removeEventListener('keydown', onKey);
    window.removeEventListener('keyup', onKey);
    for (const key of [...sections.keys()]) drop(key);
    dropCoarse();
    coarseMaterial.dispose();
    for (const c of [...selGroup.children]) { c.geometry.dispose(); c.material.dispose(); }
    if (grid) { grid.geometry.dispose(); grid.material.dispose(); }
    plane.geometry.dispose(); plane.material.dispose();
    cursorBox.geometry.dispose(); cursorBox.material.dispose();
    opaque.dispose(); translucent.dispose(); texture.dispose();
    uploadTarget?.dispose();
  };
}
