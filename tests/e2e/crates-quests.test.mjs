import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startLocalServer, stopLocalServer } from './local-server.mjs';
import { clickButton, pageSettled, setField } from './shell-helpers.mjs';
import { parseCratesYaml } from '../../ui/src/pages/plugins/editors/crates/cratesModel.js';
import { parseQuestsYaml } from '../../ui/src/pages/plugins/editors/quests/questsModel.js';
import { loadYaml } from '../../ui/src/pages/plugins/framework/yamlIo.js';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-crates-quests-'));
const serverDir = path.join(dir, 'server');
const plugins = path.join(serverDir, 'plugins');
const cratesFile = path.join(plugins, 'TessarinCrates', 'crates.yml');
const questsFile = path.join(plugins, 'TessarinQuests', 'quests.yml');
let app;
let rcon;

before(async () => {
  ({ app, rcon } = await startLocalServer(dir));
});

after(() => stopLocalServer(dir, { app, rcon }));

const waitStatus = (page, prefix, ms = 30000) => app.waitFor(`const s = document.querySelector('${page} .status span')?.textContent;
  return s && s.startsWith(${JSON.stringify(prefix)}) ? s : null;`, ms);
const go = async (hash, page) => {
  await app.exec(`location.hash = ${JSON.stringify(hash)}; return null;`);
  await app.waitFor(`return !!document.querySelector('${page} h1')`, 30000);
};
const answer = async (label) => {
  await app.waitFor('return !!document.querySelector(".modal")');
  assert.ok(await clickButton(app, label, '.modal'));
  await app.waitFor('return !document.querySelector(".modal")');
};
const prompt = async (value) => {
  await app.waitFor('return !!document.querySelector(".modal input")');
  assert.ok(await setField(app, '.modal input', value));
  await answer('OK');
};
const settle = async () => {
  await app.exec('const c = document.querySelector(".app-shell .content"); c.scrollTop = 0; return null;');
  await pageSettled(app);
};

test('crates: the ready setup on a new server, a new crate with prizes and chances, send, reload', async () => {
  // The item icons' download of the game's textures fails here (no network) and reports into the same
  // status line at a moment that depends on the machine: record every status, and let that report
  // arrive before the steps that read the status.
  await app.exec(`window.__statuses = [];
    new MutationObserver(() => {
      const s = document.querySelector('.crates-page .status span, .quests-page .status span')?.textContent;
      if (s && window.__statuses[window.__statuses.length - 1] !== s) window.__statuses.push(s);
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
    return null;`);
  await go('#/crates', '.crates-page');
  const seen = (prefix) => app.waitFor(`return window.__statuses.find((s) => s.startsWith(${JSON.stringify(prefix)})) ?? null`, 30000);
  // Both reports may land in one render, so only the last one shows; the file sent below proves the ready setup.
  const first = await seen('');
  if (first.startsWith('Na serwerze')) {
    assert.equal(first, 'Na serwerze nie ma jeszcze skrzynek - pokazano gotowe. Kliknij „Wyślij na serwer”, żeby je tam zapisać.');
  }
  await seen('Nie udało się pobrać bazy Vanilla').catch(() => null);
  assert.ok(await clickButton(app, '+ Nowa skrzynka', '.crates-page'));
  await prompt('Letnia Skrzynka');
  await waitStatus('.crates-page', 'Dodano skrzynkę');
  assert.ok(await clickButton(app, '+ Dodaj nagrodę', '.crates-page'));
  await app.waitFor('return !!document.querySelector(".crates-page .percent-input input:not(:disabled)")');
  await app.exec('document.querySelector(".crates-page .percent-input input").focus(); return null;');
  assert.ok(await setField(app, '.crates-page .percent-input input', '25'));
  await app.exec('document.querySelector(".crates-page .percent-input input").blur(); return null;');
  await app.waitFor('return document.querySelector(".crates-page .percent-input input").value === "25"');
  await settle();
  await app.screenshot('crates-editor');

  assert.ok(await clickButton(app, 'Wyślij na serwer', '.crates-page'));
  await answer('Wyślij');
  assert.equal(await waitStatus('.crates-page', 'Wysłano'), 'Wysłano na serwer. Skrzynki na serwerze wczytane od nowa - zmiany już działają. Serwer: Przeładowano.');
  const sent = parseCratesYaml(readFileSync(cratesFile, 'utf8'));
  assert.deepEqual(sent.crates.map((c) => c.id), ['basic', 'abyss', 'darkstar', 'letnia_skrzynka']);
  assert.deepEqual(sent.crates[3].prizes.map((p) => p.weight), [7500, 2500]);
  assert.ok(sent.keys.some((k) => k.id === 'letnia_skrzynka_key'));
  assert.deepEqual(rcon.received, ['@crate reload']);

  assert.ok(await clickButton(app, '↶ Wczytaj z serwera', '.crates-page'));
  await answer('Wczytaj');
  await app.waitFor(`return [...document.querySelectorAll('.crates-page .crates-list .ci-list-row')].length === 4`, 30000);
  assert.equal(await app.exec('return !!document.querySelector(".crates-page .ci-stash-bar")'), false);
  await app.exec(`[...document.querySelectorAll('.crates-page button')].find((b) => b.textContent.trim() === 'Wygląd okien').click(); return null;`);
  await app.waitFor('return document.querySelectorAll(".crates-page .slot-grid").length === 2');
  await settle();
  await app.screenshot('crates-windows');
});

test('quests: the edit setup on a new server, send, and a player\'s progress reset with its reply', async () => {
  rcon.received.length = 0;
  mkdirSync(path.dirname(questsFile), { recursive: true });
  writeFileSync(path.join(path.dirname(questsFile), 'progress.yml'), 'players:\n  u1: {name: Steve, done: {mining: [1, 2], main_path: [1]}}\n');
  await go('#/quests', '.quests-page');
  // As for crates, the icon download's report may replace the first status in the same render.
  const q = await app.waitFor(`return window.__statuses.find((s) => s.startsWith('Na serwerze nie ma jeszcze questów')) ?? null`, 30000).catch(() => null);
  if (q) assert.equal(q, 'Na serwerze nie ma jeszcze questów - pokazano domyślne. Kliknij „Wyślij na serwer”, żeby je tam zapisać.');
  await settle();
  await app.screenshot('quests-editor');
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.quests-page'));
  await answer('Wyślij');
  assert.equal(await waitStatus('.quests-page', 'Wysłano'), 'Wysłano na serwer. Questy na serwerze wczytane od nowa - zmiany już działają. Serwer: Przeładowano.');
  assert.equal(parseQuestsYaml(readFileSync(questsFile, 'utf8')).categories.length, 6);

  assert.ok(await clickButton(app, 'Postęp graczy', '.quests-page'));
  await app.waitFor('return !!document.querySelector(".quests-page .progress-player")', 30000);
  assert.ok(await clickButton(app, '▸', '.quests-page .progress-player'));
  await app.exec(`[...document.querySelectorAll('.quests-page .progress-category')].find((r) => r.textContent.startsWith('Górnictwo')).querySelector('button').click(); return null;`);
  await answer('Wyzeruj');
  const note = await app.waitFor('return document.querySelector(".quests-page .ci-note")?.textContent ?? null', 30000);
  assert.equal(note, 'Wyzerowano: Steve - postęp w kategorii „Górnictwo”. Serwer: Przeładowano.');
  assert.deepEqual(rcon.received, ['@quests reload', '@quests reset Steve mining']);
  await settle();
  await app.screenshot('quests-progress');
});

test('crates: a hand-written file keeps the keys the editor does not know through a send', async () => {
  rcon.received.length = 0;
  writeFileSync(cratesFile, `# ręcznie
debug: false
settings:
  hologram-height: 0.8
  glow-radius: 3
keys:
  vip_key: {name: '&6Klucz VIP', glow: true, item: {item: TRIPWIRE_HOOK}}
crates:
  vip:
    name: '&6VIP'
    permission: crates.vip
    item: {item: ENDER_CHEST}
    keys: [vip_key]
    prizes:
      - {name: Diamenty, note: od admina, icon: {item: DIAMOND}, weight: 1, rewards: [{item: DIAMOND}]}
`);
  await go('#/tools', '.tools-page');
  await go('#/crates', '.crates-page');
  await app.waitFor(`const rows = [...document.querySelectorAll('.crates-page .crates-list .ci-list-row')];
    return rows.length === 1 && rows[0].textContent.includes('VIP')`, 30000);
  assert.ok(await clickButton(app, '+ Nowa skrzynka', '.crates-page'));
  await prompt('Zimowa');
  await waitStatus('.crates-page', 'Dodano skrzynkę');
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.crates-page'));
  await answer('Wyślij');
  await waitStatus('.crates-page', 'Wysłano na serwer.');
  const text = readFileSync(cratesFile, 'utf8');
  const doc = loadYaml(text);
  assert.deepEqual(Object.keys(doc), ['debug', 'settings', 'keys', 'crates']);
  assert.equal(doc.debug, false);
  assert.deepEqual(Object.keys(doc.settings), ['hologram-height', 'glow-radius', 'placed-block-from-item', 'animation']);
  assert.equal(doc.settings['glow-radius'], 3);
  assert.equal(doc.keys.vip_key.glow, true);
  assert.deepEqual(Object.keys(doc.crates), ['vip', 'zimowa']);
  assert.deepEqual(Object.keys(doc.crates.vip), ['name', 'permission', 'item', 'keys', 'prizes']);
  assert.equal(doc.crates.vip.permission, 'crates.vip');
  assert.deepEqual(doc.crates.vip.prizes, [{ name: 'Diamenty', note: 'od admina', icon: { item: 'DIAMOND' }, weight: 1, rewards: [{ item: 'DIAMOND' }] }]);
  assert.deepEqual(rcon.received, ['@crate reload']);
  await settle();
  await app.screenshot('crates-kept-keys');
});
