// A start with a stored shop session while the shop holds its answer: the shell reaches the screen
// signed out once the session check's limit has passed, the check goes on beside it, and the shop's
// late answer signs the customer in without a restart.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startApp } from './webdriver.mjs';
import { startShop } from './shop-fixture.mjs';
import { screenImageOf, shareOf } from './pixels.mjs';
import { pageSettled, text, waitForShell } from './shell-helpers.mjs';
import { scaled, waitUntil } from './timing.mjs';

const dir = mkdtempSync(path.join(os.tmpdir(), 'gantrix-signed-in-start-'));
// The shop answers `/api/me` once this file exists.
const release = path.join(dir, 'release');
const customer = { id: 'c-held', email: 'ola.czeka@example.org', createdAt: '2026-01-01T00:00:00Z' };
const token = 'tok-held-e2e';
const keyringEntry = ['service', 'gantrix-shop', 'user', 'session-token'];

let shop;
let app;
before(async () => {
  shop = await startShop(dir, [
    { path: '/api/me', hold_until: 'release', body: JSON.stringify(customer), headers: { 'Content-Type': 'application/json' } },
  ]);
  execFileSync('secret-tool', ['store', '--label=gantrix shop session', ...keyringEntry], { input: token });
});
after(async () => {
  await app?.quit();
  shop?.proc.kill('SIGTERM');
  execFileSync('secret-tool', ['clear', ...keyringEntry]);
  rmSync(dir, { recursive: true, force: true });
});

const rgbOf = (css) => css.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);

test('a shop that holds its answer: the shell on the screen signed out after the limit, then the customer without a restart', async () => {
  app = await startApp({
    env: { XDG_DATA_HOME: path.join(dir, 'data'), ...shop.env },
  });
  await waitForShell(app, `return !!document.querySelector('.app-shell .dashboard-page .stat-tile')
    && performance.getEntriesByName('gantrix:shell-drawn').length > 0`);
  // The shop holds the one check the start sent, with the stored session.
  const asked = shop.requests().filter((r) => r.path === '/api/me');
  assert.equal(asked.length, 1);
  assert.equal(asked[0].headers.Authorization ?? asked[0].headers.authorization, `Bearer ${token}`);
  assert.equal(existsSync(release), false);
  // Drawn within moments of the page's start, not when the shop answers.
  const drawnMs = await app.exec(`return performance.getEntriesByName('gantrix:shell-drawn')[0].startTime`);
  assert.ok(drawnMs <= scaled(4000), `the shell was drawn ${Math.round(drawnMs)} ms after the page's start`);
  assert.equal(await text(app, '.sidebar-account-status'), 'Zaloguj się');
  assert.equal(await text(app, '.hero-banner h1'), 'Witaj');

  // On the screen: the sidebar and the dashboard's tiles in their own colour, which the loading
  // page (the window's background alone) does not show.
  await pageSettled(app);
  const colours = await app.exec(`return ['.sidebar', '.stat-tile', 'body'].map((s) => getComputedStyle(document.querySelector(s)).backgroundColor)`);
  const [sidebar, tile, page] = colours.map(rgbOf);
  assert.ok(Math.hypot(...sidebar.map((v, i) => v - page[i])) > 8, `the sidebar's colour ${colours[0]} stands apart from the page's ${colours[2]}`);
  for (const [selector, colour] of [['.sidebar', sidebar], ['.stat-tile', tile]]) {
    let share = 0;
    await waitUntil(async () => {
      const img = await screenImageOf(app, selector);
      share = img ? shareOf(img, colour, colour, 3) : 0;
      return share >= 0.5;
    }, 5000);
    assert.ok(share >= 0.5, `${selector} on the screen: ${(share * 100).toFixed(0)} % of it in ${colour}`);
  }
  await app.screenshot('signed-in-start-shop-held');

  // The shop answers: the same document shows the customer.
  await app.exec('window.__sameDocument = true; return null;');
  writeFileSync(release, '');
  await app.waitFor(`return document.querySelector('.sidebar-account-status')?.textContent === ${JSON.stringify(customer.email)}`);
  assert.equal(await text(app, '.hero-banner h1'), `Witaj, ${customer.email}`);
  assert.equal(await app.exec('return window.__sameDocument === true'), true);
  assert.equal(shop.requests().filter((r) => r.path === '/api/me').length, 1);
  await app.screenshot('signed-in-start-shop-answered');
});
