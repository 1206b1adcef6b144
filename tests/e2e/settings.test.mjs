import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startApp } from './webdriver.mjs';
import { pageSettled, waitForShell } from './shell-helpers.mjs';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-settings-'));
let app;

// Lets eased colour changes finish and the page paint before a screenshot.
const shot = async (name) => {
  await pageSettled(app);
  return app.screenshot(name);
};

const text = (selector) => app.exec(`return document.querySelector(${JSON.stringify(selector)})?.textContent ?? null`);
const clickButton = (label) => app.exec(
  `const b = [...document.querySelectorAll('button')].find((x) => x.textContent.trim() === arguments[0]);
   if (!b) return false; b.click(); return true;`, [label]);
const rootState = () => app.exec(`const r = document.documentElement, s = getComputedStyle(r);
  return { theme: r.getAttribute('data-theme'), accent: r.getAttribute('data-accent'),
    bg: s.getPropertyValue('--bg').trim(), accentColor: s.getPropertyValue('--accent').trim(),
    ink: s.getPropertyValue('--accent-ink').trim() };`);

before(async () => {
  app = await startApp({
    env: {
      XDG_DATA_HOME: path.join(dir, 'data'),
      GANTRIX_USER_INSTALLED_PROGRAMS: path.join(dir, 'none-user.json'),
      GANTRIX_SYSTEM_INSTALLED_PROGRAMS: path.join(dir, 'none-system.json'),
    },
  });
  await waitForShell(app);
  await app.exec('localStorage.clear(); window.__old = true; location.hash = "#/settings"; location.reload(); return null;');
  await waitForShell(app, 'return !window.__old && document.readyState === "complete" && !!document.querySelector(".app-shell .settings-page h1")');
});
after(async () => {
  await app?.quit();
  rmSync(dir, { recursive: true, force: true });
});

test('the settings page shows its cards and the version the core answers', async () => {
  assert.equal(await text('.settings-page h1'), 'Ustawienia');
  const cards = await app.exec(`return [...document.querySelectorAll('.settings-page .card h2')].map((h) => h.textContent)`);
  assert.deepEqual(cards, ['Wygląd', 'Uruchamianie i zamykanie', 'Aplikacja', 'Dane lokalne']);
  const version = await app.invoke('app_version');
  const expected = version.ok ? version.value : '...';
  await app.waitFor(`return document.querySelector('.settings-version')?.textContent === ${JSON.stringify(expected)}`);
  await shot('settings');
});

test('theme and accent choices reach the root attributes and the palette', async () => {
  // Without a saved theme the palette follows the system's preference.
  const prefersLight = await app.exec(`return matchMedia('(prefers-color-scheme: light)').matches`);
  let s = await rootState();
  assert.deepEqual([s.theme, s.accent, s.bg, s.accentColor],
    [null, 'green', ...(prefersLight ? ['#f6f4fb', '#146c48'] : ['#0d0b12', '#1f9464'])]);
  assert.ok(await clickButton('Ciemny'));
  s = await rootState();
  assert.deepEqual([s.theme, s.bg, s.accentColor, s.ink], ['dark', '#0d0b12', '#1f9464', '#03140c']);
  await shot('settings-dark-green');
  assert.ok(await clickButton('Jasny'));
  s = await rootState();
  assert.deepEqual([s.theme, s.accent, s.bg, s.accentColor, s.ink], ['light', 'green', '#f6f4fb', '#146c48', '#ffffff']);
  assert.ok(await clickButton('Fiolet'));
  s = await rootState();
  assert.deepEqual([s.accentColor, s.ink], ['#a855f7', '#1a0a29']);
  assert.ok(await clickButton('Butelkowa zieleń'));
  await shot('settings-light-green');
  // The entry page's own script sets the saved attributes under the page's security policy.
  await app.exec('window.__old = true; location.reload(); return null;');
  await waitForShell(app, 'return !window.__old && document.readyState === "complete" && !!document.querySelector(".settings-page h1")');
  s = await rootState();
  assert.deepEqual([s.theme, s.accent], ['light', 'green']);
  assert.ok(await clickButton('Ciemny'));
  assert.ok(await clickButton('Systemowy'));
  s = await rootState();
  assert.equal(s.theme, null);
});

test('clearing local data asks in the page dialog and removes only the editor keys', async () => {
  await app.exec(`localStorage.setItem('preset:ranks:p1', '[]'); localStorage.setItem('gantrix:lastUsed:hud', '{}');
    localStorage.setItem('gantrix.recentTools', '[]'); return null;`);
  assert.ok(await clickButton('Wyczyść lokalne presety'));
  await app.waitFor('return !!document.querySelector(".ask-modal")');
  assert.equal(await text('.ask-modal h2'), 'Wyczyścić lokalne dane?');
  assert.match(await text('.ask-modal-text'), /^Usunąć 2 lokalnie zapisanych/);
  await shot('settings-clear-question');
  assert.ok(await clickButton('Tak'));
  await app.waitFor(`return document.querySelector('.settings-page .status')?.textContent === 'Wyczyszczono 2 pozycji.'`);
  const left = await app.exec(`return [localStorage.getItem('preset:ranks:p1'), localStorage.getItem('gantrix:lastUsed:hud'),
    localStorage.getItem('gantrix.recentTools')]`);
  assert.deepEqual(left, [null, null, '[]']);
});

test('a failed uninstall shows the core text under the Application card', async () => {
  const answer = await app.invoke('uninstall_app');
  assert.equal(answer.ok, false);
  assert.ok(await clickButton('Usuń aplikację'));
  await app.waitFor('return !!document.querySelector(".ask-modal")');
  assert.equal(await text('.ask-modal h2'), 'Odinstalować aplikację?');
  assert.ok(await clickButton('Tak'));
  await app.waitFor(`return document.querySelector('.settings-page .error')?.textContent === ${JSON.stringify(answer.error)}`);
  await shot('settings-uninstall-error');
});
