// The mob editor workspace: bone tree, 3D viewport, texture painter, timeline and the mob's settings.
import { lazy, memo, Suspense, useEffect, useLayoutEffect, useMemo, useReducer, useRef, useState } from 'react';
import MobViewport from '../components/MobViewport.jsx';
import { observeSize } from '../../viewport/viewport.js';
import { PixelEditor } from '../../painter/index.js';
import { entityUvRegions } from '../../models/entityModels.js';
import { loadImageFromUrl } from '../../models/images.js';
import { chainPresets, mobToEntityModel, shapePresets } from '../../../kits/mobs/mobKit.js';
import { applyVariant, boneOrder, easingChoices, hitboxOf, poseAt, round3, variantAt, vec3 } from '../../../kits/mobs/mobModel.js';
import { materialKinds, styleSummary } from '../../../kits/mobs/mobTexture.js';
import {
  createEditorState, currentAnim, editorReducer, isUnsaved, keysAt, unsavedQuestion, newAnimationKinds, parentChoices, particleChoices,
  saveLabel, saveTarget, textureSizeChoices,
} from './mobEditorModel.js';
import { effectiveSnap, isTypingTarget, keyAction, keyboardHelp, keyboardHelpNote } from './mobEditorKeys.js';
import { rgbaToDataUrl, report, texturePixels, textureOperation } from './mobEditorTexture.js';
import { useMobCheck } from './useMobCheck.js';
import './mobEditor.css';

const ModelViewer = lazy(() => import('../../models/ModelViewer.jsx'));
const WorldPreviewScene = lazy(() => import('../preview/WorldPreviewScene.jsx'));

const NO_DEFS = [];
const NO_IDS = [];
const noTexture = () => Promise.resolve(null);
// The game version's blocks for the preview's land, loaded with the preview.
const loadPreviewBlocks = () => import('../preview/previewBlocks.js').then((m) => m.loadPreviewBlocks());
const EMPTY_BLOCK_MODEL = { textures: {}, elements: [] };
const LEVEL_COLOURS = { ok: '#4ade80', warn: '#fbbf24', error: '#f87171' };
const NO_LEVEL_COLOUR = '#8b8fa8';
const fmt = (x) => String(round3(Number(x) || 0));
const errorText = (e) => (typeof e === 'string' ? e : e?.message ? String(e.message) : String(e));

// A number input that keeps what is typed while it has focus.
function NumField({ value, step = 1, min, onValue, label }) {
  const [draft, setDraft] = useState(null);
  return (
    <input
      type="number"
      className="me-num"
      aria-label={label}
      step={step}
      min={min}
      value={draft ?? fmt(value)}
      onChange={(e) => { setDraft(e.target.value); onValue(e.target.value); }}
      onBlur={() => setDraft(null)}
    />
  );
}

function VecField({ label, value, step = 1, min, onValue }) {
  const v = vec3(value);
  return (
    <div className="me-field">
      <span>{label}</span>
      <div className="me-vec">
        {[0, 1, 2].map((i) => <NumField key={i} label={`${label} ${'xyz'[i]}`} value={v[i]} step={step} min={min} onValue={(x) => onValue(i, x)} />)}
      </div>
    </div>
  );
}

function TextField({ label, value, onCommit, placeholder }) {
  const [draft, setDraft] = useState(null);
  const done = () => { if (draft != null && draft !== value) onCommit(draft); setDraft(null); };
  return (
    <label className="me-field">
      <span>{label}</span>
      <input
        type="text"
        value={draft ?? value}
        placeholder={placeholder}
        onChange={(e) => setDraft(e.target.value)}
        onBlur={done}
        onKeyDown={(e) => { if (e.key === 'Enter') e.currentTarget.blur(); }}
      />
    </label>
  );
}

// Rows of one bone, its own (row 0) and its boxes' (row i + 1), from `from` up to `to`; drawn again
// only when the bone, its marks or its rows in view change.
const BoneRows = memo(function BoneRows({ bone: b, depth: d, from, to, boneSelected, selCube, animated, glow, dispatch }) {
  return (
    <>
      {from === 0 && (
        <button
          type="button"
          className={`me-tree-row bone${boneSelected ? ' selected' : ''}`}
          data-bone={b.id}
          style={{ paddingLeft: 6 + d * 14 }}
          onClick={() => dispatch({ type: 'select', bone: b.id, cube: null })}
        >
          {b.name}
          {glow && <span className="me-mark" title="Świeci w ciemności">✦</span>}
          {animated && <span className="me-mark" title="Ma klatki w tej animacji">◆</span>}
        </button>
      )}
      {b.cubes.slice(Math.max(0, from - 1), to - 1).map((c, k) => (
        <button
          key={c.id}
          type="button"
          className={`me-tree-row cube${selCube === c.id ? ' selected' : ''}`}
          data-cube={c.id}
          style={{ paddingLeft: 6 + (d + 1) * 14 }}
          onClick={() => dispatch({ type: 'select', bone: b.id, cube: c.id })}
        >
          pudełko {Math.max(0, from - 1) + k + 1} <span className="muted">{c.size.map(fmt).join('×')}</span>
        </button>
      ))}
    </>
  );
});

// Bones from the roots with their depth in the tree.
function treeOrder(doc) {
  const depth = new Map();
  return boneOrder(doc).map((b) => {
    const d = b.parent != null && depth.has(b.parent) ? depth.get(b.parent) + 1 : 0;
    depth.set(b.id, d);
    return [b, d];
  });
}

// Row heights before any is measured (and where nothing is laid out).
export const ROW_GUESS = { bone: 22, cube: 20 };
// Rows drawn beyond each edge of the view.
export const ROW_OVERSCAN = 30;

/**
 * The outliner's rows in view: order is [[bone, depth]], heights {bone, cube} in pixels, [top,
 * bottom) the part of the tree seen. Answers the bones to draw with their rows [from, to) (row 0 the
 * bone's own, row i + 1 its box i), the space above and below them and the tree's height; and
 * rowTop(boneIndex, row), where a row starts.
 */
export function rowWindow(order, heights, top, bottom, overscan = ROW_OVERSCAN) {
  const n = order.length;
  // Tops of each bone's rows: the bone rows and box rows before it.
  const starts = new Float64Array(n + 1);
  for (let j = 0; j < n; j++) starts[j + 1] = starts[j] + heights.bone + order[j][0].cubes.length * heights.cube;
  const total = starts[n];
  const rowTop = (j, row) => starts[j] + (row > 0 ? heights.bone + (row - 1) * heights.cube : 0);
  // The bone and row at a height: the last bone starting at or above it, then the row within.
  const at = (y) => {
    let lo = 0;
    let hi = n - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (starts[mid] <= y) lo = mid; else hi = mid - 1;
    }
    const inside = y - starts[lo];
    const row = inside < heights.bone ? 0 : 1 + Math.floor((inside - heights.bone) / heights.cube);
    return [lo, Math.min(row, order[lo]?.[0].cubes.length ?? 0)];
  };
  if (!n) return { bones: [], above: 0, below: 0, total, rowTop };
  // Steps of whole rows from a position, across bones.
  const step = ([j, row], by) => {
    let r = row + by;
    let b = j;
    while (r < 0 && b > 0) { b--; r += order[b][0].cubes.length + 1; }
    while (b < n - 1 && r > order[b][0].cubes.length) { r -= order[b][0].cubes.length + 1; b++; }
    return [b, Math.max(0, Math.min(r, order[b][0].cubes.length))];
  };
  const first = step(at(Math.max(0, top)), -overscan);
  const last = step(at(Math.max(0, bottom)), overscan);
  const bones = [];
  for (let j = first[0]; j <= last[0]; j++) {
    const from = j === first[0] ? first[1] : 0;
    const to = j === last[0] ? last[1] + 1 : order[j][0].cubes.length + 1;
    if (to > from) bones.push({ index: j, from, to });
  }
  const above = rowTop(first[0], first[1]);
  const end = last[1] + 1 > order[last[0]][0].cubes.length ? starts[last[0] + 1] : rowTop(last[0], last[1] + 1);
  return { bones, above, below: total - end, total, rowTop };
}

// The scrolling outliner's view of its tree: [top, bottom) of the tree seen, and the row heights.
function useTreeView(scrollRef, treeRef) {
  const [view, setView] = useState({ top: 0, bottom: 0, heights: ROW_GUESS });
  useLayoutEffect(() => {
    const box = scrollRef.current;
    if (!box) return undefined;
    let frame = 0;
    const read = () => {
      frame = 0;
      const tree = treeRef.current;
      if (!tree) return;
      const offset = tree.getBoundingClientRect().top - box.getBoundingClientRect().top + box.scrollTop;
      // Nothing laid out (no layout engine): a tall view.
      const seen = box.clientHeight || 800;
      const h = (sel) => tree.querySelector(sel)?.getBoundingClientRect().height || 0;
      setView((v) => {
        const heights = { bone: h('.me-tree-row.bone') || v.heights.bone, cube: h('.me-tree-row.cube') || v.heights.cube };
        const next = { top: box.scrollTop - offset, bottom: box.scrollTop - offset + seen, heights, offset, seen };
        const same = v.top === next.top && v.bottom === next.bottom && v.heights.bone === heights.bone && v.heights.cube === heights.cube;
        return same ? v : next;
      });
    };
    const later = () => { if (!frame) frame = requestAnimationFrame(read); };
    read();
    box.addEventListener('scroll', later, { passive: true });
    const unobserve = observeSize(box, later);
    return () => {
      box.removeEventListener('scroll', later);
      unobserve();
      if (frame) cancelAnimationFrame(frame);
    };
  }, [scrollRef, treeRef]);
  return [view, setView];
}

// The bone tree: only the rows in view (and a margin) are drawn, in a tree as tall as all of them.
function Outliner({ doc, state, anim, dispatch }) {
  const bones = doc.bones;
  const order = useMemo(() => treeOrder({ bones }), [bones]);
  const scrollRef = useRef(null);
  const treeRef = useRef(null);
  const [view] = useTreeView(scrollRef, treeRef);
  const win = rowWindow(order, view.heights, view.top, view.bottom);
  const rowCount = order.reduce((n, [b]) => n + 1 + b.cubes.length, 0);
  // A selection made elsewhere (the 3D view, a key) is scrolled into view.
  const { selBone, selCube } = state;
  useLayoutEffect(() => {
    const box = scrollRef.current;
    const j = order.findIndex(([b]) => b.id === selBone);
    if (!box || j < 0 || view.offset === undefined) return;
    const row = selCube ? order[j][0].cubes.findIndex((c) => c.id === selCube) + 1 : 0;
    const top = win.rowTop(j, row);
    const h = row ? view.heights.cube : view.heights.bone;
    if (top >= view.top && top + h <= view.bottom) return;
    box.scrollTop = view.offset + (top < view.top ? top : top + h - view.seen);
  }, [selBone, selCube]); // eslint-disable-line react-hooks/exhaustive-deps
  const rows = win.bones.map(({ index, from, to }) => {
    const [b, d] = order[index];
    return (
      <BoneRows
        key={b.id}
        bone={b}
        depth={d}
        from={from}
        to={to}
        boneSelected={state.selBone === b.id && !state.selCube}
        selCube={state.selCube && b.cubes.some((c) => c.id === state.selCube) ? state.selCube : null}
        animated={!!anim?.tracks?.[b.id]}
        glow={!!b.glow}
        dispatch={dispatch}
      />
    );
  });
  return (
    <div className="me-outliner" ref={scrollRef}>
      <div className="me-head">
        Części
        <button type="button" title="Nowa część z pudełkiem (B)" onClick={() => dispatch({ type: 'addBone' })}>+</button>
      </div>
      <select
        aria-label="Kształty"
        value=""
        onChange={(e) => {
          const [kind, id] = e.target.value.split(':');
          if (kind === 'shape') dispatch({ type: 'addShape', shape: id });
          else if (kind === 'chain') dispatch({ type: 'addChain', index: Number(id) });
        }}
      >
        <option value="">+ Kształt…</option>
        <optgroup label="Kształty">
          {shapePresets.map((s) => <option key={s.id} value={`shape:${s.id}`}>{s.label}</option>)}
        </optgroup>
        <optgroup label="Łańcuchy">
          {chainPresets.map((c, i) => <option key={c.name} value={`chain:${i}`}>{c.label}</option>)}
        </optgroup>
      </select>
      <div className="me-tree" ref={treeRef} data-rows={rowCount}>
        <div style={{ height: win.above, flexShrink: 0 }} />
        {rows}
        <div style={{ height: win.below, flexShrink: 0 }} />
      </div>
    </div>
  );
}

function SelectionPanel({ doc, state, anim, dispatch }) {
  const bone = doc.bones.find((b) => b.id === state.selBone);
  if (!bone) return <p className="muted">Zaznacz część albo pudełko - na liście po lewej albo klikając w model. Ustawienia całego moba są w zakładce „Mob”.</p>;
  const cube = bone.cubes.find((c) => c.id === state.selCube);
  if (cube) {
    const cf = (field, i, value) => dispatch({ type: 'cubeField', bone: bone.id, cube: cube.id, field, i, value });
    const [nw, nh] = [2 * (cube.size[2] + cube.size[0]), cube.size[2] + cube.size[1]];
    return (
      <div className="me-section">
        <VecField label="Położenie" value={cube.from} step={1} onValue={(i, x) => cf('from', i, x)} />
        <VecField label="Rozmiar" value={cube.size} step={1} min={0} onValue={(i, x) => cf('size', i, x)} />
        <div className="me-field">
          <span>Wykrojka (u, v)</span>
          <div className="me-vec">
            {[0, 1].map((i) => <NumField key={i} label={`Wykrojka ${'uv'[i]}`} value={cube.uv[i]} min={0} onValue={(x) => cf('uv', i, x)} />)}
          </div>
        </div>
        <label className="me-field">
          <span>Powiększenie (warstwa wierzchnia)</span>
          <NumField label="Powiększenie" value={cube.grow?.[0] ?? 0} step={0.05} onValue={(x) => cf('grow', 0, x)} />
        </label>
        <label className="me-check">
          <input type="checkbox" checked={!!cube.mirror} onChange={(e) => cf('mirror', 0, e.target.checked)} />
          Lustro (lewa strona z prawej wykrojki)
        </label>
        <div className="me-field">
          <span>Obrót pudełka</span>
          <div className="me-vec">
            <select aria-label="Oś obrotu" value={cube.rotation?.axis || 'y'} onChange={(e) => cf('rotAxis', 0, e.target.value)}>
              <option value="x">oś X</option><option value="y">oś Y</option><option value="z">oś Z</option>
            </select>
            <select aria-label="Kąt obrotu" value={String(cube.rotation?.angle ?? 0)} onChange={(e) => cf('rotAngle', 0, e.target.value)}>
              {[...new Set([-45, -22.5, 0, 22.5, 45, Number(cube.rotation?.angle ?? 0)])].map((a) => <option key={a} value={String(a)}>{a}</option>)}
            </select>
          </div>
        </div>
        <p className="muted">Wykrojka zajmuje {fmt(nw)}×{fmt(nh)} px. Po zmianie rozmiaru użyj „Ułóż wykrojki” w zakładce Tekstura.</p>
      </div>
    );
  }
  const bv = (field, i, value) => dispatch({ type: 'boneVec', bone: bone.id, field, i, value });
  const pose = state.tab === 'anim' && anim ? poseAt(anim, state.time)[bone.id] || {} : null;
  const hasKeys = pose && keysAt(anim, bone.id, state.time).length > 0;
  const pk = (channel) => (i, value) => dispatch({ type: 'poseKey', channel, i, value });
  return (
    <div className="me-section">
      <TextField key={`${bone.id}:${bone.name}`} label="Nazwa" value={bone.name} onCommit={(name) => dispatch({ type: 'renameBone', bone: bone.id, name })} />
      <label className="me-field">
        <span>Rodzic</span>
        <select value={bone.parent ?? ''} onChange={(e) => dispatch({ type: 'setParent', bone: bone.id, parent: e.target.value || null })}>
          <option value="">(brak - główna)</option>
          {parentChoices(doc, bone.id).map((b) => <option key={b.id} value={b.id}>{b.name}</option>)}
        </select>
      </label>
      <VecField label="Punkt obrotu" value={bone.pivot} onValue={(i, x) => bv('pivot', i, x)} />
      <VecField label="Obrót (°)" value={bone.rotation} step={5} onValue={(i, x) => bv('rotation', i, x)} />
      <VecField label="Skala" value={vec3(bone.scale, 1)} step={0.1} onValue={(i, x) => bv('scale', i, x)} />
      <label className="me-check">
        <input type="checkbox" checked={!!bone.glow} onChange={(e) => dispatch({ type: 'glow', bone: bone.id, on: e.target.checked })} />
        Świeci w ciemności
      </label>
      <p className="muted">Pudełek: {bone.cubes.length}. Zaznacz pudełko na liście albo w 3D, żeby je rozciągać (S).</p>
      {pose && (
        <div className="me-section me-pose">
          <div className="me-sub">Poza w {state.time.toFixed(2)} s</div>
          <VecField label="Obrót (°)" value={pose.rotation || [0, 0, 0]} step={5} onValue={pk('rotation')} />
          <VecField label="Przesunięcie" value={pose.position || [0, 0, 0]} onValue={pk('position')} />
          <VecField label="Skala" value={pose.scale || [1, 1, 1]} step={0.1} onValue={pk('scale')} />
          <button type="button" onClick={() => dispatch({ type: 'keyFromPose' })}>Klatka</button>
          {hasKeys && (
            <>
              <label className="me-field">
                <span>Przejście do następnej klatki</span>
                <select
                  value={keysAt(anim, bone.id, state.time)[0]?.e || 'linear'}
                  onChange={(e) => dispatch({ type: 'easing', easing: e.target.value })}
                >
                  {easingChoices.map((c) => <option key={c.id} value={c.id}>{c.label}</option>)}
                </select>
              </label>
              <button type="button" onClick={() => dispatch({ type: 'deleteKeys' })}>Usuń klatkę</button>
            </>
          )}
          <button type="button" onClick={() => dispatch({ type: 'secondary' })}>Ruch wtórny</button>
        </div>
      )}
    </div>
  );
}

function EffectRow({ effect, doc, choices, dispatch }) {
  const set = (field, value) => dispatch({ type: 'effect', id: effect.id, field, value });
  const anims = doc.animations;
  return (
    <div className="me-effect">
      <div className="me-vec">
        <select aria-label="Cząsteczka" value={effect.particle} onChange={(e) => set('particle', e.target.value)}>
          {[...new Set([effect.particle, ...choices])].map((id) => <option key={id} value={id}>{id}</option>)}
        </select>
        <button type="button" title="Usuń efekt" onClick={() => dispatch({ type: 'removeEffect', id: effect.id })}>×</button>
      </div>
      <label className="me-field">
        <span>Przy części</span>
        <select value={effect.bone ?? ''} onChange={(e) => set('bone', e.target.value)}>
          <option value="">(środek moba)</option>
          {doc.bones.map((b) => <option key={b.id} value={b.id}>{b.name}</option>)}
        </select>
      </label>
      <VecField label="Przesunięcie" value={effect.offset} onValue={(i, x) => set('offset', [i, x])} />
      <div className="me-field">
        <span>Na s / rozrzut / w górę</span>
        <div className="me-vec">
          <NumField label="Na s" value={effect.rate} min={0} onValue={(x) => set('rate', x)} />
          <NumField label="Rozrzut" value={effect.spread} min={0} onValue={(x) => set('spread', x)} />
          <NumField label="W górę" value={effect.rise} onValue={(x) => set('rise', x)} />
        </div>
      </div>
      <VecField label="Lot (kierunek)" value={effect.velocity || [0, 0, 0]} step={2} onValue={(i, x) => set('velocity', [i, x])} />
      <label className="me-field">
        <span>Kiedy</span>
        <select value={effect.anim ?? ''} onChange={(e) => set('anim', e.target.value)}>
          <option value="">Zawsze</option>
          {anims.map((a) => <option key={a.id} value={a.id}>Podczas: {a.name}</option>)}
        </select>
      </label>
      {effect.anim != null && (
        <div className="me-field">
          <span>Od / do (s)</span>
          <div className="me-vec">
            <input type="number" aria-label="Od" min={0} step={0.05} value={effect.from ?? ''} onChange={(e) => set('from', e.target.value)} />
            <input type="number" aria-label="Do" min={0} step={0.05} value={effect.to ?? ''} onChange={(e) => set('to', e.target.value)} />
          </div>
        </div>
      )}
      {(doc.variants || []).length > 0 && (
        <label className="me-field">
          <span>W wyglądzie</span>
          <select value={effect.variant ?? ''} onChange={(e) => set('variant', e.target.value)}>
            <option value="">Każdym</option>
            <option value="base">Podstawowym</option>
            {doc.variants.map((v) => <option key={v.id} value={v.id}>{v.name}</option>)}
          </select>
        </label>
      )}
      <label className="me-field">
        <span>Życie cząsteczki (s)</span>
        <NumField label="Życie cząsteczki" value={effect.life ?? 1.1} step={0.1} min={0.1} onValue={(x) => set('life', x)} />
      </label>
    </div>
  );
}

function MobPanel({ doc, state, checked, particleDefs, dispatch }) {
  const check = checked?.check;
  const hb = hitboxOf(doc);
  const effects = doc.effects || [];
  const variants = doc.variants || [];
  const choices = particleChoices(particleDefs);
  return (
    <div className="me-section">
      <div className="me-sub">Zgodność z Minecraftem</div>
      <ul className="me-issues">
        {!check && <li className="me-issue muted">Sprawdzam zgodność…</li>}
        {check?.issues.map((it, i) => (
          <li key={i} className={`me-issue ${it.level}`}>
            {it.text}
            {it.fix === 'overlaps' && <button type="button" className="me-issue-fix" onClick={() => dispatch({ type: 'fixOverlaps' })}>Napraw automatycznie</button>}
          </li>
        ))}
      </ul>
      {check && checked.doc !== doc && <p className="muted">Sprawdzam zmiany…</p>}
      <div className="me-sub">Hitbox (bloki)</div>
      <div className="me-field">
        <span>Szer. / wys.</span>
        <div className="me-vec">
          <NumField label="Szerokość hitboxa" value={hb.width} step={0.1} min={0.1} onValue={(x) => dispatch({ type: 'hitbox', field: 'width', value: x })} />
          <NumField label="Wysokość hitboxa" value={hb.height} step={0.1} min={0.1} onValue={(x) => dispatch({ type: 'hitbox', field: 'height', value: x })} />
        </div>
      </div>
      <label className="me-check">
        <input type="checkbox" checked={state.showHitbox} onChange={() => dispatch({ type: 'hitboxShow' })} />
        Pokaż hitbox (H)
      </label>
      <div className="me-sub">Efekty cząsteczek</div>
      {!effects.length && <p className="muted">Np. śnieg wokół moba, płomień nad głową, iskry przy rękach - cząsteczki z gry, widoczne u każdego gracza.</p>}
      {effects.some((e) => e.anim != null) && <p className="muted">Efekty „podczas animacji” widać w zakładce Animacje, przy odtwarzaniu.</p>}
      {effects.map((e) => <EffectRow key={e.id} effect={e} doc={doc} choices={choices} dispatch={dispatch} />)}
      <button type="button" disabled={!particleDefs.length} onClick={() => dispatch({ type: 'addEffect', defs: particleDefs })}>+ Dodaj efekt</button>
      <div className="me-sub">Warianty wyglądu</div>
      {!variants.length && <p className="muted">Np. zgaszony, zraniony, zamrożony - ta sama bryła, inny obszar tekstury. Animacja może przełączać wygląd w dowolnej chwili.</p>}
      {variants.length > 0 && (
        <div className="me-vec">
          <button type="button" className={state.previewVariant === 'base' ? 'active' : ''} onClick={() => dispatch({ type: 'previewVariant', id: 'base' })}>Podstawowy</button>
        </div>
      )}
      {variants.map((v) => (
        <div key={v.id} className="me-vec">
          <button type="button" className={state.previewVariant === v.id ? 'active' : ''} title="Pokaż ten wygląd" onClick={() => dispatch({ type: 'previewVariant', id: v.id })}>👁</button>
          <TextField key={`${v.id}:${v.name}`} label="" value={v.name} onCommit={(name) => dispatch({ type: 'renameVariant', id: v.id, name })} />
          <span className="muted">v +{fmt(v.uvOffset[1])}</span>
          <button type="button" title="Usuń wariant" onClick={() => dispatch({ type: 'deleteVariant', id: v.id })}>×</button>
        </div>
      ))}
      <button type="button" onClick={() => dispatch({ type: 'addVariant' })}>+ Dodaj wariant</button>
      <div className="me-sub">Orbita (krążące elementy)</div>
      <p className="muted">Np. śnieżki, kryształy albo tarcze krążące wokół moba - części z pudełkami i gotowa animacja obrotu.</p>
      <div className="me-field">
        <span>Ile / promień / wysokość</span>
        <div className="me-vec">
          <NumField label="Ile" value={state.orbit.count} min={1} onValue={(x) => dispatch({ type: 'orbitField', field: 'count', value: x })} />
          <NumField label="Promień" value={state.orbit.radius} min={2} onValue={(x) => dispatch({ type: 'orbitField', field: 'radius', value: x })} />
          <NumField label="Wysokość" value={state.orbit.height} onValue={(x) => dispatch({ type: 'orbitField', field: 'height', value: x })} />
        </div>
      </div>
      <button type="button" onClick={() => dispatch({ type: 'addOrbit' })}>Dodaj orbitę</button>
    </div>
  );
}

function Timeline({ doc, state, anim, dispatch }) {
  const trackRef = useRef(null);
  const timeAt = (clientX) => {
    const r = trackRef.current?.getBoundingClientRect();
    if (!r || !r.width) return 0;
    return ((clientX - r.left) / r.width) * anim.length;
  };
  const onDown = (e) => {
    if (e.button !== 0 || !anim) return;
    e.currentTarget.setPointerCapture?.(e.pointerId);
    dispatch({ type: 'scrub', t: timeAt(e.clientX) });
  };
  const onMove = (e) => { if (e.buttons & 1 && anim) dispatch({ type: 'scrub', t: timeAt(e.clientX) }); };
  const pct = (t) => `${(anim && anim.length ? (t / anim.length) * 100 : 0)}%`;
  const allTimes = anim ? [...new Set(Object.values(anim.tracks || {}).flatMap((tr) => ['rotation', 'position', 'scale'].flatMap((ch) => (tr[ch] || []).map((k) => k.t))))] : [];
  const boneTimes = anim && state.selBone ? [...new Set(['rotation', 'position', 'scale'].flatMap((ch) => (anim.tracks?.[state.selBone]?.[ch] || []).map((k) => k.t)))] : [];
  const ticks = anim ? Array.from({ length: Math.floor(anim.length * 10 + 1e-6) + 1 }, (_, i) => i / 10) : [];
  const variants = doc.variants || [];
  return (
    <div className="me-timeline">
      <div className="me-chips">
        {doc.animations.map((a) => (
          <button key={a.id} type="button" className={`me-chip${a.id === state.animId ? ' active' : ''}`} onClick={() => dispatch({ type: 'selectAnim', id: a.id, play: true })}>{a.name}</button>
        ))}
        {!doc.animations.length && <span className="muted">Brak animacji - dodaj z listy obok</span>}
        <select aria-label="Nowa animacja" value="" onChange={(e) => e.target.value && dispatch({ type: 'newAnimation', kind: e.target.value })}>
          <option value="">+ Nowa animacja…</option>
          {newAnimationKinds.map((k) => <option key={k.id} value={k.id}>{k.label}</option>)}
        </select>
        {anim && doc.animations.length > 1 && state.selBone && (
          <select
            aria-label="Warstwa"
            value=""
            onChange={(e) => e.target.value && dispatch({ type: 'layer', other: e.target.value })}
          >
            <option value="">+ Warstwa dla zaznaczonej części…</option>
            {doc.animations.filter((a) => a.id !== anim.id).map((a) => <option key={a.id} value={a.id}>{a.name}</option>)}
          </select>
        )}
      </div>
      {anim && (
        <>
          <div className="me-animfields">
            <TextField key={`${anim.id}:n:${anim.name}`} label="Nazwa" value={anim.name} onCommit={(v) => dispatch({ type: 'animField', field: 'name', value: v })} />
            <label className="me-field">
              <span>Długość (s)</span>
              <NumField label="Długość" value={anim.length} step={0.05} min={0.05} onValue={(v) => dispatch({ type: 'animField', field: 'length', value: v })} />
            </label>
            <label className="me-check">
              <input type="checkbox" checked={anim.loop} onChange={(e) => dispatch({ type: 'animField', field: 'loop', value: e.target.checked })} />
              w pętli
            </label>
            <button type="button" onClick={() => dispatch({ type: 'togglePlay' })}>{state.playing ? '⏸' : '▶'}</button>
            {variants.length > 0 && (
              <label className="me-field">
                <span>Wygląd od {state.time.toFixed(2)} s:</span>
                <select value="" onChange={(e) => e.target.value && dispatch({ type: 'variantSwitch', variant: e.target.value })}>
                  <option value="">…</option>
                  <option value="base">Podstawowy</option>
                  {variants.map((v) => <option key={v.id} value={v.id}>{v.name}</option>)}
                </select>
              </label>
            )}
            <span className="me-time">{state.time.toFixed(2)} / {fmt(anim.length)} s</span>
          </div>
          <div className="me-track" ref={trackRef} onPointerDown={onDown} onPointerMove={onMove} data-testid="me-track">
            {ticks.map((t) => {
              const whole = Math.abs(t - Math.round(t)) < 1e-6;
              return <span key={t} className={`me-tick${whole ? ' major' : ''}`} style={{ left: pct(t) }}>{whole ? `${Math.round(t)}` : ''}</span>;
            })}
            {allTimes.map((t) => <span key={`a${t}`} className="me-key all" style={{ left: pct(t) }} />)}
            {boneTimes.map((t) => (
              <button
                key={`b${t}`}
                type="button"
                className="me-key bone"
                style={{ left: pct(t) }}
                title={`${fmt(t)} s`}
                onPointerDown={(e) => { e.stopPropagation(); dispatch({ type: 'scrub', t, exact: true }); }}
              />
            ))}
            {(anim.variants || []).map((s, i) => (
              <span
                key={`v${i}`}
                className="me-switch"
                style={{ left: pct(s.t) }}
                title={s.v === 'base' ? 'Podstawowy' : variants.find((v) => v.id === s.v)?.name || s.v}
                onContextMenu={(e) => { e.preventDefault(); dispatch({ type: 'removeSwitch', index: i }); }}
              />
            ))}
            <span className="me-cursor" style={{ left: pct(state.time) }} />
          </div>
        </>
      )}
    </div>
  );
}

export default function MobEditor({
  initial, isNew = false, existingIds = NO_IDS, particleDefs = NO_DEFS, loadTexture = noTexture, onSave, onDirtyChange, leaveQuestion,
}) {
  const [state, dispatch] = useReducer(editorReducer, initial, createEditorState);
  const stateRef = useRef(state);
  stateRef.current = state;
  const initialId = useRef(initial?.mob?.id ?? null).current;
  const painterRef = useRef(null);
  const [particleFrames, setParticleFrames] = useState({});
  const requested = useRef(new Set());
  const { doc } = state;
  const anim = currentAnim(state);
  const unsaved = useMemo(() => isUnsaved(state, isNew), [state.doc, state.texture, state.snapshot, state.painterDirty, isNew]); // eslint-disable-line react-hooks/exhaustive-deps

  // The unsaved state goes to the page whenever it changes, in the commit that shows it: the page
  // never holds a state the save button has left.
  const reported = useRef(undefined);
  useLayoutEffect(() => {
    if (reported.current === unsaved) return;
    reported.current = unsaved;
    onDirtyChange?.(unsaved);
  }, [unsaved, onDirtyChange]);

  // The page asks, before leaving, with the question that names what is unsaved.
  useLayoutEffect(() => {
    if (!leaveQuestion) return undefined;
    leaveQuestion.current = () => unsavedQuestion(stateRef.current, isNew);
    return () => { leaveQuestion.current = null; };
  }, [leaveQuestion, isNew]);

  // Unsaved painter strokes become the texture; returns the texture URL to use now.
  const takeStrokes = () => {
    const s = stateRef.current;
    const p = painterRef.current;
    if (!p || !s.painterDirty) return s.texture;
    const url = `data:image/png;base64,${p.exportPngBase64()}`;
    p.markSaved();
    dispatch({ type: 'setTexture', url });
    dispatch({ type: 'painterDirty', dirty: false });
    stateRef.current = { ...s, texture: url, painterDirty: false };
    return url;
  };

  const switchTab = (tab) => {
    if (stateRef.current.tab === 'texture' && tab !== 'texture') takeStrokes();
    dispatch({ type: 'tab', tab });
  };

  // Keyboard: window presses; held Ctrl suspends snapping.
  useEffect(() => {
    const down = (e) => {
      const s = stateRef.current;
      if (s.previewOpen) return;
      if (e.key === 'Control') dispatch({ type: 'ctrl', down: true });
      const action = keyAction(e, { tab: s.tab, preview: s.previewOpen, typing: isTypingTarget(e.target) || isTypingTarget(document.activeElement) });
      if (!action) return;
      e.preventDefault();
      dispatch(action);
    };
    const up = (e) => { if (e.key === 'Control') dispatch({ type: 'ctrl', down: false }); };
    const blur = () => dispatch({ type: 'ctrl', down: false });
    window.addEventListener('keydown', down);
    window.addEventListener('keyup', up);
    window.addEventListener('blur', blur);
    return () => {
      window.removeEventListener('keydown', down);
      window.removeEventListener('keyup', up);
      window.removeEventListener('blur', blur);
    };
  }, []);

  // Playback by real elapsed time.
  useEffect(() => {
    if (!state.playing) return undefined;
    let last = performance.now();
    let frame = requestAnimationFrame(function step(now) {
      dispatch({ type: 'tick', dt: Math.max(0, (now - last) / 1000) });
      last = now;
      frame = requestAnimationFrame(step);
    });
    return () => cancelAnimationFrame(frame);
  }, [state.playing]);

  // Frames of the particles the effects name.
  const effects = doc.effects;
  useEffect(() => {
    let live = true;
    for (const e of effects || []) {
      const id = e.particle;
      const def = particleDefs.find((d) => d.id === id);
      if (!def || requested.current.has(id)) continue;
      requested.current.add(id);
      Promise.all((def.textures || []).map((name) => Promise.resolve()
        .then(() => loadTexture(`particle/${name}`))
        .then((url) => (url ? loadImageFromUrl(url) : null))
        .catch(() => null)))
        .then((imgs) => {
          const frames = imgs.filter(Boolean);
          if (live && frames.length) setParticleFrames((m) => ({ ...m, [id]: frames }));
        });
    }
    return () => { live = false; };
  }, [effects, particleDefs, loadTexture]);

  // A grown texture size redraws the image with its old pixels at the top left.
  const resize = state.resize;
  useEffect(() => {
    if (!resize) return;
    const url = stateRef.current.texture;
    if (!url) { dispatch({ type: 'resizeDone' }); return; }
    texturePixels(url, resize.width, resize.height).then(
      (px) => dispatch({ type: 'setTexture', url: rgbaToDataUrl(resize.width, resize.height, px), clearResize: true }),
      () => dispatch({ type: 'resizeDone' }),
    );
  }, [resize]);

  const runTexture = async (kind, opts = {}) => {
    const url = takeStrokes();
    const s = stateRef.current;
    const { width, height } = s.doc.texture;
    let px;
    try {
      px = await texturePixels(url, width, height);
    } catch {
      return;
    }
    const r = textureOperation(kind, px, width, height, s.doc, opts);
    if (!r) return;
    dispatch({
      type: 'textureDoc',
      doc: r.doc,
      url: kind === 'style' ? undefined : rgbaToDataUrl(r.width, r.height, r.rgba),
      report: report(r.rgba, r.width, r.height),
    });
  };

  const save = async () => {
    const s = stateRef.current;
    if (s.saving) return;
    const target = saveTarget(s, { isNew, existingIds, initialId });
    if (target.error) { dispatch({ type: 'error', text: target.error }); return; }
    const url = takeStrokes();
    const mob = { ...stateRef.current.doc, id: target.id };
    const b64 = url ? url.slice(url.indexOf(',') + 1) : null;
    dispatch({ type: 'saving' });
    try {
      await onSave?.(mob, b64);
      dispatch({ type: 'saved', doc: mob });
      painterRef.current?.markSaved();
    } catch (e) {
      dispatch({ type: 'saveFailed', text: errorText(e) });
    }
  };

  const openPreview = () => { takeStrokes(); dispatch({ type: 'preview', open: true }); };

  const pose = useMemo(() => (state.tab === 'anim' ? poseAt(anim, state.time) : undefined), [state.tab, anim, state.time]);
  const appearance = state.tab === 'anim' && anim ? variantAt(anim, state.time) : state.previewVariant;
  const shown = useMemo(() => applyVariant(doc, appearance), [doc, appearance]);
  const effectState = { anim: state.tab === 'anim' ? anim : null, t: state.time, variant: appearance };
  const checked = useMobCheck(doc);
  const vanilla = useMemo(() => (state.tab === 'texture' ? mobToEntityModel(doc) : null), [state.tab, doc]);
  const uvRegions = useMemo(() => (vanilla ? entityUvRegions(vanilla, doc.texture.width, doc.texture.height) : null), [vanilla, doc.texture.width, doc.texture.height]);
  const blankUrl = useMemo(
    () => (state.tab === 'texture' && !state.texture ? rgbaToDataUrl(doc.texture.width, doc.texture.height, new Uint8ClampedArray(doc.texture.width * doc.texture.height * 4)) : null),
    [state.tab, state.texture, doc.texture.width, doc.texture.height],
  );
  const selBoneObj = doc.bones.find((b) => b.id === state.selBone);

  const hint = state.tab === 'anim'
    ? (anim ? 'Ustaw chwilę na osi czasu i obróć/przesuń część - zapisze się klatka kluczowa (K = z obecnej pozy)' : 'Dodaj animację poniżej')
    : 'G przesuń · R obróć · S rozciągnij · M lustro · ? skróty';

  const editPath = `entity/${doc.id || 'mob'}`;
  const render3D = vanilla
    ? (url, { onClick }) => (
      <Suspense fallback={null}>
        <ModelViewer
          model={EMPTY_BLOCK_MODEL}
          entity={vanilla}
          editedPath={editPath}
          liveUrl={url}
          loadTexture={noTexture}
          onClick={onClick}
          title={onClick ? 'Kliknij, żeby powiększyć · przeciągnij, żeby obrócić' : undefined}
        />
      </Suspense>
    )
    : undefined;

  const inspector = (
    <div className="me-texinspector">
      <div className="me-sub">Tekstura moba</div>
      <p className="muted">{doc.texture.width}×{doc.texture.height} px · jasne pola trafiają na model</p>
      <label className="me-field">
        <span>Rozmiar tekstury</span>
        <select
          value={`${doc.texture.width}x${doc.texture.height}`}
          onChange={(e) => { const [w, h] = e.target.value.split('x').map(Number); runTexture('size', { width: w, height: h }); }}
        >
          {textureSizeChoices(doc.texture.width, doc.texture.height).map(([w, h]) => <option key={`${w}x${h}`} value={`${w}x${h}`}>{w}×{h}</option>)}
        </select>
      </label>
      <button type="button" onClick={() => runTexture('layout')}>Ułóż wykrojki automatycznie</button>
      <button type="button" onClick={() => runTexture('shade')}>Cieniowanie automatyczne</button>
      <div className="me-field">
        <span>Materiał</span>
        <div className="me-vec">
          <select aria-label="Rodzaj materiału" value={state.material.kind} onChange={(e) => dispatch({ type: 'material', patch: { kind: e.target.value } })}>
            {materialKinds.map((m) => <option key={m.id} value={m.id}>{m.label}</option>)}
          </select>
          <input type="color" aria-label="Kolor materiału" value={state.material.color} onChange={(e) => dispatch({ type: 'material', patch: { color: e.target.value } })} />
          <input type="number" aria-label="Frędzle" min={0} max={8} value={state.material.fringe} onChange={(e) => dispatch({ type: 'material', patch: { fringe: Math.min(8, Math.max(0, Math.round(Number(e.target.value) || 0))) } })} />
        </div>
      </div>
      <button type="button" disabled={!selBoneObj} onClick={() => runTexture('paint', { ...state.material, bone: state.selBone })}>Pomaluj zaznaczoną część</button>
      <button type="button" onClick={() => runTexture('palette')}>Uprość paletę</button>
      <button type="button" onClick={() => runTexture('style')}>Oceń styl</button>
      {state.style && (
        <div className="me-style">
          <p>{styleSummary(state.style)}</p>
          {state.style.notes.map((n) => <p key={n} className="muted">{n}</p>)}
        </div>
      )}
    </div>
  );

  const tabs = [['model', 'Model'], ['texture', 'Tekstura'], ['anim', 'Animacje']];
  return (
    <div className="mob-editor">
      <div className="me-bar">
        {tabs.map(([id, label]) => (
          <button key={id} type="button" role="tab" aria-selected={state.tab === id} className={`me-tab${state.tab === id ? ' active' : ''}`} onClick={() => switchTab(id)}>{label}</button>
        ))}
        {state.tab !== 'texture' && (
          <>
            {[['translate', 'Przesuń (G)'], ['rotate', 'Obróć (R)'], ['scale', 'Rozciągnij (S)']].map(([mode, label]) => (
              <button key={mode} type="button" className={state.gizmo === mode ? 'active' : ''} onClick={() => dispatch({ type: 'gizmo', mode: state.gizmo === mode ? null : mode })}>{label}</button>
            ))}
            <label className="me-check" title="Ctrl (przytrzymaj): bez przyciągania do siatki">
              <input type="checkbox" checked={state.snap} onChange={() => dispatch({ type: 'snap' })} />
              Siatka
            </label>
            <button type="button" title="Cofnij (Ctrl+Z)" disabled={!state.past.length} onClick={() => dispatch({ type: 'undo' })}>↶</button>
            <button type="button" title="Ponów (Ctrl+Y)" disabled={!state.future.length} onClick={() => dispatch({ type: 'redo' })}>↷</button>
            {[['front', 'Przód'], ['side', 'Bok'], ['top', 'Góra'], ['iso', '3/4']].map(([dir, label]) => (
              <button key={dir} type="button" onClick={() => dispatch({ type: 'view', dir })}>{label}</button>
            ))}
            <button type="button" title="Wyśrodkuj widok na zaznaczeniu (F)" onClick={() => dispatch({ type: 'focus' })}>⌖</button>
          </>
        )}
        <button type="button" onClick={openPreview}>Podgląd w świecie</button>
        <button type="button" title="Skróty klawiszowe (?)" onClick={() => dispatch({ type: 'help' })}>?</button>
        <span className="me-spacer" />
        {isNew && (
          <input
            type="text"
            className="me-id"
            aria-label="Id moba"
            placeholder="id moba, np. ognisty_golem"
            value={state.typedId}
            onChange={(e) => dispatch({ type: 'typedId', value: e.target.value })}
          />
        )}
        {state.error && <span className="me-error" role="alert">{state.error}</span>}
        <button type="button" className="primary" disabled={state.saving} onClick={save}>{saveLabel(state, isNew, unsaved)}</button>
      </div>

      {state.tab === 'texture' ? (
        <div className="me-texture">
          <Suspense fallback={<div className="muted">Wczytuję teksturę...</div>}>
            <PixelEditor
              ref={painterRef}
              initialDataUrl={state.texture || blankUrl}
              initialSize={doc.texture.width}
              sideTop={inspector}
              onDirtyChange={(d) => dispatch({ type: 'painterDirty', dirty: d })}
              render3D={render3D}
              uvRegions={uvRegions}
            />
          </Suspense>
        </div>
      ) : (
        <div className="me-main">
          <Outliner doc={doc} state={state} anim={state.tab === 'anim' ? anim : null} dispatch={dispatch} />
          <div className="me-centre">
            <div className="me-view">
              <MobViewport
                mob={shown}
                pose={pose}
                textureUrl={state.texture}
                selectedBone={state.selBone}
                selectedCube={state.selCube}
                gizmo={state.gizmo}
                snap={effectiveSnap(state.snap, state.ctrl)}
                particleFrames={particleFrames}
                effectState={effectState}
                showHitbox={state.showHitbox}
                view={state.view}
                focusNonce={state.focus}
                onSelect={(bone, cube) => dispatch(bone ? { type: 'select', bone, cube } : { type: 'clearSelection' })}
                onGizmoEnd={(result) => dispatch({ type: 'gizmoEnd', result })}
              />
            </div>
            <div className="me-hint muted">{hint}</div>
            {state.tab === 'anim' && <Timeline doc={doc} state={state} anim={anim} dispatch={dispatch} />}
          </div>
          <div className="me-side">
            <div className="me-panels">
              <button type="button" className={state.panel === 'selection' ? 'active' : ''} onClick={() => dispatch({ type: 'panel', panel: 'selection' })}>Zaznaczenie</button>
              <button type="button" className={state.panel === 'mob' ? 'active' : ''} onClick={() => dispatch({ type: 'panel', panel: 'mob' })}>
                <span className="me-dot" style={{ background: LEVEL_COLOURS[checked?.check.level] ?? NO_LEVEL_COLOUR }} /> Mob
              </button>
            </div>
            {state.panel === 'selection'
              ? <SelectionPanel doc={doc} state={state} anim={anim} dispatch={dispatch} />
              : <MobPanel doc={doc} state={state} checked={checked} particleDefs={particleDefs} dispatch={dispatch} />}
          </div>
        </div>
      )}

      {state.help && (
        <div className="me-help" role="dialog" aria-label="Skróty klawiszowe">
          <div className="me-sub">Skróty klawiszowe</div>
          <table>
            <tbody>
              {keyboardHelp.map(([k, text]) => <tr key={k}><td><kbd>{k}</kbd></td><td>{text}</td></tr>)}
            </tbody>
          </table>
          <p className="muted">{keyboardHelpNote}</p>
          <button type="button" onClick={() => dispatch({ type: 'help', open: false })}>Zamknij</button>
        </div>
      )}

      {state.previewOpen && (
        <div className="me-preview">
          <Suspense fallback={<div className="muted">Wczytuję podgląd...</div>}>
            <WorldPreviewScene
              mob={doc}
              textureUrl={state.texture}
              particleFrames={particleFrames}
              loadBlocks={loadPreviewBlocks}
              onClose={() => dispatch({ type: 'preview', open: false })}
            />
          </Suspense>
        </div>
      )}
    </div>
  );
}
