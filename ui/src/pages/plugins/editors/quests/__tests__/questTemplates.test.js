import { expect, it } from 'vitest';
import { questTemplates, questsYaml } from '../questTemplates.js';
// The setups as they were written out by hand, before they were built from tables.
import golden from './questTemplates.golden.json';

it('builds the built-in setups to the very same text', () => {
  expect(questTemplates()).toEqual(golden);
});

it('writes texts in quotes, identifiers bare and an empty quest list as an empty key', () => {
  const file = { titles: { A: 'x ' }, categories: { c: { name: 'N', after: null, quests: [] } }, list: [{ id: 1, title: 'T', description: ['d'], rewards: [{ title: 'A' }] }] };
  expect(questsYaml(['top'], file)).toBe(
    ['# top', 'titles:', '  A: "x "', 'categories:', '  c:', '    name: "N"', '    after: null', '    quests:', 'list:', '  - id: 1', '    title: "T"', '    description:', '      - "d"', '    rewards:', '      - title: A', ''].join('\n'),
  );
});
