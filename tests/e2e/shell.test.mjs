import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startApp, startFixture } from './webdriver.mjs';
import {
  assertNear, clickButton, loginCustomer, markDirty, pageSettled, pause, setField, settledRects, text, texts, waitForShell, withinPx,
} from './shell-helpers.mjs';

// One data folder for every start, so profiles and local storage outlive a restart.
const fixtures = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../fixtures');
const dir = mkdtempSync(path.join(tmpdir(), 'gx-shell-'));
const serverFolder = path.join(dir, 'Serwer MC');
mkdirSync(serverFolder);
const env = {
  XDG_DATA_HOME: path.join(dir, 'data'),
  GANTRIX_TEST_DIALOG_OPEN: serverFolder,
  GANTRIX_TEST_DIALOG_LOG: path.join(dir, 'dialogs'),
};

let app;
const launch = async (extra = {}) => {
  app = await startApp({ env: { ...env, ...extra } });
  await waitForShell(app);
};
const restart = async (extra = {}) => {
  await app.quit();
  await pause(300);
  await launch(extra);
};
const go = async (hash, ready) => {
  await app.exec(`location.hash = ${JSON.stringify(hash)}; return null;`);
  await app.waitFor(`return !!document.querySelector(${JSON.stringify(ready)})`);
};
const setTheme = (theme) => app.exec(`document.documentElement.setAttribute('data-theme', ${JSON.stringify(theme)}); return null;`);
const shots = async (name) => {
  for (const theme of ['dark', 'light']) {
    await setTheme(theme);
    await pageSettled(app);
    await app.screenshot(`${name}-${theme}`);
  }
};

before(() => launch());
after(async () => {
  await app?.quit();
  rmSync(dir, { recursive: true, force: true });
});

test('the shell shows the title bar, the sidebar groups and the dashboard', async () => {
  const shell = await app.exec(`return {
    hash: location.hash,
    drag: [...document.querySelectorAll('.titlebar [data-gantrix-drag-region]')].map((e) => e.className),
    controls: [...document.querySelectorAll('.titlebar-controls button')].map((b) => b.getAttribute('title') ?? b.dataset.tip),
    main: [...document.querySelectorAll('.sidebar > ul:not(.sidebar-server-nav):first-of-type a')].map((a) => [a.getAttribute('href'), a.dataset.tour, a.className]),
    server: [...document.querySelectorAll('.sidebar-server-nav a')].map((a) => a.getAttribute('href')),
    soon: [...document.querySelectorAll('.sidebar a.soon')].map((a) => a.textContent),
    bottom: [...document.querySelectorAll('.sidebar-bottom-group a')].map((a) => a.textContent),
    fonts: [...document.querySelectorAll('link[href*="fonts."]')].map((l) => [l.rel, l.getAttribute('href'), l.crossOrigin]),
  }`);
  assert.equal(shell.hash, '');
  assert.deepEqual(shell.drag, ['titlebar-drag titlebar-drag-sidebar', 'titlebar-drag']);
  const [dragSidebar] = await settledRects(app, ['.titlebar-drag-sidebar'], { until: ([r]) => withinPx([r.width], [220]) });
  assertNear([dragSidebar.width], [220], 'drag area over the sidebar');
  // The shell can be drawn before the title bar's first window-state query answers.
  const maximized = (await app.invoke('plugin:window|is_maximized')).value;
  const middle = maximized ? 'Przywróć' : 'Maksymalizuj';
  await app.waitFor(`return document.querySelectorAll('.titlebar-controls button')[1]?.getAttribute('title') === ${JSON.stringify(middle)}`);
  assert.deepEqual(shell.controls.length, 3);
  assert.deepEqual(await app.exec(`return [...document.querySelectorAll('.titlebar-controls button')].map((b) => b.getAttribute('title') ?? b.dataset.tip)`),
    ['Minimalizuj', middle, 'Zamknij']);
  assert.deepEqual(shell.main, [
    ['#/', 'nav-/', 'nav-link active'], ['#/shop', 'nav-/shop', 'nav-link'], ['#/tools', 'nav-/tools', 'nav-link'],
    ['#/ecosystem', 'nav-/ecosystem', 'nav-link'], ['#/resourcepack', 'nav-/resourcepack', 'nav-link'],
  ]);
  assert.deepEqual(shell.server, ['#/core', '#/servers']);
  assert.deepEqual(shell.soon, ['Budowle i schematy']);
  assert.deepEqual(shell.bottom, ['Zaloguj się', 'Wsparcie', 'Ustawienia']);
  assert.deepEqual(shell.fonts, [
    ['preconnect', 'https://fonts.googleapis.com', null],
    ['preconnect', 'https://fonts.gstatic.com', 'anonymous'],
    ['stylesheet', 'https://fonts.googleapis.com/css2?family=Cinzel:wght@600;700&display=swap', null],
  ]);
  await app.waitFor(`return document.querySelector('.stat-tile-value')?.textContent === '0'`);
  assert.equal(await text(app, '.hero-banner h1'), 'Witaj');
  assert.match(await text(app, '.dashboard-servers'), /Nie masz jeszcze skonfigurowanego serwera\./);
  // Without a shop session the support card shows no tickets; the updater stays silent.
  assert.equal(await text(app, '.two-col .card:last-child p'), 'Brak otwartych zgłoszeń.');
  assert.equal(await app.exec('return document.querySelector(".update-banner")'), null);
  // The web view's context menu only on editable text.
  const menus = await app.exec(`const fire = (el) => { const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true }); el.dispatchEvent(e); return e.defaultPrevented; };
    const input = document.querySelector('.sidebar-server-picker select');
    const field = document.createElement('input'); document.body.append(field);
    const r = [fire(document.querySelector('.hero-banner')), fire(field)]; field.remove(); return r;`);
  assert.deepEqual(menus, [true, false]);
  await shots('dashboard');
});

test('a hash path that names no page keeps the shell with an empty content area and the way back', async () => {
  await app.exec(`location.hash = '#/nie-ma-takiej/strony'; return null;`);
  await app.waitFor(`return location.hash === '#/nie-ma-takiej/strony' && !!document.querySelector('.app-shell')
    && document.querySelector('.app-shell > main.content')?.childElementCount === 0`);
  assert.equal(await app.exec(`return document.querySelectorAll('.sidebar a').length > 5 && !!document.querySelector('.titlebar-close')`), true);
  await app.screenshot('unknown-route');
  await app.exec(`document.querySelector('.sidebar a[href="#/"]').click(); return null;`);
  await app.waitFor(`return location.hash === '#/' && document.querySelector('.hero-banner h1')?.textContent === 'Witaj'`);
});

test('the servers page saves a Local and a Remote profile, refuses a duplicate name, and both stay after a restart', async () => {
  await app.exec(`document.querySelector('a[href="#/servers"]').click(); return null;`);
  await app.waitFor('return !!document.querySelector(".servers-page .server-empty")');
  assert.ok(await clickButton(app, 'Dodaj pierwszy serwer'));
  await app.waitFor('return !!document.querySelector(".server-form")');
  assert.equal(await text(app, '.server-form h2'), 'Nowy profil');
  assert.ok(await setField(app, '.server-form input[name=name]', 'Dom'));
  assert.ok(await setField(app, '.server-form select[name=kind]', 'Local'));
  // Saving without a folder is refused in the form's status line.
  assert.ok(await clickButton(app, 'Zapisz profil', '.server-form'));
  await app.waitFor(`return document.querySelector('.server-form .status-error')?.textContent === 'Wybierz folder serwera.'`);
  assert.ok(await clickButton(app, 'Wybierz folder', '.server-form'));
  await app.waitFor(`return document.querySelector('.server-form input[name=local_path]').value === ${JSON.stringify(serverFolder)}`);
  assert.ok(await clickButton(app, 'Zapisz profil', '.server-form'));
  await app.waitFor('return document.querySelectorAll(".server-card").length === 1 && !document.querySelector(".server-form")');

  assert.ok(await clickButton(app, 'Dodaj serwer'));
  await app.waitFor('return !!document.querySelector(".server-form")');
  for (const [name, value] of [['name', ' dom '], ['sftp_host', '127.0.0.1'], ['sftp_port', '1'], ['sftp_username', 'mc'],
    ['sftpSecret', 'sekret'], ['rcon_host', '127.0.0.1'], ['rcon_port', '2'], ['rconSecret', 'rcon-sekret']]) {
    assert.ok(await setField(app, `.server-form [name=${name}]`, value), name);
  }
  assert.ok(await clickButton(app, 'Zapisz profil', '.server-form'));
  await app.waitFor(`return document.querySelector('.server-form .status-error')?.textContent === 'Masz już serwer o nazwie „ dom " - zmień nazwę, żeby odróżnić je na liście.'`);
  assert.ok(await setField(app, '.server-form [name=name]', 'Lobby'));
  assert.ok(await clickButton(app, 'Zapisz profil', '.server-form'));
  await app.waitFor('return document.querySelectorAll(".server-card").length === 2 && !document.querySelector(".server-form")');

  const stored = await app.invoke('list_profiles');
  assert.equal(stored.ok, true);
  const [local, remote] = stored.value;
  assert.match(local.id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  assert.deepEqual({ ...local, id: undefined }, {
    id: undefined, name: 'Dom', kind: 'Local', local_path: serverFolder, sftp_host: '', sftp_port: 22, sftp_username: '',
    auth_method: 'Password', private_key_path: null, remote_plugins_path: `${serverFolder}/plugins`, rcon_host: '', rcon_port: 25575,
  });
  assert.deepEqual([remote.name, remote.kind, remote.sftp_host, remote.sftp_port, remote.sftp_username, remote.remote_plugins_path,
    remote.rcon_host, remote.rcon_port], ['Lobby', 'Remote', '127.0.0.1', 1, 'mc', '/plugins', '127.0.0.1', 2]);

  // The connection test shows what the core answers for the listing.
  const listing = await app.invoke('sftp_list_dir', { profileId: remote.id, path: '/plugins' });
  assert.equal(listing.ok, false);
  assert.ok(await app.exec(`const card = [...document.querySelectorAll('.server-card')].find((c) => c.textContent.includes('Lobby'));
    const b = [...card.querySelectorAll('button')].find((x) => x.textContent === 'Testuj połączenie'); b.click(); return true;`));
  await app.waitFor(`const card = [...document.querySelectorAll('.server-card')].find((c) => c.textContent.includes('Lobby'));
    return card.querySelector('div.error')?.textContent === ${JSON.stringify(listing.error)} && card.textContent.includes('Błąd połączenia')`, 20000)
    .catch(async (e) => { console.log(await text(app, '.servers-page')); throw e; });
  const cards = await texts(app, '.server-card .card-title');
  assert.deepEqual(cards, ['Dom', 'Lobby']);
  assert.match(await text(app, '.server-card:nth-child(2)'), /RCON: 127\.0\.0\.1:2/);
  await shots('servers');

  // The dashboard lists both with the failure text of their checks.
  await go('#/', '.dashboard-page');
  await app.waitFor(`return document.querySelectorAll('.dashboard-server-row div.error').length === 2`, 20000);
  assert.equal(await text(app, '.stat-tile-value'), '2');

  await restart();
  await go('#/servers', '.servers-page .server-card');
  assert.deepEqual(await texts(app, '.server-card .card-title'), ['Dom', 'Lobby']);
  assert.deepEqual(await app.exec(`return [...document.querySelectorAll('.sidebar-server-picker option')].map((o) => o.textContent)`),
    ['- wybierz -', 'Dom', 'Lobby']);
  // Deleting asks first; declining keeps the profile.
  assert.ok(await app.exec(`const card = [...document.querySelectorAll('.server-card')].find((c) => c.textContent.includes('Dom'));
    [...card.querySelectorAll('button')].find((x) => x.textContent === 'Usuń').click(); return true;`));
  await app.waitFor('return !!document.querySelector(".ask-modal")');
  assert.equal(await text(app, '.ask-modal h2'), 'Usunąć profil serwera?');
  assert.ok(await clickButton(app, 'Anuluj', '.ask-modal'));
  assert.equal(await app.exec('return document.querySelectorAll(".server-card").length'), 2);
});

test('the collapsed sidebar stays collapsed after a restart', async () => {
  await go('#/', '.dashboard-page');
  assert.equal(await app.exec('return document.querySelector(".sidebar").className'), 'sidebar');
  await app.exec('document.querySelector(".sidebar-toggle").click(); return null;');
  await app.waitFor('return document.querySelector(".sidebar").className === "sidebar collapsed"');
  await restart();
  const state = await app.exec(`return {
    cls: document.querySelector('.sidebar').className,
    drag: document.querySelector('.titlebar-drag-sidebar').style.width,
    label: !!document.querySelector('.sidebar-section-label'),
    tips: [...document.querySelectorAll('.sidebar-server-nav a')].map((a) => a.getAttribute('title')),
    stored: localStorage.getItem('gantrix.sidebarCollapsed'),
  }`);
  assert.deepEqual(state, { cls: 'sidebar collapsed', drag: '56px', label: false, tips: ['Ustawienia serwera', 'Serwery'], stored: '1' });
  await app.exec('document.querySelector(".sidebar-toggle").click(); return null;');
  await app.waitFor('return localStorage.getItem("gantrix.sidebarCollapsed") === "0"');
});

test('closing from the title bar with an unsaved edit asks; no keeps the window', async () => {
  // The close setting does not matter for the title bar.
  await app.exec(`localStorage.setItem('gantrix.confirmUnsavedOnClose', '0'); return null;`);
  assert.ok(await markDirty(app));
  await app.exec('document.querySelector(".titlebar-close").click(); return null;');
  await app.waitFor('return !!document.querySelector(".ask-modal")');
  assert.equal(await text(app, '.ask-modal h2'), 'Niezapisane zmiany');
  assert.equal(await text(app, '.ask-modal-text'), 'Masz niezapisane zmiany w co najmniej jednym edytorze. Zamknąć appkę mimo to?');
  await app.screenshot('close-question');
  assert.ok(await clickButton(app, 'Anuluj', '.ask-modal'));
  await app.waitFor('return !document.querySelector(".ask-modal")').catch(() => {});
  assert.equal(await app.exec('return !!document.querySelector(".app-shell") && !document.querySelector(".ask-modal")'), true);
});

test('the guided tour starts for the customer it waits for: centred card, spotlight on a sidebar link, keys', async () => {
  const certs = path.join(dir, 'certs');
  const customer = { id: 'c-1', email: 'ala@example.org', createdAt: '2026-01-01T00:00:00Z' };
  const routes = path.join(dir, 'routes.json');
  writeFileSync(routes, JSON.stringify([
    { method: 'POST', path: '/api/auth/login', body: JSON.stringify({ token: 'tok-1', customer }), headers: { 'Content-Type': 'application/json' } },
    { path: '/api/me', body: JSON.stringify(customer), headers: { 'Content-Type': 'application/json' } },
    { path: '/api/tickets', body: '[]', headers: { 'Content-Type': 'application/json' } },
  ]));
  const fixture = await startFixture(['/usr/bin/python3', path.join(fixtures, 'https_server.py'), '--certs', certs,
    '--routes', routes], { name: 'shop fixture' });
  const shop = fixture.proc;
  try {
    const { port } = fixture;
    await restart({ GANTRIX_SHOP_API_BASE: `https://127.0.0.1:${port}`, GANTRIX_CA_FILE: path.join(certs, 'ca.pem') });
    const login = await app.invoke('shop_login', { email: customer.email, password: 'x' });
    assert.deepEqual(login, { ok: true, value: customer });
    // The marker of a fresh registration: the next start with that customer opens the tour on the dashboard.
    await app.exec(`localStorage.setItem('gantrix.onboardingPendingFor', 'c-1'); window.__old = true;
      location.hash = '#/settings'; location.reload(); return null;`);
    await waitForShell(app, 'return !window.__old && !!document.querySelector(".tour-card.tour-center") && location.hash === "#/"');
    await app.waitFor(`return document.querySelector('.hero-banner h1')?.textContent === 'Witaj, ala@example.org'`);
    assert.equal(await text(app, '.tour-counter'), 'Krok 1 z 17');
    assert.equal(await text(app, '.tour-title'), 'Witaj w ZUZOZIREROD');
    await shots('tour-start');
    for (let i = 0; i < 2; i++) await app.exec(`window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight' })); return null;`);
    await app.waitFor(`return document.querySelector('.tour-title')?.textContent === 'Serwery' && !!document.querySelector('.tour-card.tour-right')`);
    // The spotlight moves there from the previous step: measured once it has come to rest.
    const frame = ([s, t]) => [s.left - t.left, s.top - t.top, s.width - t.width, s.height - t.height];
    const around = [-6, -6, 12, 12];
    const rects = await settledRects(app, ['.tour-spotlight', '[data-tour="nav-/servers"]'],
      { until: (r) => r.every(Boolean) && withinPx(frame(r), around) });
    assertNear(frame(rects), around, 'spotlight around the link');
    await shots('tour-spotlight');
    await app.exec(`window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' })); return null;`);
    await app.waitFor('return !document.querySelector(".tour-root")');
    assert.equal(await app.exec(`return localStorage.getItem('gantrix.onboardingPendingFor')`), null);
    // The event starts it again from the first step.
    await go('#/servers', '.servers-page');
    await app.exec(`window.dispatchEvent(new Event('gantrix:onboarding-start')); return null;`);
    await app.waitFor(`return document.querySelector('.tour-counter')?.textContent === 'Krok 1 z 17' && location.hash === '#/'`);
    await app.exec(`window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' })); return null;`);
    assert.deepEqual(await app.invoke('shop_logout'), { ok: true, value: null });
  } finally {
    shop.kill('SIGTERM');
  }
});
