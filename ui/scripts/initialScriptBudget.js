// A build check: the script the page loads before its first paint (the entry chunk and every
// chunk it imports statically, not the pages loaded on demand) stays within a gzip budget.
// Measured on the bundle as written, after every other plugin has changed it (the preload
// helper's table of file names goes into the entry late), as the files the entry page names.
import { gzipSync } from 'node:zlib';

// The scripts the entry page loads itself: its module script and the modules it preloads.
function pageScripts(bundle) {
  const page = bundle['index.html'];
  if (page?.type !== 'asset') return null;
  const html = typeof page.source === 'string' ? page.source : Buffer.from(page.source).toString('utf8');
  return [...html.matchAll(/(?:src|href)="\/(assets\/[^"]+\.js)"/g)].map((m) => m[1]);
}

// The initial chunks of a Rollup bundle, entry first: those the entry page names, else the entry
// chunks and their static imports.
export function initialChunks(bundle) {
  const chunks = Object.values(bundle).filter((c) => c.type === 'chunk');
  const byName = new Map(chunks.map((c) => [c.fileName, c]));
  const named = pageScripts(bundle);
  if (named) return named.map((name) => byName.get(name)).filter(Boolean);
  const seen = new Set();
  const visit = (chunk) => {
    if (!chunk || seen.has(chunk)) return;
    seen.add(chunk);
    for (const name of chunk.imports) visit(byName.get(name));
  };
  for (const c of chunks) if (c.isEntry) visit(c);
  return [...seen];
}

export function initialScriptBytes(bundle) {
  return initialChunks(bundle).reduce((sum, c) => sum + gzipSync(c.code, { level: 9 }).length, 0);
}

// The Vite plugin: the build fails when the initial script grows past maxGzipBytes.
export function initialScriptBudget(maxGzipBytes) {
  return {
    name: 'initial-script-budget',
    apply: 'build',
    writeBundle(_, bundle) {
      const bytes = initialScriptBytes(bundle);
      if (bytes > maxGzipBytes) {
        const names = initialChunks(bundle).map((c) => c.fileName).join(', ');
        this.error(`the initial script is ${bytes} bytes gzip, over its budget of ${maxGzipBytes} (${names}): load the new code with the page that needs it`);
      }
    },
  };
}
