// The pack's own custom items and HUD / GUI glyphs: the wizard or picker, then the painter with its inspector.
import { lazy, Suspense, useEffect, useState } from 'react';
import * as api from '../../api/commands.js';
import { ask } from '../../widgets/ask.jsx';
import { readCustomItems, writeCustomItems } from '../../kits/customItems.js';
import { CUBE_MODEL, mcmetaAfterSave } from './editLogic.js';
import { PainterStage } from './PainterStage.jsx';
import { errorText } from './packLogic.js';
import {
  GLYPH_KIND_LABELS, glyphChar, glyphIdError, glyphPicturePath, itemDefinitionPath, itemDefinitionText, itemIdError,
  ITEM_KINDS, itemModelPath, itemModelText, itemTexturePath, menuTitlePrefix, nextFreeCode, registryUpsert, yamlForm,
} from './packContent.js';
import { GLYPHS_BROKEN, putGlyph, removeGlyph, updateGlyphRegistry } from './glyphRegistryUpdate.js';
import NewTextureWizard from './NewTextureWizard.jsx';
import GlyphPicker from './GlyphPicker.jsx';
import { Modal } from './PackForms.jsx';
import { copyText } from './copyText.js';
import { polishErrorText } from '../../widgets/outcome.js';
import { NumberInput } from '../../widgets/NumberInput.jsx';

const ModelViewer = lazy(() => import('../../widgets/models/ModelViewer.jsx'));
const NO_MODEL = { elements: [], textures: {} };
export { GLYPHS_BROKEN };
const EMPTY = 'Tekstura jest pusta - narysuj coś albo zaimportuj PNG.';

function RegistryItemDialog({ item, profile, onClose, onDone }) {
  const [registryId, setRegistryId] = useState(item.id.toUpperCase());
  const [name, setName] = useState('');
  const [material, setMaterial] = useState(item.kind === 'handheld' ? 'DIAMOND_SWORD' : 'PAPER');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const valid = /^[A-Za-z0-9_]+$/.test(registryId);
  const add = async () => {
    setBusy(true);
    setError('');
    try {
      const { items, texts } = await readCustomItems(profile.id, profile.remote_plugins_path);
      const r = registryUpsert(items, { registryId, name, material, itemId: item.id });
      await writeCustomItems(profile.id, profile.remote_plugins_path, r.list, [r.entry.file], texts);
      let reloaded = false;
      if (profile.rcon_host) {
        reloaded = await api.rconSendCommand(profile.id, '@reloadcustomitems').then(() => true, () => false);
      }
      onDone(`Item ${r.entry.id} ${r.updated ? 'zaktualizowany' : 'dodany'} w rejestrze (${r.entry.file}) z modelem ${r.entry.model}.`
        + (reloaded ? ' Rejestr przeładowany na serwerze.' : ' Przeładuj rejestr na serwerze: /@reloadcustomitems.')
        + ' Pamiętaj, żeby gracze mieli wgraną tę paczkę.');
    } catch (err) {
      setError(errorText(err));
    } finally {
      setBusy(false);
    }
  };
  return (
    <Modal onClose={onClose} label="Dodaj do rejestru itemów">
      <div className="tpw-modal-head"><h2>Dodaj do rejestru itemów</h2></div>
      <label className="tpw-field"><span>Id w rejestrze</span>
        <input value={registryId} onChange={(e) => setRegistryId(e.target.value.toUpperCase())} /></label>
      <label className="tpw-field"><span>Nazwa wyświetlana (kody kolorów &amp;)</span>
        <input value={name} placeholder="np. &c&lRubinowy Miecz" onChange={(e) => setName(e.target.value)} /></label>
      <label className="tpw-field"><span>Bazowy materiał</span>
        <input value={material} list="tp-materials" onChange={(e) => setMaterial(e.target.value.toUpperCase())} /></label>
      <p className="muted small">
        Item trafi do rejestru Core na serwerze "{profile.name}" - od razu będzie go można wybrać w sklepie, skrzynkach, questach i nagrodach jako{' '}
        <code>custom: {registryId || 'ID'}</code>.
      </p>
      {error && <p className="status status-error small">{polishErrorText(error)}</p>}
      <div className="tpw-modal-actions">
        <button type="button" onClick={onClose}>Anuluj</button>
        <button type="button" className="buy-button" disabled={busy || !valid || !material.trim()} onClick={add}>
          {busy ? 'Zapisuję...' : 'Dodaj do rejestru'}
        </button>
      </div>
    </Modal>
  );
}

export default function OwnContentEditor({
  pack, packDir, prepared, selection, items, glyphs, glyphsBroken, indexes, langNames, profile, painter, dirty, setDirty,
  setError, setStatus, refreshListing, openSelection, leaveEditor, backToBrowse, loadVanilla,
}) {
  const { kind } = selection;
  const isItem = kind === 'new' || kind === 'item';
  const [typedId, setTypedId] = useState(selection.proposedId ?? '');
  const [itemKind, setItemKind] = useState(selection.itemKind ?? 'generated');
  const [ascent, setAscent] = useState(7);
  const [saving, setSaving] = useState(false);
  const [loaded, setLoaded] = useState(null);
  const [registryOpen, setRegistryOpen] = useState(false);
  const itemDefs = !!prepared?.item_definitions;

  const savedItem = kind === 'item' ? items.find((i) => i.id === selection.id) : null;
  const glyph = kind === 'glyph' ? glyphs.find((g) => g.id === selection.id) : null;

  // The picture and metadata the painter opens with.
  useEffect(() => {
    let live = true;
    setLoaded(null);
    if (kind === 'new' && selection.template) {
      // The wizard picks the kind in the same editor, so it is taken over here, not only at mount.
      setItemKind(selection.itemKind ?? 'generated');
      setLoaded({ sel: selection, url: selection.template.url, mcmeta: selection.template.mcmeta });
    }
    if (kind === 'newGlyph' && selection.start) {
      setAscent(selection.start.ascent);
      setLoaded({ sel: selection, url: selection.start.url, mcmeta: null });
    }
    if (kind === 'item') {
      const found = items.find((i) => i.id === selection.id);
      setItemKind(found?.kind ?? 'generated');
      api.rpReadTextFile(packDir, `${itemTexturePath(selection.id)}.mcmeta`).catch(() => null).then((mcmeta) => {
        if (live) setLoaded({ sel: selection, url: found?.preview ?? null, mcmeta });
      });
    }
    if (kind === 'glyph') {
      const g = glyphs.find((x) => x.id === selection.id);
      setAscent(g?.ascent ?? 7);
      setLoaded({ sel: selection, url: g?.preview ?? null, mcmeta: null });
    }
    return () => {
      live = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [selection]);

  if (kind === 'new' && !selection.template) {
    return (
      <NewTextureWizard indexes={indexes} names={langNames} loadVanilla={loadVanilla} onError={setError}
        onPick={(k, t) => openSelection({ kind: 'new', itemKind: k, proposedId: typedId, template: { ...t, nonce: Date.now() } })} />
    );
  }
  if (kind === 'newGlyph' && !selection.start) {
    return <GlyphPicker loadVanilla={loadVanilla} onError={setError} onPick={(s) => openSelection({ kind: 'newGlyph', start: { ...s, nonce: Date.now() } })} />;
  }
  if (!loaded || loaded.sel !== selection) return <div className="tpw-stage-empty muted">Wczytuję teksturę...</div>;

  const takenItems = items.map((i) => i.id);
  const itemId = kind === 'item' ? selection.id : typedId;
  const idError = kind === 'new' ? itemIdError(typedId, takenItems) : null;
  const glyphId = kind === 'glyph' ? selection.id : typedId;
  const gError = kind === 'newGlyph' ? glyphIdError(typedId, glyphs.map((g) => g.id)) : null;

  const saveItem = async () => {
    if (painter.current.isEmpty()) {
      setError(EMPTY);
      return;
    }
    setSaving(true);
    try {
      const path = itemTexturePath(itemId);
      await api.rpSavePngBytes(packDir, path, painter.current.exportPngBase64());
      const text = mcmetaAfterSave(loaded.mcmeta, painter.current.exportAnimation());
      if (text !== null) await api.rpWriteTextFile(packDir, `${path}.mcmeta`, text);
      else await api.rpResetTexture(packDir, `${path}.mcmeta`).catch(() => {});
      await api.rpWriteTextFile(packDir, itemModelPath(itemId), itemModelText(itemKind, itemId));
      if (itemDefs) await api.rpWriteTextFile(packDir, itemDefinitionPath(itemId), itemDefinitionText(itemId));
      painter.current.markSaved();
      setDirty(false);
      await refreshListing();
      openSelection({ kind: 'item', id: itemId });
      setStatus(`Zapisano item "${itemId}".`);
    } catch (err) {
      setError(errorText(err));
    } finally {
      setSaving(false);
    }
  };

  const deleteItem = async () => {
    const q = `Usunąć item "${itemId}" z paczki? Wpis w rejestrze itemów na serwerze zostaje - usuń go w edytorze Custom itemów.`;
    if (!(await ask(q, { title: 'Usunąć item?', kind: 'warning' }))) return;
    try {
      await api.rpResetTexture(packDir, itemTexturePath(itemId));
      await api.rpResetTexture(packDir, itemModelPath(itemId));
      await api.rpResetTexture(packDir, itemDefinitionPath(itemId));
      setDirty(false);
      await refreshListing();
      backToBrowse('custom');
    } catch (err) {
      setError(errorText(err));
    }
  };

  const saveGlyph = async () => {
    if (glyphsBroken) {
      setError(GLYPHS_BROKEN);
      return;
    }
    if (painter.current.exportFrames().length >= 2) {
      setError('Elementy HUD/GUI nie mogą być animowane (czcionki Minecrafta nie obsługują animacji) - zostaw jedną klatkę.');
      return;
    }
    setSaving(true);
    try {
      await api.rpSavePngBytes(packDir, glyphPicturePath(glyphId), painter.current.exportPngBase64());
      const { width: w, height: h } = painter.current.size();
      const entry = {
        id: glyphId, code: glyph?.code ?? nextFreeCode(glyphs), kind: glyph?.kind ?? selection.start?.kind ?? 'custom',
        width: w, height: h, ascent: Math.min(Math.round(ascent), h),
      };
      const written = await updateGlyphRegistry(api, packDir, (now) => putGlyph(now, entry));
      const { code } = written.find((g) => g.id === glyphId);
      painter.current.markSaved();
      setDirty(false);
      await refreshListing();
      openSelection({ kind: 'glyph', id: glyphId });
      setStatus(`Zapisano element "${glyphId}" (znak U+${code}).`);
    } catch (err) {
      setError(errorText(err));
    } finally {
      setSaving(false);
    }
  };

  const deleteGlyph = async () => {
    const q = `Usunąć element "${glyphId}"? Configi, w których wkleiłeś jego znak, pokażą w tym miejscu pusty kwadrat.`;
    if (!(await ask(q, { title: 'Usunąć element?', kind: 'warning' }))) return;
    if (glyphsBroken) {
      setError(GLYPHS_BROKEN);
      return;
    }
    try {
      await api.rpResetTexture(packDir, glyphPicturePath(glyphId)).catch(() => {});
      await updateGlyphRegistry(api, packDir, (now) => removeGlyph(now, glyphId));
      setDirty(false);
      await refreshListing();
      backToBrowse('hudgui');
    } catch (err) {
      setError(errorText(err));
    }
  };

  const copy = async (textToCopy, what) => {
    try {
      await copyText(textToCopy);
      setStatus(`Skopiowano ${what}.`);
    } catch (err) {
      setError(errorText(err));
    }
  };

  const itemInspector = (
    <div className="tpw-inspector">
      <div className="px-section">{kind === 'new' ? 'Nowy item' : 'Właściwości'}</div>
      {kind === 'new' ? (
        <label className="tpw-field"><span>Id itemu</span>
          <input value={typedId} placeholder="np. rubinowy_miecz" onChange={(e) => setTypedId(e.target.value.toLowerCase())} />
          {idError && <span className="tpw-field-error">{idError}</span>}
        </label>
      ) : <div className="tpw-item-title">{itemId}</div>}
      <label className="tpw-field"><span>W ręce</span>
        <select value={itemKind} onChange={(e) => setItemKind(e.target.value)}>
          {ITEM_KINDS.map((k) => <option key={k.id} value={k.id}>{k.label}</option>)}
        </select>
      </label>
      {kind === 'new' && (
        <button type="button" className="tpw-secondary" onClick={async () => { if (await leaveEditor()) openSelection({ kind: 'new', proposedId: typedId }); }}>
          Zmień szablon
        </button>
      )}
      <div className="tpw-model">Model w pluginach: <code>tessarin:{itemId || 'id'}</code></div>
      {!itemDefs && <p className="tpw-hint">MC {pack.base_version} nie obsługuje modeli custom itemów (potrzebne 1.21.4+).</p>}
      <button type="button" className="buy-button tpw-save" disabled={saving || !itemDefs || !!idError} onClick={saveItem}>
        {saving ? 'Zapisuję...' : dirty || kind === 'new' || itemKind !== savedItem?.kind ? 'Zapisz item' : 'Zapisano'}
      </button>
      {kind === 'item' && (
        <>
          <button type="button" className="tpw-secondary" disabled={!profile} onClick={() => setRegistryOpen(true)}>Dodaj do rejestru itemów</button>
          {!profile && <p className="tpw-hint">Wybierz aktywny serwer w pasku po lewej.</p>}
          <button type="button" className="tpw-danger" onClick={deleteItem}>Usuń z paczki</button>
        </>
      )}
    </div>
  );

  const isMenu = glyph?.kind === 'menu';
  const glyphInspector = (
    <div className="tpw-inspector">
      <div className="px-section">{kind === 'newGlyph' ? 'Nowy element HUD / GUI' : 'Element HUD / GUI'}</div>
      {kind === 'newGlyph' ? (
        <label className="tpw-field"><span>Nazwa</span>
          <input value={typedId} placeholder="np. tlo_sklepu" onChange={(e) => setTypedId(e.target.value.toLowerCase())} />
          {gError && <span className="tpw-field-error">{gError}</span>}
        </label>
      ) : <div className="tpw-item-title">{glyphId}</div>}
      <div className="tpw-hint">
        {GLYPH_KIND_LABELS[glyph?.kind ?? selection.start?.kind ?? 'custom']}
        {glyph && ` · ${glyph.width}×${glyph.height} · znak U+${glyph.code}`}
      </div>
      <label className="tpw-field" title="Położenie w pionie względem linii tekstu - większa wartość = wyżej. Tła menu: 13.">
        <span>Wysokość nad linią tekstu (ascent)</span>
        <NumberInput min={-256} max={256} whole value={ascent} fallback={0} onValue={setAscent} />
      </label>
      <button type="button" className="buy-button tpw-save" disabled={saving || !!gError} onClick={saveGlyph}>
        {saving ? 'Zapisuję...' : 'Zapisz element'}
      </button>
      {glyph && (
        <div className="hg-use">
          <div className="px-section">Użycie w configach</div>
          <button type="button" className="tpw-secondary" onClick={() => copy(glyphChar(glyph.code), 'znak - wklej go w edytorze pluginu')}>Kopiuj znak</button>
          {isMenu && (
            <button type="button" className="tpw-secondary" onClick={() => copy(menuTitlePrefix(glyph), 'tło menu - wklej na początek tytułu')}>
              Kopiuj tło do tytułu menu
            </button>
          )}
          <button type="button" className="px-link" title="Do ręcznej edycji pliku .yml - wartość musi być w podwójnym cudzysłowie"
            onClick={() => copy(yamlForm(isMenu ? menuTitlePrefix(glyph) : glyphChar(glyph.code)), 'kod do pliku YAML')}>
            kopiuj jako kod {yamlForm(glyphChar(glyph.code))} (plik .yml)
          </button>
          <p className="tpw-hint">
            {isMenu
              ? 'Wklej na początek tytułu menu (np. w edytorze sklepu albo menu), a za nim zwykły napis. Liczba rzędów menu musi pasować do tła.'
              : 'Wklej znak w dowolny tekst: actionbar, tablistę, scoreboard, czat, nazwę albo opis itemu. Gracze z paczką zobaczą obrazek.'}
          </p>
          <button type="button" className="tpw-danger" onClick={deleteGlyph}>Usuń element</button>
        </div>
      )}
    </div>
  );

  const render3D = isItem
    ? (url, { onClick, title }) => (
      <Suspense fallback={null}>
        {itemKind === 'block'
          ? <ModelViewer model={CUBE_MODEL} editedPath="custom" liveUrl={url} loadTexture={async () => url} onClick={onClick} title={title} />
          : <ModelViewer model={NO_MODEL} extrude editedPath="item" liveUrl={url} onClick={onClick} title={title} />}
      </Suspense>
    )
    : undefined;

  return (
    <>
      <PainterStage ref={painter} packId={pack.id} selection={selection} loaded={loaded} onDirtyChange={setDirty}
        sideTop={isItem ? itemInspector : glyphInspector}
        render3D={render3D}
      />
      {registryOpen && savedItem && profile && (
        <RegistryItemDialog item={{ ...savedItem, kind: itemKind }} profile={profile} onClose={() => setRegistryOpen(false)}
          onDone={(text) => { setRegistryOpen(false); setStatus(text); }} />
      )}
    </>
  );
}
