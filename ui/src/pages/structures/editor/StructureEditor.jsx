import { useCallback, useEffect, useLayoutEffect, useMemo, useReducer, useRef, useState } from 'react';
import {
  ArrowLeft, Box, Copy, Eraser, FlipHorizontal, HardDriveDownload, HelpCircle, Maximize, Paintbrush, Pipette,
  Redo2, RotateCw, Save, Server, SquareDashed, Trash2, Undo2, Hammer, ClipboardPaste,
} from 'lucide-react';
import { parseBlockState } from '../../../widgets/models/blockState.js';
import { measure } from '../../../widgets/viewport/viewport.js';
import StructureViewport from './StructureViewport.jsx';
import { EditorModel, TOOLS, boxCells, boxSize } from './editorModel.js';
import { remapInSlices } from './remapSliced.js';
import {
  CATEGORIES, HELP_ROWS, PALETTE_LIMIT, blockCount, countText, displayName, hintLine, paletteList, sizeLine, unknownBlocksNote,
} from './palette.js';
import { NumberInput } from '../../../widgets/NumberInput.jsx';
import './StructureEditor.css';

const TOOL_ICONS = { place: Hammer, remove: Eraser, paint: Paintbrush, pick: Pipette, select: SquareDashed, paste: ClipboardPaste };
const ACTIONS = [
  ['all', 'Wypełnij', 'Cały obszar wybranym blokiem'],
  ['walls', 'Ściany', 'Tylko ściany dookoła (bez podłogi i sufitu)'],
  ['shell', 'Skorupa', 'Pusty w środku: ściany, podłoga i sufit'],
  ['floor', 'Podłoga', 'Tylko najniższa warstwa'],
];
const ICON_TURN_MS = 25;
const isField = (el) => el && (el.tagName === 'INPUT' || el.tagName === 'SELECT' || el.tagName === 'TEXTAREA');

export default function StructureEditor({ lib, names, initial, owned = false, name, version = '', onSave, onSend, onExport, onClose, onDirtyChange }) {
  const renderAt = performance.now();
  useLayoutEffect(() => measure('structure:render', renderAt));
  const view = useRef(null);
  const [, refresh] = useReducer((n) => n + 1, 0);
  const settled = useRef(null);
  const model = useMemo(() => new EditorModel({
    atlas: lib, initial, owned, name, rebuild: (cells) => view.current?.rebuild(cells),
    remapAsync: remapInSlices,
    hold: (on) => view.current?.hold(on),
    settled: () => settled.current?.(),
  }), []);
  useEffect(() => () => model.dispose(), [model]);
  const [search, setSearch] = useState('');
  const [category, setCategory] = useState('all');
  const [help, setHelp] = useState(false);
  const [saving, setSaving] = useState(false);
  const [saveError, setSaveError] = useState('');
  const [replaceName, setReplaceName] = useState('');
  // Block icons are drawn in turns of the page (hundreds of them cost a long stop at once): one not
  // drawn yet is queued and shows once its turn has drawn it.
  const icons = useRef(new Map());
  const iconQueue = useRef(new Set());
  const iconTimer = useRef(0);
  const [iconsDrawn, iconDrawn] = useReducer((n) => n + 1, 0);
  const drawIcons = () => {
    const end = performance.now() + ICON_TURN_MS;
    for (const id of iconQueue.current) {
      iconQueue.current.delete(id);
      let url = '';
      try { url = lib.icon(id, 40); } catch { url = ''; }
      icons.current.set(id, url);
      if (performance.now() >= end) break;
    }
    iconTimer.current = iconQueue.current.size ? setTimeout(drawIcons, 0) : 0;
    iconDrawn();
  };
  useEffect(() => () => clearTimeout(iconTimer.current), []);
  const iconOf = (id) => {
    const url = icons.current.get(id);
    if (url !== undefined) return url;
    iconQueue.current.add(id);
    if (!iconTimer.current) iconTimer.current = setTimeout(drawIcons, 0);
    return '';
  };

  const dirtyRef = useRef(false);
  const sync = useCallback(() => {
    if (dirtyRef.current !== model.dirty) {
      dirtyRef.current = model.dirty;
      onDirtyChange?.(model.dirty);
    }
    refresh();
  }, [model, onDirtyChange]);
  // A whole turn or mirror frames the camera once the volume is done (off the page for a large one).
  const framePending = useRef(false);
  const frameAfterTransform = () => { if (model.busy) framePending.current = true; else frameNext(); };
  settled.current = () => {
    sync();
    if (framePending.current) { framePending.current = false; frameNext(); }
  };
  const act = (fn) => (...args) => { fn(...args); sync(); };

  const save = useCallback(async () => {
    if (saving || model.busy || !model.world.count()) return;
    setSaving(true);
    setSaveError('');
    try {
      const done = await onSave(model.world, model.name.trim() || 'budowla', view.current?.snapshot() ?? null);
      if (done !== false) model.dirty = false;
    } catch (e) {
      setSaveError(`Nie udało się zapisać: ${e?.message ?? String(e)}`);
    } finally {
      setSaving(false);
      sync();
    }
  }, [model, onSave, saving, sync]);

  const frameNext = () => requestAnimationFrame(() => view.current?.frame());

  useEffect(() => {
    const onKey = (e) => {
      if (isField(document.activeElement)) return;
      const ctrl = e.ctrlKey || e.metaKey;
      if (ctrl && e.key.toLowerCase() === 's') { e.preventDefault(); save(); return; }
      if (!ctrl && e.key === '?') { setHelp((h) => !h); return; }
      if (!ctrl && e.key === 'Escape') setHelp(false);
      if (!ctrl && e.key.toLowerCase() === 'f') { view.current?.frame(); return; }
      if (model.key({ key: e.key, ctrl, shift: e.shiftKey })) { if (ctrl) e.preventDefault(); sync(); }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [model, save, sync]);

  const look = () => view.current?.look() ?? { x: 0, z: -1 };
  const world = model.world;
  const bounds = world.bounds();
  const empty = !bounds;
  const selected = parseBlockState(model.selected);
  const properties = lib.properties(selected.name);
  // The palette's buttons change with the search, the category and the chosen block, not with an edit.
  const palette = useMemo(() => paletteList(lib.blockNames, names, category, search), [lib, names, category, search]);
  const chosen = selected.name;
  const paletteButtons = useMemo(() => palette.shown.map((id) => (
    <button key={id} type="button" className={chosen === id ? 'se-block active' : 'se-block'} data-block={id}
      title={`${displayName(names, id)}\nminecraft:${id}`} onClick={() => { model.choose(id); sync(); }}>
      <img src={iconOf(id) || undefined} alt="" width={32} height={32} />
    </button>
  )), [palette, chosen, names, model, sync, iconsDrawn]);
  const materials = world.materials().slice(0, 40);
  const hover = model.hover;
  const sel = model.selection;
  const tooBig = model.selectionTooBig();
  const selMaterials = sel && model.tool !== 'paste' ? model.selectionMaterials() : [];
  const sliceMin = bounds ? bounds.min[1] : 0;
  const sliceMax = bounds ? bounds.max[1] : 0;
  const unknown = unknownBlocksNote(world, lib, version);

  return (
    <div className="structure-editor">
      <div className="se-toolbar">
        <button type="button" title="Wróć do listy budowli" onClick={onClose}><ArrowLeft size={16} /></button>
        <input className="se-name" title="Nazwa budowli (nazwa pliku)" value={model.name} onChange={(e) => { model.setName(e.target.value); sync(); }} />
        {TOOLS.map((t) => {
          const Icon = TOOL_ICONS[t.id];
          return (
            <button key={t.id} type="button" className={model.tool === t.id ? 'se-tool active' : 'se-tool'} data-tool={t.id}
              title={`${t.label} (${t.key.toUpperCase()})`} disabled={t.id === 'paste' && !model.clipboard}
              onClick={act(() => { model.tool = t.id; })}><Icon size={16} /></button>
          );
        })}
        <button type="button" title="Cofnij (Ctrl+Z)" disabled={!model.past.length || model.busy} onClick={act(() => model.undo())}><Undo2 size={16} /></button>
        <button type="button" title="Ponów (Ctrl+Y)" disabled={!model.undone.length || model.busy} onClick={act(() => model.redo())}><Redo2 size={16} /></button>
        <button type="button" title="Obróć całą budowlę o 90°" disabled={empty || model.busy} onClick={act(() => { model.rotateAll(); frameAfterTransform(); })}><RotateCw size={16} /></button>
        <button type="button" title="Odbij lustrzanie" disabled={empty || model.busy} onClick={act(() => { model.mirrorAll(); frameAfterTransform(); })}><FlipHorizontal size={16} /></button>
        <button type="button" title="Kamera na całą budowlę (F)" onClick={() => view.current?.frame()}><Maximize size={16} /></button>
        <label className="se-layers" title="Warstwy - pokaż tylko do tej wysokości ([ i ])">
          <input type="range" min={sliceMin} max={sliceMax} value={model.sliceY ?? sliceMax} disabled={empty || sliceMin === sliceMax}
            onChange={act((e) => model.setSlice(Number(e.target.value)))} />
          <span>{model.sliceY === null ? 'całość' : `do Y ${model.sliceY}`}</span>
        </label>
        <button type="button" title="Skróty i sterowanie (?)" onClick={() => setHelp(true)}><HelpCircle size={16} /></button>
        <button type="button" title="Zapisz plik na dysku (.schem albo .nbt)" disabled={empty || model.busy} onClick={() => onExport(world, model.name)}><HardDriveDownload size={16} /> Plik</button>
        <button type="button" title="Wyślij na serwer (WorldEdit / struktura)" disabled={empty || model.busy} onClick={() => onSend(world, model.name)}><Server size={16} /> Na serwer</button>
        <button type="button" className="se-save ci-publish" disabled={saving || empty || model.busy} onClick={save}>
          <Save size={16} /> {saving ? 'Zapisuję...' : model.dirty ? 'Zapisz' : 'Zapisano'}
        </button>
      </div>
      {saveError && <p className="status status-error se-save-error">{saveError}</p>}
      <div className="se-body">
        <div className="se-palette">
          <input type="search" placeholder="Szukaj bloku..." value={search} onChange={(e) => setSearch(e.target.value)} />
          <select value={category} onChange={(e) => setCategory(e.target.value)}>
            {CATEGORIES.map((c) => <option key={c.id} value={c.id}>{c.label}</option>)}
          </select>
          <div className="se-blocks">{paletteButtons}</div>
          {palette.total > PALETTE_LIMIT && <p className="muted">{`Pokazano ${PALETTE_LIMIT} z ${palette.total} - zawęź wyszukiwaniem.`}</p>}
          {palette.total === 0 && <p className="muted">Brak bloków.</p>}
        </div>
        <div className="se-view">
          <StructureViewport ref={view} world={world} lib={lib} sliceY={model.sliceY} cursor={model.cursor()} selection={model.shownBox()}
            onHover={act((hit) => { model.hover = hit; })}
            onDown={act((hit, keys) => { model.pointerDown(hit, keys, look()); })}
            onDrag={act((hit, keys) => { model.pointerDrag(hit, keys, look()); })}
            onUp={act(() => { model.pointerUp(); })} />
          {unknown && <p className="se-unknown status-warning" role="note">{unknown}</p>}
          <div className="se-hotbar">
            {model.hotbar.map((s, i) => (
              <button key={s} type="button" className={s === model.selected ? 'active' : ''} title={`${i + 1}: ${s}`}
                onClick={act(() => { model.selected = s; })}>
                <img src={iconOf(parseBlockState(s).name) || undefined} alt="" width={28} height={28} />
              </button>
            ))}
          </div>
          <p className="se-hint muted">{hintLine(model.tool, hover, world, names)}</p>
        </div>
        <div className="se-side">
          <section>
            <h3>Wybrany blok</h3>
            <div className="se-selected">
              <img src={iconOf(selected.name) || undefined} alt="" width={40} height={40} />
              <div><strong>{displayName(names, selected.name)}</strong><div className="muted">{`minecraft:${selected.name}`}</div></div>
            </div>
            <label title="Kierunek, oś i połówka jak w grze - od kamery i klikniętej ściany">
              <input type="checkbox" checked={model.automatic} onChange={act((e) => { model.automatic = e.target.checked; })} /> Kierunek automatycznie
            </label>
            {Object.entries(properties).map(([k, values]) => (
              <label key={k} className="se-prop">{k}
                <select value={selected.props[k] ?? values[0]} onChange={act((e) => model.setProperty(k, e.target.value))}>
                  {values.map((v) => <option key={v} value={v}>{v}</option>)}
                </select>
              </label>
            ))}
          </section>
          {sel && model.tool !== 'paste' && (
            <section className="se-selection">
              <h3>{`Zaznaczenie ${boxSize(sel).join('×')} (${blockCount(boxCells(sel))})`}</h3>
              {[['min', 'Od'], ['max', 'Do']].map(([which, label]) => (
                <div key={which} className="se-corner">{label}
                  {[0, 1, 2].map((axis) => (
                    <NumberInput key={axis} whole value={sel[which][axis]} fallback={0} onValue={act((v) => model.setSelectionCorner(which, axis, v))} />
                  ))}
                </div>
              ))}
              {tooBig && <p className="status-error">Za duży obszar (limit 1 mln bloków).</p>}
              <div className="row">
                {ACTIONS.map(([kind, label, title]) => (
                  <button key={kind} type="button" title={title} onClick={act(() => model.fillSelection(kind))}>{label}</button>
                ))}
                <button type="button" title="Kopiuj (Ctrl+C) - potem kliknij, gdzie wkleić" onClick={act(() => model.copy())}><Copy size={14} /> Kopiuj</button>
                <button type="button" title="Usuń bloki z obszaru (Delete)" onClick={act(() => model.clearSelection())}><Trash2 size={14} /> Usuń</button>
              </div>
              <div className="row">
                <select value={replaceName} onChange={(e) => setReplaceName(e.target.value)}>
                  <option value="">Zamień blok...</option>
                  {selMaterials.map((m) => <option key={m.name} value={m.name}>{`${displayName(names, m.name)} (${m.count})`}</option>)}
                </select>
                <button type="button" title="Zamień na wybrany blok" disabled={!replaceName} onClick={act(() => model.replaceInSelection(replaceName))}>na wybrany</button>
              </div>
            </section>
          )}
          <section>
            <h3>Budowla</h3>
            <p className="se-stats">{sizeLine(world)}</p>
            <ul className="se-materials" title="Lista materiałów - ile czego potrzeba">
              {materials.map((m) => (
                <li key={m.name}><img src={iconOf(m.name) || undefined} alt="" width={20} height={20} /> {displayName(names, m.name)} <span>{countText(m.count)}</span></li>
              ))}
            </ul>
          </section>
        </div>
      </div>
      {help && (
        <div className="modal-overlay" onClick={() => setHelp(false)}>
          <div className="modal card se-help" onClick={(e) => e.stopPropagation()}>
            <h2>Sterowanie</h2>
            <table><tbody>{HELP_ROWS.map(([k, v]) => <tr key={k}><td><kbd>{k}</kbd></td><td>{v}</td></tr>)}</tbody></table>
          </div>
        </div>
      )}
    </div>
  );
}
