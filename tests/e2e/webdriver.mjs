// A small WebDriver client for the real executable, driven through WebKitWebDriver.
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { scaled } from './timing.mjs';

export const exePath = process.env.GANTRIX_EXE;
// Screenshots go to the build folder unless told otherwise, never into the work tree.
export const artifactsDir = process.env.GANTRIX_ARTIFACTS || path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../build/e2e-artifacts');

function freePort() {
  return new Promise((resolve, reject) => {
    const srv = net.createServer();
    srv.unref();
    srv.on('error', reject);
    srv.listen(0, '127.0.0.1', () => {
      const { port } = srv.address();
      srv.close(() => resolve(port));
    });
  });
}

async function waitForPort(port, timeoutMs) {
  const deadline = Date.now() + scaled(timeoutMs);
  while (Date.now() < deadline) {
    const ok = await new Promise((resolve) => {
      const s = net.connect(port, '127.0.0.1');
      s.once('connect', () => { s.destroy(); resolve(true); });
      s.once('error', () => resolve(false));
    });
    if (ok) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`WebKitWebDriver did not listen on ${port} within ${scaled(timeoutMs)} ms`);
}

// timeoutMs, as every ceiling here, is a quiet machine's figure; it is scaled for this machine.
async function request(base, method, url, body, timeoutMs = 30000) {
  const res = await fetch(base + url, {
    method,
    headers: { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(scaled(timeoutMs)),
  });
  const json = await res.json();
  if (!res.ok) {
    const v = json.value || {};
    throw new Error(`WebDriver ${method} ${url}: ${v.error || res.status}: ${v.message || ''}`);
  }
  return json.value;
}

// The process tree below pid, read from /proc: [direct children, all descendants].
function processTree(pid) {
  const children = new Map();
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    let stat;
    try { stat = readFileSync(`/proc/${d}/stat`, 'utf8'); } catch { continue; }
    const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(d));
  }
  const direct = children.get(pid) ?? [];
  const all = [];
  const queue = [...direct];
  while (queue.length) {
    const p = queue.shift();
    all.push(p);
    queue.push(...(children.get(p) ?? []));
  }
  return [direct, all];
}

const alive = (pid) => {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3) !== 'Z';
  } catch { return false; }
};
const comm = (pid) => { try { return readFileSync(`/proc/${pid}/comm`, 'utf8').trim(); } catch { return ''; } };
const signal = (pid, sig) => { try { process.kill(pid, sig); } catch { /* already gone */ } };

// Ends a process tree: TERM to its top, then KILL to whatever is left after the grace time.
async function endTree([direct, all], graceMs = 5000) {
  for (const pid of direct) signal(pid, 'SIGTERM');
  const deadline = Date.now() + scaled(graceMs);
  while (all.some(alive) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
  for (const pid of all.filter(alive)) signal(pid, 'SIGKILL');
}

// Starts a fixture that prints "PORT <n>" once ready (tests/fixtures/*.py); resolves with
// { proc, port, output } and fails when it ends or stays silent.
export function startFixture(argv, { name = 'fixture', timeoutMs = 20000 } = {}) {
  const proc = spawn(argv[0], argv.slice(1), { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`the ${name} did not start`)), scaled(timeoutMs));
    proc.stdout.on('data', (d) => {
      out += d;
      const m = /PORT (\d+)/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({ proc, port: Number(m[1]), get output() { return out; } });
      }
    });
    proc.once('exit', () => { clearTimeout(timer); reject(new Error(`the ${name} ended`)); });
  });
}

// A wrapper that starts the program and writes its exit code to exitFile.
export function exitRecordingWrapper(dir, exitFile) {
  const wrapper = path.join(dir, 'record-exit.sh');
  writeFileSync(wrapper, `#!/bin/sh
"${exePath}" "$@" &
child=$!
trap 'kill -TERM $child 2>/dev/null' TERM INT HUP
while :; do wait $child; code=$?; kill -0 $child 2>/dev/null || break; done
echo $code > "${exitFile}"
exit $code
`);
  chmodSync(wrapper, 0o755);
  return wrapper;
}

// What a start of the program, or a reload of its page, may take (scaled as every ceiling).
export const STARTUP_MS = 60000;

// Starts the program under WebDriver; env adds to the program's environment.
export async function startApp({ env = {}, args = [], binary = exePath } = {}) {
  if (!binary) throw new Error('GANTRIX_EXE is not set');
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    env: { ...process.env, ...env },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let driverLog = '';
  driver.stderr.on('data', (d) => { driverLog += d; });
  await waitForPort(port, 15000);
  const base = `http://127.0.0.1:${port}`;
  const session = await request(base, 'POST', '/session', {
    capabilities: {
      alwaysMatch: {
        'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] },
        // A script may run as long as the longest request waits for it.
        timeouts: { script: scaled(120000) },
      },
    },
  }, STARTUP_MS);
  const sid = session.sessionId;
  const app = {
    base,
    sid,
    driver,
    get log() { return driverLog; },
    cmd: (method, url, body, t) => request(base, method, `/session/${sid}${url}`, body, t),
    // Runs an async script: the last argument is the callback.
    execAsync: (script, args = [], t) => app.cmd('POST', '/execute/async', { script, args }, t),
    exec: (script, args = [], t) => app.cmd('POST', '/execute/sync', { script, args }, t),
    // Calls window.__GANTRIX__.invoke and reports {ok, value} or {ok:false, error}.
    invoke: (cmd, args) => app.execAsync(
      `const done = arguments[arguments.length - 1];
       window.__GANTRIX__.invoke(arguments[0], arguments[1])
         .then((value) => done({ ok: true, value }), (error) => done({ ok: false, error, type: typeof error }));`,
      [cmd, args === undefined ? {} : args]),
    async waitFor(script, timeoutMs = 15000) {
      const deadline = Date.now() + scaled(timeoutMs);
      for (;;) {
        const v = await app.exec(script).catch(() => null);
        if (v) return v;
        if (Date.now() > deadline) throw new Error(`timed out waiting for: ${script}`);
        await new Promise((r) => setTimeout(r, 100));
      }
    },
    async screenshot(name) {
      const png = await app.cmd('GET', '/screenshot');
      mkdirSync(artifactsDir, { recursive: true });
      const file = path.join(artifactsDir, `${name}.png`);
      writeFileSync(file, Buffer.from(png, 'base64'));
      return file;
    },
    // The pid of the program this driver started (its own process, not a wrapper around it).
    programPid() {
      return processTree(driver.pid)[1].find((pid) => comm(pid) === 'gantrix') ?? null;
    },
    // Ends the session and waits until the program is gone: a window left behind would take
    // the next test's window requests and its share of the processor.
    async quit() {
      const started = processTree(driver.pid);
      await request(base, 'DELETE', `/session/${sid}`, undefined, 15000).catch(() => {});
      driver.kill('SIGTERM');
      // The program may still hold the driver's stderr; never let that keep the test alive.
      driver.stderr.destroy();
      driver.unref();
      await endTree(started);
    },
  };
  return app;
}
