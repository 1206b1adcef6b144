// Starts a program with a script its page runs once loaded, waits for the script's result and ends
// the program. The script, its result and whatever the caller keeps in the run's folder (a data
// folder, say) are removed afterwards, also when the script fails or does not answer in time.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// How a program is handed its script: the program's developer hook, or the bare web view's.
export const scriptHooks = {
  program: (script, out) => ({ GANTRIX_DEV_COMMANDS: '1', GANTRIX_DEV_SCRIPT: script, GANTRIX_DEV_SCRIPT_OUT: out }),
  peer: (script, out) => ({ WEBVIEW_PEER_SCRIPT: script, WEBVIEW_PEER_SCRIPT_OUT: out }),
};

// Ends what is left of a process group and waits (at most 5 s) until none of it runs.
export async function groupGone(pid) {
  const alive = () => {
    try { process.kill(-pid, 0); return true; } catch { return false; }
  };
  const deadline = Date.now() + 5000;
  if (alive()) try { process.kill(-pid, 'SIGTERM'); } catch { /* gone meanwhile */ }
  while (alive() && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
  if (alive()) try { process.kill(-pid, 'SIGKILL'); } catch { /* gone meanwhile */ }
}

// exe [args]: what is started. env: added to the environment, or a function of the run's folder
// that gives it. onStart(child, dir): called once started; what it answers is called before the
// program is ended. stdio: as spawn takes it (piped, for a caller that reads the program's output).
// finish(value, dir): the answer (may be a promise), read while the program runs
// and its folder still exists (the value by default). A result with `error` set is thrown as that error, prefixed with `label`.
export async function runPageScript({
  exe,
  args = [],
  script,
  env = {},
  hook = scriptHooks.program,
  timeoutMs,
  pollMs = 50,
  label = 'the page script',
  onStart,
  finish = (value) => value,
  stdio = 'ignore',
}) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'gantrix-page-script-'));
  try {
    const file = path.join(dir, 'script.js');
    const out = path.join(dir, 'out.json');
    writeFileSync(file, script);
    const added = typeof env === 'function' ? env(dir) : env;
    // A process group of its own, so that its web processes can be waited for: they may still
    // write into the run's folder after the program itself has ended.
    const child = spawn(exe, args, { env: { ...process.env, ...added, ...hook(file, out) }, stdio, detached: true });
    const gone = new Promise((r) => child.once('exit', r));
    let stop;
    try {
      stop = onStart?.(child, dir);
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        let text = '';
        try { text = readFileSync(out, 'utf8'); } catch { /* not yet */ }
        if (text) {
          const value = JSON.parse(text);
          if (value && value.error) throw new Error(`${label}: ${value.error}`);
          return await finish(value, dir);
        }
        if (Date.now() > deadline) throw new Error(`${label} gave no result within ${timeoutMs} ms`);
        await new Promise((r) => setTimeout(r, pollMs));
      }
    } finally {
      stop?.();
      child.kill('SIGTERM');
      await gone;
      await groupGone(child.pid);
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
