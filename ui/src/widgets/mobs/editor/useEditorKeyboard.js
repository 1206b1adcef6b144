// The editor's window keys: shortcuts become actions, a held Ctrl suspends snapping.
import { useEffect } from 'react';
import { isTypingTarget, keyAction } from './mobEditorKeys.js';

export function useEditorKeyboard(stateRef, dispatch) {
  useEffect(() => {
    const down = (e) => {
      const s = stateRef.current;
      if (s.previewOpen) return;
      if (e.key === 'Control') dispatch({ type: 'ctrl', down: true });
      const action = keyAction(e, { tab: s.tab, preview: s.previewOpen, typing: isTypingTarget(e.target) || isTypingTarget(document.activeElement) });
      if (!action) return;
      e.preventDefault();
      dispatch(action);
    };
    const up = (e) => { if (e.key === 'Control') dispatch({ type: 'ctrl', down: false }); };
    const blur = () => dispatch({ type: 'ctrl', down: false });
    window.addEventListener('keydown', down);
    window.addEventListener('keyup', up);
    window.addEventListener('blur', blur);
    return () => {
      window.removeEventListener('keydown', down);
      window.removeEventListener('keyup', up);
      window.removeEventListener('blur', blur);
    };
  }, [stateRef, dispatch]);
}
