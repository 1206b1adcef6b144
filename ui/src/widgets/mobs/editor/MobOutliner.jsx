// The bone tree beside the 3D view: only the rows in view (and a margin) are drawn.
import { memo, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { observeSize } from '../../viewport/viewport.js';
import { chainPresets, shapePresets } from '../../../kits/mobs/mobKit.js';
import { fmt } from './mobFields.jsx';
import { ROW_GUESS, rowWindow, treeOrder } from './outlinerRows.js';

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
export default function Outliner({ doc, state, anim, dispatch }) {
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
