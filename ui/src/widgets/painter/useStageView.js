// The stage in the editor: its zoom, drawing the canvas, the pointer on it and the window's keys.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { drawStage } from './canvasDraw.js';
import { keyCommand, runKeyCommand } from './input.js';
import { START_ZOOM, samePoint, stagePoint, stageZoom } from './stageView.js';

// Fitting to the window follows the stage area's size; a chosen zoom leaves the fit.
export function useStageZoom(areaRef, doc, tiles) {
  const [zoom, setZoom] = useState(START_ZOOM);
  const [fit, setFit] = useState(true);
  const [area, setArea] = useState(null);
  useLayoutEffect(() => {
    const el = areaRef.current;
    if (!el) return undefined;
    const measure = () => setArea({ w: el.clientWidth, h: el.clientHeight });
    measure();
    if (typeof ResizeObserver === 'undefined') return undefined;
    const ro = new ResizeObserver(measure);
    ro.observe(el);
    return () => ro.disconnect();
  }, []);
  const { fitValue, shownZoom } = stageZoom({ area, fit, zoom, w: doc.w, h: doc.h, tiles });
  const applyZoom = (z) => {
    setZoom(z);
    setFit(false);
  };
  return { fit, setFit, fitValue, shownZoom, applyZoom };
}

// The canvas drawn again after every render.
export function useStageDrawing(canvasRef, options) {
  useEffect(() => {
    const canvas = canvasRef.current;
    if (canvas) drawStage(canvas, options());
  });
}

// Presses, drags and releases on the canvas go to the painter as texture pixels; hover is the pixel
// and tile under the pointer. A press stops the playback.
export function useStagePointer(p, canvasRef, { tiles, playing, setPlaying }) {
  const [hover, setHover] = useState(null);
  const pointOf = (e) => stagePoint(e.clientX, e.clientY, canvasRef.current.getBoundingClientRect(), p.doc.w, p.doc.h, tiles);
  const onPointerDown = (e) => {
    if (e.button !== 0 && e.button !== 2) return;
    const at = pointOf(e);
    if (!at) return;
    e.preventDefault();
    e.currentTarget.setPointerCapture?.(e.pointerId);
    if (playing) setPlaying(false);
    p.pointerDown(at.x, at.y, e.button);
  };
  const onPointerMove = (e) => {
    const at = pointOf(e);
    if (!at) return;
    if (!samePoint(hover, at)) setHover(at);
    if (p.stroke) p.pointerMove(at.x, at.y);
  };
  const onPointerUp = () => p.pointerUp();
  const handlers = {
    onPointerDown,
    onPointerMove,
    onPointerUp,
    onPointerCancel: onPointerUp,
    onPointerLeave: () => setHover(null),
    onContextMenu: (e) => e.preventDefault(),
  };
  return { hover, handlers };
}

// Window keys as painter commands; ui gives the editor's own actions, read at each press.
export function useWindowKeys(p, ui) {
  const keyRef = useRef(null);
  keyRef.current = (e) => {
    const cmd = keyCommand(e);
    if (cmd && runKeyCommand(cmd, p, ui)) e.preventDefault();
  };
  useEffect(() => {
    const onKey = (e) => keyRef.current(e);
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}
