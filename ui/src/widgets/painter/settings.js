// The painter's tool and colour settings and its recent colours.
import { isCompleteHex, parseHex, toHex } from './colorTools.js';

export const MAX_RECENT = 8;
export const START_COLOR = '#3c44aa';

export const startSettings = () => ({
  recent: [],
  tool: 'pencil',
  color: START_COLOR,
  baseColor: START_COLOR,
  opacity: 255,
  brush: 1,
  noise: 0,
  mirrorH: false,
  mirrorV: false,
});

// The recent colours with this one first, each once, at most max.
function withRecent(recent, hex, max = MAX_RECENT) {
  const c = toHex(...parseHex(hex));
  return [c, ...recent.filter((r) => r !== c)].slice(0, max);
}

// Text of the hex field as kept: "#" and up to six hex digits, or null when it is not one.
function hexFieldText(text) {
  let s = String(text).trim();
  if (!s.startsWith('#')) s = `#${s}`;
  return /^#[0-9a-f]{0,6}$/i.test(s) ? s : null;
}

export function installSettings(p, { changed }) {
  p.set = (patch) => {
    if (patch.tool !== undefined && patch.tool !== p.tool && p.tool === 'select') p.putDown();
    Object.assign(p, patch);
    changed();
  };

  // A complete colour typed in the hex field is also the shade row's base.
  p.setHexText = (text) => {
    const s = hexFieldText(text);
    if (s === null) return false;
    p.color = s;
    if (isCompleteHex(s)) p.baseColor = s.toLowerCase();
    changed();
    return true;
  };

  p.pickColor = (hex, opacity) => {
    p.color = hex;
    p.baseColor = hex;
    if (opacity !== undefined) p.opacity = opacity;
    changed();
  };

  return {
    pushRecent: (hex) => {
      p.recent = withRecent(p.recent, hex);
    },
  };
}
