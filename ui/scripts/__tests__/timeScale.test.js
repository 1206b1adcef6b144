import { describe, expect, it } from 'vitest';
import { timeScale } from '../timeScale.js';

describe('timeScale', () => {
  it.each([
    ['a quiet machine', { cores: 8, loads: [0.2, 0.1, 0], ownThreads: 7 }, 1],
    ['a busy one: the busier of the last minute and five, and the own threads, over the cores', { cores: 8, loads: [30, 40, 60], ownThreads: 8 }, 6],
    ['a quiet two-core one', { cores: 2, loads: [0, 0, 0], ownThreads: 1 }, 2],
    ['a loaded two-core one', { cores: 2, loads: [3, 2, 1], ownThreads: 1 }, 4],
    ['the override wins', { cores: 8, loads: [40, 40, 40], env: { GANTRIX_TEST_TIME_SCALE: '2.5' } }, 2.5],
    ['an override that is no positive number is ignored', { cores: 4, loads: [8, 0, 0], ownThreads: 0, env: { GANTRIX_TEST_TIME_SCALE: '-1' } }, 2],
  ])('%s', (_name, opts, want) => {
    expect(timeScale({ env: {}, ...opts })).toBe(want);
  });
});
