import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, renderHook } from '@testing-library/react';
import { DirtyProvider, useAnyDirty } from '../../../../app/DirtyContext.jsx';
import { useWorkbench } from '../useWorkbench.js';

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
