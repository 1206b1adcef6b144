// The updater of the real program against a loopback HTTPS server with signed releases.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, existsSync, mkdtempSync, readFileSync, writeFileSync, chmodSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { exitRecordingWrapper, startApp, startFixture } from './webdriver.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const fixtures = path.resolve(here, '../fixtures');
const work = mkdtempSync(path.join(os.tmpdir(), 'gantrix-update-'));
const www = path.join(work, 'www');
let server;
let port;

const b64 = (file) => readFileSync(file).toString('base64');

function release(name, { signWith = 'release', tamper = false, signature = true } = {}) {
  const installer = path.join(www, `${name}.run`);
  const marker = path.join(work, `${name}.ran`);
  writeFileSync(installer, `#!/bin/sh\necho "$0 $*" > "${marker}"\n`);
  chmodSync(installer, 0o644);
  execFileSync('minisign', ['-S', '-s', path.join(work, `${signWith}.key`), '-m', installer], { stdio: 'ignore' });
  if (tamper) appendFileSync(installer, 'echo changed\n');
  const entry = { url: `https://127.0.0.1:${port}/${name}.run` };
  if (signature) entry.signature = b64(`${installer}.minisig`);
  writeFileSync(path.join(www, `${name}.json`), JSON.stringify({
    version: '9.0.0', notes: 'Nowości', pub_date: '2026-12-15T00:00:00Z', platforms: { 'linux-x86_64': entry },
  }));
  return { endpoint: `https://127.0.0.1:${port}/${name}.json`, marker };
}

before(async () => {
  execFileSync('mkdir', ['-p', www]);
  for (const k of ['release', 'other']) {
    execFileSync('minisign', ['-G', '-W', '-p', path.join(work, `${k}.pub`), '-s', path.join(work, `${k}.key`)], { stdio: 'ignore' });
  }
  const fixture = await startFixture(['/usr/bin/python3', path.join(fixtures, 'https_server.py'), '--certs',
    path.join(work, 'certs'), '--root', www, '--port', '0'], { name: 'HTTPS fixture' });
  server = fixture.proc;
  port = fixture.port;
});
after(() => { server?.kill('SIGTERM'); rmSync(work, { recursive: true, force: true }); });

async function withRelease(rel, body) {
  const dir = mkdtempSync(path.join(work, 'app-'));
  const exitFile = path.join(dir, 'exit-code');
  const app = await startApp({
    env: {
      XDG_DATA_HOME: dir,
      GANTRIX_UPDATE_ENDPOINT: rel.endpoint,
      GANTRIX_UPDATE_PUBKEY: b64(path.join(work, 'release.pub')),
      GANTRIX_CA_FILE: path.join(work, 'certs', 'ca.pem'),
    },
    binary: exitRecordingWrapper(dir, exitFile),
  });
  try {
    await app.waitFor('return !!window.__GANTRIX__');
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
    const deadline = Date.now() + 20000;
    while (!existsSync(exitFile) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
    assert.equal(readFileSync(exitFile, 'utf8').trim(), '0');
    for (let i = 0; i < 50 && !existsSync(rel.marker); i++) await new Promise((r) => setTimeout(r, 100));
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
  writeFileSync(path.join(www, 'same.json'), JSON.stringify({ version: '1.0.1', platforms: {} }));
  await withRelease(rel, async (app) => {
    const r = await app.invoke('plugin:updater|check', {});
    assert.deepEqual(r, { ok: true, value: null });
  });
});
