// Every editor page that reports a load or a send shows a failure as one: in the error colour,
// the system's error said in Polish, the raw detail after it.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { editorPageRecords as editorRecords } from '../../../editorPages.js';
import { button, fakeServer, fireEvent, showPage, stopServer, waitFor } from './pageHarness.jsx';

const pages = editorRecords.filter((r) => r.page && r.plugin);
const REFUSED = 'SSH connect failed: Failed to connect to 127.0.0.1 port 1: Connection refused';
const failures = {
  'a refused connection': { raw: REFUSED, polish: 'nie udało się połączyć', on: 'all' },
  'a full disk': { raw: 'No space left on device', polish: 'brak miejsca na dysku', on: 'write' },
  'a missing folder on writing': { raw: '/srv/plugins: No such file or directory', polish: 'nie ma takiego pliku ani folderu', on: 'write' },
};
// Pages that read nothing on a server without their plugin: their load reports the missing file
// (with what to do), so a write is never reached.
const missingAtLoad = {
  customitems: { raw: 'No such file', polish: 'nie ma takiego pliku ani folderu' },
  core: { raw: '/srv/plugins/TessarinCore/config.yml.', polish: 'na serwerze nie ma jeszcze pliku' },
};
// Pages with nothing to send until the owner edits something.
const nothingToSend = new Set(['spawn']);

const CURL = "Failed to connect to 127.0.0.1 port 1 after 0 ms: Couldn't connect to server";
let server;
let failure;
let vanillaFails;
beforeEach(() => {
  failure = null;
  vanillaFails = false;
  server = fakeServer({
    extra: (cmd, args) => {
      if (vanillaFails) {
        if (cmd === 'plugin:path|resolve_directory') return '/data';
        if (cmd === 'plugin:path|join') return args.paths.join('/');
        if (cmd === 'rp_list_all_textures' || cmd === 'list_texture_packs') return [];
        if (cmd === 'rp_download_vanilla_assets') {
          if (vanillaFails === 'late') return new Promise((_resolve, reject) => { setTimeout(() => reject(CURL), 300); });
          throw CURL;
        }
      }
      if (!failure || !cmd.startsWith('sftp_')) return undefined;
      if (failure.on === 'all' || ['sftp_write_file', 'sftp_write_bytes'].includes(cmd)) throw failure.raw;
      return undefined;
    },
  });
  // The reads go through the harness's own handler first: a refused connection fails them too.
  const respond = server.core.invoke.bind(server.core);
  server.core.invoke = (cmd, args) => (failure?.on === 'all' && cmd.startsWith('sftp_') ? (server.core.calls.push({ cmd, args }), Promise.reject(failure.raw)) : respond(cmd, args));
  localStorage.setItem('gantrix.activeProfileId', 'p');
});
afterEach(stopServer);

const shownStatus = () => {
  const p = document.querySelector('.status');
  return p ? { kind: p.dataset.outcome, text: p.querySelector('span').textContent } : null;
};
const idle = () => !document.body.textContent.includes('Wczytywanie...');
const sendButton = () => button('Wyślij na serwer');

// The page's outcome: the load's when it reports one, else the send's when it has one to send.
async function outcome(Page) {
  showPage(Page);
  await waitFor(() => {
    if (!idle() || (!shownStatus() && !sendButton())) throw new Error('still loading');
  });
  await new Promise((r) => setTimeout(r, 50));
  const loaded = shownStatus();
  if (loaded && loaded.kind === 'error') return { at: 'load', ...loaded };
  const send = sendButton();
  if (!send || send.disabled) return { at: 'none', ...(loaded ?? {}) };
  fireEvent.click(send);
  await waitFor(() => {
    const m = document.querySelector('.ask-modal');
    if (m) {
      const ok = [...m.querySelectorAll('button')].find((b) => !/Anuluj|Nie\b|Zostań/.test(b.textContent));
      fireEvent.click(ok);
      throw new Error('answered');
    }
    const s = shownStatus();
    if (!s || s.kind === 'ok') throw new Error('no outcome yet');
  });
  return { at: 'send', ...shownStatus() };
}

describe.each(Object.entries(failures))('%s', (_name, f) => {
  const shown = pages.filter((r) => f.on === 'all' || !nothingToSend.has(r.id));
  it.each(shown.map((r) => [r.title, r]))('%s', async (_title, record) => {
    failure = f;
    const { default: Page } = await record.page();
    const got = await outcome(Page);
    const want = (f.on === 'write' && missingAtLoad[record.id]) || f;
    expect(got.at, JSON.stringify(got)).not.toBe('none');
    expect(got.kind, got.text).toBe('error');
    expect(got.text.toLowerCase()).toContain(want.polish);
    expect(got.text).toContain(want.raw);
  });
});

// The base of item icons is fetched on the first visit of a page with items.
describe('the vanilla base download refused', () => {
  it.each(['customitems', 'crates', 'spawners', 'dungeons', 'menu'].map((id) => [pages.find((r) => r.id === id).title, id]))('%s', async (_title, id) => {
    vanillaFails = true;
    const { default: Page } = await pages.find((r) => r.id === id).page();
    showPage(Page);
    const got = await waitFor(() => {
      const s = shownStatus();
      if (!s?.text.includes('bazy Vanilla')) throw new Error(`status: ${JSON.stringify(s)}`);
      return s;
    });
    expect(got).toEqual({ kind: 'error', text: `Nie udało się pobrać bazy Vanilla: nie udało się połączyć - serwer odmówił połączenia albo jest nieosiągalny (${CURL})` });
  });
});

// A load refused for its file stays on screen; a later status (here the vanilla base failing on
// a machine without internet) goes beside it, not over it.
describe('a load refusal beside a later status', () => {
  const aliases = `t: &t ${'x'.repeat(65536)}\nbuttons: [${Array(10_000).fill('*t').join(', ')}]\n`;
  it.each([
    ['menu', '/srv/plugins/TessarinMenu/menu.yml'],
    ['crates', '/srv/plugins/TessarinCrates/crates.yml'],
  ])('%s', async (id, path) => {
    // The download fails a moment after the load was refused.
    vanillaFails = 'late';
    server.files[path] = aliases;
    const { default: Page } = await pages.find((r) => r.id === id).page();
    showPage(Page);
    const lines = () => [...document.querySelectorAll('.status')].map((p) => ({ kind: p.dataset.outcome, text: p.querySelector('span').textContent }));
    await waitFor(() => expect(lines().some((l) => l.text.includes('aliasy YAML'))).toBe(true));
    await waitFor(() => expect(lines().some((l) => l.text.includes('bazy Vanilla'))).toBe(true));
    const shown = lines();
    expect(shown[0]).toMatchObject({ kind: 'error', text: expect.stringMatching(/powtarza fragmenty przez aliasy YAML/) });
    expect(shown[1]).toMatchObject({ kind: 'error', text: expect.stringMatching(/^Nie udało się pobrać bazy Vanilla/) });
    // Closing the later one leaves the refusal.
    fireEvent.click(document.querySelectorAll('.status button')[1]);
    await waitFor(() => expect(lines()).toHaveLength(1));
    expect(lines()[0].text).toMatch(/powtarza fragmenty przez aliasy YAML/);
  });
});

// A load refused for its file's YAML stays, in the error colour and naming the file, after a
// command from the page's RCON box and after a tab change; the later result goes beside it.
describe('a load refusal after a console command and a tab change', () => {
  const broken = 'a: [1\nb: 2\n';
  const lines = () => [...document.querySelectorAll('.status')].map((p) => ({ kind: p.dataset.outcome, text: p.querySelector('span').textContent }));
  const rcon = () => fireEvent.click(button('Wyślij RCON'));
  const tab = (label) => () => fireEvent.click(button(label));
  it.each([
    ['farming', '/srv/plugins/TessarinFarming/farming-config.yml', [rcon], 'RCON: (brak odpowiedzi)'],
    ['islands', '/srv/plugins/TessarinSkyblock/wyspy-gui.yml', [rcon], 'RCON: (brak odpowiedzi)'],
    ['menu', '/srv/plugins/TessarinMenu/menu.yml', [tab('Teksty w grze'), tab('Wygląd menu')], null],
    ['quests', '/srv/plugins/TessarinQuests/quests.yml', [tab('Ustawienia'), tab('Kategorie i zadania')], null],
  ])('%s', async (id, path, actions, later) => {
    server.files[path] = broken;
    const { default: Page } = await pages.find((r) => r.id === id).page();
    showPage(Page);
    await waitFor(() => expect(lines().some((l) => l.text.includes('błąd YAML'))).toBe(true));
    const refusal = lines()[0];
    expect(refusal.kind).toBe('error');
    expect(refusal.text).toContain(`Plik ${path} ma błąd YAML - nic nie zostało zapisane.`);
    for (const act of actions) {
      act();
      await new Promise((r) => setTimeout(r, 50));
    }
    if (later) await waitFor(() => expect(lines()).toEqual([refusal, { kind: 'ok', text: later }]));
    else expect(lines()).toEqual([refusal]);
  });
});
