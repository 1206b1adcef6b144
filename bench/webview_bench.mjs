// Measures the real program through its web view, started as a user starts it (no WebDriver; the page
// runs the measuring script through the dev script hook): command round trip, a 10 MB answer, time
// from exec to the first contentful paint (median of five starts), and memory (PSS) at idle. The
// peer of the last three is bench/webview_peer, a window with a page of one word in the same web
// view that answers the same 10 MB text through the same kind of script-message reply, measured the
// same way in the same run.
// Run: bench/run (it builds first and provides a display).
import { chmodSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import { spawn } from 'node:child_process';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { runPageScript, scriptHooks } from '../tests/e2e/page-script.mjs';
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
const runInPage = (script, who = program, timeoutMs = 120000, finish = (value, dir) => ({ value, execMs: execMsOf(dir) })) => runPageScript({
  exe: wrapper,
  args: [who.exe],
  script,
  hook: who.hook,
  env: (dir) => ({ XDG_DATA_HOME: path.join(dir, 'data'), WRAPPER_DIR: dir }),
  timeoutMs,
  pollMs: 20,
  finish,
});

// Exec to first contentful paint, as the median of five starts.
// The program's page counts once its interface has drawn into #root; the peer's has one word.
const paintScript = (ready) => `return await new Promise((resolve) => {
  const look = () => {
    const e = performance.getEntriesByType('paint').find((x) => x.name === 'first-contentful-paint');
    if (e && (${ready})) resolve(performance.timeOrigin + e.startTime);
    else setTimeout(look, 20);
  };
  look();
});`;
async function firstPaints(who, ready) {
  const paints = [];
  for (let i = 0; i < 5; i++) {
    const { value, execMs } = await runInPage(paintScript(ready), who);
    paints.push(value - execMs);
  }
  return paints;
}
const paints = await firstPaints(program, "document.getElementById('root')?.childElementCount > 0");
const firstPaintMs = median(paints);
const peerPaints = await firstPaints(peer, 'document.body?.textContent');
const peerFirstPaintMs = median(peerPaints);

// Exec to the shell on screen, beside the bare page's word on screen: columns of the X screen are
// read from before exec (the program's across its sidebar and its landing page, the peer's across
// its word) and the start counts until they took the pixels they kept, their last change, with the
// page at rest well before the reader ends. Median of seven starts of each, alternated. The shell's
// own mark (set after the frame that drew it; the page's clock, not the screen's) is kept beside it
// in the output.
const SCREEN_SECONDS = 3;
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
async function onScreen(script, who, column) {
  const reader = await screenFrames(column, SCREEN_SECONDS, 2);
  return runInPage(script, who, 120000, async (value, dir) => {
    const execMs = execMsOf(dir);
    const { changes, startEpochMs } = await reader.result;
    const last = changes.at(-1);
    if (last === undefined) throw new Error('nothing reached the screen');
    if (last > SCREEN_SECONDS * 1000 - REST_MS) throw new Error(`the screen was still changing ${Math.round(last)} ms into the reading`);
    return { screenMs: startEpochMs + last - execMs, pageMs: value - execMs };
  });
}
const shellStarts = [];
const peerWordTimes = [];
for (let i = 0; i < 7; i++) {
  shellStarts.push(await onScreen(shellScript, program, shellColumn));
  peerWordTimes.push((await onScreen(paintScript('document.body?.textContent'), peer, wordColumn)).screenMs);
}
const shellTimes = shellStarts.map((s) => s.screenMs);
const shellMs = median(shellTimes);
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
    exec_to_first_paint_ms: Math.round(firstPaintMs),
    first_paints_ms: paints.map(Math.round),
    exec_to_shell_ms: Math.round(shellMs),
    shell_times_ms: shellTimes.map(Math.round),
    shell_marks_ms: shellStarts.map((s) => Math.round(s.pageMs)),
    idle_pss_mb: idle.total_mb,
    processes: idle.processes,
    peer: { answer_10mb_median_ms: peerAnswerMs, exec_to_first_paint_ms: Math.round(peerFirstPaintMs), first_paints_ms: peerPaints.map(Math.round), word_times_ms: peerWordTimes.map(Math.round), idle_pss_mb: peerIdle.total_mb, processes: peerIdle.processes },
  };
  console.log(JSON.stringify(result, null, 2));
  const ms = (v) => `${v} ms`;
  const bare = `the web view alone (a message refused at once) ${ms(result.round_trip_web_view_alone_median_ms)}`;
  report('round trip of a trivial command, median, synchronous', '≤ 0.35 ms', ms(result.round_trip_sync_median_ms), result.round_trip_sync_median_ms <= 0.35, bare);
  report('the same, asynchronous', '≤ 0.35 ms', ms(result.round_trip_async_median_ms), result.round_trip_async_median_ms <= 0.35, bare);
  const secs = (v) => `${(v / 1000).toFixed(2)} s`;
  const processes = (m) => m.processes.map((p) => `${p.name} ${p.pss_mb}`).join(', ');
  report('10 MB text answer, median', '≤ 100 ms', ms(result.answer_10mb_median_ms), result.answer_10mb_median_ms <= 100, `the web view alone (bench/webview_peer) ${ms(peerAnswerMs)}`);
  report('exec to first contentful paint', '≤ 0.6 s', secs(result.exec_to_first_paint_ms), result.exec_to_first_paint_ms <= 600, `the web view alone (bench/webview_peer) ${secs(peerFirstPaintMs)}`);
  const ratio = shellMs / peerWordMs;
  report('exec to the shell on screen (median of 7)', '≤ 1.2 × the web view alone', `${secs(shellMs)} (${ratio.toFixed(2)} ×)`, ratio <= 1.2, `the web view alone (bench/webview_peer), its word on screen, ${secs(peerWordMs)}`);
  report('initial script (entry and preloaded modules, gzip)', '≤ 112 KB (a build check)', `${(initialBytes / 1000).toFixed(1)} KB`, initialBytes <= 112000);
  report('memory at idle (PSS, program + web processes)', '≤ 200 MB', `${result.idle_pss_mb} MB (${processes(idle)})`, result.idle_pss_mb <= 200, `the web view alone (bench/webview_peer) ${peerIdle.total_mb} MB (${processes(peerIdle)})`);
}
