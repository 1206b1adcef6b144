// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { dumpYaml, flowDumpOptions, formDumpOptions, isEmptyYaml, loadYaml, workbenchDumpOptions } from '../yamlIo.js';

const long = 'x'.repeat(120);

describe('dump options, golden round trips', () => {
  it.each([
    [
      'keeps insertion order, never folds, quotes only what would read back differently',
      'b: 1\na: tekst\n',
      (d) => ({ ...d, c: long, d: '', e: 'yes', f: '#hash', g: '1.5', h: "it's", i: 'a: b' }),
      formDumpOptions,
      `b: 1\na: tekst\nc: ${long}\nd: ''\ne: 'yes'\nf: '#hash'\ng: '1.5'\nh: it's\ni: 'a: b'\n`,
    ],
    [
      'sequences under their key with a mapping\'s first key on the dash line; line breaks as a literal block',
      'list: []\n',
      (d) => ({ list: [{ id: 'a', count: 1 }, 'b'], text: 'one\ntwo' }),
      formDumpOptions,
      'list:\n  - id: a\n    count: 1\n  - b\ntext: |-\n  one\n  two\n',
    ],
    [
      'a repeated object is written out again in workbench files',
      '{}',
      () => {
        const shared = { x: 1 };
        return { a: shared, b: shared };
      },
      workbenchDumpOptions,
      'a:\n  x: 1\nb:\n  x: 1\n',
    ],
    [
      'flow style from the given depth',
      '{}',
      () => ({ menu: { rows: { a: [1, 2], b: { c: 'd' } } } }),
      flowDumpOptions(2),
      'menu:\n  rows: {a: [1, 2], b: {c: d}}\n',
    ],
  ])('%s', (_name, input, edit, options, golden) => {
    const out = dumpYaml(edit(loadYaml(input)), options);
    expect(out).toBe(golden);
    expect(loadYaml(out)).toEqual(loadYaml(golden));
  });

  it('writes an alias for a repeated object only without the workbench options', () => {
    const shared = { x: 1 };
    expect(dumpYaml({ a: shared, b: shared }, formDumpOptions)).toContain('*ref_0');
  });
});

describe('empty documents', () => {
  it.each([
    ['', true],
    ['   \n\n', true],
    ['# only\n  # comments\n', true],
    ['a: 1', false],
    ['# c\nb: 2', false],
  ])('%j is empty: %s', (text, empty) => expect(isEmptyYaml(text)).toBe(empty));
});
