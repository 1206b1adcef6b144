// The undo history of a workbench editor: bursts of edits closer than 700 ms are one step.
export const historyLimit = 100;
export const burstMs = 700;

export const newHistory = (current) => ({ past: [], future: [], prev: current, lastPush: 0, skip: true });

// The history after the working copy became `current` at time `now`.
export function observe(h, current, now) {
  if (h.skip) return { ...h, skip: false, prev: current };
  if (current === h.prev) return h;
  let past = h.past;
  if (now - h.lastPush > burstMs) {
    past = [...past, h.prev];
    if (past.length > historyLimit) past = past.slice(past.length - historyLimit);
  }
  return { past, future: [], prev: current, lastPush: now, skip: false };
}

// {history, current} after undo, or null when there is nothing to undo.
export function undo(h, current) {
  if (!h.past.length) return null;
  const value = h.past[h.past.length - 1];
  return { history: { ...h, past: h.past.slice(0, -1), future: [...h.future, current], skip: true, lastPush: 0 }, current: value };
}

export function redo(h, current) {
  if (!h.future.length) return null;
  const value = h.future[h.future.length - 1];
  return { history: { ...h, future: h.future.slice(0, -1), past: [...h.past, current], skip: true, lastPush: 0 }, current: value };
}
