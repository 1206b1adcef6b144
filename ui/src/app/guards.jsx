// Questions before unsaved edits are lost: on a close request of the window and on
// in-app links.
import { useEffect, useRef } from 'react';
import { appWindow } from '../api/window.js';
import { ask } from '../widgets/ask.jsx';
import { readConfirmUnsavedOnClose } from '../state/appState.js';
import { useAnyDirty } from '../state/DirtyContext.jsx';

const TITLE = 'Niezapisane zmiany';
export const closeQuestion = 'Masz niezapisane zmiany w co najmniej jednym edytorze. Zamknąć appkę mimo to?';
const LEAVE_QUESTION =
  'Masz niezapisane zmiany, których nie ma na serwerze. Po wyjściu z tej strony znikną. Na pewno wyjść?';

function useLatest(value) {
  const ref = useRef(value);
  ref.current = value;
  return ref;
}

export function useCloseGuard() {
  const dirtyRef = useLatest(useAnyDirty());

  useEffect(() => {
    let unlisten = null;
    let gone = false;
    const handler = (event) => {
      if (!dirtyRef.current || !readConfirmUnsavedOnClose()) return;
      event.preventDefault();
      (async () => {
        try {
          if (await ask(closeQuestion, { title: TITLE, kind: 'warning' })) await appWindow.destroy();
        } catch {
          // the window stays open
        }
      })();
    };
    Promise.resolve()
      .then(() => appWindow.onCloseRequested(handler))
      .then(
        (fn) => {
          if (gone) fn?.();
          else unlisten = fn;
        },
        () => {},
      );
    return () => {
      gone = true;
      if (unlisten) Promise.resolve(unlisten()).catch(() => {});
    };
  }, [dirtyRef]);
}

export function useLinkGuard() {
  const dirtyRef = useLatest(useAnyDirty());

  useEffect(() => {
    const onClick = (e) => {
      if (!dirtyRef.current || e.button !== 0 || e.ctrlKey || e.metaKey || e.shiftKey) return;
      const anchor = e.target instanceof Element ? e.target.closest('a[href]') : null;
      if (!anchor) return;
      const href = anchor.getAttribute('href');
      if (!href.startsWith('#/') || anchor.getAttribute('target') === '_blank') return;
      if (href === window.location.hash) return;
      e.preventDefault();
      e.stopPropagation();
      ask(LEAVE_QUESTION, {
        title: TITLE,
        kind: 'warning',
        okLabel: 'Wyjdź bez zapisywania',
        cancelLabel: 'Zostań',
      }).then((yes) => {
        if (yes) window.location.hash = href;
      });
    };
    document.addEventListener('click', onClick, true);
    return () => document.removeEventListener('click', onClick, true);
  }, [dirtyRef]);
}

export function CloseGuard() {
  useCloseGuard();
  return null;
}

export function LinkGuard() {
  useLinkGuard();
  return null;
}
