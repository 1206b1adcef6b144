// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  colorToCode,
  commitCells,
  groupStyledRuns,
  insertPlain,
  parseLegacyText,
  pushHistory,
  restyle,
  toLegacyText,
  toStyledCells,
} from '../mcText.js';

const seg = (text, color = null, flags = {}) => ({
  text, color, bold: false, italic: false, underline: false, strikethrough: false, obfuscated: false, ...flags,
});
const cells = (text, style = {}) => [...text].map((ch) => ({ ch, style }));

describe('parsing', () => {
  it.each([
    ['&6Gold &lbold', [seg('Gold ', '#FFAA00'), seg('bold', '#FFAA00', { bold: true })]],
    ['&#12ab34X', [seg('X', '#12ab34')]],
    ['&', [seg('&')]],
    ['&&', [seg('&&')]],
    ['&z', [seg('&z')]],
    ['&C&LA&rb', [seg('A', '#FF5555', { bold: true }), seg('b')]],
    ['&#12ab3X', [seg('&#12ab3X')]],
    // A colour code turns every style off, a hexadecimal one too.
    ['&l&o&n&m&kA&cB', [seg('A', null, { bold: true, italic: true, underline: true, strikethrough: true, obfuscated: true }), seg('B', '#FF5555')]],
    ['&6&lA&#12ab34B', [seg('A', '#FFAA00', { bold: true }), seg('B', '#12ab34')]],
  ])('%j', (text, want) => expect(parseLegacyText(text)).toEqual(want));
});

describe('writing', () => {
  const red = { color: '#FF5555' };
  it.each([
    ['a red bold A then a plain red B', [...cells('A', { ...red, bold: true }), ...cells('B', red)], '&c&lA&cB'],
    ['a red A then an unstyled B', [...cells('A', red), ...cells('B')], '&cA&rB'],
    ['a token then a character of the same style', [{ token: '{player}', style: red }, ...cells('!', red)], '&c{player}&c!'],
    ['a known colour as its code, another in hex', [...cells('a', { color: '#55ff55' }), ...cells('b', { color: '#12ab34' })], '&aa&#12ab34b'],
    ['flags added without a colour', [...cells('a'), ...cells('b', { italic: true, bold: true })], 'a&l&ob'],
    ['a dropped flag without a colour', [...cells('a', { bold: true }), ...cells('b')], '&la&rb'],
  ])('%s', (_n, list, want) => expect(toLegacyText(list)).toBe(want));

  it.each(['&6Gold &lbold', '&#12ab34X', '&c&lA&cB', 'a &l&nb&r c', '&k?&r!'])('%j reads back with the same styles', (text) => {
    const c = toStyledCells(text);
    expect(toStyledCells(toLegacyText(c))).toEqual(c);
  });

  it('finds tokens by their codes and groups runs', () => {
    const c = toStyledCells('&cHi {player}!', ['{player}', '']);
    expect(c.map((x) => x.token ?? x.ch)).toEqual(['H', 'i', ' ', '{player}', '!']);
    expect(groupStyledRuns(c)).toEqual([
      { text: 'Hi ', style: { color: '#FF5555' } },
      { token: '{player}', style: { color: '#FF5555' } },
      { text: '!', style: { color: '#FF5555' } },
    ]);
    expect(colorToCode('#ffaa00')).toBe('&6');
  });
});

describe('editing the rich input', () => {
  it('typing "&" then "c" removes both and makes what follows red', () => {
    let state = { cells: [], selection: { start: 0, end: 0 } };
    for (const ch of ['&', 'c']) {
      const { cells: next, caret } = insertPlain(state.cells, state.selection, ch, {});
      const done = commitCells(next, { start: caret, end: caret });
      state = { cells: done.cells, selection: done.selection, pending: done.pending, text: done.text };
    }
    expect(state.text).toBe('&c');
    expect(state.cells).toEqual([]);
    expect(state.selection).toEqual({ start: 0, end: 0 });
    expect(state.pending).toEqual({ color: '#FF5555' });
    const typed = insertPlain(state.cells, state.selection, 'x', state.pending);
    expect(commitCells(typed.cells, { start: 1, end: 1 }).text).toBe('&cx');
  });

  it('a flag is cleared when every selected cell has it, set otherwise; line breaks become blanks', () => {
    const c = [...cells('ab', { bold: true }), ...cells('c')];
    expect(toLegacyText(restyle(c, { start: 0, end: 3 }, { flag: 'bold' }))).toBe('&labc');
    expect(toLegacyText(restyle(c, { start: 0, end: 2 }, { flag: 'bold' }))).toBe('abc');
    expect(toLegacyText(restyle(c, { start: 2, end: 3 }, { color: '#FF5555' }))).toBe('&lab&cc');
    expect(toLegacyText(insertPlain([], { start: 0, end: 0 }, 'a\nb', {}).cells)).toBe('a b');
  });

  it('the 201st change drops the oldest undo step', () => {
    let h = { past: [], future: ['x'] };
    for (let i = 0; i < 201; i++) h = pushHistory(h, `t${i}`);
    expect(h.past).toHaveLength(200);
    expect(h.past[0]).toBe('t1');
    expect(h.future).toEqual([]);
  });
});
