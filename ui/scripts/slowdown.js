// How many times slower than on a quiet machine the tests may run here: the runnable work (the
// load average, the highest of its last 1, 5 and 15 minutes, plus the threads the run adds) over
// the cores, never below 1. GANTRIX_TEST_SLOWDOWN (a positive number) sets it outright.
import os from 'node:os';

export const coreCount = () => os.availableParallelism?.() ?? os.cpus().length;

export function machineSlowdown({ ownThreads = 1, env = process.env, cores = coreCount(), loads = os.loadavg() } = {}) {
  const set = Number(env.GANTRIX_TEST_SLOWDOWN);
  if (Number.isFinite(set) && set > 0) return set;
  return Math.max(1, (Math.max(0, ...loads) + ownThreads) / Math.max(1, cores));
}
