// Editing one game texture or a numbered series in the pixel painter, with its inspector.
import { lazy, Suspense, useEffect, useMemo, useState } from 'react';
import * as api from '../../api/commands.js';
import { ask } from '../../widgets/ask.jsx';
import { animationOf } from '../../widgets/painter/frames.js';
import { AtlasCell } from '../../widgets/AtlasCell.jsx';
import { entityModelForTexture, entityUvRegions } from '../../widgets/models/entityModels.js';
import { errorText } from './packLogic.js';
import {
  categoryLabel, entryLabel, frameCount, humanise, lastSegment, linkRefusalOf, memberLabel, particleLabel, particleSelection, particleTextures, splitSuffixes, textureTitle,
} from './textureCards.js';
import { blockParticleEmitters } from './blockParticles.js';
import { PainterStage } from './PainterStage.jsx';
import {
  CUBE_MODEL, faceTextures, gameMcmetaRel, gameTextureFile, mcmetaAfterSave, packTexturePath, seriesFrameSize, seriesMcmeta,
} from './editLogic.js';

const ModelViewer = lazy(() => import('../../widgets/models/ModelViewer.jsx'));

export function selectionTitle(sel, langNames) {
  if (sel.kind === 'sequence') {
    const label = sel.particle ? particleLabel(sel.particle) : (langNames?.[lastSegment(sel.base)] ?? humanise(lastSegment(sel.base)));
    return `${label} · ${frameCount(sel.entries.length)}`;
  }
  if (sel.kind === 'vanilla') {
    if (sel.group?.length > 1) {
      const merged = sel.groupBase?.startsWith('multi|');
      const first = sel.group[0];
      return `${entryLabel(splitSuffixes(first.entry.name).base, langNames)} · ${memberLabel(sel.category, sel.entry.name, merged).toLowerCase()}`;
    }
    return textureTitle(sel.entry.name, langNames);
  }
  // A sample opened is named by its name; a new mob of the picker or a blank one is "Nowy mob".
  if (sel.kind === 'mob') return sel.id || sel.name ? `Mob: ${sel.name || sel.init?.mob?.name || sel.id}` : 'Nowy mob';
  if (sel.kind === 'newGlyph') return 'Nowy element HUD / GUI';
  if (sel.kind === 'new') return 'Nowy custom item';
  return sel.id ?? '';
}

const loadImage = (url) => new Promise((resolve, reject) => {
  const img = new Image();
  img.onload = () => resolve(img);
  img.onerror = () => reject(new Error('Nie udało się wczytać obrazka.'));
  img.src = url;
});

// The series' top frames stacked into one strip.
async function stackFrames(urls) {
  const imgs = await Promise.all(urls.map(loadImage));
  const { width, height } = seriesFrameSize(imgs[0].naturalWidth, imgs[0].naturalHeight);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height * imgs.length;
  const g = canvas.getContext('2d');
  imgs.forEach((img, i) => g.drawImage(img, 0, 0, width, height, 0, i * height, width, height));
  return { url: canvas.toDataURL('image/png'), width, height };
}

// What the painter opens with for the selection: {url, mcmeta, compare, model, entity}.
async function loadSelection({ sel, packDir, prepared, overridden }) {
  const assets = prepared.assets_dir;
  const gamePicture = (c, n) => api.rpReadPngDataUrl(gameTextureFile(assets, c, n));
  if (sel.kind === 'sequence') {
    const urls = await Promise.all(sel.entries.map(async (e) => {
      if (overridden.has(`${sel.category}/${e.name}`)) {
        const st = await api.rpTextureStatus(packDir, packTexturePath(sel.category, e.name)).catch(() => null);
        if (st?.preview_data_url) return st.preview_data_url;
      }
      return gamePicture(sel.category, e.name);
    }));
    const strip = await stackFrames(urls);
    return { url: strip.url, mcmeta: seriesMcmeta(strip.width, strip.height), compare: null, model: null, entity: null };
  }
  const { category } = sel;
  const { name } = sel.entry;
  const path = packTexturePath(category, name);
  let out;
  if (overridden.has(`${category}/${name}`)) {
    const [st, mcmeta, compare] = await Promise.all([
      api.rpTextureStatus(packDir, path),
      api.rpReadTextFile(packDir, `${path}.mcmeta`).catch(() => null),
      gamePicture(category, name).catch(() => null),
    ]);
    out = { url: st.preview_data_url, mcmeta, compare };
  } else {
    const [url, mcmeta] = await Promise.all([
      gamePicture(category, name),
      api.rpReadTextFile(assets, gameMcmetaRel(category, name)).catch(() => null),
    ]);
    out = { url, mcmeta, compare: null };
  }
  let model = null;
  if (category === 'block') model = sel.model ?? (await api.rpBlockModel(prepared.version, name).catch(() => null));
  const entity = category === 'entity' ? await entityModelForTexture(name).catch(() => null) : null;
  return { ...out, model, entity };
}

export default function TextureEditor({
  pack, packDir, prepared, selection, indexes, langNames, particles, overridden, links, painter, dirty, setDirty, setError, setStatus,
  refreshListing, reopen, replaceSelection,
}) {
  const [loaded, setLoaded] = useState(null);
  const [saving, setSaving] = useState(false);
  // A texture the pack holds as a link is neither shown as the game's nor opened: every pack
  // command refuses it.
  const refusal = (selection.kind === 'sequence' ? selection.entries : [selection.entry])
    .map((e) => e && linkRefusalOf(links, `${selection.category}/${e.name}`)).find(Boolean) ?? null;

  useEffect(() => {
    if (!prepared || refusal) return undefined;
    let live = true;
    setLoaded(null);
    loadSelection({ sel: selection, packDir, prepared, overridden }).then(
      (r) => live && setLoaded({ sel: selection, ...r }),
      (err) => live && setError(errorText(err)),
    );
    return () => {
      live = false;
    };
    // Overrides change after saving; the open picture stays the painter's.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [selection, prepared, packDir]);

  // The entity's texture regions, drawn over the painter's canvas.
  const uvRegions = useMemo(() => (loaded?.entity && selection.kind === 'vanilla'
    ? entityUvRegions(loaded.entity, selection.entry.width, selection.entry.height)
    : null), [loaded, selection]);

  // Kept stable so the 3D preview does not rebuild its sprites on every render.
  const emitters = useMemo(() => (loaded?.model && selection.kind === 'vanilla'
    ? blockParticleEmitters(loaded.model.model, selection.entry.name, particles)
    : []), [loaded, selection, particles]);

  if (refusal) return <div className="tpw-stage-empty status-error" role="alert">{refusal}</div>;
  if (!loaded || loaded.sel !== selection) return <div className="tpw-stage-empty muted">Wczytuję teksturę...</div>;

  const isSeq = selection.kind === 'sequence';
  const { category } = selection;
  const members = isSeq ? selection.entries : [selection.entry];
  const changedCount = members.filter((e) => overridden.has(`${category}/${e.name}`)).length;
  const isChanged = changedCount > 0;
  const index = indexes[category];

  const save = async () => {
    setSaving(true);
    try {
      if (isSeq) {
        const frames = painter.current.exportFrames();
        const n = members.length;
        if (frames.length !== n) {
          setError(`Seria musi mieć dokładnie ${frameCount(n)} - tyle plików ma gra.`);
          return;
        }
        let k = 0;
        for (let i = 0; i < n; i++) {
          if (frames[i] === null || frames[i] === undefined) continue;
          await api.rpSavePngBytes(packDir, packTexturePath(category, members[i].name), frames[i]);
          k++;
        }
        painter.current.markSaved();
        setDirty(false);
        await refreshListing();
        setStatus(k ? `Zapisano ${k} z ${n} tekstur serii.` : 'Nic się nie zmieniło.');
      } else {
        const path = packTexturePath(category, selection.entry.name);
        await api.rpSavePngBytes(packDir, path, painter.current.exportPngBase64());
        const text = mcmetaAfterSave(loaded.mcmeta, painter.current.exportAnimation());
        if (text !== null) await api.rpWriteTextFile(packDir, `${path}.mcmeta`, text);
        else await api.rpResetTexture(packDir, `${path}.mcmeta`).catch(() => {});
        painter.current.markSaved();
        setDirty(false);
        await refreshListing();
        setStatus(`Tekstura "${selection.entry.name}" podmieniona w paczce.`);
      }
    } catch (err) {
      setError(errorText(err));
    } finally {
      setSaving(false);
    }
  };

  const reset = async () => {
    const question = isSeq
      ? `Przywrócić oryginalne tekstury całej serii (${members.length})? Twoje wersje zostaną usunięte z paczki.`
      : `Przywrócić oryginalną teksturę "${selection.entry.name}"? Twoja wersja zostanie usunięta z paczki.`;
    if (!(await ask(question, { title: 'Przywrócić oryginał?', kind: 'warning' }))) return;
    try {
      for (const e of members) {
        await api.rpResetTexture(packDir, packTexturePath(category, e.name));
        if (!isSeq) await api.rpResetTexture(packDir, `${packTexturePath(category, e.name)}.mcmeta`);
      }
      setDirty(false);
      await refreshListing();
      reopen(selection);
    } catch (err) {
      setError(errorText(err));
    }
  };

  // Textures of the thing: the group's members, else the block model's faces.
  const faces = loaded.model ? faceTextures(loaded.model) : [];
  const related = selection.group?.length > 1
    ? selection.group.map((m) => ({ ...m, label: memberLabel(m.category, m.entry.name, selection.groupBase?.startsWith('multi|')) }))
    : faces.map((f) => {
      const name = f.texture.slice('block/'.length);
      return { category: 'block', entry: indexes.block?.entries.find((e) => e.name === name) ?? null, name, label: f.label };
    });
  const cellThumb = (c, e) => (indexes[c] && e ? (
    <AtlasCell className="tpw-cell" thumb={{ atlasUrl: indexes[c].atlasUrl, cell: indexes[c].cell, x: e.x, y: e.y }} size={28} />
  ) : <span className="tpw-cell" />);

  const inspector = (
    <div className="tpw-inspector">
      <div className="px-section">Tekstura Minecrafta</div>
      <div className="tpw-item-title">{selectionTitle(selection, langNames)}</div>
      <div className="tpw-hint">
        {categoryLabel(category)} · <span className={isChanged ? 'changed' : ''}>{isChanged ? 'Zmieniona w paczce' : 'Oryginał'}</span>
        {!isSeq && ` · ${selection.entry.width}×${selection.entry.height}`}
      </div>
      {!isSeq && animationOf(loaded.mcmeta) && <p className="tpw-hint">Animowana - klatki są na osi czasu pod płótnem.</p>}
      {emitters.length > 0 && indexes.particle && (
        <div className="tpw-parts">
          <div className="px-section tpw-parts-head">Cząsteczki bloku</div>
          {emitters.map((em) => {
            const p = particles.find((x) => x.id === em.id);
            const target = particleSelection(p, indexes.particle);
            const n = p.textures.length;
            const first = indexes.particle.entries.find((e) => e.name === p.textures[0]);
            return (
              <button key={em.id} type="button" className="tpw-part" disabled={!target}
                title={`${particleTextures(n)} - otwórz do edycji`}
                onClick={() => replaceSelection(target)}>
                {cellThumb('particle', first)}
                <span className="tpw-part-label">{particleLabel(em.id)}</span>
                {n > 1 && <span className="tpw-part-count">{n} kl.</span>}
                {p.textures.some((t) => overridden.has(`particle/${t}`)) && <span className="tpw-part-dot" title="Zmieniona w paczce">●</span>}
              </button>
            );
          })}
        </div>
      )}
      {related.length >= 2 && (
        <div className="tpw-related">
          <div className="px-section">{selection.group?.length > 1 ? 'Tekstury tej rzeczy' : 'Tekstury bloku'} ({related.length})</div>
          {related.map((r) => {
            const current = r.entry && r.category === category && r.entry.name === selection.entry?.name;
            return (
              <button key={`${r.category}/${r.entry?.name ?? r.name}`} type="button" className={current ? 'tpw-secondary active' : 'tpw-secondary'}
                disabled={current || !r.entry}
                onClick={() => replaceSelection({ kind: 'vanilla', category: r.category, entry: r.entry, model: loaded.model, group: selection.group, groupBase: selection.groupBase })}>
                {cellThumb(r.category, r.entry)}
                <span>{r.label}</span>
                {r.entry && overridden.has(`${r.category}/${r.entry.name}`) && <span className="changed" title="Zmieniona w paczce">●</span>}
              </button>
            );
          })}
        </div>
      )}
      <button type="button" className="buy-button tpw-save" disabled={saving} onClick={save}>
        {saving ? 'Zapisuję...' : isSeq ? 'Zapisz serię w paczce' : 'Zapisz w paczce'}
      </button>
      {isChanged && (
        <button type="button" className="tpw-danger" onClick={reset}>
          {isSeq ? 'Przywróć oryginał całej serii' : 'Przywróć oryginał'}
        </button>
      )}
    </div>
  );

  const editedPath = `${category}/${selection.entry?.name}`;
  const loadTexture = async (p) => {
    const [c, ...rest] = p.split('/');
    const n = rest.join('/');
    if (overridden.has(p)) {
      const st = await api.rpTextureStatus(packDir, packTexturePath(c, n)).catch(() => null);
      if (st?.preview_data_url) return st.preview_data_url;
    }
    return api.rpReadPngDataUrl(gameTextureFile(prepared.assets_dir, c, n)).catch(() => null);
  };
  // The entity with the live texture, an item as a thick sprite, else the block model.
  const viewer = (url, { onClick, title }) => {
    if (loaded.entity) return <ModelViewer model={CUBE_MODEL} entity={loaded.entity} editedPath="custom" liveUrl={url} onClick={onClick} title={title} />;
    if (category === 'item') return <ModelViewer model={CUBE_MODEL} extrude editedPath="custom" liveUrl={url} onClick={onClick} title={title} />;
    return <ModelViewer model={loaded.model} particles={emitters} editedPath={editedPath} liveUrl={url} loadTexture={loadTexture} onClick={onClick} title={title} />;
  };
  const render3D = loaded.model || loaded.entity || category === 'item'
    ? (url, opts) => <Suspense fallback={null}>{viewer(url, opts)}</Suspense>
    : undefined;

  return (
    <PainterStage ref={painter} packId={pack.id} selection={selection} loaded={loaded} onDirtyChange={setDirty}
      compareUrl={loaded.compare}
      sideTop={inspector}
      render3D={render3D}
      uvRegions={uvRegions}
      lockFrames={isSeq}
    />
  );
}
