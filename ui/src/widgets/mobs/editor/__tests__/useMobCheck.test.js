import { expect, it } from 'vitest';
import { stillHeld } from '../../../viewport/__tests__/heldViews.js';
import { createCheckRunner } from '../useMobCheck.js';

// A worker as the page gives it: handlers set on it, messages posted, terminate().
const fakeWorker = () => ({
  onmessage: null, onerror: null, posted: [], terminated: false,
  postMessage(m) { this.posted.push(m); },
  terminate() { this.terminated = true; },
});
const doc = { bones: [] };

it('checks one document at a time in the worker, the newest waiting', () => {
  const w = fakeWorker();
  const done = [];
  const r = createCheckRunner((d) => done.push(d), w);
  r.run(doc);
  r.run({ ...doc });
  r.run({ ...doc });
  expect(w.posted.map((m) => m.n)).toEqual([1]);
  w.onmessage({ data: { n: 1, check: 'first' } });
  expect(w.posted.map((m) => m.n)).toEqual([1, 3]);
  w.onmessage({ data: { n: 3, check: 'newest' } });
  expect(done.map((d) => d.check)).toEqual(['first', 'newest']);
});

// The page may keep a terminated worker (and what its handlers reach) for a while after the editor
// closed: the worker let go of keeps no handler, so the editor's state is not held through it.
it.each([
  ['closed', (r) => r.close()],
  ['failed', (r, w) => w.onerror({ preventDefault() {} })],
])('a worker let go of when the runner is %s holds nothing of the editor', async (_, end) => {
  const w = fakeWorker();
  let onDone = () => {};
  const kept = [{ label: 'onDone', ref: new WeakRef(onDone) }];
  let r = createCheckRunner(onDone, w);
  r.run(doc);
  onDone = null;
  end(r, w);
  r = null;
  expect(w.terminated).toBe(true);
  expect(await stillHeld(kept)).toEqual([]);
});
