// Undo history of a painter document: entries are snapshots whose frames are never written again, so
// an unchanged frame is shared between entries and the working document paints on its own copy.
import { framesEqual } from './frames.js';

export const MAX_HISTORY = 100;

const snapshot = (doc) => ({
  w: doc.w,
  h: doc.h,
  frames: [...doc.frames],
  times: [...doc.times],
  interpolate: doc.interpolate,
  current: doc.current,
});

// holder.doc is the working document; restoring an entry replaces it.
export function createHistory(holder, max = MAX_HISTORY) {
  // Frames of the working document that no entry holds.
  let owned = new Set();
  const h = { entries: [], index: -1, baseline: null };

  // The current frame, copied first when an entry shares it.
  h.editable = () => {
    const { doc } = holder;
    let f = doc.frames[doc.current];
    if (!owned.has(f)) {
      f = new Uint8ClampedArray(f);
      doc.frames[doc.current] = f;
      owned.add(f);
    }
    return f;
  };

  // A frame just made for the working document, not yet in any entry.
  h.own = (frame) => owned.add(frame);
  // After the current frame changes: the next edit copies it first.
  h.disown = () => {
    owned = new Set();
  };

  // An entry of the document as it is; the working document goes on with its own copy of the current frame.
  const detach = () => {
    const { doc } = holder;
    const entry = snapshot(doc);
    const copy = new Uint8ClampedArray(doc.frames[doc.current]);
    doc.frames[doc.current] = copy;
    owned = new Set([copy]);
    return entry;
  };

  const restore = (entry) => {
    const frames = [...entry.frames];
    frames[entry.current] = new Uint8ClampedArray(frames[entry.current]);
    holder.doc = { w: entry.w, h: entry.h, frames, times: [...entry.times], interpolate: entry.interpolate, current: entry.current };
    owned = new Set([frames[entry.current]]);
  };

  // One step: the entries above the current one go, the oldest goes past the limit.
  h.record = () => {
    const entry = detach();
    h.entries = h.entries.slice(0, h.index + 1);
    h.entries.push(entry);
    if (h.entries.length > max) h.entries.shift();
    h.index = h.entries.length - 1;
    return entry;
  };

  // A new document: its frames are the working copy, and its first entry is also the saved baseline.
  h.reset = (doc) => {
    holder.doc = doc;
    h.entries = [];
    h.index = -1;
    owned = new Set(doc.frames);
    h.baseline = h.record();
  };

  h.canUndo = () => h.index > 0;
  h.canRedo = () => h.index < h.entries.length - 1;

  // Back to the current entry, dropping what was not recorded.
  h.revert = () => restore(h.entries[h.index]);

  h.undo = () => {
    if (!h.canUndo()) return false;
    h.index--;
    h.revert();
    return true;
  };

  h.redo = () => {
    if (!h.canRedo()) return false;
    h.index++;
    h.revert();
    return true;
  };

  h.markSaved = () => {
    h.baseline = detach();
  };

  // Whether the working document differs from the saved baseline.
  h.differs = () => {
    const b = h.baseline;
    const d = holder.doc;
    if (!b) return false;
    if (b.w !== d.w || b.h !== d.h || b.frames.length !== d.frames.length || b.interpolate !== d.interpolate) return true;
    if (b.times.some((t, i) => t !== d.times[i])) return true;
    return b.frames.some((f, i) => !framesEqual(f, d.frames[i]));
  };

  return h;
}
