// The structure view's input: the pointer picks a block along its ray (or the ground), and the
// editor hears down, drag, up and hover (one pick per frame); Shift turns the left button into the
// camera's turn.
import { measure } from '../../../widgets/viewport/viewport.js';
import { pickBlock } from './blockPick.js';
import { hitOf } from './sectionMesh.js';

const keysOf = (e) => ({ ctrl: e.ctrlKey || e.metaKey, alt: e.altKey, shift: e.shiftKey });

// source() gives {world, sliceY, onHover, onDown, onDrag, onUp}. Answers the stop.
export function attachInput(THREE, { vp, scene, camera, controls, lib, source }) {
  let shift = false;
  const buttons = () => ({ LEFT: shift ? THREE.MOUSE.ROTATE : null, MIDDLE: THREE.MOUSE.PAN, RIGHT: THREE.MOUSE.ROTATE });
  controls.mouseButtons = buttons();
  const plane = new THREE.Mesh(new THREE.PlaneGeometry(4000, 4000).rotateX(-Math.PI / 2), new THREE.MeshBasicMaterial({ visible: false }));
  scene.add(plane);
  const ray = new THREE.Raycaster();
  const bakedOf = (state) => lib.bakePacked(state);
  const pick = (e) => {
    const r = vp.canvas.getBoundingClientRect();
    const p = new THREE.Vector2(((e.clientX - r.left) / r.width) * 2 - 1, -((e.clientY - r.top) / r.height) * 2 + 1);
    ray.setFromCamera(p, camera);
    const t = performance.now();
    // The blocks along the ray, cell by cell, as the meshes draw them; else the ground.
    const { world, sliceY } = source();
    const block = pickBlock(world, bakedOf, ray.ray.origin.toArray(), ray.ray.direction.toArray(), sliceY);
    const ground = ray.intersectObject(plane, false)[0] ?? null;
    measure('structure:pick', t);
    if (block && (!ground || block.distance <= ground.distance)) return hitOf(block.point, block.normal, false);
    return ground ? hitOf([ground.point.x, ground.point.y, ground.point.z], null, true) : null;
  };
  let stroke = false;
  let hoverQueued = null;
  const onDown = (e) => {
    if (e.button !== 0 || e.shiftKey) return;
    stroke = true;
    try { vp.canvas.setPointerCapture(e.pointerId); } catch { /* a pointer that is not active */ }
    const t = performance.now();
    source().onDown?.(pick(e), keysOf(e));
    measure('structure:down', t);
  };
  const onMove = (e) => {
    if (stroke) { source().onDrag?.(pick(e), keysOf(e)); return; }
    if (hoverQueued) { hoverQueued.e = e; return; }
    hoverQueued = { e };
    requestAnimationFrame(() => {
      const q = hoverQueued;
      hoverQueued = null;
      if (q && !stroke) source().onHover?.(pick(q.e));
    });
  };
  const onUp = (e) => {
    if (e.button !== 0 || !stroke) return;
    stroke = false;
    try { vp.canvas.releasePointerCapture(e.pointerId); } catch { /* never captured */ }
    source().onUp?.(pick(e), keysOf(e));
  };
  const onLeave = () => { hoverQueued = null; source().onHover?.(null); };
  const onMenu = (e) => e.preventDefault();
  const onKey = (e) => { if (shift !== e.shiftKey) { shift = e.shiftKey; controls.mouseButtons = buttons(); } };
  for (const [name, fn] of [['pointerdown', onDown], ['pointermove', onMove], ['pointerup', onUp], ['pointerleave', onLeave], ['contextmenu', onMenu]]) vp.listen(name, fn);
  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);
  return () => {
    hoverQueued = null;
    window.removeEventListener('keydown', onKey);
    window.removeEventListener('keyup', onKey);
    plane.geometry.dispose();
    plane.material.dispose();
  };
}
