import { createContext, useContext, useEffect, useMemo, useState } from 'react';
import { storageGet, storageSet } from '../state/storage.js';

const KEY = 'gantrix.sidebarCollapsed';
const SidebarContext = createContext(null);

export const readSidebarCollapsed = () => storageGet(KEY) === '1';

export function SidebarProvider({ children }) {
  const [collapsed, setCollapsed] = useState(readSidebarCollapsed);
  useEffect(() => {
    storageSet(KEY, collapsed ? '1' : '0');
  }, [collapsed]);
  const value = useMemo(() => ({ collapsed, setCollapsed }), [collapsed]);
  return <SidebarContext.Provider value={value}>{children}</SidebarContext.Provider>;
}

export function useSidebar() {
  const ctx = useContext(SidebarContext);
  if (!ctx) throw new Error('useSidebar must be used within SidebarProvider');
  return ctx;
}
