// The painter's document with its history, tools, selection and exports; no React, no browser API.
import { documentFromPicture, exportStrip, framesEqual, isBlank, newDocument } from './frames.js';
import { pngBase64 } from '../../kits/png.js';
import { createHistory } from './history.js';
import { composeFloating, installSelection } from './selection.js';
import { installSettings, startSettings } from './settings.js';
import { installStrokes } from './strokes.js';
import { installTimeline } from './timeline.js';
import { installFrameOps } from './frameOps.js';

export { MAX_HISTORY } from './history.js';
export { MAX_RECENT, START_COLOR } from './settings.js';
export { composeFloating, painterClipboard } from './selection.js';

export function createPainter({ size = 16, lockFrames = false, random = Math.random } = {}) {
  const p = {
    doc: newDocument(size),
    lockFrames,
    selection: null,
    floating: null,
    preview: null,
    stroke: null,
    ...startSettings(),
  };
  const history = createHistory(p);
  Object.defineProperties(p, {
    entries: { get: () => history.entries, enumerable: true },
    baseline: { get: () => history.baseline, enumerable: true },
  });
  const listeners = new Set();
  const changed = () => listeners.forEach((fn) => fn());

  p.subscribe = (fn) => {
    listeners.add(fn);
    return () => listeners.delete(fn);
  };

  const ctx = { history, changed, random };
  const select = installSelection(p, ctx);
  const { pushRecent } = installSettings(p, ctx);
  installStrokes(p, { ...ctx, pushRecent, select });
  installTimeline(p, ctx);
  installFrameOps(p, ctx);

  // ---- document and history

  p.load = (doc) => {
    p.selection = null;
    p.floating = null;
    p.preview = null;
    p.stroke = null;
    history.reset(doc);
    changed();
  };
  p.loadNew = (side) => p.load(newDocument(side));
  p.loadPicture = (pic, mcmetaText) => p.load(documentFromPicture(pic, mcmetaText));

  // A floating selection is one more step: undo drops it, redo puts the document back first.
  p.canUndo = () => history.canUndo() || !!p.floating;
  p.canRedo = () => history.canRedo();

  p.undo = () => {
    if (p.floating) {
      p.floating = null;
      p.selection = null;
      history.revert();
    } else if (!history.undo()) return;
    p.preview = null;
    p.stroke = null;
    changed();
  };

  p.redo = () => {
    if (p.floating) {
      p.floating = null;
      history.revert();
    }
    history.redo();
    changed();
  };

  p.isDirty = () => !!p.floating || history.differs();

  p.markSaved = () => {
    p.putDown();
    history.markSaved();
    changed();
  };

  // ---- what the owner reads

  p.frameView = (i = p.doc.current) => {
    const { doc } = p;
    if (i !== doc.current) return doc.frames[i];
    const base = p.preview ?? doc.frames[i];
    if (!p.floating) return base;
    return composeFloating(new Uint8ClampedArray(base), doc.w, doc.h, p.floating);
  };

  p.isEmpty = () => !p.floating && p.doc.frames.every(isBlank);
  p.size = () => ({ width: p.doc.w, height: p.doc.h });

  p.exportStrip = () => {
    p.putDown();
    return exportStrip(p.doc);
  };
  p.exportPngBase64 = () => {
    const { strip } = p.exportStrip();
    return pngBase64(strip.width, strip.height, strip.data);
  };
  p.exportAnimation = () => p.exportStrip().animation;
  // PNG of each frame, or null for a frame equal to the saved one.
  p.exportFrames = () => {
    p.putDown();
    const { doc, baseline: b } = p;
    const sameSize = b && b.w === doc.w && b.h === doc.h;
    return doc.frames.map((f, i) => (sameSize && i < b.frames.length && framesEqual(f, b.frames[i]) ? null : pngBase64(doc.w, doc.h, f)));
  };

  p.loadNew(size);
  return p;
}
