// A workbench editor's copies: working, saved and server, the undo history, the stash of
// set-aside changes and the window keys; and the template actions of the picker.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useDirtyTracking } from '../../../state/DirtyContext.jsx';
import { rpReadTextFile, rpWriteTextFile } from '../../../api/commands.js';
import { open as openDialog, save as saveDialog } from '../../../api/dialog.js';
import { desktopDir } from '../../../api/path.js';
import { ask } from '../../../widgets/ask.jsx';
import { askText } from '../../../widgets/askText.jsx';
import { newHistory, observe, redo as redoStep, undo as undoStep } from './editHistory.js';
import { createTemplateActions, markedTemplate, userTemplatesStore } from './userTemplates.js';
import { pending, workbenchKey } from './workbench.js';

// onSaved, when given, runs after every save (the button and Ctrl+S alike).
export function useWorkbench({ serialize, active = true, onSaved }) {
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

  const savedHook = useRef(onSaved);
  savedHook.current = onSaved;
  const save = useCallback(() => {
    setSaved(working);
    savedHook.current?.();
  }, [working]);
  const sent = useCallback((value) => setServer(value), []);

  // Every copy and the undo history as `tidy` leaves them, in no undo step (a send made the
  // file hold what a copy noted as read otherwise, say). tidy gives back what it leaves alone.
  const settle = useCallback((tidy) => {
    const done = new Map();
    const t = (v) => {
      if (v === null) return v;
      if (!done.has(v)) done.set(v, tidy(v));
      return done.get(v);
    };
    const h = history.current;
    history.current = { ...h, past: h.past.map(t), future: h.future.map(t), prev: t(h.prev) };
    setWorking(t);
    setSaved(t);
    setServer(t);
  }, []);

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
    settle,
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

// The template picker of a workbench editor: the user templates under `storageKey`, the chosen
// template and the actions. `getTemplate`, `apply`, `textOf` and `currentText` come from the editor:
// the template of the working copy, putting a template in, a template's comparable text and the
// working copy's. The outside world (`io`) defaults to the real questions, dialogs and files.
export function useWorkbenchTemplates({ storageKey, templateOk, words, builtins = [], check, getTemplate, apply, setStatus, textOf, currentText, io }) {
  const live = useRef({});
  live.current = { templateOk, words, builtins, check: check ?? templateOk, getTemplate, apply, setStatus, io };
  const store = useMemo(() => userTemplatesStore(storageKey, (t) => live.current.templateOk(t)), [storageKey]);
  const [userTemplates, setUserTemplates] = useState(() => store.load());
  const [chosen, setChosen] = useState(null);
  live.current.chosen = chosen;

  const actions = useMemo(
    () =>
      createTemplateActions({
        store,
        get words() {
          return live.current.words;
        },
        get builtins() {
          return live.current.builtins;
        },
        check: (t) => live.current.check(t),
        getTemplate: () => live.current.getTemplate(),
        apply: (t, label) => live.current.apply(t, label),
        setStatus: (text) => live.current.setStatus(text),
        getChosen: () => live.current.chosen,
        setChosen,
        setUserTemplates,
        ask: (...a) => (live.current.io?.ask ?? ask)(...a),
        askText: (...a) => (live.current.io?.askText ?? askText)(...a),
        openDialog: (o) => (live.current.io?.openDialog ?? openDialog)(o),
        saveDialog: (o) => (live.current.io?.saveDialog ?? saveDialog)(o),
        desktopDir: () => (live.current.io?.desktopDir ?? desktopDir)(),
        readTextFile: (folder, file) => (live.current.io?.readTextFile ?? rpReadTextFile)(folder, file),
        writeTextFile: (folder, file, text) => (live.current.io?.writeTextFile ?? rpWriteTextFile)(folder, file, text),
      }),
    [store],
  );

  const marked = useMemo(
    () => (textOf ? markedTemplate({ chosen, builtins, userTemplates, textOf, current: currentText }) : chosen),
    [chosen, builtins, userTemplates, textOf, currentText],
  );

  return { ...actions, userTemplates, chosen, setChosen, marked };
}
