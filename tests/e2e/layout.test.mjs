// Every page at the restored window size: no text cut off by its box, no pill or button label
// broken over two lines.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startLocalServer, stopLocalServer } from './local-server.mjs';
import { cutTexts, pageSettled } from './shell-helpers.mjs';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-layout-'));
let ctx;
const app = () => ctx.app;

before(async () => {
  ctx = await startLocalServer(dir);
});

after(async () => {
  await stopLocalServer(dir, ctx);
});



test('no page at 1280 by 800 cuts a text', async () => {
  assert.deepEqual(await app().exec('return [window.innerWidth, window.innerHeight]'), [1280, 800]);
  const routes = await app().exec(`return [...new Set([...document.querySelectorAll('a[href^="#/"]')]
    .map((a) => a.getAttribute('href')))].filter((h) => !h.startsWith('#/dev'))`);
  for (const r of ['#/', '#/servers', '#/settings', '#/shop', '#/resourcepack', '#/schematics', '#/ecosystem', '#/tools']) {
    if (!routes.includes(r)) routes.push(r);
  }
  const found = [];
  for (const hash of routes) {
    await app().exec(`location.hash = ${JSON.stringify(hash)}; return null;`);
    await app().waitFor(`return location.hash === ${JSON.stringify(hash)} && !!document.querySelector('.app-shell .content h1, .app-shell .content h2')
      && ![...document.querySelectorAll('.app-shell .content .muted')].some((e) => e.textContent === 'Ładowanie...')`, 30000);
    await pageSettled(app());
    const cut = await cutTexts(app());
    for (const c of cut) found.push({ page: hash, ...c });
    await app().screenshot(`layout-${hash.replace(/[^a-z0-9]+/gi, '_')}`);
  }
  assert.deepEqual(found, []);
});
