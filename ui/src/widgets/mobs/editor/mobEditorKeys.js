// Keyboard of the mob editor: a key press becomes an editor action (or nothing).

export const keyboardHelp = [
  ['G', 'przesuń część (albo pudełko, gdy zaznaczone)'],
  ['R', 'obróć część'],
  ['S', 'rozciągnij pudełko (albo skaluj część)'],
  ['Ctrl (przytrzymaj)', 'bez przyciągania do siatki'],
  ['N / B', 'nowe pudełko / nowa część (z pudełkiem)'],
  ['Ctrl+D', 'duplikuj'],
  ['M', 'lustrzana kopia części (lewa ↔ prawa)'],
  ['Delete', 'usuń zaznaczone'],
  ['Strzałki, PgUp/PgDn', 'przesuń o 1 (Shift: o 0,25)'],
  ['F', 'wyśrodkuj widok na zaznaczeniu'],
  ['Esc', 'odznacz'],
  ['1 / 2 / 3', 'Model / Tekstura / Animacje'],
  ['Spacja', 'odtwórz animację'],
  ['K', 'klatka kluczowa z obecnej pozy'],
  [', / .', 'poprzednia / następna chwila (0,05 s)'],
  ['H', 'pokaż / ukryj hitbox'],
  ['Ctrl+Z / Ctrl+Y', 'cofnij / ponów'],
  ['?', 'ta pomoc'],
];
export const keyboardHelpNote = 'Widok: lewy przycisk obraca, prawy przesuwa, kółko przybliża.';

const MOVES = {
  ArrowLeft: [0, -1], ArrowRight: [0, 1], ArrowUp: [2, -1], ArrowDown: [2, 1], PageUp: [1, -1], PageDown: [1, 1],
};
const TABS = { 1: 'model', 2: 'texture', 3: 'anim' };

export const isTypingTarget = (el) => !!el && ['INPUT', 'SELECT', 'TEXTAREA'].includes(el.tagName);

// e: {key, ctrlKey, metaKey, shiftKey}; ctx: {tab, typing, preview (the world preview is open and
// takes every key)}. Returns an action for the reducer,
// {type: 'focus'} and the like, or null when the key does nothing here.
export function keyAction(e, ctx) {
  if (ctx.typing || ctx.preview || ctx.tab === 'texture') return null;
  const key = typeof e.key === 'string' ? e.key : '';
  const ctrl = e.ctrlKey || e.metaKey;
  if (ctrl) {
    const k = key.length === 1 ? key.toLowerCase() : key;
    if (k === 'z') return { type: e.shiftKey ? 'redo' : 'undo' };
    if (k === 'y') return { type: 'redo' };
    if (k === 'd') return { type: 'duplicate' };
    return null;
  }
  if (key === '?' || (key === '/' && e.shiftKey)) return { type: 'help' };
  if (MOVES[key]) {
    const [axis, sign] = MOVES[key];
    return { type: 'move', axis, step: sign * (e.shiftKey ? 0.25 : 1) };
  }
  switch (key) {
    case 'Escape': return { type: 'clearSelection' };
    case 'Delete': case 'Backspace': return { type: 'delete' };
    case ' ': return ctx.tab === 'anim' ? { type: 'togglePlay' } : null;
    case ',': return { type: 'time', dir: -1 };
    case '.': return { type: 'time', dir: 1 };
    default: break;
  }
  if (!key) return null;
  if (TABS[key]) return { type: 'tab', tab: TABS[key] };
  switch (key.toLowerCase()) {
    case 'g': return { type: 'gizmo', mode: 'translate' };
    case 'r': return { type: 'gizmo', mode: 'rotate' };
    case 's': return { type: 'gizmo', mode: 'scale' };
    case 'n': return { type: 'addCube' };
    case 'b': return { type: 'addBone' };
    case 'm': return { type: 'mirror' };
    case 'f': return { type: 'focus' };
    case 'h': return { type: 'hitboxShow' };
    case 'k': return { type: 'keyFromPose' };
    default: return null;
  }
}

// Snapping as the viewport sees it: held Ctrl suspends it.
export const effectiveSnap = (snap, ctrl) => !!snap && !ctrl;
