import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chownSync, existsSync, mkdirSync, readdirSync, rmSync, statSync } from 'node:fs';
import path from 'node:path';
import { startApp } from './webdriver.mjs';
import { startRcon } from './rcon-fixture.mjs';
import { startSshd } from './sshd-fixture.mjs';
import { shellReady } from './shell-helpers.mjs';
import { editorPageRecords as editorRecords } from '../../ui/src/pages/editorPages.js';

// Every plugin editor sends once to a server whose plugins folder is empty: no plugin folder and
// no lang/ folder exist yet, so each write has to make the folders it needs.
let app;
let rcon;
let sshd;
let remoteRoot;
let remotePlugins;
const dataDir = `/tmp/gx-new-server-${process.pid}`;

before(async () => {
  assert.equal(process.getuid?.(), 0, 'the sshd fixture needs root');
  assert.ok(existsSync('/usr/sbin/sshd'), 'the sshd fixture needs /usr/sbin/sshd');
  assert.equal(process.env.GANTRIX_KEYRING_READY, '1', 'run under tests/fixtures/with-keyring');
  rcon = await startRcon();
  sshd = await startSshd();
  const server = sshd.info;
  const owner = statSync(server.home);
  remoteRoot = path.join(server.home, `gx-new-server-${process.pid}`);
  remotePlugins = path.join(remoteRoot, 'plugins');
  mkdirSync(remotePlugins, { recursive: true });
  for (const p of [remoteRoot, remotePlugins]) chownSync(p, owner.uid, owner.gid);
  app = await startApp({ env: { XDG_DATA_HOME: path.join(dataDir, 'data') } });
  await app.waitFor(shellReady);
  await app.exec(`location.hash = '#/tools'; return null;`);
  await app.waitFor('return location.hash === "#/tools" && !document.querySelector(".dashboard-page")');
  const saved = await app.invoke('save_profile', {
    profile: {
      id: 'e2e-new', name: 'Nowy serwer', kind: 'Remote', local_path: null, auth_method: 'Password', private_key_path: null,
      sftp_host: '127.0.0.1', sftp_port: server.port, sftp_username: server.user,
      remote_plugins_path: remotePlugins, rcon_host: '127.0.0.1', rcon_port: rcon.port,
    },
    sftpSecret: server.password,
    rconSecret: 'rcon-pw',
  });
  assert.equal(saved.ok, true, JSON.stringify(saved));
  await app.exec(`localStorage.clear(); localStorage.setItem('gantrix.activeProfileId', 'e2e-new');
    window.__old = true; location.hash = '#/tools'; location.reload(); return null;`);
  await app.waitFor('return !window.__old && document.readyState === "complete" && !!document.querySelector(".app-shell .content")', 30000);
});

after(async () => {
  await app?.quit();
  rcon?.server.close();
  sshd?.child.kill('SIGTERM');
  if (remoteRoot) rmSync(remoteRoot, { recursive: true, force: true });
  rmSync(dataDir, { recursive: true, force: true });
});

const filesUnder = (dir) => (existsSync(dir) ? readdirSync(dir, { recursive: true }).filter((f) => statSync(path.join(dir, f)).isFile()) : []);
const statusOf = (page) => app.exec(`return document.querySelector('${page} .status span')?.textContent ?? null`);
// The page's status once loading is over: a text, or '' when the page shows none.
const settledStatus = (page) =>
  app.waitFor(`const p = document.querySelector('${page}');
    if (!p || p.textContent.includes('Wczytywanie...')) return null;
    const s = p.querySelector('.status span')?.textContent;
    return s ?? (p.querySelector('button:disabled') ? '' : null);`, 60000);

const pages = editorRecords.filter((r) => r.page && r.plugin);

test('every editor sends to a server without its plugin folder: the folders are made and nothing fails', async () => {
  const results = [];
  for (const r of pages) {
    await app.exec(`location.hash = '#/tools'; return null;`);
    await app.waitFor('return location.hash === "#/tools"');
    await app.exec(`location.hash = ${JSON.stringify(`#/${r.route}`)}; return null;`);
    const page = '.content .page';
    await app.waitFor(`return !!document.querySelector('${page} h1') && location.hash === ${JSON.stringify(`#/${r.route}`)}`, 30000);
    await new Promise((res) => setTimeout(res, 500));
    const loaded = await settledStatus(page);
    // A workbench editor's copy is unsent on a new server; a form editor has sent nothing new.
    const canSend = await app
      .waitFor(`const b = [...document.querySelectorAll('${page} button')].find((x) => x.textContent.trim() === 'Wyślij na serwer');
        return !!b && !b.disabled;`, 10000)
      .then(() => true, () => false);
    let sent = null;
    if (canSend) {
      await app.exec(`[...document.querySelectorAll('${page} button')].find((x) => x.textContent.trim() === 'Wyślij na serwer').click(); return null;`);
      // Warnings first where there are any, then the confirmation.
      sent = await app.waitFor(`const m = document.querySelector('.ask-modal');
        if (m) { const ok = [...m.querySelectorAll('button')].find((b) => !/Anuluj|Nie/.test(b.textContent)); ok.click(); return null; }
        const s = document.querySelector('${page} .status span')?.textContent ?? '';
        return s.startsWith('Wysłano') || /No such file|nie udało|Nie udało/i.test(s) ? s : null;`, 60000);
    }
    results.push({ id: r.id, loaded, sent });
  }
  // An editor that writes no defaults shows its read error and has nothing to send until edited.
  const sent = results.filter((x) => x.sent !== null);
  for (const x of sent) assert.match(x.sent, /^Wysłano/, `${x.id}: ${x.sent}`);
  for (const x of results) assert.doesNotMatch(`${x.sent ?? ''}`, /No such file/, JSON.stringify(x));
  // The workbench editors (and the form editors with unsent defaults) did send; their files are there.
  for (const id of ['items', 'market', 'crates', 'quests', 'menu']) assert.ok(sent.some((x) => x.id === id), `${id} did not send: ${JSON.stringify(results)}`);
  for (const folder of ['TessarinShop/categories', 'TessarinMarket', 'TessarinCrates', 'TessarinQuests', 'TessarinMenu']) {
    assert.ok(filesUnder(path.join(remotePlugins, folder)).length > 0, `${folder} has no files`);
  }
  assert.ok(filesUnder(path.join(remotePlugins, 'TessarinFarming')).length > 0, 'the farming defaults were not written');
  await app.screenshot('editors-new-server');
});
