import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chownSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { startApp } from './webdriver.mjs';
import { pageSettled, reloadPage, waitForShell } from './shell-helpers.mjs';
import { scaled } from './timing.mjs';

const fixtures = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../fixtures');
const dir = mkdtempSync(path.join(tmpdir(), 'gx-plugins-'));
const ready = 'return document.readyState === "complete" && !!document.querySelector(".app-shell .content")';
// The sshd fixture creates its user and runs sshd, which needs root.
const asRoot = process.getuid?.() === 0;

let sshd;
let server;
let app;

// Starts the sshd fixture and reads its two opening lines.
function startSshd() {
  return new Promise((resolve, reject) => {
    const proc = spawn('python3', [path.join(fixtures, 'sshd.py'), '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    const timer = setTimeout(() => reject(new Error('sshd fixture did not start')), scaled(30000));
    const lines = readline.createInterface({ input: proc.stdout });
    lines.on('line', (line) => {
      if (line.startsWith('{')) {
        clearTimeout(timer);
        resolve({ proc, info: JSON.parse(line) });
      }
    });
    proc.once('exit', (code) => reject(new Error(`sshd fixture exited with ${code}`)));
  });
}

const go = async (hash, selector) => {
  await app.exec(`location.hash = ${JSON.stringify(hash)}; return null;`);
  await app.waitFor(`return !!document.querySelector(${JSON.stringify(selector)})`);
};

before(async () => {
  if (asRoot) ({ proc: sshd, info: server } = await startSshd());
  app = await startApp({
    env: {
      XDG_DATA_HOME: path.join(dir, 'data'),
      // The shop stays unreachable: the graph works from the tools registry alone.
      GANTRIX_SHOP_API_BASE: 'http://127.0.0.1:9',
      GANTRIX_SHOP_TIMEOUT_SECONDS: '3',
    },
  });
  await waitForShell(app, ready);
});

after(async () => {
  await app?.quit();
  sshd?.kill('SIGTERM');
  rmSync(dir, { recursive: true, force: true });
});

test('the graph library is not part of the initial script', async () => {
  const loaded = await app.exec(`return [...document.scripts].map((s) => s.src)
    .concat([...document.querySelectorAll('link[href]')].map((l) => l.href))`);
  assert.ok(loaded.some((n) => /\/assets\/index-.*\.js$/.test(n)));
  assert.equal(loaded.filter((n) => n.includes('EcosystemGraph')).length, 0);
});

test('the tools page search "ryb" finds the fishing tool', async () => {
  await go('#/tools', '.tools-page .tools-search input');
  await app.exec(`const el = document.querySelector('.tools-search input');
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, 'ryb');
    el.dispatchEvent(new Event('input', { bubbles: true })); return null;`);
  await app.waitFor(`return document.querySelectorAll('.tools-page a.tool-card').length === 1`);
  const found = await app.exec(`return [...document.querySelectorAll('.tools-page a.tool-card')]
    .map((a) => [a.getAttribute('href'), a.querySelector('.card-title').textContent])`);
  assert.deepEqual(found, [['#/fishing', 'Łowienie']]);
});

test('the deploy page uploads three selected jars to the server, byte for byte', async () => {
  assert.ok(asRoot, 'the sshd fixture needs root: ./test runs as root');
  const remote = path.join(server.home, `gx-plugins-${path.basename(dir)}`);
  mkdirSync(remote);
  const { uid, gid } = statSync(server.home);
  chownSync(remote, uid, gid);
  const profile = {
    id: 'e2e-remote', name: 'Testowy SSH', sftp_host: '127.0.0.1', sftp_port: server.port, sftp_username: server.user,
    auth_method: 'Password', private_key_path: null, remote_plugins_path: remote, rcon_host: '', rcon_port: 0,
    kind: 'Remote', local_path: null,
  };
  const saved = await app.invoke('save_profile', { profile, sftpSecret: server.password, rconSecret: null });
  assert.equal(saved.ok, true, saved.error);
  // The profiles provider reads the list when the page loads.
  await reloadPage(app, ready);
  await go('#/deploy', '.deploy-row[data-plugin-id="tools"]');
  assert.equal(await app.exec(`return document.querySelector('.deploy-list legend').textContent`), 'Pluginy w appce (20)');
  assert.equal(
    await app.exec(`return document.querySelector('.deploy-row[data-plugin-id="fishing"] .deploy-row-label').textContent`),
    'Wędkarstwo',
  );

  await app.exec(`const s = document.querySelector('.deploy-target select');
    Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(s, 'e2e-remote');
    s.dispatchEvent(new Event('change', { bubbles: true }));
    for (const id of ['core', 'fishing', 'hud']) {
      document.querySelector('.deploy-row[data-plugin-id="' + id + '"] input[type=checkbox]').click();
    }
    return null;`);
  await app.waitFor(`return document.querySelector('.deploy-send').textContent === 'Wyślij zaznaczone (3)'
    && !document.querySelector('.deploy-send').disabled`);
  await app.exec(`document.querySelector('.deploy-send').click(); return null;`);
  await app.waitFor(`return /^Wysłano/.test(document.querySelector('.deploy-page .status span')?.textContent ?? '')
    || /^Błąd/.test(document.querySelector('.deploy-page .status span')?.textContent ?? '')`, 60000);
  const message = await app.exec(`return document.querySelector('.deploy-page .status span').textContent`);
  assert.equal(
    message,
    'Wysłano 3/3 plugin(ów) do folderu plugins/ na serwerze. Zrestartuj serwer (albo /reload), żeby je załadował.',
  );
  const badges = await app.exec(`return [...document.querySelectorAll('.deploy-row')]
    .filter((r) => r.querySelector('.badge')).map((r) => [r.dataset.pluginId, r.querySelector('.badge').textContent])`);
  assert.deepEqual(badges, [['core', 'wysłano'], ['fishing', 'wysłano'], ['hud', 'wysłano']]);
  const last = await app.exec(`return JSON.parse(localStorage.getItem('gantrix.lastDeploy'))`);
  assert.equal(last.profileName, 'Testowy SSH');
  assert.equal(last.count, 3);
  assert.equal(await app.exec(`return localStorage.getItem('gantrix.hasDeployed')`), '1');

  // The embedded bytes, written locally by the export command, against what arrived.
  for (const id of ['core', 'fishing', 'hud']) {
    const dest = path.join(dir, `bundle-${id}`);
    const exported = await app.invoke('export_plugin_bundle', {
      pluginId: id, pluginFolderName: 'cfg', configFilename: 'config.yml', configContents: '', destDir: dest,
    });
    assert.equal(exported.ok, true, exported.error);
    const name = `tessarin-${id}-1.0-SNAPSHOT.jar`;
    const sent = readFileSync(path.join(remote, name));
    assert.ok(sent.length > 0);
    assert.ok(sent.equals(readFileSync(path.join(dest, name))), `${name} differs`);
  }
  await app.exec(`document.querySelector('.deploy-page .status').scrollIntoView(); return null;`);
  await app.screenshot('deploy-page');
});

test('the ecosystem graph loads on demand and shows the selected plugin', async () => {
  await go('#/ecosystem', '.ecosystem-page');
  await app.waitFor(`return document.querySelectorAll('.react-flow__node').length === 24
    && document.querySelectorAll('.react-flow__edge').length === 10`, 20000);
  // The loader adds the chunk's style sheet to the document when it is first needed.
  const loaded = await app.exec(`return [...document.querySelectorAll('link[href]')].map((l) => l.href)`);
  assert.ok(loaded.some((n) => n.includes('EcosystemGraph')), loaded.join(' '));
  await app.exec(`document.querySelector('.eco-card[data-plugin-id="hud"]').click(); return null;`);
  await app.waitFor(`return document.querySelector('.eco-panel h2')?.textContent === 'HUD i placeholdery'`);
  // The graph marks the selected plugin's edges in a render of its own, after the panel.
  await app.waitFor(`return document.querySelectorAll('.react-flow__edge.animated').length === 2`, 5000).catch(() => {});
  const state = await app.exec(`return {
    dimmed: [...document.querySelectorAll('.eco-card:not(.eco-card-dimmed)')].map((e) => e.dataset.pluginId).sort(),
    description: document.querySelector('.eco-panel-description')?.textContent,
    lit: document.querySelectorAll('.react-flow__edge.animated').length,
  }`);
  assert.deepEqual(state.dimmed, ['hud', 'ranks', 'skyblock']);
  assert.equal(state.lit, 2);
  assert.match(state.description, /TAB/);
  await pageSettled(app);
  await app.screenshot('ecosystem-graph');

  // The Skyblock setup: core, the hub, four categories and their ten plugins as a tree.
  await app.exec(`[...document.querySelectorAll('.eco-filters button')].find((b) => b.textContent === 'Skyblock').click(); return null;`);
  await app.waitFor(`return document.querySelectorAll('.eco-category').length === 4
    && document.querySelectorAll('.react-flow__edge').length === 15`, 20000);
  assert.equal(await app.exec(`return document.querySelector('.eco-setup h2')?.textContent`), 'Zestaw Skyblock');
  assert.equal(await app.exec(`return document.querySelector('.eco-panel')`), null);
  await pageSettled(app);
  await app.screenshot('ecosystem-setup');
});
