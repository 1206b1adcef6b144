// Long sessions of the 3D views, run in the program's page as a user starts it (no WebDriver: the
// developer script hook runs the session's script once the page has loaded). A session opens a view
// again and again, leaving it in each way a user leaves it, keeps a weak reference to every canvas
// it showed, and reads the PSS of the program and its web processes (dev_memory) after a collection
// of the page's heap (__gantrixCollectGarbage) at the openings asked for.
// Used by view-memory.test.mjs (20 openings) and bench/view_memory_bench.mjs (40).
import { runPageScript } from './page-script.mjs';

// What every session shares: waiting, clicking, typing, leaving, the memory reading, the loop.
// In a page script: a full collection of the page's heap (collect) and a memory reading taken
// after one, once two readings a second apart agree within 2 MB (settled(read)). The collector also
// scans the stack for anything that looks like a reference: before each collection, frames of plain
// numbers are written over the stack below this one, where earlier tasks left stale pointers to the
// objects they worked on. Three collections, each in a task of its own (none below a frame of this script).
export const settledMemory = `
const scrub = (n) => { const a = n * 3, b = a + 1, c = b + 1; return n > 0 ? scrub(n - 1) + a + b + c : 0; };
const collect = async () => { for (let i = 0; i < 3; i++) { await sleep(50); scrub(4000); window.__gantrixCollectGarbage(); } await sleep(50); };
const settled = async (read) => {
  await collect();
  let last = await read();
  for (let i = 0; i < 30; i++) {
    await sleep(1000);
    const now = await read();
    if (Math.abs(now - last) < 2) return now;
    last = now;
  }
  return last;
};
`;

const prelude = (openings, readAt, waitMs) => `
const OPENINGS = ${openings};
const READ_AT = ${JSON.stringify(readAt)};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const $ = (s) => document.querySelector(s);
const until = async (what, fn) => {
  const end = performance.now() + ${waitMs};
  for (;;) { const v = fn(); if (v) return v; if (performance.now() > end) throw new Error('timed out: ' + what); await sleep(50); }
};
const button = (scope, label) => [...document.querySelectorAll(scope + ' button')].find((b) => b.textContent.includes(label));
const type = (el, v) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, v);
  el.dispatchEvent(new Event('input', { bubbles: true }));
};
const kept = [];
const keep = (selector, label) => { const c = $(selector); if (!c) throw new Error('no canvas: ' + label); kept.push({ label, ref: new WeakRef(c) }); };
// A question about unsaved changes is answered yes.
const leave = async (what, action, ready) => {
  action();
  await until(what, () => $('.ask-modal') || ready());
  if ($('.ask-modal')) $('.ask-modal-buttons button:last-child').click();
  await until(what, ready);
};
const toPage = async (hash, ready) => {
  await leave('another page', () => { location.hash = '#/'; }, () => !$('.schematics-page, .tpw-page') && $('.app-shell .content'));
  location.hash = hash;
  await until(hash, ready);
};
${settledMemory}
const memory = () => settled(async () => (await window.__GANTRIX__.invoke('dev_memory', {})).pss_kb / 1024);
const session = async (open, close) => {
  if (typeof window.__gantrixCollectGarbage !== 'function') throw new Error('no __gantrixCollectGarbage: the developer commands are off');
  const mb = {};
  for (let i = 1; i <= OPENINGS; i++) {
    await open(i);
    if (READ_AT.includes(i)) mb[i] = await memory();
    await close(i);
  }
  await collect();
  return { mb, kept: kept.length, held: kept.filter((k) => k.ref.deref()).map((k) => k.label) };
};
`;

// A structure: the sample "Dom wiejski" back to the list, a new structure back to the list, the
// sample left for another page, in turn.
const STRUCTURE = `
const library = () => $('.schematics-version')?.value && $('.sample-card[data-sample="dom_wiejski"]');
location.hash = '#/schematics';
await until('the library', library);
const WAYS = ['sample, back to the list', 'new structure, back to the list', 'sample, another page'];
return session(async (i) => {
  const way = WAYS[(i - 1) % 3];
  if (way.startsWith('new')) button('.schematics-page', 'Nowa budowla').click();
  else $('.sample-card[data-sample="dom_wiejski"] .schematic-thumb').click();
  await until('the structure', () => { const v = $('.structure-viewport'); return v && v.querySelector('canvas') && Number(v.dataset.frames) > 0 && (way.startsWith('new') || Number(v.dataset.sections) > 0); });
  keep('.structure-viewport canvas', i + ': ' + way);
}, (i) => (WAYS[(i - 1) % 3].endsWith('another page')
  ? toPage('#/schematics', library)
  : leave('back to the list', () => $('button[title="Wróć do listy budowli"]').click(), () => !$('.structure-editor') && library())));
`;

// A pack of the prepared version, made through its form; its grid, a card found by its search.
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
`;

// A mob: two sample mobs in turn (each opening leaves the other mob), the world preview opened and
// closed every third time, every third left for another page.
const MOB = `${PACK}
const MOBS = [['mszak', 'Mszak'], ['lodowy_golem', 'Lodowy Golem']];
const WAYS = ['another mob', 'world preview closed, another mob', 'another page'];
const samples = async () => {
  const b = await until('the samples', () => { const x = button('.tpw-page', 'Testowe'); return x && !x.disabled && x; });
  b.click();
  await until('the samples shown', () => b.classList.contains('active'));
};
return session(async (i) => {
  const [id, name] = MOBS[i % 2];
  const way = WAYS[(i - 1) % 3];
  await find(name, 'sample|' + id, samples);
  await until('the mob', () => Number($('.mob-editor .mob-viewport')?.dataset.meshes ?? 0) > 0 && $('.mob-editor .mob-viewport canvas'));
  keep('.mob-editor .mob-viewport canvas', i + ': ' + id + ', ' + way);
  if (way.startsWith('world preview')) {
    button('.me-bar', 'Podgląd w świecie').click();
    await until('the world preview', () => $('.world-preview')?.dataset.ready === '1' && $('.wp-canvas canvas'));
    keep('.wp-canvas canvas', i + ': world preview of ' + id);
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    await until('the preview closed', () => !$('.me-preview'));
  }
}, (i) => (WAYS[(i - 1) % 3] === 'another page'
  ? toPage('#/resourcepack', grid)
  : leave('back to the grid', () => $('.tpe-back').click(), grid)));
`;

// The texture editor's 3D preview of the stone block, back to the grid and to another page in turn.
const TEXTURE = `${PACK}
const blocks = async () => {
  const c = await until('the blocks', () => [...document.querySelectorAll('.tpb-cat')].find((b) => b.firstChild?.textContent === 'Bloki'));
  if (!c.classList.contains('active')) c.click();
  await until('the blocks shown', () => c.classList.contains('active'));
};
return session(async (i) => {
  await find('stone', 'block|stone', blocks);
  await until('the 3D preview', () => { const e = $('.px-3d .block3d'); return e && e.querySelector('canvas') && Number(e.dataset.meshes) > 0 && Number(e.dataset.frames) > 0; });
  keep('.px-3d .block3d canvas', String(i));
}, (i) => (i % 2 ? leave('back to the grid', () => $('.tpe-back').click(), grid) : toPage('#/resourcepack', grid)));
`;

export const SESSIONS = { structure: STRUCTURE, mob: MOB, texture: TEXTURE };

// Runs one session in a start of `exe` with `env` added (the program's fixtures); answers
// { mb: {opening: MB}, kept, held: [labels of canvases still reachable at the end] }.
export async function runSession(exe, kind, { env = {}, openings, readAt, waitMs, timeoutMs }) {
  return runPageScript({ exe, script: prelude(openings, readAt, waitMs) + SESSIONS[kind], env, timeoutMs, pollMs: 200, label: kind });
}
