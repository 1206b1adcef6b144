// Measures the real program through its web view, started as a user starts it (no WebDriver; the page
// runs the measuring script through the dev script hook): command round trip, a 10 MB answer, time
// from exec to the shell on the screen (signed out, and signed in with a shop that does not answer),
// and memory (PSS) at idle. The peer is bench/webview_peer, a window with a page of one word in the
// same web view that answers the same 10 MB text through the same kind of script-message reply,
// measured the same way in the same run; the web-view-bound rows are judged as ratios to it.
// Run: bench/run (it builds first and provides a display and a keyring).
import { execFileSync, spawnSync } from 'node:child_process';
import { chmodSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import { spawn } from 'node:child_process';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { runPageScript, scriptHooks } from '../tests/e2e/page-script.mjs';
import { startShop } from '../tests/e2e/shop-fixture.mjs';
import { result as report } from './result.mjs';
import { screenFrames } from './screen.mjs';

const exe = process.env.GANTRIX_EXE;
const here = path.dirname(new URL(import.meta.url).pathname);
const peerExe = process.env.WEBVIEW_PEER_EXE || path.join(here, '../build/bench/webview_peer');
const work = mkdtempSync(path.join(os.tmpdir(), 'gantrix-bench-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));
// The wrapper notes the moment of exec, then becomes the program it is given.
const wrapper = path.join(work, 'wrapper.sh');
writeFileSync(wrapper, `#!/bin/sh\ndate +%s%N > "$WRAPPER_DIR/exec-ns"\nexec "$@"\n`);
chmodSync(wrapper, 0o755);

// How each program is started with a script to run in its page.
const program = { exe, hook: scriptHooks.program };
const peer = { exe: peerExe, hook: scriptHooks.peer };

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

function pss(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const m = text.match(/^Pss:\s+(\d+) kB/m);
    return m ? Number(m[1]) : 0;
  } catch { return 0; }
}

function descendants(root) {
  const parent = new Map();
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      parent.set(Number(d), ppid);
    } catch { /* gone */ }
  }
  const out = [root];
  for (let changed = true; changed;) {
    changed = false;
    for (const [pid, ppid] of parent) {
      if (out.includes(ppid) && !out.includes(pid)) { out.push(pid); changed = true; }
    }
  }
  return out;
}

async function idleMemory(exe) {
  const child = spawn(exe, [], { env: { ...process.env, XDG_DATA_HOME: path.join(work, 'idle') }, stdio: 'ignore' });
  await new Promise((r) => setTimeout(r, 5000));
  const pids = descendants(child.pid);
  const processes = pids.map((pid) => ({ pid, name: readFileSync(`/proc/${pid}/comm`, 'utf8').trim(), pss_mb: +(pss(pid) / 1024).toFixed(1) }));
  const total = pids.reduce((sum, pid) => sum + pss(pid), 0);
  const gone = new Promise((r) => child.once('exit', r));
  child.kill('SIGTERM');
  await gone;
  await new Promise((r) => setTimeout(r, 500));
  return { total_mb: +(total / 1024).toFixed(1), processes };
}

// Idle memory first, alone on the machine: the program as a user starts it (no WebDriver),
// 5 s after start, before any load (shared pages would otherwise be split with a second instance).
const idle = await idleMemory(exe);
const peerIdle = await idleMemory(peerExe);

// The initial script: the entry module and the modules the page preloads with it, gzip.
const dist = path.join(here, '../ui/dist');
const html = readFileSync(path.join(dist, 'index.html'), 'utf8');
const initial = [...html.matchAll(/(?:src|href)="\/(assets\/[^"]+\.js)"/g)].map((m) => m[1]);
const initialBytes = initial.reduce((sum, f) => sum + gzipSync(readFileSync(path.join(dist, f)), { level: 9 }).length, 0);

// One start of the program as a user starts it, with a script run in its page once it has loaded
// (the dev script hook): the script's result and the moment of exec.
// finish(value, dir): what the start gives, read while the program still runs.
const execMsOf = (dir) => Number(readFileSync(path.join(dir, 'exec-ns'), 'utf8')) / 1e6;
const runInPage = (script, who = program, timeoutMs = 120000, finish = (value, dir) => ({ value, execMs: execMsOf(dir) }), env = {}) => runPageScript({
  exe: wrapper,
  args: [who.exe],
  script,
  hook: who.hook,
  env: (dir) => ({ XDG_DATA_HOME: path.join(dir, 'data'), WRAPPER_DIR: dir, ...env }),
  timeoutMs,
  pollMs: 20,
  finish,
});

// The peer's page counts once its one word is there (and painted).
const paintScript = (ready) => `return await new Promise((resolve) => {
  const look = () => {
    const e = performance.getEntriesByType('paint').find((x) => x.name === 'first-contentful-paint');
    if (e && (${ready})) resolve(performance.timeOrigin + e.startTime);
    else setTimeout(look, 20);
  };
  look();
});`;

// A shop that does not answer: the loopback HTTPS fixture holds every `/api/me` request for as
// long as the program runs; a session for it is stored in the keyring for the signed-in starts.
const shop = await startShop(path.join(work, 'shop'), [{ path: '/api/me', hold_until: 'never', body: 'null' }]);
process.on('exit', () => shop.proc.kill('SIGTERM'));
const shopEnv = shop.env;
const sessionEntry = ['service', 'gantrix-shop', 'user', 'session-token'];
// Stores the session, or clears it (clearing an entry that is not there is no failure).
const session = (stored) => {
  if (!stored) {
    spawnSync('secret-tool', ['clear', ...sessionEntry], { timeout: 10000 });
    return;
  }
  try {
    execFileSync('secret-tool', ['store', '--label=bench shop session', ...sessionEntry], { input: 'bench-token', timeout: 10000 });
  } catch (e) {
    throw new Error(`the keyring did not take the shop session (run under tests/fixtures/with-keyring): ${e.message}`);
  }
};
process.on('exit', () => session(false));

// Exec to the shell on screen, beside the bare page's word on screen: columns of the X screen are
// read from before exec (the program's across its sidebar and its landing page, the peer's across
// its word) and the start counts until they took the pixels they kept, their last change, with the
// page at rest well before the reader ends. Median of seven starts of each, alternated: the program
// signed out, the program signed in with the shop holding its answer, the peer. The shell's own mark
// (set after the frame that drew it; the page's clock, not the screen's) is kept beside it in the
// output.
const SCREEN_SECONDS = 6;
const SIGNED_IN_SCREEN_SECONDS = 7;
const REST_MS = 500;
const shellColumn = { x: [100, 600], y: 0, height: 800 };
const wordColumn = { x: 12, y: 0, height: 60 };
const shellScript = `return await new Promise((resolve) => {
  const look = () => {
    const e = performance.getEntriesByName('gantrix:shell-drawn')[0];
    if (e && document.querySelector('.sidebar')) resolve(performance.timeOrigin + e.startTime);
    else setTimeout(look, 20);
  };
  look();
});`;
// A start whose screen was still changing when the reading ended (a loaded machine) is started
// again, at most twice, and said so.
async function onScreen(script, who, column, seconds = SCREEN_SECONDS, env = {}) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await onScreenOnce(script, who, column, seconds, env);
    } catch (e) {
      if (attempt === 3 || !/still changing|nothing reached/.test(e.message)) throw e;
      console.log(`start again: ${e.message} (load average ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')})`);
    }
  }
}
async function onScreenOnce(script, who, column, seconds, env) {
  const reader = await screenFrames(column, seconds, 2);
  return runInPage(script, who, 120000, async (value, dir) => {
    const execMs = execMsOf(dir);
    const { changes, startEpochMs } = await reader.result;
    const last = changes.at(-1);
    if (last === undefined) throw new Error('nothing reached the screen');
    if (last > seconds * 1000 - REST_MS) throw new Error(`the screen was still changing ${Math.round(last)} ms into the reading`);
    return { screenMs: startEpochMs + last - execMs, pageMs: value - execMs };
  }, env);
}
const shellStarts = [];
const signedInStarts = [];
const peerWordTimes = [];
for (let i = 0; i < 7; i++) {
  session(false);
  shellStarts.push(await onScreen(shellScript, program, shellColumn, SCREEN_SECONDS, shopEnv));
  session(true);
  signedInStarts.push(await onScreen(shellScript, program, shellColumn, SIGNED_IN_SCREEN_SECONDS, shopEnv));
  peerWordTimes.push((await onScreen(paintScript('document.body?.textContent'), peer, wordColumn)).screenMs);
}
session(false);
shop.proc.kill('SIGTERM');
const shellTimes = shellStarts.map((s) => s.screenMs);
const shellMs = median(shellTimes);
const signedInTimes = signedInStarts.map((s) => s.screenMs);
const signedInMs = median(signedInTimes);
const peerWordMs = median(peerWordTimes);

const { value: peerBig } = await runInPage(`
  const h = window.webkit.messageHandlers.peer;
  for (let i = 0; i < 20; i++) await h.postMessage({ size: 1 });
  const big = [];
  for (let i = 0; i < 7; i++) { const t = performance.now(); const [s] = await h.postMessage({ size: 10 * 1024 * 1024 }); if (s.length !== 10485760) throw new Error('size'); big.push(performance.now() - t); }
  return big;`, peer);
const peerAnswerMs = +median(peerBig).toFixed(1);

const { value: rt } = await runInPage(`
  const g = window.__GANTRIX__;
  for (let i = 0; i < 200; i++) await g.invoke('dev_echo', { value: i });
  // The page's clock is coarse: time batches of 100 calls one after another.
  const batch = async (cmd, args) => { const t = performance.now(); for (let i = 0; i < 100; i++) await g.invoke(cmd, args); return (performance.now() - t) / 100; };
  // The web view's own share: a message the host refuses at once, without a command behind it.
  const h = window.webkit.messageHandlers.gantrix;
  const bare = async () => { const t = performance.now(); for (let i = 0; i < 100; i++) await h.postMessage(0); return (performance.now() - t) / 100; };
  const times = [];
  const bareTimes = [];
  for (let b = 0; b < 30; b++) { times.push(await batch('dev_echo', { value: b })); bareTimes.push(await bare()); }
  const asyncTimes = [];
  for (let b = 0; b < 30; b++) asyncTimes.push(await batch('dev_echo_async', { text: 'x', count: 1 }));
  const big = [];
  for (let i = 0; i < 7; i++) { const t = performance.now(); const s = await g.invoke('dev_blob', { size: 10 * 1024 * 1024 }); if (s.length !== 10485760) throw new Error('size'); big.push(performance.now() - t); }
  return { times, bareTimes, asyncTimes, big };`);

{
  const result = {
    round_trip_sync_median_ms: +median(rt.times).toFixed(3),
    round_trip_web_view_alone_median_ms: +median(rt.bareTimes).toFixed(3),
    round_trip_async_median_ms: +median(rt.asyncTimes).toFixed(3),
    answer_10mb_median_ms: +median(rt.big).toFixed(1),
    exec_to_shell_ms: Math.round(shellMs),
    shell_times_ms: shellTimes.map(Math.round),
    shell_marks_ms: shellStarts.map((s) => Math.round(s.pageMs)),
    exec_to_shell_signed_in_shop_silent_ms: Math.round(signedInMs),
    signed_in_shell_times_ms: signedInTimes.map(Math.round),
    signed_in_shell_marks_ms: signedInStarts.map((s) => Math.round(s.pageMs)),
    idle_pss_mb: idle.total_mb,
    processes: idle.processes,
    peer: { answer_10mb_median_ms: peerAnswerMs, word_times_ms: peerWordTimes.map(Math.round), idle_pss_mb: peerIdle.total_mb, processes: peerIdle.processes },
  };
  console.log(JSON.stringify(result, null, 2));
  const ms = (v) => `${v} ms`;
  const secs = (v) => `${(v / 1000).toFixed(2)} s`;
  const times = (xs) => xs.map((v) => (v / 1000).toFixed(2)).join(', ');
  const processes = (m) => m.processes.map((p) => `${p.name} ${p.pss_mb}`).join(', ');
  // The web-view-bound rows are ratios to the web view alone in the same run: the peer's figure
  // moves with this machine as much as the program's does.
  const ratioRow = (measure, limit, value, alone, shown, aloneText) => {
    const ratio = value / alone;
    report(measure, `≤ ${limit} × the web view alone`, `${shown(value)} (${ratio.toFixed(2)} ×)`, ratio <= limit, `${aloneText} ${shown(alone)}`);
  };
  const bare = 'the web view alone (a message refused at once)';
  ratioRow('round trip of a trivial command, median, synchronous', 1.5, result.round_trip_sync_median_ms, result.round_trip_web_view_alone_median_ms, ms, bare);
  ratioRow('the same, asynchronous', 1.75, result.round_trip_async_median_ms, result.round_trip_web_view_alone_median_ms, ms, bare);
  ratioRow('10 MB text answer, median', 2, result.answer_10mb_median_ms, peerAnswerMs, ms, 'the web view alone (bench/webview_peer)');
  const ratio = shellMs / peerWordMs;
  report('exec to the shell on screen (median of 7)', '≤ 1.2 × the web view alone', `${secs(shellMs)} (${ratio.toFixed(2)} ×)`, ratio <= 1.2, `the web view alone (bench/webview_peer), its word on screen, ${secs(peerWordMs)}`);
  const later = signedInMs - shellMs;
  report('exec to the shell on screen, signed in, the shop not answering (median of 7)', '≤ 1.5 s more than the signed-out start',
    `${secs(signedInMs)} (${later >= 0 ? '+' : '−'}${secs(Math.abs(later))})`, later <= 1500,
    `signed out ${secs(shellMs)}; starts ${times(signedInTimes)} s, signed out ${times(shellTimes)} s`);
  report('initial script (entry and preloaded modules, gzip)', '≤ 112 KB (a build check)', `${(initialBytes / 1000).toFixed(1)} KB`, initialBytes <= 112000);
  const idleRatio = idle.total_mb / peerIdle.total_mb;
  report('memory at idle (PSS, program + web processes)', '≤ 1.25 × the web view alone', `${result.idle_pss_mb} MB (${idleRatio.toFixed(2)} ×; ${processes(idle)})`,
    idleRatio <= 1.25, `the web view alone (bench/webview_peer) ${peerIdle.total_mb} MB (${processes(peerIdle)})`);
}
