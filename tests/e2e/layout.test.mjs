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

// The text of every slot label against the corner marks of its slot (×, move, rotation): the
// label's glyph boxes must not meet them, and the label must fit its slot.
const slotOverlaps = (scope) => app().exec(`const out = { checked: 0, bad: [] };
  const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  for (const cell of document.querySelectorAll(arguments[0] + ' .slot-cell')) {
    const text = cell.querySelector('.slot-text');
    const icons = [...cell.querySelectorAll('.slot-remove-btn, .slot-pickup-btn, .slot-rotation')];
    if (!text || !text.textContent.trim() || !icons.length) continue;
    out.checked += 1;
    const range = document.createRange();
    range.selectNodeContents(text);
    const glyphs = [...range.getClientRects()].filter((r) => r.width > 0 && r.height > 0);
    for (const icon of icons) {
      const b = icon.getBoundingClientRect();
      if (glyphs.some((g) => meet(g, b))) out.bad.push({ slot: cell.dataset.slot, text: text.textContent, icon: icon.className });
    }
    if (text.scrollHeight > text.clientHeight + 1 || text.scrollWidth > text.clientWidth + 1) out.bad.push({ slot: cell.dataset.slot, text: text.textContent, cut: true });
  }
  return out;`, [scope]);

test('at 1280 by 800 the slot labels of the server menu and the islands editor stay clear of their slot buttons', async () => {
  assert.deepEqual(await app().exec('return [window.innerWidth, window.innerHeight]'), [1280, 800]);
  for (const [hash, scope] of [['#/menu', '.server-menu-page'], ['#/islands', '.islands-page .island-screen']]) {
    await app().exec(`location.hash = ${JSON.stringify(hash)}; return null;`);
    await app().waitFor(`return [...document.querySelectorAll(${JSON.stringify(`${scope} .slot-cell`)})].some((c) => c.querySelector('.slot-text') && c.querySelector('button'))`, 30000);
    await app().exec('const c = document.querySelector(".app-shell .content"); if (c) c.scrollTop = 0; return null;');
    await pageSettled(app());
    const { checked, bad } = await slotOverlaps(scope);
    assert.ok(checked > 0, `${hash}: no labelled slot with a button was measured`);
    assert.deepEqual(bad, [], hash);
    await app().screenshot(`layout-slots-${hash.replace(/[^a-z0-9]+/gi, '')}`);
  }
});
