// The update banner of the real window against a loopback HTTPS server with signed releases.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { exitRecordingWrapper, startApp, startFixture } from './webdriver.mjs';
import { clickButton, pause, shellReady, text } from './shell-helpers.mjs';

const fixtures = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../fixtures');
const work = mkdtempSync(path.join(os.tmpdir(), 'gx-banner-'));
const www = path.join(work, 'www');
let server;
let port;

const b64 = (file) => readFileSync(file).toString('base64');

function release(name, { signature = true, notes = 'Poprawki\nNowe edytory' } = {}) {
  const installer = path.join(www, `${name}.run`);
  const marker = path.join(work, `${name}.ran`);
  writeFileSync(installer, `#!/bin/sh\necho ran > "${marker}"\n`);
  chmodSync(installer, 0o644);
  execFileSync('minisign', ['-S', '-s', path.join(work, 'release.key'), '-m', installer], { stdio: 'ignore' });
  const entry = { url: `https://127.0.0.1:${port}/${name}.run` };
  if (signature) entry.signature = b64(`${installer}.minisig`);
  writeFileSync(path.join(www, `${name}.json`), JSON.stringify({
    version: '9.0.0', notes, pub_date: '2026-12-15T00:00:00Z', platforms: { 'linux-x86_64': entry },
  }));
  return { endpoint: `https://127.0.0.1:${port}/${name}.json`, marker };
}

before(async () => {
  mkdirSync(www, { recursive: true });
  execFileSync('minisign', ['-G', '-W', '-p', path.join(work, 'release.pub'), '-s', path.join(work, 'release.key')], { stdio: 'ignore' });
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
    await app.waitFor(shellReady);
    await body(app, exitFile);
  } finally { await app.quit(); }
}

test('an unsigned release is offered, its installation refused with the updater text, and "Później" hides the banner', async () => {
  const rel = release('unsigned', { signature: false });
  await withRelease(rel, async (app, exitFile) => {
    await app.waitFor('return !!document.querySelector(".update-banner")');
    assert.equal(await text(app, '.update-banner-head strong'), 'Dostępna nowa wersja 9.0.0');
    assert.equal(await text(app, '.update-banner-notes'), 'Poprawki\nNowe edytory');
    assert.equal(await app.exec('return document.querySelector(".update-banner").getAttribute("role")'), 'status');
    for (const theme of ['dark', 'light']) {
      await app.exec(`document.documentElement.setAttribute('data-theme', '${theme}'); return null;`);
      await pause(400);
      await app.screenshot(`update-banner-${theme}`);
    }
    assert.ok(await clickButton(app, 'Zainstaluj i uruchom ponownie', '.update-banner'));
    await app.waitFor(`return document.querySelector('.update-banner-error')?.textContent === 'Nie udało się zainstalować: the release has no signature'`, 20000);
    assert.equal(await app.exec('return !!document.querySelector(".update-banner .tpw-primary") && !document.querySelector(".update-banner-bar")'), true);
    await app.screenshot('update-banner-error');
    assert.equal(existsSync(rel.marker), false, 'the installer never ran');
    assert.equal(existsSync(exitFile), false, 'the program keeps running');
    await app.exec('document.querySelector(".update-banner .px-icon-btn").click(); return null;');
    await app.waitFor('return !document.querySelector(".update-banner")');
  });
});

test('installing a signed release from the banner starts the installer and ends the program with code 0', async () => {
  const rel = release('good', { notes: '' });
  await withRelease(rel, async (app, exitFile) => {
    await app.waitFor('return !!document.querySelector(".update-banner")');
    assert.equal(await app.exec('return document.querySelector(".update-banner-notes")'), null);
    assert.ok(await clickButton(app, 'Zainstaluj i uruchom ponownie', '.update-banner'));
    const deadline = Date.now() + 20000;
    while (!existsSync(exitFile) && Date.now() < deadline) await pause(100);
    assert.equal(readFileSync(exitFile, 'utf8').trim(), '0');
    for (let i = 0; i < 50 && !existsSync(rel.marker); i++) await pause(100);
    assert.equal(readFileSync(rel.marker, 'utf8').trim(), 'ran');
  });
});
