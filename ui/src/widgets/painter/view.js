// Tool table, keys, zoom and texts of the painter's interface.

export const TOOLS = [
  { id: 'pencil', key: 'B', label: 'Ołówek - rysuje piksele wybranym kolorem' },
  { id: 'eraser', key: 'E', label: 'Gumka - usuwa piksele (robi przezroczystość)' },
  { id: 'fill', key: 'G', label: 'Wypełnianie - zalewa obszar tego samego koloru' },
  { id: 'picker', key: 'I', label: 'Pipeta - pobiera kolor z obrazka' },
  { id: 'line', key: 'L', label: 'Linia - prosta linia od punktu do punktu' },
  { id: 'rect', key: 'R', label: 'Prostokąt - sama ramka' },
  { id: 'rectFill', key: 'U', label: 'Prostokąt wypełniony - pełny prostokąt' },
  { id: 'select', key: 'S', label: 'Zaznaczanie - przeciągnij, żeby zaznaczyć, potem przesuń; Ctrl+C/X/V' },
  { id: 'shade', key: 'D', label: 'Cieniowanie - LPM przyciemnia, PPM rozjaśnia o jeden odcień' },
  { id: 'replace', key: 'K', label: 'Zamiana koloru - klik zamienia ten kolor na wybrany we wszystkich klatkach' },
];

export const toolTitle = (t) => `${t.label} (${t.key})`;

export const PALETTE = [
  '#000000', '#3f3f3f', '#7f7f7f', '#bfbfbf', '#ffffff', '#1d1d21', '#b02e26', '#5e7c16',
  '#835432', '#3c44aa', '#8932b8', '#169c9c', '#9d9d97', '#474f52', '#f38baa', '#80c71f',
  '#fed83d', '#3ab3da', '#c74ebd', '#f9801d', '#f9fffe', '#6b3f1e', '#d6b36a', '#4aedd9',
];

export const ZOOM_MIN = 2;
export const ZOOM_MAX = 256;
export const PLAY_TICK_MS = 50;
export const PREVIEW_THROTTLE_MS = 80;
export const GUI_SCALES = [2, 3, 4];

const clampZoom = (z) => Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, z));

export function fitZoom(areaW, areaH, w, h, tiles) {
  return clampZoom(Math.floor(Math.min((areaW - 16) / (w * tiles), (areaH - 16) / (h * tiles))));
}
export const zoomIn = (z) => clampZoom(Math.max(z + 1, Math.round(z * 1.25)));
export const zoomOut = (z) => clampZoom(Math.min(z - 1, Math.round(z / 1.25)));
export const zoomPercent = (zoom, fit) => `${Math.round((zoom / fit) * 100)} %`;

const TOOL_BY_KEY = new Map(TOOLS.map((t) => [t.key.toLowerCase(), t.id]));
const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

const inField = (target) => {
  const tag = target?.tagName;
  return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT';
};

// The painter's command for a key press on the window, or null.
export function keyCommand(e) {
  if (e.altKey || inField(e.target)) return null;
  const key = e.key;
  const lower = key.length === 1 ? key.toLowerCase() : key;
  if (e.ctrlKey || e.metaKey) {
    if (lower === 'z') return { type: e.shiftKey ? 'redo' : 'undo' };
    if (lower === 'y') return { type: 'redo' };
    if (lower === 'c') return { type: 'copy' };
    if (lower === 'x') return { type: 'cut' };
    if (lower === 'v') return { type: 'paste' };
    if (lower === 'a') return { type: 'selectAll' };
    return null;
  }
  if (key === 'Escape') return { type: 'escape' };
  if (key === 'Enter') return { type: 'enter' };
  if (key === 'Delete' || key === 'Backspace') return { type: 'delete' };
  if (ARROWS[key]) return { type: 'move', dx: ARROWS[key][0], dy: ARROWS[key][1] };
  if (TOOL_BY_KEY.has(lower)) return { type: 'tool', tool: TOOL_BY_KEY.get(lower) };
  if (lower === 'm') return { type: 'mirrorH' };
  if (key === '+' || key === '=') return { type: 'zoomIn' };
  if (key === '-') return { type: 'zoomOut' };
  if (key === '0') return { type: 'fit' };
  if (lower === 't') return { type: 'tiles' };
  if (key === ',') return { type: 'prevFrame' };
  if (key === '.') return { type: 'nextFrame' };
  if (key === ' ') return { type: 'play' };
  return null;
}

const TOOL_HINTS = {
  select: ' · przeciągnij zaznaczenie, strzałki przesuwają, Ctrl+C/X/V, Enter kładzie',
  shade: ' · LPM ciemniej, PPM jaśniej',
  replace: ' · klik zamienia kolor we wszystkich klatkach, PPM na przezroczysty',
};

export const totalSeconds = (times) => (times.reduce((a, b) => a + b, 0) / 20).toFixed(2);

export function statusText({ w, h, times, current, selection, hover, tool }) {
  let s = `${w}×${h} px`;
  if (times.length > 1) s += ` · klatka ${current + 1}/${times.length} · ${totalSeconds(times)} s`;
  if (selection) s += ` · zaznaczenie ${selection.w}×${selection.h}`;
  if (hover) s += ` · x ${hover[0]}, y ${hover[1]}`;
  return s + (TOOL_HINTS[tool] ?? ' · LPM rysuje, PPM gumkuje');
}

export const frameTitle = (n, time) => `Klatka ${n} · ${time} tick. (przeciągnij, żeby zmienić kolejność)`;

export const sizeOptions = (w, h, squares) => {
  const list = squares.map((s) => ({ value: `${s}`, label: `${s}×${s}`, side: s }));
  if (!(w === h && squares.includes(w))) list.unshift({ value: 'current', label: `${w}×${h}`, side: null });
  return list;
};

export const slotSize = (scale) => ({ slot: 18 * scale, padding: scale, picture: 16 * scale });

export const noiseLabel = (n) => (n === 0 ? 'wył.' : `${n}`);
export const opacityLabel = (a) => `${Math.round((a / 255) * 100)}%`;
