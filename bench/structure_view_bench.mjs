// Opening and orbiting a 256 × 64 × 256 structure of mixed blocks in the structure editor, through
// the real web view (software GL here), timed by what reaches the X screen: from the click on the
// library card to the last change of the view's pixels (the whole structure shown), and the intervals
// between the view's changes on the screen while the camera orbits.
// Run from the repository root after scripts/build:
//   GANTRIX_EXE=$PWD/build/gantrix xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- node bench/structure_view_bench.mjs
import { result as report } from './result.mjs';
import { mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const e2e = (p) => import(pathToFileURL(path.join(root, 'tests', 'e2e', p)).href);
const ui = (p) => import(pathToFileURL(path.join(root, 'ui', p)).href);
const { startApp } = await e2e('webdriver.mjs');
const { screenFrames } = await import(pathToFileURL(path.join(root, 'bench', 'screen.mjs')).href);
const { shellReady } = await e2e('shell-helpers.mjs');
const { prepareVersion, startManifestServer } = await e2e('structure-fixtures.mjs');
const { BlockVolume } = await ui('src/pages/structures/lib/blockVolume.js');
const { writeSpongeSchematic } = await ui('src/pages/structures/lib/structureFiles.js');

const VERSION = '1.21.4';
const FRAMES = Number(process.env.STRUCTURE_BENCH_FRAMES || 30);
const OPENINGS = Number(process.env.STRUCTURE_BENCH_OPENINGS || 3);
// The screen is read this long from before each click; an opening must end well within it.
const OPEN_SECONDS = Number(process.env.STRUCTURE_BENCH_OPEN_SECONDS || 20);
const dir = mkdtempSync(path.join(tmpdir(), 'gx-stbench-'));
const data = path.join(dir, 'data');
prepareVersion(data, VERSION);

// Rolling terrain of stone, dirt and grass with towers of planks and glass, and stairs on top.
const v = new BlockVolume();
for (let x = 0; x < 256; x++) {
  for (let z = 0; z < 256; z++) {
    const h = 20 + Math.floor(12 * Math.sin(x / 17) + 10 * Math.cos(z / 23));
    for (let y = 0; y <= h; y++) v.set(x, y, z, y === h ? 'grass_block' : y > h - 4 ? 'dirt' : y % 7 ? 'stone' : 'cobblestone');
    if ((x * 7 + z * 13) % 97 === 0) for (let y = h + 1; y < Math.min(64, h + 30); y++) v.set(x, y, z, y % 3 ? 'oak_planks' : 'glass');
    else if ((x + z) % 11 === 0) v.set(x, h + 1, z, 'oak_stairs[facing=north,half=bottom]');
  }
}
v.set(0, 63, 0, 'bricks');
const lib = path.join(data, 'com.velmor.gantrix', 'structures');
mkdirSync(lib, { recursive: true });
writeFileSync(path.join(lib, 'teren.schem'), await writeSpongeSchematic(v, 3953));
console.log(`structure: 256 × 64 × 256, ${v.count().toLocaleString('en')} blocks`);

const manifest = await startManifestServer(dir, [{ id: VERSION, type: 'release' }]);
// Started by a user on a machine without a GPU render node, the program draws the page without
// accelerated compositing; under WebDriver it keeps compositing on (for screenshots), which here
// means software GL. Draw as the user's program does unless STRUCTURE_BENCH_COMPOSITED=1.
const gpu = (() => {
  try { return readdirSync('/dev/dri').some((n) => n.startsWith('renderD')); } catch { return false; }
})();
const composited = gpu || process.env.STRUCTURE_BENCH_COMPOSITED === '1';
console.log(`compositing: ${composited ? 'on' : 'off, as the program draws without a GPU'}`);
const app = await startApp({ env: { XDG_DATA_HOME: data, ...manifest.env, ...(composited ? {} : { WEBKIT_DISABLE_COMPOSITING_MODE: '1' }) } });
try {
  await app.waitFor(shellReady);
  await app.exec('location.hash = "#/schematics"; return null;');
  await app.waitFor(`return document.querySelector('.schematics-version')?.value === '${VERSION}' && !!document.querySelector('.schematic-card[data-file="teren.schem"]')`, 30000);
  // Columns of the screen through the page's content, where the editor's view opens.
  const columns = await app.exec(`const r = document.querySelector('.app-shell .content').getBoundingClientRect();
    return { x: [0.3, 0.5, 0.7].map((f) => Math.round(window.screenX + r.left + r.width * f)), y: Math.round(window.screenY + r.top + r.height * 0.25), height: Math.round(r.height * 0.5) };`);
  const epochOf = 'return performance.timeOrigin + performance.now();';
  const builtView = `const el = document.querySelector('.structure-viewport');
    return Number(el?.dataset.sections) > 0 && !el.dataset.building`;
  // One opening: the click on the card until the last change of the columns while the screen is read.
  const openOnce = async () => {
    const reader = await screenFrames(columns, OPEN_SECONDS, 1);
    const clickAt = await app.exec(`document.querySelector('.schematic-card[data-file="teren.schem"] .schematic-thumb').click(); ${epochOf}`);
    await app.waitFor(builtView, 300000);
    const screen = await reader.result;
    const last = screen.changes.at(-1);
    if (last === undefined) throw new Error('the view never reached the screen');
    const ms = screen.startEpochMs + last - clickAt;
    if (ms > (OPEN_SECONDS - 2) * 1000) throw new Error(`the opening took as long as the screen was read (${Math.round(ms)} ms)`);
    return { ms, changes: screen.changes.length, sample: screen.sampleMedianMs };
  };
  const toList = async () => {
    await app.exec(`document.querySelector('button[title="Wróć do listy budowli"]').click(); return null;`);
    await app.waitFor(`return !document.querySelector('.structure-editor') && !!document.querySelector('.schematic-card[data-file="teren.schem"]')`, 60000);
    await new Promise((r) => setTimeout(r, 1500));
  };
  const openings = [];
  for (let i = 0; i < OPENINGS; i++) {
    if (i) await toList();
    openings.push(await openOnce());
  }
  await app.cmd('POST', '/timeouts', { script: 600000 });
  await new Promise((r) => setTimeout(r, 1500));
  // The orbit: the camera moved a step every animation frame, as a user's drag moves it, while the
  // screen is read through the view; its frames are the intervals between the view's changes there.
  const view = await app.exec(`const r = document.querySelector('.structure-viewport').getBoundingClientRect();
    return { x: [0.3, 0.5, 0.7].map((f) => Math.round(window.screenX + r.left + r.width * f)), y: Math.round(window.screenY + r.top + r.height * 0.2), height: Math.round(r.height * 0.6) };`);
  const orbitSeconds = Math.max(5, FRAMES * 0.4);
  const reader = await screenFrames(view, orbitSeconds, 1);
  const orbit = await app.execAsync(`const done = arguments[arguments.length - 1];
    const el = document.querySelector('.structure-viewport');
    let f = el[Object.keys(el).find((k) => k.startsWith('__reactFiber$'))];
    let view = null;
    for (; f && !view; f = f.return) {
      const r = f.ref || (f.memoizedProps && f.memoizedProps.ref);
      if (r && typeof r === 'object' && r.current && typeof r.current.frame === 'function') view = r.current;
    }
    if (!view) { done({ error: 'no viewport' }); return; }
    const frames = [];
    let last = null;
    let a = 0;
    const startedAt = performance.timeOrigin + performance.now();
    const tick = (now) => {
      if (last !== null) frames.push(now - last);
      last = now;
      a += Math.PI / 90;
      view.frame([Math.cos(a), 0.8, Math.sin(a)]);
      if (frames.length < ${FRAMES}) requestAnimationFrame(tick);
      else done({ frames, startedAt, endedAt: performance.timeOrigin + performance.now(), sections: el.dataset.sections, coarse: el.dataset.coarseMs ?? null });
    };
    requestAnimationFrame(tick);`);
  if (orbit.error) throw new Error(orbit.error);
  const screen = await reader.result;
  // The changes while the camera moved (from the first step to the last frame's step), as intervals.
  // A frame read while it reaches the screen shows as two changes a sample apart: changes less than
  // SAME_FRAME_MS after the one before are one frame (the web view draws at most 60 a second).
  const SAME_FRAME_MS = 8;
  const times = [];
  for (const t of screen.changes.map((c) => screen.startEpochMs + c)) {
    if (t < orbit.startedAt || t > orbit.endedAt + 200) continue;
    if (!times.length || t - times.at(-1) >= SAME_FRAME_MS) times.push(t);
  }
  const shown = times.slice(1).map((t, i) => t - times[i]);
  if (shown.length < 3) throw new Error(`the orbit changed the screen ${times.length} times`);
  const median = (list) => { const s = [...list].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
  const p95 = (list) => { const s = [...list].sort((x, y) => x - y); return s[Math.floor(s.length * 0.95)]; };
  console.log(JSON.stringify({ openings, orbit: { page: orbit.frames.map(Math.round), screen: shown.map(Math.round), samples: screen.samples, sampleMedianMs: screen.sampleMedianMs } }));
  console.log(`sections: ${orbit.sections}`);
  if (orbit.coarse !== null) console.log(`coarse mesh for the moving camera: ${orbit.coarse} ms`);
  const open = median(openings.map((o) => o.ms));
  report(`structure view 256×64×256: click to the whole structure on the screen (median of ${openings.length})`, '< 2 s', `${(open / 1000).toFixed(2)} s`, open < 2000,
    `openings ${openings.map((o) => (o.ms / 1000).toFixed(2)).join(', ')} s (the first the program's first; the screen read every ${openings[0].sample.toFixed(1)} ms)`);
  report(`the same, orbit frame on the screen (median of ${shown.length})`, '≤ 33 ms', `${median(shown).toFixed(0)} ms (p95 ${p95(shown).toFixed(0)} ms)`, median(shown) <= 33,
    `the page's clock ${median(orbit.frames).toFixed(0)} ms (p95 ${p95(orbit.frames).toFixed(0)} ms) over ${orbit.frames.length} frames`);
} finally {
  await app.quit();
  manifest.fixture.proc.kill('SIGTERM');
  rmSync(dir, { recursive: true, force: true });
}
