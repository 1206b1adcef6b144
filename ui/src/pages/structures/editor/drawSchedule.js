// What the structure view draws next over the picture kept in the canvas between frames: the whole
// picture, one rectangle of it (an edit), the last part of a sliced build (FINAL), or the whole
// picture tile by tile. Plain logic: the view gives what the picture is seen with and how to draw a
// frame; a frame asks next() what to draw.
import { drawTiled } from './partialDraw.js';

// The part drawn last after a sliced build: the translucent meshes and the decor.
export const FINAL = 'final';
// On software GL every drawn vertex costs: an edit draws again only the screen rectangle of what
// changed (with the meshes that reach into it) over the kept picture, unless it covers more than this
// share of the canvas.
export const PART_MAX_SHARE = 0.5;
// On software GL the first picture after a sliced build is drawn in screen tiles, a few per turn of
// the page (about this many ms of drawing each), so that the page answers while it is drawn.
export const TILE_MS = 60;

// The rectangle an edit draws again, or null for the whole canvas. Only software GL draws a part,
// never while a build draws into the picture, only over a kept picture that still holds (the same
// camera, canvas and detail), and only a rectangle (null: one that may cover anything) of at most
// PART_MAX_SHARE of the canvas.
export function editRect({ slow, building, holds, rect, width, height }) {
  if (!slow || building || !holds) return null;
  if (!rect || (rect[2] - rect[0]) * (rect[3] - rect[1]) > PART_MAX_SHARE * width * height) return null;
  return rect;
}

// How a finished full build gets on the canvas: a sliced one whose picture still holds (the grid in
// place, the camera unmoved) gets its last part; else software GL draws a sliced one in tiles; else
// the whole picture at once.
export function builtDraw({ sliced, gridMoved, holds, slow }) {
  if (sliced && !gridMoved && holds) return FINAL;
  if (sliced && slow) return 'tiles';
  return 'whole';
}

// view() answers {key, width, height} of the picture as the camera sees it now (key: camera, canvas
// size and detail), detailed() whether the detailed meshes are shown, render() draws a frame (which
// takes next()), tilesDone(startedAt) hears the end of a tiled picture.
export function createDrawSchedule({ view, detailed, render, tilesDone = () => {}, tiled = drawTiled, tileOptions = {} }) {
  // The rectangle the next frame draws again (null: the whole canvas), and what the picture on the
  // canvas was drawn with: a part is drawn only over the same.
  let part = null;
  let drawnWith = '';
  // The tiled drawing of a whole picture in progress: its stop and what follows once it is whole.
  let tiling = null;

  const endTiles = (whole) => {
    const t = tiling;
    tiling = null;
    t?.stop();
    if (t && whole) t.done();
  };
  const whole = () => { part = null; render(); };
  const drawPart = (rect) => { part = rect; render(); };
  const holds = () => detailed() && view().key === drawnWith;
  // The whole picture tile by tile (the tiles cover the canvas once), then done(); a camera, canvas
  // or detail changed meanwhile draws the rest at once as a whole picture.
  const tiles = (done) => {
    endTiles(false);
    const v = view();
    const picture = v.key;
    drawnWith = picture;
    const at = performance.now();
    const t = { done };
    const drawTile = (rect) => {
      if (!detailed() || view().key !== picture) { whole(); return; }
      drawPart(rect);
    };
    t.stop = tiled(v.width, v.height, drawTile, () => {
      tiling = null;
      tilesDone(at);
      done();
    }, { budget: TILE_MS, ...tileOptions });
    tiling = t;
  };
  return {
    whole,
    endTiles,
    holds,
    // What the frame being drawn draws; it is drawn once.
    next() {
      const rect = part;
      part = null;
      return rect;
    },
    // A whole picture was drawn: it is kept, and it ends a tiled one.
    drawnWhole() {
      drawnWith = view().key;
      endTiles(true);
    },
    // An edit: rectOf(view) is the rectangle of what changed (see editRect).
    edit(rectOf, { slow, building }) {
      const v = view();
      // The rectangle is worked out only where a part may be drawn at all.
      const kept = slow && !building && holds();
      const rect = kept ? editRect({ slow, building, holds: kept, rect: rectOf(v), width: v.width, height: v.height }) : null;
      if (rect) drawPart(rect);
      else whole();
    },
    tiles,
    // A finished full build (see builtDraw), then after().
    built({ sliced, gridMoved, slow }, after) {
      const how = builtDraw({ sliced, gridMoved, holds: sliced && !gridMoved && holds(), slow });
      if (how === FINAL) { drawPart(FINAL); after(); } else if (how === 'tiles') tiles(after);
      else { whole(); after(); }
    },
  };
}
