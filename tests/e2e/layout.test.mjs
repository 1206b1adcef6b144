// Every page at the restored window size: no text cut off by its box, no pill or button label
// broken over two lines.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startLocalServer, stopLocalServer } from './local-server.mjs';
import { pause } from './shell-helpers.mjs';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-layout-'));
let ctx;
const app = () => ctx.app;

before(async () => {
  ctx = await startLocalServer(dir);
});

after(async () => {
  await stopLocalServer(dir, ctx);
});

// Runs in the page: the texts a user cannot read whole. A box that hides overflow and holds more
// than it shows, a label ending in an ellipsis, and one-line labels (pills, buttons, tabs) that wrap.
const findCut = `
  const shell = document.querySelector('.app-shell .content');
  const out = [];
  const visible = (el) => {
    const r = el.getBoundingClientRect();
    if (r.width < 1 || r.height < 1) return false;
    const s = getComputedStyle(el);
    return s.visibility !== 'hidden' && s.display !== 'none';
  };
  const ownText = (el) => [...el.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join('').trim();
  const hides = (v) => v === 'hidden' || v === 'clip';
  // Line boxes of the element's own text: rects whose tops lie within half a line are one line.
  const lines = (el) => {
    const tops = [];
    for (const n of el.childNodes) {
      if (n.nodeType !== 3 || !n.textContent.trim()) continue;
      const range = document.createRange();
      range.selectNodeContents(n);
      for (const r of range.getClientRects()) if (r.width > 0) tops.push(r.top);
    }
    const half = parseFloat(getComputedStyle(el).fontSize) / 2;
    tops.sort((a, b) => a - b);
    return tops.filter((t, i) => i === 0 || t - tops[i - 1] > half).length;
  };
  // A one-line label whose content box is taller than a line and a half (an icon pushed to a line of its own).
  const tall = (el, s) => {
    const line = parseFloat(s.lineHeight) || parseFloat(s.fontSize) * 1.3;
    const content = el.clientHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom);
    return content > line * 1.6;
  };
  for (const el of shell.querySelectorAll('*')) {
    if (!visible(el) || el.closest('svg, canvas, .cm-editor, .react-flow, textarea, select, input, [contenteditable]')) continue;
    const text = (el.textContent || '').trim();
    if (!text) continue;
    const s = getComputedStyle(el);
    const own = ownText(el);
    const cutX = (hides(s.overflowX) || s.textOverflow === 'ellipsis') && el.scrollWidth > el.clientWidth + 1;
    const cutY = hides(s.overflowY) && el.scrollHeight > el.clientHeight + 1;
    const oneLine = el.matches('.badge, .chip, .tab, button') && own !== '' && (lines(el) > 1 || (el.matches('.badge, .chip') && tall(el, s)));
    if (cutX || cutY || oneLine) {
      out.push({ what: cutX ? 'cut across' : cutY ? 'cut below' : 'wraps', text: text.slice(0, 80),
        cls: String(el.className || el.tagName) });
    }
  }
  return out;`;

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
    await pause(600);
    const cut = await app().exec(findCut);
    for (const c of cut) found.push({ page: hash, ...c });
    await app().screenshot(`layout-${hash.replace(/[^a-z0-9]+/gi, '_')}`);
  }
  assert.deepEqual(found, []);
});
