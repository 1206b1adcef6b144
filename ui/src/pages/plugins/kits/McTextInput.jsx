// The rich input of coded texts: the user colours text with the mouse, the file gets the code.
import { forwardRef, useCallback, useEffect, useImperativeHandle, useLayoutEffect, useRef, useState } from 'react';
import {
  commitCells,
  groupStyledRuns,
  hasLegacyCode,
  insertPlain,
  mcColorCodes,
  pushHistory,
  restyle,
  restyleTyping,
  spliceCells,
  styleAround,
  toLegacyText,
  toStyledCells,
} from './mcText.js';
import { McText, segmentCss } from './textWidgets.jsx';

const styleCss = (st = {}) => segmentCss({ ...st, color: st.color ?? null });

// The cell position of a DOM point inside the field.
function cellOffset(field, node, offset) {
  if (!field || !field.contains(node)) return null;
  let pos = 0;
  for (const child of field.childNodes) {
    const len = Number(child.dataset?.len ?? 0);
    if (child === node || child.contains(node)) {
      if (child.dataset?.token !== undefined) return pos + (offset > 0 ? 1 : 0);
      if (node === child) return pos + Math.min(offset, len);
      return pos + Math.min(offset, len);
    }
    pos += len;
  }
  return node === field ? [...field.childNodes].slice(0, offset).reduce((n, c) => n + Number(c.dataset?.len ?? 0), 0) : pos;
}

function domPoint(field, pos) {
  let left = pos;
  for (const child of field.childNodes) {
    const len = Number(child.dataset?.len ?? 0);
    if (left <= len) {
      if (child.dataset?.token !== undefined) {
        const idx = [...field.childNodes].indexOf(child);
        return { node: field, offset: left === 0 ? idx : idx + 1 };
      }
      return { node: child.firstChild ?? child, offset: left };
    }
    left -= len;
  }
  return { node: field, offset: field.childNodes.length };
}

const codesOf = (inserts) => (inserts ?? []).map((i) => i.code);

export const McTextInput = forwardRef(function McTextInput(
  { value, onChange, placeholder, onEnter, hidePreview, inserts, onHistoryChange },
  ref,
) {
  const codes = codesOf(inserts);
  const codesKey = codes.join('\n');
  const [raw, setRaw] = useState(false);
  const [popover, setPopover] = useState(false);
  const [cells, setCells] = useState(() => toStyledCells(value ?? '', codes));
  const [text, setText] = useState(value ?? '');
  const history = useRef({ past: [], future: [] });
  const selection = useRef({ start: 0, end: 0 });
  const pending = useRef(null);
  const fieldRef = useRef(null);
  const rawRef = useRef(null);
  const wrapRef = useRef(null);
  const [renderTick, setRenderTick] = useState(0);
  const composing = useRef(false);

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
  }, [renderTick, raw, cells]);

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

  const deleteBy = (kind) => {
    const sel = readSelection();
    let { start, end } = sel;
    if (start === end) {
      const isSpace = (i) => cells[i]?.ch !== undefined && /\s/.test(cells[i].ch);
      if (kind === 'back') start = Math.max(0, start - 1);
      else if (kind === 'forward') end = Math.min(cells.length, end + 1);
      else if (kind === 'wordBack') {
        while (start > 0 && isSpace(start - 1)) start--;
        while (start > 0 && !isSpace(start - 1)) start--;
      } else if (kind === 'wordForward') {
        while (end < cells.length && isSpace(end)) end++;
        while (end < cells.length && !isSpace(end)) end++;
      } else if (kind === 'lineBack') start = 0;
      else if (kind === 'lineForward') end = cells.length;
    }
    commit(spliceCells(cells, start, end, []), { start, end: start });
  };

  const onBeforeInput = (e) => {
    if (composing.current || e.isComposing) return;
    const type = e.inputType ?? 'insertText';
    e.preventDefault();
    if (type === 'insertText' || type === 'insertReplacementText') insertText(e.data ?? e.dataTransfer?.getData('text/plain') ?? '');
    else if (type === 'insertParagraph' || type === 'insertLineBreak') onEnter?.();
    else if (type === 'deleteContentBackward') deleteBy('back');
    else if (type === 'deleteContentForward') deleteBy('forward');
    else if (type === 'deleteWordBackward') deleteBy('wordBack');
    else if (type === 'deleteWordForward') deleteBy('wordForward');
    else if (type === 'deleteSoftLineBackward' || type === 'deleteHardLineBackward') deleteBy('lineBack');
    else if (type === 'deleteSoftLineForward' || type === 'deleteHardLineForward') deleteBy('lineForward');
    else if (type === 'deleteByCut') deleteBy('cut');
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

  const applyStyle = (change) => {
    if (raw) {
      const code = change.plain ? '&r' : change.color ? `&${mcColorCodes.find((c) => c.color === change.color).code}` : `&${{ bold: 'l', italic: 'o', underline: 'n', strikethrough: 'm', obfuscated: 'k' }[change.flag]}`;
      insertRaw(code);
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

  const onKeyDown = (e) => {
    const mod = e.ctrlKey || e.metaKey;
    if (e.key === 'Enter') {
      e.preventDefault();
      onEnter?.();
      return;
    }
    if (!mod) return;
    const k = e.key.toLowerCase();
    if (k === 'z') {
      e.preventDefault();
      if (e.shiftKey) redo();
      else undo();
    } else if (k === 'y') {
      e.preventDefault();
      redo();
    } else if (k === 'b' || k === 'i' || k === 'u') {
      e.preventDefault();
      readSelection();
      applyStyle({ flag: { b: 'bold', i: 'italic', u: 'underline' }[k] });
    }
  };

  const onPaste = (e) => {
    e.preventDefault();
    const t = e.clipboardData?.getData('text/plain') ?? '';
    const sel = readSelection();
    if (hasLegacyCode(t)) {
      const inserted = toStyledCells(t.replace(/\r?\n/g, ' '), codes);
      commit(spliceCells(cells, sel.start, sel.end, inserted), { start: sel.start + inserted.length, end: sel.start + inserted.length });
    } else insertText(t);
  };

  const onCopy = (e, cut) => {
    const sel = readSelection();
    if (sel.start === sel.end) return;
    e.preventDefault();
    e.clipboardData?.setData('text/plain', toLegacyText(cells.slice(sel.start, sel.end)));
    if (cut) commit(spliceCells(cells, sel.start, sel.end, []), { start: sel.start, end: sel.start });
  };

  const onCompositionEnd = () => {
    composing.current = false;
    const field = fieldRef.current;
    if (!field) return;
    const next = [];
    for (const child of field.childNodes) {
      if (child.dataset?.token !== undefined) next.push({ token: child.dataset.token, style: JSON.parse(child.dataset.style || '{}') });
      else {
        const st = child.dataset?.style ? JSON.parse(child.dataset.style) : {};
        for (const ch of child.textContent ?? '') next.push({ ch, style: st });
      }
    }
    const sel = readSelection();
    commit(next, sel);
  };

  const insertRaw = (code) => {
    const el = rawRef.current;
    const at = el ? el.selectionStart ?? text.length : text.length;
    const end = el ? el.selectionEnd ?? at : at;
    const next = text.slice(0, at) + code + text.slice(end);
    takeRawText(next);
    requestAnimationFrame(() => {
      if (el) {
        el.focus();
        el.setSelectionRange(at + code.length, at + code.length);
      }
    });
  };

  const insertToken = (ins) => {
    if (raw) {
      insertRaw(ins.code);
      return;
    }
    const sel = selection.current;
    const cell = { token: ins.code, style: typingStyle(sel) };
    commit(spliceCells(cells, sel.start, sel.end, [cell]), { start: sel.start + 1, end: sel.start + 1 });
  };

  useEffect(() => {
    if (!popover) return undefined;
    const close = (e) => {
      if (!wrapRef.current?.contains(e.target)) setPopover(false);
    };
    window.addEventListener('mousedown', close);
    return () => window.removeEventListener('mousedown', close);
  }, [popover]);

  const keepFocus = (e) => e.preventDefault();
  const labelOf = (code) => inserts?.find((i) => i.code === code)?.label ?? code;
  const runs = groupStyledRuns(cells);

  return (
    <div className="mc-input" ref={wrapRef}>
      <div className="mc-input-row">
        <button type="button" className="mc-swatch-btn" title="Kolor i styl tekstu" onMouseDown={keepFocus} onClick={() => setPopover((v) => !v)}>
          A
        </button>
        {raw ? (
          <input
            ref={rawRef}
            type="text"
            className="mc-raw"
            value={text}
            placeholder={placeholder}
            onChange={(e) => takeRawText(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === 'Enter') {
                e.preventDefault();
                onEnter?.();
              }
            }}
          />
        ) : (
          <div
            ref={fieldRef}
            className="mc-rich"
            contentEditable
            suppressContentEditableWarning
            spellCheck={false}
            role="textbox"
            aria-multiline="false"
            data-placeholder={placeholder}
            onKeyDown={onKeyDown}
            onPaste={onPaste}
            onCopy={(e) => onCopy(e, false)}
            onCut={(e) => onCopy(e, true)}
            onDrop={(e) => e.preventDefault()}
            onCompositionStart={() => {
              composing.current = true;
            }}
            onCompositionEnd={onCompositionEnd}
            onSelect={readSelection}
            onKeyUp={readSelection}
            onMouseUp={readSelection}
          >
            {runs.map((r, i) =>
              r.token !== undefined ? (
                <span
                  // eslint-disable-next-line react/no-array-index-key
                  key={`${renderTick}:${i}`}
                  className="mc-chip"
                  contentEditable={false}
                  data-token={r.token}
                  data-len={1}
                  data-style={JSON.stringify(r.style ?? {})}
                  title={`Wstawka ${r.token} - sklep podmieni ją w chwili ogłoszenia`}
                  style={styleCss(r.style)}
                >
                  {labelOf(r.token)}
                </span>
              ) : (
                <span
                  // eslint-disable-next-line react/no-array-index-key
                  key={`${renderTick}:${i}`}
                  className={r.style?.obfuscated ? 'mc-rich-obf' : undefined}
                  data-len={r.text.length}
                  data-style={JSON.stringify(r.style ?? {})}
                  style={styleCss(r.style)}
                >
                  {r.text}
                </span>
              ),
            )}
          </div>
        )}
        <button
          type="button"
          className={`mc-raw-toggle ${raw ? 'active' : ''}`.trim()}
          title={raw ? 'Wróć do zwykłego pola z kolorami' : 'Pokaż kody kolorów (&) - dla zaawansowanych'}
          onMouseDown={keepFocus}
          onClick={() => setRaw((v) => !v)}
        >
          &amp;
        </button>
      </div>
      {popover && (
        <div className="mc-popover">
          {!raw && <p className="small muted">Zaznacz tekst myszką i kliknij kolor. Bez zaznaczenia kolor działa na to, co zaraz napiszesz.</p>}
          <div className="mc-popover-group">
            <span className="small">Kolor</span>
            {mcColorCodes.map((c) => (
              <button
                key={c.code}
                type="button"
                className="mc-swatch"
                title={`${c.pl} (&${c.code})`}
                style={{ background: c.color }}
                onMouseDown={keepFocus}
                onClick={() => applyStyle({ color: c.color })}
              />
            ))}
          </div>
          <div className="mc-popover-group">
            <span className="small">Styl</span>
            {[
              ['B', 'bold', 'Pogrubienie (Ctrl+B)'],
              ['I', 'italic', 'Kursywa (Ctrl+I)'],
              ['U', 'underline', 'Podkreślenie (Ctrl+U)'],
              ['S', 'strikethrough', 'Przekreślenie'],
              ['Abc', 'obfuscated', 'Zaszyfrowany (losowe znaki w grze)'],
            ].map(([label, flag, title]) => (
              <button key={flag} type="button" title={title} onMouseDown={keepFocus} onClick={() => applyStyle({ flag })}>
                {label}
              </button>
            ))}
            <button type="button" title="Zwykły tekst - bez koloru i stylu" onMouseDown={keepFocus} onClick={() => applyStyle({ plain: true })}>
              Zwykły
            </button>
          </div>
        </div>
      )}
      {inserts?.length > 0 && (
        <div className="mc-inserts">
          {inserts.map((ins) => (
            <button
              key={ins.code}
              type="button"
              title={`Wstawia ${ins.code} - sklep podmieni to w chwili ogłoszenia`}
              onMouseDown={keepFocus}
              onClick={() => insertToken(ins)}
            >
              + {ins.label}
            </button>
          ))}
        </div>
      )}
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
