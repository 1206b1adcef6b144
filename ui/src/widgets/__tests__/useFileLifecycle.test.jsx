import { describe, expect, it } from 'vitest';
import { act, renderHook } from '@testing-library/react';
import { DirtyProvider } from '../../state/DirtyContext.jsx';
import { useFileLifecycle } from '../useFileLifecycle.js';

const deferred = () => {
  let resolve;
  let reject;
  const promise = new Promise((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
};

const mount = () => renderHook(() => useFileLifecycle({ editorId: 'test' }), { wrapper: DirtyProvider });

// The read of the server left behind answers after the user moved on.
describe('a late read of the previous server', () => {
  it.each([
    ['the file was forgotten (another server chosen, nothing read yet)', (h) => h.reset(), null, null],
    ['another server was read meanwhile', (h) => h.open({ profileId: 'b', path: '/b.yml' }, async () => 'b: 1'), 'b: 1', 'b'],
  ])('%s: the page keeps what it shows', async (_, moveOn, working, profile) => {
    const { result } = mount();
    const late = deferred();
    let first;
    act(() => {
      first = result.current.open({ profileId: 'a', path: '/a.yml' }, () => late.promise);
    });
    await act(async () => {
      await moveOn(result.current);
    });
    await act(async () => {
      late.resolve('a: 1');
      await first;
    });
    expect(result.current.working).toBe(working);
    expect(result.current.target?.profileId ?? null).toBe(profile);
    expect(result.current.dirty).toBe(false);
  });

  it('a late failure of the previous server shows no error', async () => {
    const { result } = mount();
    const late = deferred();
    let first;
    act(() => {
      first = result.current.open({ profileId: 'a', path: '/a.yml' }, () => late.promise);
    });
    act(() => result.current.reset());
    await act(async () => {
      late.reject(new Error('No such file'));
      await first;
    });
    expect(result.current.status).toBeNull();
  });
});
