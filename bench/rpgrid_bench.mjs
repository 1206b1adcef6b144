// The resource-pack browser scrolling 5,000 texture cards in the real web view: a prepared game
// version of our own with 5,000 block textures, one pack on it, the grid scrolled a step every
// animation frame for 6 s while the page records the time between frames; then every card in view
// must show its thumbnail.
// Run: GANTRIX_EXE=build/gantrix xvfb-run -a dbus-run-session -- node bench/rpgrid_bench.mjs
import { result as report } from './result.mjs';
import { mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startApp } from '../tests/e2e/webdriver.mjs';
import { shellReady } from '../tests/e2e/shell-helpers.mjs';
import { pngOf } from '../tests/e2e/png.mjs';

const COUNT = 5000;
const dir = mkdtempSync(path.join(tmpdir(), 'gx-rpgrid-'));
const data = path.join(dir, 'data');
const version = path.join(data, 'com.velmor.gantrix', 'mc-assets', 'bench');
const game = path.join(version, 'assets', 'minecraft');
const write = (rel, content) => {
  mkdirSync(path.dirname(path.join(version, rel)), { recursive: true });
  writeFileSync(path.join(version, rel), content);
};
write('.complete', 'ok');
write('_files.json', JSON.stringify({ item_definitions: false, files: {} }));
write('version.json', JSON.stringify({ id: 'bench', pack_version: { resource: 46 } }));
mkdirSync(path.join(game, 'particles'), { recursive: true });
mkdirSync(path.join(game, 'models', 'block'), { recursive: true });
for (let i = 0; i < 100; i++) write(`assets/minecraft/blockstates/b${i}.json`, '{"variants":{}}');
// Distinct names (no series, no variant groups) so that every texture is its own card.
for (let i = 0; i < COUNT; i++) {
  const name = `tex${String.fromCharCode(97 + (i % 26))}${i.toString(36)}x`;
  write(`assets/minecraft/textures/block/${name}.png`, pngOf(16, 16, (x, y) => [(i * 7 + x * 9) % 256, (i * 13 + y * 5) % 256, (i * 3) % 256, 255]));
}

// Started by a user on a machine without a GPU render node, the program draws the page without
// accelerated compositing; under WebDriver it keeps compositing on (for screenshots), which here
// means software GL. Draw as the user's program does unless RPGRID_BENCH_COMPOSITED=1.
const gpu = (() => {
  try { return readdirSync('/dev/dri').some((n) => n.startsWith('renderD')); } catch { return false; }
})();
const composited = gpu || process.env.RPGRID_BENCH_COMPOSITED === '1';
const app = await startApp({ env: { XDG_DATA_HOME: data, ...(composited ? {} : { WEBKIT_DISABLE_COMPOSITING_MODE: '1' }) } });
try {
  await app.waitFor(shellReady);
  const r = await app.execAsync(`const done = arguments[arguments.length - 1];
    const core = window.__GANTRIX__;
    (async () => {
      const dir = await core.invoke('rp_pack_dir', { id: 'bench-1' });
      await core.invoke('rp_write_pack_meta', { packDir: dir, description: 'Bench', packFormat: 46, packFormatMinor: null });
      await core.invoke('save_texture_pack', { pack: { id: 'bench-1', name: 'Bench', local_path: dir, base_version: 'bench' } });
      localStorage.setItem('gantrix.texturepack.last', 'bench-1');
      location.hash = '#/resourcepack';
    })().then(() => done(true), (e) => done(String(e)));`);
  if (r !== true) throw new Error(r);
  await app.waitFor(`return document.querySelector('.tpb-count')?.textContent.startsWith('${COUNT} tekstur') && !document.querySelector('.tpb-busy')`, 180000);
  // RPGRID_BENCH_CSS: extra style rules put into the page before scrolling, to compare variants.
  if (process.env.RPGRID_BENCH_CSS) {
    await app.exec(`const s = document.createElement('style'); s.textContent = arguments[0]; document.head.append(s);`, [process.env.RPGRID_BENCH_CSS]);
  }
  const result = await app.execAsync(`const done = arguments[arguments.length - 1];
    const el = document.querySelector('.tpg-scroll');
    const gaps = [];
    let last = 0;
    const end = performance.now() + 6000;
    const step = Math.max(40, (el.scrollHeight - el.clientHeight) / 360);
    const frame = (t) => {
      if (last) gaps.push(t - last);
      last = t;
      el.scrollTop = el.scrollTop + step >= el.scrollHeight - el.clientHeight ? 0 : el.scrollTop + step;
      if (t < end) requestAnimationFrame(frame);
      else done({ gaps, cards: document.querySelectorAll('.tpg-card').length });
    };
    requestAnimationFrame(frame);`, [], 60000);
  // The thumbnails were drawn while scrolling: every card in view, two frames after the last step,
  // shows an opaque texture pixel in the middle of its canvas.
  const thumbs = await app.execAsync(`const done = arguments[arguments.length - 1];
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const view = document.querySelector('.tpg-scroll').getBoundingClientRect();
      const shown = [...document.querySelectorAll('.tpg-card[data-key] canvas.tpg-atlas')].filter((c) => {
        const r = c.getBoundingClientRect();
        return r.top >= view.top && r.bottom <= view.bottom;
      });
      const drawn = shown.filter((c) => c.getContext('2d').getImageData(c.width >> 1, c.height >> 1, 1, 1).data[3] === 255);
      done({ shown: shown.length, drawn: drawn.length });
    }));`);
  if (!thumbs.shown || thumbs.drawn !== thumbs.shown) throw new Error(`thumbnails drawn in ${thumbs.drawn} of ${thumbs.shown} cards in view`);
  await app.screenshot('rpgrid-bench');
  const sorted = [...result.gaps].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  console.log(`${composited ? 'composited' : 'without compositing (as without a GPU)'}: frames ${sorted.length}, cards built at once ${result.cards}, thumbnails drawn in ${thumbs.drawn} of ${thumbs.shown} cards in view`);
  console.log(`frame time median ${at(0.5).toFixed(1)} ms (goal ≤ 16.7), p99 ${at(0.99).toFixed(1)} ms (goal ≤ 33)`);
  report(`texture browser scrolling 5,000 cards${composited ? ' (composited)' : ''}`, 'median ≤ 16.7 ms, p99 ≤ 33 ms', `median ${at(0.5).toFixed(1)} ms, p99 ${at(0.99).toFixed(1)} ms`, at(0.5) <= 16.7 && at(0.99) <= 33);
} finally {
  await app.quit();
  rmSync(dir, { recursive: true, force: true });
}
