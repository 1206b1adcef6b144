// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { crateAndKeyIds, isRefusal, playerNameOk, refusalTexts } from '../workbenchModel.js';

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

describe('player names', () => {
  it.each([
    ['Steve', true],
    ['x_1', true],
    ['Abcdefghij_12345', true],
    ['Steve admin', false],
    ['Steve;op', false],
    ['ab', false],
    ['Abcdefghij_123456', false],
    ['Stevę', false],
    ['', false],
    [null, false],
  ])('%j is a player name: %s', (name, want) => expect(playerNameOk(name)).toBe(want));
});

describe('crate and key ids of crates.yml', () => {
  it('lists both in file order; a blank file has none and a YAML error throws', () => {
    expect(crateAndKeyIds('keys:\n  k1: {}\ncrates:\n  b: {}\n  a: {name: A}\n')).toEqual({ crates: ['b', 'a'], keys: ['k1'] });
    expect(crateAndKeyIds('  \n')).toEqual({ crates: [], keys: [] });
    expect(() => crateAndKeyIds('crates: [')).toThrow();
  });
});
