import { createContext, useCallback, useContext, useEffect, useMemo, useState } from 'react';
import { setSessionExpiredHandler, shopLogin, shopLogout, shopMe, shopRegister } from '../api/commands.js';
import { writeOnboardingPendingFor } from './appState.js';

const AuthContext = createContext(null);

export const sessionExpiredText = 'Sesja wygasła - zaloguj się ponownie.';
// The start-up check never holds the interface longer than this.
export const startupCheckLimitMs = 15000;
export const startupTimeoutText = 'Serwer sklepu nie odpowiedział na czas. Spróbuj ponownie za chwilę.';

export function AuthProvider({ children }) {
  const [customer, setCustomer] = useState(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState(null);

  useEffect(() => {
    let live = true;
    let timer = null;
    const check = shopMe();
    setSessionExpiredHandler(() => {
      setCustomer(null);
      setError(sessionExpiredText);
    });
    const limit = new Promise((_, reject) => {
      timer = setTimeout(() => reject(startupTimeoutText), startupCheckLimitMs);
    });
    Promise.race([check, limit])
      .then(
        (me) => live && setCustomer(me ?? null),
        (err) => live && setError(String(err)),
      )
      .finally(() => {
        clearTimeout(timer);
        if (live) setLoading(false);
      });
    return () => {
      live = false;
      clearTimeout(timer);
      setSessionExpiredHandler(null);
    };
  }, []);

  const login = useCallback(async (email, password) => {
    setError(null);
    try {
      setCustomer(await shopLogin(email, password));
    } catch (err) {
      setError(String(err));
      throw err;
    }
  }, []);

  const register = useCallback(async (email, password) => {
    setError(null);
    try {
      const me = await shopRegister(email, password);
      writeOnboardingPendingFor(me?.id);
      setCustomer(me);
    } catch (err) {
      setError(String(err));
      throw err;
    }
  }, []);

  const logout = useCallback(async () => {
    await shopLogout();
    setCustomer(null);
  }, []);

  const clearError = useCallback(() => setError(null), []);

  const value = useMemo(
    () => ({ customer, loading, error, login, register, logout, clearError }),
    [customer, loading, error, login, register, logout, clearError],
  );
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth() {
  const ctx = useContext(AuthContext);
  if (!ctx) throw new Error('useAuth must be used within AuthProvider');
  return ctx;
}
