import { useState } from 'react';
import { Link } from 'react-router';
import { listEmbeddedJars, sftpUploadEmbeddedJar } from '../../api/commands.js';
import { markDeployed, writeLastDeploy } from '../../state/appState.js';
import { useProfiles } from '../../state/ProfilesContext.jsx';
import { useLoadOnMount } from '../../widgets/useLoadOnMount.js';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import { pluginIcon, pluginLabel } from '../../kits/plugins.js';
import { deploySuccessText, jarSizeText, selectedInOrder, sendJars } from './deploySend.js';
import ProfileSelect from '../../widgets/ProfileSelect.jsx';

function UploadStatus({ status }) {
  if (status === 'ok') return <span className="badge badge-on">wysłano</span>;
  if (status === 'error') return <span className="badge badge-error">błąd</span>;
  if (status === 'pending') return <span className="muted small">wysyłam...</span>;
  return null;
}

export default function DeployPage() {
  const { profiles, activeProfileId, setActiveProfileId } = useProfiles();
  const [jars, setJars] = useState([]);
  const [selected, setSelected] = useState(() => new Set());
  const [statuses, setStatuses] = useState({});
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState(null);

  useLoadOnMount([
    listEmbeddedJars,
    (list) => setJars(Array.isArray(list) ? list : []),
    (err) => setMessage({ text: String(err), tone: 'error' }),
  ]);

  const profile = profiles.find((p) => p.id === activeProfileId) ?? null;
  const serverChosen = Boolean(activeProfileId);

  const toggle = (id) =>
    setSelected((s) => {
      const next = new Set(s);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  const send = async () => {
    const ids = selectedInOrder(jars, selected);
    if (!serverChosen || ids.length === 0) return;
    const profileId = activeProfileId;
    const profileName = profile?.name ?? '';
    setBusy(true);
    setMessage(null);
    setStatuses(Object.fromEntries(ids.map((id) => [id, 'pending'])));
    const ok = await sendJars(ids, (id) => sftpUploadEmbeddedJar(profileId, id), {
      onStatus: (id, status) => setStatuses((s) => ({ ...s, [id]: status })),
      onMessage: (text) => setMessage({ text, tone: 'error' }),
    });
    setBusy(false);
    if (ok > 0) {
      markDeployed();
      writeLastDeploy({ at: new Date().toISOString(), profileName, count: ok });
      setMessage({ text: deploySuccessText(ok, ids.length), tone: 'status' });
    }
  };

  return (
    <div className="page deploy-page">
      <Link to="/tools" className="back-link">
        ← Twoje pluginy
      </Link>
      <h1>Wdrożenie</h1>
      <p className="muted">
        Wysyła pluginy wbudowane w appkę prosto do folderu <code>plugins/</code> na Twoim serwerze przez SFTP - nie
        potrzebujesz kodu źródłowego ani niczego budować. Po wysyłce zrestartuj serwer (albo <code>/reload</code>).
      </p>

      <div className="card deploy-target">
        <label className="deploy-target-label">
          Serwer docelowy
          <ProfileSelect
            profiles={profiles}
            value={activeProfileId}
            onChange={(e) => setActiveProfileId(e.target.value)}
            placeholder="Wybierz serwer..."
          />
        </label>
        {profiles.length === 0 && (
          <p className="muted">
            Najpierw dodaj serwer w <Link to="/servers">Serwery</Link> (host SFTP + dane logowania).
          </p>
        )}
      </div>

      <div className="row">
        <button type="button" disabled={jars.length === 0} onClick={() => setSelected(new Set(jars.map((j) => j.id)))}>
          Zaznacz wszystko
        </button>
        <button type="button" disabled={selected.size === 0} onClick={() => setSelected(new Set())}>
          Wyczyść
        </button>
      </div>

      <fieldset className="card deploy-list">
        <legend>Pluginy w appce ({jars.length})</legend>
        {jars.map((jar) => {
          const Icon = pluginIcon(jar.id);
          return (
            <label key={jar.id} className="deploy-row" data-plugin-id={jar.id}>
              <input type="checkbox" checked={selected.has(jar.id)} onChange={() => toggle(jar.id)} />
              {Icon && <Icon size={15} aria-hidden="true" />}
              <span className="deploy-row-label">{pluginLabel(jar.id)}</span>
              <UploadStatus status={statuses[jar.id]} />
              <span className="muted small deploy-row-size">{jarSizeText(jar.size)}</span>
            </label>
          );
        })}
      </fieldset>

      <div className="row">
        <button
          type="button"
          className="ci-publish deploy-send"
          disabled={busy || !serverChosen || selected.size === 0}
          onClick={send}
        >
          Wyślij zaznaczone ({selected.size})
        </button>
      </div>

      {message && <StatusMessage text={message.text} tone={message.tone} onClose={() => setMessage(null)} />}
    </div>
  );
}
