// A Local server profile over a temporary folder with the RCON fixture, and the window started on
// the tools page with that profile active.
import assert from 'node:assert/strict';
import { mkdirSync, rmSync } from 'node:fs';
import path from 'node:path';
import { startApp } from './webdriver.mjs';
import { startRcon } from './rcon-fixture.mjs';
import { pageSettled, waitForShell } from './shell-helpers.mjs';

// dir: the test's temporary folder (the server is dir/server, its plugins dir/server/plugins);
// storage: local-storage entries set before the reload; prepare(app): more set-up before it;
// env: more of the program's environment.
export async function startLocalServer(dir, { id = 'e2e-local', storage = {}, prepare, env = {} } = {}) {
  const serverDir = path.join(dir, 'server');
  const plugins = path.join(serverDir, 'plugins');
  mkdirSync(plugins, { recursive: true });
  const rcon = await startRcon();
  const app = await startApp({ env: { XDG_DATA_HOME: path.join(dir, 'data'), ...env } });
  await waitForShell(app);
  // Off the dashboard before the profile exists: it asks every new profile's server for its status
  // over RCON, and that question would reach the fixture at a moment the tests cannot know.
  await app.exec(`location.hash = '#/tools'; return null;`);
  await app.waitFor('return location.hash === "#/tools" && !document.querySelector(".dashboard-page")');
  const saved = await app.invoke('save_profile', {
    profile: {
      id, name: 'Serwer lokalny', kind: 'Local', local_path: serverDir, remote_plugins_path: plugins,
      sftp_host: '', sftp_port: 22, sftp_username: '', auth_method: 'Password', private_key_path: null,
      rcon_host: '127.0.0.1', rcon_port: rcon.port,
    },
    sftpSecret: null,
    rconSecret: 'rcon-pw',
  });
  assert.equal(saved.ok, true, JSON.stringify(saved));
  if (prepare) await prepare(app);
  await app.exec(`localStorage.clear(); localStorage.setItem('gantrix.activeProfileId', arguments[0]);
    for (const [k, v] of Object.entries(arguments[1])) localStorage.setItem(k, v);
    window.__old = true; location.hash = '#/tools'; location.reload(); return null;`, [id, storage]);
  await waitForShell(app, 'return !window.__old && document.readyState === "complete" && !!document.querySelector(".app-shell .content")');
  return { app, rcon, serverDir, plugins };
}

export async function stopLocalServer(dir, { app, rcon } = {}) {
  await app?.quit();
  rcon?.server.close();
  rmSync(dir, { recursive: true, force: true });
}

// Other reports (such as an icon download failing for lack of network) may reach a status line at
// any moment: every status shown in `selector` is recorded, and steps look for the one they need.
// A page may show two lines (a failed read's refusal above a later action's status): each is read.
export async function recordStatuses(app, selector) {
  await app.exec(`const selector = arguments[0];
    window.__statuses = [];
    const shown = [];
    new MutationObserver(() => {
      const texts = [...document.querySelectorAll(selector)].map((e) => e.textContent);
      texts.forEach((s, i) => {
        if (s && shown[i] !== s) window.__statuses.push(s);
      });
      shown.length = 0;
      shown.push(...texts);
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
    return null;`, [selector]);
  return {
    forget: () => app.exec('window.__statuses.length = 0; return null;'),
    seen: (prefix, ms = 30000) => app.waitFor(`return window.__statuses.find((s) => s.startsWith(${JSON.stringify(prefix)})) ?? null`, ms),
  };
}

// Steps the editor pages' tests share; `app()` gives the running window (set in `before`).
// onLeave runs between leaving a page and opening the next (e.g. to forget recorded statuses).
export function editorSteps(app, { onLeave } = {}) {
  return {
    // Opens a page afresh through the tools page, so that it reads its files again on the way in.
    go: async (hash, page) => {
      await app().exec(`location.hash = '#/tools'; return null;`);
      await app().waitFor(`return !document.querySelector('${page}')`, 30000);
      if (onLeave) await onLeave();
      await app().exec(`location.hash = ${JSON.stringify(hash)}; return null;`);
      await app().waitFor(`return !!document.querySelector('${page} h1')`, 30000);
    },
    // Scrolled to the top and past the page's transitions, for a screenshot.
    settle: async () => {
      await app().exec('const c = document.querySelector(".app-shell .content"); if (c) c.scrollTop = 0; return null;');
      await pageSettled(app());
    },
    // Marks the input of the field labelled `label` (inside `scope`; else the first label starting
    // with it) so setField can reach it.
    markField: (scope, label, mark) => app().exec(`const fields = [...document.querySelectorAll(arguments[0] + ' .field')];
      const text = (x) => x.querySelector('.field-label')?.textContent ?? '';
      const f = fields.find((x) => text(x) === arguments[1]) ?? fields.find((x) => text(x).startsWith(arguments[1]));
      if (!f) return false; f.querySelector('input, select').setAttribute('data-e2e', arguments[2]); return true;`, [scope, label, mark]),
    answerModal: (label) => app().waitFor(`const b = [...document.querySelectorAll('.modal button')].find((x) => x.textContent.trim() === ${JSON.stringify(label)});
      if (!b) return null; b.click(); return true;`, 10000),
    waitStatus: (page, prefix, ms = 30000) => app().waitFor(`const s = document.querySelector('${page} .status span')?.textContent;
      return s && s.startsWith(${JSON.stringify(prefix)}) ? s : null;`, ms),
  };
}
