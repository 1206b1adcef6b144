import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chownSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startApp } from './webdriver.mjs';
import { startRcon } from './rcon-fixture.mjs';
import { startSshd } from './sshd-fixture.mjs';
import { clickButton, pageSettled, setField, waitForShell } from './shell-helpers.mjs';
import { chatFilterDefaultsYaml } from '../../ui/src/pages/plugins/editors/__tests__/golden.js';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-editors-'));
const serverDir = path.join(dir, 'server');
const plugins = path.join(serverDir, 'plugins');
const farmFile = path.join(plugins, 'TessarinFarming', 'farming-config.yml');
const chatFile = path.join(plugins, 'TessarinChatFilter', 'chatfilter-config.yml');
const farmDefaults = 'zlota-marchewka:\n  ilosc-min: 2\n  ilosc-max: 4\n';
let app;
let rcon;
let sshd;
let remoteRoot;

const baseProfile = {
  sftp_host: '', sftp_port: 22, sftp_username: '', auth_method: 'Password', private_key_path: null,
  rcon_host: '127.0.0.1',
};

before(async () => {
  mkdirSync(plugins, { recursive: true });
  rcon = await startRcon();
  app = await startApp({ env: { XDG_DATA_HOME: path.join(dir, 'data') } });
  await waitForShell(app);
  // Off the dashboard before the profile exists: it asks every new profile's server for its status
  // over RCON, and that question would reach the fixture at a moment the tests cannot know.
  await app.exec(`location.hash = '#/tools'; return null;`);
  await app.waitFor('return location.hash === "#/tools" && !document.querySelector(".dashboard-page")');
  const saved = await app.invoke('save_profile', {
    profile: {
      ...baseProfile, id: 'e2e-local', name: 'Serwer lokalny', kind: 'Local', local_path: serverDir,
      remote_plugins_path: plugins, rcon_port: rcon.port,
    },
    sftpSecret: null,
    rconSecret: 'rcon-pw',
  });
  assert.equal(saved.ok, true, JSON.stringify(saved));
  await app.exec(`localStorage.clear(); localStorage.setItem('gantrix.activeProfileId', 'e2e-local');
    window.__old = true; location.hash = '#/tools'; location.reload(); return null;`);
  await waitForShell(app, 'return !window.__old && document.readyState === "complete" && !!document.querySelector(".app-shell .content")');
});

after(async () => {
  await app?.quit();
  rcon?.server.close();
  sshd?.child.kill('SIGTERM');
  if (remoteRoot) rmSync(remoteRoot, { recursive: true, force: true });
  rmSync(dir, { recursive: true, force: true });
});

const statusText = (page) => app.exec(`return document.querySelector('${page} .status span')?.textContent ?? null`);
const waitStatus = (page, prefix, ms = 30000) => app.waitFor(`const s = document.querySelector('${page} .status span')?.textContent;
  return s && s.startsWith(${JSON.stringify(prefix)}) ? s : null;`, ms);
const go = async (hash, page) => {
  await app.exec(`location.hash = ${JSON.stringify(hash)}; return null;`);
  await app.waitFor(`return !!document.querySelector('${page} h1')`, 30000);
};
const toggleMore = (page) => app.exec(`document.querySelector('${page} .toolbar-more-toggle').click(); return null;`);
const settle = async () => {
  await app.exec('const c = document.querySelector(".app-shell .content"); c.scrollTop = 0; return null;');
  await pageSettled(app);
};

test('farming: defaults on a missing file, edit, send with the reload, golden file', async () => {
  await go('#/farming', '.farming-page');
  const first = await waitStatus('.farming-page', 'Na serwerze');
  assert.equal(first, 'Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadfarming albo restarcie.');
  assert.equal(readFileSync(farmFile, 'utf8'), farmDefaults);
  assert.equal(await app.exec(`return document.querySelector('.farming-page select').selectedOptions[0].textContent`), 'Serwer lokalny');

  const minInput = `[...document.querySelectorAll('.farming-page .field')].find((f) => f.textContent.startsWith('Ilość minimalna')).querySelector('input')`;
  await app.exec(`const el = ${minInput}; el.setAttribute('data-e2e', 'min'); return null;`);
  assert.ok(await setField(app, '.farming-page input[data-e2e=min]', '3'));
  await app.waitFor(`return document.querySelector('.farming-page .form-editor-dirty')?.textContent === 'masz niezapisane zmiany'`);
  // A maximum below the minimum is refused before anything is written.
  await app.exec(`const f = [...document.querySelectorAll('.farming-page .field')].find((x) => x.textContent.startsWith('Ilość maksymalna'));
    f.querySelector('input').setAttribute('data-e2e', 'max'); return null;`);
  assert.ok(await setField(app, '.farming-page input[data-e2e=max]', '1'));
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.farming-page'));
  assert.equal(await statusText('.farming-page'), 'Ilość maksymalna nie może być mniejsza niż minimalna.');
  assert.equal(readFileSync(farmFile, 'utf8'), farmDefaults);

  assert.ok(await setField(app, '.farming-page input[data-e2e=max]', '6'));
  await settle();
  await app.screenshot('farming-editor');
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.farming-page'));
  const sent = await waitStatus('.farming-page', 'Wysłano');
  assert.equal(sent, 'Wysłano konfigurację na serwer. Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(farmFile, 'utf8'), 'zlota-marchewka:\n  ilosc-min: 3\n  ilosc-max: 6\n');
  assert.deepEqual(rcon.received, ['@reloadfarming']);
  assert.equal(await app.exec('return !!document.querySelector(".farming-page .form-editor-dirty")'), false);
});

test('farming: a hand-written file keeps the keys the editor does not know through a send', async () => {
  rcon.received.length = 0;
  writeFileSync(farmFile, 'szansa-bonus: 0.25\nzlota-marchewka:\n  ilosc-min: 2\n  ilosc-max: 4\n  rosnie-na: FARMLAND\ndebug: false\n');
  await go('#/tools', '.tools-page');
  await go('#/farming', '.farming-page');
  await app.waitFor(`return !!document.querySelector('.farming-page .form-editor-body')`, 30000);
  await app.exec(`const f = [...document.querySelectorAll('.farming-page .field')].find((x) => x.textContent.startsWith('Ilość maksymalna'));
    f.querySelector('input').setAttribute('data-e2e', 'max'); return null;`);
  assert.ok(await setField(app, '.farming-page input[data-e2e=max]', '5'));
  await app.waitFor(`return document.querySelector('.farming-page .form-editor-dirty') !== null`);
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.farming-page'));
  assert.equal(await waitStatus('.farming-page', 'Wysłano'), 'Wysłano konfigurację na serwer. Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(farmFile, 'utf8'), 'szansa-bonus: 0.25\nzlota-marchewka:\n  ilosc-min: 2\n  ilosc-max: 5\n  rosnie-na: FARMLAND\ndebug: false\n');
  assert.deepEqual(rcon.received, ['@reloadfarming']);
});

test('chat filter: defaults on a missing file, edit, send; a folder in place of the file shows the error and stays', async () => {
  rcon.received.length = 0;
  await go('#/chatfilter', '.chatfilter-page');
  await waitStatus('.chatfilter-page', 'Na serwerze');
  assert.match(await statusText('.chatfilter-page'), /\/@reloadchatfilter albo restarcie\.$/);
  assert.equal(readFileSync(chatFile, 'utf8'), chatFilterDefaultsYaml);

  // VIP joins the exempt ranks of the caps filter; the ".pl" ending is removed.
  assert.ok(await app.exec(`const card = [...document.querySelectorAll('.chatfilter-page .editor-card')]
      .find((c) => c.querySelector('h3').textContent === 'Anty-caps');
    const vip = [...card.querySelectorAll('.toggle-field')].find((l) => l.textContent.trim() === 'VIP');
    vip.querySelector('input').click();
    const pl = document.querySelector('.chatfilter-page button[aria-label="Usuń .pl"]');
    pl.click(); return true;`));
  await app.waitFor(`return document.querySelector('.chatfilter-page .form-editor-dirty') !== null`);
  await settle();
  await app.screenshot('chatfilter-editor');
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.chatfilter-page'));
  assert.equal(await waitStatus('.chatfilter-page', 'Wysłano'), 'Wysłano konfigurację na serwer. Przeładowano (RCON: Przeładowano.).');
  const written = readFileSync(chatFile, 'utf8');
  assert.equal(written, chatFilterDefaultsYaml
    .replace('  prog-procent: 60\n  exempt-rangi:\n    - ADMIN\n', '  prog-procent: 60\n  exempt-rangi:\n    - ADMIN\n    - VIP\n')
    .replace('  koncowki-domen:\n    - pl\n', '  koncowki-domen:\n'));
  assert.deepEqual(rcon.received, ['@reloadchatfilter']);

  // The file becomes unreadable: the editor opened afresh shows the error and writes nothing.
  rmSync(chatFile);
  mkdirSync(chatFile);
  await go('#/tools', '.app-shell');
  await app.waitFor('return !document.querySelector(".chatfilter-page")');
  await go('#/chatfilter', '.chatfilter-page');
  const failure = await app.waitFor(`return document.querySelector('.chatfilter-page .status span')?.textContent ?? null`, 30000);
  assert.match(failure, /^W tym miejscu jest folder, a nie plik \(.*chatfilter-config\.yml: Is a directory\)$/);
  assert.equal(await app.exec('return !!document.querySelector(".chatfilter-page .editor-card")'), false);
  assert.equal(await app.exec(`return [...document.querySelectorAll('.chatfilter-page button')].find((b) => b.textContent.trim() === 'Wyślij na serwer').disabled`), true);
  assert.ok(statSync(chatFile).isDirectory());
  assert.deepEqual(readdirSync(chatFile), []);
  await toggleMore('.chatfilter-page');
  assert.ok(await clickButton(app, 'Pobierz aktualny z serwera', '.chatfilter-page'));
  await new Promise((r) => setTimeout(r, 500));
  await app.waitFor(`return /^W tym miejscu jest folder, a nie plik \\(.*: Is a directory\\)$/.test(document.querySelector('.chatfilter-page .status span')?.textContent ?? '')`, 30000);
  assert.ok(statSync(chatFile).isDirectory());
  assert.deepEqual(rcon.received, ['@reloadchatfilter']);
});

test('farming over SFTP: defaults written on the server, edit sent, reload received', async () => {
  assert.equal(process.getuid?.(), 0, 'the sshd fixture needs root');
  assert.ok(existsSync('/usr/sbin/sshd'), 'the sshd fixture needs /usr/sbin/sshd');
  assert.equal(process.env.GANTRIX_KEYRING_READY, '1', 'run under tests/fixtures/with-keyring');
  rcon.received.length = 0;
  sshd = await startSshd();
  const server = sshd.info;
  const owner = statSync(server.home);
  remoteRoot = path.join(server.home, `gx-editors-${process.pid}`);
  const remotePlugins = path.join(remoteRoot, 'plugins');
  mkdirSync(path.join(remotePlugins, 'TessarinFarming'), { recursive: true });
  for (const p of [remoteRoot, remotePlugins, path.join(remotePlugins, 'TessarinFarming')]) chownSync(p, owner.uid, owner.gid);
  const saved = await app.invoke('save_profile', {
    profile: {
      ...baseProfile, id: 'e2e-remote', name: 'Serwer SFTP', kind: 'Remote', local_path: null,
      sftp_host: '127.0.0.1', sftp_port: server.port, sftp_username: server.user,
      remote_plugins_path: `${remotePlugins}/`, rcon_port: rcon.port,
    },
    sftpSecret: server.password,
    rconSecret: 'rcon-pw',
  });
  assert.equal(saved.ok, true, JSON.stringify(saved));
  const listing = await app.invoke('sftp_list_dir', { profileId: 'e2e-remote', path: remotePlugins });
  assert.equal(listing.ok, true, JSON.stringify(listing));
  // The shell holds the active profile in memory: change it from a page that picks no server.
  await go('#/tools', '.app-shell');
  await app.waitFor('return !document.querySelector(".chatfilter-page") && !document.querySelector(".farming-page")');
  await app.exec(`localStorage.setItem('gantrix.activeProfileId', 'e2e-remote');
    window.__old = true; location.reload(); return null;`);
  await waitForShell(app, 'return !window.__old && document.readyState === "complete" && !!document.querySelector(".app-shell .content")');
  await go('#/farming', '.farming-page');
  const first = await app.waitFor(`return document.querySelector('.farming-page .status span')?.textContent ?? null`, 60000);
  assert.equal(first, 'Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadfarming albo restarcie.');
  const remoteFile = path.join(remotePlugins, 'TessarinFarming', 'farming-config.yml');
  assert.equal(readFileSync(remoteFile, 'utf8'), farmDefaults);
  await app.exec(`const f = [...document.querySelectorAll('.farming-page .field')].find((x) => x.textContent.startsWith('Ilość maksymalna'));
    f.querySelector('input').setAttribute('data-e2e', 'max'); return null;`);
  assert.ok(await setField(app, '.farming-page input[data-e2e=max]', '9'));
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.farming-page'));
  assert.equal(await waitStatus('.farming-page', 'Wysłano', 60000), 'Wysłano konfigurację na serwer. Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(remoteFile, 'utf8'), 'zlota-marchewka:\n  ilosc-min: 2\n  ilosc-max: 9\n');
  assert.deepEqual(rcon.received, ['@reloadfarming']);
});
