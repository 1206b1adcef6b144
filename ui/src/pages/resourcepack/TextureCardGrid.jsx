import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { Plus } from 'lucide-react';
import { atlasStyle, firstRowAt, gridLayout, slotPosition, visibleSlots } from './gridLayout.js';

function Thumb({ thumb, size }) {
  if (!thumb) return <div className="tpg-thumb" style={{ width: size, height: size }} />;
  if (thumb.src) {
    return (
      <div className="tpg-thumb" style={{ width: size, height: size }}>
        <img className="tpg-img" src={thumb.src} alt="" width={size} height={size} draggable={false} />
      </div>
    );
  }
  return (
    <div className="tpg-thumb" style={{ width: size, height: size }}>
      <div className="tpg-atlas" style={atlasStyle(thumb, size)} />
    </div>
  );
}

// Only the rows near the visible area are built; every card is placed absolutely.
export default function TextureCardGrid({
  cards, onOpen, onNew, newDisabled = false, newLabel = 'Nowy custom item',
  newSub = 'stwórz własny item i podepnij go do pluginów', showNew = true,
}) {
  const scroller = useRef(null);
  const [size, setSize] = useState({ width: 900, height: 700 });
  const [scrollTop, setScrollTop] = useState(0);

  useLayoutEffect(() => {
    const el = scroller.current;
    if (!el) return undefined;
    const measure = () => setSize({ width: el.clientWidth || 900, height: el.clientHeight || 700 });
    measure();
    if (typeof ResizeObserver === 'undefined') return undefined;
    const ro = new ResizeObserver(measure);
    ro.observe(el);
    return () => ro.disconnect();
  }, []);

  useEffect(() => {
    if (scroller.current) scroller.current.scrollTop = 0;
    setScrollTop(0);
  }, [cards]);

  const count = cards.length + (showNew ? 1 : 0);
  const layout = gridLayout(size.width, count);
  const { first, end } = visibleSlots(layout, scrollTop, size.height, count);
  const thumb = layout.card - 24;
  const slots = [];
  for (let slot = first; slot < end; slot++) {
    const pos = slotPosition(layout, slot);
    const style = { position: 'absolute', left: pos.left, top: pos.top, width: layout.card, height: layout.card + 42 };
    if (showNew && slot === 0) {
      slots.push(
        <button key="__new" type="button" className="tpg-card tpg-new" style={style} disabled={newDisabled} onClick={onNew}>
          <Plus size={32} />
          <span className="tpg-new-title">{newLabel}</span>
          <span className="tpg-new-sub">{newSub}</span>
        </button>,
      );
      continue;
    }
    const c = cards[slot - (showNew ? 1 : 0)];
    slots.push(
      <button key={c.key} type="button" className="tpg-card" style={style} title={c.title ?? c.label} data-key={c.key} onClick={() => onOpen(c.key)}>
        <Thumb thumb={c.thumb} size={thumb} />
        {c.badges?.length > 0 && (
          <span className="tpg-badges">
            {c.badges.map((b) => (
              <span key={b.text} className={b.changed ? 'tpg-badge changed' : 'tpg-badge'}>{b.text}</span>
            ))}
          </span>
        )}
        <span className="tpg-label">{c.label}</span>
      </button>,
    );
  }
  return (
    <div className="tpg-scroll" ref={scroller} onScroll={(e) => {
      const top = e.currentTarget.scrollTop;
      // Only a change of the built rows renders again.
      if (firstRowAt(layout, top) !== firstRowAt(layout, scrollTop)
        || Math.ceil((top + size.height) / layout.pitch) !== Math.ceil((scrollTop + size.height) / layout.pitch)) setScrollTop(top);
    }}>
      <div style={{ position: 'relative', height: layout.height }}>{slots}</div>
    </div>
  );
}
