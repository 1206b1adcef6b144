// The editor's painter and its document's life: loading, the picture to compare, dirtiness, the owner's handle.
import { useEffect, useImperativeHandle, useReducer, useRef, useState } from 'react';
import { decodeImage, loadPlainImage } from './imageIo.js';
import { createPainter } from './painter.js';

// One painter per mounted editor; each change of it renders the editor again.
export function usePainter(initialSize, lockFrames) {
  const painterRef = useRef(null);
  if (!painterRef.current) painterRef.current = createPainter({ size: initialSize, lockFrames });
  const p = painterRef.current;
  p.lockFrames = lockFrames;
  const [version, bump] = useReducer((n) => n + 1, 0);
  useEffect(() => p.subscribe(bump), [p]);
  return [p, version];
}

// Loading whenever the picture, its .mcmeta or the new size change; late loads are dropped.
// A loaded animation starts playing from its first tick.
export function useDocumentLoad(p, { initialDataUrl, initialMcmeta, initialSize }, { setPlaying, setTick }) {
  const [loadError, setLoadError] = useState(null);
  useEffect(() => {
    let live = true;
    setLoadError(null);
    if (!initialDataUrl) {
      p.loadNew(initialSize);
      setPlaying(false);
      return undefined;
    }
    decodeImage(initialDataUrl).then(
      (pic) => {
        if (!live) return;
        p.loadPicture(pic, initialMcmeta);
        setTick(0);
        setPlaying(p.doc.frames.length >= 2);
      },
      (err) => {
        if (live) setLoadError(String(err?.message ?? err));
      },
    );
    return () => {
      live = false;
    };
  }, [p, initialDataUrl, initialMcmeta, initialSize]);
  return [loadError, setLoadError];
}

export function useCompareImage(compareUrl) {
  const [compareImg, setCompareImg] = useState(null);
  useEffect(() => {
    if (!compareUrl) {
      setCompareImg(null);
      return undefined;
    }
    let live = true;
    loadPlainImage(compareUrl).then((img) => live && setCompareImg(img), () => live && setCompareImg(null));
    return () => {
      live = false;
    };
  }, [compareUrl]);
  return compareImg;
}

// Dirtiness is reported only when it changes; the handle gives the owner exports and the saved state.
export function useOwnerLink(ref, p, onDirtyChange) {
  const dirtyRef = useRef(false);
  const dirty = p.isDirty();
  useEffect(() => {
    if (dirty === dirtyRef.current) return;
    dirtyRef.current = dirty;
    onDirtyChange?.(dirty);
  });

  useImperativeHandle(
    ref,
    () => ({
      exportPngBase64: () => p.exportPngBase64(),
      exportAnimation: () => p.exportAnimation(),
      isEmpty: () => p.isEmpty(),
      size: () => p.size(),
      isDirty: () => p.isDirty(),
      markSaved: () => p.markSaved(),
      exportFrames: () => p.exportFrames(),
    }),
    [p],
  );
}
