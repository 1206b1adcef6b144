import { lazy, Suspense, useState } from 'react';
import { Link } from 'react-router';
import { X } from 'lucide-react';
import { shopCatalog } from '../../api/commands.js';
import { allTools } from '../../kits/toolsRegistry.js';
import { useLoadOnMount } from '../../widgets/useLoadOnMount.js';
import { ecosystemPlugins, ecosystemSetups, needsCore } from './ecosystemData.js';
import {
  editorRoute,
  incomingEdges,
  lonePluginText,
  outgoingEdges,
  pluginDescription,
  setupRole,
  setupSummaryText,
} from './ecosystemGraph.js';

const EcosystemGraph = lazy(() => import('./EcosystemGraph.jsx'));

const setupFilter = (id) => `setup:${id}`;

export function EcosystemPluginPanel({ id, plugin, description, setupRole: role, onClose, onSelect }) {
  const outgoing = outgoingEdges(id);
  const incoming = incomingEdges(id);
  const route = editorRoute(id, allTools);
  const label = (pid) => ecosystemPlugins[pid]?.label ?? pid;
  return (
    <div className="card eco-panel">
      <div className="eco-panel-head">
        <h2>{plugin?.label ?? id}</h2>
        <button type="button" className="ci-trash" aria-label="Zamknij" onClick={onClose}>
          <X size={16} />
        </button>
      </div>
      {needsCore(id) && <span className="badge">Wymaga Core</span>}
      {description && <p className="eco-panel-description">{description}</p>}
      {role && (
        <section>
          <h3>W zestawie {role.label}</h3>
          <p className="muted">{role.why ?? `Nie należy do zestawu ${role.label}.`}</p>
        </section>
      )}
      {outgoing.length + incoming.length > 0 ? (
        <section>
          <h3>Połączenia</h3>
          {outgoing.map((e) => (
            <div key={`out:${e.to}`} className="eco-connection">
              <button type="button" className="link-btn" onClick={() => onSelect(e.to)}>
                → {label(e.to)}
              </button>
              <p className="muted small">{e.long}</p>
            </div>
          ))}
          {incoming.map((e) => (
            <div key={`in:${e.from}`} className="eco-connection">
              <button type="button" className="link-btn" onClick={() => onSelect(e.from)}>
                ← {label(e.from)}
              </button>
              <p className="muted small">{e.long}</p>
            </div>
          ))}
          <p className="muted small">
            Każdy z tych pluginów działa też osobno - połączenie to dodatkowa funkcja, gdy masz oba.
          </p>
        </section>
      ) : (
        <p className="muted">{lonePluginText(id)}</p>
      )}
      {route && (
        <Link to={route} className="button-link">
          Otwórz edytor
        </Link>
      )}
    </div>
  );
}

export function EcosystemSetupCard({ setup, plugins, onSelect }) {
  return (
    <div className="card eco-setup">
      <h2>Zestaw {setup.label}</h2>
      <p className="muted">{setupSummaryText(setup)}</p>
      {setup.plugins.map((p) => (
        <button key={p.id} type="button" className="eco-setup-plugin" onClick={() => onSelect(p.id)}>
          <span className="card-title">{plugins[p.id]?.label ?? p.id}</span>
          <span className="muted small">{p.why}</span>
        </button>
      ))}
    </div>
  );
}

export default function EcosystemPage() {
  const [filter, setFilter] = useState('all');
  const [selectedId, setSelectedId] = useState(null);
  const [catalog, setCatalog] = useState(null);

  useLoadOnMount([shopCatalog, (c) => setCatalog(c ?? null), () => setCatalog(null)]);

  const setup = ecosystemSetups.find((s) => setupFilter(s.id) === filter) ?? null;
  const tree = setup ? { hub: setup.hub, categories: setup.categories } : null;
  const choose = (next) => {
    setFilter(next);
    setSelectedId(null);
  };

  let side;
  if (selectedId) {
    side = (
      <EcosystemPluginPanel
        id={selectedId}
        plugin={ecosystemPlugins[selectedId]}
        description={pluginDescription(selectedId, catalog, allTools)}
        setupRole={setupRole(setup, selectedId)}
        onClose={() => setSelectedId(null)}
        onSelect={setSelectedId}
      />
    );
  } else if (setup) {
    side = <EcosystemSetupCard setup={setup} plugins={ecosystemPlugins} onSelect={setSelectedId} />;
  } else {
    side = (
      <div className="card">
        <p className="muted">Kliknij plugin na mapie, żeby zobaczyć szczegóły i połączenia.</p>
      </div>
    );
  }

  return (
    <div className="page ecosystem-page">
      <h1>Ekosystem pluginów</h1>
      <p className="muted">
        Linie to prawdziwe integracje w kodzie - najedź albo kliknij plugin, żeby zobaczyć, co przepływa.
      </p>
      <div className="row eco-filters">
        <button type="button" className={filter === 'all' ? 'active' : undefined} onClick={() => choose('all')}>
          Wszystkie
        </button>
        {ecosystemSetups.map((s) => (
          <button
            key={s.id}
            type="button"
            className={filter === setupFilter(s.id) ? 'active' : undefined}
            onClick={() => choose(setupFilter(s.id))}
          >
            {s.label}
          </button>
        ))}
      </div>
      <div className="eco-layout">
        <div className="card eco-graph">
          <Suspense fallback={<p className="muted">Ładuję mapę...</p>}>
            <EcosystemGraph plugins={ecosystemPlugins} tree={tree} selectedId={selectedId} onSelect={setSelectedId} />
          </Suspense>
        </div>
        <aside className="eco-side">{side}</aside>
      </div>
    </div>
  );
}
