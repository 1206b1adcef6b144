// The structure view draws an edit again only where it changed (software GL): after each hover, placed
// block and undo the canvas equals a whole picture drawn afresh with the same camera, pixel for pixel.
// So does the first picture after a large build, drawn slice by slice while it is built, also when a
// rebuild arrives midway. A block placed on the ground far beyond the grid is drawn as a small part.
// The program runs as a user starts it (no WebDriver); the check runs in its page through the dev script hook.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { prepareVersion, startManifestServer, structureEditorPrelude } from './structure-fixtures.mjs';
import { scaled } from './timing.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const ui = (p) => import(pathToFileURL(path.join(root, 'ui', p)).href);
const { BlockVolume } = await ui('src/pages/structures/lib/blockVolume.js');
const { writeSpongeSchematic } = await ui('src/pages/structures/lib/structureFiles.js');
const exe = process.env.GANTRIX_EXE;
const VERSION = '1.21.4';

// Ground of mixed blocks with glass, stairs and logs scattered above it (translucent and partial shapes).
function makeVolume() {
  let a = 42;
  const rnd = () => { a = (a * 16807) % 2147483647; return a / 2147483647; };
  const ground = ['stone', 'cobblestone', 'bricks', 'oak_planks', 'oak_log[axis=y]'];
  const above = ['glass', 'oak_planks', 'oak_stairs[facing=north,half=bottom,shape=straight,waterlogged=false]', 'oak_log[axis=x]'];
  const v = new BlockVolume();
  for (let y = 0; y < 48; y++) {
    for (let z = 0; z < 96; z++) {
      for (let x = 0; x < 96; x++) {
        const g = 24 + Math.floor(6 * Math.sin(x / 11) + 4 * Math.cos(z / 13));
        if (y < g) v.set(x, y, z, y === g - 1 ? 'grass_block' : ground[Math.floor(rnd() * ground.length)]);
        else if (y < g + 12 && rnd() < 0.05) v.set(x, y, z, above[Math.floor(rnd() * above.length)]);
      }
    }
  }
  return v;
}

const pageScript = `
${structureEditorPrelude(VERSION, 'teren.schem')}
// Opening.
document.querySelector('.schematic-card[data-file="teren.schem"] .schematic-thumb').click();
await waitDrawn(0, 300000, 'the first frame');
await quiet();
const canvas = viewport().querySelector('canvas');
const pixels = async () => {
  const img = new Image();
  img.src = canvas.toDataURL('image/png');
  await img.decode();
  const c = document.createElement('canvas');
  c.width = img.width; c.height = img.height;
  const g = c.getContext('2d');
  g.drawImage(img, 0, 0);
  return g.getImageData(0, 0, c.width, c.height).data;
};
const diff = (a, b) => { let n = 0; for (let i = 0; i < a.length; i += 4) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3]) n++; return n; };
// The whole picture afresh: the camera framed as it is (F), drawn sharp once it rests.
const whole = async () => {
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'f', bubbles: true }));
  await sleep(900);
  await frameAfter();
  return pixels();
};
const r = canvas.getBoundingClientRect();
// A click of the view until its frame: what the frame drew.
const clickDrawn = async (at, what) => {
  const f = Number(viewport().dataset.frames);
  canvas.dispatchEvent(new PointerEvent('pointerdown', at));
  canvas.dispatchEvent(new PointerEvent('pointerup', { ...at, buttons: 0 }));
  await waitDrawn(f, 60000, what);
  return viewport().dataset.drawn;
};
const steps = [];
let offered = false;
// The first picture (drawn while built) as a whole one.
const openedDrawn = viewport().dataset.drawn;
const opened = { drawn: openedDrawn, differ: diff(await pixels(), await whole()) };
for (let i = 0; i < 6; i++) {
  const at = { clientX: r.left + r.width * (0.35 + 0.05 * i), clientY: r.top + r.height * (0.45 + 0.02 * i), button: 0, buttons: 1, pointerId: 1, pointerType: 'mouse', bubbles: true };
  // The hover reaches the view through a frame and a render of the editor: waited for by its draw.
  const hoverFrom = Number(viewport().dataset.frames);
  canvas.dispatchEvent(new PointerEvent('pointermove', { ...at, buttons: 0 }));
  await until(() => Number(viewport().dataset.frames) > hoverFrom, 30000, 'the hover drawn').catch(() => {});
  await frameAfter();
  const hover = { drawn: viewport().dataset.drawn, differ: diff(await pixels(), await whole()) };
  // Glass and planks by turns: translucent and opaque blocks placed.
  const name = i % 2 ? 'oak_planks' : 'glass';
  const search = document.querySelector('.structure-editor input[type=search]');
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(search, name);
  search.dispatchEvent(new Event('input', { bubbles: true }));
  (await until(() => document.querySelector('.se-block[data-block="' + name + '"]'), 10000, 'the block ' + name)).click();
  if (name === 'glass') offered = true;
  await sleep(50);
  const before = await pixels();
  const placedDrawn = await clickDrawn(at, 'a placed block');
  const placed = await pixels();
  const afresh = await whole();
  const place = { drawn: placedDrawn, differ: diff(placed, afresh), changed: diff(before, afresh) };
  const f = Number(viewport().dataset.frames);
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true }));
  await waitDrawn(f, 60000, 'an undone block');
  const undo = { drawn: viewport().dataset.drawn, differ: diff(await pixels(), await whole()) };
  steps.push({ hover, place, undo });
}
// A block on the ground far beyond the grid: a point of the view is found with the selection tool
// (its corner shows the cell), then the block is placed there and drawn as a part with the grid's
// piece around it.
const sizeOf = () => document.querySelector('.se-stats').textContent.split('(')[0].split(' × ').map((t) => Number(t.replace(/[^0-9]/g, '')));
const [w0, , l0] = sizeOf();
document.querySelector('.se-tool[data-tool="select"]').click();
await sleep(50);
let far = null;
for (let fy = 0.98; fy > 0.5 && !far; fy -= 0.04) {
  for (let fx = 0.02; fx < 1 && !far; fx += 0.08) {
    const p = { clientX: r.left + r.width * fx, clientY: r.top + r.height * fy, button: 0, buttons: 1, pointerId: 1, pointerType: 'mouse', bubbles: true };
    canvas.dispatchEvent(new PointerEvent('pointerdown', p));
    canvas.dispatchEvent(new PointerEvent('pointerup', { ...p, buttons: 0 }));
    await sleep(20);
    const cell = [...document.querySelector('.se-corner')?.querySelectorAll('input') ?? []].map((i) => Number(i.value));
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    const d = cell.length ? Math.max(-cell[0], cell[0] - w0 + 1, -cell[2], cell[2] - l0 + 1) : 0;
    if (cell[1] === 0 && d >= 12) far = { p, cell, d };
  }
}
document.querySelector('.se-tool[data-tool="place"]').click();
await sleep(50);
let beyond = { found: !!far };
if (far) {
  const { p } = far;
  const hoverFrom = Number(viewport().dataset.frames);
  canvas.dispatchEvent(new PointerEvent('pointermove', { ...p, buttons: 0 }));
  await until(() => Number(viewport().dataset.frames) > hoverFrom, 30000, 'the hover drawn').catch(() => {});
  await frameAfter();
  const before = await pixels();
  const drawnRect = await clickDrawn(p, 'a block beyond the grid');
  const after = await pixels();
  // Changed pixels (rows from the top, as the picture reads) against the drawn rectangle (from the bottom).
  let changed = 0, outside = 0;
  const rect = drawnRect.split(' ').map(Number);
  for (let i = 0; i < after.length; i += 4) {
    if (after[i] === before[i] && after[i + 1] === before[i + 1] && after[i + 2] === before[i + 2]) continue;
    changed++;
    const x = (i / 4) % canvas.width, y = canvas.height - 1 - Math.floor(i / 4 / canvas.width);
    if (rect.length !== 4 || x < rect[0] || x >= rect[2] || y < rect[1] || y >= rect[3]) outside++;
  }
  beyond = { ...beyond, cell: far.cell, d: far.d, drawn: drawnRect, changed, outside, area: rect.length === 4 ? (rect[2] - rect[0]) * (rect[3] - rect[1]) / (canvas.width * canvas.height) : 1, grew: sizeOf()[0] !== w0 || sizeOf()[2] !== l0 };
  const u = Number(viewport().dataset.frames);
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true }));
  await waitDrawn(u, 60000, 'the block beyond undone');
}

// A full rebuild arriving while the picture is drawn: the turn undone, redone midway through the
// undone picture's build.
const button = (title) => [...document.querySelectorAll('.se-toolbar button')].find((b) => b.title.startsWith(title));
let f = Number(viewport().dataset.frames);
button('Obróć całą budowlę').click();
await waitDrawn(f, 120000, 'the turned structure');
await quiet();
f = Number(viewport().dataset.frames);
button('Cofnij').click();
const midway = () => { const el = viewport(); return !!el.dataset.building && el.dataset.drawn === 'slice'; };
await until(() => midway() || drawn(f), 120000, 'the undone turn drawing');
const redoneMidway = midway();
f = Number(viewport().dataset.frames);
button('Ponów').click();
await waitDrawn(f, 120000, 'the redone turn');
await quiet();
const redone = { midway: redoneMidway, drawn: viewport().dataset.drawn, differ: diff(await pixels(), await whole()) };
return { steps, glass: offered, opened, redone, beyond };
`;

test('an edit drawn again in part looks as the whole picture drawn afresh', { timeout: scaled(600000) }, async (t) => {
  assert.ok(exe, 'GANTRIX_EXE names the program');
  const work = mkdtempSync(path.join(os.tmpdir(), 'gx-partdraw-'));
  const data = path.join(work, 'data');
  prepareVersion(data, VERSION);
  const lib = path.join(data, 'com.velmor.gantrix', 'structures');
  mkdirSync(lib, { recursive: true });
  writeFileSync(path.join(lib, 'teren.schem'), await writeSpongeSchematic(makeVolume(), 3953));
  const manifest = await startManifestServer(work, [{ id: VERSION, type: 'release' }]);
  const gpu = existsSync('/dev/dri') && readdirSync('/dev/dri').some((n) => n.startsWith('renderD'));
  const script = path.join(work, 'script.js');
  const out = path.join(work, 'out.json');
  writeFileSync(script, pageScript);
  const child = spawn(exe, [], {
    env: {
      ...process.env, ...manifest.env, GANTRIX_DEV_COMMANDS: '1', GANTRIX_DEV_SCRIPT: script, GANTRIX_DEV_SCRIPT_OUT: out, XDG_DATA_HOME: data,
      ...(gpu ? {} : { WEBKIT_DISABLE_COMPOSITING_MODE: '1' }),
    },
    stdio: 'ignore',
  });
  const gone = new Promise((r) => child.once('exit', r));
  let value;
  try {
    const deadline = Date.now() + scaled(480000);
    while (!existsSync(out) || readFileSync(out, 'utf8') === '') {
      assert.ok(Date.now() < deadline, 'the page script answered');
      await new Promise((r) => setTimeout(r, 100));
    }
    value = JSON.parse(readFileSync(out, 'utf8'));
  } finally {
    child.kill('SIGTERM');
    await gone;
    manifest.fixture.proc.kill('SIGTERM');
    rmSync(work, { recursive: true, force: true });
  }
  assert.equal(value.error, undefined, value.error);
  const { steps, opened, redone } = value;
  assert.equal(opened.differ, 0, `the first picture: ${JSON.stringify(opened)}`);
  assert.equal(redone.differ, 0, `the redone turn: ${JSON.stringify(redone)}`);
  // The first picture was drawn while built, and finished with its translucent part (the redo comes
  // midway through the undone turn's build when the page sees a slice of it drawn: redone.midway).
  assert.equal(opened.drawn, 'built', JSON.stringify(opened));
  assert.equal(steps.length, 6);
  for (const [i, s] of steps.entries()) {
    const text = JSON.stringify(s);
    assert.deepEqual([s.hover.differ, s.place.differ, s.undo.differ], [0, 0, 0], `step ${i}: ${text}`);
    if (!gpu) {
      // Without a GPU the edits drew only a rectangle of the canvas.
      for (const k of ['hover', 'place', 'undo']) assert.match(s[k].drawn, /^\d+ \d+ \d+ \d+$/, `step ${i} ${k}: ${text}`);
    }
  }
  // A block far beyond the grid shows on the picture, drawn as a small part of it.
  const { beyond } = value;
  const beyondText = JSON.stringify(beyond);
  t.diagnostic(`a block beyond the grid: ${beyondText}`);
  assert.ok(beyond.found && beyond.grew, `a block placed beyond the grid: ${beyondText}`);
  assert.ok(beyond.changed > 0 && beyond.outside === 0, `its pixels, all inside the part drawn: ${beyondText}`);
  if (!gpu) assert.ok(/^\d+ \d+ \d+ \d+$/.test(beyond.drawn) && beyond.area < 0.25, `only a part drawn: ${beyondText}`);
  assert.ok(value.glass, 'glass is offered');
  assert.ok(steps.some((s) => s.place.changed > 0), 'a placed block changed the picture');
});
