import { afterEach, vi } from 'vitest';
import { configure, getConfig } from '@testing-library/react';
import { unstable_IdlePriority as IdlePriority, unstable_scheduleCallback as scheduleCallback } from 'scheduler';
import { TEST_TIMEOUT_MS } from '../scripts/timeScale.js';
import { scaled } from './testTiming.js';

// The load changes during a run: each file's tests get the ceilings of the machine as it starts.
vi.setConfig({ testTimeout: scaled(TEST_TIMEOUT_MS), hookTimeout: scaled(TEST_TIMEOUT_MS) });

// Resolves once React has done the work it had queued (renders, the effects after a commit): an
// idle task runs after every task queued before it. A page that renders on every frame (playback)
// is never idle: then after a while anyway (on the real clock, whatever timers a test fakes).
const { setTimeout: realSetTimeout, clearTimeout: realClearTimeout } = globalThis;
const reactIdle = () => new Promise((resolve) => {
  const timer = realSetTimeout(resolve, scaled(1000));
  scheduleCallback(IdlePriority, () => { realClearTimeout(timer); resolve(); });
});

// A file of long synchronous tests awaits only microtasks between them, so the worker would read no
// answer of the runner's messages for the whole file and report a timeout of its own; a turn of the
// event loop after each test reads them (the real function: a test may fake timers).
const realSetImmediate = globalThis.setImmediate;
afterEach(() => new Promise((resolve) => realSetImmediate(resolve)));

const { asyncWrapper, getElementError } = getConfig();
configure({
  // Queries that wait (findBy…, waitFor) give a loaded machine time; a passing test still ends at once.
  asyncUtilTimeout: scaled(10_000),
  // What a wait found is read once the page has settled on it: a commit's effects may still be
  // queued when the DOM already shows the awaited state.
  asyncWrapper: (cb) => asyncWrapper(async () => {
    const result = await cb();
    await reactIdle();
    return result;
  }),
  // A query that fails while a wait polls prints no page; the wait's last failure still does.
  getElementError: (message, container) => {
    if (!getConfig()._disableExpensiveErrorDiagnostics) return getElementError(message, container);
    const error = new Error(message);
    error.name = 'TestingLibraryElementError';
    return error;
  },
});
