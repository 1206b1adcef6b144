// The painter's keys: a key press on the window as a command, and what each command does.
import { TOOLS } from './toolTable.js';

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

// Carries a command out on the painter p; ui holds the editor's own actions (zoom, tiles, frames,
// playback, the big 3D view). Answers false for a command that does nothing now, so the key is left alone.
export function runKeyCommand(cmd, p, ui) {
  if (cmd.type === 'move' && !p.selection) return false;
  const painter = {
    undo: () => p.undo(),
    redo: () => p.redo(),
    copy: () => p.copy(),
    cut: () => p.cut(),
    paste: () => p.paste(),
    selectAll: () => p.selectAll(),
    escape: () => (ui.big3d ? ui.closeBig() : p.clearSelection()),
    enter: () => p.clearSelection(),
    delete: () => p.deleteSelection(),
    move: () => p.moveSelection(cmd.dx, cmd.dy),
    tool: () => p.set({ tool: cmd.tool }),
    mirrorH: () => p.set({ mirrorH: !p.mirrorH }),
  };
  const run = Object.hasOwn(painter, cmd.type) ? painter[cmd.type] : ui[cmd.type];
  run?.();
  return true;
}
