// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { createLangTexts, flattenLangYaml, patchLangYaml } from '../langTexts.js';

describe('patching a language file', () => {
  it('adds a key to an empty file with its parent', () => {
    expect(patchLangYaml('', { 'crate.won': 'Wygrałeś "X"' })).toBe('crate:\n  won: "Wygrałeś \\"X\\""\n');
  });

  it('replaces a list over several lines and keeps comments and blank lines', () => {
    const file = '# top\ncrate:\n  # lore below\n  lore:\n    - "a"\n    - "b"\n\n  won: "x"\nother: 1\n';
    const out = patchLangYaml(file, { 'crate.lore': 'c\nd' }, new Set(['crate.lore']));
    expect(out).toBe('# top\ncrate:\n  # lore below\n  lore:\n    - "c"\n    - "d"\n\n  won: "x"\nother: 1\n');
  });

  it('inserts a missing leaf right after its parent, and skips keys without a dot', () => {
    const file = 'crate:\n  won: "x"\nshop:\n  a: "1"\r\n';
    expect(patchLangYaml(file, { 'shop.b': 'y', top: 'z', 'crate.won': null })).toBe('crate:\n  won: "x"\nshop:\n  b: "y"\n  a: "1"\n');
  });
});

describe('chat texts', () => {
  const files = {
    en: 'prefix: "[x]"\ncrate:\n  won: "You won {reward}"\n  lore:\n    - "one"\n    - "two"\n',
    pl: 'crate:\n  won: "Wygrałeś {reward}"\n  lore:\n    - "jeden"\n',
  };
  const texts = createLangTexts(files, { 'crate.won': 'Wygrana' }, (k) => k.split('.')[0]);

  it('takes fields from the primary language and skips top-level scalars', () => {
    expect(flattenLangYaml(files.en)).toEqual({ 'crate.won': 'You won {reward}', 'crate.lore': ['one', 'two'] });
    expect(texts.fields).toEqual([
      { key: 'crate.won', group: 'crate', label: 'Wygrana', placeholders: ['reward'], list: false },
      { key: 'crate.lore', group: 'crate', label: 'crate.lore', placeholders: [], list: true },
    ]);
  });

  it('parses over the defaults and reports changes', () => {
    expect(texts.defaults('de')).toEqual({ 'crate.won': 'You won {reward}', 'crate.lore': 'one\ntwo' });
    const t = texts.parse('crate:\n  lore: ["x", "y"]\n  extra: "z"\n', 'pl');
    expect(t).toEqual({ 'crate.won': 'Wygrałeś {reward}', 'crate.lore': 'x\ny' });
    expect(texts.changed(t, texts.defaults('pl'))).toEqual({ 'crate.lore': 'x\ny' });
    expect(texts.same(t, { ...t })).toBe(true);
    expect(texts.patch('', texts.changed(t, texts.defaults('pl')))).toBe('crate:\n  lore:\n    - "x"\n    - "y"\n');
  });

  it('reads a broken file as empty', () => expect(flattenLangYaml('a: [')).toEqual({}));
});
