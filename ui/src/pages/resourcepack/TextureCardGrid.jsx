import { memo, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { Plus } from 'lucide-react';
import { AtlasCell } from '../../widgets/AtlasCell.jsx';
import { builtRows, gridLayout, poolSize, slotPosition, visibleSlots } from './gridLayout.js';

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
      <AtlasCell thumb={thumb} size={size} />
    </div>
  );
}

// One card; built again only when its card or place changes.
const Card = memo(function Card({ card: c, left, top, width, thumb }) {
  return (
    <button type="button" className="tpg-card" style={{ left, top, width, height: width + 42 }} title={c.title ?? c.label} data-key={c.key}>
      <Thumb thumb={c.thumb} size={thumb} />
      {c.badges?.length > 0 && (
        <span className="tpg-badges">
          {c.badges.map((b) => (
            <span key={b.text} className={`tpg-badge${b.changed ? ' changed' : ''}${b.refused ? ' refused' : ''}`}>{b.text}</span>
          ))}
        </span>
      )}
      <span className="tpg-label">{c.label}</span>
    </button>
  );
});

// Only the rows near the visible area are built, each card placed absolutely by a fixed pool of
// elements that scrolling hands from the rows leaving the view to those entering it.
export default function TextureCardGrid({
  cards, onOpen, onNew, newDisabled = false, newLabel = 'Nowy custom item',
  newSub = 'stwórz własny item i podepnij go do pluginów', showNew = true,
}) {
  const scroller = useRef(null);
  const [size, setSize] = useState({ width: 900, height: 700 });
  const [scrollTop, setScrollTop] = useState(0);
  const shown = useRef({ top: 0, frame: 0 });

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
    shown.current.top = 0;
    setScrollTop(0);
  }, [cards]);

  useEffect(() => () => cancelAnimationFrame(shown.current.frame), []);

  const count = cards.length + (showNew ? 1 : 0);
  const layout = gridLayout(size.width, count);
  const { first, end } = visibleSlots(layout, scrollTop, size.height, count);
  const pool = poolSize(layout, size.height);
  const thumb = layout.card - 24;
  shown.current.layout = layout;
  shown.current.height = size.height;
  // Elements stand in the order of their place in the pool, whatever slot they show: scrolling
  // then only changes what an element shows and where, and never moves an element in the page
  // (a moved element is built again by the web view, every frame while scrolling).
  const slots = new Array(pool).fill(null);
  const place = (slot) => slot % pool;
  for (let slot = first; slot < end; slot++) {
    const pos = slotPosition(layout, slot);
    if (showNew && slot === 0) {
      slots[place(slot)] = (
        <button key="__new" type="button" className="tpg-card tpg-new" style={{ left: pos.left, top: pos.top, width: layout.card, height: layout.card + 42 }}
          disabled={newDisabled} onClick={onNew}>
          <Plus size={32} />
          <span className="tpg-new-title">{newLabel}</span>
          <span className="tpg-new-sub">{newSub}</span>
        </button>
      );
      continue;
    }
    const c = cards[slot - (showNew ? 1 : 0)];
    slots[place(slot)] = <Card key={slot % pool} card={c} left={pos.left} top={pos.top} width={layout.card} thumb={thumb} />;
  }

  // The scroll position is read once a frame; only a change of the built rows renders again.
  const onScroll = () => {
    const s = shown.current;
    if (s.frame) return;
    s.frame = requestAnimationFrame(() => {
      s.frame = 0;
      const el = scroller.current;
      if (!el) return;
      const top = el.scrollTop;
      const a = builtRows(s.layout, top, s.height);
      const b = builtRows(s.layout, s.top, s.height);
      if (a.from !== b.from || a.to !== b.to) {
        s.top = top;
        setScrollTop(top);
      }
    });
  };
  const onClick = (e) => {
    const card = e.target.closest?.('.tpg-card[data-key]');
    if (card && scroller.current?.contains(card)) onOpen(card.dataset.key);
  };
  return (
    <div className="tpg-scroll" ref={scroller} onScroll={onScroll}>
      <div className="tpg-sheet" style={{ height: layout.height }} onClick={onClick}>{slots}</div>
    </div>
  );
}
