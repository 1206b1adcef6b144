// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { deletionRange, inputAction, rawStyleCode } from '../mcTextField.js';
import { toStyledCells } from '../mcText.js';

describe('rich field rules', () => {
  const cells = toStyledCells('ab  cd ef');
  it.each([
    ['back', 5, 4, 5],
    ['back', 0, 0, 0],
    ['forward', 9, 9, 9],
    ['forward', 2, 2, 3],
    ['wordBack', 6, 4, 6],
    ['wordBack', 4, 0, 4],
    ['wordForward', 2, 2, 6],
    ['lineBack', 7, 0, 7],
    ['lineForward', 3, 3, 9],
    ['cut', 3, 3, 3],
  ])('a %s delete at %i removes [%i, %i)', (kind, at, start, end) => {
    expect(deletionRange(cells, { start: at, end: at }, kind)).toEqual({ start, end });
  });

  it('removes a selection whole, whatever the kind', () => {
    expect(deletionRange(cells, { start: 1, end: 6 }, 'wordBack')).toEqual({ start: 1, end: 6 });
  });

  it('tells each native input what it does', () => {
    expect(inputAction(undefined)).toEqual({ insert: true });
    expect(inputAction('insertReplacementText')).toEqual({ insert: true });
    expect(inputAction('insertLineBreak')).toEqual({ enter: true });
    expect(inputAction('deleteHardLineForward')).toEqual({ delete: 'lineForward' });
    expect(inputAction('deleteByCut')).toEqual({ delete: 'cut' });
    expect(inputAction('formatBold')).toEqual({});
  });

  it('writes the code of a style for the raw field', () => {
    expect(rawStyleCode({ plain: true })).toBe('&r');
    expect(rawStyleCode({ flag: 'obfuscated' })).toBe('&k');
    expect(rawStyleCode({ color: toStyledCells('&cx')[0].style.color })).toBe('&c');
  });
});
