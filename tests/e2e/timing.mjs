// The ceilings of the end-to-end tests. Each figure in the tests is what a quiet machine needs,
// with room to spare; a ceiling applies it scaled by how slow this machine is now, by the measure
// of the other suites (ui/scripts/timeScale.js; GANTRIX_TEST_TIME_SCALE sets it outright).
import { timeScale } from '../../ui/scripts/timeScale.js';

// The program's own processes (the window's and the web content's) beside the load already there.
const scale = () => timeScale({ ownThreads: 2 });

// Read at each ceiling, as the load changes during a run.
export const scaled = (ms) => Math.round(ms * scale());

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `check` (may be async) until it returns something truthy, within the scaled ceiling of
// timeoutMs: that value, or false once the ceiling has passed (the caller's assertion then says what).
export async function waitUntil(check, timeoutMs, intervalMs = 100) {
  const deadline = Date.now() + scaled(timeoutMs);
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > deadline) return false;
    await pause(intervalMs);
  }
}
