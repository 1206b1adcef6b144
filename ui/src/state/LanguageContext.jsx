import { createContext, useCallback, useContext, useEffect, useMemo, useState } from 'react';
import { i18nTable } from './i18nTable.js';
import { storageChoice, storageSet } from './storage.js';

const KEY = 'gantrix.language';
const LanguageContext = createContext(null);

export const readLanguage = () => storageChoice(KEY, ['pl', 'en'], 'pl');

export function LanguageProvider({ children }) {
  const [language, setLanguage] = useState(readLanguage);
  useEffect(() => {
    storageSet(KEY, language);
  }, [language]);
  const value = useMemo(() => ({ language, setLanguage }), [language]);
  return <LanguageContext.Provider value={value}>{children}</LanguageContext.Provider>;
}

export function useLanguage() {
  const ctx = useContext(LanguageContext);
  if (!ctx) throw new Error('useLanguage must be used within LanguageProvider');
  return ctx;
}

// A key missing from the table is shown as the key itself.
export function translate(language, key) {
  return i18nTable[key]?.[language] ?? key;
}

export function useT() {
  const { language } = useLanguage();
  return useCallback((key) => translate(language, key), [language]);
}
