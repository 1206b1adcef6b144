// The compatibility check kept off the path of each edit: it runs once editing pauses, in a worker
// where the page has one (else in a later task), one at a time, with the newest document waiting.
import { useEffect, useRef, useState } from 'react';
import { mobCheck } from './mobCheck.js';

export const CHECK_PAUSE_MS = 400;

function startWorker() {
  if (typeof Worker === 'undefined') return null;
  try {
    return new Worker(new URL('./mobCheck.worker.js', import.meta.url), { type: 'module' });
  } catch {
    return null;
  }
}

// run(doc) checks a document; onDone({doc, check}) gets each result newer than the last given.
export function createCheckRunner(onDone, worker = startWorker()) {
  let w = worker;
  let seq = 0;
  let given = 0;
  let busy = null;
  let waiting = null;
  let closed = false;
  const give = (n, doc, check) => {
    if (closed || n <= given) return;
    given = n;
    onDone({ doc, check });
  };
  const inTask = ({ n, doc }) => setTimeout(() => { if (!closed && n > given) give(n, doc, mobCheck(doc)); }, 0);
  const post = (job) => {
    busy = job;
    try {
      w.postMessage({ n: job.n, doc: job.doc });
    } catch {
      dropWorker();
    }
  };
  const next = () => {
    busy = null;
    if (waiting) { const job = waiting; waiting = null; post(job); }
  };
  // A worker let go of keeps no handler: the page may hold a terminated worker for a while, and
  // its handlers hold the editor's state through onDone.
  const stopWorker = () => {
    if (!w) return;
    w.onmessage = null;
    w.onerror = null;
    w.terminate();
    w = null;
  };
  function dropWorker() {
    stopWorker();
    for (const job of [busy, waiting]) if (job) inTask(job);
    busy = null;
    waiting = null;
  }
  if (w) {
    w.onmessage = (e) => {
      const job = busy;
      if (job && e.data?.n === job.n) give(job.n, job.doc, e.data.check);
      next();
    };
    w.onerror = (e) => { e?.preventDefault?.(); dropWorker(); };
  }
  return {
    run(doc) {
      const job = { n: ++seq, doc };
      if (!w) inTask(job);
      else if (busy) waiting = job;
      else post(job);
    },
    close() {
      closed = true;
      stopWorker();
    },
  };
}

// The last check done: {doc, check}, or null before the first; `doc` tells whether it is current.
export function useMobCheck(doc, pause = CHECK_PAUSE_MS) {
  const [done, setDone] = useState(null);
  const runner = useRef(null);
  useEffect(() => {
    const r = createCheckRunner(setDone);
    runner.current = r;
    return () => { r.close(); runner.current = null; };
  }, []);
  useEffect(() => {
    const t = setTimeout(() => runner.current?.run(doc), pause);
    return () => clearTimeout(t);
  }, [doc, pause]);
  return done;
}
