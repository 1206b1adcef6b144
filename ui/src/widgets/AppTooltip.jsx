// One tooltip layer for every element with a title: replaces the web view's native tooltips.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';

const DELAY = 300;
const GAP = 8;
const BOTTOM_ROOM = 60;

function tipTarget(node) {
  for (let el = node; el && el.nodeType === 1; el = el.parentElement) {
    if (el.hasAttribute('title') || el.hasAttribute('data-tip')) return el;
  }
  return null;
}

export function placeTooltip(el) {
  const r = el.getBoundingClientRect();
  if (el.closest('.px-tools')) return { side: 'right', x: r.right + GAP, y: r.top + r.height / 2 };
  if (r.bottom + BOTTOM_ROOM > window.innerHeight) return { side: 'above', x: r.left + r.width / 2, y: r.top - GAP };
  return { side: 'below', x: r.left + r.width / 2, y: r.bottom + GAP };
}

export function AppTooltip() {
  const [tip, setTip] = useState(null);
  const [shift, setShift] = useState({ x: 0, y: 0 });
  const tipRef = useRef(null);

  useEffect(() => {
    let served = null;
    let timer = null;
    const hide = () => {
      clearTimeout(timer);
      timer = null;
      setTip(null);
    };
    const forget = () => {
      hide();
      served = null;
    };
    const onOver = (e) => {
      const el = tipTarget(e.target);
      if (!el) return;
      if (el.hasAttribute('title')) {
        el.setAttribute('data-tip', el.getAttribute('title'));
        el.removeAttribute('title');
      }
      if (el === served) return;
      hide();
      served = el;
      const text = el.getAttribute('data-tip');
      if (!text) return;
      timer = setTimeout(() => {
        timer = null;
        if (served !== el || !el.isConnected) return;
        setShift({ x: 0, y: 0 });
        setTip({ text, ...placeTooltip(el) });
      }, DELAY);
    };
    const onOut = (e) => {
      if (!served) return;
      const to = e.relatedTarget;
      if (to && served.contains(to)) return;
      forget();
    };
    document.addEventListener('mouseover', onOver, true);
    document.addEventListener('mouseout', onOut, true);
    document.addEventListener('mousedown', forget, true);
    document.addEventListener('keydown', forget, true);
    window.addEventListener('scroll', forget, true);
    window.addEventListener('blur', forget);
    return () => {
      clearTimeout(timer);
      document.removeEventListener('mouseover', onOver, true);
      document.removeEventListener('mouseout', onOut, true);
      document.removeEventListener('mousedown', forget, true);
      document.removeEventListener('keydown', forget, true);
      window.removeEventListener('scroll', forget, true);
      window.removeEventListener('blur', forget);
    };
  }, []);

  // Keep the rendered tooltip 8 px inside the window.
  useLayoutEffect(() => {
    if (!tip || !tipRef.current) return;
    const r = tipRef.current.getBoundingClientRect();
    let dx = 0;
    let dy = 0;
    if (r.left < GAP) dx = GAP - r.left;
    else if (r.right > window.innerWidth - GAP) dx = window.innerWidth - GAP - r.right;
    if (r.top < GAP) dy = GAP - r.top;
    else if (r.bottom > window.innerHeight - GAP) dy = window.innerHeight - GAP - r.bottom;
    if (dx !== shift.x || dy !== shift.y) setShift({ x: dx, y: dy });
  }, [tip]);

  if (!tip) return null;
  return (
    <div
      ref={tipRef}
      role="tooltip"
      className={`app-tooltip ${tip.side}`}
      style={{ left: tip.x, top: tip.y, translate: `${shift.x}px ${shift.y}px` }}
    >
      {tip.text}
    </div>
  );
}
