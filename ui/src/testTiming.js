// How slow the machine is as a test file starts (scripts/timeScale.js), for the ceilings of its tests.
import { inject } from 'vitest';
import { timeScale as measure } from '../scripts/timeScale.js';

export const timeScale = measure({ ownThreads: inject('testWorkers') ?? 1 });

// A ceiling of ms on a quiet machine, as long as this machine needs now.
export const scaled = (ms) => Math.round(ms * timeScale);
