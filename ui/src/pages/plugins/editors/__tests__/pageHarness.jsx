// A page over a fake core holding server files in memory, with the dialog hosts.
import { expect } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeCore, removeFakeCore } from '../../../../api/__tests__/fakeCore.js';
import { DirtyProvider } from '../../../../state/DirtyContext.jsx';
import { ProfilesProvider } from '../../../../state/ProfilesContext.jsx';
import { AskDialogHost } from '../../../../widgets/ask.jsx';
import { PromptDialogHost } from '../../../../widgets/askText.jsx';

export const profile = { id: 'p', name: 'Survival', sftp_host: 'h', sftp_port: 22, sftp_username: 'u', auth_method: 'Password', remote_plugins_path: '/srv/plugins/', rcon_host: 'h', rcon_port: 1, kind: 'Remote' };

// files: path -> text (an Error is a failed read), written as text or as bytes; rcon: command ->
// reply (may reject); extra: other commands.
// profiles: the list, or a promise of it (servers that arrive late).
const bytesText = (b64) => new TextDecoder().decode(Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)));
export const writeCommands = ['sftp_write_file', 'sftp_write_bytes'];
export const writtenFile = (c) =>
  c.cmd === 'sftp_write_bytes' ? { profileId: c.args.profileId, path: c.args.remotePath, contents: bytesText(c.args.dataBase64) } : c.args;

export function fakeServer({ profiles = [profile], extra = () => undefined } = {}) {
  const server = { files: {}, rcon: () => '' };
  localStorage.clear();
  server.core = installFakeCore((cmd, args) => {
    if (cmd === 'list_profiles') return profiles;
    if (cmd === 'sftp_read_file') {
      const f = server.files[args.path];
      if (f === undefined) throw 'No such file: No such file';
      if (f instanceof Error) throw f.message;
      return f;
    }
    if (cmd === 'sftp_write_file') {
      server.files[args.path] = args.contents;
      return null;
    }
    if (cmd === 'rcon_send_command') return server.rcon(args.command);
    const other = extra(cmd, args);
    if (other !== undefined) return other;
    if (cmd === 'sftp_write_bytes') {
      server.files[args.remotePath] = bytesText(args.dataBase64);
      return null;
    }
    if (cmd === 'sftp_list_dir') {
      const dir = args.path.replace(/\/+$/, '');
      const names = Object.keys(server.files).filter((p) => p.startsWith(`${dir}/`) && !p.slice(dir.length + 1).includes('/'));
      if (!names.length) throw 'No such file';
      return names.map((p) => ({ name: p.slice(dir.length + 1), is_dir: false }));
    }
    if (cmd === 'sftp_delete_file') {
      delete server.files[args.remotePath];
      return null;
    }
    throw `Command ${cmd} not found`;
  });
  // Every file written, as text, whichever of the two write commands wrote it.
  server.writes = () => server.core.calls.filter((c) => writeCommands.includes(c.cmd)).map((c) => writtenFile(c));
  server.commands = () => server.core.commands('rcon_send_command').map((c) => c.args.command);
  return server;
}

export function stopServer() {
  cleanup();
  removeFakeCore();
}

export const showPage = (Page) =>
  render(
    <DirtyProvider>
      <AskDialogHost />
      <PromptDialogHost />
      <ProfilesProvider>
        <MemoryRouter>
          <Page />
        </MemoryRouter>
      </ProfilesProvider>
    </DirtyProvider>,
  );

export const status = () => document.querySelector('.status span')?.textContent ?? null;
export const button = (label, within = document) =>
  [...within.querySelectorAll('button')].find((b) => b.textContent.trim() === label);
export const fieldOf = (label, within = document) =>
  [...within.querySelectorAll('.field')].find((f) => f.querySelector('.field-label')?.textContent === label)?.querySelector('input, select');
// The input of the field whose label starts with `label`.
export const fieldInput = (label, within = document) =>
  [...within.querySelectorAll('.field')].find((f) => f.querySelector('.field-label')?.textContent.startsWith(label))?.querySelector('input, select');
export const typeInto = (el, value) => fireEvent.change(el, { target: { value } });
// Types into a rich text input through its raw mode.
export function typeRich(root, value) {
  const raw = root.querySelector('.mc-raw') ?? (fireEvent.click(root.querySelector('.mc-raw-toggle')), root.querySelector('.mc-raw'));
  fireEvent.change(raw, { target: { value } });
}
export const dirtyNote = () => screen.queryByText('masz niezapisane zmiany');
export const openMore = () => fireEvent.click(button('Więcej'));
export const waitForStatus = (want) => waitFor(() => expect(status()).toEqual(want));
export async function answerAsk(label) {
  const b = await waitFor(() => {
    const found = [...document.querySelectorAll('.modal button')].find((x) => x.textContent.trim() === label);
    if (!found) throw new Error(`no ${label}`);
    return found;
  });
  fireEvent.click(b);
}
export async function answerPrompt(text) {
  const field = await waitFor(() => {
    const f = document.querySelector('.modal input');
    if (!f) throw new Error('no prompt');
    return f;
  });
  fireEvent.change(field, { target: { value: text } });
  fireEvent.click(button('OK'));
}
export { screen, waitFor, fireEvent };
