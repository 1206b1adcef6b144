// A chest window of slots; when editable the user picks up, moves, swaps, adds and removes slots.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { Move, Shuffle } from 'lucide-react';
import { MaterialIcon } from './ItemKit.jsx';
import { maxWindowSize } from './windowSize.js';
import { dropMoves, isEmptySlot, slotClasses, slotClick, slotTooltip } from './slotGrid.js';

// Font sizes (rem) a label may take, largest first: a long name shrinks until the slot holds it.
const labelSizes = [0.6, 0.55, 0.5, 0.45, 0.4, 0.36, 0.32];

// The label and sublabel of a slot without an icon, as large as the slot lets them be; below the
// slot's corner buttons when it has any.
function SlotText({ label, sublabel, belowCorners }) {
  const ref = useRef(null);
  useLayoutEffect(() => {
    const box = ref.current;
    if (!box) return;
    for (const rem of labelSizes) {
      box.style.fontSize = `${rem}rem`;
      if (box.scrollHeight <= box.clientHeight && box.scrollWidth <= box.clientWidth) break;
    }
  }, [label, sublabel, belowCorners]);
  return (
    <span className={belowCorners ? 'slot-text slot-text-below-corners' : 'slot-text'} ref={ref}>
      <span className="slot-label">{label}</span>
      {sublabel && <span className="slot-sublabel">{sublabel}</span>}
    </span>
  );
}

export function SlotGrid({ content = {}, size = 54, editable = false, iconPackDir, onMoveSlot, onAddSlot, onRemoveSlot, allowSwap = false, plain = false, emptyLabel = 'pusty' }) {
  const [picked, setPicked] = useState(null);
  const [drag, setDrag] = useState(null);
  const [over, setOver] = useState(null);
  const state = useRef({ drag: null, over: null });
  state.current = { drag, over };
  const contentRef = useRef(content);
  contentRef.current = content;
  const moveRef = useRef(onMoveSlot);
  moveRef.current = onMoveSlot;

  useEffect(() => {
    if (drag === null) return undefined;
    const up = () => {
      const { drag: from, over: to } = state.current;
      if (dropMoves(from, to, contentRef.current, allowSwap)) {
        moveRef.current?.(from, to);
        setPicked(null);
      }
      setDrag(null);
      setOver(null);
    };
    window.addEventListener('pointerup', up);
    return () => window.removeEventListener('pointerup', up);
  }, [drag, allowSwap]);

  const click = (n) => {
    const cell = content[n];
    const r = slotClick(cell, n, { editable, picked });
    setPicked(r.picked);
    if (r.call === 'onClick') cell.onClick();
    else if (r.call === 'onMoveSlot') onMoveSlot?.(...r.args);
    else if (r.call === 'onAddSlot') onAddSlot?.(...r.args);
  };

  // A chest window has at most 54 slots, whatever size reaches it.
  const count = Number.isFinite(size) ? Math.min(Math.max(0, Math.floor(size)), maxWindowSize) : maxWindowSize;
  const cells = [];
  for (let n = 0; n < count; n++) {
    const cell = content[n];
    const filled = !isEmptySlot(cell);
    const showIcon = cell?.material && iconPackDir;
    const removable = editable && filled && !cell.blank;
    const pickUp = !editable && Boolean(cell?.onPickUp);
    cells.push(
      <div
        key={n}
        className={slotClasses(cell, n, { editable, picked, dragFrom: drag, dragOver: over, allowSwap }).join(' ')}
        title={slotTooltip(cell, n, { editable, picked, emptyLabel })}
        data-slot={n}
        style={editable && filled ? { cursor: drag !== null ? 'grabbing' : 'grab' } : undefined}
        onClick={() => click(n)}
        onPointerDown={(e) => {
          if (!editable || !onMoveSlot || !filled || e.button !== 0 || e.target.closest('button')) return;
          e.preventDefault();
          setDrag(n);
          setOver(n);
        }}
        onPointerEnter={() => drag !== null && setOver(n)}
        onDragStart={(e) => e.preventDefault()}
      >
        {cell &&
          (showIcon ? (
            <>
              <MaterialIcon material={cell.material} iconPackDir={iconPackDir} />
              {cell.sublabel && <span className="slot-badge">{cell.sublabel}</span>}
            </>
          ) : cell.blank ? null : (
            <SlotText label={cell.label} sublabel={cell.sublabel} belowCorners={removable || pickUp || Boolean(cell.rotating)} />
          ))}
        {cell?.rotating && (
          <span className="slot-rotation">
            <Shuffle size={10} />
          </span>
        )}
        {removable && (
          <button
            type="button"
            className="slot-remove-btn"
            onClick={(e) => {
              e.stopPropagation();
              if (picked === n) setPicked(null);
              onRemoveSlot?.(n);
            }}
          >
            ×
          </button>
        )}
        {pickUp && (
          <button
            type="button"
            className="slot-pickup-btn"
            title="Podnieś, żeby przenieść/zamienić"
            onClick={(e) => {
              e.stopPropagation();
              cell.onPickUp();
            }}
          >
            <Move size={10} />
          </button>
        )}
      </div>,
    );
  }
  return <div className={plain ? 'slot-grid slot-grid-plain' : 'slot-grid'}>{cells}</div>;
}
