// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { createPainter } from '../painter.js';
import { runKeyCommand } from '../input.js';
import { START_ZOOM, shownFrame, stageOverlays, stagePoint, stageZoom } from '../stageView.js';

// A 3×3 view of a 16×16 frame on a 480 px canvas at (100, 50): each tile is 160 px, each pixel 10 px.
const rect = { left: 100, top: 50, width: 480, height: 480 };

describe('stage coordinates', () => {
  it.each([
    ['first pixel of the first tile', 100, 50, { x: 0, y: 0, tx: 0, ty: 0 }],
    ['last pixel of the first tile', 259.9, 209.9, { x: 15, y: 15, tx: 0, ty: 0 }],
    ['first pixel of the centre tile', 260, 210, { x: 0, y: 0, tx: 1, ty: 1 }],
    ['right tile, top row', 425, 55, { x: 0, y: 0, tx: 2, ty: 0 }],
    ['past the bottom-right corner', 700, 700, { x: 15, y: 15, tx: 2, ty: 2 }],
    ['before the top-left corner', 0, 0, { x: 0, y: 0, tx: 0, ty: 0 }],
  ])('%s', (_, cx, cy, expected) => expect(stagePoint(cx, cy, rect, 16, 16, 3)).toEqual(expected));

  it('has no point while the canvas has no size', () => {
    expect(stagePoint(10, 10, { left: 0, top: 0, width: 0, height: 160 }, 16, 16, 1)).toBeNull();
  });

  it('shows the fit until a zoom is chosen, and the start zoom until the area is measured', () => {
    const at = (area, fit) => stageZoom({ area, fit, zoom: 40, w: 16, h: 16, tiles: 1 });
    expect(at(null, true)).toEqual({ fitValue: START_ZOOM, shownZoom: START_ZOOM });
    expect(at({ w: 0, h: 0 }, true).shownZoom).toBe(START_ZOOM);
    expect(at({ w: 416, h: 416 }, true)).toEqual({ fitValue: 25, shownZoom: 25 });
    expect(at({ w: 416, h: 416 }, false)).toEqual({ fitValue: 25, shownZoom: 40 });
  });
});

describe('stage overlays', () => {
  const painter = () => {
    const p = createPainter({ size: 2, random: () => 0 });
    p.addFrame(false);
    p.addFrame(false);
    return p;
  };

  it('outlines the brush in the tile under the pointer, one pixel for other tools and none for the selection', () => {
    const p = painter();
    p.set({ brush: 3 });
    const hover = { x: 1, y: 0, tx: 1, ty: 2 };
    const at = (tool) => {
      p.set({ tool });
      return stageOverlays(p, { onion: false, playing: false, hover, zoom: 10 });
    };
    expect(at('pencil')).toMatchObject({ hover: { x: 1, y: 0, size: 3 }, hoverTile: { x: 20, y: 40 } });
    expect(at('fill').hover.size).toBe(1);
    expect(at('select')).toMatchObject({ hover: null, hoverTile: { x: 20, y: 40 } });
    expect(stageOverlays(p, { onion: false, playing: false, hover: null, zoom: 10 })).toMatchObject({ hover: null, hoverTile: null });
  });

  it('puts the previous frame under the current one, the last under the first, but not while playing', () => {
    const p = painter();
    const under = (playing) => stageOverlays(p, { onion: true, playing, hover: null, zoom: 1 }).under;
    p.setCurrent(0);
    expect(under(false)).toBe(p.doc.frames[2]);
    p.setCurrent(1);
    expect(under(false)).toBe(p.doc.frames[0]);
    expect(under(true)).toBeNull();
    expect(stageOverlays(p, { onion: false, playing: false, hover: null, zoom: 1 }).under).toBeNull();
    expect(stageOverlays(createPainter({ size: 2 }), { onion: true, playing: false, hover: null, zoom: 1 }).under).toBeNull();
  });

  it('plays the frame of the tick, blended towards the next one, the last towards the first', () => {
    const p = painter();
    p.doc.frames.forEach((f, i) => f.fill(i * 100));
    expect(shownFrame(p, null)).toBe(p.frameView());
    expect(shownFrame(p, { index: 2, fraction: 0.5 })).toBe(p.doc.frames[2]);
    p.doc.interpolate = true;
    expect(shownFrame(p, { index: 0, fraction: 0.25 })[0]).toBe(25);
    expect(shownFrame(p, { index: 2, fraction: 0.5 })[0]).toBe(100);
  });
});

describe('key commands', () => {
  const setup = () => {
    const p = createPainter({ size: 4 });
    const done = [];
    const ui = { big3d: false, closeBig: () => done.push('closeBig'), zoomIn: () => done.push('zoomIn') };
    return { p, ui, done };
  };

  it('leaves the arrows alone without a selection and moves it with one', () => {
    const { p, ui } = setup();
    expect(runKeyCommand({ type: 'move', dx: 1, dy: 0 }, p, ui)).toBe(false);
    p.selectAll();
    expect(runKeyCommand({ type: 'move', dx: 1, dy: 0 }, p, ui)).toBe(true);
    expect(p.floating.x).toBe(1);
  });

  it('Escape closes the big 3D view first and keeps the selection; then it drops the selection', () => {
    const { p, ui, done } = setup();
    p.selectAll();
    runKeyCommand({ type: 'escape' }, p, { ...ui, big3d: true });
    expect([done, p.selection]).toEqual([['closeBig'], { x: 0, y: 0, w: 4, h: 4 }]);
    runKeyCommand({ type: 'escape' }, p, ui);
    expect(p.selection).toBeNull();
  });

  it('hands the editor its own commands and ignores one it lacks', () => {
    const { p, ui, done } = setup();
    expect(runKeyCommand({ type: 'zoomIn' }, p, ui)).toBe(true);
    expect(runKeyCommand({ type: 'play' }, p, ui)).toBe(true);
    expect(done).toEqual(['zoomIn']);
  });
});
