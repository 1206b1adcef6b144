import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { exitRecordingWrapper, startApp } from './webdriver.mjs';
import { clickButton, clickButtonLater, markDirty, pause, text, waitForShell } from './shell-helpers.mjs';
import { scaled, waitUntil } from './timing.mjs';

const run = promisify(execFile);
const here = path.dirname(new URL(import.meta.url).pathname);

async function waitForFile(file, timeoutMs = 10000) {
  const deadline = Date.now() + scaled(timeoutMs);
  while (!existsSync(file) || readFileSync(file, 'utf8') === '') {
    if (Date.now() > deadline) throw new Error(`${file} did not appear`);
    await new Promise((r) => setTimeout(r, 50));
  }
  return readFileSync(file, 'utf8');
}

// Each start's data folder, removed once the tests have run.
const dirs = [];
after(() => {
  for (const dir of dirs) rmSync(dir, { recursive: true, force: true });
});

async function start(extraEnv = {}) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'gantrix-e2e-'));
  dirs.push(dir);
  const exitFile = path.join(dir, 'exit-code');
  const env = {
    GANTRIX_DEV_COMMANDS: '1',
    XDG_DATA_HOME: dir,
    GANTRIX_TEST_OPENER_LOG: path.join(dir, 'opened'),
    GANTRIX_TEST_DIALOG_LOG: path.join(dir, 'dialogs'),
    ...extraEnv,
  };
  const app = await startApp({ env, binary: exitRecordingWrapper(dir, exitFile) });
  await waitForShell(app, 'return document.readyState === "complete" && !!window.__GANTRIX__');
  return { app, dir, exitFile };
}

// Asks this test's own window to close, as a window manager does.
async function requestClose(app) {
  const pid = app.programPid();
  assert.ok(pid, 'the program runs');
  await run('/usr/bin/python3', [path.join(here, 'close_window.py'), 'ZUZOZIREROD', String(pid)]);
}

// A window manager has taken the display: the root window names its check window, and that
// window (gone with a manager that has ended) exists.
const wmRunning = () => run('/usr/bin/python3', ['-c', `from Xlib import X, display
d = display.Display()
check = d.intern_atom('_NET_SUPPORTING_WM_CHECK')
p = d.screen().root.get_full_property(check, X.AnyPropertyType)
raise SystemExit(0 if p and d.create_resource_object('window', p.value[0]).get_full_property(check, X.AnyPropertyType) else 1)`])
  .then(() => true, () => false);

const lines = (file) => (existsSync(file) ? readFileSync(file, 'utf8').split('\n').filter(Boolean) : []);

test('links: new-window links and Ctrl/Shift clicks go to the system program, the window stays', async () => {
  const { app, dir } = await start();
  try {
    const cases = await app.exec(`
      const make = (href, target) => { const a = document.createElement('a'); a.href = href; if (target) a.target = target; a.textContent = 'x'; document.body.append(a); return a; };
      const click = (a, init) => { const e = new MouseEvent('click', { bubbles: true, cancelable: true, button: 0, ...init }); a.dispatchEvent(e); return e.defaultPrevented; };
      return [
        click(make('https://example.org/blank', '_blank'), {}),
        click(make('https://example.org/ctrl'), { ctrlKey: true }),
        click(make('mailto:a@example.org?subject=x'), { shiftKey: true }),
        click(make('https://example.org/alt', '_blank'), { altKey: true }),
        click(make('https://example.org/meta', '_blank'), { metaKey: true }),
        click(make('https://example.org/middle', '_blank'), { button: 1 }),
        click(make('ftp://example.org/file', '_blank'), {}),
        click(make('https://example.org/plain'), {}),
      ];`);
    assert.deepEqual(cases, [true, true, true, false, false, false, false, false]);
    await waitUntil(() => lines(path.join(dir, 'opened')).length >= 3, 10000);
    assert.deepEqual(lines(path.join(dir, 'opened')), [
      'https://example.org/blank', 'https://example.org/ctrl', 'mailto:a@example.org?subject=x',
    ]);
    assert.equal(await app.exec('return location.href'), 'gantrix://localhost/index.html');
  } finally { await app.quit(); }
});

test('the window never leaves the program origin', async () => {
  const { app } = await start();
  try {
    await app.exec(`location.href = 'https://example.org/'; return null;`);
    await new Promise((r) => setTimeout(r, 500));
    await app.exec(`document.body.insertAdjacentHTML('beforeend', '<iframe id="f" src="data:text/html,<p>x</p>"></iframe>'); return null;`);
    await new Promise((r) => setTimeout(r, 300));
    const state = await app.exec(`let inner = null; try { inner = document.getElementById('f').contentDocument?.body?.innerHTML ?? null; } catch (e) { inner = 'blocked'; } return { href: location.href, inner };`);
    assert.equal(state.href, 'gantrix://localhost/index.html');
    assert.notEqual(state.inner, '<p>x</p>', 'a framed page must not load');
  } finally { await app.quit(); }
});

test('alert goes to the native message dialog, confirm returns a promise', async () => {
  const { app, dir } = await start();
  try {
    const kind = await app.exec(`const r = window.alert('Uwaga'); const c = window.confirm('Na pewno?'); return [r === undefined, c instanceof Promise];`);
    assert.deepEqual(kind, [true, true]);
    const answer = await app.execAsync('const done = arguments[arguments.length - 1]; window.confirm("x").then(done);');
    assert.equal(answer, false, 'confirm is not granted, so it answers no');
    await waitUntil(() => lines(path.join(dir, 'dialogs')).length >= 1, 10000);
    const logged = lines(path.join(dir, 'dialogs')).map((l) => JSON.parse(l));
    assert.deepEqual(logged[0], { dialog: 'message', options: { message: 'Uwaga' } });
  } finally { await app.quit(); }
});

test('file dialogs answer through the test hook', async () => {
  const { app } = await start({ GANTRIX_TEST_DIALOG_OPEN: '/tmp/a.schem', GANTRIX_TEST_DIALOG_SAVE: '' });
  try {
    assert.deepEqual(await app.invoke('plugin:dialog|open', { filters: [{ name: 'x', extensions: ['schem'] }] }), { ok: true, value: '/tmp/a.schem' });
    assert.deepEqual(await app.invoke('plugin:dialog|open', { multiple: true }), { ok: true, value: ['/tmp/a.schem'] });
    assert.deepEqual(await app.invoke('plugin:dialog|save', {}), { ok: true, value: null });
    const appData = await app.invoke('plugin:path|resolve_directory', { directory: 'AppData' });
    assert.match(appData.value, /\/com\.velmor\.gantrix$/);
  } finally { await app.quit(); }
});

test('a close request waits for the page while it listens: the shell guard asks about unsaved edits and closes on yes', async () => {
  const { app, exitFile } = await start();
  try {
    await waitForShell(app);
    await app.execAsync(`
      const done = arguments[arguments.length - 1];
      window.__closeRequests = 0;
      window.__GANTRIX__.listen('gantrix://close-requested', () => { window.__closeRequests++; })
        .then((unlisten) => { window.__unlistenClose = unlisten; done(null); });`);
    assert.ok(await markDirty(app));
    await requestClose(app);
    await app.waitFor('return window.__closeRequests === 1 && !!document.querySelector(".ask-modal")').catch(async (err) => {
      // What the page and the program looked like, for a failure seen only under load.
      const seen = await app.exec('return { requests: window.__closeRequests, modal: document.querySelector(".ask-modal")?.textContent ?? null, hash: location.hash }').catch((e) => `no answer: ${e.message}`);
      assert.fail(`${err.message}\n${JSON.stringify(seen)}\nexit file: ${existsSync(exitFile) ? readFileSync(exitFile, 'utf8') : 'none'}`);
    });
    assert.equal(await text(app, '.ask-modal h2'), 'Niezapisane zmiany');
    assert.ok(await clickButton(app, 'Anuluj', '.ask-modal'));
    await pause(300);
    assert.equal(existsSync(exitFile), false, 'the window is still there');
    // With its own listener gone the page still holds the request until the question is answered.
    await app.execAsync('const done = arguments[arguments.length - 1]; window.__unlistenClose().then(() => done(null));');
    await requestClose(app);
    await app.waitFor('return !!document.querySelector(".ask-modal")');
    assert.equal(await app.exec('return window.__closeRequests'), 1);
    assert.equal(existsSync(exitFile), false, 'the window waits for the answer');
    assert.ok(await clickButtonLater(app, 'Tak', '.ask-modal'));
    assert.equal((await waitForFile(exitFile)).trim(), '0');
  } finally { await app.quit(); }
});

test('without a page listener a close request closes the window with code 0', async () => {
  const { app, exitFile } = await start();
  try {
    // A document of the program without the interface script listens to nothing.
    await app.exec(`location.href = '/favicon.svg'; return null;`);
    await app.waitFor('return location.pathname === "/favicon.svg" && document.readyState === "complete"');
    await requestClose(app);
    assert.equal((await waitForFile(exitFile)).trim(), '0');
  } finally { await app.quit(); }
});

test('destroy ends the program with code 0', async () => {
  const { app, exitFile } = await start();
  try {
    await app.exec(`setTimeout(() => window.__GANTRIX__.invoke('plugin:window|destroy'), 200); return null;`);
    assert.equal((await waitForFile(exitFile)).trim(), '0');
  } finally { await app.quit(); }
});

test('under a window manager the window opens maximized without a frame and restores to 1280 by 800', async () => {
  const wm = spawn('openbox', ['--sm-disable'], { stdio: 'ignore' });
  await waitUntil(wmRunning, 10000);
  const { app } = await start();
  try {
    await app.waitFor('return window.outerWidth === screen.availWidth');
    assert.deepEqual(await app.invoke('plugin:window|is_maximized'), { ok: true, value: true });
    await app.screenshot('window-maximized');
    await app.invoke('plugin:window|toggle_maximize');
    await app.waitFor('return window.outerWidth === 1280');
    assert.deepEqual(await app.exec('return [window.outerWidth, window.outerHeight]'), [1280, 800]);
    assert.deepEqual(await app.invoke('plugin:window|is_maximized'), { ok: true, value: false });
    await app.invoke('plugin:window|toggle_maximize');
    await app.waitFor('return window.outerWidth === screen.availWidth');
  } finally {
    await app.quit();
    wm.kill('SIGTERM');
  }
});

test('restart ends this program with code 0 and starts it again', async () => {
  const mark = `restart-${process.pid}-${Date.now()}`;
  const { app, exitFile } = await start({ GANTRIX_TEST_MARK: mark });
  const marked = () => readdirSync('/proc').filter((d) => /^\d+$/.test(d)).filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').includes(`GANTRIX_TEST_MARK=${mark}`)
        && readFileSync(`/proc/${pid}/comm`, 'utf8').trim() === 'gantrix';
    } catch { return false; }
  });
  try {
    const [first] = marked();
    assert.ok(first, 'the first instance runs');
    await app.exec(`setTimeout(() => window.__GANTRIX__.invoke('plugin:process|restart'), 200); return null;`);
    assert.equal((await waitForFile(exitFile)).trim(), '0');
    let second = [];
    await waitUntil(() => (second = marked().filter((p) => p !== first)).length > 0, 10000);
    assert.equal(second.length, 1, 'one new instance started');
    for (const pid of second) process.kill(Number(pid), 'SIGTERM');
  } finally { await app.quit(); }
});
