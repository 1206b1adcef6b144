// Chest window maths: nine slots to a row, classes, tooltips and what a click or a drop does.
export const slotRow = (n) => Math.floor(n / 9);
export const slotColumn = (n) => n % 9;

export const isEmptySlot = (cell) => !cell || cell.kind === 'filler';

export function slotClasses(cell, n, { editable, picked, dragFrom, dragOver, allowSwap }) {
  const empty = isEmptySlot(cell);
  const cls = ['slot-cell', `slot-${cell ? cell.kind : 'filler'}`];
  if (cell?.blank) cls.push('slot-blank');
  if (cell?.rotating) cls.push('slot-rotating');
  if (cell?.onClick && !editable) cls.push('slot-clickable');
  if (editable) cls.push('slot-editable');
  if (editable && empty) cls.push('slot-drop-target');
  if ((editable && (picked === n || dragFrom === n)) || cell?.highlighted) cls.push('slot-picked-up');
  if (dragFrom !== null && dragFrom !== undefined && dragOver === n && dragFrom !== n && (allowSwap || empty)) cls.push('slot-drag-over');
  if (cell?.dim) cls.push('slot-dim');
  return cls;
}

export function slotTooltip(cell, n, { editable, picked, emptyLabel = 'pusty' }) {
  const empty = isEmptySlot(cell);
  if (editable) {
    if (!empty) return picked === n ? 'Kliknij ponownie, żeby anulować' : `${cell.label} - kliknij, żeby podnieść (slot ${n})`;
    return picked !== null && picked !== undefined ? `Kliknij, żeby tu przenieść (slot ${n})` : `Kliknij, żeby dodać nowy slot (slot ${n})`;
  }
  if (cell) return cell.sublabel ? `${cell.label} - ${cell.sublabel} (slot ${n})` : `${cell.label} (slot ${n})`;
  return `${emptyLabel} (slot ${n})`;
}

// The outcome of a click: {call: 'onClick'|'onMoveSlot'|'onAddSlot'|null, args, picked}.
export function slotClick(cell, n, { editable, picked }) {
  if (cell?.onClick) return { call: 'onClick', args: [], picked };
  if (!editable) return { call: null, args: [], picked };
  if (!isEmptySlot(cell)) return { call: null, args: [], picked: picked === n ? null : n };
  if (picked !== null && picked !== undefined) return { call: 'onMoveSlot', args: [picked, n], picked: null };
  return { call: 'onAddSlot', args: [n], picked: null };
}

// Whether a drag started on `from` and released after entering `to` moves the slot.
export const dropMoves = (from, to, content, allowSwap) =>
  from !== null && to !== null && to !== undefined && from !== to && (allowSwap || isEmptySlot(content[to]));
