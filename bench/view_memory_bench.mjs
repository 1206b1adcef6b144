// Memory of the 3D views over a long session, on the program as a user starts it (no WebDriver; the
// page runs the session through the dev script hook, tests/e2e/view-sessions.mjs): a structure, a
// mob with its world preview and the texture editor's 3D preview, each opened and left 40 times in
// its own start of the program; the growth of the PSS of the program and its web processes from
// the 10th to the 40th opening, each reading after a collection of the page's heap.
// Run: bench/run (it builds first and provides a display).
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { result as report } from './result.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const e2e = (p) => import(pathToFileURL(path.join(root, 'tests', 'e2e', p)).href);
const { prepareVersion, startManifestServer } = await e2e('structure-fixtures.mjs');
const { prepareGameVersion, startVersionList } = await e2e('game-version.mjs');
const { runSession } = await e2e('view-sessions.mjs');

const exe = process.env.GANTRIX_EXE;
const OPENINGS = Number(process.env.VIEW_MEMORY_OPENINGS || 40);
const FROM = 10;
const GOAL_MB = 100;
const work = mkdtempSync(path.join(os.tmpdir(), 'gantrix-viewmem-'));
const session = (kind, env) => runSession(exe, kind, { env, openings: OPENINGS, readAt: [FROM, OPENINGS], waitMs: 300000, timeoutMs: 3600000 })
  .catch((e) => ({ error: e.message }));

// Each run's row as soon as it ends; a run that fails gives a failed row, the others still run.
function row(what, run) {
  const measure = `memory growth from the ${FROM}th to the ${OPENINGS}th opening of ${what}`;
  if (run.error) {
    console.log(`${what}: ${run.error}`);
    report(measure, `≤ ${GOAL_MB} MB`, 'failed', false);
    return;
  }
  const growth = run.mb[OPENINGS] - run.mb[FROM];
  console.log(`${what}: PSS ${run.mb[FROM].toFixed(1)} MB after the ${FROM}th opening, ${run.mb[OPENINGS].toFixed(1)} MB after the ${OPENINGS}th; `
    + `${run.held.length} of ${run.kept} views still reachable at the end`);
  report(measure, `≤ ${GOAL_MB} MB`, `${growth.toFixed(1)} MB (${run.mb[FROM].toFixed(0)} → ${run.mb[OPENINGS].toFixed(0)} MB)`, growth <= GOAL_MB);
}

const only = process.env.VIEW_MEMORY_ONLY;
try {
  if (!only || only === 'structure') {
    const dir = mkdtempSync(path.join(work, 'st-'));
    prepareVersion(path.join(dir, 'data'), '1.21.4');
    const https = await startManifestServer(dir, [{ id: '1.21.4', type: 'release' }]);
    try {
      row('a structure', await session('structure', { XDG_DATA_HOME: path.join(dir, 'data'), ...https.env }));
    } finally { https.fixture.proc.kill('SIGTERM'); }
  }
  for (const [kind, what] of [['mob', 'a mob'], ['texture', "the texture editor's 3D preview"]]) {
    if (only && only !== kind) continue;
    const dir = mkdtempSync(path.join(work, 'rp-'));
    prepareGameVersion(dir);
    const list = await startVersionList(dir);
    try {
      row(what, await session(kind, list.env));
    } finally { list.server.proc.kill('SIGTERM'); }
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
