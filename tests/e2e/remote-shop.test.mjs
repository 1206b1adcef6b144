import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chownSync, existsSync, mkdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import path from 'node:path';
import { startApp } from './webdriver.mjs';
import { startRcon } from './rcon-fixture.mjs';
import { startSshd } from './sshd-fixture.mjs';
import { clickButton, pageSettled, setField, shellReady } from './shell-helpers.mjs';

// A new owner's server over SFTP: the plugins path is written with a trailing slash and the server
// has no shop or market folder yet.
let app;
let rcon;
let sshd;
let remoteRoot;
let remotePlugins;
const dataDir = `/tmp/gx-remote-shop-${process.pid}`;

before(async () => {
  assert.equal(process.getuid?.(), 0, 'the sshd fixture needs root');
  assert.ok(existsSync('/usr/sbin/sshd'), 'the sshd fixture needs /usr/sbin/sshd');
  assert.equal(process.env.GANTRIX_KEYRING_READY, '1', 'run under tests/fixtures/with-keyring');
  rcon = await startRcon();
  sshd = await startSshd();
  const server = sshd.info;
  const owner = statSync(server.home);
  remoteRoot = path.join(server.home, `gx-remote-shop-${process.pid}`);
  remotePlugins = path.join(remoteRoot, 'srv', 'plugins');
  mkdirSync(remotePlugins, { recursive: true });
  for (const p of [remoteRoot, path.dirname(remotePlugins), remotePlugins]) chownSync(p, owner.uid, owner.gid);
  app = await startApp({ env: { XDG_DATA_HOME: path.join(dataDir, 'data') } });
  await app.waitFor(shellReady);
  const saved = await app.invoke('save_profile', {
    profile: {
      id: 'e2e-remote-shop', name: 'Nowy serwer SFTP', kind: 'Remote', local_path: null, auth_method: 'Password', private_key_path: null,
      sftp_host: '127.0.0.1', sftp_port: server.port, sftp_username: server.user,
      remote_plugins_path: `${remotePlugins}/`, rcon_host: '127.0.0.1', rcon_port: rcon.port,
    },
    sftpSecret: server.password,
    rconSecret: 'rcon-pw',
  });
  assert.equal(saved.ok, true, JSON.stringify(saved));
  await app.exec(`localStorage.clear(); localStorage.setItem('gantrix.activeProfileId', 'e2e-remote-shop');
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

const statusOf = (page) => app.exec(`const p = document.querySelector('${page} .status');
  return p ? { kind: p.dataset.outcome, text: p.querySelector('span').textContent } : null;`);
const waitStatus = (page, prefix) => app.waitFor(`const s = document.querySelector('${page} .status span')?.textContent;
  return s && s.startsWith(${JSON.stringify(prefix)}) ? s : null;`, 60000);
const click = async (label, scope) => assert.ok(await clickButton(app, label, scope), `no button ${label} in ${scope}`);
const shot = async (name) => {
  await app.exec('const c = document.querySelector(".app-shell .content"); c.scrollTop = 0; return null;');
  await pageSettled(app);
  await app.screenshot(name);
};
const bodyHasContent = () => app.exec('return document.body.innerHTML.length > 0 && !!document.querySelector(".app-shell .content .page")');

// Changes the first chat text of a settings page's "Teksty w grze", through its raw field.
async function changeFirstText(page, value) {
  await app.exec(`[...document.querySelectorAll('${page} .shop-section-btn')].find((b) => b.textContent.includes('Teksty w grze')).click(); return null;`);
  await app.waitFor(`return !!document.querySelector('${page} .message-preview')`);
  await app.exec(`document.querySelector('${page} .message-preview').click(); return null;`);
  await app.waitFor(`return !!document.querySelector('${page} .message-open .mc-raw-toggle')`);
  await app.exec(`const t = document.querySelector('${page} .message-open .mc-raw-toggle'); if (!t.classList.contains('active')) t.click(); return null;`);
  await app.waitFor(`return !!document.querySelector('${page} .message-open .mc-raw')`);
  assert.ok(await setField(app, `${page} .message-open .mc-raw`, value));
}

async function sendAndWait(page) {
  await click('Wyślij na serwer', page);
  await app.waitFor(`const m = document.querySelector('.ask-modal');
    if (m) { const ok = [...m.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Wyślij' || b.textContent.trim() === 'Tak'); if (ok) ok.click(); return null; }
    const s = document.querySelector('${page} .status span')?.textContent ?? '';
    return s.startsWith('Wysłano') ? s : null;`, 60000);
  return statusOf(page);
}

test('shop and market over SFTP on a server without their folders: default shop with its status, Ustawienia, both sends with lang/', async () => {
  const shop = '.shop-page';
  await app.exec('location.hash = "#/items"; return null;');
  await app.waitFor(`return !!document.querySelector('${shop} h1')`, 30000);
  // Ustawienia at once, while the shop is still being read over SFTP: the page stays.
  await click('Ustawienia', shop);
  assert.ok(await bodyHasContent(), 'the window went blank on "Ustawienia" during the load');
  const loaded = await waitStatus(shop, 'Na serwerze nie ma jeszcze sklepu');
  assert.match(loaded, /wczytano domyślny \(język: en\)/);
  assert.notEqual((await statusOf(shop)).kind, 'error');
  await app.waitFor(`return !!document.querySelector('${shop} .shop-section-btn')`);
  assert.equal(await app.exec(`return !!document.querySelector('.error-boundary')`), false);
  await shot('remote-shop-settings');

  await click('Kategorie', shop);
  await app.waitFor(`return document.querySelectorAll('${shop} .shop-cat-row').length > 0`);
  assert.equal(await app.exec(`return document.querySelector('${shop}').textContent.includes('Brak kategorii')`), false);
  await shot('remote-shop-default');

  await click('Ustawienia', shop);
  await changeFirstText(shop, '&aSklep z SFTP');
  const shopSent = await sendAndWait(shop);
  assert.equal(shopSent.kind, 'ok', JSON.stringify(shopSent));
  const shopDir = path.join(remotePlugins, 'TessarinShop');
  for (const f of ['shop.yml', 'categories/blocks.yml', 'lang/en.yml']) assert.ok(existsSync(path.join(shopDir, f)), `TessarinShop/${f} was not written`);
  assert.match(readFileSync(path.join(shopDir, 'lang', 'en.yml'), 'utf8'), /&aSklep z SFTP/);

  const market = '.market-page';
  await app.exec('location.hash = "#/market"; return null;');
  await app.waitFor(`return !!document.querySelector('${market} h1')`, 30000);
  await waitStatus(market, 'Na serwerze nie ma jeszcze ustawień Targu');
  await app.waitFor(`return !!document.querySelector('${market} .shop-section-btn')`);
  await changeFirstText(market, '&bTarg z SFTP');
  const marketSent = await sendAndWait(market);
  assert.equal(marketSent.kind, 'ok', JSON.stringify(marketSent));
  const marketDir = path.join(remotePlugins, 'TessarinMarket');
  for (const f of ['market.yml', 'lang/en.yml']) assert.ok(existsSync(path.join(marketDir, f)), `TessarinMarket/${f} was not written`);
  assert.match(readFileSync(path.join(marketDir, 'lang', 'en.yml'), 'utf8'), /&bTarg z SFTP/);
  assert.ok(rcon.received.includes('@shop reload') && rcon.received.includes('@market reload'), JSON.stringify(rcon.received));
  await shot('remote-market-sent');
});

