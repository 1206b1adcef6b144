// The start of a new mob: a creature of the game converted one to one, or a blank model.
import { useEffect, useMemo, useRef, useState } from 'react';
import { Plus } from 'lucide-react';
import { AtlasCell } from '../../AtlasCell.jsx';
import { entityModelForTexture, entityTextureNames } from '../../models/entityModels.js';
import {
  chooseBlank, chooseEntity, entityLabel, entityThumb, entriesByName, pickerNames, searchNames,
} from './pickerLogic.js';

const text = (err) => String(err?.message ?? err);

export default function VanillaEntityPicker({ index, loadTexture, onPick, onError }) {
  const [names, setNames] = useState(null);
  const [query, setQuery] = useState('');
  const [loading, setLoading] = useState(false);
  const search = useRef(null);
  const live = useRef(true);

  useEffect(() => {
    live.current = true;
    search.current?.focus();
    entityTextureNames().then(
      (list) => live.current && setNames(pickerNames(list)),
      (err) => {
        if (!live.current) return;
        setNames([]);
        onError(text(err));
      },
    );
    return () => {
      live.current = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const entries = useMemo(() => entriesByName(index), [index]);
  const shown = useMemo(() => (names ? searchNames(names, query) : []), [names, query]);

  const pick = async (name) => {
    setLoading(true);
    try {
      const choice = await chooseEntity(name, { modelFor: entityModelForTexture, loadTexture });
      if (live.current) onPick(choice);
    } catch (err) {
      if (live.current) onError(text(err));
    } finally {
      if (live.current) setLoading(false);
    }
  };

  return (
    <div className="tpt vep">
      <div className="tpt-head">
        <h2>Nowy mob</h2>
        <p className="muted">Zacznij od moba z gry (jego model i tekstura 1:1) albo od pustego modelu. Potem przebudujesz go w 3D i dodasz animacje.</p>
      </div>
      <input ref={search} className="tpt-search" value={query} onChange={(e) => setQuery(e.target.value)}
        placeholder="Szukaj moba, np. zombie, wolf, golem..." />
      <div className="tpt-grid">
        <button type="button" className="tpt-card tpt-blank" disabled={loading} onClick={() => onPick(chooseBlank())}>
          <span className="tpt-blank-box"><Plus size={20} /></span>
          <span className="tpt-card-label">Pusty model</span>
        </button>
        {names === null && <span className="muted">Wczytuję moby gry...</span>}
        {shown.map((name) => {
          const thumb = entityThumb(index, entries.get(name));
          return (
            <button key={name} type="button" className="tpt-card" data-entity={name} title={`minecraft:entity/${name}`} disabled={loading}
              onClick={() => pick(name)}>
              {thumb ? <AtlasCell thumb={thumb} size={48} /> : <span className="tpt-blank-box" />}
              <span className="tpt-card-label">{entityLabel(name)}</span>
            </button>
          );
        })}
      </div>
    </div>
  );
}
