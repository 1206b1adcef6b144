import { useState } from 'react';
import { Cloud, HardDrive, Plus, Server } from 'lucide-react';
import { deleteProfile, saveProfile, sftpListDir } from '../../api/commands.js';
import { open } from '../../api/dialog.js';
import { profileLabel, useProfiles } from '../../state/ProfilesContext.jsx';
import { ask } from '../../widgets/ask.jsx';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import { NumberInput } from '../../widgets/NumberInput.jsx';
import { blankForm, formError, portBounds, formFromProfile, normaliseFolder, profileFromForm, secretsFromForm } from './serverForm.js';

const STATE_TEXT = {
  idle: 'Nie sprawdzono',
  checking: 'Sprawdzam...',
  ok: 'Połączono',
  error: 'Błąd połączenia',
};
const KEEP = '(zostaw puste, aby nie zmieniać)';

export default function ServersPage() {
  const { profiles, loading, refresh, activeProfileId } = useProfiles();
  const [form, setForm] = useState(blankForm);
  const [formOpen, setFormOpen] = useState(false);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState(null);
  const [tests, setTests] = useState({});

  const set = (key) => (e) => {
    const value = e.target.type === 'number' ? Number(e.target.value) : e.target.value;
    setForm((f) => ({ ...f, [key]: value }));
  };
  const openBlank = () => {
    setForm(blankForm());
    setFormOpen(true);
  };
  const openEdit = (p) => {
    setForm(formFromProfile(p));
    setFormOpen(true);
  };
  const cancel = () => {
    setForm(blankForm());
    setFormOpen(false);
  };

  const chooseFolder = async () => {
    try {
      const picked = await open({
        directory: true,
        multiple: false,
        title: 'Wybierz folder serwera (ten z plikiem server.properties)',
      });
      if (typeof picked === 'string' && picked) setForm((f) => ({ ...f, local_path: normaliseFolder(picked) }));
    } catch (err) {
      setError(String(err));
    }
  };

  const onSubmit = async (e) => {
    e.preventDefault();
    const refusal = formError(form, profiles);
    if (refusal) {
      setError(refusal);
      return;
    }
    setSaving(true);
    setError(null);
    try {
      const { sftpSecret, rconSecret } = secretsFromForm(form);
      await saveProfile(profileFromForm(form, () => crypto.randomUUID()), sftpSecret, rconSecret);
      await refresh();
      setForm(blankForm());
      setFormOpen(false);
    } catch (err) {
      setError(String(err));
    } finally {
      setSaving(false);
    }
  };

  const test = async (p) => {
    setTests((s) => ({ ...s, [p.id]: { state: 'checking' } }));
    try {
      await sftpListDir(p.id, p.remote_plugins_path);
      setTests((s) => ({ ...s, [p.id]: { state: 'ok' } }));
    } catch (err) {
      setTests((s) => ({ ...s, [p.id]: { state: 'error', message: String(err) } }));
    }
  };

  const remove = async (p) => {
    const yes = await ask(
      `Usunąć profil „${p.name}"? Będziesz musiał wpisać dane logowania SFTP/RCON od nowa - tej operacji nie da się cofnąć.`,
      { title: 'Usunąć profil serwera?', kind: 'warning' },
    );
    if (!yes) return;
    try {
      await deleteProfile(p.id);
      await refresh();
    } catch (err) {
      setError(String(err));
    }
  };

  const editing = Boolean(form.id);
  const local = form.kind === 'Local';

  return (
    <div className="page servers-page">
      <h1>Serwery</h1>
      <p className="muted">
        Serwer w internecie (SFTP do wysyłki configów, RCON do przeładowania pluginu) albo serwer na tym komputerze
        (appka zapisuje pliki prosto w jego folderze).
      </p>
      <div className="row" style={{ justifyContent: 'space-between' }}>
        <h2 style={{ margin: 0 }}>Twoje serwery</h2>
        {!formOpen && (
          <button type="button" onClick={openBlank}>
            <Plus size={14} strokeWidth={2} /> Dodaj serwer
          </button>
        )}
      </div>

      {error && !formOpen && <StatusMessage tone="error" text={error} onClose={() => setError(null)} />}

      {loading && <p className="muted">Ładowanie...</p>}
      {!loading && profiles.length === 0 && (
        <div className="card server-empty">
          <Server size={28} strokeWidth={1.5} className="muted" />
          <div className="card-title">Nie masz jeszcze żadnego serwera</div>
          <p className="muted small">Dodaj pierwszy serwer, żeby zacząć wysyłać na niego configi i pluginy z edytorów.</p>
          {!formOpen && (
            <button type="button" onClick={openBlank}>
              <Plus size={14} strokeWidth={2} /> Dodaj pierwszy serwer
            </button>
          )}
        </div>
      )}
      {profiles.length > 0 && (
        <div className="card-grid server-grid">
          {profiles.map((p) => {
            const st = tests[p.id] ?? { state: 'idle' };
            const dot = st.state === 'checking' ? 'idle' : st.state;
            const active = p.id === activeProfileId;
            return (
              <div key={p.id} className={active ? 'card server-card is-active' : 'card server-card'}>
                <div className="server-card-head">
                  <span className="server-card-icon">
                    {p.kind === 'Local' ? <HardDrive size={18} strokeWidth={1.75} /> : <Cloud size={18} strokeWidth={1.75} />}
                  </span>
                  <div style={{ flex: 1, minWidth: 0 }}>
                    <div className="card-title">{p.name}</div>
                    <div className="muted small">{profileLabel(p)}</div>
                  </div>
                  {active && <span className="badge badge-on">Aktywny</span>}
                </div>
                {p.rcon_host && (
                  <div className="small">
                    RCON: {p.rcon_host}:{p.rcon_port}
                  </div>
                )}
                <div className="row server-card-status">
                  <span className={`status-dot ${dot}`} />
                  <span className="small">{STATE_TEXT[st.state]}</span>
                </div>
                {st.state === 'error' && st.message && <div className="error small">{st.message}</div>}
                <div className="row">
                  <button type="button" disabled={st.state === 'checking'} onClick={() => test(p)}>
                    {st.state === 'checking' ? 'Sprawdzam...' : 'Testuj połączenie'}
                  </button>
                  <button type="button" onClick={() => openEdit(p)}>
                    Edytuj
                  </button>
                  <button type="button" onClick={() => remove(p)}>
                    Usuń
                  </button>
                </div>
              </div>
            );
          })}
        </div>
      )}

      {formOpen && (
        <form className="card form server-form" onSubmit={onSubmit}>
          <h2>{editing ? 'Edytuj profil' : 'Nowy profil'}</h2>
          <label>
            Nazwa
            <input name="name" required value={form.name} onChange={set('name')} />
          </label>
          <label>
            Gdzie jest serwer?
            <select name="kind" value={form.kind} onChange={set('kind')}>
              <option value="Remote">W internecie (SFTP)</option>
              <option value="Local">Na tym komputerze (folder)</option>
            </select>
          </label>
          {local ? (
            <fieldset>
              <legend>Folder serwera</legend>
              <div className="row">
                <input
                  name="local_path"
                  readOnly
                  value={form.local_path}
                  placeholder="np. C:/Users/.../Desktop/Serwer"
                  style={{ flex: 1 }}
                />
                <button type="button" onClick={chooseFolder}>
                  Wybierz folder
                </button>
              </div>
              <p className="muted small">
                Wskaż folder, w którym jest plik server.properties. Pluginy i ich configi są w jego podfolderze plugins.
              </p>
            </fieldset>
          ) : (
            <fieldset>
              <legend>SFTP</legend>
              <label>
                Host
                <input name="sftp_host" required value={form.sftp_host} onChange={set('sftp_host')} />
              </label>
              <label>
                Port
                <NumberInput name="sftp_port" {...portBounds} value={form.sftp_port} fallback={0} onValue={(v) => setForm((f) => ({ ...f, sftp_port: v }))} />
              </label>
              <label>
                Użytkownik
                <input name="sftp_username" required value={form.sftp_username} onChange={set('sftp_username')} />
              </label>
              <label>
                Metoda logowania
                <select name="auth_method" value={form.auth_method} onChange={set('auth_method')}>
                  <option value="Password">Hasło</option>
                  <option value="PrivateKey">Klucz prywatny</option>
                </select>
              </label>
              {form.auth_method === 'PrivateKey' ? (
                <>
                  <label>
                    Ścieżka do klucza prywatnego
                    <input name="private_key_path" value={form.private_key_path} onChange={set('private_key_path')} />
                  </label>
                  <label>
                    Hasło klucza (opcjonalne)
                    <input name="sftpSecret" type="password" value={form.sftpSecret} onChange={set('sftpSecret')} />
                  </label>
                </>
              ) : (
                <label>
                  {`Hasło ${editing ? KEEP : ''}`}
                  <input name="sftpSecret" type="password" value={form.sftpSecret} onChange={set('sftpSecret')} />
                </label>
              )}
              <label>
                Zdalna ścieżka do folderu plugins
                <input
                  name="remote_plugins_path"
                  required
                  value={form.remote_plugins_path}
                  onChange={set('remote_plugins_path')}
                />
              </label>
            </fieldset>
          )}
          <fieldset>
            <legend>{`RCON ${local ? '(opcjonalne)' : ''}`}</legend>
            {local && (
              <p className="muted small">Bez RCON przyciski „przeładuj” podpowiedzą komendę do wpisania w konsoli serwera.</p>
            )}
            <label>
              Host
              <input
                name="rcon_host"
                value={form.rcon_host}
                onChange={set('rcon_host')}
                placeholder={local ? 'np. 127.0.0.1' : undefined}
              />
            </label>
            <label>
              Port
              <NumberInput name="rcon_port" {...portBounds} value={form.rcon_port} fallback={0} onValue={(v) => setForm((f) => ({ ...f, rcon_port: v }))} />
            </label>
            <label>
              {`Hasło ${editing ? KEEP : ''}`}
              <input name="rconSecret" type="password" value={form.rconSecret} onChange={set('rconSecret')} />
            </label>
          </fieldset>
          {error && <StatusMessage tone="error" text={error} onClose={() => setError(null)} />}
          <div className="row">
            <button type="submit" disabled={saving}>
              {saving ? 'Zapisuję...' : 'Zapisz profil'}
            </button>
            <button type="button" onClick={cancel}>
              Anuluj
            </button>
          </div>
        </form>
      )}
    </div>
  );
}
