// The coded text's state behind the rich input: its cells, its text, the undo history, and what
// reaches the page.
import { useCallback, useEffect, useRef, useState } from 'react';
import { commitCells, pushHistory, toStyledCells } from './mcText.js';

export function useMcTextHistory({ value, codes, codesKey, onChange, onHistoryChange }) {
  const [cells, setCells] = useState(() => toStyledCells(value ?? '', codes));
  const [text, setText] = useState(value ?? '');
  const [renderTick, setRenderTick] = useState(0);
  const history = useRef({ past: [], future: [] });
  const selection = useRef({ start: 0, end: 0 });
  const pending = useRef(null);

  const report = useCallback(() => {
    onHistoryChange?.({ canUndo: history.current.past.length > 0, canRedo: history.current.future.length > 0 });
  }, [onHistoryChange]);

  // A value from the page that differs from our own text, or new insert codes, starts afresh.
  const seen = useRef({ value: value ?? '', codesKey });
  useEffect(() => {
    const v = value ?? '';
    if (v === seen.current.value && codesKey === seen.current.codesKey) return;
    seen.current = { value: v, codesKey };
    if (v === text && codesKey === seen.current.codesKey && cells.length) return;
    setCells(toStyledCells(v, codesKey ? codesKey.split('\n') : []));
    setText(v);
    history.current = { past: [], future: [] };
    report();
  }, [value, codesKey]); // eslint-disable-line react-hooks/exhaustive-deps

  const commit = useCallback(
    (nextCells, sel, { record = true } = {}) => {
      const done = commitCells(nextCells, sel, codes);
      selection.current = done.selection;
      pending.current = done.pending ? { at: done.selection.end, style: done.pending } : pending.current;
      setCells(done.cells);
      setRenderTick((n) => n + 1);
      if (done.text !== text) {
        if (record) history.current = pushHistory(history.current, text);
        setText(done.text);
        seen.current = { value: done.text, codesKey };
        onChange?.(done.text);
        report();
      }
    },
    [codes, codesKey, text, onChange, report],
  );

  const replaceText = useCallback(
    (next, { record = true } = {}) => {
      const c = toStyledCells(next, codes);
      commit(c, { start: c.length, end: c.length }, { record });
    },
    [codes, commit],
  );

  // The raw field keeps its text as typed: a code at the end stands for what is typed next.
  const takeRawText = (next) => {
    if (next === text) return;
    history.current = pushHistory(history.current, text);
    setCells(toStyledCells(next, codes));
    setText(next);
    seen.current = { value: next, codesKey };
    onChange?.(next);
    report();
  };

  const undo = useCallback(() => {
    const h = history.current;
    if (!h.past.length) return;
    const prev = h.past[h.past.length - 1];
    history.current = { past: h.past.slice(0, -1), future: [...h.future, text] };
    replaceText(prev, { record: false });
  }, [text, replaceText]);

  const redo = useCallback(() => {
    const h = history.current;
    if (!h.future.length) return;
    const next = h.future[h.future.length - 1];
    history.current = { past: [...h.past, text], future: h.future.slice(0, -1) };
    replaceText(next, { record: false });
  }, [text, replaceText]);

  return { cells, text, renderTick, setRenderTick, selection, pending, commit, replaceText, takeRawText, undo, redo };
}
