import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState } from 'react';
import { setSessionExpiredHandler, shopLogin, shopLogout, shopMe, shopRegister } from '../api/commands.js';
import { writeOnboardingPendingFor } from './appState.js';

const AuthContext = createContext(null);

export const sessionExpiredText = 'Sesja wygasła - zaloguj się ponownie.';
// The start-up check holds the interface no longer than this; past it the interface opens signed
// out while the check goes on, and its answer still signs the customer in.
export const startupCheckLimitMs = 1000;
export const startupTimeoutText = 'Serwer sklepu nie odpowiedział na czas. Spróbuj ponownie za chwilę.';

// The start-up check sent before the interface is first drawn (`beginStartupCheck`), taken over by
// the provider's first mount: when it has settled by then, the provider starts settled with it.
let early = null;

export function beginStartupCheck() {
  if (!early) {
    const check = { settled: false, customer: null, error: null };
    // The entry page may have sent it already (taken once: a later check asks again).
    const sent = globalThis.window?.__gantrixStartupCheck;
    if (sent) delete globalThis.window.__gantrixStartupCheck;
    check.promise = (sent ?? shopMe()).then(
      (me) => Object.assign(check, { settled: true, customer: me ?? null }),
      (err) => Object.assign(check, { settled: true, error: String(err) }),
    );
    early = check;
  }
  return early.promise;
}

export function AuthProvider({ children }) {
  const [first] = useState(() => early);
  const [customer, setCustomer] = useState(() => (first?.settled ? first.customer : null));
  const [loading, setLoading] = useState(() => !first?.settled);
  const [error, setError] = useState(() => (first?.settled ? first.error : null));

  // Bumped by every sign-in, sign-out and session expiry: a start-up answer that comes after one of
  // them is old news and changes nothing.
  const acted = useRef(0);

  useEffect(() => {
    let live = true;
    setSessionExpiredHandler(() => {
      acted.current += 1;
      setCustomer(null);
      setError(sessionExpiredText);
    });
    // The early check serves one mount; a later mount checks again.
    const taken = early && early === first;
    early = null;
    if (taken && first.settled) return () => setSessionExpiredHandler(null);
    const check = taken
      ? first.promise.then(() => {
          if (first.error !== null) throw first.error;
          return first.customer;
        })
      : shopMe();
    const before = acted.current;
    const current = () => live && acted.current === before;
    // Past the limit the interface opens as after a failed check.
    const timer = setTimeout(() => {
      if (!live) return;
      if (current()) setError(startupTimeoutText);
      setLoading(false);
    }, startupCheckLimitMs);
    check
      .then(
        (me) => {
          if (!current()) return;
          setCustomer(me ?? null);
          setError(null);
        },
        (err) => current() && setError(String(err)),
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
    acted.current += 1;
    setError(null);
    try {
      setCustomer(await shopLogin(email, password));
    } catch (err) {
      setError(String(err));
      throw err;
    }
  }, []);

  const register = useCallback(async (email, password) => {
    acted.current += 1;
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
    acted.current += 1;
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
