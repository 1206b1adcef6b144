// The game's legacy text codes: "&" and a colour or style code, or "&#" and six hex digits.

export const mcColorCodes = [
  ['0', '#000000', 'black', 'czarny'],
  ['1', '#0000AA', 'dark_blue', 'ciemnoniebieski'],
  ['2', '#00AA00', 'dark_green', 'ciemnozielony'],
  ['3', '#00AAAA', 'dark_aqua', 'morski'],
  ['4', '#AA0000', 'dark_red', 'ciemnoczerwony'],
  ['5', '#AA00AA', 'dark_purple', 'fioletowy'],
  ['6', '#FFAA00', 'gold', 'złoty'],
  ['7', '#AAAAAA', 'gray', 'szary'],
  ['8', '#555555', 'dark_gray', 'ciemnoszary'],
  ['9', '#5555FF', 'blue', 'niebieski'],
  ['a', '#55FF55', 'green', 'zielony'],
  ['b', '#55FFFF', 'aqua', 'błękitny'],
  ['c', '#FF5555', 'red', 'czerwony'],
  ['d', '#FF55FF', 'light_purple', 'różowy'],
  ['e', '#FFFF55', 'yellow', 'żółty'],
  ['f', '#FFFFFF', 'white', 'biały'],
].map(([code, color, name, pl]) => ({ code, color, name, pl }));

export const mcColorNamesPl = Object.fromEntries(mcColorCodes.map((c) => [c.code, c.pl]));

// Style flags in the order the writer emits them.
export const styleFlags = [
  ['l', 'bold'],
  ['o', 'italic'],
  ['n', 'underline'],
  ['m', 'strikethrough'],
  ['k', 'obfuscated'],
];
const FLAG_OF = Object.fromEntries(styleFlags);
const COLOR_OF = Object.fromEntries(mcColorCodes.map((c) => [c.code, c.color]));
const HEX6 = /^[0-9a-fA-F]{6}$/;

export function parseLegacyText(text) {
  const s = String(text ?? '');
  const out = [];
  let color = null;
  let flags = {};
  let buf = '';
  const flush = () => {
    if (buf === '') return;
    out.push({
      text: buf,
      color,
      bold: !!flags.bold,
      italic: !!flags.italic,
      underline: !!flags.underline,
      strikethrough: !!flags.strikethrough,
      obfuscated: !!flags.obfuscated,
    });
    buf = '';
  };
  for (let i = 0; i < s.length; i++) {
    if (s[i] === '&' && s[i + 1] === '#' && HEX6.test(s.slice(i + 2, i + 8))) {
      flush();
      color = `#${s.slice(i + 2, i + 8)}`;
      flags = {};
      i += 7;
      continue;
    }
    if (s[i] === '&' && i + 1 < s.length) {
      const c = s[i + 1].toLowerCase();
      if (COLOR_OF[c]) {
        flush();
        color = COLOR_OF[c];
        flags = {};
        i += 1;
        continue;
      }
      if (FLAG_OF[c]) {
        flush();
        flags = { ...flags, [FLAG_OF[c]]: true };
        i += 1;
        continue;
      }
      if (c === 'r') {
        flush();
        color = null;
        flags = {};
        i += 1;
        continue;
      }
    }
    buf += s[i];
  }
  flush();
  return out;
}

export function segmentStyle(seg) {
  const st = {};
  if (seg.color) st.color = seg.color;
  for (const [, f] of styleFlags) if (seg[f]) st[f] = true;
  return st;
}

export function stylesEqual(a = {}, b = {}) {
  const ca = a.color ? a.color.toLowerCase() : null;
  const cb = b.color ? b.color.toLowerCase() : null;
  if (ca !== cb) return false;
  return styleFlags.every(([, f]) => !!a[f] === !!b[f]);
}

export function toStyledCells(text, tokenCodes = []) {
  const codes = tokenCodes.filter((c) => c);
  const cells = [];
  for (const seg of parseLegacyText(text)) {
    const style = segmentStyle(seg);
    const t = seg.text;
    for (let i = 0; i < t.length; ) {
      const code = codes.find((c) => t.startsWith(c, i));
      if (code) {
        cells.push({ token: code, style });
        i += code.length;
      } else {
        cells.push({ ch: t[i], style });
        i += 1;
      }
    }
  }
  return cells;
}

export function colorToCode(color) {
  const hit = mcColorCodes.find((c) => c.color.toLowerCase() === String(color).toLowerCase());
  return hit ? `&${hit.code}` : `&#${String(color).slice(1)}`;
}

const flagCodes = (st) => styleFlags.filter(([, f]) => st[f]).map(([c]) => `&${c}`).join('');
const fullStyle = (st) => (st.color ? colorToCode(st.color) : '&r') + flagCodes(st);

export function toLegacyText(cells) {
  let out = '';
  let prev = {};
  let afterToken = false;
  for (const cell of cells) {
    const st = cell.style ?? {};
    if (cell.ch !== undefined && afterToken) {
      out += fullStyle(st);
      afterToken = false;
    } else if (!stylesEqual(st, prev)) {
      const dropped = styleFlags.some(([, f]) => prev[f] && !st[f]);
      const colourChanged = (st.color ?? '').toLowerCase() !== (prev.color ?? '').toLowerCase();
      if (st.color) {
        out += colourChanged || dropped ? colorToCode(st.color) + flagCodes(st) : styleFlags.filter(([, f]) => st[f] && !prev[f]).map(([c]) => `&${c}`).join('');
      } else if (prev.color || dropped) {
        out += `&r${flagCodes(st)}`;
      } else {
        out += styleFlags.filter(([, f]) => st[f] && !prev[f]).map(([c]) => `&${c}`).join('');
      }
    }
    if (cell.token !== undefined) {
      out += cell.token;
      afterToken = true;
    } else {
      out += cell.ch;
    }
    prev = st;
  }
  return out;
}

export function groupStyledRuns(cells) {
  const runs = [];
  for (const cell of cells) {
    const last = runs[runs.length - 1];
    if (cell.token !== undefined) runs.push({ token: cell.token, style: cell.style });
    else if (last && last.text !== undefined && stylesEqual(last.style, cell.style)) last.text += cell.ch;
    else runs.push({ text: cell.ch, style: cell.style });
  }
  return runs;
}

// Whether a pasted text carries codes of its own.
export const hasLegacyCode = (text) => /&[0-9a-fk-or]|&#[0-9a-f]{6}/i.test(String(text));

// Strips every code, leaving the plain text.
export const stripLegacyCodes = (text) => parseLegacyText(text).map((s) => s.text).join('');

// --- Editing the cells of the rich input -------------------------------------------------

// Replaces cells [from, to) by `inserted`.
export const spliceCells = (cells, from, to, inserted) => [...cells.slice(0, from), ...inserted, ...cells.slice(to)];

// The style of the cell before `at`, else after it, else none.
export const styleAround = (cells, at) => ({ ...(cells[at - 1]?.style ?? cells[at]?.style ?? {}) });

// Writes and parses back; when typed characters formed a code the caret moves back by the
// difference, and the style at the caret becomes the pending typing style.
export function commitCells(cells, selection, tokenCodes = []) {
  const text = toLegacyText(cells);
  const parsed = toStyledCells(text, tokenCodes);
  const diff = cells.length - parsed.length;
  const clamp = (n) => Math.max(0, Math.min(parsed.length, n));
  const sel = diff > 0 ? { start: clamp(selection.start - diff), end: clamp(selection.end - diff) } : selection;
  let pending = null;
  if (diff > 0) {
    const probe = toStyledCells(`${toLegacyText(cells.slice(0, selection.end))}\u0001`, tokenCodes);
    pending = probe[probe.length - 1]?.style ?? {};
  }
  return { text, cells: parsed, selection: sel, pending };
}

export function insertPlain(cells, sel, text, style) {
  const inserted = [...String(text).replace(/\r?\n/g, ' ')].map((ch) => ({ ch, style: { ...style } }));
  return { cells: spliceCells(cells, sel.start, sel.end, inserted), caret: sel.start + inserted.length };
}

// Applies a style change to the selected cells: a colour, a flag toggle, or plain.
export function restyle(cells, sel, change) {
  const picked = cells.slice(sel.start, sel.end);
  const allHave = change.flag ? picked.every((c) => c.style?.[change.flag]) : false;
  const apply = (st) => {
    if (change.plain) return {};
    if (change.color) return { ...st, color: change.color };
    const next = { ...st };
    if (allHave) delete next[change.flag];
    else next[change.flag] = true;
    return next;
  };
  return cells.map((c, i) => (i >= sel.start && i < sel.end ? { ...c, style: apply(c.style ?? {}) } : c));
}

export function restyleTyping(style, change) {
  if (change.plain) return {};
  if (change.color) return { ...style, color: change.color };
  const next = { ...style };
  if (next[change.flag]) delete next[change.flag];
  else next[change.flag] = true;
  return next;
}

// A text history of at most `limit` steps.
export const historyLimit = 200;
export function pushHistory(h, previous) {
  const past = [...h.past, previous];
  return { past: past.length > historyLimit ? past.slice(past.length - historyLimit) : past, future: [] };
}
