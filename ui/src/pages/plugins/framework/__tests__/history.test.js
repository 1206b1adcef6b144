import { beforeEach, describe, expect, it } from 'vitest';
import { newHistory, observe, redo, undo } from '../editHistory.js';
import { userTemplatesStore } from '../userTemplates.js';

describe('edit history', () => {
  it('absorbs the load, folds a burst into one step, undoes and redoes', () => {
    let h = newHistory('v0');
    h = observe(h, 'v0', 1000);
    let t = 5000;
    for (let i = 1; i <= 10; i++) h = observe(h, `v${i}`, (t += 100));
    expect(h.past).toEqual(['v0']);
    const u = undo(h, 'v10');
    expect(u.current).toBe('v0');
    const absorbed = observe(u.history, 'v0', t + 1);
    expect(absorbed.future).toEqual(['v10']);
    expect(redo(absorbed, 'v0').current).toBe('v10');
    expect(undo(newHistory('x'), 'x')).toBeNull();
  });

  it('keeps at most 100 steps, dropping the oldest', () => {
    let h = observe(newHistory(0), 0, 0);
    for (let i = 1; i <= 101; i++) h = observe(h, i, i * 1000);
    expect(h.past).toHaveLength(100);
    expect(h.past[0]).toBe(1);
  });
});

describe('user templates', () => {
  beforeEach(() => localStorage.clear());
  const store = userTemplatesStore('gx-crates-user-templates', (t) => typeof t?.['crates.yml'] === 'string');

  it('adds newest first with unique names, renames in place, removes, and skips bad entries', () => {
    store.add('Event', { 'crates.yml': 'a' });
    const list = store.add('Event', { 'crates.yml': 'b' });
    expect(list.map((e) => e.name)).toEqual(['Event (2)', 'Event']);
    expect(list[0].id).toMatch(/^\d+-[0-9a-z]{1,5}$/);
    const renamed = store.rename(list[1].id, 'Event (2)');
    expect(renamed.map((e) => e.name)).toEqual(['Event (2)', 'Event (2) (2)']);
    expect(store.remove(list[0].id).map((e) => e.name)).toEqual(['Event (2) (2)']);
    localStorage.setItem('gx-crates-user-templates', JSON.stringify([{ name: 'x', template: {} }, 5, { name: 'ok', template: { 'crates.yml': '' } }]));
    expect(store.load().map((e) => e.name)).toEqual(['ok']);
    localStorage.setItem('gx-crates-user-templates', '{bad');
    expect(store.load()).toEqual([]);
  });
});
