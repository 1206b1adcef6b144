// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { newDocument } from '../frames.js';
import { createHistory } from '../history.js';

// A 2×1 document whose first pixel's red byte tells the step it was painted at.
const setup = (max) => {
  const holder = {};
  const h = createHistory(holder, max);
  h.reset({ ...newDocument(1), w: 2, frames: [new Uint8ClampedArray(8)] });
  const paint = (v) => {
    h.editable()[0] = v;
    h.record();
  };
  const red = () => holder.doc.frames[holder.doc.current][0];
  return { holder, h, paint, red };
};

describe('history', () => {
  it('stops at both ends: undo past the first entry and redo past the last change nothing', () => {
    const { h, paint, red } = setup();
    expect([h.canUndo(), h.canRedo(), h.undo(), h.redo(), red()]).toEqual([false, false, false, false, 0]);
    paint(1);
    paint(2);
    expect([h.undo(), h.undo(), h.undo(), red()]).toEqual([true, true, false, 0]);
    expect([h.redo(), h.redo(), h.redo(), red()]).toEqual([true, true, false, 2]);
  });

  it('keeps the newest entries past the limit and undoes only down to the oldest kept', () => {
    const { h, paint, red } = setup(3);
    for (let v = 1; v <= 5; v++) paint(v);
    expect(h.entries.map((e) => e.frames[0][0])).toEqual([3, 4, 5]);
    while (h.undo());
    expect([red(), h.canUndo(), h.index]).toEqual([3, false, 0]);
    expect(h.differs()).toBe(true);
  });

  it('drops the undone entries when a new step is recorded', () => {
    const { h, paint, red } = setup();
    paint(1);
    paint(2);
    h.undo();
    paint(7);
    expect([h.canRedo(), h.redo(), red()]).toEqual([false, false, 7]);
    h.undo();
    expect(red()).toBe(1);
  });

  it('never writes a frame held by an entry, however the working frame is reached', () => {
    const { holder, h, paint } = setup();
    paint(1);
    const kept = () => h.entries.map((e) => [...e.frames[0]]);
    const before = kept();
    // Unrecorded painting, a revert, an undo and a redo each leave the working frame apart from the entries.
    h.editable()[4] = 9;
    h.revert();
    h.editable()[4] = 9;
    h.undo();
    h.editable()[4] = 9;
    h.redo();
    h.editable()[4] = 9;
    h.disown();
    h.editable()[4] = 9;
    expect(kept()).toEqual(before);
    expect(h.entries.every((e) => e.frames[0] !== holder.doc.frames[0])).toBe(true);
  });

  it('tells a difference from the saved baseline in pixels, size, frames, times and interpolation', () => {
    const changes = [
      (d) => { d.frames[0][1] = 5; },
      (d) => { d.w = 1; },
      (d) => { d.frames.push(new Uint8ClampedArray(8)); d.times.push(1); },
      (d) => { d.times[0] = 2; },
      (d) => { d.interpolate = true; },
    ];
    for (const change of changes) {
      const { holder, h } = setup();
      expect(h.differs()).toBe(false);
      change(holder.doc);
      expect(h.differs()).toBe(true);
      h.markSaved();
      expect(h.differs()).toBe(false);
    }
  });
});
