// Whether the mob has unsaved edits, told to the page as it changes and named when the page asks.
import { useLayoutEffect, useMemo, useRef } from 'react';
import { isUnsaved, unsavedQuestion } from './mobEditorModel.js';

export function useUnsavedState(state, stateRef, { isNew, onDirtyChange, leaveQuestion }) {
  const unsaved = useMemo(() => isUnsaved(state, isNew), [state.doc, state.texture, state.snapshot, state.painterDirty, isNew]); // eslint-disable-line react-hooks/exhaustive-deps

  // The unsaved state goes to the page whenever it changes, in the commit that shows it: the page
  // never holds a state the save button has left.
  const reported = useRef(undefined);
  useLayoutEffect(() => {
    if (reported.current === unsaved) return;
    reported.current = unsaved;
    onDirtyChange?.(unsaved);
  }, [unsaved, onDirtyChange]);

  // The page asks, before leaving, with the question that names what is unsaved.
  useLayoutEffect(() => {
    if (!leaveQuestion) return undefined;
    leaveQuestion.current = () => unsavedQuestion(stateRef.current, isNew);
    return () => { leaveQuestion.current = null; };
  }, [leaveQuestion, isNew, stateRef]);

  return unsaved;
}
