// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { effectiveSnap, keyAction, keyboardHelp } from '../mobEditorKeys.js';

const k = (key, mods = {}) => ({ key, ctrlKey: false, metaKey: false, shiftKey: false, ...mods });
const model = { tab: 'model', typing: false };
const anim = { tab: 'anim', typing: false };

describe('key table', () => {
  it.each([
    [k('z', { ctrlKey: true }), model, { type: 'undo' }],
    [k('Z', { ctrlKey: true, shiftKey: true }), model, { type: 'redo' }],
    [k('y', { ctrlKey: true }), model, { type: 'redo' }],
    [k('d', { metaKey: true }), model, { type: 'duplicate' }],
    [k('a', { ctrlKey: true }), model, null],
    [k('s', { ctrlKey: true }), model, null],
    [k('g'), model, { type: 'gizmo', mode: 'translate' }],
    [k('R'), model, { type: 'gizmo', mode: 'rotate' }],
    [k('s'), model, { type: 'gizmo', mode: 'scale' }],
    [k('n'), model, { type: 'addCube' }],
    [k('b'), model, { type: 'addBone' }],
    [k('m'), model, { type: 'mirror' }],
    [k('f'), model, { type: 'focus' }],
    [k('h'), model, { type: 'hitboxShow' }],
    [k('k'), anim, { type: 'keyFromPose' }],
    [k('?', { shiftKey: true }), model, { type: 'help' }],
    [k('/', { shiftKey: true }), model, { type: 'help' }],
    [k('/'), model, null],
    [k('Escape'), model, { type: 'clearSelection' }],
    [k('Delete'), model, { type: 'delete' }],
    [k('Backspace'), model, { type: 'delete' }],
    [k('1'), anim, { type: 'tab', tab: 'model' }],
    [k('2'), model, { type: 'tab', tab: 'texture' }],
    [k('3'), model, { type: 'tab', tab: 'anim' }],
    [k(' '), anim, { type: 'togglePlay' }],
    [k(' '), model, null],
    [k(','), anim, { type: 'time', dir: -1 }],
    [k('.'), anim, { type: 'time', dir: 1 }],
    [k('ArrowLeft'), model, { type: 'move', axis: 0, step: -1 }],
    [k('ArrowRight', { shiftKey: true }), model, { type: 'move', axis: 0, step: 0.25 }],
    [k('ArrowUp'), model, { type: 'move', axis: 2, step: -1 }],
    [k('ArrowDown'), model, { type: 'move', axis: 2, step: 1 }],
    [k('PageUp'), model, { type: 'move', axis: 1, step: -1 }],
    [k('PageDown', { shiftKey: true }), model, { type: 'move', axis: 1, step: 0.25 }],
    [k('g'), { tab: 'texture', typing: false }, null],
    [k('z', { ctrlKey: true }), { tab: 'texture', typing: false }, null],
    [k('Delete'), { tab: 'model', typing: true }, null],
    [k('x'), model, null],
  ])('%j in %j', (e, ctx, want) => {
    expect(keyAction(e, ctx)).toEqual(want);
  });

  it('held Ctrl suspends snapping only while snapping is on', () => {
    expect([effectiveSnap(true, false), effectiveSnap(true, true), effectiveSnap(false, false)]).toEqual([true, false, false]);
  });

  it('the help lists every shortcut once', () => {
    expect(keyboardHelp).toHaveLength(18);
    expect(new Set(keyboardHelp.map(([key]) => key)).size).toBe(18);
  });
});
