import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState } from 'react';

const DirtyContext = createContext(null);
const OUTSIDE = 'useDirtyTracking/useAnyDirty must be used within DirtyProvider';

let nextPageId = 0;

export function DirtyProvider({ children }) {
  const [dirty, setDirty] = useState(() => new Set());

  const setPageDirty = useCallback((pageId, flag) => {
    setDirty((prev) => {
      if (prev.has(pageId) === flag) return prev;
      const next = new Set(prev);
      if (flag) next.add(pageId);
      else next.delete(pageId);
      return next;
    });
  }, []);

  const value = useMemo(() => ({ anyDirty: dirty.size > 0, setPageDirty }), [dirty, setPageDirty]);
  return <DirtyContext.Provider value={value}>{children}</DirtyContext.Provider>;
}

function useDirtyContext() {
  const ctx = useContext(DirtyContext);
  if (!ctx) throw new Error(OUTSIDE);
  return ctx;
}

// A page reports on every render whether it holds unsaved edits.
export function useDirtyTracking(isDirty) {
  const { setPageDirty } = useDirtyContext();
  const idRef = useRef(null);
  if (idRef.current === null) idRef.current = `page-${nextPageId++}`;
  const flag = Boolean(isDirty);
  useEffect(() => {
    const id = idRef.current;
    setPageDirty(id, flag);
    return () => setPageDirty(id, false);
  }, [flag, setPageDirty]);
}

export function useAnyDirty() {
  return useDirtyContext().anyDirty;
}
