// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { idProblem, isMissingFileError, quoteText, toNumber } from '../values.js';

describe('the number rule', () => {
  it.each([
    [5, 1, 5],
    [2.5, 1, 2.5],
    [' 7 ', 1, 7],
    ['3.25', 1, 3.25],
    ['', 9, 9],
    ['   ', 9, 9],
    ['abc', 9, 9],
    ['12abc', 9, 9],
    [null, 9, 9],
    [undefined, 9, 9],
    [true, 9, 9],
    [Number.NaN, 9, 9],
    [Number.POSITIVE_INFINITY, 9, 9],
    [[1], 9, 9],
  ])('%j with default %j gives %j', (v, d, want) => expect(toNumber(v, d)).toBe(want));
});

describe('missing file or failed read, over the texts of both modes', () => {
  it.each([
    // SFTP: the status name of code 2 and the server's message.
    ['No such file: No such file', true],
    ['No such file: /home/mc/plugins/TessarinFarming/farming-config.yml', true],
    // Local folder: "<path>: <system text>".
    ['/srv/mc/plugins/TessarinFarming/farming-config.yml: No such file or directory', true],
    ['/srv/mc/plugins/TessarinFarming/farming-config.yml: Is a directory', false],
    ['/srv/mc/plugins/TessarinFarming/farming-config.yml: Not a directory', false],
    ['/srv/mc/plugins/TessarinFarming/farming-config.yml: Permission denied', false],
    ['/srv/mc/plugins/x.yml: stream did not contain valid UTF-8', false],
    ['Permission denied: Permission denied', false],
    ['Failure: Is a directory', false],
    ["Path '/etc/passwd' is outside the server folder '/srv/mc'.", false],
    ['Connection lost', false],
    ['Unknown server profile \'x\'', false],
    ['No SFTP password stored for this profile', false],
  ])('%j is missing: %s', (text, missing) => expect(isMissingFileError(text)).toBe(missing));
});

describe('texts and ids written into files', () => {
  it.each([
    ['plain', '"plain"'],
    ['say "hi"', '"say \\"hi\\""'],
    ['C:\\dir', '"C:\\\\dir"'],
  ])('%j is quoted as %s', (t, want) => expect(quoteText(t)).toBe(want));

  it.each([
    [['a', 'b_c', 'D-1.x'], null],
    [['Sword', 'sword'], 'Id „sword” się powtarza.'],
    [['ok', ''], 'Id nie może być puste.'],
    [['a: b'], 'Id „a: b” może mieć tylko litery, cyfry oraz _ - .'],
    [['#x'], 'Id „#x” może mieć tylko litery, cyfry oraz _ - .'],
  ])('%j gives %j', (ids, want) => expect(idProblem(ids)).toBe(want));
});
