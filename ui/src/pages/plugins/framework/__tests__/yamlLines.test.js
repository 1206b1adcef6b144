// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { loadYaml } from '../yamlIo.js';
import {
  boolLine,
  itemLine,
  joinLines,
  keyLine,
  numberLine,
  quoted,
  textLine,
  textListLines,
  valueLine,
  yamlNumber,
} from '../yamlLines.js';

describe('quoted texts read back exactly', () => {
  it.each([
    ['plain', '"plain"'],
    ['', '""'],
    ['&6&lGenerator [T2]', '"&6&lGenerator [T2]"'],
    ['say "hi"', '"say \\"hi\\""'],
    ['C:\\dir\\', '"C:\\\\dir\\\\"'],
    ['a: b # c', '"a: b # c"'],
    ['two\nlines\r\tend', '"two\\nlines\\r\\tend"'],
    [null, '""'],
    [12, '"12"'],
  ])('%j -> %s', (text, want) => {
    expect(quoted(text)).toBe(want);
    expect(loadYaml(`k: ${want}`).k).toBe(String(text ?? ''));
  });
});

describe('numbers in their shortest decimal form', () => {
  it.each([
    [15, '15'],
    [-4, '-4'],
    [2.5, '2.5'],
    [0.1, '0.1'],
    [-0, '0'],
    [Number.NaN, '0'],
    [Number.POSITIVE_INFINITY, '0'],
    ['7', '0'],
  ])('%j -> %s', (n, want) => expect(yamlNumber(n)).toBe(want));
});

describe('line writers', () => {
  it.each([
    [keyLine(2, 'ID'), '  ID:'],
    [valueLine(4, 'tryb', 'BEZPOSREDNI'), '    tryb: BEZPOSREDNI'],
    [textLine(4, 'nazwa', 'a"b'), '    nazwa: "a\\"b"'],
    [numberLine(0, 'x', 1.5), 'x: 1.5'],
    [boolLine(2, 'moby-pasywne', false), '  moby-pasywne: false'],
    [itemLine(6, 'material: STONE'), '      - material: STONE'],
  ])('%s', (got, want) => expect(got).toBe(want));

  it('writes a text list under its key and nothing for an empty one', () => {
    expect(textListLines(4, 'lore', ['&7a', ''])).toEqual(['    lore:', '      - "&7a"', '      - ""']);
    expect(textListLines(4, 'lore', [])).toEqual([]);
  });

  it('ends the file with one newline, an empty file with only it', () => {
    expect(joinLines(['a: 1', 'b: 2'])).toBe('a: 1\nb: 2\n');
    expect(joinLines([])).toBe('\n');
  });
});
