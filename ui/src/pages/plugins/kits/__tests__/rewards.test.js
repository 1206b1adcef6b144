// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { dumpYaml, loadYaml } from '../../framework/yamlIo.js';
import { everyMinutesText, formatDecimal, normalizeSearchText, parseRewards, plPlural, retypedReward, rewardValue, samplePieces, writeRewards } from '../rewards.js';

describe('reward lists', () => {
  it.each([
    ['money: 250, silent: true', [{ type: 'money', value: '250', amount: 1, silent: true, fallback: [] }], '- money: 250\n  silent: true\n'],
    ['item: DIAMOND, amount: 5', [{ type: 'item', value: 'DIAMOND', amount: 5, silent: false, fallback: [] }], '- item: DIAMOND\n  amount: 5\n'],
    ['command: say hi, amount: 5', [{ type: 'command', value: 'say hi', amount: 5, silent: false, fallback: [] }], '- command: say hi\n'],
    ['xp: 50', [{ type: 'xp', value: '50', amount: 1, silent: false, fallback: [] }], "- xp: '50'\n"],
    ['money: abc', [{ type: 'money', value: 'abc', amount: 1, silent: false, fallback: [] }], '- money: abc\n'],
    ['money: ""', [{ type: 'money', value: '', amount: 1, silent: false, fallback: [] }], "- money: ''\n"],
  ])('%s', (el, parsed, written) => {
    const list = parseRewards(loadYaml(`- {${el}}`));
    expect(list).toEqual(parsed);
    expect(dumpYaml(writeRewards(list))).toBe(written);
  });

  it('keeps a fallback and drops elements without a type', () => {
    const list = parseRewards(loadYaml('- {crate: rare, fallback: [{money: 5}]}\n- {amount: 3}\n- x\n'));
    expect(list).toHaveLength(1);
    expect(writeRewards(list)).toEqual([{ crate: 'rare', fallback: [{ money: 5 }] }]);
    expect(parseRewards('nope')).toEqual([]);
    expect(rewardValue('unlock', 'Kowal  Miasta')).toBe('kowal_miasta');
    expect(rewardValue('item', 'diamond')).toBe('DIAMOND');
  });

  // The first key that is not amount, silent or fallback is the type; every other key is kept.
  it.each([
    ['beside a known type, through an edit', '{item: DIRT, x-reward: 1, amount: 2}', (r) => ({ ...r, value: 'STONE', amount: 3 }), [['item', 'STONE'], ['x-reward', 1], ['amount', 3]]],
    ['through a change of type', '{item: DIRT, amount: 5, x-reward: 1}', (r) => retypedReward(r, 'money'), [['money', 100], ['x-reward', 1]]],
    ['beside an unknown type read as the type', '{x-reward: 1, item: DIRT}', (r) => r, [['x-reward', '1'], ['item', 'DIRT']]],
    ['inside a fallback', '{crate: rare, fallback: [{money: 5, x-fb: a}]}', (r) => ({ ...r, fallback: [{ ...r.fallback[0], value: '7' }] }), [['crate', 'rare'], ['fallback', [{ money: 7, 'x-fb': 'a' }]]]],
    ['where the new type was a kept key', '{item: DIRT, money: 5}', (r) => retypedReward(r, 'money'), [['money', 100]]],
  ])('a key the owner wrote stays %s', (_, el, edit, written) => {
    const [r] = parseRewards(loadYaml(`- ${el}`));
    expect(Object.entries(writeRewards([edit(r)])[0])).toEqual(written);
  });
});

describe('wording', () => {
  it('plural forms', () => expect([1, 2, 5, 12, 22, 1.5].map((n) => plPlural(n, 'one', 'few', 'many'))).toEqual(['one', 'few', 'many', 'many', 'few', 'few']));
  it('intervals', () => expect([60, 120, 300, 90].map(everyMinutesText)).toEqual(['raz na godzinę', 'co 2 godziny', 'co 5 godzin', 'co 90 minut']));
  it('search text', () => {
    expect(normalizeSearchText('Nie &cSTAĆ cię, łoś')).toBe('nie stac cie, los');
    expect(normalizeSearchText('&c').trim()).toBe('');
    expect(formatDecimal(1.23456)).toBe('1,235');
  });
  it('sample pieces', () =>
    expect(samplePieces('{player} kupił {item} {x}', { player: 'Ala', item: 'Diament' })).toEqual([
      { sample: 'player', text: 'Ala' },
      { text: ' kupił ' },
      { sample: 'item', text: 'Diament' },
      { text: ' {x}' },
    ]));
});
