import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { editorSteps, startLocalServer, stopLocalServer } from './local-server.mjs';
import { clickButton, setField } from './shell-helpers.mjs';
import { fishingDefaultsYaml, hudDefaultsYaml, ranksDefaultsYaml } from '../../ui/src/pages/plugins/editors/__tests__/firstSetGolden.js';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-editors-first-'));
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

const status = (page) => app.exec(`return document.querySelector('${page} .status span')?.textContent ?? null`);
const sentOnly = (command) => assert.deepEqual(rcon.received, [command]);

test('ranks: defaults on a missing file, a colour changed, sent with the reload', async () => {
  rcon.received.length = 0;
  await go('#/ranks', '.ranks-page');
  assert.equal(await waitStatus('.ranks-page', 'Na serwerze'), 'Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadrangi albo restarcie.');
  assert.equal(readFileSync(file('TessarinRanks', 'ranks-config.yml'), 'utf8'), ranksDefaultsYaml);
  assert.ok(await markField('.ranks-page .rank-vip', 'Kolor nicku', 'vip-colour'));
  assert.ok(await setField(app, '.ranks-page [data-e2e=vip-colour]', 'YELLOW'));
  await app.waitFor(`return document.querySelector('.ranks-page .form-editor-dirty') !== null`);
  await settle();
  await app.screenshot('ranks-editor');
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.ranks-page'));
  assert.equal(await waitStatus('.ranks-page', 'Wysłano'), 'Wysłano wygląd rang na serwer. Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(file('TessarinRanks', 'ranks-config.yml'), 'utf8'), ranksDefaultsYaml.replace('kolor-nicku: GOLD', 'kolor-nicku: YELLOW'));
  await sentOnly('@reloadrangi');
});

test('HUD: defaults on a missing file, a setting changed, sent with the reload', async () => {
  rcon.received.length = 0;
  await go('#/hud', '.hud-page');
  await waitStatus('.hud-page', 'Na serwerze');
  assert.match(await status('.hud-page'), /\/@reloadhud albo restarcie\.$/);
  assert.equal(readFileSync(file('TessarinHUD', 'hud-config.yml'), 'utf8'), hudDefaultsYaml);
  assert.ok(await markField('.hud-page', 'Sekund na slajd', 'slide'));
  assert.ok(await setField(app, '.hud-page [data-e2e=slide]', '12'));
  await app.waitFor(`return document.querySelector('.hud-page .form-editor-dirty') !== null`);
  await settle();
  await app.screenshot('hud-editor');
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.hud-page'));
  assert.equal(await waitStatus('.hud-page', 'Wysłano'), 'Wysłano konfigurację na serwer. Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(file('TessarinHUD', 'hud-config.yml'), 'utf8'), hudDefaultsYaml.replace('sekund-na-slajd: 8', 'sekund-na-slajd: 12'));
  await sentOnly('@reloadhud');
});

test('fishing: defaults on a missing file, the bonus chance changed, sent with the reload', async () => {
  rcon.received.length = 0;
  await go('#/fishing', '.fishing-page');
  await waitStatus('.fishing-page', 'Na serwerze');
  assert.match(await status('.fishing-page'), /\/@reloadfishing albo restarcie\.$/);
  assert.equal(readFileSync(file('TessarinFishing', 'fishing-config.yml'), 'utf8'), fishingDefaultsYaml);
  assert.ok(await markField('.fishing-page', 'Szansa (%)', 'bonus'));
  assert.ok(await setField(app, '.fishing-page [data-e2e=bonus]', '5'));
  await app.waitFor(`return document.querySelector('.fishing-page .form-editor-dirty') !== null`);
  await settle();
  await app.screenshot('fishing-editor');
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.fishing-page'));
  assert.equal(await waitStatus('.fishing-page', 'Wysłano'), 'Wysłano konfigurację na serwer. Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(file('TessarinFishing', 'fishing-config.yml'), 'utf8'), fishingDefaultsYaml.replace('szansa-procent: 3', 'szansa-procent: 5'));
  await sentOnly('@reloadfishing');
});

test('core settings: the currency line inserted with @reloadlang; a missing commands.yml created', async () => {
  rcon.received.length = 0;
  mkdirSync(file('TessarinCore'), { recursive: true });
  writeFileSync(file('TessarinCore', 'config.yml'), '# core\nlanguage: pl\neconomy: own\n');
  await go('#/core', '.core-page');
  await app.waitFor(`return !!document.querySelector('.core-page .core-settings')`, 30000);
  assert.ok(await clickButton(app, 'zł', '.core-page .core-settings'));
  await settle();
  await app.screenshot('core-settings-editor');
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.core-page'));
  await answerModal('Wyślij');
  assert.equal(await waitStatus('.core-page', 'Wysłano'), 'Wysłano na serwer. Język i waluta już działają.');
  assert.equal(readFileSync(file('TessarinCore', 'config.yml'), 'utf8'), '# core\nlanguage: pl\ncurrency: " zł"\neconomy: own\n');
  assert.equal(existsSync(file('TessarinCore', 'commands.yml')), false);
  await sentOnly('@reloadlang');

  rcon.received.length = 0;
  assert.ok(await clickButton(app, 'Wszystkie komendy', '.core-page'));
  assert.ok(await clickButton(app, '+ Dodaj komendę', '.core-page'));
  await app.waitFor(`return !!document.querySelector('.modal input')`, 10000);
  assert.ok(await setField(app, '.modal input', '@ReloadSklep'));
  await answerModal('OK');
  await app.waitFor(`return document.querySelector('.core-commands-table tbody')?.textContent.includes('/@reloadsklep')`, 10000);
  await settle();
  await app.screenshot('core-commands-editor');
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.core-page'));
  await answerModal('Wyślij');
  assert.equal(await waitStatus('.core-page', 'Wysłano'), 'Wysłano na serwer. Komendy zadziałają po restarcie serwera.');
  assert.equal(readFileSync(file('TessarinCore', 'commands.yml'), 'utf8'),
    '# Nazwy komend Tessarin - zarządzane przez aplikację (komentarze nie są zachowywane).\n'
    + '# name = nazwa dla graczy, aliases = dodatkowe nazwy, enabled: false = komenda wyłączona.\n'
    + '# Zmiany działają po restarcie serwera.\n'
    + 'commands:\n  "@reloadsklep":\n    enabled: true\n');
  assert.deepEqual(rcon.received, []);
});

test('announcer: a missing file is reported with its starting settings and not created; an empty file edited and sent with the reload', async () => {
  rcon.received.length = 0;
  const target = file('TessarinAnnouncer', 'ogloszenia.yml');
  await go('#/announcements', '.announcer-page');
  assert.match(await waitStatus('.announcer-page', 'Na serwerze nie ma jeszcze pliku'),
    /ogloszenia\.yml\. Edytor pokazuje ustawienia początkowe: .* plik \(i jego folder\) powstanie przy wysłaniu\.$/);
  await app.waitFor(`return !!document.querySelector('.announcer-page .announcer-general')`, 30000);
  assert.equal(existsSync(target), false);
  mkdirSync(file('TessarinAnnouncer'), { recursive: true });
  writeFileSync(target, '');
  assert.ok(await clickButton(app, 'Wczytaj', '.announcer-page .announcer-path'));
  await app.waitFor(`return !!document.querySelector('.announcer-page .announcer-general')`, 30000);
  assert.ok(await markField('.announcer-page', 'Godziny ciszy', 'quiet'));
  assert.ok(await setField(app, '.announcer-page [data-e2e=quiet]', '22:00-06:00'));
  assert.ok(await clickButton(app, '+ Dodaj grupę', '.announcer-page'));
  await app.waitFor(`return !!document.querySelector('.announcer-page .announcer-group.open')`);
  await settle();
  await app.screenshot('announcer-editor');
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.announcer-page'));
  assert.equal(await waitStatus('.announcer-page', 'Wysłano'), 'Wysłano na serwer. Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(target, 'utf8'), `interval-seconds: 300
default-order: SEQUENTIAL
placeholders:
  enabled: true
quiet-hours: 22:00-06:00
discord:
  webhook-url: ''
  username: Serwer
  avatar-url: ''
messages: []
groups:
  grupa-1:
    interval: 0
    order: SEQUENTIAL
    no-repeat: true
    prefix: ''
    channels: []
    sound: ''
    discord: false
    frame: false
    schedule:
      days: []
      time-range: ''
    messages: []
events: {}
onboarding:
  enabled: false
  messages: []
`);
  await sentOnly('@reloadannouncer');
});
