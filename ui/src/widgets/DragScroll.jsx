import { useRef, useState } from 'react';

const THRESHOLD = 5;

// A strip that scrolls sideways while dragged with the main button.
export function DragScroll({ className, children }) {
  const ref = useRef(null);
  const drag = useRef(null);
  const [dragging, setDragging] = useState(false);

  const onMouseDown = (e) => {
    if (e.button !== 0) return;
    drag.current = { x: e.clientX, left: ref.current.scrollLeft, moved: false };
  };
  const onMouseMove = (e) => {
    const d = drag.current;
    if (!d || (e.buttons & 1) === 0) return;
    const dist = e.clientX - d.x;
    if (!d.moved && Math.abs(dist) > THRESHOLD) {
      d.moved = true;
      setDragging(true);
    }
    if (d.moved) ref.current.scrollLeft = d.left - dist;
  };
  const onMouseUp = () => {
    if (drag.current && !drag.current.moved) drag.current = null;
    setDragging(false);
  };
  const onClickCapture = (e) => {
    if (drag.current?.moved) {
      e.preventDefault();
      e.stopPropagation();
    }
    drag.current = null;
  };
  const onMouseLeave = () => {
    drag.current = null;
    setDragging(false);
  };

  const classes = ['drag-scroll', dragging && 'dragging', className].filter(Boolean).join(' ');
  return (
    <div
      ref={ref}
      className={classes}
      onMouseDown={onMouseDown}
      onMouseMove={onMouseMove}
      onMouseUp={onMouseUp}
      onMouseLeave={onMouseLeave}
      onClickCapture={onClickCapture}
      onDragStart={(e) => e.preventDefault()}
    >
      {children}
    </div>
  );
}
