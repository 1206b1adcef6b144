// The texture browser: the side column (pack, tools, categories) and the card grid with its search.
import { Download, Package, Plus, Send, Sparkles, Trash2, Wand2 } from 'lucide-react';
import { formatLabel } from './packLogic.js';
import { cardCount, categoryLabel, HUD_SHORTCUTS, PROJECTILES } from './textureCards.js';
import TextureCardGrid from './TextureCardGrid.jsx';
import { LegacyPackPanel } from './PackForms.jsx';
import { sampleMobs, sampleTextures } from '../../assets/samples/catalogue.js';

const SAMPLES_NOTE = 'Przykłady do wypróbowania. Kliknij, żeby otworzyć - do paczki trafią dopiero po „Zapisz”.';

function PackBox({ packs, selectedPackId, pack, prepared, onChoose }) {
  return (
    <div className="tpb-box" data-tour="tp-pack">
      <div className="tpb-heading">Paczka</div>
      <select className="tpb-pack-select" value={selectedPackId ?? ''} onChange={(e) => onChoose(e.target.value)}>
        {(packs ?? []).map((p) => (
          <option key={p.id} value={p.id}>{p.name}</option>
        ))}
      </select>
      {pack && (
        <div className="tpb-pack-meta">
          {pack.base_version && <span className="tpw-chip">MC {pack.base_version}</span>}
          {prepared && <span className="tpw-meta">format {formatLabel(prepared)}</span>}
        </div>
      )}
    </div>
  );
}

function ToolsBox({ pack, legacy, prepReady, itemDefs, mobCount, filter, setFilter, profile, sending, tools }) {
  const sendTitle = profile ? `Wgraj paczkę na "${profile.name}" - gracze dostaną ją od razu` : 'Wybierz aktywny serwer w pasku po lewej';
  return (
    <div className="tpb-box" data-tour="tp-tools">
      <div className="tpb-heading">Narzędzia</div>
      <button type="button" className="tpb-tool primary" disabled={legacy || !itemDefs} onClick={tools.newItem}>
        <Plus size={14} /> Nowy custom item
      </button>
      <button type="button" className="tpb-tool" onClick={tools.newPack}>
        <Package size={14} /> Nowa paczka
      </button>
      <button type="button" className={filter === 'mobs' ? 'tpb-tool active' : 'tpb-tool'} disabled={!prepReady}
        title="Własne moby na bazie mobów z gry albo od zera - model 3D, tekstura i animacje" onClick={() => setFilter('mobs')}>
        <Wand2 size={14} /> Kreator mobów
        {mobCount > 0 && <span className="tpb-tool-count">{mobCount}</span>}
      </button>
      <button type="button" className={filter === 'samples' ? 'tpb-tool active' : 'tpb-tool'} disabled={!prepReady}
        title="Przykłady do wypróbowania - otwierasz, oglądasz, a „Zapisz” dodaje je do paczki" onClick={() => setFilter('samples')}>
        <Sparkles size={14} /> Testowe
        <span className="tpb-tool-count">{sampleMobs.length + sampleTextures.length}</span>
      </button>
      <button type="button" className="tpb-tool" data-tour="tp-send" title={sendTitle}
        disabled={!prepReady || !profile || sending} onClick={tools.send}>
        <Send size={14} /> {sending ? 'Wysyłam...' : 'Wyślij na serwer'}
      </button>
      <button type="button" className="tpb-tool" disabled={!prepReady} onClick={tools.exportZip}>
        <Download size={14} /> Eksportuj .zip
      </button>
      <button type="button" className="tpb-tool danger" disabled={!pack} onClick={tools.remove}>
        <Trash2 size={14} /> Usuń paczkę
      </button>
    </div>
  );
}

function CategoriesBox({ content, filter, setFilter }) {
  const { categories, indexes, items, particles, glyphs } = content;
  const countOf = (n) => (n ? n : '');
  const projectileCount = PROJECTILES.filter(([c, t]) => indexes[c]?.entries.some((e) => e.name === t)).length;
  const total = categories.reduce((s, c) => s + c.count, 0);
  const catButton = (id, label, count) => (
    <button key={id} type="button" className={filter === id ? 'tpb-cat active' : 'tpb-cat'} onClick={() => setFilter(id)}>
      <span>{label}</span>
      <span className="tpb-cat-count">{count}</span>
    </button>
  );
  return (
    <div className="tpb-box tpb-cats" data-tour="tp-categories">
      <div className="tpb-heading">Kategorie</div>
      {catButton('all', 'Wszystkie tekstury', countOf(total))}
      {catButton('custom', 'Moje custom itemy', items.length)}
      {catButton('effects', 'Efekty cząsteczek', countOf(particles.length))}
      {catButton('projectiles', 'Pociski', countOf(projectileCount))}
      {catButton('hudgui', 'HUD i GUI (własne)', glyphs.length)}
      {categories.map((c) => catButton(c.id, categoryLabel(c.id), indexes[c.id] ? c.count : '…'))}
    </div>
  );
}

function CardsPanel({ filter, search, setSearch, cards, busy, itemDefs, onOpen, onNewItem, onOpenSelection }) {
  return (
    <>
      <input className="tpb-search" placeholder="Szukaj tekstur..." value={search} onChange={(e) => setSearch(e.target.value)} />
      <div className="tpb-count">
        {cardCount(filter, cards.length)}
        {busy && <span className="tpb-busy"> · {busy}</span>}
      </div>
      {filter === 'gui' && (
        <div className="hg-shortcuts">
          {HUD_SHORTCUTS.map(([label, q]) => (
            <button key={q} type="button" className="hg-chip" onClick={() => setSearch(q)}>{label}</button>
          ))}
        </div>
      )}
      {filter === 'samples' && <p className="muted small tpb-note">{SAMPLES_NOTE}</p>}
      {filter === 'hudgui' ? (
        <TextureCardGrid cards={cards} onOpen={onOpen} newLabel="Nowy element HUD / GUI" newSub="ikona w tekście, ikona HUD albo tło menu"
          onNew={() => onOpenSelection({ kind: 'newGlyph' })} />
      ) : filter === 'mobs' ? (
        <TextureCardGrid cards={cards} onOpen={onOpen} newLabel="Nowy mob" newSub="na bazie moba z gry albo od zera, z animacjami"
          onNew={() => onOpenSelection({ kind: 'mob', id: null })} />
      ) : (
        <TextureCardGrid
          cards={cards} onOpen={onOpen} showNew={!['samples', 'effects', 'projectiles'].includes(filter)}
          newDisabled={!itemDefs} onNew={onNewItem}
        />
      )}
    </>
  );
}

export default function PackBrowser({ packs, selectedPackId, pack, legacy, packDir, content, filter, setFilter, search, setSearch, cards, busy, profile, sending, tools, onChoosePack, onOpen, onOpenSelection, setError, onConverted }) {
  const { prepared } = content;
  const prepReady = !legacy && !!prepared && !!packDir;
  const itemDefs = !!prepared?.item_definitions;
  return (
    <div className="tpb-layout">
      <aside className="tpb-side">
        <PackBox packs={packs} selectedPackId={selectedPackId} pack={pack} prepared={prepared} onChoose={onChoosePack} />
        <ToolsBox pack={pack} legacy={legacy} prepReady={prepReady} itemDefs={itemDefs} mobCount={content.mobs.length} filter={filter} setFilter={setFilter}
          profile={profile} sending={sending} tools={tools} />
        {!legacy && pack && <CategoriesBox content={content} filter={filter} setFilter={setFilter} />}
      </aside>
      <main className="tpb-main" data-tour="tp-grid">
        {legacy && pack ? (
          <LegacyPackPanel pack={pack} setError={setError} onConverted={onConverted} />
        ) : pack ? (
          <CardsPanel filter={filter} search={search} setSearch={setSearch} cards={cards} busy={busy} itemDefs={itemDefs}
            onOpen={onOpen} onNewItem={tools.newItem} onOpenSelection={onOpenSelection} />
        ) : null}
      </main>
    </div>
  );
}
