// Memory of the 3D views over a long session, on the program as a user starts it (no WebDriver; the
// page runs the script through the dev script hook): a structure ("Dom wiejski"), a mob (two sample
// mobs in turn, the world preview opened and closed every third time) and the texture editor's 3D
// preview (the stone block), each opened and left 40 times in its own start of the program. After
// the 10th and the 40th opening the page's heap is collected (__gantrixCollectGarbage) and the PSS
// of the program and its web processes read (dev_memory) once two readings a second apart agree.
// Run: bench/run (it builds first and provides a display).
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { result as report } from './result.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const e2e = (p) => import(pathToFileURL(path.join(root, 'tests', 'e2e', p)).href);
const { prepareVersion, startManifestServer } = await e2e('structure-fixtures.mjs');
const { prepareGameVersion, startVersionList } = await e2e('game-version.mjs');

const exe = process.env.GANTRIX_EXE;
const OPENINGS = Number(process.env.VIEW_MEMORY_OPENINGS || 40);
const FROM = 10;
const GOAL_MB = 100;
const work = mkdtempSync(path.join(os.tmpdir(), 'gantrix-viewmem-'));

// One start of the program with `body` run in its page; answers the script's result.
async function runInPage(name, body, env, timeoutMs = 1800000) {
  const script = path.join(work, `${name}.js`);
  const out = path.join(work, `${name}.json`);
  writeFileSync(script, PRELUDE + body);
  const child = spawn(exe, [], { env: { ...process.env, ...env, GANTRIX_DEV_COMMANDS: '1', GANTRIX_DEV_SCRIPT: script, GANTRIX_DEV_SCRIPT_OUT: out }, stdio: 'ignore' });
  const gone = new Promise((r) => child.once('exit', r));
  try {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      let text = '';
      try { text = readFileSync(out, 'utf8'); } catch { /* not yet */ }
      if (text) {
        const value = JSON.parse(text);
        if (value && value.error) throw new Error(`${name}: ${value.error}`);
        return value;
      }
      if (Date.now() > deadline) throw new Error(`${name}: the page script gave no result within ${timeoutMs} ms`);
      await new Promise((r) => setTimeout(r, 200));
    }
  } finally {
    child.kill('SIGTERM');
    await gone;
  }
}

// What every page script shares: waiting, clicking, typing, the memory reading and the openings loop.
const PRELUDE = `
const OPENINGS = ${OPENINGS};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const $ = (s) => document.querySelector(s);
const until = async (what, fn, ms = 300000) => {
  const end = performance.now() + ms;
  for (;;) { const v = fn(); if (v) return v; if (performance.now() > end) throw new Error('timed out: ' + what); await sleep(50); }
};
const button = (scope, label) => [...document.querySelectorAll(scope + ' button')].find((b) => b.textContent.includes(label));
const type = (el, v) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, v);
  el.dispatchEvent(new Event('input', { bubbles: true }));
};
// A question about unsaved changes is answered yes.
const leave = async (what, action, ready) => {
  action();
  await until(what, () => $('.ask-modal') || ready());
  if ($('.ask-modal')) $('.ask-modal-buttons button:last-child').click();
  await until(what, ready);
};
const memory = async () => {
  for (let i = 0; i < 3; i++) { await sleep(50); window.__gantrixCollectGarbage?.(); }
  const read = async () => (await window.__GANTRIX__.invoke('dev_memory', {})).pss_kb / 1024;
  let last = await read();
  for (let i = 0; i < 30; i++) {
    await sleep(1000);
    const now = await read();
    if (Math.abs(now - last) < 2) return now;
    last = now;
  }
  return last;
};
const openings = async (open, close) => {
  const mb = {};
  for (let i = 1; i <= OPENINGS; i++) {
    await open(i);
    if (i === ${FROM} || i === OPENINGS) mb[i] = await memory();
    await close(i);
  }
  return { mb, collected: typeof window.__gantrixCollectGarbage === 'function' };
};
const toPage = async (hash, ready) => {
  await leave('another page', () => { location.hash = '#/'; }, () => !$('.schematics-page, .tpw-page') && $('.app-shell .content'));
  location.hash = hash;
  await until(hash, ready);
};
`;

const STRUCTURE = `
const library = () => $('.schematics-version')?.value && $('.sample-card[data-sample="dom_wiejski"]');
location.hash = '#/schematics';
await until('the library', library);
return openings(async () => {
  $('.sample-card[data-sample="dom_wiejski"] .schematic-thumb').click();
  await until('the structure', () => { const v = $('.structure-viewport'); return v && v.querySelector('canvas') && Number(v.dataset.sections) > 0 && Number(v.dataset.frames) > 0; });
}, (i) => (i % 2
  ? leave('back to the list', () => $('button[title="Wróć do listy budowli"]').click(), () => !$('.structure-editor') && library())
  : toPage('#/schematics', library)));
`;

// A pack of the prepared version, made through its form.
const PACK = `
location.hash = '#/resourcepack';
await until('the pack form', () => $('[data-tour=tp-empty] .tpw-create option[value=e2e]'));
type($('.tpw-create input'), 'Pamięć');
button('.tpw-create', 'Utwórz paczkę').click();
await until('the pack', () => [...document.querySelectorAll('.tpb-cat')].some((b) => b.textContent.startsWith('Moby i byty')) && !$('.tpb-busy'));
const grid = () => $('.tpw-page .tpb-search') && !$('.tpw-editing');
const find = async (search, key, choose) => {
  await until('the grid', grid);
  await choose();
  type($('.tpb-search'), search);
  await until(key, () => $('.tpg-card[data-key="' + key + '"]'));
  $('.tpg-card[data-key="' + key + '"]').click();
};
const back = (i) => (i % 2 ? leave('back to the grid', () => $('.tpe-back').click(), grid) : toPage('#/resourcepack', grid));
`;

const MOB = `${PACK}
const MOBS = [['mszak', 'Mszak'], ['lodowy_golem', 'Lodowy Golem']];
const samples = async () => {
  const b = await until('the samples', () => { const x = button('.tpw-page', 'Testowe'); return x && !x.disabled && x; });
  b.click();
  await until('the samples shown', () => b.classList.contains('active'));
};
return openings(async (i) => {
  const [id, name] = MOBS[i % 2];
  await find(name, 'sample|' + id, samples);
  await until('the mob', () => Number($('.mob-editor .mob-viewport')?.dataset.meshes ?? 0) > 0 && $('.mob-editor .mob-viewport canvas'));
  if (i % 3 === 0) {
    button('.me-bar', 'Podgląd w świecie').click();
    await until('the world preview', () => $('.world-preview')?.dataset.ready === '1' && $('.wp-canvas canvas'));
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    await until('the preview closed', () => !$('.me-preview'));
  }
}, back);
`;

const TEXTURE = `${PACK}
return openings(async () => {
  await find('stone', 'block|stone', async () => {
    const c = await until('the blocks', () => [...document.querySelectorAll('.tpb-cat')].find((b) => b.firstChild?.textContent === 'Bloki'));
    if (!c.classList.contains('active')) c.click();
    await until('the blocks shown', () => c.classList.contains('active'));
  });
  await until('the 3D preview', () => { const e = $('.px-3d .block3d'); return e && e.querySelector('canvas') && Number(e.dataset.meshes) > 0 && Number(e.dataset.frames) > 0; });
}, back);
`;

// Each run's row as soon as it ends; a run that fails gives a failed row, the others still run.
function row(what, run) {
  const measure = `memory growth from the ${FROM}th to the ${OPENINGS}th opening of ${what}`;
  if (run.error) {
    console.log(`${what}: ${run.error}`);
    report(measure, `≤ ${GOAL_MB} MB`, 'failed', false);
    return;
  }
  const { mb, collected } = run;
  const growth = mb[OPENINGS] - mb[FROM];
  console.log(`${what}: PSS ${mb[FROM].toFixed(1)} MB after the ${FROM}th opening, ${mb[OPENINGS].toFixed(1)} MB after the ${OPENINGS}th${collected ? '' : ' (no collection hook)'}`);
  report(measure, `≤ ${GOAL_MB} MB`, `${growth.toFixed(1)} MB (${mb[FROM].toFixed(0)} → ${mb[OPENINGS].toFixed(0)} MB)`, growth <= GOAL_MB);
}
const attempt = (p) => p.catch((e) => ({ error: e.message }));

const only = process.env.VIEW_MEMORY_ONLY;
try {
  if (!only || only === 'structure') {
    const dir = mkdtempSync(path.join(work, 'st-'));
    prepareVersion(path.join(dir, 'data'), '1.21.4');
    const https = await startManifestServer(dir, [{ id: '1.21.4', type: 'release' }]);
    try {
      row('a structure', await attempt(runInPage('structure', STRUCTURE, { XDG_DATA_HOME: path.join(dir, 'data'), ...https.env })));
    } finally { https.fixture.proc.kill('SIGTERM'); }
  }
  for (const [key, what, body] of [['mob', 'a mob', MOB], ['texture', "the texture editor's 3D preview", TEXTURE]]) {
    if (only && only !== key) continue;
    const dir = mkdtempSync(path.join(work, 'rp-'));
    prepareGameVersion(dir);
    const list = await startVersionList(dir);
    try {
      row(what, await attempt(runInPage(key, body, list.env)));
    } finally { list.server.proc.kill('SIGTERM'); }
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
