import { useEffect, useState } from 'react';
import { Link, Navigate } from 'react-router';
import { ArrowRight, Server, Wrench, X } from 'lucide-react';
import { listEmbeddedJars, shopMyTickets } from '../../api/commands.js';
import {
  readLandingPage,
  readLastDeploy,
  readLastPath,
  readRecentTools,
  removeRecentTool,
  writeLastDeploy,
} from '../../state/appState.js';
import { useAuth } from '../../state/AuthContext.jsx';
import { useLanguage, useT } from '../../state/LanguageContext.jsx';
import { profileLabel, useProfiles } from '../../state/ProfilesContext.jsx';
import { allTools } from '../../kits/toolsRegistry.js';
import { useLoadOnMount } from '../../widgets/useLoadOnMount.js';
import { ask } from '../../widgets/ask.jsx';
import { DragScroll } from '../../widgets/DragScroll.jsx';
import {
  formatDeployTime,
  formatOpenedAt,
  pluginUpdateStatus,
  queryRconStatus,
  relativeTime,
  retestServer,
  serverStatusCache,
  testConnection,
  ticketSummary,
  uploadJars,
} from './dashboardStatus.js';

// Applies the landing-page setting each time the index route is shown.
export function LandingRoute() {
  const landing = readLandingPage();
  if (landing === 'tools') return <Navigate to="/tools" replace />;
  if (landing === 'last') {
    const last = readLastPath();
    if (last && last !== '/') return <Navigate to={last} replace />;
  }
  return <DashboardPage />;
}

function buildRecentTools() {
  const items = [];
  for (const entry of readRecentTools()) {
    const tool = allTools.find((t) => t.to === entry.path);
    if (tool) items.push({ tool, at: entry.at });
  }
  return items;
}

function useServerStatus() {
  const [status, setStatus] = useState(serverStatusCache.snapshot);
  useEffect(() => {
    setStatus(serverStatusCache.snapshot());
    return serverStatusCache.subscribe(setStatus);
  }, []);
  return status;
}

function RconPart({ rcon, t }) {
  if (!rcon) return null;
  if (rcon.state === 'loading') return <span className="muted">…</span>;
  if (rcon.state === 'error') return <span className="muted">{t('dashboard.rconUnavailable')}</span>;
  if (rcon.state !== 'ok') return null;
  return (
    <span>
      {rcon.players}/{rcon.max} {t('dashboard.players')}
      {rcon.tps !== null && rcon.tps !== undefined && ` · TPS ${rcon.tps.toFixed(1)}`}
    </span>
  );
}

export default function DashboardPage() {
  const t = useT();
  const { language } = useLanguage();
  const { customer } = useAuth();
  const { profiles, loading } = useProfiles();
  const status = useServerStatus();
  const [jars, setJars] = useState(null);
  const [tickets, setTickets] = useState(null);
  const [updating, setUpdating] = useState(null);
  const [updateErrors, setUpdateErrors] = useState({});
  const [lastDeploy, setLastDeploy] = useState(readLastDeploy);
  const [recent, setRecent] = useState(buildRecentTools);

  useLoadOnMount(
    [listEmbeddedJars, (list) => setJars(Array.isArray(list) ? list : null), () => setJars(null)],
    [shopMyTickets, (list) => setTickets(Array.isArray(list) ? list : null), () => setTickets(null)],
  );

  useEffect(() => {
    if (loading) return;
    const now = serverStatusCache.snapshot();
    for (const p of profiles) {
      if (!now.connections.has(p.id)) testConnection(p.id, p.remote_plugins_path);
      if (p.rcon_host && !now.rcon.has(p.id)) queryRconStatus(p.id);
    }
  }, [loading, profiles]);

  const updatePlugins = async (profile, outdated) => {
    const yes = await ask(
      `Wysłać ${outdated.length} zaktualizowanych pluginów na "${profile.name}"? Po wysyłce zrestartuj serwer (albo /reload), żeby je załadował.`,
      { title: 'Aktualizacja pluginów', kind: 'info' },
    );
    if (!yes) return;
    setUpdating(profile.id);
    setUpdateErrors((e) => ({ ...e, [profile.id]: '' }));
    const { uploaded, error } = await uploadJars(profile.id, outdated);
    if (error) setUpdateErrors((e) => ({ ...e, [profile.id]: error }));
    setUpdating(null);
    if (uploaded > 0) {
      const record = { at: new Date().toISOString(), profileName: profile.name, count: uploaded };
      writeLastDeploy(record);
      setLastDeploy(record);
    }
    testConnection(profile.id, profile.remote_plugins_path);
  };

  const removeRecent = (e, path) => {
    e.preventDefault();
    e.stopPropagation();
    removeRecentTool(path);
    setRecent((list) => list.filter((item) => item.tool.to !== path));
  };

  const summary = ticketSummary(tickets);
  const now = Date.now();

  return (
    <div className="page dashboard-page">
      <div className="hero-banner">
        <h1>
          {t('dashboard.welcome')}
          {customer?.email ? `, ${customer.email}` : ''}
        </h1>
      </div>

      <div className="stat-tiles">
        <Link to="/servers" className="stat-tile">
          <Server className="stat-tile-icon" size={22} strokeWidth={1.75} />
          <div>
            <div className="muted small">{t('dashboard.tile.servers')}</div>
            <div className="stat-tile-value">{loading ? '…' : profiles.length}</div>
          </div>
        </Link>
        <Link to="/tools" className="stat-tile">
          <Wrench className="stat-tile-icon" size={22} strokeWidth={1.75} />
          <div>
            <div className="muted small">{t('dashboard.tile.editors')}</div>
            <div className="stat-tile-value">{allTools.length}</div>
          </div>
        </Link>
      </div>

      {recent.length > 0 && (
        <>
          <h2 style={{ marginTop: 0 }}>{t('dashboard.recentTools')}</h2>
          <div className="card recent-tools-card">
            <DragScroll className="recent-tools">
              {recent.map(({ tool, at }) => {
                const Icon = tool.icon;
                return (
                  <Link
                    key={tool.to}
                    to={tool.to}
                    className="recent-tool"
                    title={at ? formatOpenedAt(at, language) : undefined}
                  >
                    <button
                      type="button"
                      className="recent-tool-remove"
                      title={t('dashboard.removeRecent')}
                      aria-label={t('dashboard.removeRecent')}
                      onClick={(e) => removeRecent(e, tool.to)}
                    >
                      <X size={12} strokeWidth={2.5} />
                    </button>
                    <span className="recent-tool-icon">
                      <Icon size={18} strokeWidth={1.75} />
                    </span>
                    <span className="recent-tool-text">
                      <span className="recent-tool-title">{tool.title}</span>
                      {at && (
                        <span className="recent-tool-time">
                          {t('dashboard.openedAgo')} {relativeTime(at, now, language)}
                        </span>
                      )}
                    </span>
                  </Link>
                );
              })}
            </DragScroll>
          </div>
        </>
      )}

      <h2>{t('dashboard.servers')}</h2>
      <div className="card dashboard-servers">
        {loading ? (
          <span className="muted">{t('dashboard.loading')}</span>
        ) : profiles.length === 0 ? (
          <div className="dashboard-server-row">
            <span className="muted">{t('dashboard.noServerYet')}</span>
            <Link to="/servers">
              <button type="button">{t('dashboard.addServer')}</button>
            </Link>
          </div>
        ) : (
          profiles.map((p) => {
            const conn = status.connections.get(p.id);
            const rcon = status.rcon.get(p.id);
            const { managed, outdated } = pluginUpdateStatus(conn, jars);
            const dot = !conn || conn.state === 'checking' ? 'idle' : conn.state;
            const updateError = updateErrors[p.id];
            return (
              <div key={p.id} className="dashboard-server-row">
                <div className="dashboard-server-info">
                  <div className="card-title">
                    <span className={`status-dot ${dot}`} />
                    {p.name}
                  </div>
                  <div className="muted small">{profileLabel(p)}</div>
                  <div className="server-meta">
                    {p.rcon_host ? <RconPart rcon={rcon} t={t} /> : null}
                    {conn?.state === 'ok' && managed > 0 ? (
                      outdated.length > 0 ? (
                        <span className="server-meta-warn">
                          {outdated.length} {t('dashboard.updatesAvailable')}
                        </span>
                      ) : (
                        <span className="server-meta-ok">{t('dashboard.updatesUpToDate')}</span>
                      )
                    ) : null}
                  </div>
                  {conn?.state === 'error' && <div className="error small">{conn.message}</div>}
                  {updateError ? <div className="error small">{updateError}</div> : null}
                </div>
                <div className="row dashboard-server-actions">
                  {outdated.length > 0 && (
                    <button
                      type="button"
                      className="buy-button"
                      disabled={updating === p.id}
                      onClick={() => updatePlugins(p, outdated)}
                    >
                      {updating === p.id ? t('dashboard.updating') : `${t('dashboard.update')} (${outdated.length})`}
                    </button>
                  )}
                  <button type="button" disabled={conn?.state === 'checking'} onClick={() => retestServer(p)}>
                    {conn?.state === 'checking' ? t('dashboard.testing') : t('dashboard.testConnection')}
                  </button>
                </div>
              </div>
            );
          })
        )}
      </div>

      <div className="two-col" style={{ marginTop: '1.5rem' }}>
        <div className="card">
          <div className="card-title">{t('dashboard.lastDeploy')}</div>
          {lastDeploy ? (
            <p className="dashboard-last-deploy">
              {formatDeployTime(lastDeploy.at, language)}
              {lastDeploy.profileName ? ` · ${lastDeploy.profileName}` : ''}
              {` · ${lastDeploy.count} ${t('dashboard.pluginsCount')}`}
            </p>
          ) : (
            <p className="muted small">{t('dashboard.noDeployYet')}</p>
          )}
          <Link to="/deploy" className="card-link">
            {t('dashboard.goToDeploy')} <ArrowRight size={14} strokeWidth={2} />
          </Link>
        </div>
        <div className="card">
          <div className="card-title">{t('dashboard.support')}</div>
          {summary.answered > 0 ? (
            <p>
              <span className="server-meta-warn">{summary.answered}</span> {t('dashboard.ticketsAnswered')}
            </p>
          ) : summary.open > 0 ? (
            <p>
              {summary.open} {t('dashboard.ticketsOpen')}
            </p>
          ) : (
            <p className="muted small">{t('dashboard.noTickets')}</p>
          )}
          <Link to="/support" className="card-link">
            {t('dashboard.openSupport')} <ArrowRight size={14} strokeWidth={2} />
          </Link>
        </div>
      </div>
    </div>
  );
}
