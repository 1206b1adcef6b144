import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chownSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startApp } from './webdriver.mjs';
import { clickButton, setField, shellReady, text } from './shell-helpers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const sshdScript = path.join(here, '..', 'fixtures', 'sshd.py');
const dir = mkdtempSync(path.join(tmpdir(), 'gx-config-'));
let app;
let sshd;
let rcon;
let server;
let pluginsDir;
const received = [];

// The sshd fixture needs root; the profile's secrets need the test keyring. ./test provides both,
// so a missing one is a broken set-up and fails the file.
const missing = process.getuid?.() !== 0 || !existsSync('/usr/sbin/sshd')
  ? 'needs root and /usr/sbin/sshd'
  : process.env.GANTRIX_KEYRING_READY !== '1'
    ? 'needs the test keyring (tests/fixtures/with-keyring)'
    : false;

// The sshd fixture prints "PORT n" and then one JSON line about itself.
function startSshd() {
  return new Promise((resolve, reject) => {
    const child = spawn('/usr/bin/python3', [sshdScript, '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    const timer = setTimeout(() => reject(new Error(`sshd fixture did not start: ${err}`)), 30000);
    child.stderr.on('data', (d) => { err += d; });
    child.stdout.on('data', (d) => {
      out += d;
      const lines = out.split('\n');
      if (lines.length >= 3 && lines[0].startsWith('PORT ')) {
        clearTimeout(timer);
        resolve({ child, info: JSON.parse(lines[1]) });
      }
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`sshd fixture exited with ${code}: ${err}`));
    });
  });
}

function packet(id, type, body) {
  const text = Buffer.from(body, 'utf8');
  const buf = Buffer.alloc(14 + text.length);
  buf.writeInt32LE(10 + text.length, 0);
  buf.writeInt32LE(id, 4);
  buf.writeInt32LE(type, 8);
  text.copy(buf, 12);
  return buf;
}

// A console server that accepts any login and answers each command once.
function startRcon() {
  return new Promise((resolve) => {
    const srv = net.createServer((sock) => {
      let buf = Buffer.alloc(0);
      sock.setTimeout(10000, () => sock.destroy());
      sock.on('error', () => {});
      sock.on('data', (d) => {
        buf = Buffer.concat([buf, d]);
        while (buf.length >= 4 && buf.length >= 4 + buf.readInt32LE(0)) {
          const len = buf.readInt32LE(0);
          const type = buf.readInt32LE(8);
          const body = buf.subarray(12, 4 + len - 2).toString('utf8');
          buf = buf.subarray(4 + len);
          if (type === 3) sock.write(packet(1, 2, ''));
          else {
            received.push(body);
            sock.end(packet(2, 0, 'Przeładowano.'));
          }
        }
      });
    });
    srv.listen(0, '127.0.0.1', () => resolve(srv));
  });
}

before(async () => {
  if (missing) throw new Error(`${missing}: ./test runs these as root inside tests/fixtures/with-keyring`);
  sshd = await startSshd();
  server = sshd.info;
  rcon = await startRcon();
  const owner = statSync(server.home);
  pluginsDir = path.join(server.home, `gx-e2e-${process.pid}`, 'plugins');
  mkdirSync(path.join(pluginsDir, 'Shop'), { recursive: true });
  writeFileSync(path.join(pluginsDir, 'Shop', 'config.yml'), 'price: 1\n');
  writeFileSync(path.join(pluginsDir, 'readme.txt'), 'x');
  for (const p of [path.dirname(pluginsDir), pluginsDir, path.join(pluginsDir, 'Shop'), path.join(pluginsDir, 'Shop', 'config.yml'), path.join(pluginsDir, 'readme.txt')]) {
    chownSync(p, owner.uid, owner.gid);
  }

  app = await startApp({ env: { XDG_DATA_HOME: path.join(dir, 'data') } });
  await app.waitFor(shellReady);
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
      rcon_port: rcon.address().port,
      kind: 'Remote',
      local_path: null,
    },
    sftpSecret: server.password,
    rconSecret: 'rcon-pw',
  });
  assert.equal(saved.ok, true, JSON.stringify(saved));
  await app.exec(`localStorage.clear(); localStorage.setItem('gantrix.activeProfileId', 'e2e-config');
    window.__old = true; location.hash = '#/config'; location.reload(); return null;`);
  await app.waitFor('return !window.__old && document.readyState === "complete" && !!document.querySelector(".config-page h1")');
});

after(async () => {
  await app?.quit();
  rcon?.close();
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
  await new Promise((r) => setTimeout(r, 300));
  await app.screenshot('config-sent');
});
