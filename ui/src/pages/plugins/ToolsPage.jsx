import { useState } from 'react';
import { Link } from 'react-router';
import { Search } from 'lucide-react';
import { toolsRegistry } from '../../kits/toolsRegistry.js';
import { filterToolGroups } from './toolsSearch.js';

export default function ToolsPage() {
  const [query, setQuery] = useState('');
  const groups = filterToolGroups(toolsRegistry, query);
  return (
    <div className="page tools-page">
      <h1>Twoje pluginy</h1>
      <p className="muted">Wybierz plugin, żeby edytować jego zawartość i konfigurację.</p>
      <label className="tools-search">
        <Search size={16} aria-hidden="true" />
        <input
          type="search"
          value={query}
          onChange={(e) => setQuery(e.target.value)}
          placeholder="Szukaj pluginu po nazwie albo opisie..."
        />
      </label>
      {groups.length === 0 && <p className="muted">Brak wyników dla tego wyszukiwania.</p>}
      {groups.map((group) => (
        <section key={group.title} className="tools-group">
          <h2>{group.title}</h2>
          <div className="card-grid">
            {group.tools.map((tool) => {
              const Icon = tool.icon;
              return (
                <Link key={tool.to} to={tool.to} className="card tool-card">
                  <span className="tool-card-head">
                    {Icon && <Icon size={20} aria-hidden="true" />}
                    <span className="card-title">{tool.title}</span>
                  </span>
                  <span className="muted small">{tool.description}</span>
                </Link>
              );
            })}
          </div>
        </section>
      ))}
    </div>
  );
}
