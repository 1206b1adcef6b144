// A workbench editor's copies: working, saved and server, the undo history, the stash of
// set-aside changes and the window keys.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useDirtyTracking } from '../../../app/DirtyContext.jsx';
import { newHistory, observe, redo as redoStep, undo as undoStep } from './editHistory.js';
import { pending, workbenchKey } from './workbench.js';

export function useWorkbench({ serialize, active = true }) {
  const [working, setWorking] = useState(null);
  const [saved, setSaved] = useState(null);
  const [server, setServer] = useState(null);
  const [stash, setStash] = useState(null);
  const history = useRef(newHistory(null));
  const [, setTick] = useState(0);

  // The history follows every change of the working copy.
  useEffect(() => {
    history.current = observe(history.current, working, Date.now());
    setTick((n) => n + 1);
  }, [working]);

  const { unsaved, unsent } = useMemo(() => pending({ serialize, working, saved, server }), [serialize, working, saved, server]);
  useDirtyTracking(active && working !== null && (unsaved || unsent));

  const loaded = useCallback((value, fromServer) => {
    history.current = newHistory(value);
    setWorking(value);
    setSaved(value);
    setServer(fromServer ? value : null);
  }, []);

  const save = useCallback(() => setSaved(working), [working]);
  const sent = useCallback((value) => setServer(value), []);

  const undo = useCallback(() => {
    const r = undoStep(history.current, working);
    if (!r) return;
    history.current = r.history;
    setWorking(r.current);
  }, [working]);
  const redo = useCallback(() => {
    const r = redoStep(history.current, working);
    if (!r) return;
    history.current = r.history;
    setWorking(r.current);
  }, [working]);

  const setAside = useCallback(() => setStash({ working, saved }), [working, saved]);
  const restoreStash = useCallback(() => {
    if (!stash) return;
    setWorking(stash.working);
    setSaved(stash.saved);
    setStash(null);
  }, [stash]);
  const dropStash = useCallback(() => setStash(null), []);

  const keys = useRef({ save, undo, redo, unsaved });
  keys.current = { save, undo, redo, unsaved };
  useEffect(() => {
    if (!active) return undefined;
    const onKey = (e) => {
      const what = workbenchKey(e);
      if (!what) return;
      e.preventDefault();
      if (what === 'save') {
        if (keys.current.unsaved) keys.current.save();
      } else keys.current[what]();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [active]);

  return {
    working,
    setWorking,
    saved,
    server,
    unsaved,
    unsent,
    loaded,
    save,
    sent,
    undo,
    redo,
    canUndo: history.current.past.length > 0,
    canRedo: history.current.future.length > 0,
    stash,
    setAside,
    restoreStash,
    dropStash,
  };
}
