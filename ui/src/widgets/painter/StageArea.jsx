// The stage area: the canvas, or the big 3D view with a small 2D picture to go back; the small 3D preview.
import { useRef } from 'react';
import { isClick } from '../models/viewerMath.js';

const SMALL_3D_TITLE = 'Kliknij, żeby powiększyć · przeciągnij, żeby obrócić';

// handlers: the canvas's pointer handlers; showsOriginal: the compare picture is drawn instead of the frame.
export default function StageArea({ p, areaRef, canvasRef, handlers, tiles, shownZoom, showsOriginal, render3D, previewUrl, big3d, setBig3d }) {
  const { doc } = p;
  const show3dBig = big3d && render3D;
  const openBig = () => setBig3d(true);
  const closeBig = () => setBig3d(false);
  // The small preview turns the model on a drag; only a click (a press that hardly moved) opens the big view.
  const press3d = useRef(null);
  const onSmall3dClick = (e) => {
    const at = press3d.current;
    press3d.current = null;
    if (!at || isClick(e.clientX - at.x, e.clientY - at.y)) openBig();
  };

  return (
    <div className="px-canvas-area" ref={areaRef}>
      {show3dBig ? (
        <>
          <div className="px-3d big">{render3D(previewUrl, { big: true })}</div>
          <div className="px-3d-hint">Przeciągnij, żeby obrócić · dwuklik - widok domyślny · Esc - wróć do edycji</div>
          <button type="button" className="px-2d-mini" title="Wróć do edycji 2D (Esc)" onClick={closeBig}>
            {previewUrl && <img src={previewUrl} alt="" />}
            <span className="px-3d-tag">2D</span>
          </button>
        </>
      ) : (
        <div className="px-canvas-wrap">
          <canvas
            ref={canvasRef}
            className={p.tool === 'select' ? 'px-canvas select' : 'px-canvas'}
            style={{ width: doc.w * tiles * shownZoom, height: doc.h * tiles * shownZoom }}
            {...handlers}
          />
          {showsOriginal && <span className="px-original-tag">Oryginał</span>}
        </div>
      )}
      {render3D && !show3dBig && (
        <div className="px-3d" onPointerDownCapture={(e) => { press3d.current = { x: e.clientX, y: e.clientY }; }} onClick={onSmall3dClick}>
          {render3D(previewUrl, { big: false, onClick: openBig, title: SMALL_3D_TITLE })}
          <span className="px-3d-tag">3D</span>
        </div>
      )}
    </div>
  );
}
