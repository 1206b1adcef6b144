import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startApp } from './webdriver.mjs';
import { waitForShell } from './shell-helpers.mjs';

let app;
before(async () => {
  app = await startApp({ env: { GANTRIX_DEV_COMMANDS: '1' } });
  await waitForShell(app, 'return document.readyState === "complete" && !!document.querySelector(".app-shell .dashboard-page")');
});
after(async () => { await app?.quit(); });

test('the page comes from the embedded assets of the program origin', async () => {
  const info = await app.exec('return { href: location.href, origin: location.origin, title: document.title, text: document.body.innerText, scripts: [...document.scripts].map((s) => s.src) }');
  assert.equal(info.href, 'gantrix://localhost/index.html');
  assert.equal(info.title, 'ZUZOZIREROD');
  assert.match(info.text, /ZUZOZIREROD/);
  assert.ok(info.scripts.some((s) => /^gantrix:\/\/localhost\/assets\/index-.*\.js$/.test(s)), info.scripts.join(','));
  const types = await app.execAsync(`const done = arguments[arguments.length - 1];
    const script = [...document.scripts].find((s) => s.src).src;
    const style = [...document.querySelectorAll('link[rel=stylesheet]')].find((l) => l.href.startsWith(location.origin + '/assets/')).href;
    Promise.all(['/index.html', '/favicon.svg', script, style].map((u) => fetch(u).then((r) => r.headers.get('content-type'))))
      .then(done, (e) => done(String(e)));`);
  assert.deepEqual(types, ['text/html', 'image/svg+xml', 'text/javascript', 'text/css']);
  assert.ok(await app.exec(`return [...document.styleSheets].filter((s) => s.href?.startsWith(location.origin + '/assets/'))
    .some((s) => s.cssRules.length > 0)`), 'the stylesheet applies');
  await app.screenshot('foundation-start');
});

test('a refused framework command answers the ACL text', async () => {
  for (const name of ['plugin:window|set_title', 'plugin:process|exit', 'plugin:opener|open_path', 'plugin:dialog|confirm']) {
    const r = await app.invoke(name, { title: 'x' });
    assert.deepEqual(r, { ok: false, error: `Command ${name} not allowed by ACL`, type: 'string' });
  }
  assert.equal(await app.exec('return document.title'), 'ZUZOZIREROD');
});

test('an unknown command name answers the not-found error naming exactly the text sent', async () => {
  for (const name of ['st_LIST', 'st_list ', 'no_such_command']) {
    const r = await app.invoke(name, {});
    assert.deepEqual(r, { ok: false, error: `Command ${name} not found`, type: 'string' });
  }
});

test('an asynchronous command answers, and its argument error arrives as a rejection', async () => {
  assert.deepEqual(await app.invoke('dev_echo_async', { text: 'ab', count: 2 }), { ok: true, value: 'abab' });
  const r = await app.invoke('dev_echo_async', { text: 'ab' });
  assert.deepEqual(r, { ok: false, error: "invalid argument 'count' of command 'dev_echo_async': the key is missing", type: 'string' });
  // Objects, texts with any characters, and large answers arrive intact.
  for (const value of [{ a: [1, 'ż', null] }, 'a\u0000b\n"ąę"\u2028', '', null, 0, ['1', '0', '2']]) {
    assert.deepEqual(await app.invoke('dev_echo', { value }), { ok: true, value });
  }
  const big = await app.execAsync(`const done = arguments[arguments.length - 1];
    window.__GANTRIX__.invoke('dev_blob', { size: 3000001 }).then((s) => done([s.length, s.slice(0, 4), s.slice(-2)]));`);
  assert.deepEqual(big, [3000001, 'ABCD', '/A']);
});

test('the channel: malformed messages are refused, a name with a line break never reaches a command', async () => {
  const raw = await app.execAsync(`const done = arguments[arguments.length - 1];
    const h = window.webkit.messageHandlers.gantrix;
    const send = (m) => h.postMessage(m).then((r) => r, (e) => 'rejected: ' + e);
    Promise.all([send('dev_echo'), send(5), send(null), send({ args: '{}' }), send('dev_echo\\n{"value":'),
      send('dev_echo\\n{"value":[1]}'), send({ cmd: 'dev_echo', args: '{"value":2}' }),
      window.__GANTRIX__.invoke('dev_echo\\n{"value":3}', {}).then((r) => r, (e) => 'rejected: ' + e)]).then(done);`);
  assert.deepEqual(raw.slice(0, 4), ['0invalid request', '0invalid request', '0invalid request', '0invalid request']);
  assert.match(raw[4], /^0invalid request: the arguments are not JSON/);
  assert.deepEqual(raw.slice(5), ['1[1]', '12', 'rejected: invalid command name']);
});

test('granted framework commands answer', async () => {
  assert.deepEqual(await app.invoke('plugin:window|is_maximized'), { ok: true, value: true });
  const join = await app.invoke('plugin:path|join', { paths: ['/a', 'b', 'c.txt'] });
  assert.deepEqual(join, { ok: true, value: '/a/b/c.txt' });
  // Their arguments are decoded as the router's commands decode theirs.
  assert.deepEqual(await app.invoke('plugin:path|join', { paths: ['/a', 3] }), {
    ok: false, error: `invalid argument 'paths' of command 'plugin:path|join': expected a list of texts, found ["/a",3]`, type: 'string',
  });
  assert.deepEqual(await app.invoke('plugin:path|resolve_directory', {}), {
    ok: false, error: "invalid argument 'directory' of command 'plugin:path|resolve_directory': the key is missing", type: 'string',
  });
  const unimplemented = await app.invoke('plugin:menu|new');
  assert.deepEqual(unimplemented, { ok: false, error: 'Command plugin:menu|new not found', type: 'string' });
  const refusedUrl = await app.invoke('plugin:opener|open_url', { url: 'file:///etc/passwd' });
  assert.deepEqual(refusedUrl, { ok: false, error: 'Not allowed to open url file:///etc/passwd', type: 'string' });
});

test('events reach the page listener', async () => {
  const got = await app.execAsync(`
    const done = arguments[arguments.length - 1];
    window.__GANTRIX__.listen('rp-download-progress', (p) => done(p))
      .then(() => window.__GANTRIX__.invoke('dev_emit', { event: 'rp-download-progress', payload: { done: 1, total: 2 } }));`);
  assert.deepEqual(got, { done: 1, total: 2 });
});
