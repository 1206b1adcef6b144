import { Eye, EyeOff } from 'lucide-react';
import { useId, useState } from 'react';
import { shopForgotPassword, shopResetPassword } from '../../api/commands.js';
import { useAuth } from '../../state/AuthContext.jsx';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import { authFormError, authModes } from './authRules.js';
import { LegalDocument } from './legalDocuments.jsx';

export const forgotSentText =
  'Jeśli konto z tym adresem istnieje, wysłaliśmy kod na e-mail (ważny 30 minut). Wklej go poniżej razem z nowym hasłem.';
export const resetDoneText = 'Hasło zostało zmienione - możesz się teraz zalogować.';

// A password input with the show/hide toggle inside its right end.
export function PasswordField({ id, value, onChange, show, onToggle, autoComplete, required = true, minLength = 8, name }) {
  return (
    <div className="auth-password-field">
      <input
        id={id}
        type={show ? 'text' : 'password'}
        name={name}
        value={value}
        onChange={(e) => onChange(e.target.value)}
        required={required}
        minLength={minLength}
        autoComplete={autoComplete}
      />
      {onToggle && (
        <button
          type="button"
          className="auth-password-toggle"
          title={show ? 'Ukryj hasło' : 'Pokaż hasło'}
          aria-label={show ? 'Ukryj hasło' : 'Pokaż hasło'}
          onClick={onToggle}
        >
          {show ? <EyeOff size={16} /> : <Eye size={16} />}
        </button>
      )}
    </div>
  );
}

export function LegalDialog({ kind, onClose }) {
  return (
    <div className="modal-overlay" onClick={onClose}>
      <div className="modal card legal-modal" role="dialog" aria-modal="true" onClick={(e) => e.stopPropagation()}>
        <LegalDocument kind={kind} />
        <div className="row legal-modal-buttons">
          <button type="button" onClick={onClose}>
            Zamknij
          </button>
        </div>
      </div>
    </div>
  );
}

export default function AuthForm() {
  const { login, register, error, clearError } = useAuth();
  const [mode, setMode] = useState('login');
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [repeat, setRepeat] = useState('');
  const [accepted, setAccepted] = useState(false);
  const [legal, setLegal] = useState(null);
  const [code, setCode] = useState('');
  const [show, setShow] = useState(false);
  const [busy, setBusy] = useState(false);
  const [formError, setFormError] = useState(null);
  const [notice, setNotice] = useState(null);
  const passwordId = useId();

  const switchMode = (next) => {
    setMode(next);
    setPassword('');
    setRepeat('');
    setCode('');
    setFormError(null);
    setNotice(null);
  };

  const submit = async (e) => {
    e.preventDefault();
    setFormError(null);
    setNotice(null);
    const refused = authFormError(mode, { password, repeat, accepted });
    if (refused) {
      setFormError(refused);
      return;
    }
    setBusy(true);
    try {
      if (mode === 'login') await login(email, password);
      else if (mode === 'register') await register(email, password);
      else if (mode === 'forgot') {
        await shopForgotPassword(email);
        setMode('reset');
        setNotice(forgotSentText);
      } else {
        await shopResetPassword(code.trim(), password);
        switchMode('login');
        setNotice(resetDoneText);
      }
    } catch (err) {
      if (mode === 'forgot' || mode === 'reset') setFormError(String(err));
    } finally {
      setBusy(false);
    }
  };

  const texts = authModes[mode];
  const shownError = formError ?? error;
  const closeError = () => (formError ? setFormError(null) : clearError());
  const toggle = () => setShow((s) => !s);
  const needsEmail = mode !== 'reset';
  const needsPassword = mode !== 'forgot';
  const needsRepeat = mode === 'register' || mode === 'reset';

  return (
    <form className="card form auth-form" onSubmit={submit} data-mode={mode}>
      <div className="card-title">{texts.title}</div>
      <p className="auth-card-subtitle">{texts.subtitle}</p>
      {needsEmail && (
        <label>
          E-mail
          <input type="email" name="email" value={email} onChange={(e) => setEmail(e.target.value)} required autoComplete="email" />
        </label>
      )}
      {mode === 'reset' && (
        <label>
          Kod z maila
          <input
            type="text"
            name="code"
            value={code}
            onChange={(e) => setCode(e.target.value)}
            required
            placeholder="wklej kod z wiadomości e-mail"
          />
        </label>
      )}
      {needsPassword && (
        <div className="auth-field">
          <span className="auth-label-row">
            <label htmlFor={passwordId}>{mode === 'reset' ? 'Nowe hasło' : 'Hasło'}</label>
            {mode === 'login' && (
              <button type="button" className="auth-inline-link" onClick={() => switchMode('forgot')}>
                Zapomniałem hasła
              </button>
            )}
          </span>
          <PasswordField
            id={passwordId}
            name="password"
            value={password}
            onChange={setPassword}
            show={show}
            onToggle={toggle}
            autoComplete={mode === 'login' ? 'current-password' : 'new-password'}
          />
        </div>
      )}
      {needsRepeat && (
        <>
          <label>
            Powtórz hasło
            <PasswordField name="repeat" value={repeat} onChange={setRepeat} show={show} autoComplete="new-password" />
          </label>
          <p className="muted small auth-hint">Minimum 8 znaków.</p>
        </>
      )}
      {mode === 'register' && (
        <label className="checkbox auth-accept">
          <input type="checkbox" checked={accepted} onChange={(e) => setAccepted(e.target.checked)} />
          <span>
            Akceptuję{' '}
            <button type="button" className="link-btn" onClick={(e) => (e.preventDefault(), setLegal('terms'))}>
              Regulamin
            </button>{' '}
            i{' '}
            <button type="button" className="link-btn" onClick={(e) => (e.preventDefault(), setLegal('privacy'))}>
              Politykę Prywatności
            </button>
            .
          </span>
        </label>
      )}
      {shownError && <StatusMessage tone="error" text={shownError} onClose={closeError} />}
      {notice && <StatusMessage text={notice} onClose={() => setNotice(null)} />}
      <button type="submit" className="auth-submit" disabled={busy}>
        {busy ? 'Chwila...' : texts.submit}
      </button>
      <p className="auth-switch-line">
        {mode === 'login' && (
          <>
            Nie masz konta?{' '}
            <button type="button" className="auth-mode-link" onClick={() => switchMode('register')}>
              Zarejestruj się
            </button>
          </>
        )}
        {mode === 'register' && (
          <>
            Masz już konto?{' '}
            <button type="button" className="auth-mode-link" onClick={() => switchMode('login')}>
              Zaloguj się
            </button>
          </>
        )}
        {(mode === 'forgot' || mode === 'reset') && (
          <button type="button" className="auth-mode-link" onClick={() => switchMode('login')}>
            Wróć do logowania
          </button>
        )}
      </p>
      {legal && <LegalDialog kind={legal} onClose={() => setLegal(null)} />}
    </form>
  );
}
