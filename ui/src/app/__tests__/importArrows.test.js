import { describe, expect, it } from 'vitest';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve, sep } from 'node:path';

const src = resolve(__dirname, '../..');

// Folders each top folder of the interface must not import from.
const forbidden = {
  api: ['state', 'kits', 'assets', 'widgets', 'pages', 'app'],
  state: ['kits', 'assets', 'widgets', 'pages', 'app'],
  kits: ['assets', 'widgets', 'pages', 'app'],
  assets: ['widgets', 'pages', 'app'],
  widgets: ['pages', 'app'],
  pages: ['app'],
};

const walk = (dir) =>
  readdirSync(dir, { withFileTypes: true }).flatMap((e) => (e.isDirectory() ? walk(join(dir, e.name)) : [join(dir, e.name)]));

// Every relative import of the non-test modules, as [file, top folder it imports from].
function arrows() {
  const out = [];
  for (const file of walk(src)) {
    if (!/\.jsx?$/.test(file) || file.split(sep).includes('__tests__')) continue;
    const text = readFileSync(file, 'utf8');
    for (const m of text.matchAll(/(?:\bfrom|\bimport|import\.meta\.glob)\s*\(?\s*['"](\.{1,2}\/[^'"]+)['"]/g)) {
      const target = relative(src, resolve(dirname(file), m[1])).split(sep)[0];
      out.push([relative(src, file), target]);
    }
  }
  return out;
}

describe('import arrows', () => {
  it('run one way: no lower folder imports from a folder above it', () => {
    const all = arrows();
    expect(all.length).toBeGreaterThan(500);
    const wrong = all.filter(([file, target]) => forbidden[file.split(sep)[0]]?.includes(target)).map(([f, t]) => `${f} -> ${t}/`);
    expect(wrong).toEqual([]);
  });
});
