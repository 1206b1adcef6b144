// How much slower than a quiet machine of four or more cores this one runs the tests now, as the
// native suites measure it (tests/support/time_scale.cpp): 1 there, more with fewer cores or with
// more runnable work than cores. The work is the busier load average of the last one and five
// minutes plus the threads the run adds itself. GANTRIX_TEST_TIME_SCALE (a positive number)
// replaces it.
import os from 'node:os';

const QUIET_CORES = 4;

// The ceiling of one interface test, or one of its hooks, on a quiet machine.
export const TEST_TIMEOUT_MS = 60_000;

export const coreCount = () => os.availableParallelism?.() ?? os.cpus().length;

export function timeScale({ ownThreads = 1, env = process.env, cores = coreCount(), loads = os.loadavg() } = {}) {
  const given = Number(env.GANTRIX_TEST_TIME_SCALE);
  if (env.GANTRIX_TEST_TIME_SCALE && Number.isFinite(given) && given > 0) return given;
  const n = Math.max(1, cores);
  const busy = Math.max(0, loads[0] ?? 0, loads[1] ?? 0) + ownThreads;
  return Math.max(1, QUIET_CORES / n) * Math.max(1, busy / n);
}
