// Tool table, zoom steps and texts of the painter's interface.
import { isCompleteHex, parseHex, toHex } from './colorTools.js';

export { TOOLS, toolTitle } from './toolTable.js';
export { keyCommand } from './input.js';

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

export const slotLabel = (playing, frames, current) => `W grze${playing ? ' · animacja' : frames > 1 ? ` · klatka ${current + 1}` : ''}`;

// The colour as #rrggbb when it is complete, else null (a hex field being typed).
export const completeHex = (color) => (isCompleteHex(color) ? toHex(...parseHex(color)) : null);
