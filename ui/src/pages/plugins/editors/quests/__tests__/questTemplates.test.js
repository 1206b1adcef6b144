import { expect, it } from 'vitest';
import { questTemplates } from '../questTemplates.js';
// The setups as they are written out now.
import golden from './questTemplates.golden.json';

it('builds the built-in setups to the very same text', () => {
  expect(questTemplates()).toEqual(golden);
});

