// The rich text field's rules over its cells and its DOM: cell positions of DOM points and back,
// what a delete removes, what a native input event does, and the code a style stands for.
import { hasLegacyCode, mcColorCodes, toLegacyText, toStyledCells } from './mcText.js';

// The cell position of a DOM point inside the field.
export function cellOffset(field, node, offset) {
  if (!field || !field.contains(node)) return null;
  let pos = 0;
  for (const child of field.childNodes) {
    const len = Number(child.dataset?.len ?? 0);
    if (child === node || child.contains(node)) {
      if (child.dataset?.token !== undefined) return pos + (offset > 0 ? 1 : 0);
      return pos + Math.min(offset, len);
    }
    pos += len;
  }
  return node === field ? [...field.childNodes].slice(0, offset).reduce((n, c) => n + Number(c.dataset?.len ?? 0), 0) : pos;
}

// The DOM point of a cell position.
export function domPoint(field, pos) {
  let left = pos;
  for (const child of field.childNodes) {
    const len = Number(child.dataset?.len ?? 0);
    if (left <= len) {
      if (child.dataset?.token !== undefined) {
        const idx = [...field.childNodes].indexOf(child);
        return { node: field, offset: left === 0 ? idx : idx + 1 };
      }
      return { node: child.firstChild ?? child, offset: left };
    }
    left -= len;
  }
  return { node: field, offset: field.childNodes.length };
}

// The cells as the field's DOM holds them (after the browser composed text into it).
export function cellsOfField(field) {
  const next = [];
  for (const child of field.childNodes) {
    if (child.dataset?.token !== undefined) next.push({ token: child.dataset.token, style: JSON.parse(child.dataset.style || '{}') });
    else {
      const st = child.dataset?.style ? JSON.parse(child.dataset.style) : {};
      for (const ch of child.textContent ?? '') next.push({ ch, style: st });
    }
  }
  return next;
}

// The cells [start, end) a delete of `kind` removes; a selection is removed whole.
export function deletionRange(cells, sel, kind) {
  let { start, end } = sel;
  if (start === end) {
    const isSpace = (i) => cells[i]?.ch !== undefined && /\s/.test(cells[i].ch);
    if (kind === 'back') start = Math.max(0, start - 1);
    else if (kind === 'forward') end = Math.min(cells.length, end + 1);
    else if (kind === 'wordBack') {
      while (start > 0 && isSpace(start - 1)) start--;
      while (start > 0 && !isSpace(start - 1)) start--;
    } else if (kind === 'wordForward') {
      while (end < cells.length && isSpace(end)) end++;
      while (end < cells.length && !isSpace(end)) end++;
    } else if (kind === 'lineBack') start = 0;
    else if (kind === 'lineForward') end = cells.length;
  }
  return { start, end };
}

const DELETES = {
  deleteContentBackward: 'back',
  deleteContentForward: 'forward',
  deleteWordBackward: 'wordBack',
  deleteWordForward: 'wordForward',
  deleteSoftLineBackward: 'lineBack',
  deleteHardLineBackward: 'lineBack',
  deleteSoftLineForward: 'lineForward',
  deleteHardLineForward: 'lineForward',
  deleteByCut: 'cut',
};

// What a native beforeinput of `type` does: insert text, press Enter, delete, or nothing.
export function inputAction(type = 'insertText') {
  if (type === 'insertText' || type === 'insertReplacementText') return { insert: true };
  if (type === 'insertParagraph' || type === 'insertLineBreak') return { enter: true };
  return DELETES[type] ? { delete: DELETES[type] } : {};
}

const FLAG_CODES = { bold: 'l', italic: 'o', underline: 'n', strikethrough: 'm', obfuscated: 'k' };

// The code the raw field gets for a style change.
export const rawStyleCode = (change) =>
  change.plain ? '&r' : change.color ? `&${mcColorCodes.find((c) => c.color === change.color).code}` : `&${FLAG_CODES[change.flag]}`;

// The rich field's keys, clipboard and composition, over the input's editing steps.
export function richFieldHandlers(ed) {
  const { cells, codes, commit, readSelection, insertText, splice, applyStyle, undo, redo, onEnter, composing, fieldRef } = ed;
  const copy = (e, cut) => {
    const sel = readSelection();
    if (sel.start === sel.end) return;
    e.preventDefault();
    e.clipboardData?.setData('text/plain', toLegacyText(cells.slice(sel.start, sel.end)));
    if (cut) splice(sel.start, sel.end, []);
  };
  return {
    onKeyDown: (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        onEnter?.();
        return;
      }
      if (!(e.ctrlKey || e.metaKey)) return;
      const k = e.key.toLowerCase();
      if (k === 'z' || k === 'y' || k === 'b' || k === 'i' || k === 'u') e.preventDefault();
      if (k === 'z') (e.shiftKey ? redo : undo)();
      else if (k === 'y') redo();
      else if (k === 'b' || k === 'i' || k === 'u') {
        readSelection();
        applyStyle({ flag: { b: 'bold', i: 'italic', u: 'underline' }[k] });
      }
    },
    onPaste: (e) => {
      e.preventDefault();
      const t = e.clipboardData?.getData('text/plain') ?? '';
      const sel = readSelection();
      if (hasLegacyCode(t)) splice(sel.start, sel.end, toStyledCells(t.replace(/\r?\n/g, ' '), codes));
      else insertText(t);
    },
    onCopy: (e) => copy(e, false),
    onCut: (e) => copy(e, true),
    onDrop: (e) => e.preventDefault(),
    onCompositionStart: () => {
      composing.current = true;
    },
    onCompositionEnd: () => {
      composing.current = false;
      const field = fieldRef.current;
      if (!field) return;
      const next = cellsOfField(field);
      commit(next, readSelection());
    },
    onSelect: readSelection,
    onKeyUp: readSelection,
    onMouseUp: readSelection,
  };
}
