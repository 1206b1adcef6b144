// @vitest-environment node
// Values a file held with another type than the editor writes: found, said and put back.
import { describe, expect, it } from 'vitest';
import { expectedTypeText, fileReadBack, keepReadAsDefaults, readAsDefaults, readAsDefaultsText, textKeepingReadBack } from '../readAsDefaults.js';
import { dumpYaml, loadYaml } from '../yamlIo.js';

const paths = (found) => found.map((f) => f.path.join('.'));

describe('what an editor read as defaults', () => {
  it.each([
    ['a list for a mapping', { a: [1, 2] }, { a: { x: 1 } }, ['a']],
    ['a mapping for a list', { a: { k: 1 } }, { a: [] }, ['a']],
    ['an empty value below the top', { a: { b: null } }, { a: { b: 4 } }, ['a.b']],
    ['an empty section', { a: null }, { a: { x: 1 } }, ['a']],
    ['a number for a text it dropped', { a: { t: 5 } }, { a: { t: '' } }, ['a.t']],
    ['a text for a number it dropped', { n: 'abc' }, { n: 3 }, ['n']],
    ['deep in a list of entries', { l: [{ m: {} }, { m: [1] }] }, { l: [{ m: {} }, { m: {} }] }, ['l.1.m']],
    ['an entry of another kind the editor left out', { l: [{ a: 1 }, 7, null] }, { l: [{ a: 1 }] }, ['l.1', 'l.2']],
    // Read as what it says, or not modelled at all: nothing to name.
    ['a number read as its text', { t: 5 }, { t: '5' }, []],
    ['a numeric text read as its number', { n: ' 7', m: '7.50' }, { n: 7, m: 7.5 }, []],
    ['an empty text', { t: null }, { t: '' }, []],
    ['a key the editor does not write', { x: [1], a: 1 }, { a: 1 }, []],
    ['a value of the same kind, changed', { n: 900 }, { n: 64 }, []],
    ['a list the editor shortened, entries of one kind', { l: [{ a: 1 }, { a: 1 }] }, { l: [{ a: 1 }] }, []],
    ['the document itself', [1], {}, []],
  ])('%s', (_, loaded, base, want) => expect(paths(readAsDefaults(loaded, base))).toEqual(want));

  it('names the first few paths, with what they held, and how many in all', () => {
    const loaded = { a: [1], b: { c: null, d: 'x' }, e: [], f: 7 };
    const base = { a: {}, b: { c: 1, d: 2 }, e: {}, f: true };
    const text = readAsDefaultsText(readAsDefaults(loaded, base), 'plik.yml');
    expect(text).toBe(
      'Plik plik.yml: 5 wartości ma inny typ, niż oczekuje edytor, i pokazano w ich miejscu ustawienia domyślne - ' +
        'a: oczekiwano mapy YAML, a jest lista; b.c: oczekiwano liczby, a jest pusta wartość; b.d: oczekiwano liczby, a jest "x" i 2 inne. ' +
        'Wysłanie zostawi je w pliku takie, jak są, chyba że zmienisz te pola.',
    );
    expect(readAsDefaultsText([], 'plik.yml')).toBeNull();
    expect(expectedTypeText('T.lore', 'list', 'x'.repeat(60))).toBe(`T.lore: oczekiwano listy YAML, a jest "${'x'.repeat(38)}….`);
  });
});

describe('putting back what was read as defaults', () => {
  const loaded = { s: [1, 2], l: [{ m: 'stare' }, { m: 'b' }], n: 3 };
  const base = { s: { x: 1 }, l: [{ m: { k: 0 } }, { m: 'b' }], n: 3 };

  it.each([
    ['untouched fields get the file\'s values', (e) => ({ ...e, n: 4 }), { s: [1, 2], l: [{ m: 'stare' }, { m: 'b' }], n: 4 }],
    ['a field the user changed keeps the change', (e) => ({ ...e, s: { x: 2 } }), { s: { x: 2 }, l: [{ m: 'stare' }, { m: 'b' }], n: 3 }],
    // An entry removed before it: the index no longer names the same entry, nothing is put there.
    ['a list whose length changed is left as written', (e) => ({ ...e, l: [{ m: 'b' }] }), { s: [1, 2], l: [{ m: 'b' }], n: 3 }],
    ['a removed section stays removed', ({ s, ...e }) => e, { l: [{ m: 'stare' }, { m: 'b' }], n: 3 }],
  ])('%s', (_, edit, want) => {
    const edited = edit(structuredClone(base));
    const before = structuredClone(edited);
    expect(keepReadAsDefaults(loaded, base, edited).value).toEqual(want);
    expect(edited).toEqual(before);
  });

  it('puts back a whole list whose odd entries were left out, only while the list is as read', () => {
    const l = { l: [{ a: 1 }, 7, { a: 2 }] };
    const b = { l: [{ a: 1 }, { a: 2 }] };
    expect(keepReadAsDefaults(l, b, structuredClone(b))).toEqual({ value: l, kept: true });
    expect(keepReadAsDefaults(l, b, { l: [{ a: 1 }] })).toEqual({ value: { l: [{ a: 1 }] }, kept: false });
  });

  it('a text goes through the writer only when something is put back', () => {
    const parse = (t) => ({ n: typeof loadYaml(t).sekcja === 'object' && !Array.isArray(loadYaml(t).sekcja) ? loadYaml(t).sekcja.n : 1 });
    const write = (m) => `# własny układ\nsekcja:\n  n: ${m.n}\n`;
    const good = fileReadBack('sekcja:\n  n: 2\n', parse, write);
    expect(good.found).toEqual([]);
    expect(textKeepingReadBack(good, write({ n: 3 }))).toBe(write({ n: 3 }));
    const bad = fileReadBack('sekcja: [1, 2]\ninne: x\n', parse, write);
    expect(paths(bad.found)).toEqual(['sekcja']);
    expect(loadYaml(textKeepingReadBack(bad, write({ n: 1 })))).toEqual({ sekcja: [1, 2] });
    expect(loadYaml(textKeepingReadBack(bad, write({ n: 5 })))).toEqual({ sekcja: { n: 5 } });
    expect(fileReadBack('- a\n', parse, write)).toBeNull();
    expect(fileReadBack(dumpYaml({ a: 1 }), () => { throw new Error('x'); }, write)).toBeNull();
  });
});
