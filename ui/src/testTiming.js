// The machine's slowdown the test run measured (scripts/slowdown.js), for the tests' own ceilings.
import { inject } from 'vitest';

export const slowdown = inject('slowdown') ?? 1;

// A ceiling of ms on a quiet machine, as long as this machine needs.
export const scaled = (ms) => Math.round(ms * slowdown);
