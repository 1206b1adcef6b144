import { createContext, useContext, useEffect, useMemo, useState } from 'react';
import { storageChoice, storageSet } from './storage.js';

const THEME_KEY = 'gantrix.theme';
const ACCENT_KEY = 'gantrix.accent';
const ThemeContext = createContext(null);

export const readTheme = () => storageChoice(THEME_KEY, ['light', 'dark', 'system'], 'system');
export const readAccent = () => storageChoice(ACCENT_KEY, ['green', 'purple'], 'green');

export function ThemeProvider({ children }) {
  const [theme, setTheme] = useState(readTheme);
  const [accent, setAccent] = useState(readAccent);

  useEffect(() => {
    const root = document.documentElement;
    if (theme === 'system') root.removeAttribute('data-theme');
    else root.setAttribute('data-theme', theme);
    storageSet(THEME_KEY, theme);
  }, [theme]);

  useEffect(() => {
    document.documentElement.setAttribute('data-accent', accent);
    storageSet(ACCENT_KEY, accent);
  }, [accent]);

  const value = useMemo(() => ({ theme, setTheme, accent, setAccent }), [theme, accent]);
  return <ThemeContext.Provider value={value}>{children}</ThemeContext.Provider>;
}

export function useTheme() {
  const ctx = useContext(ThemeContext);
  if (!ctx) throw new Error('useTheme must be used within ThemeProvider');
  return ctx;
}
