import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render } from '@testing-library/react';
import { SlotGrid } from '../SlotGrid.jsx';
import { dropMoves, slotClick, slotColumn, slotRow } from '../slotGrid.js';

afterEach(cleanup);
const slot = (n) => document.querySelector(`[data-slot="${n}"]`);
const drag = (from, to) => {
  fireEvent.pointerDown(slot(from), { button: 0 });
  if (to !== from) fireEvent.pointerEnter(slot(to));
  fireEvent.pointerUp(window);
};

describe('slot maths', () => {
  it.each([
    [0, 0, 0],
    [8, 0, 8],
    [9, 1, 0],
    [53, 5, 8],
  ])('slot %i is row %i column %i', (n, r, c) => {
    expect(slotRow(n)).toBe(r);
    expect(slotColumn(n)).toBe(c);
  });

  it.each([
    ['a cell with onClick in an editable grid', { kind: 'item', label: 'a', onClick: () => {} }, 3, null, 'onClick', null],
    ['a filled slot is picked', { kind: 'item', label: 'a' }, 3, null, null, 3],
    ['the picked slot is released', { kind: 'item', label: 'a' }, 3, 3, null, null],
    ['a background slot receives the picked one', { kind: 'filler', label: 'tło' }, 4, 3, 'onMoveSlot', null],
    ['an empty slot without a pick adds', undefined, 4, null, 'onAddSlot', null],
  ])('%s', (_n, cell, n, picked, call, next) => {
    const r = slotClick(cell, n, { editable: true, picked });
    expect(r.call).toBe(call);
    expect(r.picked).toBe(next);
  });

  it('a drop on the start slot, or on a filled slot without swapping, moves nothing', () => {
    const content = { 1: { kind: 'item', label: 'b' } };
    expect(dropMoves(0, 0, content, true)).toBe(false);
    expect(dropMoves(0, 1, content, false)).toBe(false);
    expect(dropMoves(0, 1, content, true)).toBe(true);
    expect(dropMoves(0, 2, content, false)).toBe(true);
  });
});

describe('grid', () => {
  it('draws three rows of empty slots with their tooltips', () => {
    const { container } = render(<SlotGrid content={{}} size={27} />);
    const all = [...container.querySelectorAll('.slot-cell')];
    expect(all).toHaveLength(27);
    expect(all[0].title).toBe('pusty (slot 0)');
    expect(all[26].title).toBe('pusty (slot 26)');
    expect(all[0].className).toBe('slot-cell slot-filler');
  });

  it('drags onto a filled slot only with swapping allowed', () => {
    const content = { 0: { kind: 'item', label: 'a' }, 1: { kind: 'item', label: 'b' }, 2: { kind: 'filler', label: 'tło' } };
    const onMoveSlot = vi.fn();
    const first = render(<SlotGrid content={content} editable onMoveSlot={onMoveSlot} />);
    drag(0, 1);
    drag(0, 0);
    expect(onMoveSlot).not.toHaveBeenCalled();
    drag(0, 2);
    expect(onMoveSlot).toHaveBeenCalledWith(0, 2);
    drag(2, 0);
    expect(onMoveSlot).toHaveBeenCalledTimes(1);
    first.unmount();
    render(<SlotGrid content={content} editable allowSwap onMoveSlot={onMoveSlot} />);
    drag(0, 1);
    expect(onMoveSlot).toHaveBeenCalledTimes(2);
    expect(onMoveSlot).toHaveBeenLastCalledWith(0, 1);
  });

  it('picks up by click, moves by click, removes with the button; without an icon pack shows labels', () => {
    const onMoveSlot = vi.fn();
    const onRemoveSlot = vi.fn();
    render(<SlotGrid content={{ 0: { kind: 'item', label: 'Diament', material: 'DIAMOND' } }} editable onMoveSlot={onMoveSlot} onRemoveSlot={onRemoveSlot} />);
    expect(slot(0).textContent).toContain('Diament');
    fireEvent.click(slot(0));
    expect(slot(0).className).toContain('slot-picked-up');
    expect(slot(0).title).toBe('Kliknij ponownie, żeby anulować');
    expect(slot(5).title).toBe('Kliknij, żeby tu przenieść (slot 5)');
    fireEvent.click(slot(5));
    expect(onMoveSlot).toHaveBeenCalledWith(0, 5);
    fireEvent.click(slot(0).querySelector('.slot-remove-btn'));
    expect(onRemoveSlot).toHaveBeenCalledWith(0);
    expect(slot(0).className).not.toContain('slot-picked-up');
  });
});

describe('slot labels', () => {
  // The page's stylesheet keeps a label marked so clear of the corner marks (a layout measure in
  // the window checks the drawn result).
  it.each([
    ['a removable slot of an editable grid', { editable: true }, { kind: 'item', label: 'Sklep' }, true],
    ['a slot with a move button', {}, { kind: 'nav', label: 'Bank', onPickUp: () => {} }, true],
    ['a rotating slot', {}, { kind: 'item', label: 'Pula', rotating: true }, true],
    ['a slot without corner marks', {}, { kind: 'item', label: 'Tło' }, false],
  ])('%s: below the corner marks %s', (_n, props, cell, below) => {
    render(<SlotGrid size={9} content={{ 2: cell }} {...props} />);
    expect(slot(2).querySelector('.slot-text').classList.contains('slot-text-below-corners')).toBe(below);
  });
});
