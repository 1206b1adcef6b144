// Operations on whole frames (each one undo entry) and a picture imported from a file.
import { autoOutline, autoShade, recolor } from './colorTools.js';
import { MAX_IMPORT, blankFrame, cropPicture, flipH, flipV, framesEqual, resample, rotate90 } from './frames.js';

// A picture cut to the largest size the painter imports.
function importable(picture) {
  if (picture.width <= MAX_IMPORT && picture.height <= MAX_IMPORT) return picture;
  const width = Math.min(MAX_IMPORT, picture.width);
  const height = Math.min(MAX_IMPORT, picture.height);
  return { width, height, data: cropPicture(picture, 0, 0, width, height) };
}

export function installFrameOps(p, { history, changed }) {
  const commit = (frame) => {
    if (frame) history.own(frame);
    history.record();
    changed();
  };

  // fn(frame, w, h) gives the new current frame; an unchanged one records nothing.
  const replaceCurrent = (fn) => {
    p.putDown();
    const { doc } = p;
    const out = fn(doc.frames[doc.current], doc.w, doc.h);
    if (!out || framesEqual(out, doc.frames[doc.current])) return false;
    doc.frames[doc.current] = out;
    commit(out);
    return true;
  };

  p.flipH = () => replaceCurrent(flipH);
  p.flipV = () => replaceCurrent(flipV);
  p.canRotate = () => p.doc.w === p.doc.h;
  p.rotate = () => replaceCurrent(rotate90);
  p.clearFrame = () => replaceCurrent((f, w, h) => blankFrame(w, h));
  p.autoOutline = () => replaceCurrent(autoOutline);
  p.autoShade = () => replaceCurrent(autoShade);

  p.recolor = (hex) => {
    p.putDown();
    const { doc } = p;
    const out = recolor(doc.frames, hex);
    if (out.every((f, i) => framesEqual(f, doc.frames[i]))) return false;
    doc.frames = out;
    commit(out[doc.current]);
    return true;
  };

  p.resize = (side) => {
    const { doc } = p;
    if (doc.w === side && doc.h === side) return false;
    p.putDown();
    p.selection = null;
    doc.frames = doc.frames.map((f) => resample(f, doc.w, doc.h, side, side));
    doc.w = side;
    doc.h = side;
    commit(null);
    return true;
  };

  // The document's size: the frame itself; smaller: a fragment to move; otherwise a new size.
  p.importPicture = (picture) => {
    const pic = importable(picture);
    p.putDown();
    const { doc } = p;
    if (pic.width === doc.w && pic.height === doc.h) {
      doc.frames[doc.current] = new Uint8ClampedArray(pic.data);
      commit(doc.frames[doc.current]);
      return 'frame';
    }
    if (pic.width <= doc.w && pic.height <= doc.h) {
      p.floating = { x: 0, y: 0, w: pic.width, h: pic.height, data: new Uint8ClampedArray(pic.data) };
      p.selection = { x: 0, y: 0, w: pic.width, h: pic.height };
      p.tool = 'select';
      changed();
      return 'floating';
    }
    p.selection = null;
    if (p.lockFrames) {
      // A fixed series keeps its frames: all take the picture's size, the current one is the picture.
      doc.frames = doc.frames.map((f, i) =>
        i === doc.current ? new Uint8ClampedArray(pic.data) : resample(f, doc.w, doc.h, pic.width, pic.height));
    } else {
      doc.frames = [new Uint8ClampedArray(pic.data)];
      doc.times = [doc.times[0]];
      doc.interpolate = false;
      doc.current = 0;
    }
    doc.w = pic.width;
    doc.h = pic.height;
    commit(doc.frames[doc.current]);
    return 'document';
  };
}
