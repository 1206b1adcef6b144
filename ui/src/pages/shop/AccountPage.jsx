import { LogOut } from 'lucide-react';
import { useState } from 'react';
import { shopChangePassword } from '../../api/commands.js';
import { useAuth } from '../../state/AuthContext.jsx';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import AuthForm, { PasswordField } from './AuthForm.jsx';
import { changeMismatchText } from './authRules.js';

function ChangePasswordCard() {
  const [current, setCurrent] = useState('');
  const [next, setNext] = useState('');
  const [repeat, setRepeat] = useState('');
  const [show, setShow] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState(null);
  const [saved, setSaved] = useState(false);

  const submit = async (e) => {
    e.preventDefault();
    setError(null);
    setSaved(false);
    if (next !== repeat) {
      setError(changeMismatchText);
      return;
    }
    setBusy(true);
    try {
      await shopChangePassword(current, next);
      setCurrent('');
      setNext('');
      setRepeat('');
      setSaved(true);
    } catch (err) {
      setError(String(err));
    } finally {
      setBusy(false);
    }
  };

  return (
    <form className="card form" onSubmit={submit}>
      <div className="card-title">Zmień hasło</div>
      <label>
        Aktualne hasło
        <PasswordField name="current" value={current} onChange={setCurrent} show={false} minLength={undefined} autoComplete="current-password" />
      </label>
      <label>
        Nowe hasło
        <PasswordField name="new" value={next} onChange={setNext} show={show} onToggle={() => setShow((s) => !s)} autoComplete="new-password" />
      </label>
      <label>
        Powtórz nowe hasło
        <PasswordField name="repeat" value={repeat} onChange={setRepeat} show={show} autoComplete="new-password" />
      </label>
      {error && <StatusMessage tone="error" text={error} onClose={() => setError(null)} />}
      {saved && !error && <StatusMessage text="Hasło zmienione." onClose={() => setSaved(false)} />}
      <button type="submit" className="auth-submit" disabled={busy}>
        {busy ? 'Zapisuję...' : 'Zmień hasło'}
      </button>
    </form>
  );
}

export default function AccountPage() {
  const { customer, logout } = useAuth();
  const [logoutError, setLogoutError] = useState(null);

  if (!customer) {
    return (
      <div className="page account-signin">
        <div className="account-signin-column">
          <h1>Konto</h1>
          <AuthForm />
        </div>
      </div>
    );
  }
  const signOut = () => logout().catch((err) => setLogoutError(String(err)));
  return (
    <div className="page account-page">
      <h1>Profil</h1>
      <div className="two-col">
        <div className="card account-card">
          <div className="card-title account-email">{customer.email}</div>
          <button type="button" className="account-logout" onClick={signOut}>
            <LogOut size={15} /> Wyloguj
          </button>
          {logoutError && <StatusMessage tone="error" text={logoutError} onClose={() => setLogoutError(null)} />}
        </div>
        <ChangePasswordCard />
      </div>
    </div>
  );
}
