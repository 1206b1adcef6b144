// The update banner of the real window against a loopback HTTPS server with signed releases.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { exitRecordingWrapper, startApp } from './webdriver.mjs';
import { startReleaseServer } from './releases.mjs';
import { clickButton, pageSettled, text, waitForShell } from './shell-helpers.mjs';
import { waitUntil } from './timing.mjs';

let releases;
const release = (...args) => releases.release(...args);

before(async () => { releases = await startReleaseServer('gx-banner-'); });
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
    await waitForShell(app);
    await body(app, exitFile);
  } finally { await app.quit(); }
}

test('an unsigned release is offered, its installation refused with the updater text, and "Później" hides the banner', async () => {
  const rel = release('unsigned', { signature: false, notes: 'Poprawki\nNowe edytory' });
  await withRelease(rel, async (app, exitFile) => {
    await app.waitFor('return !!document.querySelector(".update-banner")');
    assert.equal(await text(app, '.update-banner-head strong'), 'Dostępna nowa wersja 9.0.0');
    assert.equal(await text(app, '.update-banner-notes'), 'Poprawki\nNowe edytory');
    assert.equal(await app.exec('return document.querySelector(".update-banner").getAttribute("role")'), 'status');
    for (const theme of ['dark', 'light']) {
      await app.exec(`document.documentElement.setAttribute('data-theme', '${theme}'); return null;`);
      await pageSettled(app);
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
    await waitUntil(() => existsSync(exitFile), 20000);
    assert.equal(readFileSync(exitFile, 'utf8').trim(), '0');
    await waitUntil(() => existsSync(rel.marker), 5000);
    assert.match(readFileSync(rel.marker, 'utf8'), /good\.run $/m, 'the installer ran with no arguments');
  });
});
