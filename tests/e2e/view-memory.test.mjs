// The structure and mob editors give back what an opening took: twenty openings of each, left in
// every way a user leaves them, on the program as a user starts it (view-sessions.mjs). Afterwards
// no view's canvas is reachable after a collection of the page's heap, and the program with its web
// processes is not more than 100 MB larger after the 20th opening than after the 5th.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { exePath } from './webdriver.mjs';
import { scaled } from './timing.mjs';
import { runSession } from './view-sessions.mjs';
import { prepareVersion, startManifestServer } from './structure-fixtures.mjs';
import { prepareGameVersion, startVersionList } from './game-version.mjs';

const OPENINGS = 20;
const FROM = 5;
const GROWTH_MB = 100;
const dirs = [];
after(() => { for (const d of dirs) rmSync(d, { recursive: true, force: true }); });
const session = (kind, env) => runSession(exePath, kind, {
  env, openings: OPENINGS, readAt: [FROM, OPENINGS], waitMs: scaled(60000), timeoutMs: scaled(900000),
});

async function check(t, kind, run) {
  const growth = run.mb[OPENINGS] - run.mb[FROM];
  const message = `${kind}: PSS after the ${FROM}th opening ${run.mb[FROM].toFixed(1)} MB, after the ${OPENINGS}th ${run.mb[OPENINGS].toFixed(1)} MB; `
    + `${run.kept} views, still reachable: ${run.held.length ? run.held.join('; ') : 'none'}`;
  console.log(message);
  assert.ok(run.kept >= OPENINGS, message);
  await t.test('no old view is reachable after a collection', () => {
    assert.deepEqual(run.held, [], message);
  });
  await t.test(`PSS grows at most ${GROWTH_MB} MB from the ${FROM}th to the ${OPENINGS}th opening`, () => {
    assert.ok(growth <= GROWTH_MB, message);
  });
}

test('a structure opened and left twenty times gives back its views and memory', async (t) => {
  const dir = mkdtempSync(path.join(tmpdir(), 'gx-viewmem-st-'));
  dirs.push(dir);
  const data = path.join(dir, 'data');
  prepareVersion(data, '1.21.4');
  const https = await startManifestServer(dir, [{ id: '1.21.4', type: 'release' }]);
  try {
    await check(t, 'structure', await session('structure', { XDG_DATA_HOME: data, ...https.env }));
  } finally {
    https.fixture.proc.kill('SIGTERM');
  }
});

test('a mob opened and left twenty times, with its world preview, gives back its views and memory', async (t) => {
  const dir = mkdtempSync(path.join(tmpdir(), 'gx-viewmem-mob-'));
  dirs.push(dir);
  prepareGameVersion(dir);
  const list = await startVersionList(dir);
  try {
    await check(t, 'mob', await session('mob', list.env));
  } finally {
    list.server.proc.kill('SIGTERM');
  }
});
