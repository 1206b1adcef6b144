import { gzipSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { initialChunks, initialScriptBudget, initialScriptBytes } from '../initialScriptBudget.js';

const chunk = (fileName, code, { isEntry = false, imports = [], dynamicImports = [] } = {}) =>
  ({ type: 'chunk', fileName, code, isEntry, imports, dynamicImports });

// An entry importing a shared chunk (which imports another), a page loaded on demand, a style sheet.
const bundle = {
  'index.js': chunk('index.js', 'import "./shared.js"; '.repeat(50), { isEntry: true, imports: ['shared.js'], dynamicImports: ['page.js'] }),
  'shared.js': chunk('shared.js', 'export const a = 1;', { imports: ['vendor.js', 'index.js'] }),
  'vendor.js': chunk('vendor.js', 'export const v = 2;'),
  'page.js': chunk('page.js', 'x'.repeat(100000), { imports: ['shared.js'] }),
  'index.css': { type: 'asset', fileName: 'index.css', source: 'body{}' },
};

describe('initial script budget', () => {
  it('counts the entry and its static imports, once each, and no page loaded on demand', () => {
    expect(initialChunks(bundle).map((c) => c.fileName)).toEqual(['index.js', 'shared.js', 'vendor.js']);
    const gz = (name) => gzipSync(bundle[name].code, { level: 9 }).length;
    expect(initialScriptBytes(bundle)).toBe(gz('index.js') + gz('shared.js') + gz('vendor.js'));
  });

  it('fails the build only past the budget', () => {
    const bytes = initialScriptBytes(bundle);
    const run = (max) => {
      const errors = [];
      initialScriptBudget(max).generateBundle.call({ error: (m) => errors.push(m) }, {}, bundle);
      return errors;
    };
    expect(run(bytes)).toEqual([]);
    const [message] = run(bytes - 1);
    expect(message).toContain(`${bytes} bytes gzip, over its budget of ${bytes - 1}`);
    expect(message).toContain('index.js, shared.js, vendor.js');
  });
});
