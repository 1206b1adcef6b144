// A stand-in for the host's channel object: records requests, answers through `respond`,
// delivers events through `emit`.
export function installFakeCore(respond = () => null) {
  const calls = [];
  const listeners = new Map();

  const core = {
    windowLabel: 'main',
    calls,
    invoke(cmd, args) {
      calls.push({ cmd, args });
      try {
        return Promise.resolve(respond(cmd, args));
      } catch (text) {
        return Promise.reject(text);
      }
    },
    listen(event, handler) {
      if (!listeners.has(event)) listeners.set(event, new Set());
      const entry = { handler };
      listeners.get(event).add(entry);
      return Promise.resolve(async () => {
        listeners.get(event).delete(entry);
      });
    },
    // Resolves once every handler's own promise has settled.
    emit(event, payload = null) {
      const entries = [...(listeners.get(event) ?? [])];
      return Promise.allSettled(entries.map((e) => e.handler(payload)));
    },
    commands(cmd) {
      return calls.filter((c) => c.cmd === cmd);
    },
  };

  window.__GANTRIX__ = core;
  return core;
}

export function removeFakeCore() {
  delete window.__GANTRIX__;
}
