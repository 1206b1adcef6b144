import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { editorSteps, startLocalServer, stopLocalServer } from './local-server.mjs';
import { clickButton, setField } from './shell-helpers.mjs';
import { addMenuButton, changeSlotButtons, defaultServerMenuText, parseServerMenu, writeServerMenu } from '../../ui/src/pages/plugins/editors/serverMenuModel.js';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-editors-second-'));
const serverDir = path.join(dir, 'server');
const plugins = path.join(serverDir, 'plugins');
const file = (...parts) => path.join(plugins, ...parts);
let app;
let rcon;

before(async () => {
  ({ app, rcon } = await startLocalServer(dir, { storage: { 'gantrix:iconTexturePackDir': path.join(dir, 'no-icons') } }));
});

after(() => stopLocalServer(dir, { app, rcon }));

const { waitStatus, go, settle, markField, answerModal } = editorSteps(() => app);


test('server menu: the ready menu on a missing file, a button added, sent with the reload', async () => {
  rcon.received.length = 0;
  await go('#/menu', '.server-menu-page');
  assert.equal(await waitStatus('.server-menu-page', 'Na serwerze'), 'Na serwerze nie ma jeszcze nowego menu - pokazano gotowe. Kliknij „Wyślij na serwer”, żeby je tam zapisać.');
  assert.equal(existsSync(file('TessarinMenu', 'menu.yml')), false);
  await app.waitFor(`return document.querySelectorAll('.server-menu-page .slot-cell').length === 27`, 10000);

  await app.exec(`document.querySelectorAll('.server-menu-page .slot-cell')[0].click(); return null;`);
  await app.waitFor(`const b = [...document.querySelectorAll('.modal .menu-add-choice')].find((x) => x.textContent.includes('Własna komenda...'));
    if (!b) return null; b.click(); return true;`, 10000);
  await app.waitFor(`return !!document.querySelector('.server-menu-page .menu-button-form')`, 10000);
  assert.ok(await setField(app, '.server-menu-page .menu-button-form input[placeholder="np. sklep zmenu"]', '/spawn'));
  await app.waitFor(`return document.querySelector('.server-menu-page .menu-button-form input[placeholder="np. sklep zmenu"]').value === 'spawn'`, 10000);
  await settle();
  await app.screenshot('server-menu-editor');

  assert.ok(await clickButton(app, 'Wyślij na serwer', '.server-menu-page'));
  await answerModal('Wyślij');
  assert.equal(await waitStatus('.server-menu-page', 'Wysłano'), 'Wysłano na serwer. Menu na serwerze wczytane od nowa - zmiany już działają. Serwer: Przeładowano.');
  const ready = parseServerMenu(defaultServerMenuText());
  const want = writeServerMenu(changeSlotButtons(addMenuButton(ready, 0, 'own'), 0, { command: 'spawn' }));
  const sent = readFileSync(file('TessarinMenu', 'menu.yml'), 'utf8');
  assert.equal(sent, want);
  assert.ok(sent.includes("buttons:\n  - slot: 0\n    item: PAPER\n    name: '&f&lNowy przycisk'\n    lore: ['&7Opis przycisku.']\n    command: spawn\n  - slot: 10\n"), sent);
  assert.equal(existsSync(file('TessarinMenu', 'lang')), false);
  assert.deepEqual(rcon.received, ['@reloadmenu']);
});

test('spawn, warps and areas: defaults on missing files, a warp added, the three files sent without a reload', async () => {
  rcon.received.length = 0;
  await go('#/spawn', '.spawn-page');
  assert.equal(await waitStatus('.spawn-page', 'Wczytano'), 'Wczytano spawn, warpy i obszary.');
  assert.equal(existsSync(file('TessarinSpawn')), false);
  assert.ok(await markField('.spawn-page', 'X', 'spawn-x'));
  assert.ok(await setField(app, '.spawn-page [data-e2e=spawn-x]', '120'));
  await app.waitFor(`return document.querySelector('.spawn-page .form-editor-dirty') !== null`, 10000);

  assert.ok(await clickButton(app, 'Warpy', '.spawn-page .spawn-tabs'));
  assert.ok(await markField('.spawn-page .spawn-warp-form', 'Nazwa', 'warp-name'));
  assert.ok(await setField(app, '.spawn-page [data-e2e=warp-name]', 'kopalnia'));
  assert.ok(await markField('.spawn-page .spawn-warp-form', 'Z', 'warp-z'));
  assert.ok(await setField(app, '.spawn-page [data-e2e=warp-z]', '-300'));
  assert.ok(await clickButton(app, 'Zapisz warp (lokalnie - pamiętaj o "Wyślij na serwer")', '.spawn-page'));
  await app.waitFor(`return document.querySelectorAll('.spawn-page .spawn-warp').length === 1`, 10000);
  await settle();
  await app.screenshot('spawn-editor');

  assert.ok(await clickButton(app, 'Wyślij na serwer', '.spawn-page'));
  assert.equal(await waitStatus('.spawn-page', 'Wysłano'), 'Wysłano spawn, warpy i obszary. Zadziałają po restarcie serwera (ten plugin nie ma komendy przeładowania).');
  assert.equal(readFileSync(file('TessarinSpawn', 'spawn.yml'), 'utf8'), 'world: world\nx: 120\ny: 64\nz: 0\nyaw: 0\npitch: 0\n');
  assert.equal(readFileSync(file('TessarinSpawn', 'warps.yml'), 'utf8'), 'kopalnia:\n  world: world\n  x: 0\n  y: 64\n  z: -300\n  yaw: 0\n  pitch: 0\n');
  assert.equal(readFileSync(file('TessarinSpawn', 'obszary.yml'), 'utf8'), '\n');
  assert.deepEqual(rcon.received, []);
});
