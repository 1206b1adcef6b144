import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { editorSteps, recordStatuses, startLocalServer, stopLocalServer } from './local-server.mjs';
import { clickButton, pageSettled, setField } from './shell-helpers.mjs';
import { islandsConfigDefaultsYaml, islandsGuiDefaultsYaml } from '../../ui/src/pages/plugins/editors/__tests__/islandsGolden.js';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-islands-'));
const serverDir = path.join(dir, 'server');
const plugins = path.join(serverDir, 'plugins');
const file = (name) => path.join(plugins, 'TessarinSkyblock', name);
let app;
let rcon;

before(async () => {
  // The game's textures come from a closed port: without a chosen icon pack the download fails at once.
  ({ app, rcon } = await startLocalServer(dir, {
    storage: { 'gantrix:iconTexturePackDir': path.join(dir, 'no-icons') },
    env: { GANTRIX_MANIFEST_HOST: 'https://127.0.0.1:1' },
  }));
});

after(() => stopLocalServer(dir, { app, rcon }));

const { settle, markField, go } = editorSteps(() => app);

const page = '.islands-page';
const waitStatus = (prefix, ms = 30000) => app.waitFor(`const s = document.querySelector('${page} .status span')?.textContent;
  return s && s.startsWith(${JSON.stringify(prefix)}) ? s : null;`, ms);
const clickSlot = (slot, pickUp = false) => app.exec(`const c = document.querySelector('${page} .island-screen [data-slot="' + arguments[0] + '"]');
  const el = arguments[1] ? c?.querySelector('.slot-pickup-btn') : c;
  if (!el) return false; el.click(); return true;`, [slot, pickUp]);
// What a slot shows, from its tooltip (the icons stand in for the labels).
const slotTitle = (slot) => app.exec(`return document.querySelector('${page} .island-screen [data-slot="${slot}"]')?.title ?? null`);

test('islands: both defaults on an empty server, a button moved and recoloured, a setting changed, sent with the reload', async () => {
  await app.exec(`location.hash = '#/islands'; return null;`);
  await app.waitFor(`return !!document.querySelector('${page} h1')`, 30000);
  assert.equal(
    await waitStatus('na serwerze'),
    'na serwerze nie było jeszcze menu wysp - wgrano domyślne; na serwerze nie było jeszcze ustawień wysp - wgrano domyślne. Serwer użyje ich po /@reloadwyspy albo restarcie.',
  );
  assert.equal(readFileSync(file('wyspy-gui.yml'), 'utf8'), islandsGuiDefaultsYaml);
  assert.equal(readFileSync(file('wyspy-config.yml'), 'utf8'), islandsConfigDefaultsYaml);
  assert.equal(await slotTitle(53), 'Usuń Wyspę / Opuść Wyspę (slot 53)');

  // The teleport button onto slot 12: it swaps places with the upgrades button.
  assert.ok(await clickSlot(10, true));
  assert.ok(await clickSlot(12));
  await app.waitFor(`return document.querySelector('${page} .island-screen [data-slot="12"]')?.title === 'Teleport na Wyspę (slot 12)'`);
  assert.equal(await slotTitle(10), 'Ulepszenia Wyspy (slot 10)');
  // The bank button back to the default title colour.
  assert.ok(await clickSlot(14));
  await app.waitFor(`return !!document.querySelector('${page} section.island-button-form')`);
  assert.ok(await markField(`${page} section.island-button-form`, 'Kolor tytułu', 'colour'));
  assert.ok(await setField(app, `${page} [data-e2e=colour]`, ''));
  await app.waitFor(`return document.querySelector('${page} .form-editor-dirty') !== null`);
  await settle();
  await app.screenshot('islands-editor-gui');

  assert.ok(await clickButton(app, 'Konfiguracja', page));
  await app.waitFor(`return !!document.querySelector('${page} .island-config')`);
  assert.ok(await markField(page, 'Maks. długość nazwy', 'name-length'));
  assert.ok(await setField(app, `${page} [data-e2e=name-length]`, '30'));
  await settle();
  await app.screenshot('islands-editor-config');

  assert.ok(await clickButton(app, 'Wyślij na serwer', page));
  assert.equal(await waitStatus('Wysłano'), 'Wysłano układ GUI i konfigurację na serwer. Przeładowano (RCON: Przeładowano.).');
  const gui = islandsGuiDefaultsYaml
    .replace('    - slot: 10\n      akcja: TELEPORT\n', '    - slot: 12\n      akcja: TELEPORT\n')
    .replace('    - slot: 12\n      akcja: ULEPSZENIA\n', '    - slot: 10\n      akcja: ULEPSZENIA\n')
    .replace('      nazwa: Bank Wyspy\n      kolor: YELLOW\n', '      nazwa: Bank Wyspy\n');
  assert.notEqual(gui, islandsGuiDefaultsYaml);
  assert.equal(readFileSync(file('wyspy-gui.yml'), 'utf8'), gui);
  assert.equal(readFileSync(file('wyspy-config.yml'), 'utf8'), islandsConfigDefaultsYaml.replace('  max-dlugosc: 24\n', '  max-dlugosc: 30\n'));
  assert.deepEqual(rcon.received, ['@reloadwyspy']);
});

// Every word of the shown slots' texts: on how many lines it is drawn, and whether it lies within the
// box that clips it.
const slotWords = () => app.exec(`const words = [];
  for (const text of document.querySelectorAll('${page} .island-screen .slot-text')) {
    const box = text.getBoundingClientRect();
    const walk = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
    for (let node = walk.nextNode(); node; node = walk.nextNode()) {
      for (const m of node.data.matchAll(/\\S+/g)) {
        const range = document.createRange();
        range.setStart(node, m.index);
        range.setEnd(node, m.index + m[0].length);
        const rects = [...range.getClientRects()].filter((r) => r.width > 0);
        const tops = rects.map((r) => r.top).sort((a, b) => a - b);
        const lines = tops.filter((t, i) => i === 0 || t - tops[i - 1] > 1).length;
        const inside = rects.every((r) => r.left >= box.left - 0.5 && r.right <= box.right + 0.5 && r.top >= box.top - 0.5 && r.bottom <= box.bottom + 0.5);
        words.push({ slot: Number(text.closest('.slot-cell').dataset.slot), label: text.textContent, word: m[0], lines, inside });
      }
    }
  }
  return words;`);

test('islands: without a prepared game version the slots show their names, broken only between words', async () => {
  const statuses = await recordStatuses(app, `${page} .status span`);
  await app.exec(`localStorage.removeItem('gantrix:iconTexturePackDir'); return null;`);
  await go('#/islands', page);
  await statuses.seen('Nie udało się pobrać bazy Vanilla');
  for (const screen of ['Panel Wyspy', 'Permisje', 'Ustawienia', 'Ulepszenia']) {
    assert.ok(await clickButton(app, screen, `${page} .island-screens`));
    await app.waitFor(`return document.querySelector('${page} .island-screen .card-title')?.textContent === ${JSON.stringify(screen)}`);
    await app.waitFor(`return document.querySelectorAll('${page} .island-screen .slot-text').length > 0 && !document.querySelector('${page} .island-screen .material-field-icon')`);
    const words = await slotWords();
    const labels = [...new Set(words.map((w) => w.label))];
    if (screen === 'Panel Wyspy') {
      assert.ok(labels.includes('Ulepszenia Wyspy') && labels.includes('Informacje o Wyspie'), JSON.stringify(labels));
      // The whole grid in the window.
      await app.exec(`document.querySelector('${page} .island-screen').scrollIntoView({ block: 'start' }); return null;`);
      await pageSettled(app);
      await app.screenshot('islands-editor-gui-labels');
    }
    assert.deepEqual(words.filter((w) => w.lines !== 1), [], `${screen}: words drawn over more than one line`);
    assert.deepEqual(words.filter((w) => !w.inside), [], `${screen}: words cut at their slot's edge`);
  }
});
