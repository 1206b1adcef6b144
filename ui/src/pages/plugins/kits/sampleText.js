// Coded text with sample values in place of placeholders, cut into styled pieces.
import { parseLegacyText } from './mcText.js';

const END = '\uE0FF';

// [{text, style segment, sample name or null}]
export function sampleSegments(text, values = {}) {
  const names = [];
  const marked = String(text ?? '').replace(/\{([A-Za-z0-9_]+)\}/g, (all, name) => {
    if (!Object.prototype.hasOwnProperty.call(values, name)) return all;
    names.push(name);
    return String.fromCharCode(0xe000 + names.length - 1) + String(values[name]) + END;
  });
  const out = [];
  for (const seg of parseLegacyText(marked)) {
    let buf = '';
    let sample = null;
    for (const ch of seg.text) {
      const code = ch.charCodeAt(0);
      if (code >= 0xe000 && code < 0xe0ff) {
        if (buf) out.push({ ...seg, text: buf, sample });
        buf = '';
        sample = names[code - 0xe000];
      } else if (ch === END) {
        if (buf) out.push({ ...seg, text: buf, sample });
        buf = '';
        sample = null;
      } else buf += ch;
    }
    if (buf) out.push({ ...seg, text: buf, sample });
  }
  return out;
}
