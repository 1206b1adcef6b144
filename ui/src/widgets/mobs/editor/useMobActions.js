// What the editor does to its texture and document: painter strokes taken in, texture operations,
// a grown texture, tab changes, the world preview and saving.
import { useEffect, useRef } from 'react';
import { saveTarget } from './mobEditorModel.js';
import { rgbaToDataUrl, report, texturePixels, textureOperation } from './mobEditorTexture.js';

const errorText = (e) => (typeof e === 'string' ? e : e?.message ? String(e.message) : String(e));

export function useMobActions(stateRef, dispatch, { resize, initial, isNew, existingIds, onSave }) {
  const initialId = useRef(initial?.mob?.id ?? null).current;
  const painterRef = useRef(null);

  // Unsaved painter strokes become the texture; returns the texture URL to use now.
  const takeStrokes = () => {
    const s = stateRef.current;
    const p = painterRef.current;
    if (!p || !s.painterDirty) return s.texture;
    const url = `data:image/png;base64,${p.exportPngBase64()}`;
    p.markSaved();
    dispatch({ type: 'setTexture', url });
    dispatch({ type: 'painterDirty', dirty: false });
    stateRef.current = { ...s, texture: url, painterDirty: false };
    return url;
  };

  const switchTab = (tab) => {
    if (stateRef.current.tab === 'texture' && tab !== 'texture') takeStrokes();
    dispatch({ type: 'tab', tab });
  };

  // A grown texture size redraws the image with its old pixels at the top left.
  useEffect(() => {
    if (!resize) return;
    const url = stateRef.current.texture;
    if (!url) { dispatch({ type: 'resizeDone' }); return; }
    texturePixels(url, resize.width, resize.height).then(
      (px) => dispatch({ type: 'setTexture', url: rgbaToDataUrl(resize.width, resize.height, px), clearResize: true }),
      () => dispatch({ type: 'resizeDone' }),
    );
  }, [resize, stateRef, dispatch]);

  const runTexture = async (kind, opts = {}) => {
    const url = takeStrokes();
    const s = stateRef.current;
    const { width, height } = s.doc.texture;
    let px;
    try {
      px = await texturePixels(url, width, height);
    } catch {
      return;
    }
    const r = textureOperation(kind, px, width, height, s.doc, opts);
    if (!r) return;
    dispatch({
      type: 'textureDoc',
      doc: r.doc,
      url: kind === 'style' ? undefined : rgbaToDataUrl(r.width, r.height, r.rgba),
      report: report(r.rgba, r.width, r.height),
    });
  };

  const save = async () => {
    const s = stateRef.current;
    if (s.saving) return;
    const target = saveTarget(s, { isNew, existingIds, initialId });
    if (target.error) { dispatch({ type: 'error', text: target.error }); return; }
    const url = takeStrokes();
    const mob = { ...stateRef.current.doc, id: target.id };
    const b64 = url ? url.slice(url.indexOf(',') + 1) : null;
    dispatch({ type: 'saving' });
    try {
      await onSave?.(mob, b64);
      dispatch({ type: 'saved', doc: mob });
      painterRef.current?.markSaved();
    } catch (e) {
      dispatch({ type: 'saveFailed', text: errorText(e) });
    }
  };

  const openPreview = () => { takeStrokes(); dispatch({ type: 'preview', open: true }); };

  return { painterRef, switchTab, runTexture, save, openPreview };
}
