import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chownSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';
import { startApp } from './webdriver.mjs';
import { clickButton, pageSettled, pause, text, waitForShell } from './shell-helpers.mjs';
import { startSshd } from './sshd-fixture.mjs';
import { prepareVersion, startManifestServer } from './structure-fixtures.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dir = mkdtempSync(path.join(tmpdir(), 'gx-schem-'));
const data = path.join(dir, 'data');
const exportPath = path.join(dir, 'out', 'eksport.nbt');
const VERSION = '1.21.4';

const missing = process.getuid?.() !== 0 || !existsSync('/usr/sbin/sshd')
  ? 'needs root and /usr/sbin/sshd'
  : process.env.GANTRIX_KEYRING_READY !== '1'
    ? 'needs the test keyring (tests/fixtures/with-keyring)'
    : false;

let app;
let sshd;
let https;
let pluginsDir;

before(async () => {
  if (missing) return;
  prepareVersion(data, VERSION);
  https = await startManifestServer(dir, [{ id: '24w99a', type: 'snapshot' }, { id: VERSION, type: 'release' }, { id: '1.12.2', type: 'release' }]);
  sshd = await startSshd();
  const server = sshd.info;
  const owner = statSync(server.home);
  pluginsDir = path.join(server.home, `gx-schem-${process.pid}`, 'plugins');
  mkdirSync(path.join(pluginsDir, 'WorldEdit'), { recursive: true });
  for (const p of [path.dirname(pluginsDir), pluginsDir, path.join(pluginsDir, 'WorldEdit')]) chownSync(p, owner.uid, owner.gid);
  mkdirSync(path.dirname(exportPath), { recursive: true });

  app = await startApp({ env: {
    XDG_DATA_HOME: data,
    ...https.env,
    GANTRIX_TEST_DIALOG_SAVE: exportPath,
  } });
  await waitForShell(app);
  const saved = await app.invoke('save_profile', {
    profile: {
      id: 'e2e-schem', name: 'Serwer testowy', sftp_host: '127.0.0.1', sftp_port: server.port, sftp_username: server.user,
      auth_method: 'Password', private_key_path: null, remote_plugins_path: pluginsDir, rcon_host: '127.0.0.1', rcon_port: 25575,
      kind: 'Remote', local_path: null,
    },
    sftpSecret: server.password,
    rconSecret: 'x',
  });
  assert.equal(saved.ok, true, JSON.stringify(saved));
  await app.exec(`localStorage.clear(); localStorage.setItem('gantrix.activeProfileId', 'e2e-schem');
    window.__old = true; location.hash = '#/schematics'; location.reload(); return null;`);
  await waitForShell(app, 'return !window.__old && document.readyState === "complete" && !!document.querySelector(".schematics-page h1")');
});

after(async () => {
  await app?.quit();
  sshd?.child.kill('SIGTERM');
  https?.fixture.proc.kill('SIGTERM');
  if (pluginsDir) rmSync(path.dirname(pluginsDir), { recursive: true, force: true });
  rmSync(dir, { recursive: true, force: true });
});

const blockCount = async () => {
  const s = await text(app, '.se-stats');
  const m = s && s.match(/· ([\d\s\u00a0]+) blok(?:i|ów)?(?![a-zó])/);
  return m ? Number(m[1].replace(/\D/g, '')) : null;
};
// A left click at the centre of the 3D view, where the framed structure is.
const clickView = () => app.exec(`const c = document.querySelector('.structure-viewport canvas');
  const r = c.getBoundingClientRect();
  const at = (type) => c.dispatchEvent(new PointerEvent(type, { bubbles: true, pointerId: 7, button: 0, buttons: type === 'pointerup' ? 0 : 1,
    clientX: r.x + r.width / 2, clientY: r.y + r.height / 2 }));
  at('pointerdown'); at('pointerup'); return null;`);
const waitCount = (n) => app.waitFor(`const s = document.querySelector('.se-stats')?.textContent || '';
  const m = s.match(/· ([\\d\\s\\u00a0]+) blok(?:i|ów)?(?![a-zó])/); return m && Number(m[1].replace(/\\D/g, '')) === ${n}`, 10000).then(() => n, async () => blockCount());
const key = (k) => app.exec(`window.dispatchEvent(new KeyboardEvent('keydown', { key: arguments[0], bubbles: true })); return null;`, [k]);
const status = () => text(app, '.schematics-page > .status span');

test('open a sample, place and turn blocks, save, export and send to the server', async () => {
  assert.equal(missing, false, `a fixture program is missing: ${missing}`);
  // Only releases from 1.13 on are offered.
  await app.waitFor(`return document.querySelector('.schematics-version')?.value === ${JSON.stringify(VERSION)}`, 30000);
  assert.deepEqual(await app.exec(`return [...document.querySelectorAll('.schematics-version option')].map((o) => o.value)`), [VERSION]);
  const samples = await app.exec(`return [...document.querySelectorAll('.sample-card strong')].map((e) => e.textContent)`);
  assert.equal(samples.length, 6);
  assert.ok(samples.includes('Dom wiejski'), samples.join(', '));
  await app.screenshot('schematics-library');

  await app.exec(`document.querySelector('.sample-card[data-sample="dom_wiejski"] .schematic-thumb').click(); return null;`);
  await app.waitFor(`const v = document.querySelector('.structure-viewport');
    return !!v && Number(v.dataset.sections) > 0 && Number(v.dataset.frames) > 0 && !!v.querySelector('canvas')`, 60000);
  assert.equal(await app.exec('return document.querySelector(".se-name").value'), 'Dom wiejski');
  assert.equal(await blockCount(), 634);
  assert.ok((await text(app, '.se-save')).includes('Zapisano'));

  // Place a stone, then stairs, turn the selected stairs with R and place them again.
  await app.exec(`document.querySelector('.se-block[data-block="stone"]').click(); return null;`);
  await clickView();
  await app.waitFor('return document.querySelector(".se-save").textContent.includes("Zapisz")');
  assert.equal(await waitCount(635), 635);
  await app.exec(`document.querySelector('.se-block[data-block="oak_stairs"]').click(); return null;`);
  await clickView();
  assert.equal(await waitCount(636), 636);
  const before = await text(app, '.se-selected .muted');
  await key('r');
  assert.equal(await app.exec('return document.querySelector(".se-side input[type=checkbox]").checked'), false, 'turning by hand switches the automatic direction off');
  await clickView();
  assert.equal(await waitCount(637), 637);
  assert.equal(await text(app, '.se-selected .muted'), before);
  // Undo and redo the last placement; then turn the whole structure, whose size swaps x and z.
  await app.exec(`window.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true })); return null;`);
  assert.equal(await waitCount(636), 636);
  await app.exec(`window.dispatchEvent(new KeyboardEvent('keydown', { key: 'y', ctrlKey: true })); return null;`);
  assert.equal(await waitCount(637), 637);
  const sizeBefore = (await text(app, '.se-stats')).split(' (')[0];
  await app.exec(`document.querySelector('button[title="Obróć całą budowlę o 90°"]').click(); return null;`);
  const sizeAfter = (await text(app, '.se-stats')).split(' (')[0];
  const [w, h, l] = sizeBefore.split(' × ');
  assert.equal(sizeAfter, [l, h, w].join(' × '));
  await pageSettled(app);
  await app.screenshot('schematics-editor');

  // Save into the library with a thumbnail.
  await app.exec(`document.querySelector('.se-save').click(); return null;`);
  assert.equal(await app.waitFor(`const s = document.querySelector('.schematics-page > .status span')?.textContent; return s?.startsWith('Zapisano') ? s : null`, 30000),
    'Zapisano w bibliotece: dom_wiejski.schem');
  await app.waitFor('return document.querySelector(".se-save").textContent.includes("Zapisano")');
  // The editor stays on the edited structure after saving under a new file name.
  assert.equal(await blockCount(), 637);
  assert.ok(Number(await app.exec('return document.querySelector(".structure-viewport").dataset.sections')) > 0);
  const libFile = path.join(data, 'com.velmor.gantrix', 'structures', 'dom_wiejski.schem');
  const schem = gunzipSync(readFileSync(libFile));
  assert.ok(schem.includes(Buffer.from('minecraft:stone')), 'the saved schematic holds the placed stone');
  const thumb = await app.exec(`return localStorage.getItem('structures.thumb.dom_wiejski.schem')`);
  assert.ok(thumb?.startsWith('data:image/png;base64,'), 'a thumbnail is kept');

  // Export to a structure file through the save dialog.
  await app.exec(`document.querySelector('button[title="Zapisz plik na dysku (.schem albo .nbt)"]').click(); return null;`);
  assert.equal(await app.waitFor(`const s = document.querySelector('.schematics-page > .status span')?.textContent; return s?.startsWith('Zapisano plik') ? s : null`, 30000),
    `Zapisano plik: ${exportPath}`);
  const nbt = gunzipSync(readFileSync(exportPath));
  assert.ok(nbt.includes(Buffer.from('palette')) && nbt.includes(Buffer.from('DataVersion')), 'the export is a structure file');

  // Send: the WorldEdit folder on the server preselects WorldEdit.
  await app.exec(`document.querySelector('button[title="Wyślij na serwer (WorldEdit / struktura)"]').click(); return null;`);
  await app.waitFor(`return [...document.querySelectorAll('.send-target')].some((l) => l.textContent.includes('jest na serwerze'))`, 30000);
  const remote = path.join(pluginsDir, 'WorldEdit', 'schematics', 'dom_wiejski.schem');
  assert.equal(await text(app, '.send-path code'), remote);
  await clickButton(app, 'Wyślij', '.send-dialog');
  const sent = await app.waitFor(`return document.querySelector('.send-result')?.textContent || null`, 30000);
  assert.ok(sent.startsWith(`Wysłano na Serwer testowy: ${remote}`), sent);
  assert.ok(sent.includes('//schem load dom_wiejski') && sent.includes('//paste -a'), sent);
  const sentBytes = gunzipSync(readFileSync(remote));
  assert.deepEqual(sentBytes.subarray(0, 3), Buffer.from([10, 0, 9]));
  assert.ok(sentBytes.includes(Buffer.from('minecraft:stone')), 'the edited structure was sent');
  await app.screenshot('schematics-sent');

  // Sending again asks before overwriting; declining leaves the file alone.
  writeFileSync(remote, 'stare');
  await clickButton(app, 'Wyślij', '.send-dialog');
  await app.waitFor(`return document.querySelector('.ask-modal-text')?.textContent.includes('już jest na serwerze')`, 30000);
  await clickButton(app, 'Anuluj', '.ask-modal');
  await pause(500);
  assert.equal(readFileSync(remote, 'utf8'), 'stare');
  await clickButton(app, 'Wyślij', '.send-dialog');
  await app.waitFor(`return document.querySelector('.ask-modal-text')?.textContent.includes('już jest na serwerze')`, 30000);
  await clickButton(app, 'Nadpisz', '.ask-modal');
  await app.waitFor(`return document.querySelector('.send-result')?.textContent.startsWith('Wysłano') && document.querySelector('.send-dialog button.ci-publish')?.textContent === 'Wyślij'`, 30000);
  assert.notEqual(readFileSync(remote, 'utf8'), 'stare');
  await clickButton(app, 'Gotowe', '.send-dialog');
  assert.equal(await app.exec('return !!document.querySelector(".send-dialog")'), false);

  // Back to the list: the saved structure is in the library.
  await app.exec(`document.querySelector('button[title="Wróć do listy budowli"]').click(); return null;`);
  await app.waitFor(`return !!document.querySelector('.schematic-card[data-file="dom_wiejski.schem"]')`, 15000);
  await app.screenshot('schematics-library-saved');
});

test('a structure of blocks the prepared version does not know says so over its view', async () => {
  assert.equal(missing, false, `a fixture program is missing: ${missing}`);
  await app.waitFor(`return !!document.querySelector('.sample-card[data-sample="notre_dame"] .schematic-thumb')`, 30000);
  await app.exec(`document.querySelector('.sample-card[data-sample="notre_dame"] .schematic-thumb').click(); return null;`);
  const note = await app.waitFor(`return document.querySelector('.se-view .se-unknown')?.textContent || null`, 60000);
  const count = await blockCount();
  const unknown = Number(note.match(/nie zna ([\d\s\u00a0]+) z/)?.[1].replace(/\D/g, '') ?? count);
  assert.ok(unknown > 0 && unknown <= count, note);
  assert.match(note, new RegExp(`^Wersja Minecrafta ${VERSION.replace(/\./g, '\\.')} nie zna `));
  assert.match(note, /Przygotuj nowszą wersję gry/);
  await pageSettled(app);
  await app.screenshot('schematics-unknown-blocks');
  await app.exec(`document.querySelector('button[title="Wróć do listy budowli"]').click(); return null;`);
  await app.waitFor(`return !document.querySelector('.structure-editor')`, 15000);
});
