// The mob editor at the document limits (1,000 bones of 10 boxes), in the real program started as a
// user starts it (no WebDriver; the measuring script runs in its page through the developer script
// hook): the time from the click on the mob's card to the editor drawn with every box, and of one
// edit (a box's position typed) until the frame after the editor has drawn it, the median of 9. Also
// the compatibility check of 4,000 long strips beside 6,000 tiles in Node, its first run in a fresh
// process.
// Run: bench/run (it builds first and provides a display), or after scripts/build:
//   GANTRIX_EXE=$PWD/build/gantrix xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- node bench/mob_editor_bench.mjs
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { runPageScript } from '../tests/e2e/page-script.mjs';
import { result as report } from './result.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const ui = (p) => import(pathToFileURL(path.join(root, 'ui', p)).href);
const e2e = (p) => import(pathToFileURL(path.join(root, 'tests', 'e2e', p)).href);
const exe = process.env.GANTRIX_EXE;
const EDITS = 9;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;

// The check in a fresh Node process, so that its first run is measured as a new editor's worker
// meets it.
if (process.argv[2] === '--check') {
  const { checkMob } = await ui('src/kits/mobs/mobKit.js');
  const { stripsAndTiles } = await ui('src/kits/mobs/__tests__/largeMobs.js');
  const mob = stripsAndTiles();
  const runs = [];
  let error = null;
  let overlaps = null;
  for (let i = 0; i < 3 && !error; i++) {
    const t = performance.now();
    try {
      overlaps = checkMob(mob).filter((it) => it.fix === 'overlaps').length;
    } catch (e) {
      error = `${e.name}: ${e.message}`;
    }
    runs.push(performance.now() - t);
  }
  console.log(JSON.stringify({ runs, error, overlaps }));
  process.exit(0);
}

{
  const out = spawnSync(process.execPath, [fileURLToPath(import.meta.url), '--check'], { encoding: 'utf8' });
  const r = JSON.parse(out.stdout.trim().split('\n').pop());
  console.log(`checkMob, 4,000 strips and 6,000 tiles: runs ${r.runs.map((x) => x.toFixed(0)).join(', ')} ms${r.error ? `, ${r.error}` : ''}`);
  const ok = !r.error && r.overlaps === 0 && r.runs[0] <= 2000;
  report('checkMob on 4,000 strips beside 6,000 tiles (Node, first run)', '≤ 2 s, no error, no overlap', r.error ? `failed after ${seconds(r.runs[0])}: ${r.error}` : `${seconds(r.runs[0])}${r.overlaps ? ', overlaps reported' : ''}`, ok);
}

if (!exe) {
  console.log('GANTRIX_EXE is not set: the editor rows need the built program.');
  process.exit(0);
}

// A pack of the prepared test version holding the mob, as the program keeps its packs.
const work = mkdtempSync(path.join(os.tmpdir(), 'gantrix-mobbench-'));
const { prepareGameVersion } = await e2e('game-version.mjs');
const { pngOf } = await e2e('png.mjs');
const { boneLimitMob } = await ui('src/kits/mobs/__tests__/largeMobs.js');
const { serializeMob } = await ui('src/kits/mobs/mobDocument.js');
const { data, appData } = prepareGameVersion(work);
const packDir = path.join(appData, 'texture-packs', 'duzy');
const mob = boneLimitMob();
const put = (rel, content) => { mkdirSync(path.dirname(path.join(packDir, rel)), { recursive: true }); writeFileSync(path.join(packDir, rel), content); };
put('pack.mcmeta', JSON.stringify({ pack: { pack_format: 46, description: 'duzy' } }));
put(`assets/tessarin/mobs/${mob.id}.json`, serializeMob(mob));
put(`assets/tessarin/textures/entity/${mob.id}.png`, pngOf(mob.texture.width, mob.texture.height, (x, y) => [(x * 7) & 255, (y * 5) & 255, 120, 255]));
writeFileSync(path.join(appData, 'texture_packs.json'), JSON.stringify({ packs: [{ id: 'duzy', name: 'Duży', local_path: packDir, base_version: 'e2e' }] }));
const cubes = mob.bones.reduce((n, b) => n + b.cubes.length, 0);
const middle = mob.bones[Math.floor(mob.bones.length / 2)].cubes[0];
console.log(`mob: ${mob.bones.length} bones, ${cubes} boxes, ${serializeMob(mob).length.toLocaleString('en')} bytes`);

// The page's side: open the pack's mob from its card, then type box positions.
const script = `
  const until = async (what, test, ms = 900000) => {
    const end = performance.now() + ms;
    for (;;) {
      const v = test();
      if (v) return v;
      if (performance.now() > end) throw new Error('no ' + what);
      await new Promise((r) => setTimeout(r, 5));
    }
  };
  // The frame after every task the change queued (effects included) has run.
  const drawn = async () => {
    await new Promise((r) => requestAnimationFrame(r));
    await new Promise((r) => setTimeout(r, 0));
    await new Promise((r) => requestAnimationFrame(r));
  };
  const button = (text) => [...document.querySelectorAll('button')].find((b) => b.textContent.includes(text) && !b.disabled);
  location.hash = '#/resourcepack';
  (await until('mob tool', () => button('Kreator mobów'))).click();
  const card = await until('mob card', () => document.querySelector('.tpg-card[data-key="mob|${mob.id}"]'));
  const meshes = () => Number(document.querySelector('.mob-editor .mob-viewport')?.dataset.meshes ?? -1);
  const t0 = performance.now();
  card.click();
  // The outliner holds every row (those in view drawn), the 3D view every box.
  await until('editor', () => document.querySelector('.mob-editor .me-tree')?.dataset.rows === '${mob.bones.length + cubes}'
    && document.querySelector('.mob-editor .me-tree-row.cube') && meshes() === ${cubes});
  await drawn();
  const open = performance.now() - t0;
  // One box of a bone in the middle, its x typed again and again: the outliner scrolled to its row.
  const outliner = document.querySelector('.mob-editor .me-outliner');
  outliner.scrollTop = outliner.scrollHeight / 2;
  const row = await until('middle row', () => document.querySelector('.mob-editor .me-tree-row.cube[data-cube="${middle.id}"]'));
  row.click();
  await drawn();
  const field = await until('position field', () => document.querySelector('.me-section input[aria-label="Położenie x"]'));
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  const edits = [];
  for (let i = 0; i < ${EDITS}; i++) {
    await new Promise((r) => setTimeout(r, 700));
    await drawn();
    const t = performance.now();
    setValue.call(field, String(100 + i));
    field.dispatchEvent(new Event('input', { bubbles: true }));
    await drawn();
    edits.push(performance.now() - t);
  }
  // The check of the last edit, off the page's thread: the longest the page did not answer meanwhile.
  let last = performance.now();
  let stall = 0;
  const beat = setInterval(() => { const now = performance.now(); stall = Math.max(stall, now - last); last = now; }, 10);
  const t1 = performance.now();
  [...document.querySelectorAll('.me-panels button')].find((b) => b.textContent.trim() === 'Mob').click();
  await until('check', () => document.querySelector('.me-issue') && !document.querySelector('.me-issue.muted')
    && ![...document.querySelectorAll('.mob-editor p.muted')].some((e) => e.textContent === 'Sprawdzam zmiany…'));
  clearInterval(beat);
  const check = { ms: performance.now() - t1, stall, issues: [...document.querySelectorAll('.me-issue')].map((e) => e.textContent.slice(0, 60)) };
  return { open, edits, value: field.value, check };
`;

const runInPage = (script, timeoutMs = 1200000) => runPageScript({ exe, script, env: { XDG_DATA_HOME: data }, timeoutMs });

try {
  const r = await runInPage(script);
  console.log(JSON.stringify({ open_ms: Math.round(r.open), edits_ms: r.edits.map(Math.round), field: r.value }));
  console.log(`check of the last edit shown after ${Math.round(r.check.ms)} ms; the page's longest pause meanwhile ${Math.round(r.check.stall)} ms; ${JSON.stringify(r.check.issues)}`);
  const edit = median(r.edits);
  report('mob editor at the document limits: one edit', '≤ 300 ms', `${Math.round(edit)} ms (median of ${EDITS}, longest ${Math.round(Math.max(...r.edits))} ms)`, edit <= 300);
  report('mob editor at the document limits: open', '≤ 2 s', seconds(r.open), r.open <= 2000);
} finally {
  rmSync(work, { recursive: true, force: true });
}
