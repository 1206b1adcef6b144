// A build check: the script the page loads before its first paint (the entry chunk and every
// chunk it imports statically, not the pages loaded on demand) stays within a gzip budget.
import { gzipSync } from 'node:zlib';

// The initial chunks of a Rollup bundle, entry first.
export function initialChunks(bundle) {
  const chunks = Object.values(bundle).filter((c) => c.type === 'chunk');
  const byName = new Map(chunks.map((c) => [c.fileName, c]));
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
    generateBundle(_, bundle) {
      const bytes = initialScriptBytes(bundle);
      if (bytes > maxGzipBytes) {
        const names = initialChunks(bundle).map((c) => c.fileName).join(', ');
        this.error(`the initial script is ${bytes} bytes gzip, over its budget of ${maxGzipBytes} (${names}): load the new code with the page that needs it`);
      }
    },
  };
}
