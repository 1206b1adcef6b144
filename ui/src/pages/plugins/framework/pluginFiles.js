// The plugins' folders on the server, their reload commands and top-level YAML scalars.
import { plugins } from '../../../kits/plugins.js';

export { hasPluginJar, pluginDir, pluginFolder } from '../../../kits/plugins.js';

// Plugin id -> folder name and the console command that reloads its files (null: none).
export const pluginTable = Object.freeze(Object.fromEntries(plugins.map((p) => [p.id, Object.freeze({ folder: p.folder, reload: p.reload })])));

const escapeRe = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const stripQuotes = (v) => {
  let s = v;
  if (s.startsWith('"') || s.startsWith("'")) s = s.slice(1);
  if (s.endsWith('"') || s.endsWith("'")) s = s.slice(0, -1);
  return s;
};

export function readYamlScalar(text, key) {
  const re = new RegExp(`^${escapeRe(key)}:[ \\t]*(.*)$`);
  for (const line of String(text ?? '').split(/\r?\n/)) {
    const m = re.exec(line);
    if (m) return stripQuotes(m[1].trim());
  }
  return null;
}

export function setYamlScalar(text, key, value) {
  const src = String(text ?? '');
  const lines = src.split('\n');
  const line = `${key}: ${value}`;
  const at = lines.findIndex((l) => l.startsWith(`${key}:`));
  if (at >= 0) {
    lines[at] = line;
    return lines.join('\n');
  }
  const lang = lines.findIndex((l) => l.startsWith('language:'));
  if (lang >= 0) {
    lines.splice(lang + 1, 0, line);
    return lines.join('\n');
  }
  if (src === '') return line;
  return src.endsWith('\n') ? `${src}${line}` : `${src}\n${line}`;
}

export function readCurrency(text) {
  const v = readYamlScalar(text, 'currency');
  return v === null ? '$' : v;
}

export function fillPlaceholders(text, values) {
  return String(text ?? '').replace(/\{([A-Za-z0-9_-]+)\}/g, (all, name) =>
    values && Object.prototype.hasOwnProperty.call(values, name) && values[name] != null ? String(values[name]) : all,
  );
}
