#!/usr/bin/env node
// Lists the interface's functions by length, from a function's first line to its last
// (nested functions included), longest first.
//   node ui/scripts/function-lengths.mjs [--top N] [--min LINES] [dir...]
// Defaults: ui/src, the 15 longest. Test files are left out.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseAst } from 'rollup/parseAst';

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');

function sourceFiles(dir, out = []) {
  for (const name of readdirSync(dir)) {
    if (name === 'node_modules' || name === '__tests__') continue;
    const path = join(dir, name);
    if (statSync(path).isDirectory()) sourceFiles(path, out);
    else if (/\.(jsx?|mjs)$/.test(name) && !/\.test\.(jsx?|mjs)$/.test(name)) out.push(path);
  }
  return out;
}

function lineStarts(text) {
  const starts = [0];
  for (let i = 0; i < text.length; i++) if (text.charCodeAt(i) === 10) starts.push(i + 1);
  return starts;
}

function lineOf(starts, offset) {
  let lo = 0, hi = starts.length - 1;
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1;
    if (starts[mid] <= offset) lo = mid; else hi = mid - 1;
  }
  return lo + 1;
}

function keyName(key) {
  if (!key) return null;
  if (key.type === 'Identifier' || key.type === 'PrivateIdentifier') return key.name;
  if (key.type === 'Literal') return String(key.value);
  return null;
}

function calleeName(callee) {
  if (callee.type === 'Identifier') return callee.name;
  if (callee.type === 'MemberExpression') return keyName(callee.property);
  return null;
}

const FUNCTION_TYPES = new Set(['FunctionDeclaration', 'FunctionExpression', 'ArrowFunctionExpression']);

// A function's name from where it stands: a declaration, a variable, a property or method,
// an assignment, or the call it is passed to ("useEffect callback").
function nameOf(node, parent) {
  if (node.id?.name) return node.id.name;
  if (!parent) return '<anonymous>';
  switch (parent.type) {
    case 'VariableDeclarator': return keyName(parent.id) ?? '<anonymous>';
    case 'Property': case 'MethodDefinition': case 'PropertyDefinition': return keyName(parent.key) ?? '<anonymous>';
    case 'AssignmentExpression':
      return parent.left.type === 'MemberExpression' ? keyName(parent.left.property) ?? '<anonymous>' : keyName(parent.left) ?? '<anonymous>';
    case 'ExportDefaultDeclaration': return 'default';
    case 'CallExpression': {
      const callee = calleeName(parent.callee);
      return callee ? `${callee} callback` : '<anonymous>';
    }
    default: return '<anonymous>';
  }
}

export function functionLengths(text, file = '') {
  const ast = parseAst(text, { jsx: true });
  const starts = lineStarts(text);
  const found = [];
  const visit = (node, parent) => {
    if (!node || typeof node.type !== 'string') return;
    if (FUNCTION_TYPES.has(node.type)) {
      const first = lineOf(starts, node.start);
      const last = lineOf(starts, node.end - 1);
      found.push({ file, line: first, name: nameOf(node, parent), lines: last - first + 1 });
    }
    for (const key of Object.keys(node)) {
      if (key === 'type' || key === 'start' || key === 'end') continue;
      const value = node[key];
      if (Array.isArray(value)) for (const child of value) visit(child, node);
      else if (value && typeof value === 'object') visit(value, node);
    }
  };
  visit(ast, null);
  return found;
}

function main(argv) {
  let top = 15, min = 0;
  const dirs = [];
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--top') top = Number(argv[++i]);
    else if (argv[i] === '--min') { min = Number(argv[++i]); top = Infinity; }
    else dirs.push(resolve(argv[i]));
  }
  if (!dirs.length) dirs.push(join(uiDir, 'src'));
  const all = [];
  for (const dir of dirs) {
    for (const path of sourceFiles(dir)) {
      try {
        all.push(...functionLengths(readFileSync(path, 'utf8'), relative(uiDir, path)));
      } catch (e) {
        console.error(`${relative(uiDir, path)}: ${e.message}`);
        process.exitCode = 1;
      }
    }
  }
  all.sort((a, b) => b.lines - a.lines || a.file.localeCompare(b.file) || a.line - b.line);
  const shown = all.filter((f) => f.lines >= min).slice(0, top);
  for (const f of shown) console.log(`${String(f.lines).padStart(5)}  ${f.name}  ${f.file}:${f.line}`);
  const over = (n) => all.filter((f) => f.lines > n).length;
  console.log(`functions: ${all.length}; over 100 lines: ${over(100)}, over 200: ${over(200)}, over 300: ${over(300)}`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main(process.argv.slice(2));
