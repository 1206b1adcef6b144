import { afterEach, describe, expect, it, vi } from 'vitest';
import { invoke, listen, NO_CORE_MESSAGE } from '../bridge.js';
import { installFakeCore, removeFakeCore } from './fakeCore.js';

afterEach(removeFakeCore);

describe('invoke', () => {
  it('passes the command and its arguments unchanged and resolves with the answer', async () => {
    const core = installFakeCore(() => ({ ok: [1, 2] }));
    const args = { profileId: 'p1', path: '/plugins' };
    const body = new Uint8Array([0, 255, 7]);

    await expect(invoke('sftp_list_dir', args)).resolves.toEqual({ ok: [1, 2] });
    await invoke('rp_save_png_bytes', body);
    await invoke('list_profiles');

    expect(core.calls[0].cmd).toBe('sftp_list_dir');
    expect(core.calls[0].args).toBe(args);
    expect(core.calls[1].args).toBe(body);
    expect(core.calls[2].args).toStrictEqual({});
  });

  it('rejects with the host error text itself, not an Error', async () => {
    const text = 'Command plugin:window|destroy not allowed by ACL';
    installFakeCore(() => {
      throw text;
    });
    const failure = await invoke('plugin:window|destroy').catch((e) => e);
    expect(failure).toBe(text);
  });

  it('rejects with the Polish text when the host channel is missing', async () => {
    const failure = await invoke('list_profiles').catch((e) => e);
    expect(failure).toBe(NO_CORE_MESSAGE);
    expect(NO_CORE_MESSAGE).toBe('Brak połączenia z rdzeniem programu.');
    await expect(listen('gantrix://resize', () => {})).rejects.toBe(NO_CORE_MESSAGE);
  });
});

describe('listen', () => {
  it('delivers payloads until unlistened, leaving other listeners in place', async () => {
    const core = installFakeCore();
    const first = vi.fn();
    const second = vi.fn();
    const unlistenFirst = await listen('rp-download-progress', first);
    await listen('rp-download-progress', second);

    await core.emit('rp-download-progress', { done: 1, total: 4 });
    expect(first).toHaveBeenCalledWith({ done: 1, total: 4 });

    await expect(unlistenFirst()).resolves.toBeUndefined();
    await core.emit('rp-download-progress', { done: 2, total: 4 });

    expect(first).toHaveBeenCalledTimes(1);
    expect(second).toHaveBeenCalledTimes(2);
    expect(second).toHaveBeenLastCalledWith({ done: 2, total: 4 });
  });
});
