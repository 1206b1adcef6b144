// @vitest-environment node
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { build } from 'vite';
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
      initialScriptBudget(max).writeBundle.call({ error: (m) => errors.push(m) }, {}, bundle);
      return errors;
    };
    expect(run(bytes)).toEqual([]);
    const [message] = run(bytes - 1);
    expect(message).toContain(`${bytes} bytes gzip, over its budget of ${bytes - 1}`);
    expect(message).toContain('index.js, shared.js, vendor.js');
  });

  // A real build: the preload helper writes its table of file names into the entry after the
  // chunks are generated, so only the bundle as written holds what the page loads.
  it('measures the files the written page names, as written', async () => {
    const root = mkdtempSync(path.join(os.tmpdir(), 'gantrix-budget-'));
    try {
      mkdirSync(path.join(root, 'src'));
      writeFileSync(path.join(root, 'index.html'), '<!doctype html><html><body><script type="module" src="/src/main.js"></script></body></html>');
      writeFileSync(path.join(root, 'src/main.js'), "import { shared } from './shared.js';\nshared('main');\ndocument.body.onclick = () => import('./page.js').then((m) => m.page());\n");
      writeFileSync(path.join(root, 'src/shared.js'), "export const shared = (who) => console.log('shared', who, Math.random());\n");
      writeFileSync(path.join(root, 'src/page.js'), "import { shared } from './shared.js';\nexport const page = () => shared('page');\n");
      const run = async (max) => {
        try {
          await build({ root, configFile: false, logLevel: 'silent', build: { outDir: path.join(root, 'dist'), emptyOutDir: true }, plugins: [initialScriptBudget(max)] });
          return null;
        } catch (e) {
          return String(e.message);
        }
      };
      expect(await run(1e9)).toBeNull();
      // What the bench counts: the scripts the written page names, gzip.
      const dist = path.join(root, 'dist');
      const names = [...readFileSync(path.join(dist, 'index.html'), 'utf8').matchAll(/(?:src|href)="\/(assets\/[^"]+\.js)"/g)].map((m) => m[1]);
      expect(names).toHaveLength(1);
      const shipped = names.reduce((sum, f) => sum + gzipSync(readFileSync(path.join(dist, f)), { level: 9 }).length, 0);
      expect(await run(shipped)).toBeNull();
      expect(await run(shipped - 1)).toContain(`${shipped} bytes gzip, over its budget of ${shipped - 1}`);
    } finally {
      rmSync(root, { recursive: true, force: true });
    }
  });
});
