// The one place that talks to the host's channel object.

export const NO_CORE_MESSAGE = 'Brak połączenia z rdzeniem programu.';

function channel() {
  const core = globalThis.window?.__GANTRIX__;
  if (!core) throw NO_CORE_MESSAGE;
  return core;
}

// Resolves with the command's JSON answer; rejects with the host's error text as is.
export async function invoke(cmd, args = {}) {
  return channel().invoke(cmd, args);
}

// Resolves with an unlisten function (which itself returns a promise).
export async function listen(event, handler) {
  return channel().listen(event, handler);
}
