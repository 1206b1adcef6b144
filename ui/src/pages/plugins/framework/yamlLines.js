// Writers of YAML files built line by line: quoted texts, numbers, keys, list entries and the
// final join. Each writer gives one line without its line break.

const CONTROL = { '\n': '\\n', '\r': '\\r', '\t': '\\t' };

// A double-quoted text that reads back exactly: backslashes doubled, double quotes and line
// breaks escaped (a raw line break inside quotes would be read back as a blank).
export const quoted = (text) =>
  `"${String(text ?? '')
    .replace(/\\/g, '\\\\')
    .replace(/"/g, '\\"')
    .replace(/[\n\r\t]/g, (c) => CONTROL[c])}"`;

// A number in its shortest decimal form; anything that is not a finite number writes 0.
export const yamlNumber = (n) => (typeof n === 'number' && Number.isFinite(n) ? String(Object.is(n, -0) ? 0 : n) : '0');

export const yamlBool = (b) => (b ? 'true' : 'false');

const pad = (indent) => ' '.repeat(indent);

// "<key>:" opening a nested block.
export const keyLine = (indent, key) => `${pad(indent)}${key}:`;
// "<key>: <value>" with the value as given (already quoted or plain).
export const valueLine = (indent, key, value) => `${pad(indent)}${key}: ${value}`;
export const textLine = (indent, key, text) => valueLine(indent, key, quoted(text));
export const numberLine = (indent, key, n) => valueLine(indent, key, yamlNumber(n));
export const boolLine = (indent, key, b) => valueLine(indent, key, yamlBool(b));
// "- <value>" as an entry of a list.
export const itemLine = (indent, value) => `${pad(indent)}- ${value}`;
// A list of quoted texts under its key; nothing at all for an empty list.
export const textListLines = (indent, key, texts) =>
  texts.length ? [keyLine(indent, key), ...texts.map((t) => itemLine(indent + 2, quoted(t)))] : [];

// The file: lines joined with "\n" and one final "\n" (an empty list gives only the newline).
export const joinLines = (lines) => `${lines.join('\n')}\n`;
