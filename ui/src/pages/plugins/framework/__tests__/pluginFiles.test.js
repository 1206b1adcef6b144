// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { fillPlaceholders, pluginFolder, readCurrency, readYamlScalar, setYamlScalar } from '../pluginFiles.js';

describe('plugin folders', () => {
  it.each(['/srv/plugins', '/srv/plugins/', '/srv/plugins///'])('%s gives one path', (p) =>
    expect(pluginFolder(p, 'TessarinFarming')).toBe('/srv/plugins/TessarinFarming'),
  );
});

describe('top-level scalars', () => {
  it.each([
    ['currency: " zł"\n', 'currency', ' zł'],
    ["language: 'pl'\n", 'language', 'pl'],
    ['language:\ten  \n', 'language', 'en'],
    ['  currency: x\n', 'currency', null],
    ['a: 1\n', 'currency', null],
    ['currency:\n', 'currency', ''],
  ])('%j %s -> %j', (text, key, want) => expect(readYamlScalar(text, key)).toBe(want));

  it('reads "$" without a currency line and keeps an empty value', () => {
    expect(readCurrency('language: pl\n')).toBe('$');
    expect(readCurrency('currency: ""\n')).toBe('');
  });

  it.each([
    ['language: pl\ncurrency: $\n# c\n', 'currency: "zł"', 'language: pl\ncurrency: "zł"\n# c\n'],
    ['# head\nlanguage: pl\neconomy: x\n', 'currency: "zł"', '# head\nlanguage: pl\ncurrency: "zł"\neconomy: x\n'],
    ['economy: x', 'currency: $', 'economy: x\ncurrency: $'],
    ['economy: x\n', 'currency: $', 'economy: x\ncurrency: $'],
    ['', 'currency: $', 'currency: $'],
  ])('set on %j', (text, kv, want) => {
    const [key, value] = kv.split(': ');
    expect(setYamlScalar(text, key, value)).toBe(want);
  });
});

it('fills known placeholders and keeps the rest', () => {
  expect(fillPlaceholders('{player} ma {amount}{currency} i {x-y} {nope}', { player: 'Ala', amount: 5, currency: 'zł', 'x-y': 1 })).toBe(
    'Ala ma 5zł i 1 {nope}',
  );
});
