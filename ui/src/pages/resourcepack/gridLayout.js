// Layout of the virtualised card grid: columns, card size and the rows to build.
export const CARD_MIN = 150;
export const GAP = 14;
export const LABEL_H = 42;
export const OVERSCAN = 3;

export function gridLayout(width, count) {
  const k = Math.max(CARD_MIN, width - 4);
  const columns = Math.max(1, Math.floor((k + GAP) / (CARD_MIN + GAP)));
  const card = Math.floor((k - GAP * (columns - 1)) / columns);
  const pitch = card + LABEL_H + GAP;
  const rows = Math.ceil(count / columns);
  return { columns, card, pitch, rows, height: rows * pitch };
}

// The rows [from, to) to build for a scroll position.
export function builtRows(layout, scrollTop, height) {
  const from = Math.max(0, Math.floor(scrollTop / layout.pitch) - OVERSCAN);
  const to = Math.min(layout.rows, Math.ceil((scrollTop + height) / layout.pitch) + OVERSCAN);
  return { from, to };
}

// The slot indexes [first, end) to build for a scroll position.
export function visibleSlots(layout, scrollTop, height, count) {
  const { from, to } = builtRows(layout, scrollTop, height);
  return { first: from * layout.columns, end: Math.min(count, to * layout.columns) };
}

// How many card elements are ever built at once for a view height: slot % poolSize names the
// element that shows a slot, so that scrolling reuses elements instead of building new ones.
export function poolSize(layout, height) {
  return layout.columns * (Math.ceil(height / layout.pitch) + 1 + 2 * OVERSCAN);
}

export function slotPosition(layout, slot) {
  const row = Math.floor(slot / layout.columns);
  const col = slot % layout.columns;
  return { left: col * (layout.card + GAP), top: row * layout.pitch };
}

// An atlas cell as a CSS background scaled to a square thumbnail.
export function atlasStyle(thumb, size) {
  const s = size / thumb.cell;
  return {
    width: size, height: size,
    backgroundImage: `url("${thumb.atlasUrl}")`,
    backgroundSize: `${thumb.atlasWidth * s}px ${thumb.atlasHeight * s}px`,
    backgroundPosition: `${-thumb.x * s}px ${-thumb.y * s}px`,
  };
}
