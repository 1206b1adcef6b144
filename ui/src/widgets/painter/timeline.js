// The painter's frames as a list: add, delete, reorder, times, interpolation and the current frame.
import { MAX_FRAMES, blankFrame, clampTime } from './frames.js';

export function installTimeline(p, { history, changed }) {
  // One undo entry per edit; a fixed series of frames takes none, and an edit answering false changes nothing.
  const frameEdit = (fn) => {
    if (p.lockFrames) return false;
    p.putDown();
    if (fn(p.doc) === false) return false;
    history.record();
    changed();
    return true;
  };

  p.addFrame = (copy = true) =>
    frameEdit((doc) => {
      if (doc.frames.length >= MAX_FRAMES) return false;
      const src = doc.frames[doc.current];
      const f = copy ? new Uint8ClampedArray(src) : blankFrame(doc.w, doc.h);
      doc.frames.splice(doc.current + 1, 0, f);
      doc.times.splice(doc.current + 1, 0, doc.times[doc.current]);
      doc.current += 1;
      history.own(f);
    });

  p.deleteFrame = () =>
    frameEdit((doc) => {
      if (doc.frames.length <= 1) return false;
      doc.frames.splice(doc.current, 1);
      doc.times.splice(doc.current, 1);
      doc.current = Math.min(doc.current, doc.frames.length - 1);
    });

  p.moveFrame = (from, to) =>
    frameEdit((doc) => {
      const n = doc.frames.length;
      if (from === to || from < 0 || to < 0 || from >= n || to >= n) return false;
      const currentFrame = doc.frames[doc.current];
      const [f] = doc.frames.splice(from, 1);
      const [t] = doc.times.splice(from, 1);
      doc.frames.splice(to, 0, f);
      doc.times.splice(to, 0, t);
      doc.current = doc.frames.indexOf(currentFrame);
    });

  p.setTime = (t) =>
    frameEdit((doc) => {
      const v = clampTime(t);
      if (doc.times[doc.current] === v) return false;
      doc.times[doc.current] = v;
    });

  p.setAllTimes = (t) =>
    frameEdit((doc) => {
      const v = clampTime(t);
      if (doc.times.every((x) => x === v)) return false;
      doc.times = doc.times.map(() => v);
    });

  p.toggleInterpolate = () =>
    frameEdit((doc) => {
      doc.interpolate = !doc.interpolate;
    });

  p.setCurrent = (i) => {
    if (i < 0 || i >= p.doc.frames.length || i === p.doc.current) return;
    p.putDown();
    p.selection = null;
    p.doc.current = i;
    history.disown();
    changed();
  };
}
