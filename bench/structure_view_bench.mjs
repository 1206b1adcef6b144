// Orbiting a 256 × 64 × 256 structure of mixed blocks in the structure editor, through the real
// web view (software GL here): the time of the whole mesh build and the frame times of an orbit.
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
const { shellReady } = await e2e('shell-helpers.mjs');
const { prepareVersion, startManifestServer } = await e2e('structure-fixtures.mjs');
const { BlockVolume } = await ui('src/pages/structures/lib/blockVolume.js');
const { writeSpongeSchematic } = await ui('src/pages/structures/lib/structureFiles.js');

const VERSION = '1.21.4';
const FRAMES = Number(process.env.STRUCTURE_BENCH_FRAMES || 30);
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
  await app.exec(`document.querySelector('.schematic-card[data-file="teren.schem"] .schematic-thumb').click(); return null;`);
  // Sections appear as a large volume is built in slices; the view is whole once it is not building.
  await app.waitFor(`const el = document.querySelector('.structure-viewport');
    return Number(el?.dataset.sections) > 0 && !el.dataset.building`, 300000);
  await app.cmd('POST', '/timeouts', { script: 600000 });
  await app.exec(`const done = (r) => { window.__bench = r; };
    // The viewport's operations, through its ref on the React fibre.
    const el = document.querySelector('.structure-viewport');
    let f = el[Object.keys(el).find((k) => k.startsWith('__reactFiber$'))];
    let view = null;
    for (; f && !view; f = f.return) {
      const r = f.ref || (f.memoizedProps && f.memoizedProps.ref);
      if (r && typeof r === 'object' && r.current && typeof r.current.frame === 'function') view = r.current;
    }
    if (!view) { done({ error: 'no viewport' }); return; }
    const builds = [];
    // A rebuild of a large volume runs in slices: it ends when the view stops building.
    const whole = () => new Promise((resolve) => { const look = () => (el.dataset.building ? setTimeout(look, 5) : resolve()); look(); });
    (async () => {
    for (let i = 0; i < 5; i++) { const t = performance.now(); view.rebuild(); await whole(); builds.push(performance.now() - t); }
    const frames = [];
    let last = null;
    let a = 0;
    const tick = (now) => {
      if (last !== null) frames.push(now - last);
      last = now;
      a += Math.PI / 90;
      view.frame([Math.cos(a), 0.8, Math.sin(a)]);
      window.__benchFrames = frames.length;
      if (frames.length < FRAMES) requestAnimationFrame(tick);
      else done({ builds, frames, sections: document.querySelector('.structure-viewport').dataset.sections, coarse: document.querySelector('.structure-viewport').dataset.coarseMs ?? null, multisampled: document.querySelector('.structure-viewport').dataset.multisampled !== '0' });
    };
    setTimeout(() => requestAnimationFrame(tick), 0);
    })(); return null;`.replace('FRAMES', String(FRAMES)));
  const result = await app.waitFor('return window.__bench || null', 1800000);
  if (result.error) throw new Error(result.error);
  const median = (list) => { const s = [...list].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
  const p95 = (list) => { const s = [...list].sort((x, y) => x - y); return s[Math.floor(s.length * 0.95)]; };
  console.log(`sections: ${result.sections}`);
  console.log(`whole mesh build (rebuild of every section until the view is whole, median of ${result.builds.length}): ${median(result.builds).toFixed(0)} ms (goal < 2000 ms)`);
  if (result.coarse !== null) console.log(`coarse mesh for the moving camera (built after the rebuild): ${result.coarse} ms`);
  console.log(`multisampling: ${result.multisampled ? 'on' : 'off (the renderer was made again once found to be without a GPU)'}`);
  console.log(`orbit frame time: median ${median(result.frames).toFixed(1)} ms, p95 ${p95(result.frames).toFixed(1)} ms over ${result.frames.length} frames (goal median ≤ 33 ms)`);
  report(`structure view 256×64×256: whole mesh in the web view (median of ${result.builds.length})`, '< 2 s', `${(median(result.builds) / 1000).toFixed(2)} s`, median(result.builds) < 2000,
    `runs ${result.builds.map((ms) => (ms / 1000).toFixed(2)).join(', ')} s`);
  report('the same, median orbit frame', '≤ 33 ms', `${median(result.frames).toFixed(0)} ms (p95 ${p95(result.frames).toFixed(0)} ms)`, median(result.frames) <= 33);
} finally {
  await app.quit();
  manifest.fixture.proc.kill('SIGTERM');
  rmSync(dir, { recursive: true, force: true });
}
