import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chownSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startApp } from './webdriver.mjs';
import { startRcon } from './rcon-fixture.mjs';
import { startSshd } from './sshd-fixture.mjs';
import { clickButton, pageSettled, setField, text, waitForShell } from './shell-helpers.mjs';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-config-'));
let app;
let sshd;
let rcon;
let received = [];
let server;
let pluginsDir;

// The sshd fixture needs root; the profile's secrets need the test keyring. ./test provides both,
// so a missing one is a broken set-up and fails the file.
const missing = process.getuid?.() !== 0 || !existsSync('/usr/sbin/sshd')
  ? 'needs root and /usr/sbin/sshd'
  : process.env.GANTRIX_KEYRING_READY !== '1'
    ? 'needs the test keyring (tests/fixtures/with-keyring)'
    : false;

before(async () => {
  if (missing) throw new Error(`${missing}: ./test runs these as root inside tests/fixtures/with-keyring`);
  sshd = await startSshd();
  server = sshd.info;
  rcon = await startRcon();
  received = rcon.received;
  const owner = statSync(server.home);
  pluginsDir = path.join(server.home, `gx-e2e-${process.pid}`, 'plugins');
  mkdirSync(path.join(pluginsDir, 'Shop'), { recursive: true });
  writeFileSync(path.join(pluginsDir, 'Shop', 'config.yml'), 'price: 1\n');
  writeFileSync(path.join(pluginsDir, 'readme.txt'), 'x');
  for (const p of [path.dirname(pluginsDir), pluginsDir, path.join(pluginsDir, 'Shop'), path.join(pluginsDir, 'Shop', 'config.yml'), path.join(pluginsDir, 'readme.txt')]) {
    chownSync(p, owner.uid, owner.gid);
  }

  app = await startApp({ env: { XDG_DATA_HOME: path.join(dir, 'data') } });
  await waitForShell(app);
  // Off the dashboard before the profile exists: it would ask the new profile's server for its
  // status over RCON at a moment the test cannot know.
  await app.exec(`location.hash = '#/tools'; return null;`);
  await app.waitFor('return location.hash === "#/tools" && !document.querySelector(".dashboard-page")');
  const saved = await app.invoke('save_profile', {
    profile: {
      id: 'e2e-config',
      name: 'Serwer testowy',
      sftp_host: '127.0.0.1',
      sftp_port: server.port,
      sftp_username: server.user,
      auth_method: 'Password',
      private_key_path: null,
      remote_plugins_path: pluginsDir,
      rcon_host: '127.0.0.1',
      rcon_port: rcon.port,
      kind: 'Remote',
      local_path: null,
    },
    sftpSecret: server.password,
    rconSecret: 'rcon-pw',
  });
  assert.equal(saved.ok, true, JSON.stringify(saved));
  await app.exec(`localStorage.clear(); localStorage.setItem('gantrix.activeProfileId', 'e2e-config');
    window.__old = true; location.hash = '#/config'; location.reload(); return null;`);
  await waitForShell(app, 'return !window.__old && document.readyState === "complete" && !!document.querySelector(".config-page h1")');
});

after(async () => {
  await app?.quit();
  rcon?.server.close();
  sshd?.child.kill('SIGTERM');
  if (pluginsDir) rmSync(path.dirname(pluginsDir), { recursive: true, force: true });
  rmSync(dir, { recursive: true, force: true });
});

const entries = () => app.exec(`return [...document.querySelectorAll('.config-browser .remote-entry')].map((b) => b.textContent.trim())`);
const clickEntry = (name) => app.exec(`const b = [...document.querySelectorAll('.config-browser .remote-entry')]
  .find((x) => x.textContent.trim() === arguments[0]); if (!b) return false; b.click(); return true;`, [name]);

test('browse to a file, edit it, send it with a reload and see both parts of the status', async () => {
  await app.waitFor(`return document.querySelector('.config-browser .remote-folder')?.textContent === ${JSON.stringify(pluginsDir)}`, 30000);
  assert.deepEqual((await entries()).sort(), ['Shop', 'readme.txt']);
  assert.equal(await app.exec(`return document.querySelector('.config-page select').selectedOptions[0].textContent`), 'Serwer testowy');
  // The code editor's library is not in the initial script: it arrives when a file is opened.
  const initial = await app.execAsync(`const done = arguments[arguments.length - 1];
    fetch(document.querySelector('script[type="module"][src]').src).then((r) => r.text())
      .then((t) => done({ size: t.length, editor: t.includes('cm-content') }), (e) => done(String(e)));`);
  assert.ok(initial.size > 1000, JSON.stringify(initial));
  assert.equal(initial.editor, false);
  assert.equal(await app.exec('return !!document.querySelector(".cm-editor")'), false);

  assert.ok(await clickEntry('Shop'));
  await app.waitFor(`return document.querySelector('.config-browser .remote-folder')?.textContent.endsWith('/Shop')`, 30000);
  assert.ok(await clickEntry('config.yml'));
  await app.waitFor(`return document.querySelector('.cm-content')?.textContent === 'price: 1'`, 30000);
  assert.equal(await text(app, '.config-file-path'), path.join(pluginsDir, 'Shop', 'config.yml'));

  // Typed the way the web view types: replace everything, then insert the new text.
  await app.exec(`const el = document.querySelector('.cm-content'); el.focus();
    document.execCommand('selectAll'); document.execCommand('insertText', false, 'price: 42 # e2e'); return null;`);
  await app.waitFor(`return document.querySelector('.config-dirty')?.textContent === 'masz niezapisane zmiany'`);
  assert.ok(await setField(app, '.config-rcon', 'plugman reload Shop'));
  await app.screenshot('config-edited');

  assert.ok(await clickButton(app, 'Wyślij na serwer', '.config-page'));
  const status = await app.waitFor(`const s = document.querySelector('.config-page .status span')?.textContent;
    return s && s.startsWith('Wysłano na serwer.') ? s : null;`, 30000);
  assert.equal(status, 'Wysłano na serwer. Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(path.join(pluginsDir, 'Shop', 'config.yml'), 'utf8'), 'price: 42 # e2e');
  assert.deepEqual(received, ['plugman reload Shop']);
  assert.equal(await app.exec('return !!document.querySelector(".config-dirty")'), false);
  await app.exec(`const c = document.querySelector('.app-shell .content'); c.scrollTop = c.scrollHeight; return null;`);
  await pageSettled(app);
  await app.screenshot('config-sent');
});
