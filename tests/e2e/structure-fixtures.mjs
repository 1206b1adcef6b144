// Fixtures of the structure pages: a prepared game version of our own and a version manifest.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { pngOf } from './png.mjs';
import { startFixture } from './webdriver.mjs';

const fixtures = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'fixtures');

// A prepared game version of our own: a cube model per block, stairs and a door with their
// properties, fillers up to the hundred block definitions that a complete version has.
export function prepareVersion(data, version) {
  const vdir = path.join(data, 'com.velmor.gantrix', 'mc-assets', version);
  const game = path.join(vdir, 'assets', 'minecraft');
  const write = (rel, content) => {
    mkdirSync(path.dirname(path.join(vdir, rel)), { recursive: true });
    writeFileSync(path.join(vdir, rel), content);
  };
  write('.complete', 'ok');
  write('_files.json', JSON.stringify({ item_definitions: false, files: {} }));
  write('version.json', JSON.stringify({ pack_version: 46, world_version: 3953 }));
  mkdirSync(path.join(game, 'particles'), { recursive: true });
  const faces = Object.fromEntries(['down', 'up', 'north', 'south', 'west', 'east'].map((f) => [f, { texture: '#all', cullface: f }]));
  const colours = { stone: [128, 128, 128], oak_planks: [170, 130, 80], cobblestone: [110, 110, 110], glass: [200, 230, 255], grass_block: [90, 160, 60], bricks: [150, 70, 60], oak_log: [110, 85, 50], spruce_stairs: [90, 65, 40], oak_stairs: [170, 130, 80] };
  const H = ['north', 'south', 'west', 'east'];
  const variants = {
    oak_stairs: [...H.map((f) => `facing=${f}`), 'half=top', 'half=bottom'],
    spruce_stairs: [...H.map((f) => `facing=${f}`), 'half=top', 'half=bottom'],
    oak_door: [...H.map((f) => `facing=${f}`), 'half=lower', 'half=upper', 'hinge=left', 'hinge=right', 'open=false', 'open=true'],
    oak_log: ['axis=x', 'axis=y', 'axis=z'],
  };
  const names = [...Object.keys(colours), 'oak_door', 'torch', 'wall_torch', 'farmland', 'poppy', 'dandelion'];
  for (let i = names.length; i < 110; i++) names.push(`e2e_filler_${i}`);
  for (const name of names) {
    const rgb = colours[name] ?? [60 + (name.length * 23) % 150, 120, 90];
    write(`assets/minecraft/textures/block/${name}.png`, pngOf(16, 16, (x, y) => [rgb[0] + ((x + y) % 3) * 8, rgb[1], rgb[2], name === 'glass' && x > 0 && y > 0 && x < 15 && y < 15 ? 0 : 255]));
    write(`assets/minecraft/models/block/${name}.json`, JSON.stringify({ elements: [{ from: [0, 0, 0], to: [16, 16, 16], faces }], textures: { all: `block/${name}` } }));
    const model = { model: `block/${name}` };
    const keys = variants[name] ?? [''];
    write(`assets/minecraft/blockstates/${name}.json`, JSON.stringify({ variants: Object.fromEntries(keys.map((k) => [k, model])) }));
  }
}

// A loopback HTTPS server answering the version manifest with `versions` ({id, type}); env() is
// what the program needs to use it.
export async function startManifestServer(dir, versions) {
  const www = path.join(dir, 'www');
  mkdirSync(path.join(www, 'mc', 'game'), { recursive: true });
  writeFileSync(path.join(www, 'mc', 'game', 'version_manifest_v2.json'), JSON.stringify({ versions }));
  const certs = path.join(dir, 'certs');
  const fixture = await startFixture(['/usr/bin/python3', path.join(fixtures, 'https_server.py'), '--certs', certs, '--root', www, '--port', '0'], { name: 'HTTPS fixture' });
  return { fixture, env: { GANTRIX_MANIFEST_HOST: `https://127.0.0.1:${fixture.port}`, GANTRIX_CA_FILE: path.join(certs, 'ca.pem') } };
}

// The start of a page script that opens a structure of the library in the editor (run through the
// developer script hook): waits for the shell and the library card of `file` in `version`, and gives
// sleep, until, frameAfter, a heartbeat noting the page's longest pause, the viewport's drawn state,
// a wait for quiet and the User Timing split per edit.
export function structureEditorPrelude(version, file) {
  return `
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const epoch = () => performance.timeOrigin + performance.now();
const until = async (test, ms, what) => {
  const end = performance.now() + ms;
  for (;;) { const v = test(); if (v) return v; if (performance.now() > end) throw new Error('timed out waiting for ' + what); await sleep(20); }
};
const frameAfter = () => new Promise((r) => requestAnimationFrame(() => r()));
await until(() => document.readyState === 'complete' && document.querySelector('.app-shell .content'), 60000, 'the shell');
location.hash = '#/schematics';
await until(() => document.querySelector('.schematics-version')?.value === '${version}' && document.querySelector('.schematic-card[data-file="${file}"]'), 60000, 'the library card');
let beat = null;
const heartbeat = () => {
  const b = { longest: 0, last: performance.now(), on: true, progress: [], gaps: [] };
  const tick = () => {
    const now = performance.now();
    b.longest = Math.max(b.longest, now - b.last);
    // The pauses past 100 ms: [start, length].
    if (now - b.last > 100) b.gaps.push([Math.round(b.last), Math.round(now - b.last)]);
    b.last = now;
    const text = document.querySelector('.schematics-progress, .se-progress')?.textContent || '';
    if (text && b.progress.at(-1)?.text !== text) b.progress.push({ at: now, text });
    if (!text && b.progress.length && b.progress.at(-1).text !== '') b.progress.push({ at: now, text: '' });
    if (b.on) setTimeout(tick, 0);
  };
  setTimeout(tick, 0);
  return b;
};
const viewport = () => document.querySelector('.structure-viewport');
// Built: a frame drawn after the given count and no build in progress.
const drawn = (after) => { const el = viewport(); return el && Number(el.dataset.frames) > after && Number(el.dataset.sections) > 0 && !el.dataset.building; };
const waitDrawn = async (after, ms, what) => { await until(() => drawn(after), ms, what); await frameAfter(); };
// Quiet: no gap longer than 50 ms for a whole second (the work after a build has ended), or 30 s.
const quiet = async () => {
  const b = heartbeat();
  const end = performance.now() + 30000;
  try {
    for (let start = performance.now(); performance.now() < end;) {
      await sleep(250);
      if (b.longest > 50) { b.longest = 0; start = performance.now(); }
      if (performance.now() - start > 1000) return;
    }
  } finally { b.on = false; }
};

// Where an edit's time goes: the page's User Timing entries (pick, remesh, draw, render) per edit.
const split = (n) => {
  const by = {};
  for (const m of performance.getEntriesByType('measure')) (by[m.name] ||= []).push(m.duration);
  performance.clearMeasures();
  const out = {};
  for (const [name, xs] of Object.entries(by)) out[name] = { perEdit: +(xs.length / n).toFixed(1), msPerEdit: Math.round(xs.reduce((a, b) => a + b, 0) / n), longest: Math.round(Math.max(...xs)) };
  return out;
};
`;
}
