// Where the tour card goes next to its lit frame.
export const FRAME_MARGIN = 6;
export const CARD_GAP = 18;
export const EDGE = 12;
export const ARROW_INSET = 22;
export const cardWidth = (spot) => (spot ? 400 : 460);

const clamp = (v, lo, hi) => Math.max(lo, Math.min(v, hi));

// spot: {top, left, width, height} or null; card: {width, height}; view: {width, height}.
export function placeCard(spot, card, view) {
  const W = card.width;
  const H = card.height;
  const clampTop = (v) => Math.max(EDGE, Math.min(v, view.height - H - EDGE));
  const clampLeft = (v) => Math.max(EDGE, Math.min(v, view.width - W - EDGE));
  if (!spot) {
    return { placement: 'center', top: clampTop(view.height / 2 - H / 2), left: clampLeft(view.width / 2 - W / 2), arrow: null };
  }
  const right = spot.left + spot.width;
  const bottom = spot.top + spot.height;
  const midY = spot.top + spot.height / 2;
  const midX = spot.left + spot.width / 2;
  if (right + CARD_GAP + W < view.width - EDGE) {
    const top = clampTop(midY - H / 2);
    return { placement: 'right', top, left: right + CARD_GAP, arrow: clamp(midY - top, ARROW_INSET, H - ARROW_INSET) };
  }
  if (bottom + CARD_GAP + H < view.height - EDGE) {
    const left = clampLeft(midX - W / 2);
    return { placement: 'bottom', top: bottom + CARD_GAP, left, arrow: clamp(midX - left, ARROW_INSET, W - ARROW_INSET) };
  }
  const left = clampLeft(midX - W / 2);
  return {
    placement: 'top',
    top: clampTop(spot.top - CARD_GAP - H),
    left,
    arrow: clamp(midX - left, ARROW_INSET, W - ARROW_INSET),
  };
}

// The first element with this tour mark that has a size.
export function findTourTarget(name) {
  const escaped = typeof CSS !== 'undefined' && CSS.escape ? CSS.escape(name) : name.replace(/["\\]/g, '\\$&');
  const el = document.querySelector(`[data-tour="${escaped}"]`);
  if (!el) return null;
  const r = el.getBoundingClientRect();
  return r.width > 0 && r.height > 0 ? el : null;
}
