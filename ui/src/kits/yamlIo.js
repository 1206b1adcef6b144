// Reading and writing plugin YAML files with fixed loader and dumper settings.
import yaml from 'js-yaml';

// Form editors: no line folding, everything else as the library has it.
export const formDumpOptions = Object.freeze({ lineWidth: -1 });
// Workbench editors also write a repeated object out again instead of an alias.
export const workbenchDumpOptions = Object.freeze({ lineWidth: -1, noRefs: true });
// Editors that write deep collections in flow style from a given nesting depth.
export const flowDumpOptions = (flowLevel) => Object.freeze({ lineWidth: -1, noRefs: true, flowLevel });

export const loadYaml = (text) => yaml.load(text);

export const dumpYaml = (value, options = formDumpOptions) => yaml.dump(value, options);

// True when the text holds no YAML document (empty, blanks or comments only).
export function isEmptyYaml(text) {
  return String(text)
    .split(/\r?\n/)
    .every((line) => line.trim() === '' || line.trim().startsWith('#'));
}

export const isMapping = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// A mapping value of `obj` under `key`, or an empty mapping.
export const section = (obj, key) => (isMapping(obj) && isMapping(obj[key]) ? obj[key] : {});

// Quotes a free text for a file written line by line.
export const quoteText = (text) => `"${String(text).replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"`;
