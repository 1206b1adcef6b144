// Every editor page that reports a load or a send shows a failure as one: in the error colour,
// the system's error said in Polish, the raw detail after it.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { editorRecords } from '../../../../app/editorRecords.js';
import { button, fakeServer, fireEvent, showPage, stopServer, waitFor } from './pageHarness.jsx';

const pages = editorRecords.filter((r) => r.page && r.plugin);
const REFUSED = 'SSH connect failed: Failed to connect to 127.0.0.1 port 1: Connection refused';
const failures = {
  'a refused connection': { raw: REFUSED, polish: 'nie udało się połączyć', on: 'all' },
  'a full disk': { raw: 'No space left on device', polish: 'brak miejsca na dysku', on: 'write' },
  'a missing folder': { raw: 'No such file: No such file', polish: 'nie ma takiego pliku ani folderu', on: 'write' },
  'a read-only folder': { raw: 'Read-only file system', polish: 'folder jest tylko do odczytu', on: 'write' },
};

let server;
let failure;
beforeEach(() => {
  failure = null;
  server = fakeServer({
    extra: (cmd) => {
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
  it.each(pages.map((r) => [r.title, r]))('%s', async (_title, record) => {
    failure = f;
    const { default: Page } = await record.page();
    const got = await outcome(Page);
    expect(got.at, JSON.stringify(got)).not.toBe('none');
    expect(got.kind, got.text).toBe('error');
    expect(got.text).toContain(f.polish);
    expect(got.text).toContain(f.raw);
  });
});
