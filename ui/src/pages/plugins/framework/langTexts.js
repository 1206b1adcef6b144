// A plugin's chat texts: flat dotted keys over its language files, and patching a file
// with changed texts while every other line stays.
import { isMapping, loadYaml } from './yamlIo.js';

export function flattenLangYaml(text) {
  const out = {};
  if (!text || !String(text).trim()) return out;
  let doc;
  try {
    doc = loadYaml(text);
  } catch {
    return out;
  }
  if (!isMapping(doc)) return out;
  const walk = (node, prefix, depth) => {
    for (const [k, v] of Object.entries(node)) {
      const key = prefix ? `${prefix}.${k}` : k;
      if (isMapping(v)) walk(v, key, depth + 1);
      else if (depth > 0 && typeof v === 'string') out[key] = v;
      else if (depth > 0 && Array.isArray(v) && v.every((x) => typeof x === 'string')) out[key] = v;
    }
  };
  walk(doc, '', 0);
  return out;
}

export const joinListTexts = (flat) =>
  Object.fromEntries(Object.entries(flat).map(([k, v]) => [k, Array.isArray(v) ? v.join('\n') : v]));

const placeholderNames = (value) => {
  const names = [];
  const texts = Array.isArray(value) ? value : [value];
  for (const t of texts) for (const m of t.matchAll(/\{([a-z-]+)\}/g)) if (!names.includes(m[1])) names.push(m[1]);
  return names;
};

export function createLangTexts(files, labels = {}, groupOf = () => '', primary = 'pl') {
  const langs = Object.keys(files);
  const main = flattenLangYaml(files[primary] ?? files[langs[0]] ?? '');
  const fields = Object.entries(main).map(([key, value]) => ({
    key,
    group: groupOf(key),
    label: labels[key] ?? key,
    placeholders: placeholderNames(value),
    list: Array.isArray(value),
  }));
  const defaults = (lang) => {
    const src = files[lang] ?? files.en ?? files[primary] ?? '';
    return joinListTexts(flattenLangYaml(src));
  };
  const parse = (text, lang) => {
    const texts = { ...defaults(lang) };
    const flat = joinListTexts(flattenLangYaml(text));
    for (const f of fields) if (Object.prototype.hasOwnProperty.call(flat, f.key)) texts[f.key] = flat[f.key];
    return texts;
  };
  const changed = (texts, base) => {
    const out = {};
    for (const f of fields) {
      const t = texts?.[f.key];
      if (t != null && t !== base?.[f.key]) out[f.key] = t;
    }
    return out;
  };
  const same = (a, b) => fields.every((f) => (a?.[f.key] ?? null) === (b?.[f.key] ?? null));
  const listKeys = new Set(fields.filter((f) => f.list).map((f) => f.key));
  const patch = (text, changes) => patchLangYaml(text, changes, listKeys);
  return { fields, defaults, parse, patch, changed, same };
}

const isBlank = (l) => l.trim() === '';
const isComment = (l) => l.trim().startsWith('#');
const indentOf = (l) => l.length - l.trimStart().length;

// The index after the last line of the block opened at `at`, within [at, end).
function blockEnd(lines, at, end, indent) {
  let last = at;
  for (let i = at + 1; i < end; i++) {
    if (isBlank(lines[i])) continue;
    if (indentOf(lines[i]) <= indent) break;
    last = i;
  }
  return last + 1;
}

export function patchLangYaml(text, changes, listKeys = new Set()) {
  const lines = String(text ?? '').replace(/\r\n/g, '\n').split('\n');
  if (lines.length && lines[lines.length - 1] === '') lines.pop();
  for (const [key, value] of Object.entries(changes ?? {})) {
    if (!key.includes('.') || value == null) continue;
    const parts = key.split('.');
    const leafLevel = parts.length - 1;
    const pad = (lvl) => '  '.repeat(lvl);
    const leaf = parts[leafLevel];
    const newLines = listKeys.has(key)
      ? [`${pad(leafLevel)}${leaf}:`, ...String(value).split('\n').map((item) => `${pad(leafLevel + 1)}- ${JSON.stringify(item)}`)]
      : [`${pad(leafLevel)}${leaf}: ${JSON.stringify(String(value))}`];
    let start = 0;
    let end = lines.length;
    let parentLine = -1;
    for (let lvl = 0; lvl <= leafLevel; lvl++) {
      const part = parts[lvl];
      const re = new RegExp(`^${part.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}[ \\t]*:`);
      let found = -1;
      for (let i = start; i < end; i++) {
        const l = lines[i];
        if (isBlank(l) || isComment(l)) continue;
        if (indentOf(l) === 2 * lvl && re.test(l.slice(2 * lvl))) {
          found = i;
          break;
        }
      }
      if (found < 0) {
        const missing = [];
        for (let m = lvl; m < leafLevel; m++) missing.push(`${pad(m)}${parts[m]}:`);
        const insert = [...missing, ...newLines];
        if (lvl === 0) lines.push(...insert);
        else lines.splice(parentLine + 1, 0, ...insert);
        break;
      }
      const stop = blockEnd(lines, found, end, 2 * lvl);
      if (lvl === leafLevel) {
        lines.splice(found, stop - found, ...newLines);
        break;
      }
      parentLine = found;
      start = found + 1;
      end = stop;
    }
  }
  return `${lines.join('\n')}\n`;
}
