import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as state from '../appState.js';
import { readLastUsed, readPresets, writeLastUsed, writePresets } from '../../widgets/presets.js';

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

function breakStorage() {
  const fail = () => {
    throw new DOMException('denied', 'SecurityError');
  };
  vi.spyOn(Storage.prototype, 'getItem').mockImplementation(fail);
  vi.spyOn(Storage.prototype, 'setItem').mockImplementation(fail);
  vi.spyOn(Storage.prototype, 'removeItem').mockImplementation(fail);
}

describe('reads of empty storage and of a throwing storage give the defaults', () => {
  const defaults = () => ({
    landing: state.readLandingPage(),
    confirm: state.readConfirmUnsavedOnClose(),
    lastPath: state.readLastPath(),
    recent: state.readRecentTools(),
    deploy: state.readLastDeploy(),
    onboarding: state.readOnboardingPendingFor(),
    presets: readPresets('ranks', 'p1'),
    lastUsed: readLastUsed('ranks'),
  });
  const expected = {
    landing: 'dashboard',
    confirm: true,
    lastPath: null,
    recent: [],
    deploy: null,
    onboarding: null,
    presets: [],
    lastUsed: null,
  };

  it('empty storage', () => {
    expect(defaults()).toEqual(expected);
  });

  it('throwing storage: reads give defaults, writes are dropped silently', () => {
    localStorage.setItem('gantrix.defaultLandingPage', 'tools');
    breakStorage();
    expect(defaults()).toEqual(expected);
    expect(() => {
      state.writeLandingPage('tools');
      state.writeConfirmUnsavedOnClose(false);
      state.writeLastPath('/servers');
      state.pushRecentTool('/menu');
      state.removeRecentTool('/menu');
      state.writeLastDeploy({ at: 'x', profileName: 'a', count: 1 });
      state.writeOnboardingPendingFor('c1');
      state.writeOnboardingPendingFor(null);
      writePresets('ranks', 'p1', []);
      writeLastUsed('ranks', { profileId: 'p', remotePath: '/' });
    }).not.toThrow();
  });
});

describe('stored values outside the allowed ones read as the default', () => {
  it.each([
    ['Dashboard', 'dashboard'],
    ['settings', 'dashboard'],
    ['tools', 'tools'],
    ['last', 'last'],
  ])('landing page %j reads %j', (stored, read) => {
    localStorage.setItem('gantrix.defaultLandingPage', stored);
    expect(state.readLandingPage()).toBe(read);
  });

  it.each([
    ['0', false],
    ['1', true],
    ['false', true],
    ['', true],
  ])('close confirmation %j reads %j', (stored, read) => {
    localStorage.setItem('gantrix.confirmUnsavedOnClose', stored);
    expect(state.readConfirmUnsavedOnClose()).toBe(read);
  });

  it('writes the close confirmation as "1" or "0"', () => {
    state.writeConfirmUnsavedOnClose(false);
    expect(localStorage.getItem('gantrix.confirmUnsavedOnClose')).toBe('0');
    state.writeConfirmUnsavedOnClose(true);
    expect(localStorage.getItem('gantrix.confirmUnsavedOnClose')).toBe('1');
  });
});

describe('recent tools', () => {
  it('keeps texts and proper entries, drops every other element', () => {
    localStorage.setItem(
      'gantrix.recentTools',
      JSON.stringify(['/menu', { path: '/ranks', at: '2026-01-01T00:00:00.000Z' }, 7, { path: 3 }, { path: '/hud', at: 5 }]),
    );
    expect(state.readRecentTools()).toEqual([
      { path: '/menu', at: null },
      { path: '/ranks', at: '2026-01-01T00:00:00.000Z' },
      { path: '/hud', at: null },
    ]);
  });

  it.each(['not json', '{"path":"/menu"}', 'null', '"/menu"'])('%j reads as the empty list', (stored) => {
    localStorage.setItem('gantrix.recentTools', stored);
    expect(state.readRecentTools()).toEqual([]);
  });

  it('push moves a listed path to the front with a new time and keeps at most ten', () => {
    for (let i = 0; i < 10; i++) state.pushRecentTool(`/t${i}`);
    state.pushRecentTool('/t3');
    let list = state.readRecentTools();
    expect(list.map((e) => e.path)).toEqual(['/t3', '/t9', '/t8', '/t7', '/t6', '/t5', '/t4', '/t2', '/t1', '/t0']);
    expect(list[0].at).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    state.pushRecentTool('/new');
    list = state.readRecentTools();
    expect(list).toHaveLength(10);
    expect(list[0].path).toBe('/new');
    expect(list.map((e) => e.path)).not.toContain('/t0');
    state.removeRecentTool('/t3');
    expect(state.readRecentTools().map((e) => e.path)).not.toContain('/t3');
  });
});

describe('last deploy, onboarding, last path', () => {
  it.each([
    [{ at: '2026-01-01T00:00:00Z', profileName: 'A', count: 2 }, true],
    [{ at: 5, count: 2 }, false],
    [{ profileName: 'A' }, false],
    [['x'], false],
    ['text', false],
  ])('last deploy %j readable: %s', (record, readable) => {
    localStorage.setItem('gantrix.lastDeploy', JSON.stringify(record));
    expect(state.readLastDeploy()).toEqual(readable ? record : null);
  });

  it('an empty or absent onboarding id removes the key', () => {
    state.writeOnboardingPendingFor('c1');
    expect(state.readOnboardingPendingFor()).toBe('c1');
    state.writeOnboardingPendingFor('');
    expect(localStorage.getItem('gantrix.onboardingPendingFor')).toBeNull();
    state.writeOnboardingPendingFor('c2');
    state.writeOnboardingPendingFor(undefined);
    expect(state.readOnboardingPendingFor()).toBeNull();
  });

  it('last path round-trips', () => {
    state.writeLastPath('/servers');
    expect(state.readLastPath()).toBe('/servers');
  });
});

describe('editor stores', () => {
  it('last used needs text fields', () => {
    writeLastUsed('config', { profileId: 'p1', remotePath: '/plugins' });
    expect(readLastUsed('config')).toEqual({ profileId: 'p1', remotePath: '/plugins' });
    localStorage.setItem('gantrix:lastUsed:config', JSON.stringify({ profileId: 'p1', remotePath: 4 }));
    expect(readLastUsed('config')).toBeNull();
    localStorage.setItem('gantrix:lastUsed:config', '{');
    expect(readLastUsed('config')).toBeNull();
  });

  it('presets are kept per editor and scope', () => {
    writePresets('ranks', 'p1', [{ name: 'a', savedAt: 1, content: {} }]);
    expect(localStorage.getItem('preset:ranks:p1')).toBe('[{"name":"a","savedAt":1,"content":{}}]');
    expect(readPresets('ranks', 'p2')).toEqual([]);
    localStorage.setItem('preset:ranks:p2', 'oops');
    expect(readPresets('ranks', 'p2')).toEqual([]);
  });
});
