import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { editorSteps, startLocalServer, stopLocalServer } from './local-server.mjs';
import { clickButton, setField } from './shell-helpers.mjs';
import { islandsConfigDefaultsYaml, islandsGuiDefaultsYaml } from '../../ui/src/pages/plugins/editors/__tests__/islandsGolden.js';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-islands-'));
const serverDir = path.join(dir, 'server');
const plugins = path.join(serverDir, 'plugins');
const file = (name) => path.join(plugins, 'TessarinSkyblock', name);
let app;
let rcon;

before(async () => {
  ({ app, rcon } = await startLocalServer(dir, { storage: { 'gantrix:iconTexturePackDir': path.join(dir, 'no-icons') } }));
});

after(() => stopLocalServer(dir, { app, rcon }));

const { settle, markField } = editorSteps(() => app);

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
