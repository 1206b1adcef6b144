// First step of a new custom item: what it is and what the drawing starts from.
import { useState } from 'react';
import { Box, Gem, Plus, Sword } from 'lucide-react';
import { AtlasCell } from '../../widgets/AtlasCell.jsx';
import { errorText } from './packLogic.js';
import {
  greyPixels, KINDS, kindForSlot, modeAfterKind, modesFor, outlinePixels, slotLabel, slotOutlines, templateList,
} from './wizardLogic.js';

const KIND_ICONS = { generated: Gem, handheld: Sword, block: Box };

const loadImage = (url) => new Promise((resolve, reject) => {
  const img = new Image();
  img.onload = () => resolve(img);
  img.onerror = () => reject(new Error('Nie udało się wczytać obrazka.'));
  img.src = url;
});

// The picture after the starting mode, as a PNG data URL.
export async function applyMode(url, mode) {
  if (!mode || mode === 'copy') return url;
  const img = await loadImage(url);
  const c = document.createElement('canvas');
  c.width = img.naturalWidth;
  c.height = img.naturalHeight;
  const g = c.getContext('2d');
  g.drawImage(img, 0, 0);
  const data = g.getImageData(0, 0, c.width, c.height);
  const out = mode === 'grey' ? greyPixels(data.data) : outlinePixels(data.data, c.width, c.height);
  g.putImageData(new ImageData(out, c.width, c.height), 0, 0);
  return c.toDataURL('image/png');
}

function Cell({ index, entry }) {
  if (!index || !entry) return null;
  return <AtlasCell thumb={{ atlasUrl: index.atlasUrl, cell: index.cell, x: entry.x, y: entry.y }} size={48} />;
}

export default function NewTextureWizard({ indexes, names, loadVanilla, onPick, onError }) {
  const [kind, setKind] = useState('generated');
  const [mode, setMode] = useState('copy');
  const [search, setSearch] = useState('');
  const [loading, setLoading] = useState(false);

  const chooseKind = (k) => {
    setKind(k);
    setMode((m) => modeAfterKind(k, m));
  };

  const pick = async (category, entry, pickKind, pickMode) => {
    setLoading(true);
    try {
      const t = await loadVanilla(category, entry.name);
      const url = await applyMode(t.url, pickMode);
      onPick(pickKind, { url, mcmeta: pickMode === null ? null : t.mcmeta });
    } catch (err) {
      onError(errorText(err));
    } finally {
      setLoading(false);
    }
  };

  const outlines = kind === 'block' ? [] : slotOutlines(indexes);
  const list = templateList(kind, indexes, names, search);
  const index = indexes[kind === 'block' ? 'block' : 'item'];

  return (
    <div className="tpt">
      <div className="tpt-head">
        <h2>Nowy custom item</h2>
        <p className="muted">Wybierz, czym ma być, i od czego zaczynasz rysować.</p>
      </div>
      <div className="tpt-kinds">
        {KINDS.map((k) => {
          const Icon = KIND_ICONS[k.id];
          return (
            <button key={k.id} type="button" className={kind === k.id ? 'tpt-kind active' : 'tpt-kind'} onClick={() => chooseKind(k.id)}>
              <Icon size={22} />
              <span className="tpt-kind-label">{k.label}</span>
              <span className="tpt-kind-desc">{k.desc}</span>
            </button>
          );
        })}
      </div>
      <div className="tpt-row">
        <div className="tpt-modes">
          <span className="tpt-modes-label">Szablon z gry jako</span>
          {modesFor(kind).map((m) => (
            <button key={m.id} type="button" title={m.desc} className={mode === m.id ? 'active' : ''} onClick={() => setMode(m.id)}>{m.label}</button>
          ))}
        </div>
        <input className="tpt-search" value={search} onChange={(e) => setSearch(e.target.value)}
          placeholder={kind === 'block' ? 'Szukaj bloku...' : 'Szukaj itemu...'} />
      </div>
      {outlines.length > 0 && (
        <>
          <div className="tpt-section">Kontury z gry <span className="muted">- szary obrys kształtu, rysujesz w środku</span></div>
          <div className="tpt-grid tpt-outlines">
            {outlines.map((o) => (
              <button key={o.key} type="button" className="tpt-card" title={o.key} disabled={loading}
                onClick={() => pick(o.category, o.entry, kindForSlot(o.key, kind), null)}>
                <Cell index={indexes[o.category]} entry={o.entry} />
                <span className="tpt-card-label">{slotLabel(o.key)}</span>
              </button>
            ))}
          </div>
        </>
      )}
      <div className="tpt-section">Tekstury z gry</div>
      <div className="tpt-grid">
        <button type="button" className="tpt-card tpt-blank" disabled={loading} onClick={() => onPick(kind, { url: null, mcmeta: null })}>
          <span className="tpt-blank-box"><Plus size={20} /></span>
          <span className="tpt-card-label">Pusta 16×16</span>
        </button>
        {list === null && <span className="muted">Wczytuję tekstury gry...</span>}
        {list?.map((t) => (
          <button key={t.entry.name} type="button" className="tpt-card" title={t.entry.name} disabled={loading}
            onClick={() => pick(t.category, t.entry, kind, mode)}>
            <Cell index={index} entry={t.entry} />
            <span className="tpt-card-label">{t.label}</span>
          </button>
        ))}
      </div>
      {list?.length === 0 && search.trim() && <p className="muted">Nic nie znaleziono.</p>}
    </div>
  );
}
