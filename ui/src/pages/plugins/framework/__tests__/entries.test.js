// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { replacesOther, withOneOf } from '../entries.js';

const a = { id: 'A', v: 1 };
const b = { id: 'B', v: 1 };
const c = { id: 'C', v: 1 };

describe('saving an entry under an id', () => {
  it.each([
    ['a new id', 'D', null, false],
    ['the edited entry keeps its id', 'B', 'B', false],
    ['a new entry under an existing id', 'B', null, true],
    ['the edited entry renamed to another existing id', 'C', 'A', true],
  ])('%s: asks %s', (_, id, editedId, want) => expect(replacesOther([a, b, c], id, editedId)).toBe(want));

  it('leaves the saved entry once, where the replaced one stood', () => {
    const newB = { id: 'B', v: 2 };
    expect(withOneOf([a, b, c, newB], [a, b, c], 'B')).toEqual([a, newB, c]);
    const renamed = { id: 'C', v: 2 };
    expect(withOneOf([renamed, b, c], [a, b, c], 'C')).toEqual([renamed, b]);
    expect(withOneOf([a, b, c], [a, b, c], 'B')).toEqual([a, b, c]);
  });
});
