// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { commandWordsProblem, nickProblem, playerNameOk } from '../consoleArgs.js';

describe('words of a console command', () => {
  it.each([
    ['Steve', true],
    ['abc', true],
    ['Gracz_2024_abcde', true],
    ['ab', false],
    ['Gracz_2024_abcdef', false],
    ['Steve admin', false],
    ['Steve;op', false],
    ['Żaba', false],
    ['', false],
  ])('nick %j is a player name: %s', (nick, ok) => {
    if (ok) expect(nickProblem(nick)).toBeNull();
    else expect(nickProblem(nick)).toBe(`Nick „${nick}” nie jest nazwą gracza: 3-16 znaków, tylko litery A-Z, cyfry i _. Nic nie wysłano.`);
  });

  it('an id with a blank is refused after a good nick', () => {
    expect(commandWordsProblem('Steve', 'KILOF_A')).toBeNull();
    expect(commandWordsProblem('Steve', 'KILOF A')).toMatch(/^ID „KILOF A” może mieć tylko/);
    expect(commandWordsProblem('a b', 'KILOF A')).toMatch(/^Nick/);
  });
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
