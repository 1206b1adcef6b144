import { afterEach, describe, expect, it, vi } from 'vitest';
import { appWindow } from '../window.js';
import { installFakeCore, removeFakeCore } from './fakeCore.js';

const CLOSE_REQUESTED = 'gantrix://close-requested';
const DESTROY = 'plugin:window|destroy';

afterEach(() => {
  removeFakeCore();
  vi.restoreAllMocks();
});

describe('appWindow.onCloseRequested', () => {
  const boom = new Error('guard failed');
  const cases = [
    { name: 'a handler that does nothing', handler: () => {}, destroyed: 1 },
    { name: 'an async handler that lets it close', handler: async () => {}, destroyed: 1 },
    { name: 'a handler that prevents', handler: (e) => e.preventDefault(), destroyed: 0 },
    {
      name: 'an async handler that prevents after awaiting',
      handler: async (e) => {
        await new Promise((r) => setTimeout(r, 5));
        e.preventDefault();
      },
      destroyed: 0,
    },
    {
      name: 'a throwing handler',
      handler: () => {
        throw boom;
      },
      destroyed: 0,
      logged: boom,
    },
    {
      name: 'a rejecting async handler',
      handler: async () => {
        throw boom;
      },
      destroyed: 0,
      logged: boom,
    },
  ];

  it.each(cases)('$name', async ({ handler, destroyed, logged }) => {
    const core = installFakeCore();
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    const spy = vi.fn(handler);
    await appWindow.onCloseRequested(spy);

    await core.emit(CLOSE_REQUESTED);

    expect(spy).toHaveBeenCalledTimes(1);
    expect(typeof spy.mock.calls[0][0].preventDefault).toBe('function');
    expect(core.commands(DESTROY)).toHaveLength(destroyed);
    if (logged) expect(consoleError).toHaveBeenCalledWith(logged);
    else expect(consoleError).not.toHaveBeenCalled();
  });

  it('asks the handler afresh on each request and stops after unlisten', async () => {
    const core = installFakeCore();
    let allow = false;
    const unlisten = await appWindow.onCloseRequested((e) => {
      if (!allow) e.preventDefault();
    });

    await core.emit(CLOSE_REQUESTED);
    expect(core.commands(DESTROY)).toHaveLength(0);

    allow = true;
    await core.emit(CLOSE_REQUESTED);
    expect(core.commands(DESTROY)).toHaveLength(1);

    await unlisten();
    await core.emit(CLOSE_REQUESTED);
    expect(core.commands(DESTROY)).toHaveLength(1);
  });

  it('logs a failed destroy instead of leaving it unhandled', async () => {
    const core = installFakeCore((cmd) => {
      if (cmd === DESTROY) throw 'Command plugin:window|destroy not allowed by ACL';
      return null;
    });
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    await appWindow.onCloseRequested(() => {});

    const [outcome] = await core.emit(CLOSE_REQUESTED);

    expect(outcome.status).toBe('fulfilled');
    expect(consoleError).toHaveBeenCalledWith('Command plugin:window|destroy not allowed by ACL');
  });
});

describe('appWindow.onResized', () => {
  it('calls the handler on each resize event until unlistened', async () => {
    const core = installFakeCore();
    const handler = vi.fn();
    const unlisten = await appWindow.onResized(handler);

    await core.emit('gantrix://resize');
    await core.emit('gantrix://close-requested');
    await unlisten();
    await core.emit('gantrix://resize');

    expect(handler).toHaveBeenCalledTimes(1);
  });
});
