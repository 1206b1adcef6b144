import { forwardRef, useEffect, useImperativeHandle, useLayoutEffect, useRef, useState } from 'react';
import { mountViewport } from '../../../widgets/viewport/viewport.js';
import { SLICED_BLOCKS } from './rebuildJob.js';
import { decorKey } from './sectionMesh.js';
import { createScene } from './structureScene.js';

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
    hold: (on) => scene.current?.hold(on),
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
