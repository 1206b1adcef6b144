// The structure view's frames over the picture kept in the canvas (preserveDrawingBuffer): what the
// camera sees (for the draw schedule) and the frame the schedule asks for: the whole picture, the
// last part of a sliced build or one rectangle with only the meshes that reach into it.
import { FINAL } from './drawSchedule.js';
import { meets, screenRect } from './partialDraw.js';

export function createKeptPicture(THREE, { vp, scene, camera, meshes, translucent, grid }) {
  const el = vp.host;
  const viewProj = new THREE.Matrix4();
  const size = new THREE.Vector2();
  // {key, width, height, m}: the picture as the camera sees it now (camera, canvas size and whether
  // the detailed meshes are shown), m its projection × view (16 numbers by columns).
  const view = () => {
    camera.updateMatrixWorld();
    vp.renderer.getDrawingBufferSize(size);
    viewProj.multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse);
    const key = `${camera.matrixWorld.elements.join()}|${camera.projectionMatrix.elements.join()}|${size.x}x${size.y}|${meshes.visible}`;
    return { key, width: size.x, height: size.y, m: viewProj.elements, matrix: viewProj };
  };
  // The translucent meshes and the decor over the opaque ones and the grid drawn already.
  const drawFinal = (r) => {
    const hidden = [];
    for (const m of [...meshes.children, grid()]) if (m && m.material !== translucent && m.visible) { m.visible = false; hidden.push(m); }
    const autoClear = r.autoClear;
    r.autoClear = false;
    try {
      r.render(scene, camera);
    } finally {
      r.autoClear = autoClear;
      for (const m of hidden) m.visible = true;
    }
    el.dataset.drawn = 'built';
  };
  // Only the meshes whose screen rectangle meets the one drawn again, inside it.
  const drawRect = (r, rect) => {
    el.dataset.drawn = rect.join(' ');
    if (rect[2] <= rect[0] || rect[3] <= rect[1]) return;
    const buffer = r.getDrawingBufferSize(new THREE.Vector2());
    const hidden = [];
    for (const m of meshes.children) {
      const g = m.geometry;
      if (!g.boundingBox) g.computeBoundingBox();
      if (!meets(screenRect(g.boundingBox.min, g.boundingBox.max, viewProj.elements, buffer.x, buffer.y), rect)) {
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
  // The frame the schedule asks for (its next()); a whole one is told back (drawnWhole()).
  const paint = (r, schedule) => {
    const rect = schedule.next();
    if (rect === FINAL) drawFinal(r);
    else if (!rect) {
      r.render(scene, camera);
      el.dataset.drawn = 'whole';
      schedule.drawnWhole();
    } else drawRect(r, rect);
  };
  return { view, paint };
}
