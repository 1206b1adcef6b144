// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { createPainter } from '../painter.js';

const painted = (p) => {
  const out = [];
  const f = p.frameView();
  for (let y = 0; y < p.doc.h; y++) for (let x = 0; x < p.doc.w; x++) if (f[(y * p.doc.w + x) * 4 + 3]) out.push(`${x},${y}`);
  return out;
};
const drag = (p, [x0, y0], [x1, y1], button = 0) => {
  p.pointerDown(x0, y0, button);
  p.pointerMove(x1, y1);
  p.pointerUp();
};

describe('shape tools', () => {
  // 4×3 frames; a press at the first point, a release at the second.
  it.each([
    ['a rectangle past the right edge is cut there, not carried into the next row', 'rect', {}, [1, 0], [6, 1], ['1,0', '2,0', '3,0', '1,1', '2,1', '3,1']],
    ['a filled rectangle past the bottom-right corner', 'rectFill', {}, [2, 1], [9, 9], ['2,1', '3,1', '2,2', '3,2']],
    ['a line mirrored left to right', 'line', { mirrorH: true }, [0, 0], [1, 1], ['0,0', '3,0', '1,1', '2,1']],
    ['a line mirrored up and down with a 2 px brush', 'line', { mirrorV: true, brush: 2 }, [0, 0], [0, 0], ['0,0', '1,0', '0,1', '1,1', '0,2', '1,2']],
  ])('%s', (_, tool, settings, from, to, expected) => {
    const p = createPainter({ size: 4, random: () => 0 });
    p.load({ w: 4, h: 3, frames: [new Uint8ClampedArray(48)], times: [1], interpolate: false, current: 0 });
    p.set({ tool, ...settings });
    drag(p, from, to);
    expect(painted(p).sort()).toEqual([...expected].sort());
    expect(p.entries).toHaveLength(2);
  });

  it('a shape with the right button clears its pixels, and one that changes nothing is no step', () => {
    const p = createPainter({ size: 3, random: () => 0 });
    p.set({ tool: 'fill' });
    drag(p, [0, 0], [0, 0]);
    p.set({ tool: 'line' });
    drag(p, [0, 0], [2, 2], 2);
    expect(painted(p).sort()).toEqual(['0,1', '0,2', '1,0', '1,2', '2,0', '2,1']);
    const steps = p.entries.length;
    drag(p, [0, 0], [2, 2], 2);
    expect(p.entries).toHaveLength(steps);
    expect(p.recent).toEqual(['#3c44aa']);
  });
});
