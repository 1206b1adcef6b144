// The rich input of coded texts: the user colours text with the mouse, the file gets the code.
import { forwardRef, useEffect, useImperativeHandle, useLayoutEffect, useRef, useState } from 'react';
import { groupStyledRuns, insertPlain, restyle, restyleTyping, spliceCells, styleAround } from './mcText.js';
import { cellOffset, deletionRange, domPoint, inputAction, rawStyleCode, richFieldHandlers } from './mcTextField.js';
import { InsertButtons, RichField, StylePopover, ToggleButtons } from './McTextParts.jsx';
import { useMcTextHistory } from './useMcTextHistory.js';
import { McText } from './textWidgets.jsx';

const codesOf = (inserts) => (inserts ?? []).map((i) => i.code);

export const McTextInput = forwardRef(function McTextInput(
  { value, onChange, placeholder, onEnter, hidePreview, inserts, onHistoryChange },
  ref,
) {
  const codes = codesOf(inserts);
  const codesKey = codes.join('\n');
  const [raw, setRaw] = useState(false);
  const [popover, setPopover] = useState(false);
  const fieldRef = useRef(null);
  const rawRef = useRef(null);
  const wrapRef = useRef(null);
  const composing = useRef(false);
  const { cells, text, renderTick, setRenderTick, selection, pending, commit, replaceText, takeRawText, undo, redo } = useMcTextHistory({
    value, codes, codesKey, onChange, onHistoryChange,
  });

  useImperativeHandle(ref, () => ({ undo, redo, replaceAll: (t) => replaceText(t) }), [undo, redo, replaceText]);

  // Puts the selection back by cell positions after every render of the field.
  useLayoutEffect(() => {
    const field = fieldRef.current;
    if (!field || raw || document.activeElement !== field) return;
    const s = window.getSelection();
    if (!s) return;
    const a = domPoint(field, selection.current.start);
    const b = domPoint(field, selection.current.end);
    try {
      s.setBaseAndExtent(a.node, a.offset, b.node, b.offset);
    } catch {
      // a node that is gone leaves the caret where the browser put it
    }
  }, [renderTick, raw, cells]); // eslint-disable-line react-hooks/exhaustive-deps

  const readSelection = () => {
    const field = fieldRef.current;
    const s = window.getSelection();
    if (!field || !s || s.rangeCount === 0) return selection.current;
    const r = s.getRangeAt(0);
    const start = cellOffset(field, r.startContainer, r.startOffset);
    const end = cellOffset(field, r.endContainer, r.endOffset);
    if (start === null || end === null) return selection.current;
    selection.current = { start: Math.min(start, end), end: Math.max(start, end) };
    return selection.current;
  };

  const typingStyle = (sel) =>
    pending.current && pending.current.at === sel.start ? { ...pending.current.style } : styleAround(cells, sel.start);

  const insertText = (t) => {
    const sel = readSelection();
    const { cells: next, caret } = insertPlain(cells, sel, t, typingStyle(sel));
    commit(next, { start: caret, end: caret });
  };
  const splice = (start, end, inserted) => commit(spliceCells(cells, start, end, inserted), { start: start + inserted.length, end: start + inserted.length });

  const onBeforeInput = (e) => {
    if (composing.current || e.isComposing) return;
    const action = inputAction(e.inputType ?? 'insertText');
    e.preventDefault();
    if (action.insert) insertText(e.data ?? e.dataTransfer?.getData('text/plain') ?? '');
    else if (action.enter) onEnter?.();
    else if (action.delete) {
      const { start, end } = deletionRange(cells, readSelection(), action.delete);
      splice(start, end, []);
    }
  };

  // React's own beforeinput carries no input type, so the native event is listened to.
  const beforeInputRef = useRef(onBeforeInput);
  beforeInputRef.current = onBeforeInput;
  useEffect(() => {
    const field = fieldRef.current;
    if (!field) return undefined;
    const handler = (e) => beforeInputRef.current(e);
    field.addEventListener('beforeinput', handler);
    return () => field.removeEventListener('beforeinput', handler);
  }, [raw]);

  const insertRaw = (code) => {
    const el = rawRef.current;
    const at = el ? el.selectionStart ?? text.length : text.length;
    const end = el ? el.selectionEnd ?? at : at;
    takeRawText(text.slice(0, at) + code + text.slice(end));
    requestAnimationFrame(() => {
      if (el) {
        el.focus();
        el.setSelectionRange(at + code.length, at + code.length);
      }
    });
  };

  const applyStyle = (change) => {
    if (raw) {
      insertRaw(rawStyleCode(change));
      return;
    }
    const sel = selection.current;
    if (sel.start !== sel.end) commit(restyle(cells, sel, change), sel);
    else {
      pending.current = { at: sel.start, style: restyleTyping(typingStyle(sel), change) };
      fieldRef.current?.focus();
      setRenderTick((n) => n + 1);
    }
  };

  const insertToken = (ins) => {
    if (raw) {
      insertRaw(ins.code);
      return;
    }
    const sel = selection.current;
    splice(sel.start, sel.end, [{ token: ins.code, style: typingStyle(sel) }]);
  };

  useEffect(() => {
    if (!popover) return undefined;
    const close = (e) => {
      if (!wrapRef.current?.contains(e.target)) setPopover(false);
    };
    window.addEventListener('mousedown', close);
    return () => window.removeEventListener('mousedown', close);
  }, [popover]);

  const handlers = richFieldHandlers({ cells, codes, commit, readSelection, insertText, splice, applyStyle, undo, redo, onEnter, composing, fieldRef });
  const labelOf = (code) => inserts?.find((i) => i.code === code)?.label ?? code;
  const onRawKeyDown = (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      onEnter?.();
    }
  };
  return (
    <div className="mc-input" ref={wrapRef}>
      <ToggleButtons raw={raw} onPopover={() => setPopover((v) => !v)} onRaw={() => setRaw((v) => !v)}>
        {raw ? (
          <input ref={rawRef} type="text" className="mc-raw" value={text} placeholder={placeholder} onChange={(e) => takeRawText(e.target.value)} onKeyDown={onRawKeyDown} />
        ) : (
          <RichField fieldRef={fieldRef} runs={groupStyledRuns(cells)} renderTick={renderTick} placeholder={placeholder} labelOf={labelOf} handlers={handlers} />
        )}
      </ToggleButtons>
      {popover && <StylePopover raw={raw} onStyle={applyStyle} />}
      {inserts?.length > 0 && <InsertButtons inserts={inserts} onInsert={insertToken} />}
      {raw && !hidePreview && <McText text={text} />}
    </div>
  );
});

export function McLinesEditor({ value, onChange, placeholder = '&7Linijka opisu' }) {
  const lines = Array.isArray(value) ? value : [];
  return (
    <div className="mc-lines">
      {lines.map((line, i) => (
        // eslint-disable-next-line react/no-array-index-key
        <div key={i} className="row mc-line">
          <McTextInput value={line} placeholder={placeholder} onChange={(t) => onChange(lines.map((l, j) => (j === i ? t : l)))} />
          <button type="button" onClick={() => onChange(lines.filter((_, j) => j !== i))}>
            Usuń
          </button>
        </div>
      ))}
      <button type="button" onClick={() => onChange([...lines, ''])}>
        + Dodaj linijkę
      </button>
    </div>
  );
}
