// The updater of the real program against a loopback HTTPS server with signed releases.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { exitRecordingWrapper, startApp } from './webdriver.mjs';
import { waitForShell } from './shell-helpers.mjs';
import { waitUntil } from './timing.mjs';
import { startReleaseServer } from './releases.mjs';

let releases;
const release = (...args) => releases.release(...args);

before(async () => { releases = await startReleaseServer('gantrix-update-'); });
after(() => releases?.stop());

async function withRelease(rel, body) {
  const dir = mkdtempSync(path.join(releases.work, 'app-'));
  const exitFile = path.join(dir, 'exit-code');
  const app = await startApp({
    env: {
      XDG_DATA_HOME: dir,
      GANTRIX_UPDATE_ENDPOINT: rel.endpoint,
      ...releases.env(),
    },
    binary: exitRecordingWrapper(dir, exitFile),
  });
  try {
    await waitForShell(app, 'return !!window.__GANTRIX__');
    await body(app, exitFile, dir);
  } finally { await app.quit(); }
}

// Checks, then installs through the page's channel, collecting the progress events.
const install = (app) => app.execAsync(`
  const done = arguments[arguments.length - 1];
  (async () => {
    const g = window.__GANTRIX__;
    const update = await g.invoke('plugin:updater|check', {});
    if (!update) return done({ update: null });
    const events = [];
    const channel = 'gantrix://updater/' + update.rid;
    await g.listen(channel, (e) => events.push(e));
    window.__updateEvents = events;
    try { await g.invoke('plugin:updater|download_and_install', { rid: update.rid, onEvent: channel }); done({ update, installed: true, events }); }
    catch (error) { done({ update, error, events }); }
  })().catch((e) => done({ failed: String(e) }));`, [], 60000);

test('a release signed with the release key is installed and the program ends with code 0', async () => {
  const rel = release('good');
  await withRelease(rel, async (app, exitFile) => {
    const started = app.execAsync(`
      const done = arguments[arguments.length - 1];
      (async () => {
        const g = window.__GANTRIX__;
        const update = await g.invoke('plugin:updater|check', {});
        done({ version: update.version, body: update.body, currentVersion: update.currentVersion });
      })().catch((e) => done({ failed: String(e) }));`);
    assert.deepEqual(await started, { version: '9.0.0', body: 'Nowości', currentVersion: '1.0.1' });
    install(app).catch(() => {});  // the page goes away with the program
    await waitUntil(() => existsSync(exitFile), 20000);
    assert.equal(readFileSync(exitFile, 'utf8').trim(), '0');
    await waitUntil(() => existsSync(rel.marker), 5000);
    assert.match(readFileSync(rel.marker, 'utf8'), /good\.run $/m, 'the installer ran with no arguments');
  });
});

for (const [name, options, error] of [
  ['tampered', { tamper: true }, 'the signature does not match the file'],
  ['foreign', { signWith: 'other' }, 'the signature was made with another key'],
  ['unsigned', { signature: false }, 'the release has no signature'],
]) {
  test(`a ${name} release is refused and nothing is started`, async () => {
    const rel = release(name, options);
    await withRelease(rel, async (app, exitFile) => {
      const result = await install(app);
      assert.equal(result.error, error);
      assert.equal(existsSync(rel.marker), false, 'the installer never ran');
      assert.equal(existsSync(exitFile), false, 'the program keeps running');
      assert.equal(await app.exec('return document.readyState'), 'complete');
    });
  });
}

test('no newer release answers null', async () => {
  const rel = release('same');
  writeFileSync(path.join(releases.www, 'same.json'), JSON.stringify({ version: '1.0.1', platforms: {} }));
  await withRelease(rel, async (app) => {
    const r = await app.invoke('plugin:updater|check', {});
    assert.deepEqual(r, { ok: true, value: null });
  });
});
