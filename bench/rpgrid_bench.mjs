// The resource-pack browser scrolling 5,000 texture cards in the real web view: a prepared game
// version of our own with 5,000 block textures, one pack on it, the grid scrolled a step every
// animation frame for 6 s, with two steps: a mouse wheel's (120 px a frame) and a fling's (the
// whole grid in 360 frames). Two clocks: the page's (the time between animation frames, and the
// frames it missed) and the screen's (a column of the grid read from the X screen as fast as it
// can be, each change of its pixels a frame the page delivered). The goal is judged on the frames
// that reached the screen, against the peer in the same run: the same scroll with the card boxes
// only, what the view's area costs whatever the cards show. After each pass of the grid every card
// in view must show its thumbnail.
// Run: GANTRIX_EXE=build/gantrix xvfb-run -a dbus-run-session -- node bench/rpgrid_bench.mjs
import { result as report } from './result.mjs';
import { screenFrames } from './screen.mjs';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startApp } from '../tests/e2e/webdriver.mjs';
import { shellReady } from '../tests/e2e/shell-helpers.mjs';
import { pngOf } from '../tests/e2e/png.mjs';

const COUNT = 5000;
const SECONDS = 6;
const FRAME_MS = 1000 / 60;
const WHEEL_STEP_PX = 120;
const here = path.dirname(fileURLToPath(import.meta.url));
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
  // The column the screen is read at: through the middle of the first column of cards, the height
  // of the grid's view, in screen pixels.
  const column = await app.exec(`const el = document.querySelector('.tpg-scroll');
    const r = el.getBoundingClientRect();
    const card = document.querySelector('.tpg-card[data-key]').getBoundingClientRect();
    return { x: Math.round(window.screenX + card.left + card.width / 2), y: Math.round(window.screenY + r.top), height: Math.round(r.height),
      entryTypes: (typeof PerformanceObserver !== 'undefined' && PerformanceObserver.supportedEntryTypes) || [] };`);
  console.log(`performance entry types of the web view: ${column.entryTypes.join(', ') || 'none'}`);
  // The peer's style hides everything inside the card boxes.
  const peerStyle = (on) => app.exec(`document.getElementById('rpgrid-peer')?.remove();
    if (arguments[0]) { const s = document.createElement('style'); s.id = 'rpgrid-peer'; s.textContent = '.tpg-card > * { visibility: hidden; }'; document.head.append(s); }
    document.querySelector('.tpg-scroll').scrollTop = 0;`, [on]);
  for (const stepPx of [WHEEL_STEP_PX, null]) {
    await peerStyle(false);
    const pass = await scroll(column, stepPx);
    const what = stepPx ? `a wheel step of ${pass.step} px a frame` : `a fling of ${pass.step} px a frame`;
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
    if (!thumbs.shown || thumbs.drawn !== thumbs.shown) throw new Error(`${what}: thumbnails drawn in ${thumbs.drawn} of ${thumbs.shown} cards in view`);
    if (!stepPx) await app.screenshot('rpgrid-bench');
    console.log(`${what}, ${composited ? 'composited' : 'without compositing (as without a GPU)'}: cards built at once ${pass.cards}, thumbnails drawn in ${thumbs.drawn} of ${thumbs.shown} cards in view`);
    show(`the grid, ${what}`, pass);
    await peerStyle(true);
    const peer = await scroll(column, stepPx);
    show(`card boxes only (peer), ${what}`, peer);
    const bound = 1.05 * peer.delivered.median;
    console.log(`frame time as delivered, ${what}: median ${pass.delivered.median.toFixed(1)} ms (goal ≤ 1.05 × ${peer.delivered.median.toFixed(1)} = ${bound.toFixed(1)}), p99 ${pass.delivered.p99.toFixed(1)} ms (goal ≤ 33); card boxes only ${peer.delivered.median.toFixed(1)} / ${peer.delivered.p99.toFixed(1)} ms`);
    const figure = (r) => `median ${r.delivered.median.toFixed(1)} ms, p99 ${r.delivered.p99.toFixed(1)} ms, ${r.delivered.dropped} of ${r.delivered.frames + r.delivered.dropped} frames missed; page's clock ${r.page.median.toFixed(1)} / ${r.page.p99.toFixed(1)} ms`;
    report(`texture browser scrolling 5,000 cards, ${what}${composited ? ' (composited)' : ''}`, 'median ≤ 1.05 × the card boxes alone, p99 ≤ 33 ms (frames on the screen)',
      `${figure(pass)} (${(pass.delivered.median / peer.delivered.median).toFixed(2)} ×)`, pass.delivered.median <= bound && pass.delivered.p99 <= 33, `card boxes only: ${figure(peer)}`);
  }
} finally {
  await app.quit();
  rmSync(dir, { recursive: true, force: true });
}

// One pass: the grid scrolled a step every animation frame for SECONDS while the screen column is
// read; the page's frame intervals, the delivered ones and the processor time of the pass.
async function scroll(column, stepPx) {
  const screen = await screenFrames(column, SECONDS + 2);
  const cpuBefore = processorTimes(app.driver.pid);
  const result = await app.execAsync(`const done = arguments[arguments.length - 1];
    const el = document.querySelector('.tpg-scroll');
    const gaps = [];
    let last = 0;
    const end = performance.now() + ${SECONDS * 1000};
    const step = ${stepPx ?? 'Math.round(Math.max(40, (el.scrollHeight - el.clientHeight) / 360))'};
    const frame = (t) => {
      if (last) gaps.push(t - last);
      last = t;
      el.scrollTop = el.scrollTop + step >= el.scrollHeight - el.clientHeight ? 0 : el.scrollTop + step;
      if (t < end) requestAnimationFrame(frame);
      else done({ gaps, step, cards: document.querySelectorAll('.tpg-card').length });
    };
    requestAnimationFrame(frame);`, [], 60000);
  const cpu = processorTimes(app.driver.pid, cpuBefore);
  const seen = await screen.result;
  const page = frameStats(result.gaps);
  console.log(`page's clock: ${page.frames} animation frames, median ${page.median.toFixed(1)} ms, p99 ${page.p99.toFixed(1)} ms, ${page.dropped} frames missed`);
  if (seen.changes.length < 3) throw new Error(`the screen changed only ${seen.changes.length} times at x=${column.x} y=${column.y}: the grid is not where it was looked for`);
  // Delivered frames: the times between changes on the screen while the page scrolled.
  const delivered = frameStats(seen.changes.slice(1).map((t, i) => t - seen.changes[i]));
  return { page, delivered, seen, cpu, step: result.step, cards: result.cards, load: loadAverage() };
}

function show(name, { page, delivered, seen, cpu, load }) {
  console.log(`${name}: screen: ${delivered.frames + 1} frames delivered, median ${delivered.median.toFixed(1)} ms, p99 ${delivered.p99.toFixed(1)} ms, ${delivered.dropped} frames missed (screen read every ${seen.sampleMedianMs.toFixed(2)} ms, p99 ${seen.sampleP99Ms.toFixed(2)} ms); page's clock ${page.frames} frames, median ${page.median.toFixed(1)} ms`);
  // Processor time per frame: what a frame costs, whatever else the machine is doing. The main
  // threads (the web process's lays out and paints, the program's takes each painted frame in and
  // draws it) are timed to the nanosecond by the scheduler.
  const per = (ms, n) => (ms / Math.max(1, n)).toFixed(1);
  console.log(`${name}: processor time per delivered frame: web process ${per(cpu.web, delivered.frames + 1)} ms, program ${per(cpu.program, delivered.frames + 1)} ms; main threads per page frame: web process ${per(cpu.webMain, page.frames)} ms, program ${per(cpu.programMain, page.frames)} ms (load average ${load})`);
}

// Median, p99 and missed frames (an interval of n frame times stands for n - 1 missed) of intervals.
function frameStats(gaps) {
  const sorted = [...gaps].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const dropped = gaps.reduce((n, g) => n + Math.max(0, Math.round(g / FRAME_MS) - 1), 0);
  return { frames: sorted.length, median: at(0.5), p99: at(0.99), dropped };
}

function loadAverage() {
  return readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
}

// Processor time (ms) of the web processes and of the program below pid, and of their main threads
// (from the scheduler's nanoseconds), less `since`.
function processorTimes(pid, since = { web: 0, program: 0, webMain: 0, programMain: 0 }) {
  const stats = new Map();
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      const close = stat.lastIndexOf(')');
      const f = stat.slice(close + 2).split(' ');
      const main = Number(readFileSync(`/proc/${d}/task/${d}/schedstat`, 'utf8').split(' ')[0]) / 1e6;
      stats.set(Number(d), { comm: stat.slice(stat.indexOf('(') + 1, close), ppid: Number(f[1]), ticks: Number(f[11]) + Number(f[12]), main });
    } catch { /* gone */ }
  }
  const below = (p) => { for (let q = stats.get(p)?.ppid; q; q = stats.get(q)?.ppid) if (q === pid) return true; return false; };
  const tick = 1000 / 100;
  const out = { web: 0, program: 0, webMain: 0, programMain: 0 };
  for (const [p, st] of stats) {
    if (!below(p)) continue;
    if (st.comm.startsWith('WebKitWebProces')) {
      out.web += st.ticks * tick;
      out.webMain += st.main;
    } else if (st.comm === 'gantrix') {
      out.program += st.ticks * tick;
      out.programMain += st.main;
    }
  }
  return { web: out.web - since.web, program: out.program - since.program, webMain: out.webMain - since.webMain, programMain: out.programMain - since.programMain };
}
