// The program as a user starts it (no WebDriver): on a machine without a GPU its own process loads
// no GL driver, the web processes get the environment back unchanged, and WebGL still draws to the screen.
// Under WebDriver (composited, for its screenshots) the page is painted on the processor there.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { STARTUP_MS, startApp } from './webdriver.mjs';
import { decodePng } from './png.mjs';
import { shellReady } from './shell-helpers.mjs';
import { scaled, waitUntil } from './timing.mjs';
import { groupGone } from './page-script.mjs';

const run = promisify(execFile);
const here = path.dirname(new URL(import.meta.url).pathname);
const exe = process.env.GANTRIX_EXE;
const hasGpu = existsSync('/dev/dri') && readdirSync('/dev/dri').some((n) => n.startsWith('renderD'));

const children = (pid) => readdirSync('/proc').filter((d) => /^\d+$/.test(d)).filter((d) => {
  try {
    const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
    return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === pid;
  } catch { return false; }
}).map(Number);
const comm = (pid) => readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
const environ = (pid) => new Map(readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').filter(Boolean)
  .map((kv) => [kv.slice(0, kv.indexOf('=')), kv.slice(kv.indexOf('=') + 1)]));
const maps = (pid) => readFileSync(`/proc/${pid}/maps`, 'utf8');

// The page draws an orange WebGL canvas at a fixed place and answers where it is on the screen.
const pageScript = `
  await new Promise((resolve) => { const look = () => (document.getElementById('root')?.childElementCount > 0 ? resolve() : setTimeout(look, 20)); look(); });
  const canvas = document.createElement('canvas');
  canvas.width = 120; canvas.height = 120;
  canvas.style.cssText = 'position:fixed;left:300px;top:300px;width:120px;height:120px;z-index:100000';
  document.body.append(canvas);
  const gl = canvas.getContext('webgl2', { preserveDrawingBuffer: true });
  if (!gl) return { webgl: false };
  gl.clearColor(1, 0.5, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  const px = new Uint8Array(4);
  gl.readPixels(60, 60, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const rect = canvas.getBoundingClientRect();
  return { webgl: true, read: [...px], x: window.screenX + rect.left + 60, y: window.screenY + rect.top + 60 };`;

test('as a user starts it: no GL in the program without a GPU, WebGL drawn on the screen, the web processes see the environment as given', async () => {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'gantrix-drawing-'));
  const script = path.join(dir, 'script.js');
  const out = path.join(dir, 'out.json');
  writeFileSync(script, pageScript);
  const env = { ...process.env, GANTRIX_DEV_COMMANDS: '1', GANTRIX_DEV_SCRIPT: script, GANTRIX_DEV_SCRIPT_OUT: out, XDG_DATA_HOME: path.join(dir, 'data'), GANTRIX_TEST_MARK: 'kept' };
  delete env.GDK_GL;
  delete env.__EGL_VENDOR_LIBRARY_FILENAMES;
  // A process group of its own: its web processes are waited for before the folder goes.
  const child = spawn(exe, [], { env, stdio: 'ignore', detached: true });
  const gone = new Promise((r) => child.once('exit', r));
  try {
    const deadline = Date.now() + scaled(STARTUP_MS);
    while (!existsSync(out) || readFileSync(out, 'utf8') === '') {
      assert.ok(Date.now() < deadline, 'the page script answered');
      await new Promise((r) => setTimeout(r, 50));
    }
    const page = JSON.parse(readFileSync(out, 'utf8'));
    assert.equal(page.webgl, true, JSON.stringify(page));
    assert.deepEqual(page.read, [255, 128, 0, 255]);

    const program = maps(child.pid);
    const web = children(child.pid).filter((pid) => comm(pid).startsWith('WebKitWebProces'));
    assert.ok(web.length >= 1, 'a web process runs');
    if (!hasGpu) {
      assert.doesNotMatch(program, /swrast_dri|libLLVM/, 'the program process loaded a GL driver');
      assert.ok(web.some((pid) => /swrast_dri/.test(maps(pid))), 'the web process has its GL driver for WebGL');
    }
    for (const pid of [...web, ...children(child.pid).filter((p) => comm(p).startsWith('WebKitNetwork'))]) {
      const vars = environ(pid);
      assert.equal(vars.get('GANTRIX_TEST_MARK'), 'kept');
      assert.equal(vars.has('GDK_GL'), false, `${comm(pid)} got GDK_GL`);
      assert.equal(vars.has('__EGL_VENDOR_LIBRARY_FILENAMES'), false, `${comm(pid)} got the EGL vendor list`);
    }

    // The canvas reaches the screen.
    let seen = '';
    await waitUntil(async () => {
      seen = (await run('/usr/bin/python3', [path.join(here, 'screen_pixel.py'), String(Math.round(page.x)), String(Math.round(page.y))])).stdout.trim();
      return seen === '255 128 0';
    }, 10000);
    assert.equal(seen, '255 128 0');
  } finally {
    child.kill('SIGTERM');
    await gone;
    await groupGone(child.pid);
    rmSync(dir, { recursive: true, force: true });
  }
});

test('under WebDriver without a GPU: composited, the page painted on the processor, WebGL on its driver', { skip: hasGpu && 'a GPU draws here' }, async () => {
  const app = await startApp();
  try {
    await app.waitFor(shellReady);
    const page = await app.execAsync(`const done = arguments[arguments.length - 1];
      (async () => { ${pageScript} })().then(done, (e) => done({ error: String(e) }));`);
    assert.equal(page.webgl, true, JSON.stringify(page));
    assert.deepEqual(page.read, [255, 128, 0, 255]);
    const web = children(app.programPid()).filter((pid) => comm(pid).startsWith('WebKitWebProces'));
    assert.ok(web.length >= 1, 'a web process runs');
    const threads = new Set(web.flatMap((pid) => readdirSync(`/proc/${pid}/task`).map((t) => {
      try { return readFileSync(`/proc/${pid}/task/${t}/comm`, 'utf8').trim(); } catch { return ''; }
    })));
    // How many processor workers paint depends on the machine's cores; that none paints with GL does not.
    assert.equal(threads.has('SkiaGPUWorker'), false, `no GPU painting thread runs on the software GL driver: ${[...threads].join(', ')}`);
    // The driver's screenshot still shows the shell and the canvas.
    const shot = decodePng(readFileSync(await app.screenshot('drawing-webdriver')));
    const at = (x, y) => [...shot.rgba.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3)];
    assert.deepEqual(at(360, 360), [255, 128, 0]);
  } finally {
    await app.quit();
  }
});
