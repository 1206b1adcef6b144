// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { crateAndKeyIds, isRefusal, readEntryList, readEntryMap, recordDoc, refusalTexts, writeEntryList, writeEntryMap } from '../workbenchModel.js';

describe('console replies', () => {
  const refusals = refusalTexts({ gone: '&cNie ma oferty {id}.', who: '&l&4Nie znam gracza {player}.', done: '&aZdjęto ofertę {id}.' });
  it.each([
    ['a red reply from the server', '§cNie ma oferty ab12.', true],
    ['a dark red reply behind a format code', '§l§4Brak uprawnień', true],
    ['the plugin text with its colours gone', 'Nie ma oferty ab12.', true],
    ['another refusal text with its placeholder filled', 'Nie znam gracza Steve.', true],
    ['a green reply', '§aZdjęto ofertę ab12.', false],
    ['the success text without colours', 'Zdjęto ofertę ab12.', false],
    ['an empty reply', '', false],
    ['a refusal text whose placeholder stays empty', 'Nie ma oferty .', false],
  ])('%s', (_, reply, want) => expect(isRefusal(reply, refusals)).toBe(want));

  it('takes the red texts of a plugin as its refusals', () => expect(refusals).toEqual(['&cNie ma oferty {id}.', '&l&4Nie znam gracza {player}.']));
});

describe('crate and key ids of crates.yml', () => {
  it('lists both in file order; a blank file has none and a YAML error throws', () => {
    expect(crateAndKeyIds('keys:\n  k1: {}\ncrates:\n  b: {}\n  a: {name: A}\n')).toEqual({ crates: ['b', 'a'], keys: ['k1'] });
    expect(crateAndKeyIds('  \n')).toEqual({ crates: [], keys: [] });
    expect(() => crateAndKeyIds('crates: [')).toThrow();
  });
});

describe('lists of entries', () => {
  const SHAPE = { name: 1, icon: { item: 1 } };
  const read = (m) => ({ name: String(m.name ?? '?'), icon: m.icon?.item ?? 'STONE' });
  const write = (e) => ({ name: e.name, icon: { item: e.icon } });

  it('writes an edited entry over the keys the editor does not model, in their places, at every level', () => {
    const list = readEntryList([{ glow: true, name: 'A', icon: { item: 'DIRT', nbt: '{x:1}' } }, 'broken', { name: 'B' }], read, SHAPE);
    expect(list.map((e) => [e.name, e.icon, 'raw' in e])).toEqual([['A', 'DIRT', true], ['?', 'STONE', false], ['B', 'STONE', false]]);
    const edited = [{ ...list[0], name: 'A2' }, list[2]];
    const written = writeEntryList(edited, write, SHAPE);
    expect(JSON.stringify(written)).toBe('[{"glow":true,"name":"A2","icon":{"item":"DIRT","nbt":"{x:1}"}},{"name":"B","icon":{"item":"STONE"}}]');
  });

  it('reads a mapping of entries by id and writes it back by id; anything else reads as none', () => {
    const byId = readEntryMap({ a: { name: 'A', extra: 1 }, b: null }, (id, m) => ({ id, ...read(m) }), SHAPE);
    expect(byId.map((e) => e.id)).toEqual(['a', 'b']);
    expect(writeEntryMap(byId, write, SHAPE)).toEqual({ a: { name: 'A', extra: 1, icon: { item: 'STONE' } }, b: { name: '?', icon: { item: 'STONE' } } });
    expect([readEntryMap(['a'], read, SHAPE), readEntryList({ a: 1 }, read, SHAPE)]).toEqual([[], []]);
  });
});

describe('record files the plugin keeps', () => {
  it.each([
    ['a mapping', 'placed:\n  - {x: 1}\n', { placed: [{ x: 1 }] }],
    ['a missing file', undefined, {}],
    ['a blank file', ' \n# none\n', {}],
    ['a list', '- 1\n', {}],
    ['broken YAML', 'placed: [', {}],
  ])('%s', (_, text, want) => expect(recordDoc(text)).toEqual(want));
});
