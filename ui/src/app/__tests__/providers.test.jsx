import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { allTools, toolRoutes, toolsRegistry } from '../../kits/toolsRegistry.js';
import { beginEarlyProfiles, profileLabel, ProfilesProvider, useProfiles } from '../../state/ProfilesContext.jsx';
import { AuthProvider, beginStartupCheck, startupCheckLimitMs, startupTimeoutText, useAuth } from '../../state/AuthContext.jsx';
import { shopMyTickets } from '../../api/commands.js';
import { installFakeCore, removeFakeCore } from '../../api/__tests__/fakeCore.js';

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  removeFakeCore();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('tools registry', () => {
  const editorOf = (id) => allTools.find((t) => t.pluginId === id)?.to;

  it('holds 4 groups and 21 tools in order', () => {
    expect(toolsRegistry.map((g) => g.title)).toEqual([
      'Ekonomia i itemy',
      'Questy i progresja',
      'Serwer i społeczność',
      'Zasoby i wdrożenie',
    ]);
    expect(allTools).toHaveLength(21);
    expect(toolRoutes.size).toBe(21);
    expect(allTools[0].to).toBe('/items');
    expect(allTools[20].to).toBe('/deploy');
    expect(allTools.filter((t) => t.pluginId).length).toBe(19);
    expect(new Set(allTools.map((t) => t.pluginId).filter(Boolean)).size).toBe(18);
    for (const t of allTools) expect(t.icon).toBeTruthy();
  });

  it('resolves plugin ids to the first editor', () => {
    expect(editorOf('tools')).toBe('/customitems');
    expect(editorOf('core')).toBeUndefined();
    expect(editorOf('teleport')).toBeUndefined();
  });

  it.each(['/', '/servers', '/settings', '/shop', '/tools', '/ecosystem', '/resourcepack', '/schematics'])(
    '%s is not a tool route',
    (path) => expect(toolRoutes.has(path)).toBe(false),
  );
});

describe('profiles provider', () => {
  const remote = { id: 'r', name: 'R', kind: 'Remote', sftp_username: 'mc', sftp_host: 'h', sftp_port: 22, local_path: null };

  it('loads once at start, keeps the list while reloading, passes a reload failure on', async () => {
    let answer = () => [remote];
    const core = installFakeCore(() => answer());
    localStorage.setItem('gantrix.activeProfileId', 'gone');
    const { result } = renderHook(() => useProfiles(), { wrapper: ProfilesProvider });
    expect(result.current.loading).toBe(true);
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.profiles).toEqual([remote]);
    // A stored id that names no profile stays as it is.
    expect(result.current.activeProfileId).toBe('gone');

    let release;
    answer = () => new Promise((r) => (release = r));
    let pending;
    act(() => {
      pending = result.current.refresh();
    });
    expect(result.current.loading).toBe(true);
    expect(result.current.profiles).toEqual([remote]);
    await act(async () => {
      release([]);
      await pending;
    });
    expect(result.current.profiles).toEqual([]);

    answer = () => {
      throw 'zepsuty plik';
    };
    await act(async () => {
      await expect(result.current.refresh()).rejects.toBe('zepsuty plik');
    });
    expect(result.current.loading).toBe(false);
    expect(core.commands('list_profiles')[0].args).toEqual({});
  });

  it('a failing first load ends loading with an empty list; choices are stored, the empty one too', async () => {
    installFakeCore(() => {
      throw 'x';
    });
    const { result } = renderHook(() => useProfiles(), { wrapper: ProfilesProvider });
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.profiles).toEqual([]);
    expect(result.current.activeProfileId).toBe('');
    act(() => result.current.setActiveProfileId('r'));
    expect(localStorage.getItem('gantrix.activeProfileId')).toBe('r');
    act(() => result.current.setActiveProfileId(''));
    expect(result.current.activeProfileId).toBe('');
    expect(localStorage.getItem('gantrix.activeProfileId')).toBe('');
  });

  it("the entry page's list serves the first mount once it has answered; otherwise, and later, the provider asks", async () => {
    const other = { ...remote, id: 'o', name: 'O' };
    // Answered before the mount: the first frame has the list, no second request.
    const core = installFakeCore(() => [other]);
    window.__gantrixProfiles = Promise.resolve([remote]);
    await beginEarlyProfiles();
    expect(window.__gantrixProfiles).toBeUndefined();
    const first = renderHook(() => useProfiles(), { wrapper: ProfilesProvider });
    expect([first.result.current.loading, first.result.current.profiles]).toEqual([false, [remote]]);
    expect(core.commands('list_profiles')).toHaveLength(0);
    // The mount let it go: the next mount asks.
    first.unmount();
    const second = renderHook(() => useProfiles(), { wrapper: ProfilesProvider });
    expect(second.result.current.loading).toBe(true);
    await waitFor(() => expect(second.result.current.profiles).toEqual([other]));
    expect(core.commands('list_profiles')).toHaveLength(1);
    second.unmount();

    // Failed, answered with no list, or still pending at the mount: the provider asks itself, and a
    // late early answer changes nothing.
    let late = null;
    const pending = new Promise((resolve) => {
      late = resolve;
    });
    for (const sent of [Promise.reject('x'), Promise.resolve(null), pending]) {
      sent.catch(() => {});
      const asked = installFakeCore(() => [other]);
      window.__gantrixProfiles = sent;
      const settled = beginEarlyProfiles();
      if (sent !== pending) await settled;
      const { result, unmount } = renderHook(() => useProfiles(), { wrapper: ProfilesProvider });
      expect(result.current.loading).toBe(true);
      await waitFor(() => expect(result.current.loading).toBe(false));
      expect(result.current.profiles).toEqual([other]);
      expect(asked.commands('list_profiles')).toHaveLength(1);
      if (sent === pending) {
        await act(async () => late([remote]));
        expect(result.current.profiles).toEqual([other]);
      }
      unmount();
    }
  });

  it.each([
    [{ kind: 'Local', local_path: null }, 'Ten komputer: '],
    [{ kind: 'Local', local_path: 'C:/srv' }, 'Ten komputer: C:/srv'],
    [remote, 'mc@h:22'],
    [{ kind: 'Remote', sftp_username: '', sftp_host: '', sftp_port: 2022 }, '@:2022'],
  ])('profileLabel(%j) is %j', (p, label) => expect(profileLabel(p)).toBe(label));

  it('hooks outside their providers throw', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => renderHook(() => useProfiles())).toThrow('useProfiles must be used within ProfilesProvider');
    expect(() => renderHook(() => useAuth())).toThrow('useAuth must be used within AuthProvider');
  });
});

describe('shop session provider', () => {
  const me = { id: 'c1', email: 'a@b.pl', createdAt: '2026-01-01' };
  const unreachable = 'Nie udało się połączyć z serwerem sklepu. Sprawdź internet i spróbuj ponownie.';

  it('no stored session: customer null, no error, loading ends', async () => {
    installFakeCore(() => null);
    const { result } = renderHook(() => useAuth(), { wrapper: AuthProvider });
    expect(result.current.loading).toBe(true);
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect([result.current.customer, result.current.error]).toEqual([null, null]);
  });

  it('a failing check opens logged out with the error text; clearError clears it', async () => {
    const text = 'Nie udało się połączyć z serwerem sklepu. Sprawdź internet i spróbuj ponownie.';
    installFakeCore(() => {
      throw text;
    });
    const { result } = renderHook(() => useAuth(), { wrapper: AuthProvider });
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.error).toBe(text);
    act(() => result.current.clearError());
    expect(result.current.error).toBeNull();
  });

  it('a check sent before the first render serves the first mount only: settled or pending, then a fresh one', async () => {
    const text = 'Serwer sklepu nie odpowiedział na czas. Spróbuj ponownie za chwilę.';
    // Settled before the mount: the provider starts settled, with no loading state and no second request.
    for (const [respond, customer, error] of [[() => me, me, null], [() => { throw text; }, null, text]]) {
      const core = installFakeCore(respond);
      await beginStartupCheck();
      const { result, unmount } = renderHook(() => useAuth(), { wrapper: AuthProvider });
      expect([result.current.loading, result.current.customer, result.current.error]).toEqual([false, customer, error]);
      expect(core.commands('shop_me')).toHaveLength(1);
      unmount();
    }
    // Still pending at the mount: loading until it answers, still one request.
    let answer;
    const core = installFakeCore(() => new Promise((resolve) => { answer = resolve; }));
    beginStartupCheck();
    const pending = renderHook(() => useAuth(), { wrapper: AuthProvider });
    expect(pending.result.current.loading).toBe(true);
    await act(async () => answer(me));
    await waitFor(() => expect(pending.result.current.loading).toBe(false));
    expect(pending.result.current.customer).toEqual(me);
    expect(core.commands('shop_me')).toHaveLength(1);
    pending.unmount();
    // A later mount checks again.
    const later = installFakeCore(() => null);
    const { result } = renderHook(() => useAuth(), { wrapper: AuthProvider });
    expect(result.current.loading).toBe(true);
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(later.commands('shop_me')).toHaveLength(1);
  });

  it("the entry page's check is taken over once, without a second request; a later check asks again", async () => {
    for (const [sent, customer, error] of [[Promise.resolve(me), me, null], [Promise.reject('BŁĄD'), null, 'BŁĄD']]) {
      sent.catch(() => {});
      const core = installFakeCore(() => null);
      window.__gantrixStartupCheck = sent;
      await beginStartupCheck();
      expect(window.__gantrixStartupCheck).toBeUndefined();
      const { result, unmount } = renderHook(() => useAuth(), { wrapper: AuthProvider });
      expect([result.current.loading, result.current.customer, result.current.error]).toEqual([false, customer, error]);
      expect(core.commands('shop_me')).toHaveLength(0);
      unmount();
    }
    const later = installFakeCore(() => null);
    await beginStartupCheck();
    expect(later.commands('shop_me')).toHaveLength(1);
    renderHook(() => useAuth(), { wrapper: AuthProvider }).unmount();
  });

  // The start-up check against the clock: answered within the limit it opens signed in; past the
  // limit the interface opens signed out with the time-out text while the check goes on, and its
  // answer (or failure) lands in the provider when it comes.
  it.each([
    ['answers within the limit', startupCheckLimitMs - 1, (end) => end.resolve(me), [true, null, null], [false, me, null]],
    ['answers after the limit', startupCheckLimitMs + 2000, (end) => end.resolve(me), [false, null, startupTimeoutText], [false, me, null]],
    ['answers null after the limit (a session the shop refused)', startupCheckLimitMs + 2000, (end) => end.resolve(null), [false, null, startupTimeoutText], [false, null, null]],
    ['fails after the limit', startupCheckLimitMs + 2000, (end) => end.reject(unreachable), [false, null, startupTimeoutText], [false, null, unreachable]],
    ['never answers', null, null, [false, null, startupTimeoutText], [false, null, startupTimeoutText]],
  ])('a start-up check that %s', async (_, at, settle, beforeAnswer, afterAnswer) => {
    vi.useFakeTimers();
    const end = {};
    installFakeCore(() => new Promise((resolve, reject) => Object.assign(end, { resolve, reject })));
    const { result } = renderHook(() => useAuth(), { wrapper: AuthProvider });
    const state = () => [result.current.loading, result.current.customer, result.current.error];
    expect(state()).toEqual([true, null, null]);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(Math.min(at ?? Infinity, startupCheckLimitMs) - 1);
    });
    expect(state()[0]).toBe(true);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(at === null ? 1 : at - (Math.min(at, startupCheckLimitMs) - 1));
    });
    expect(state()).toEqual(beforeAnswer);
    await act(async () => settle?.(end));
    expect(state()).toEqual(afterAnswer);
    // Nothing later changes it again.
    await act(async () => {
      await vi.advanceTimersByTimeAsync(60000);
    });
    expect(state()).toEqual(afterAnswer);
  });

  it('a late start-up answer does not undo what the user did meanwhile', async () => {
    vi.useFakeTimers();
    const other = { id: 'c2', email: 'ola@b.pl', createdAt: '2026-02-01' };
    const expired = 'SESJA_WYGASŁA: Sesja wygasła - zaloguj się ponownie.';
    for (const [action, late, expected] of [
      [(auth) => auth.login('ola@b.pl', 'ok'), (end) => end.resolve(null), [other, null]],
      [(auth) => auth.login('ola@b.pl', 'ok'), (end) => end.reject(unreachable), [other, null]],
      [(auth) => auth.logout(), (end) => end.resolve(me), [null, startupTimeoutText]],
      [() => shopMyTickets().catch(() => {}), (end) => end.resolve(me), [null, 'Sesja wygasła - zaloguj się ponownie.']],
    ]) {
      const end = {};
      installFakeCore((cmd) => {
        if (cmd === 'shop_me') return new Promise((resolve, reject) => Object.assign(end, { resolve, reject }));
        if (cmd === 'shop_login') return other;
        if (cmd === 'shop_my_tickets') throw expired;
        return null;
      });
      const { result, unmount } = renderHook(() => useAuth(), { wrapper: AuthProvider });
      await act(async () => {
        await vi.advanceTimersByTimeAsync(startupCheckLimitMs);
      });
      expect(result.current.loading).toBe(false);
      await act(() => action(result.current));
      await act(async () => late(end));
      expect([result.current.customer, result.current.error]).toEqual(expected);
      unmount();
      removeFakeCore();
    }
  });

  it('register records the pending tour, login does not; a wrong password rejects with the text', async () => {
    let loginFails = true;
    installFakeCore((cmd) => {
      if (cmd === 'shop_me') return null;
      if (cmd === 'shop_login' && loginFails) throw 'Nieprawidłowy e-mail lub hasło.';
      if (cmd === 'shop_logout') return null;
      return me;
    });
    const { result } = renderHook(() => useAuth(), { wrapper: AuthProvider });
    await waitFor(() => expect(result.current.loading).toBe(false));
    const ops = [result.current.login, result.current.register, result.current.logout, result.current.clearError];

    await act(async () => {
      await expect(result.current.login('a@b.pl', 'zle')).rejects.toBe('Nieprawidłowy e-mail lub hasło.');
    });
    expect([result.current.customer, result.current.error]).toEqual([null, 'Nieprawidłowy e-mail lub hasło.']);
    loginFails = false;
    await act(() => result.current.login('a@b.pl', 'ok'));
    expect(result.current.customer).toEqual(me);
    expect(result.current.error).toBeNull();
    expect(localStorage.getItem('gantrix.onboardingPendingFor')).toBeNull();
    await act(() => result.current.logout());
    expect(result.current.customer).toBeNull();
    await act(() => result.current.register('a@b.pl', 'ok'));
    expect(localStorage.getItem('gantrix.onboardingPendingFor')).toBe('c1');
    expect(result.current.customer).toEqual(me);
    expect([result.current.login, result.current.register, result.current.logout, result.current.clearError]).toEqual(ops);
  });

  it('an expired session anywhere logs out with the expiry text; the caller still gets its failure', async () => {
    const expired = 'SESJA_WYGASŁA: Sesja wygasła - zaloguj się ponownie.';
    installFakeCore((cmd) => {
      if (cmd === 'shop_me') return me;
      throw expired;
    });
    const { result, unmount } = renderHook(() => useAuth(), { wrapper: AuthProvider });
    await waitFor(() => expect(result.current.customer).toEqual(me));
    await act(async () => {
      await expect(shopMyTickets()).rejects.toBe(expired);
    });
    expect(result.current.customer).toBeNull();
    expect(result.current.error).toBe('Sesja wygasła - zaloguj się ponownie.');
    unmount();
    // After unmount the handler slot is empty again.
    await expect(shopMyTickets()).rejects.toBe(expired);
  });
});
