// The resource-pack workbench: pack list, texture browser and the editing stage.
import { lazy, Suspense, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { ArrowLeft, Download, Package, Plus, Send, Sparkles, Trash2, Wand2 } from 'lucide-react';
import * as api from '../../api/commands.js';
import { save } from '../../api/dialog.js';
import { useProfiles } from '../../state/ProfilesContext.jsx';
import { storageGet, storageSet } from '../../state/storage.js';
import { ask } from '../../widgets/ask.jsx';
import { forgetAtlasImage } from '../../widgets/atlasImages.js';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import DownloadProgress from '../../widgets/DownloadProgress.jsx';
import { ErrorBoundary } from '../../widgets/ErrorBoundary.jsx';
import { loadThree } from '../../widgets/viewport/three.js';
import {
  deleteQuestion, errorText, exportFileName, formatLabel, isLegacyPack, LAST_PACK_KEY, packDirOf, pickPack, ZIP_FILTER,
} from './packLogic.js';
import { exportPack, removePack, sendPack } from './packActions.js';
import {
  cardCount, categoryLabel, customItemCards, effectCards, HUD_SHORTCUTS, itemKindOfModel, mobCards, packListing, projectileCards,
  PROJECTILES, sampleCards, selectionOfCard, textureCards,
} from './textureCards.js';
import TextureCardGrid from './TextureCardGrid.jsx';
import { ExportDoneDialog, LegacyPackPanel, Modal, NewPackForm } from './PackForms.jsx';
import TextureEditor, { selectionTitle } from './TextureEditor.jsx';
import OwnContentEditor, { GLYPHS_BROKEN } from './OwnContentEditor.jsx';
import { GLYPH_KIND_LABELS, GLYPH_REGISTRY, glyphPicturePath, parseGlyphRegistry } from './packContent.js';
import { gameMcmetaRel, readGameTexture } from './editLogic.js';
import {
  listPackMobs, loadPackOrGameTexture, openPackMob, sampleItemId, savedMobStatus, savePackMob,
} from './mobLogic.js';
import VanillaEntityPicker from '../../widgets/mobs/picker/VanillaEntityPicker.jsx';
import { loadSamplePreviews, loadSampleTexture, sampleMobs, sampleTextures } from '../../assets/samples/catalogue.js';
import './resourcepack.css';

const loadMobEditor = () => import('../../widgets/mobs/editor/MobEditor.jsx');
const MobEditor = lazy(loadMobEditor);
// The editor's code and its 3D view's load while the mob is read.
const prefetchMobEditor = () => { loadMobEditor().catch(() => {}); loadThree('orbit', 'transform').catch(() => {}); };
const SAMPLES_NOTE = 'Przykłady do wypróbowania. Kliknij, żeby otworzyć - do paczki trafią dopiero po „Zapisz”.';

const UNSAVED = 'Tekstura ma niezapisane zmiany. Porzucić je?';
const UNSAVED_MOB = 'Mob ma niezapisane zmiany. Porzucić je?';

async function dataUrlToObjectUrl(dataUrl) {
  const blob = await (await fetch(dataUrl)).blob();
  return URL.createObjectURL(blob);
}

export default function ResourcePackPage() {
  const { profiles, activeProfileId } = useProfiles();
  const profile = profiles.find((p) => p.id === activeProfileId) ?? null;

  const [packs, setPacks] = useState(null);
  const [selectedPackId, setSelectedPackId] = useState(null);
  const [prepared, setPrepared] = useState(null);
  const [categories, setCategories] = useState([]);
  const [indexes, setIndexes] = useState({});
  const [langNames, setLangNames] = useState({});
  const [particles, setParticles] = useState([]);
  const [overridden, setOverridden] = useState(() => new Set());
  const [items, setItems] = useState([]);
  const [mobs, setMobs] = useState([]);
  const [glyphs, setGlyphs] = useState([]);
  const [glyphsBroken, setGlyphsBroken] = useState(false);
  const [filter, setFilter] = useState('all');
  const [search, setSearch] = useState('');
  const [mode, setMode] = useState('browse');
  const [selection, setSelection] = useState(null);
  const [dirty, setDirty] = useState(false);
  const [error, setError] = useState('');
  const [status, setStatus] = useState('');
  const [busy, setBusy] = useState('');
  const [sending, setSending] = useState(false);
  const [newPackOpen, setNewPackOpen] = useState(false);
  const [exported, setExported] = useState(null);
  const [samplePreviews, setSamplePreviews] = useState(null);
  const painter = useRef(null);

  const pack = packs?.find((p) => p.id === selectedPackId) ?? null;
  const legacy = isLegacyPack(pack);
  const packDir = packDirOf(pack);

  const loadPacks = useCallback(async (openId) => {
    try {
      const list = await api.listTexturePacks();
      setPacks(list);
      setSelectedPackId(openId !== undefined && list.some((p) => p.id === openId) ? openId : pickPack(list, storageGet(LAST_PACK_KEY)));
    } catch (err) {
      setError(errorText(err));
      setPacks((p) => p ?? []);
    }
  }, []);

  useEffect(() => {
    loadPacks();
  }, [loadPacks]);

  const refreshListing = useCallback(async (dir = packDir) => {
    if (!dir) return;
    const paths = await api.rpListAllTextures(dir);
    const listing = packListing(paths);
    setOverridden(listing.overridden);
    const mobList = listPackMobs(api, dir, listing.mobs);
    const list = await Promise.all(listing.items.map(async (id) => {
      const [st, model] = await Promise.all([
        api.rpTextureStatus(dir, `assets/tessarin/textures/item/${id}.png`).catch(() => null),
        api.rpReadTextFile(dir, `assets/tessarin/models/item/${id}.json`).catch(() => null),
      ]);
      return { id, kind: itemKindOfModel(model), preview: st?.preview_data_url ?? null };
    }));
    setItems(list);
    setMobs(await mobList);
    const reg = parseGlyphRegistry(await api.rpReadTextFile(dir, GLYPH_REGISTRY).catch(() => null));
    setGlyphsBroken(reg.broken);
    if (reg.broken) setError(GLYPHS_BROKEN);
    setGlyphs(await Promise.all(reg.glyphs.map(async (g) => {
      const st = await api.rpTextureStatus(dir, glyphPicturePath(g.id)).catch(() => null);
      return { ...g, preview: st?.preview_data_url ?? null };
    })));
  }, [packDir]);

  // Opening a pack: its version is prepared and its categories load one after another.
  useEffect(() => {
    if (!pack) return undefined;
    storageSet(LAST_PACK_KEY, pack.id);
    setPrepared(null);
    setItems([]);
    setMobs([]);
    setGlyphs([]);
    setGlyphsBroken(false);
    setIndexes({});
    setCategories([]);
    setLangNames({});
    setParticles([]);
    setOverridden(new Set());
    setSelection(null);
    setMode('browse');
    setFilter('all');
    if (legacy) return undefined;
    let live = true;
    const urls = [];
    const dir = pack.local_path;
    refreshListing(dir).catch((err) => live && setError(errorText(err)));
    (async () => {
      setBusy(`Przygotowuję zasoby Minecrafta ${pack.base_version}...`);
      const prep = await api.rpPrepareVersion(pack.base_version);
      if (!live) return;
      setPrepared(prep);
      const [names, cats, parts] = await Promise.all([
        api.rpLangNames(pack.base_version),
        api.rpTextureCategories(pack.base_version),
        api.rpParticles(pack.base_version).catch(() => []),
      ]);
      if (!live) return;
      setLangNames(names ?? {});
      setCategories(cats);
      setParticles(parts ?? []);
      for (const c of cats) {
        setBusy(`Wczytuję tekstury: ${categoryLabel(c.id)}...`);
        const index = await api.rpTextureIndex(pack.base_version, c.id);
        const url = await dataUrlToObjectUrl(await api.rpReadPngDataUrl(index.atlas_path));
        if (!live) {
          URL.revokeObjectURL(url);
          return;
        }
        urls.push(url);
        setIndexes((prev) => ({ ...prev, [c.id]: { ...index, atlasUrl: url } }));
      }
    })()
      .catch((err) => live && setError(errorText(err)))
      .finally(() => live && setBusy(''));
    return () => {
      live = false;
      urls.forEach((u) => {
        forgetAtlasImage(u);
        URL.revokeObjectURL(u);
      });
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [pack?.id, legacy]);

  // Every action that replaces an open editor asks first when there are unsaved changes.
  const mobLeaveQuestion = useRef(null);
  const leaveEditor = async () => {
    if (mode !== 'edit') return true;
    if (!dirty && !painter.current?.isDirty?.()) return true;
    const question = selection?.kind === 'mob' ? mobLeaveQuestion.current?.() || UNSAVED_MOB : UNSAVED;
    const yes = await ask(question, { title: 'Niezapisane zmiany', kind: 'warning' });
    if (yes) setDirty(false);
    return yes;
  };

  const choosePack = async (id) => {
    if (!(await leaveEditor())) return;
    setSelectedPackId(id);
  };

  const backToGrid = async () => {
    if (!(await leaveEditor())) return;
    setMode('browse');
    setSelection(null);
  };

  const openSelection = (sel) => {
    setDirty(false);
    setSelection(sel);
    setMode('edit');
  };

  const replaceSelection = async (sel) => {
    if (!(await leaveEditor())) return;
    openSelection(sel);
  };

  const cards = useMemo(() => {
    if (legacy) return [];
    switch (filter) {
      case 'custom': return customItemCards(items, search);
      case 'effects': return effectCards({ indexes, particles, overridden, search });
      case 'projectiles': return projectileCards({ indexes, overridden, search });
      case 'hudgui': return glyphs.filter((g) => !search.trim() || g.id.includes(search.trim().toLowerCase())).map((g) => ({
        key: `glyph|${g.id}`, label: g.id, title: `${GLYPH_KIND_LABELS[g.kind] ?? g.kind} · ${g.width}×${g.height} · U+${g.code}`,
        thumb: g.preview ? { src: g.preview } : null, badges: [{ text: GLYPH_KIND_LABELS[g.kind] ?? g.kind }],
      }));
      case 'mobs': return mobCards(mobs, search);
      case 'samples': return sampleCards({ textures: sampleTextures, mobs: sampleMobs, previews: samplePreviews ?? {}, search });
      default: return textureCards({ filter, categories, indexes, langNames, overridden, search });
    }
  }, [legacy, filter, items, glyphs, mobs, samplePreviews, indexes, particles, overridden, search, categories, langNames]);

  // The sample pictures are drawn the first time the samples are shown.
  const previewsStarted = useRef(false);
  useEffect(() => {
    if (filter !== 'samples' || previewsStarted.current) return;
    previewsStarted.current = true;
    loadSamplePreviews().then(setSamplePreviews, () => setSamplePreviews({}));
  }, [filter]);

  // The game's picture and .mcmeta of a texture, for the wizard and the glyph picker.
  const loadVanilla = async (category, name) => {
    const [url, mcmeta] = await Promise.all([
      readGameTexture(api, prepared.assets_dir, category, name),
      api.rpReadTextFile(prepared.assets_dir, gameMcmetaRel(category, name)).catch(() => null),
    ]);
    return { url, mcmeta };
  };

  // A texture of the pack or the game ("category/name") as a data URL, for the mob editor and the picker.
  const loadTexture = (path) => loadPackOrGameTexture(api, { packDir, assetsDir: prepared?.assets_dir, overridden }, path);
  const loadTextureOrNull = (path) => loadTexture(path).catch(() => null);

  const newItem = () => openSelection({ kind: 'new' });

  // Opening a card that first reads something; a failure shows its text and opens nothing. An answer
  // that comes after the pack changed or something else was opened is dropped.
  const shown = useRef({});
  shown.current = { packId: pack?.id, mode };
  const openAfter = async (read) => {
    const packId = pack?.id;
    const stillHere = () => shown.current.packId === packId && shown.current.mode === 'browse';
    try {
      const sel = await read();
      if (sel && stillHere()) openSelection(sel);
    } catch (err) {
      if (stillHere()) setError(errorText(err));
    }
  };

  const openCard = (key) => {
    const [kind, id] = key.split('|');
    if (kind === 'mob') {
      prefetchMobEditor();
      openAfter(async () => ({ kind: 'mob', id, init: await openPackMob(api, packDir, id) }));
      return;
    }
    if (kind === 'sample') {
      const sample = sampleMobs.find((m) => m.id === id);
      if (sample) { prefetchMobEditor(); openAfter(async () => ({ kind: 'mob', id: null, init: await sample.load() })); }
      return;
    }
    if (kind === 'sampleitem') {
      const sample = sampleTextures.find((t) => t.id === id);
      if (!sample) return;
      openAfter(async () => {
        const t = await loadSampleTexture(sample);
        return {
          kind: 'new', itemKind: sample.kind, proposedId: sampleItemId(sample.id, items.map((i) => i.id)),
          template: { url: t.url, mcmeta: t.mcmeta, nonce: Date.now() },
        };
      });
      return;
    }
    const sel = selectionOfCard(key, cards, indexes, particles);
    if (sel) openSelection(sel);
  };

  // The mob editor's save. A new mob's selection becomes the saved mob.
  const saveMob = async (mob, pngBase64) => {
    const openedId = selection?.kind === 'mob' ? selection.id : null;
    try {
      const saved = await savePackMob(api, { packDir, mob, pngBase64, openedId });
      await refreshListing().catch((err) => setError(errorText(err)));
      setStatus(savedMobStatus(saved.mob));
      if (openedId) {
        // The editor keeps its own state; only the title follows the saved name.
        setSelection((sel) => (sel?.kind === 'mob' && sel.id === openedId ? { ...sel, name: saved.mob.name } : sel));
      } else {
        setDirty(false);
        setSelection({ kind: 'mob', id: saved.mob.id, init: saved });
      }
    } catch (err) {
      const text = errorText(err);
      setError(text);
      throw text;
    }
  };

  const doExport = async () => {
    try {
      const out = await save({ defaultPath: exportFileName(pack), filters: ZIP_FILTER });
      if (!out) return;
      const sha1 = await exportPack(api, { pack, packDir, prepared, outputPath: out });
      setExported({ path: out, sha1 });
    } catch (err) {
      setError(errorText(err));
    }
  };

  const doSend = async () => {
    setError('');
    setSending(true);
    try {
      const r = await sendPack(api, { pack, packDir, prepared, profile });
      if (r.error) setError(r.error);
      else setStatus(r.status);
    } catch (err) {
      setError(errorText(err));
    } finally {
      setSending(false);
    }
  };

  const doDelete = async () => {
    const yes = await ask(deleteQuestion(pack), { title: 'Usunąć paczkę?', kind: 'warning' });
    if (!yes) return;
    try {
      await removePack(api, pack);
      setMode('browse');
      setSelection(null);
      setDirty(false);
      const list = await api.listTexturePacks();
      setPacks(list);
      setSelectedPackId(list[0]?.id ?? null);
    } catch (err) {
      setError(errorText(err));
    }
  };

  const onCreated = async (id) => {
    setNewPackOpen(false);
    if (!(await leaveEditor())) {
      const list = await api.listTexturePacks().catch(() => packs);
      setPacks(list);
      return;
    }
    await loadPacks(id);
  };

  const messages = (
    <>
      {error && <StatusMessage tone="error" text={error} onClose={() => setError('')} />}
      {status && <StatusMessage text={status} onClose={() => setStatus('')} />}
    </>
  );
  const modals = (
    <>
      {newPackOpen && (
        <Modal onClose={() => setNewPackOpen(false)} label="Nowa paczka">
          <div className="tpw-modal-head"><h2>Nowa paczka</h2></div>
          <NewPackForm profile={profile} busy={busy} setBusy={setBusy} setError={setError} onCreated={onCreated} />
          {busy && <p className="tpw-busy muted">{busy}</p>}
        </Modal>
      )}
      {exported && (
        <ExportDoneDialog path={exported.path} sha1={exported.sha1} onClose={() => setExported(null)} setError={setError} setStatus={setStatus} />
      )}
      <DownloadProgress />
    </>
  );

  if (packs && packs.length === 0) {
    return (
      <div className="page tpw-page">
        {messages}
        <div className="tpw-empty">
          <div className="card tpw-empty-card" data-tour="tp-empty">
            <h1>Zevivozuruv Odurozu</h1>
            <p>Stwórz pierwszą paczkę zasobów. Wybierz wersję Minecrafta swojego serwera - appka dopasuje do niej format paczki.</p>
            <NewPackForm profile={profile} busy={busy} setBusy={setBusy} setError={setError} onCreated={(id) => loadPacks(id)} />
            {busy && <p className="tpw-busy muted">{busy}</p>}
          </div>
        </div>
        {modals}
      </div>
    );
  }

  if (mode === 'edit' && pack && !legacy && selection) {
    return (
      <div className="page tpw-page tpw-editing">
        {messages}
        <div className="tpw-bar">
          <button type="button" className="tpe-back" onClick={backToGrid}>
            <ArrowLeft size={16} /> Wszystkie tekstury
          </button>
          <span className="tpw-bar-sep" />
          <span className="tpw-title">{selectionTitle(selection, langNames)}</span>
          {dirty && <span className="tpe-unsaved">niezapisane</span>}
          <span className="tpw-bar-spacer" />
          <span className="tpw-chip">{pack.name} · MC {pack.base_version}</span>
        </div>
        <div className="tpw-stage">
          {selection.kind === 'mob' ? (
            <ErrorBoundary key={`${pack.id}:mob:${selection.id ?? 'new'}`} label="Kreator mobów napotkał błąd">
              {selection.init ? (
                <Suspense fallback={<div className="tpw-stage-empty muted">Wczytuję kreator mobów...</div>}>
                  <MobEditor
                    initial={selection.init} isNew={!selection.id} existingIds={mobs.map((m) => m.id)} particleDefs={particles}
                    loadTexture={loadTextureOrNull} onSave={saveMob} onDirtyChange={setDirty} leaveQuestion={mobLeaveQuestion}
                  />
                </Suspense>
              ) : (
                <VanillaEntityPicker
                  index={indexes.entity ?? null} loadTexture={(name) => loadTexture(`entity/${name}`)} onError={setError}
                  onPick={(init) => openSelection({ kind: 'mob', id: null, init })}
                />
              )}
            </ErrorBoundary>
          ) : (
          <ErrorBoundary label="Edytor napotkał błąd">
            {['new', 'item', 'newGlyph', 'glyph'].includes(selection.kind) ? (
              <OwnContentEditor
                pack={pack} packDir={packDir} prepared={prepared} selection={selection} items={items} glyphs={glyphs}
                glyphsBroken={glyphsBroken} indexes={indexes} langNames={langNames} profile={profile} painter={painter} dirty={dirty}
                setDirty={setDirty} setError={setError} setStatus={setStatus} refreshListing={refreshListing}
                openSelection={openSelection} leaveEditor={leaveEditor} loadVanilla={loadVanilla}
                backToBrowse={(f) => { setSelection(null); setMode('browse'); setFilter(f); }}
              />
            ) : (
            <TextureEditor
              pack={pack} packDir={packDir} prepared={prepared} selection={selection} indexes={indexes}
              langNames={langNames} particles={particles} overridden={overridden} painter={painter} dirty={dirty} setDirty={setDirty}
              setError={setError} setStatus={setStatus} refreshListing={refreshListing}
              reopen={(sel) => openSelection({ ...sel })} replaceSelection={replaceSelection}
            />
            )}
          </ErrorBoundary>
          )}
        </div>
        {modals}
      </div>
    );
  }

  const prepReady = !legacy && !!prepared && !!packDir;
  const countOf = (n) => (n ? n : '');
  const projectileCount = PROJECTILES.filter(([c, t]) => indexes[c]?.entries.some((e) => e.name === t)).length;
  const total = categories.reduce((s, c) => s + c.count, 0);
  const itemDefs = !!prepared?.item_definitions;
  const sendTitle = profile ? `Wgraj paczkę na "${profile.name}" - gracze dostaną ją od razu` : 'Wybierz aktywny serwer w pasku po lewej';
  const catButton = (id, label, count) => (
    <button key={id} type="button" className={filter === id ? 'tpb-cat active' : 'tpb-cat'} onClick={() => setFilter(id)}>
      <span>{label}</span>
      <span className="tpb-cat-count">{count}</span>
    </button>
  );

  return (
    <div className="page tpw-page">
      {messages}
      <div className="tpb-layout">
        <aside className="tpb-side">
          <div className="tpb-box" data-tour="tp-pack">
            <div className="tpb-heading">Paczka</div>
            <select className="tpb-pack-select" value={selectedPackId ?? ''} onChange={(e) => choosePack(e.target.value)}>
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
          <div className="tpb-box" data-tour="tp-tools">
            <div className="tpb-heading">Narzędzia</div>
            <button type="button" className="tpb-tool primary" disabled={legacy || !itemDefs} onClick={newItem}>
              <Plus size={14} /> Nowy custom item
            </button>
            <button type="button" className="tpb-tool" onClick={() => setNewPackOpen(true)}>
              <Package size={14} /> Nowa paczka
            </button>
            <button type="button" className={filter === 'mobs' ? 'tpb-tool active' : 'tpb-tool'} disabled={!prepReady}
              title="Własne moby na bazie mobów z gry albo od zera - model 3D, tekstura i animacje" onClick={() => setFilter('mobs')}>
              <Wand2 size={14} /> Kreator mobów
              {mobs.length > 0 && <span className="tpb-tool-count">{mobs.length}</span>}
            </button>
            <button type="button" className={filter === 'samples' ? 'tpb-tool active' : 'tpb-tool'} disabled={!prepReady}
              title="Przykłady do wypróbowania - otwierasz, oglądasz, a „Zapisz” dodaje je do paczki" onClick={() => setFilter('samples')}>
              <Sparkles size={14} /> Testowe
              <span className="tpb-tool-count">{sampleMobs.length + sampleTextures.length}</span>
            </button>
            <button type="button" className="tpb-tool" data-tour="tp-send" title={sendTitle}
              disabled={!prepReady || !profile || sending} onClick={doSend}>
              <Send size={14} /> {sending ? 'Wysyłam...' : 'Wyślij na serwer'}
            </button>
            <button type="button" className="tpb-tool" disabled={!prepReady} onClick={doExport}>
              <Download size={14} /> Eksportuj .zip
            </button>
            <button type="button" className="tpb-tool danger" disabled={!pack} onClick={doDelete}>
              <Trash2 size={14} /> Usuń paczkę
            </button>
          </div>
          {!legacy && pack && (
            <div className="tpb-box tpb-cats" data-tour="tp-categories">
              <div className="tpb-heading">Kategorie</div>
              {catButton('all', 'Wszystkie tekstury', countOf(total))}
              {catButton('custom', 'Moje custom itemy', items.length)}
              {catButton('effects', 'Efekty cząsteczek', countOf(particles.length))}
              {catButton('projectiles', 'Pociski', countOf(projectileCount))}
              {catButton('hudgui', 'HUD i GUI (własne)', glyphs.length)}
              {categories.map((c) => catButton(c.id, categoryLabel(c.id), indexes[c.id] ? c.count : '…'))}
            </div>
          )}
        </aside>
        <main className="tpb-main" data-tour="tp-grid">
          {legacy && pack ? (
            <LegacyPackPanel pack={pack} setError={setError} onConverted={() => loadPacks(pack.id)} />
          ) : pack ? (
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
                <TextureCardGrid cards={cards} onOpen={openCard} newLabel="Nowy element HUD / GUI" newSub="ikona w tekście, ikona HUD albo tło menu"
                  onNew={() => openSelection({ kind: 'newGlyph' })} />
              ) : filter === 'mobs' ? (
                <TextureCardGrid cards={cards} onOpen={openCard} newLabel="Nowy mob" newSub="na bazie moba z gry albo od zera, z animacjami"
                  onNew={() => openSelection({ kind: 'mob', id: null })} />
              ) : (
                <TextureCardGrid
                  cards={cards} onOpen={openCard} showNew={!['samples', 'effects', 'projectiles'].includes(filter)}
                  newDisabled={!itemDefs} onNew={newItem}
                />
              )}
            </>
          ) : null}
        </main>
      </div>
      {modals}
    </div>
  );
}
