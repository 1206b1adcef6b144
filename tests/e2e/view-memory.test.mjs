// The structure and mob editors give back what an opening took: twenty openings of each, left in
// every way a user leaves them, and afterwards no old view's canvas is reachable after a collection
// of the page's heap (the developer commands' __gantrixCollectGarbage), and the program with its
// web processes is not more than 100 MB larger after the 20th opening than after the 5th.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { processTree, startApp } from './webdriver.mjs';
import { setField, text, waitForShell } from './shell-helpers.mjs';
import { waitUntil } from './timing.mjs';
import { prepareVersion, startManifestServer } from './structure-fixtures.mjs';
import { createPack, prepareGameVersion, startVersionList } from './game-version.mjs';

const OPENINGS = 20;
const GROWTH_MB = 100;
const SLOW = 60000;
const dirs = [];
after(() => { for (const d of dirs) rmSync(d, { recursive: true, force: true }); });

const pssKb = (pid) => {
  try { return Number(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+) kB/m)?.[1] ?? 0); } catch { return 0; }
};
// The program and every process below it (its web processes), in MB.
const programMb = (app) => {
  const pid = app.programPid();
  return [pid, ...processTree(pid)[1]].reduce((sum, p) => sum + pssKb(p), 0) / 1024;
};
// Three collections, each from a task of its own: none runs below a frame of the test's own script,
// whose stack the collector would scan too.
const collect = (app) => app.execAsync(`const done = arguments[arguments.length - 1];
  let n = 0;
  const step = () => { window.__gantrixCollectGarbage(); if (++n < 3) setTimeout(step, 50); else setTimeout(() => done(null), 0); };
  setTimeout(step, 0);`);
// After a collection the memory is read until two readings a second apart agree within 2 MB.
async function settledMb(app) {
  await collect(app);
  let last = programMb(app);
  await waitUntil(() => {
    const now = programMb(app);
    const steady = Math.abs(now - last) < 2;
    last = now;
    return steady;
  }, 30000, 1000);
  return last;
}
// Keeps a weak reference to the canvas under `selector`, named by what it was.
const keepView = (app, selector, label) => app.exec(`const c = document.querySelector(arguments[0]);
  if (!c) return false;
  (window.__oldViews ??= []).push({ label: arguments[1], ref: new WeakRef(c) });
  return true;`, [selector, label]);
// The views still reachable after a collection, by label.
async function reachableViews(app) {
  await collect(app);
  return app.exec('return (window.__oldViews ?? []).filter((v) => v.ref.deref()).map((v) => v.label)');
}
// Does `action`, answers "yes" to a question about unsaved changes if one comes, waits for `ready`.
async function leave(app, action, ready) {
  await app.exec(`${action}; return null;`);
  const asked = `return !!document.querySelector('.ask-modal')`;
  await app.waitFor(`return !!document.querySelector('.ask-modal') || (() => { ${ready} })()`, SLOW);
  if (await app.exec(asked)) await app.exec('document.querySelector(".ask-modal-buttons button:last-child").click(); return null;');
  await app.waitFor(ready, SLOW);
}
const leaveToPage = async (app, hash, ready) => {
  await leave(app, 'location.hash = "#/"', 'return !!document.querySelector(".app-shell .content") && !document.querySelector(".schematics-page, .tpw-page")');
  await app.exec(`location.hash = ${JSON.stringify(hash)}; return null;`);
  await app.waitFor(ready, SLOW);
};

function report(kind, sizes, views) {
  return `${kind}: PSS after the 5th opening ${sizes[5].toFixed(1)} MB, after the ${OPENINGS}th ${sizes[OPENINGS].toFixed(1)} MB; `
    + `views still reachable: ${views.length ? views.join(', ') : 'none'}`;
}

test('a structure opened and left twenty times gives back its views and memory', async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'gx-viewmem-st-'));
  dirs.push(dir);
  const data = path.join(dir, 'data');
  const VERSION = '1.21.4';
  prepareVersion(data, VERSION);
  const https = await startManifestServer(dir, [{ id: VERSION, type: 'release' }]);
  const app = await startApp({ env: { XDG_DATA_HOME: data, GANTRIX_DEV_COMMANDS: '1', ...https.env } });
  try {
    await waitForShell(app);
    const library = `return document.querySelector('.schematics-version')?.value === '${VERSION}' && !!document.querySelector('.sample-card[data-sample="dom_wiejski"]')`;
    await app.exec('location.hash = "#/schematics"; return null;');
    await app.waitFor(library, SLOW);
    assert.equal(await app.exec('return typeof window.__gantrixCollectGarbage'), 'function', 'the developer commands give the page a collection');
    // Ways of leaving in turn: a sample back to the list, a new structure back to the list, a sample to another page.
    const ways = ['sample, back to the list', 'new structure, back to the list', 'sample, another page'];
    const sizes = {};
    for (let i = 1; i <= OPENINGS; i++) {
      const way = ways[(i - 1) % ways.length];
      if (way.startsWith('new')) {
        await app.exec('[...document.querySelectorAll(".schematics-page button")].find((b) => b.textContent.includes("Nowa budowla")).click(); return null;');
      } else {
        await app.exec('document.querySelector(\'.sample-card[data-sample="dom_wiejski"] .schematic-thumb\').click(); return null;');
      }
      const sections = way.startsWith('new') ? '' : '&& Number(v.dataset.sections) > 0';
      await app.waitFor(`const v = document.querySelector('.structure-viewport');
        return !!v && !!v.querySelector('canvas') && Number(v.dataset.frames) > 0 ${sections}`, SLOW)
        .catch(async (e) => assert.fail(`${e.message}\n${await text(app, '.schematics-page')}`));
      assert.ok(await keepView(app, '.structure-viewport canvas', `${i}: ${way}`));
      if (i === 5 || i === OPENINGS) sizes[i] = await settledMb(app);
      if (way.endsWith('another page')) {
        await leaveToPage(app, '#/schematics', library);
      } else {
        await leave(app, 'document.querySelector(\'button[title="Wróć do listy budowli"]\').click()', `return !document.querySelector('.structure-editor') && ${library.slice(7)}`);
      }
    }
    const views = await reachableViews(app);
    const message = report('structure', sizes, views);
    console.log(message);
    assert.deepEqual(views, [], message);
    assert.ok(sizes[OPENINGS] - sizes[5] <= GROWTH_MB, message);
  } finally {
    await app.quit();
    https.fixture.proc.kill('SIGTERM');
  }
});

test('a mob opened and left twenty times, with its world preview, gives back its views and memory', async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'gx-viewmem-mob-'));
  dirs.push(dir);
  prepareGameVersion(dir);
  const list = await startVersionList(dir);
  const app = await startApp({ env: { ...list.env, GANTRIX_DEV_COMMANDS: '1' } });
  try {
    await waitForShell(app);
    await createPack(app, 'Pamięć');
    const grid = 'return !!document.querySelector(".tpw-page .tpb-search") && !document.querySelector(".mob-editor")';
    // Two sample mobs, one after the other: each opening leaves the other mob.
    const MOBS = [['mszak', 'Mszak'], ['lodowy_golem', 'Lodowy Golem']];
    const ways = ['another mob', 'world preview closed, another mob', 'another page'];
    const sizes = {};
    for (let i = 1; i <= OPENINGS; i++) {
      const way = ways[(i - 1) % ways.length];
      const [id, name] = MOBS[i % MOBS.length];
      await app.waitFor(grid, SLOW);
      await app.exec('[...document.querySelectorAll(".tpb-tool")].find((b) => b.textContent.includes("Testowe")).click(); return null;');
      assert.ok(await setField(app, '.tpb-search', name));
      await app.waitFor(`return !!document.querySelector('.tpg-card[data-key="sample|${id}"]')`, SLOW);
      await app.exec(`document.querySelector('.tpg-card[data-key="sample|${id}"]').click(); return null;`);
      await app.waitFor('return Number(document.querySelector(".mob-editor .mob-viewport")?.dataset.meshes ?? 0) > 0 && !!document.querySelector(".mob-editor .mob-viewport canvas")', SLOW)
        .catch(async (e) => assert.fail(`${e.message}\n${await text(app, '.tpw-page')}`));
      assert.ok(await keepView(app, '.mob-editor .mob-viewport canvas', `${i}: ${id}, ${way}`));
      if (way.startsWith('world preview')) {
        await app.exec('[...document.querySelectorAll(".me-bar button")].find((b) => b.textContent === "Podgląd w świecie").click(); return null;');
        await app.waitFor('return document.querySelector(".world-preview")?.dataset.ready === "1" && !!document.querySelector(".wp-canvas canvas")', SLOW)
          .catch(async (e) => assert.fail(`${e.message}\n${await text(app, '.me-preview')}`));
        assert.ok(await keepView(app, '.wp-canvas canvas', `${i}: world preview of ${id}`));
        await app.exec('window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true })); return null;');
        await app.waitFor('return !document.querySelector(".me-preview")');
      }
      if (i === 5 || i === OPENINGS) sizes[i] = await settledMb(app);
      if (way === 'another page') await leaveToPage(app, '#/resourcepack', grid);
      else await leave(app, 'document.querySelector(".tpe-back").click()', grid);
    }
    await app.waitFor(grid, SLOW);
    const views = await reachableViews(app);
    const message = report('mob', sizes, views);
    console.log(message);
    assert.deepEqual(views, [], message);
    assert.ok(sizes[OPENINGS] - sizes[5] <= GROWTH_MB, message);
  } finally {
    await app.quit();
    list.server.proc.kill('SIGTERM');
  }
});
