import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, renderHook } from '@testing-library/react';
import { DirtyProvider, useAnyDirty } from '../../../../state/DirtyContext.jsx';
import { useWorkbench, useWorkbenchTemplates } from '../useWorkbench.js';
import { templateWords } from '../userTemplates.js';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const serialize = (c) => JSON.stringify(c);

it('a burst of edits is one undo step; Ctrl+S saves; the stash brings changes back', () => {
  vi.useFakeTimers();
  vi.setSystemTime(10000);
  const { result } = renderHook(() => ({ wb: useWorkbench({ serialize }), dirty: useAnyDirty() }), { wrapper: DirtyProvider });
  act(() => result.current.wb.loaded({ n: 0 }, true));
  expect(result.current.wb.canUndo).toBe(false);
  expect(result.current.dirty).toBe(false);
  for (let i = 1; i <= 10; i++) {
    act(() => {
      vi.advanceTimersByTime(100);
      result.current.wb.setWorking({ n: i });
    });
  }
  expect(result.current.wb.unsaved).toBe(true);
  expect(result.current.dirty).toBe(true);
  act(() => result.current.wb.undo());
  expect(result.current.wb.working).toEqual({ n: 0 });
  expect(result.current.wb.canUndo).toBe(false);
  act(() => result.current.wb.redo());
  expect(result.current.wb.working).toEqual({ n: 10 });

  act(() => {
    fireEvent.keyDown(window, { key: 's', ctrlKey: true });
  });
  expect(result.current.wb.unsaved).toBe(false);
  expect(result.current.wb.unsent).toBe(true);

  act(() => result.current.wb.setAside());
  act(() => result.current.wb.loaded({ n: 0 }, true));
  expect(result.current.wb.unsent).toBe(false);
  act(() => result.current.wb.restoreStash());
  expect(result.current.wb.working).toEqual({ n: 10 });
  expect(result.current.wb.stash).toBeNull();
});

it('templates: a quick save is stored under the key and marked; a built-in is put in after a yes', async () => {
  localStorage.clear();
  const words = templateWords({ noun: 'skrzynek', nameExample: 'Skrzynki na event', namePrefix: 'Moje skrzynki', replaced: 'Skrzynki zostaną zastąpione.' });
  const apply = vi.fn();
  const setStatus = vi.fn();
  const ask = vi.fn(async () => true);
  const builtins = [{ id: 'empty', label: 'Pusty', template: { 'crates.yml': 'crates: {}\n' } }];
  const { result, rerender } = renderHook(({ current }) =>
    useWorkbenchTemplates({
      storageKey: 'gx-crates-user-templates',
      templateOk: (t) => typeof t?.['crates.yml'] === 'string',
      words,
      builtins,
      getTemplate: () => ({ 'crates.yml': current }),
      apply,
      setStatus,
      textOf: (t) => t['crates.yml'],
      currentText: current,
      io: { ask },
    }),
  { initialProps: { current: 'a: 1\n' } });
  expect(result.current.userTemplates).toEqual([]);
  act(() => result.current.quickSave());
  const stored = JSON.parse(localStorage.getItem('gx-crates-user-templates'));
  expect(stored).toHaveLength(1);
  expect(stored[0].template).toEqual({ 'crates.yml': 'a: 1\n' });
  expect(result.current.userTemplates[0].id).toBe(stored[0].id);
  expect(result.current.marked).toBe(`user:${stored[0].id}`);
  rerender({ current: 'crates: {}\n' });
  expect(result.current.marked).toBe('empty');
  await act(() => result.current.pick('empty'));
  expect(apply).toHaveBeenCalledWith(builtins[0].template, 'Pusty');
  expect(result.current.chosen).toBe('empty');
  expect(setStatus).toHaveBeenLastCalledWith('Wczytano szablon „Pusty”. Kliknij „Zapisz”, a potem „Wyślij na serwer”.');
});
