// A page of an editor over a fake core with one profile and in-memory files.
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeCore } from '../../../../api/__tests__/fakeCore.js';
import { DirtyProvider } from '../../../../app/DirtyContext.jsx';
import { ProfilesProvider } from '../../../../app/ProfilesContext.jsx';
import { AskDialogHost } from '../../../../widgets/ask.jsx';
import { PromptDialogHost } from '../../../../widgets/askText.jsx';

export const profile = {
  id: 'p', name: 'Survival', sftp_host: 'h', sftp_port: 22, sftp_username: 'u', auth_method: 'Password',
  remote_plugins_path: '/srv/plugins/', rcon_host: 'h', rcon_port: 1, kind: 'Remote',
};

// files: path -> text, or an Error whose message the read fails with.
export function fakeServer({ profiles = [profile], extra } = {}) {
  const state = { files: {}, rcon: () => '' };
  state.core = installFakeCore((cmd, args) => {
    if (cmd === 'list_profiles') return profiles;
    if (cmd === 'sftp_read_file') {
      const f = state.files[args.path];
      if (f === undefined) throw 'No such file: No such file';
      if (f instanceof Error) throw f.message;
      return f;
    }
    if (cmd === 'sftp_write_file') {
      state.files[args.path] = args.contents;
      return null;
    }
    if (cmd === 'rcon_send_command') return state.rcon(args.command);
    if (extra) {
      const r = extra(cmd, args);
      if (r !== undefined) return r;
    }
    throw `Command ${cmd} not found`;
  });
  state.writes = () => state.core.commands('sftp_write_file').map((c) => c.args);
  state.rconSent = () => state.core.commands('rcon_send_command').map((c) => c.args.command);
  return state;
}

export const renderPage = (Page) =>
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
export const button = (label, root = document) =>
  [...root.querySelectorAll('button')].find((b) => b.textContent.trim() === label);
// The input of the field whose label starts with `label`.
export const fieldInput = (label, root = document) =>
  [...root.querySelectorAll('.field')].find((f) => f.querySelector('.field-label')?.textContent.startsWith(label))?.querySelector('input, select');
export const setValue = (el, value) => fireEvent.change(el, { target: { value } });

// Types into a rich text input through its raw mode.
export function typeRich(root, value) {
  const raw = root.querySelector('.mc-raw') ?? (fireEvent.click(root.querySelector('.mc-raw-toggle')), root.querySelector('.mc-raw'));
  fireEvent.change(raw, { target: { value } });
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

export async function answerAsk(label) {
  await waitFor(() => {
    if (!document.querySelector('.modal')) throw new Error('no question');
  });
  fireEvent.click(button(label, document.querySelector('.modal')));
}

export const dirtyNote = () => screen.queryByText('masz niezapisane zmiany');
