// The painter's stage: the zoom it is shown at, screen points to texture pixels, and what drawStage is given.
import { blendFrames } from './frames.js';
import { fitZoom } from './view.js';

export const START_ZOOM = 24;
const BRUSH_TOOLS = new Set(['pencil', 'eraser', 'shade']);

// The zoom in use: the fit of the stage area (START_ZOOM until the area is measured) or the chosen one.
export function stageZoom({ area, fit, zoom, w, h, tiles }) {
  const fitValue = area && area.w > 0 && area.h > 0 ? fitZoom(area.w, area.h, w, h, tiles) : START_ZOOM;
  return { fitValue, shownZoom: fit ? fitValue : zoom };
}

// The texture pixel under the pointer: the canvas holds tiles × tiles copies of the frame.
export function pointerPixel(clientX, clientY, rect, w, h, tiles) {
  const axis = (p, edge, span, n) => {
    const v = Math.floor(((p - edge) / span) * n * tiles);
    return Math.min(n * tiles - 1, Math.max(0, v)) % n;
  };
  return [axis(clientX, rect.left, rect.width, w), axis(clientY, rect.top, rect.height, h)];
}

// The pixel {x, y} and the tile {tx, ty} under the pointer, or null while the canvas has no size.
export function stagePoint(clientX, clientY, rect, w, h, tiles) {
  if (!(rect.width > 0 && rect.height > 0)) return null;
  const [x, y] = pointerPixel(clientX, clientY, rect, w, h, tiles);
  const tile = (v, edge, span) => Math.min(tiles - 1, Math.max(0, Math.floor(((v - edge) / span) * tiles)));
  return { x, y, tx: tile(clientX, rect.left, rect.width), ty: tile(clientY, rect.top, rect.height) };
}

export const samePoint = (a, b) => !!a && !!b && a.x === b.x && a.y === b.y && a.tx === b.tx && a.ty === b.ty;

// What the stage shows besides the frame: the previous frame under it (onion skin, not while playing),
// the selection, and the brush outline at the pointer in the tile it is over.
export function stageOverlays(p, { onion, playing, hover, zoom }) {
  const { doc } = p;
  const n = doc.frames.length;
  const under = onion && n > 1 && !playing ? p.frameView((doc.current - 1 + n) % n) : null;
  const outline = hover && p.tool !== 'select' ? { x: hover.x, y: hover.y, size: BRUSH_TOOLS.has(p.tool) ? p.brush : 1 } : null;
  return {
    under,
    selection: p.selection,
    hover: outline,
    hoverTile: hover ? { x: hover.tx * doc.w * zoom, y: hover.ty * doc.h * zoom } : null,
  };
}

// The frame the stage shows: the current one, or while playing the played one, blended towards the
// next when the animation interpolates.
export function shownFrame(p, play) {
  if (!play) return p.frameView();
  const { doc } = p;
  const f = p.frameView(play.index);
  if (!doc.interpolate) return f;
  return blendFrames(f, p.frameView((play.index + 1) % doc.frames.length), play.fraction);
}
