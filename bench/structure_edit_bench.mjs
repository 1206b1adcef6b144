// A 384 × 128 × 384 structure (about 7 million blocks of 40 kinds, full and non-full ones mixed
// through the volume as glass, leaves, slabs and posts are in a real build, 4,000 chests with items)
// in the structure editor of the real program, started as a user starts it (no WebDriver; the
// measuring script runs in its page through the dev script hook): the first frame after opening and
// the longest time the page did not answer meanwhile (medians of STRUCTURE_EDIT_BENCH_OPENINGS
// openings, default 5), the web process's peak over a turn, its undo and a save against the opened
// view, a turn of the whole structure and its undo with the web process's growth (of
// STRUCTURE_EDIT_BENCH_TURNS, 5), and one placed block and its undo (median of
// STRUCTURE_EDIT_BENCH_CLICKS, default 20), one block placed on the ground outside the structure's
// bounds (as many times, each undone), blocks placed on the ground beyond the grid (as many, half of
// them 20 cells or more beyond the edge, half growing the bounds past the grid's spare), the longest
// pause during a turn and its undo, the turn and its undo beside two busy processes of the bench's
// own, and the web process after leaving the editor (after a collection) against before opening it.
// Run: bench/run, or from the repository root after scripts/build:
//   GANTRIX_EXE=$PWD/build/gantrix xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- node bench/structure_edit_bench.mjs
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { runPageScript } from '../tests/e2e/page-script.mjs';
import { settledMemory } from '../tests/e2e/view-sessions.mjs';
import { result as report } from './result.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const e2e = (p) => import(pathToFileURL(path.join(root, 'tests', 'e2e', p)).href);
const ui = (p) => import(pathToFileURL(path.join(root, 'ui', p)).href);
const { prepareVersion, startManifestServer, structureEditorPrelude } = await e2e('structure-fixtures.mjs');
const { pngOf } = await e2e('png.mjs');
const { BlockVolume, positionKey } = await ui('src/pages/structures/lib/blockVolume.js');
const { writeSpongeSchematic } = await ui('src/pages/structures/lib/structureFiles.js');
const { nbtTag } = await ui('src/pages/structures/lib/nbt.js');

const exe = process.env.GANTRIX_EXE;
const VERSION = '1.21.4';
const CLICKS = Number(process.env.STRUCTURE_EDIT_BENCH_CLICKS || 20);
// STRUCTURE_EDIT_BENCH_ONLY=memory: the opening and the leaving alone, with nothing edited between.
const MEMORY_ONLY = process.env.STRUCTURE_EDIT_BENCH_ONLY === 'memory';
// Openings of the structure, and turns with their undo (idle, then beside busy processes): medians.
const OPENINGS = MEMORY_ONLY ? 1 : Number(process.env.STRUCTURE_EDIT_BENCH_OPENINGS || 5);
const TURNS = Number(process.env.STRUCTURE_EDIT_BENCH_TURNS || 5);
const work = mkdtempSync(path.join(os.tmpdir(), 'gx-stedit-'));
const data = path.join(work, 'data');
prepareVersion(data, VERSION);

function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), a | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The bench's own blocks that are not full: shapes of one or two boxes (x, y, z from and to in
// sixteenths) or a cube whose texture has holes (leaves).
const PARTS = {
  bench_slab: [[0, 0, 0, 16, 8, 16]],
  bench_top_slab: [[0, 8, 0, 16, 16, 16]],
  bench_post: [[6, 0, 6, 10, 16, 10]],
  bench_pane: [[7, 0, 0, 9, 16, 16]],
  bench_wall: [[4, 0, 4, 12, 16, 12]],
  bench_carpet: [[0, 0, 0, 16, 1, 16]],
  bench_stair: [[0, 0, 0, 16, 8, 16], [0, 8, 8, 16, 16, 16]],
  bench_table: [[0, 14, 0, 16, 16, 16], [6, 0, 6, 10, 14, 10]],
  bench_lantern: [[5, 0, 5, 11, 7, 11], [6, 7, 6, 10, 9, 10]],
  bench_leaves: 'holes',
  bench_birch_leaves: 'holes',
  bench_vines: 'holes',
};
function writeParts(dir) {
  const game = path.join(dir, 'com.velmor.gantrix', 'mc-assets', VERSION, 'assets', 'minecraft');
  const write = (rel, content) => { mkdirSync(path.dirname(path.join(game, rel)), { recursive: true }); writeFileSync(path.join(game, rel), content); };
  Object.entries(PARTS).forEach(([name, shape], n) => {
    const holes = shape === 'holes';
    write(`textures/block/${name}.png`, pngOf(16, 16, (x, y) => [40 + n * 15, 140, 60, holes && (x * 3 + y * 5) % 4 === 0 ? 0 : 255]));
    const boxes = holes ? [[0, 0, 0, 16, 16, 16]] : shape;
    const elements = boxes.map(([x0, y0, z0, x1, y1, z1]) => ({
      from: [x0, y0, z0], to: [x1, y1, z1],
      faces: Object.fromEntries(['down', 'up', 'north', 'south', 'west', 'east'].map((f) => [f, { texture: '#all' }])),
    }));
    write(`models/block/${name}.json`, JSON.stringify({ elements, textures: { all: `block/${name}` } }));
    write(`blockstates/${name}.json`, JSON.stringify({ variants: { '': { model: `block/${name}` } } }));
  });
}
writeParts(data);

// Layered ground of 26 full kinds under grass with the 13 that are not full mixed all through it
// (one block in ten), blocks scattered above it, and 4,000 chests with items (40 kinds in all).
function makeVolume() {
  const rnd = random(42);
  const [W, H, L] = [384, 128, 384];
  const fillers = Array.from({ length: 20 }, (_, i) => `e2e_filler_${20 + i}`);
  const ground = ['stone', 'cobblestone', 'bricks', 'oak_planks', 'oak_log[axis=y]', ...fillers];
  const parts = ['glass', ...Object.keys(PARTS)];
  const above = ['glass', 'oak_planks', 'bench_slab', 'bench_post', 'bench_leaves', 'bricks'];
  const v = new BlockVolume(8_000_000);
  for (let y = 0; y < H; y++) {
    for (let z = 0; z < L; z++) {
      for (let x = 0; x < W; x++) {
        const g = 48 + Math.floor(8 * Math.sin(x / 17) + 6 * Math.cos(z / 23));
        if (y < g) {
          const r = rnd();
          v.set(x, y, z, y === g - 1 ? 'grass_block' : r < 0.1 ? parts[Math.floor(r * 10 * parts.length)] : r < 0.4 ? ground[Math.floor(rnd() * ground.length)] : ground[(y >> 3) % ground.length]);
        } else if (y < g + 30 && rnd() < 0.03) v.set(x, y, z, above[Math.floor(rnd() * above.length)]);
      }
    }
  }
  for (let i = 0; i < 4000; i++) {
    const x = Math.floor(rnd() * W), z = Math.floor(rnd() * L);
    const y = 48 + Math.floor(8 * Math.sin(x / 17) + 6 * Math.cos(z / 23));
    v.set(x, y, z, 'chest[facing=north,type=single,waterlogged=false]');
    const items = [];
    for (let k = 0; k < 6; k++) {
      items.push(nbtTag.compound(new Map([['Slot', nbtTag.byte(k)], ['id', nbtTag.string(`minecraft:item_${Math.floor(rnd() * 500)}`)], ['Count', nbtTag.byte(1 + Math.floor(rnd() * 64))]])));
    }
    v.blockEntities.set(positionKey(x, y, z), new Map([['id', nbtTag.string('minecraft:chest')], ['Items', nbtTag.list('compound', items)]]));
  }
  return v;
}

const t0 = Date.now();
const volume = makeVolume();
const lib = path.join(data, 'com.velmor.gantrix', 'structures');
mkdirSync(lib, { recursive: true });
const file = await writeSpongeSchematic(volume, 3953);
writeFileSync(path.join(lib, 'wielka.schem'), file);
console.log(`structure: 384 × 128 × 384, ${volume.count().toLocaleString('en')} blocks of ${volume.materials().length} kinds, ${volume.blockEntities.size} chests, ${(file.length / 1e6).toFixed(1)} MB (made in ${((Date.now() - t0) / 1000).toFixed(1)} s)`);

function pss(pid) {
  try {
    const m = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+) kB/m);
    return m ? Number(m[1]) * 1024 : 0;
  } catch { return 0; }
}
function descendants(top) {
  const parent = new Map();
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      parent.set(Number(d), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const out = [top];
  for (let changed = true; changed;) {
    changed = false;
    for (const [pid, ppid] of parent) if (out.includes(ppid) && !out.includes(pid)) { out.push(pid); changed = true; }
  }
  return out;
}
const webProcesses = (top) => descendants(top).filter((pid) => {
  try { return readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProces'); } catch { return false; }
});

// The page's side. A heartbeat of zero-delay timers notes the longest gap between two of its turns
// (the page not answering); the editor is driven through its buttons, keys and pointer events, and a
// view is done when the viewport has drawn a frame and builds nothing more.
const openingScript = `
const CLICKS = ${CLICKS};
const OPENINGS = ${OPENINGS};
const TURNS = ${TURNS};
${structureEditorPrelude(VERSION, 'wielka.schem')}
// The web processes' PSS in MB after three collections of the page's heap, once two readings a
// second apart agree within 2 MB.
${settledMemory}
const webMb = () => settled(async () => (await window.__GANTRIX__.invoke('dev_memory', {})).processes
  .filter((p) => p.name.startsWith('WebKitWebProces')).reduce((s, p) => s + p.pss_kb, 0) / 1024);
// The page's heap and the web process's malloc in MB (after a reading of webMb), where the module gives them.
const heapMb = () => {
  const s = window.__gantrixMemoryStatistics?.();
  if (!s) return null;
  const mb = (n) => Math.round(n / 1048576);
  return { heap: mb(s.heapSize), extra: mb(s.extraMemorySize), objects: s.objectCount, mallocInUse: mb(s.mallocInUse), mallocFree: mb(s.mallocFree) };
};
// Opening, once the page is shown and settled (as a user looks at the list before a click).
await quiet();
const mbBeforeOpening = await webMb();
const heapBeforeOpening = heapMb();
// OPENINGS openings, each from the list until its first frame (back to the list between two): the
// last stays open for the edits below.
const toList = async () => {
  document.querySelector('button[title="Wróć do listy budowli"]').click();
  await until(() => document.querySelector('.ask-modal') || !document.querySelector('.structure-editor'), 60000, 'the question on leaving');
  if (document.querySelector('.ask-modal')) document.querySelector('.ask-modal-buttons button:last-child').click();
  await until(() => !document.querySelector('.structure-editor') && document.querySelector('.schematic-card[data-file="wielka.schem"]'), 60000, 'the list');
};
const openings = [];
for (let i = 0; i < OPENINGS; i++) {
  if (i) { await toList(); }
  await quiet();
  performance.clearMeasures();
  beat = heartbeat();
  const openAt = performance.now();
  document.querySelector('.schematic-card[data-file="wielka.schem"] .schematic-thumb').click();
  await waitDrawn(0, 900000, 'the first frame');
  const firstFrame = performance.now() - openAt;
  beat.on = false;
  // The long pauses and the User Timing entries past 40 ms meanwhile, from the click on.
  const since = (at) => Math.round(at - openAt);
  const marks = performance.getEntriesByType('measure').filter((m) => m.duration > 40).map((m) => [m.name, since(m.startTime), Math.round(m.duration)]);
  openings.push({ firstFrame, longest: beat.longest, gaps: beat.gaps.map(([at, ms]) => [since(at), ms]), marks, progress: beat.progress.map((p) => ({ at: Math.round(p.at - openAt), text: p.text })) });
  await quiet();
  openings.at(-1).split = split(1);
}
// The last one, as the leaving takes it.
const opening = openings.at(-1);
`;

// The edits between the opening and the leaving.
const editScript = `

// TURNS turns of the whole structure, each with its undo, each until its frame, with the longest
// pause of the page over each.
const button = (title) => [...document.querySelectorAll('.se-toolbar button')].find((b) => b.title.startsWith(title));
const frames = () => Number(viewport().dataset.frames);

// The web process's peak over a turn, its undo and a save, from the opened view: the bench takes the
// processes' resident memory and sets their peak back to it on the first line, reads the peak on the
// second.
await quiet();
console.log('gantrix-bench: peak from');
await sleep(1500);
let peakFrames = frames();
button('Obróć całą budowlę').click();
await waitDrawn(peakFrames, 900000, 'the turned structure');
await quiet();
peakFrames = frames();
button('Cofnij').click();
await waitDrawn(peakFrames, 900000, 'the undone turn');
await quiet();
const saveButton = () => document.querySelector('.se-save');
saveButton().click();
await until(() => !saveButton().disabled && saveButton().textContent.includes('Zapisano'), 900000, 'the save');
await quiet();
console.log('gantrix-bench: peak to');
await sleep(1500);
const timed = async (title, what) => {
  const n = frames();
  const startedAt = epoch();
  const t = performance.now();
  beat = heartbeat();
  button(title).click();
  await waitDrawn(n, 900000, what);
  const ms = performance.now() - t;
  beat.on = false;
  return { ms, longest: beat.longest, gaps: beat.gaps.length, startedAt, endedAt: epoch() };
};
const turns = [];
let f;
let t;
for (let i = 0; i < TURNS; i++) {
  const turn = await timed('Obróć całą budowlę', 'the turned structure');
  await quiet();
  turn.split = split(1);
  const undo = await timed('Cofnij', 'the undone turn');
  await quiet();
  undo.split = split(1);
  turns.push({ turn, undo });
}

// One block placed at the middle of the view, CLICKS times, then as many undos.
const canvas = viewport().querySelector('canvas');
const r = canvas.getBoundingClientRect();
const at = { clientX: r.left + r.width / 2, clientY: r.top + r.height / 2, button: 0, buttons: 1, pointerId: 1, pointerType: 'mouse', bubbles: true };
const gl = { slow: viewport().dataset.slow ?? null, multisampled: viewport().dataset.multisampled ?? null, sections: viewport().dataset.sections };
performance.clearMeasures();
const places = [];
for (let i = 0; i < CLICKS; i++) {
  f = frames();
  t = performance.now();
  canvas.dispatchEvent(new PointerEvent('pointerdown', at));
  canvas.dispatchEvent(new PointerEvent('pointerup', { ...at, buttons: 0 }));
  await waitDrawn(f, 900000, 'a placed block');
  places.push(performance.now() - t);
  await sleep(50);
}
const placeSplit = split(CLICKS);
const undos = [];
for (let i = 0; i < CLICKS; i++) {
  f = frames();
  t = performance.now();
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true }));
  await waitDrawn(f, 900000, 'an undone block');
  undos.push(performance.now() - t);
  await sleep(50);
}
const undoSplit = split(CLICKS);

// One block placed on the ground outside the bounds (the size line grows), CLICKS times, each undone:
// a point near the canvas's lower edge whose click grows the structure.
const sizeText = () => document.querySelector('.se-stats')?.textContent ?? '';
const clickAt = async (x, y) => {
  const p = { ...at, clientX: x, clientY: y };
  const n = frames();
  canvas.dispatchEvent(new PointerEvent('pointerdown', p));
  canvas.dispatchEvent(new PointerEvent('pointerup', { ...p, buttons: 0 }));
  await waitDrawn(n, 900000, 'a block outside');
};
const undoOne = async () => {
  const n = frames();
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true }));
  await waitDrawn(n, 900000, 'an undone block outside');
};
let outside = null;
const size0 = sizeText();
for (const [fx, fy] of [[0.03, 0.97], [0.97, 0.97], [0.5, 0.99], [0.1, 0.9], [0.9, 0.9], [0.03, 0.6], [0.97, 0.6]]) {
  const x = r.left + r.width * fx, y = r.top + r.height * fy;
  await clickAt(x, y);
  const grew = sizeText() !== size0;
  await undoOne();
  await sleep(50);
  if (grew) { outside = [x, y]; break; }
}
if (!outside) throw new Error('no point of the view places a block outside the bounds');
await quiet();
performance.clearMeasures();
const outsidePlaces = [];
for (let i = 0; i < CLICKS; i++) {
  t = performance.now();
  await clickAt(...outside);
  outsidePlaces.push(performance.now() - t);
  if (sizeText() === size0) throw new Error('the block was not placed outside the bounds');
  await sleep(50);
  await undoOne();
  await sleep(50);
}
const outsideSplit = split(CLICKS * 2);

// Blocks placed on the ground beyond the grid, each undone: points of the view are tried with the
// selection tool (its corner shows the cell), half of the placements at cells 20 or more beyond the
// edge, half at cells past the grid's spare (7 to 19 beyond), CLICKS in all.
const sizeOf = (text) => text.split('(')[0].split(' × ').map((t) => Number(t.replace(/[^0-9]/g, '')));
const beyondOf = ([x, , z]) => { const [w, , l] = sizeOf(size0); return Math.max(-x, x - (w - 1), -z, z - (l - 1)); };
document.querySelector('.se-tool[data-tool="select"]').click();
await sleep(50);
const far = [];
const past = [];
for (let fy = 0.99; fy > 0.3 && (far.length < CLICKS / 2 || past.length < CLICKS / 2); fy -= 0.03) {
  for (let fx = 0.01; fx < 1; fx += 0.07) {
    const p = { ...at, clientX: r.left + r.width * fx, clientY: r.top + r.height * fy };
    canvas.dispatchEvent(new PointerEvent('pointerdown', p));
    canvas.dispatchEvent(new PointerEvent('pointerup', { ...p, buttons: 0 }));
    await sleep(20);
    const corner = [...document.querySelectorAll('.se-corner')][0];
    const cell = corner ? [...corner.querySelectorAll('input')].map((i) => Number(i.value)) : null;
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    if (!cell || cell[1] !== 0) continue;
    const d = beyondOf(cell);
    if (d >= 20 && far.length < CLICKS / 2) far.push({ p: [p.clientX, p.clientY], cell, d });
    else if (d >= 7 && d < 20 && past.length < CLICKS / 2) past.push({ p: [p.clientX, p.clientY], cell, d });
  }
}
document.querySelector('.se-tool[data-tool="place"]').click();
await sleep(50);
if (!far.length || !past.length) throw new Error('no point of the view places a block beyond the grid: ' + far.length + ' far, ' + past.length + ' past the spare');
await quiet();
performance.clearMeasures();
const beyondPlaces = [];
for (let i = 0; i < CLICKS; i++) {
  const spot = (i % 2 ? past : far)[Math.floor(i / 2) % (i % 2 ? past : far).length];
  t = performance.now();
  await clickAt(...spot.p);
  beyondPlaces.push({ ms: performance.now() - t, d: spot.d, drawn: viewport().dataset.drawn });
  if (sizeText() === size0) throw new Error('the block was not placed beyond the grid');
  await sleep(50);
  await undoOne();
  await sleep(50);
}
const beyondSplit = split(CLICKS * 2);

// The turn and its undo beside two busy processes: the bench starts them on this line of the
// console and ends them on the next.
await quiet();
console.log('gantrix-bench: busy on');
await sleep(1500);
// Where the time goes: the User Timing entries past 5 ms from the click, [name, start, length], and
// the frames drawn meanwhile (of the first turn and its undo).
const timeline = (from) => performance.getEntriesByType('measure').filter((m) => m.duration > 5)
  .map((m) => [m.name, Math.round(m.startTime - from), Math.round(m.duration)]);
const busyTurns = [];
for (let i = 0; i < TURNS; i++) {
  const pair = {};
  for (const [name, title, what] of [['turn', 'Obróć całą budowlę', 'the turned structure beside busy processes'], ['undo', 'Cofnij', 'the undone turn beside busy processes']]) {
    performance.clearMeasures();
    f = frames();
    t = performance.now();
    const step = await timed(title, what);
    pair[name] = { ms: step.ms, longest: Math.round(step.longest), ...(i ? {} : { frames: frames() - f, timeline: timeline(t) }) };
  }
  busyTurns.push(pair);
  await quiet();
}
console.log('gantrix-bench: busy off');
await quiet();

const edited = {
  openings, gl, turns, placeSplit, undoSplit, places, undos,
  sections: viewport()?.dataset.sections, outsidePlaces, outsideSplit, busyTurns, beyondPlaces, beyondSplit,
};
`;

const leavingScript = `
// Leaving: back to the list (the unsaved edits let go), then the memory after a collection and
// whether the volume the editor had is still reachable.
const fiberKey = Object.keys(document.querySelector('.structure-editor')).find((k) => k.startsWith('__reactFiber'));
let fiber = document.querySelector('.structure-editor')[fiberKey];
while (fiber && !(fiber.memoizedProps && fiber.memoizedProps.initial && fiber.memoizedProps.lib)) fiber = fiber.return;
if (!fiber) throw new Error('no structure editor component found');
const volumeRef = new WeakRef(fiber.memoizedProps.initial);
fiber = null;
document.querySelector('button[title="Wróć do listy budowli"]').click();
await until(() => document.querySelector('.ask-modal') || !document.querySelector('.structure-editor'), 60000, 'the question on leaving');
if (document.querySelector('.ask-modal')) document.querySelector('.ask-modal-buttons button:last-child').click();
await until(() => !document.querySelector('.structure-editor') && document.querySelector('.schematic-card[data-file="wielka.schem"]'), 60000, 'the list');
await quiet();
const mbAfterLeaving = await webMb();
const heapAfterLeaving = heapMb();
const volumeHeld = Boolean(volumeRef.deref());
return { opening, ...edited, mbBeforeOpening, mbAfterLeaving, volumeHeld, heapBeforeOpening, heapAfterLeaving };
`;
const pageScript = openingScript + (MEMORY_ONLY ? 'const edited = {};\n' : editScript) + leavingScript;

// The read in the window: the program's first opening of the structure, from the click on its card
// to the end of the file's read into a volume (before the 3D build), once the list is shown and the
// page settled; READS starts of the program.
const READS = MEMORY_ONLY ? 0 : Number(process.env.STRUCTURE_EDIT_BENCH_READS || 5);
const readScript = `
${structureEditorPrelude(VERSION, 'wielka.schem')}
await quiet();
performance.clearMeasures();
const at = performance.now();
document.querySelector('.schematic-card[data-file="wielka.schem"] .schematic-thumb').click();
const entry = (name) => performance.getEntriesByType('measure').find((m) => m.name === name);
const read = await until(() => entry('structure:read'), 600000, 'the read of the file');
const fetched = entry('structure:fetch');
return { ms: read.startTime + read.duration - at, fetch: fetched ? fetched.duration : null, read: read.duration };
`;

const manifest = await startManifestServer(work, [{ id: VERSION, type: 'release' }]);
const gpu = (() => {
  try { return readdirSync('/dev/dri').some((n) => n.startsWith('renderD')); } catch { return false; }
})();
// Two processes that keep a processor each busy, while the page asks for them.
let busy = [];
const endBusy = () => { for (const p of busy) p.kill('SIGKILL'); busy = []; };
// The web processes' resident memory (kB) from /proc: VmRSS, or VmHWM (the peak since it was set back).
const status = (pid, field) => {
  try { return Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm'))?.[1] ?? 0); } catch { return 0; }
};
let appPid = 0;
const peak = { from: 0, to: 0 };
const onConsole = (line) => {
  if (line.includes('gantrix-bench: peak from')) {
    const pids = webProcesses(appPid);
    peak.from = pids.reduce((sum, pid) => sum + status(pid, 'VmRSS'), 0);
    for (const pid of pids) { try { writeFileSync(`/proc/${pid}/clear_refs`, '5'); } catch { /* gone */ } }
  } else if (line.includes('gantrix-bench: peak to')) {
    peak.to = webProcesses(appPid).reduce((sum, pid) => sum + status(pid, 'VmHWM'), 0);
  } else if (line.includes('gantrix-bench: busy on') && !busy.length) {
    busy = [0, 1].map(() => spawn(process.execPath, ['-e', 'for (;;) {}'], { stdio: 'ignore' }));
  } else if (line.includes('gantrix-bench: busy off')) endBusy();
};
// The web processes' PSS over the run, sampled by time.
const samples = [];
let value;
const reads = [];
try {
  value = await runPageScript({
    exe,
    script: pageScript,
    env: {
      ...manifest.env, XDG_DATA_HOME: data,
      // The page's console, for the lines that start and end the busy processes.
      GANTRIX_CONSOLE_TO_STDOUT: '1',
      // Started by a user on a machine without a GPU render node, the program draws without compositing.
      ...(gpu ? {} : { WEBKIT_DISABLE_COMPOSITING_MODE: '1' }),
    },
    timeoutMs: 3_600_000,
    pollMs: 100,
    stdio: ['ignore', 'pipe', 'pipe'],
    onStart: (child) => {
      appPid = child.pid;
      for (const stream of [child.stdout, child.stderr]) createInterface({ input: stream }).on('line', onConsole);
      const sampler = setInterval(() => {
        const pids = webProcesses(child.pid);
        samples.push({ at: Date.now(), bytes: pids.reduce((sum, pid) => sum + pss(pid), 0) });
      }, 200);
      return () => clearInterval(sampler);
    },
  });
  for (let i = 0; i < READS; i++) {
    reads.push(await runPageScript({
      exe, script: readScript, env: { ...manifest.env, XDG_DATA_HOME: data, ...(gpu ? {} : { WEBKIT_DISABLE_COMPOSITING_MODE: '1' }) }, timeoutMs: 600_000, label: 'the read in the window',
    }));
  }
} finally {
  endBusy();
  manifest.fixture.proc.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
}

const memoryRow = () => {
  const above = value.mbAfterLeaving - value.mbBeforeOpening;
  report('memory after leaving a 384×128×384 structure', '≤ 100 MB above before opening, no old volume reachable',
    `${Math.round(above)} MB above (${Math.round(value.mbBeforeOpening)} → ${Math.round(value.mbAfterLeaving)} MB), volume ${value.volumeHeld ? 'still reachable' : 'collected'}`,
    above <= 100 && !value.volumeHeld);
};
if (MEMORY_ONLY) {
  console.log(JSON.stringify(value, null, 2));
  memoryRow();
  process.exit(0);
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
const ms = (v) => `${Math.round(v)} ms`;
const MB = (b) => Math.round(b / 1048576);
// Per turn and its undo: the highest sample over them less the last one before the turn.
const growths = value.turns.map(({ turn, undo }) => {
  const before = samples.filter((x) => x.at <= turn.startedAt).at(-1)?.bytes ?? 0;
  const peak = Math.max(0, ...samples.filter((x) => x.at >= turn.startedAt && x.at <= undo.endedAt + 1000).map((x) => x.bytes));
  return { growth: MB(peak - before), before: MB(before), peak: MB(peak) };
});
console.log(JSON.stringify({ ...value, growths }, null, 2));
// The median of a list and the list itself, for the peer column.
const listed = (xs, f) => xs.map(f).join(', ');
const o = { firstFrame: median(value.openings.map((x) => x.firstFrame)), longest: median(value.openings.map((x) => x.longest)), progress: value.openings[0].progress };
const shown = o.progress.length ? `progress from ${o.progress[0].at} ms: ${[...new Set(o.progress.map((p) => p.text.replace(/\d+%/, '…%')))].filter(Boolean).join(' / ')}` : 'no progress shown';
const n = (xs) => `median of ${xs.length}`;
report(`structure editor 384×128×384: first frame after opening (${n(value.openings)})`, '≤ 5 s', s(o.firstFrame), o.firstFrame <= 5000,
  `openings ${listed(value.openings, (x) => (x.firstFrame / 1000).toFixed(2))} s (the first the program's first); ${shown}`);
report(`structure editor 384×128×384: longest time the page did not answer while opening (${n(value.openings)})`, '≤ 250 ms', ms(o.longest), o.longest <= 250,
  `openings ${listed(value.openings, (x) => Math.round(x.longest))} ms`);
const turnMs = median(value.turns.map((x) => x.turn.ms));
const undoMs = median(value.turns.map((x) => x.undo.ms));
report(`structure editor 384×128×384: turn the whole structure 90° (${n(value.turns)})`, '≤ 3 s', s(turnMs), turnMs <= 3000, `turns ${listed(value.turns, (x) => (x.turn.ms / 1000).toFixed(2))} s`);
report(`structure editor 384×128×384: undo of the turn (${n(value.turns)})`, '≤ 3 s', s(undoMs), undoMs <= 3000, `undos ${listed(value.turns, (x) => (x.undo.ms / 1000).toFixed(2))} s`);
const growth = median(growths.map((g) => g.growth));
report(`structure editor 384×128×384: web process growth over the turn and its undo (${n(growths)})`, '≤ 600 MB', `${growth} MB`, growth <= 600,
  `turns ${listed(growths, (g) => `${g.growth} (${g.before} → ${g.peak})`)} MB`);
report(`structure editor 384×128×384: place one block (median of ${value.places.length})`, '≤ 100 ms', ms(median(value.places)), median(value.places) <= 100, `slowest ${ms(Math.max(...value.places))}`);
report(`structure editor 384×128×384: undo of one placed block (median of ${value.undos.length})`, '≤ 100 ms', ms(median(value.undos)), median(value.undos) <= 100, `slowest ${ms(Math.max(...value.undos))}`);
const outsideMedian = median(value.outsidePlaces);
report(`place one block outside the bounds of a 384×128×384 structure (median of ${value.outsidePlaces.length})`, '≤ 100 ms', ms(outsideMedian), outsideMedian <= 100, `slowest ${ms(Math.max(...value.outsidePlaces))}; inside ${ms(median(value.places))}`);
const beyond = value.beyondPlaces.map((x) => x.ms);
const beyondMedian = median(beyond);
const beyondSlowest = Math.max(...beyond);
report(`place one block on the ground beyond the grid (median of ${beyond.length})`, '≤ 100 ms, slowest ≤ 250 ms', ms(beyondMedian), beyondMedian <= 100 && beyondSlowest <= 250,
  `slowest ${ms(beyondSlowest)}; cells ${[...new Set(value.beyondPlaces.map((x) => x.d))].sort((a, b) => a - b).join(', ')} beyond the edge; inside ${ms(median(value.places))}`);
const peakAbove = (peak.to - peak.from) / 1024;
report('web process peak over opening, a turn, its undo and a save', '≤ 600 MB above the opened view', `${Math.round(peakAbove)} MB above`, peak.to > 0 && peakAbove <= 600,
  `opened view ${Math.round(peak.from / 1024)} MB, peak ${Math.round(peak.to / 1024)} MB (resident, the peak set back at the opened view)`);
// The longest of every turn and undo, not a median: one long pause is felt.
const pauses = value.turns.map((x) => Math.max(x.turn.longest, x.undo.longest));
const pause = Math.max(...pauses);
report(`longest pause during a whole turn and its undo (the longest of ${pauses.length})`, '≤ 250 ms', ms(pause), pause <= 250,
  `turns ${listed(value.turns, (x) => Math.round(x.turn.longest))} ms, undos ${listed(value.turns, (x) => Math.round(x.undo.longest))} ms`);
const busyTurn = median(value.busyTurns.map((x) => x.turn.ms));
const busyUndo = median(value.busyTurns.map((x) => x.undo.ms));
report(`turn the whole structure 90° beside two busy processes (${n(value.busyTurns)})`, '≤ 3 s', s(busyTurn), busyTurn <= 3000,
  `turns ${listed(value.busyTurns, (x) => (x.turn.ms / 1000).toFixed(2))} s; idle ${s(turnMs)}`);
report(`undo of the turn beside two busy processes (${n(value.busyTurns)})`, '≤ 3 s', s(busyUndo), busyUndo <= 3000,
  `undos ${listed(value.busyTurns, (x) => (x.undo.ms / 1000).toFixed(2))} s; idle ${s(undoMs)}`);
memoryRow();
const readMs = median(reads.map((x) => x.ms));
report(`large schematic read in the window, the program's first opening (median of ${reads.length} starts)`, '≤ 1.5 s', s(readMs), readMs <= 1500,
  `starts ${reads.map((x) => (x.ms / 1000).toFixed(2)).join(', ')} s; of which the read ${reads.map((x) => (x.read / 1000).toFixed(2)).join(', ')} s, the file's bytes ${reads.map((x) => (x.fetch / 1000).toFixed(2)).join(', ')} s`);
