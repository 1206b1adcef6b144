import { describe, expect, it } from 'vitest';
import { fitZoom, keyCommand, sizeOptions, statusText, zoomIn, zoomOut, zoomPercent } from '../view.js';

const key = (k, mods = {}, target = document.body) => keyCommand({ key: k, target, ...mods });

describe('keys', () => {
  it.each([
    ['z', { ctrlKey: true }, { type: 'undo' }],
    ['Z', { ctrlKey: true, shiftKey: true }, { type: 'redo' }],
    ['y', { metaKey: true }, { type: 'redo' }],
    ['c', { ctrlKey: true }, { type: 'copy' }],
    ['x', { ctrlKey: true }, { type: 'cut' }],
    ['v', { ctrlKey: true }, { type: 'paste' }],
    ['a', { ctrlKey: true }, { type: 'selectAll' }],
    ['s', { ctrlKey: true }, null],
    ['z', { ctrlKey: true, altKey: true }, null],
    ['b', {}, { type: 'tool', tool: 'pencil' }],
    ['E', {}, { type: 'tool', tool: 'eraser' }],
    ['g', {}, { type: 'tool', tool: 'fill' }],
    ['i', {}, { type: 'tool', tool: 'picker' }],
    ['l', {}, { type: 'tool', tool: 'line' }],
    ['r', {}, { type: 'tool', tool: 'rect' }],
    ['u', {}, { type: 'tool', tool: 'rectFill' }],
    ['s', {}, { type: 'tool', tool: 'select' }],
    ['d', {}, { type: 'tool', tool: 'shade' }],
    ['k', {}, { type: 'tool', tool: 'replace' }],
    ['m', {}, { type: 'mirrorH' }],
    ['+', {}, { type: 'zoomIn' }],
    ['=', {}, { type: 'zoomIn' }],
    ['-', {}, { type: 'zoomOut' }],
    ['0', {}, { type: 'fit' }],
    ['t', {}, { type: 'tiles' }],
    [',', {}, { type: 'prevFrame' }],
    ['.', {}, { type: 'nextFrame' }],
    [' ', {}, { type: 'play' }],
    ['Escape', {}, { type: 'escape' }],
    ['Enter', {}, { type: 'enter' }],
    ['Delete', {}, { type: 'delete' }],
    ['Backspace', {}, { type: 'delete' }],
    ['ArrowLeft', {}, { type: 'move', dx: -1, dy: 0 }],
    ['ArrowDown', {}, { type: 'move', dx: 0, dy: 1 }],
    ['b', { altKey: true }, null],
    ['q', {}, null],
  ])('%j with %j', (k, mods, expected) => expect(key(k, mods)).toEqual(expected));

  it.each(['input', 'textarea', 'select'])('are ignored in a %s', (tag) => {
    expect(key('b', {}, document.createElement(tag))).toBeNull();
    expect(key('z', { ctrlKey: true }, document.createElement(tag))).toBeNull();
  });
});

describe('status line', () => {
  const base = { w: 16, h: 16, times: [1], current: 0, selection: null, hover: null, tool: 'pencil' };
  it.each([
    ['one frame', {}, '16×16 px · LPM rysuje, PPM gumkuje'],
    ['frames', { times: [2, 3, 5], current: 1 }, '16×16 px · klatka 2/3 · 0.50 s · LPM rysuje, PPM gumkuje'],
    ['selection and hover', { selection: { x: 0, y: 0, w: 3, h: 2 }, hover: [4, 7], tool: 'select' },
      '16×16 px · zaznaczenie 3×2 · x 4, y 7 · przeciągnij zaznaczenie, strzałki przesuwają, Ctrl+C/X/V, Enter kładzie'],
    ['shade', { tool: 'shade', w: 16, h: 32 }, '16×32 px · LPM ciemniej, PPM jaśniej'],
    ['replace', { tool: 'replace', times: [25, 1] }, '16×16 px · klatka 1/2 · 1.30 s · klik zamienia kolor we wszystkich klatkach, PPM na przezroczysty'],
  ])('%s', (_, patch, text) => expect(statusText({ ...base, ...patch })).toBe(text));
});

describe('zoom', () => {
  it.each([
    [416, 416, 16, 16, 1, 25],
    [416, 416, 16, 16, 3, 8],
    [20, 20, 16, 16, 1, 2],
    [100000, 100000, 16, 16, 1, 256],
    [816, 416, 16, 32, 1, 12],
  ])('fit of %d×%d for %d×%d in %d tiles is %d', (aw, ah, w, h, tiles, z) => expect(fitZoom(aw, ah, w, h, tiles)).toBe(z));

  it.each([[2, 3, 2], [3, 4, 2], [24, 30, 19], [256, 256, 205], [250, 256, 200]])('from %d in is %d, out is %d', (z, zin, zout) => {
    expect(zoomIn(z)).toBe(zin);
    expect(zoomOut(z)).toBe(zout);
  });

  it('shows the zoom against the fit', () => expect(zoomPercent(30, 24)).toBe('125 %'));
});

it('offers the square sizes and the current one when it is not square', () => {
  const squares = [16, 32, 64, 128];
  expect(sizeOptions(16, 16, squares).map((o) => o.label)).toEqual(['16×16', '32×32', '64×64', '128×128']);
  expect(sizeOptions(16, 32, squares).map((o) => o.label)).toEqual(['16×32', '16×16', '32×32', '64×64', '128×128']);
});
