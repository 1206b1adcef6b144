import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { installFakeCore, removeFakeCore } from '../../../api/__tests__/fakeCore.js';
import { DirtyProvider, useAnyDirty } from '../../../state/DirtyContext.jsx';
import { ProfilesProvider, useProfiles } from '../../../state/ProfilesContext.jsx';
import { AskDialogHost } from '../../../widgets/ask.jsx';
import { PromptDialogHost } from '../../../widgets/askText.jsx';
import ConfigPage from '../ConfigPage.jsx';
import { RemoteFolderPicker } from '../../../widgets/RemoteFolderPicker.jsx';

// The code editor stands in as a plain text area.
vi.mock('../yamlEditor.js', () => ({
  createYamlEditor(parent, { doc, onChange }) {
    const area = document.createElement('textarea');
    area.setAttribute('data-testid', 'yaml');
    area.value = doc;
    area.addEventListener('input', () => onChange(area.value));
    parent.appendChild(area);
    return {
      setDoc(text) {
        area.value = text;
      },
      destroy: () => area.remove(),
    };
  },
}));

const base = { sftp_port: 22, sftp_host: 'h', sftp_username: 'u', auth_method: 'Password', rcon_host: 'h', rcon_port: 25575, kind: 'Remote' };
const alpha = { ...base, id: 'a', name: 'Alpha', remote_plugins_path: '/plugins' };
const beta = { ...base, id: 'b', name: 'Beta', remote_plugins_path: '/srv/plugins' };

const tree = {
  a: {
    '/plugins': [
      { name: 'Shop', path: '/plugins/Shop', is_dir: true, size: 0 },
      { name: 'notes.txt', path: '/plugins/notes.txt', is_dir: false, size: 5 },
    ],
    '/plugins/Shop': [{ name: 'config.yml', path: '/plugins/Shop/config.yml', is_dir: false, size: 9 }],
    '/': [{ name: 'plugins', path: '/plugins', is_dir: true, size: 0 }],
  },
  b: { '/srv/plugins': [{ name: 'beta.yml', path: '/srv/plugins/beta.yml', is_dir: false, size: 3 }] },
};
const files = { 'a:/plugins/Shop/config.yml': 'price: 1\n', 'a:/plugins/notes.txt': 'hello', 'b:/srv/plugins/beta.yml': 'b: 2\n' };

let core;
let answers;
// Answers held back until released, to play out late replies.
let held;
function hold(cmd, match) {
  const gate = {};
  gate.promise = new Promise((resolve) => {
    gate.release = resolve;
  });
  held.push({ cmd, match, gate });
  return gate;
}

beforeEach(() => {
  localStorage.clear();
  held = [];
  answers = {
    list_profiles: () => [alpha, beta],
    sftp_list_dir: ({ profileId, path }) => {
      const list = tree[profileId]?.[path];
      if (!list) throw `No such file: ${path}`;
      return list;
    },
    sftp_read_file: ({ profileId, path }) => {
      const text = files[`${profileId}:${path}`];
      if (text === undefined) throw `No such file: ${path}`;
      return text;
    },
    sftp_write_file: () => null,
    rcon_send_command: ({ command }) => (command === 'fail' ? Promise.reject('RCON auth failed') : `done ${command}`),
  };
  core = installFakeCore((cmd, args) => {
    const gate = held.find((h) => h.cmd === cmd && h.match(args));
    const answer = () => answers[cmd](args);
    if (gate) {
      held.splice(held.indexOf(gate), 1);
      return gate.gate.promise.then(answer);
    }
    if (!answers[cmd]) throw `Command ${cmd} not found`;
    return answer();
  });
});
afterEach(() => {
  cleanup();
  removeFakeCore();
});

function AnyDirty() {
  return <output data-testid="dirty">{String(useAnyDirty())}</output>;
}

// Stands in for the shell's own server picker.
let shellPick;
function ShellPicker() {
  shellPick = useProfiles().setActiveProfileId;
  return null;
}

const ui = (entry = '/config') =>
  render(
    <DirtyProvider>
      <AskDialogHost />
      <PromptDialogHost />
      <ProfilesProvider>
        <AnyDirty />
        <ShellPicker />
        <MemoryRouter initialEntries={[entry]}>
          <Routes>
            <Route path="/config" element={<ConfigPage />} />
          </Routes>
        </MemoryRouter>
      </ProfilesProvider>
    </DirtyProvider>,
  );

const entryNames = () => [...document.querySelectorAll('.config-browser .remote-entry')].map((b) => b.textContent.trim());
const folderText = () => document.querySelector('.config-browser .remote-folder').textContent;
const button = (label) => screen.getAllByRole('button').find((b) => b.textContent.trim() === label);
const statusText = () => document.querySelector('.status span')?.textContent ?? null;
const editor = () => screen.findByTestId('yaml');
const dirtyFlag = () => screen.getByTestId('dirty').textContent;
const select = () => screen.getByRole('combobox', { name: 'Serwer' });
const lists = () => core.commands('sftp_list_dir').map((c) => `${c.args.profileId}:${c.args.path}`);

async function openConfig() {
  fireEvent.click(await screen.findByText('Shop'));
  await waitFor(() => expect(folderText()).toBe('/plugins/Shop'));
  fireEvent.click(screen.getByText('config.yml'));
  return editor();
}

describe('start-up and browsing', () => {
  it('opens the active profile at its plugins folder even when the last place is deeper, and walks up', async () => {
    localStorage.setItem('gantrix.activeProfileId', 'a');
    localStorage.setItem('gantrix:lastUsed:config', JSON.stringify({ profileId: 'a', remotePath: '/plugins/Shop' }));
    ui();
    await waitFor(() => expect(entryNames()).toEqual(['Shop', 'notes.txt']));
    expect(folderText()).toBe('/plugins');
    expect(select().value).toBe('a');
    expect(screen.getByText('Wybierz plik z listy po lewej.')).toBeTruthy();
    fireEvent.click(screen.getByText('Shop'));
    await waitFor(() => expect(entryNames()).toEqual(['config.yml']));
    expect(JSON.parse(localStorage.getItem('gantrix:lastUsed:config'))).toEqual({ profileId: 'a', remotePath: '/plugins/Shop' });
    fireEvent.click(button('.. Wyżej'));
    await waitFor(() => expect(folderText()).toBe('/plugins'));
    fireEvent.click(button('.. Wyżej'));
    await waitFor(() => expect(folderText()).toBe('/'));
    fireEvent.click(button('.. Wyżej'));
    expect(lists()).toEqual(['a:/plugins', 'a:/plugins/Shop', 'a:/plugins', 'a:/']);
  });

  it('falls back to the last place of a known profile, and chooses nothing for a deleted one', async () => {
    localStorage.setItem('gantrix:lastUsed:config', JSON.stringify({ profileId: 'b', remotePath: '/srv/plugins' }));
    const first = ui();
    await waitFor(() => expect(entryNames()).toEqual(['beta.yml']));
    expect(localStorage.getItem('gantrix.activeProfileId')).toBe('b');
    first.unmount();

    localStorage.clear();
    localStorage.setItem('gantrix:lastUsed:config', JSON.stringify({ profileId: 'gone', remotePath: '/x' }));
    core.calls.length = 0;
    ui();
    await waitFor(() => expect(core.commands('list_profiles')).toHaveLength(1));
    await act(async () => {});
    expect(select().value).toBe('');
    expect(document.querySelector('.config-columns')).toBeNull();
    expect(lists()).toEqual([]);
  });

  it('honours a navigation state with a start folder', async () => {
    localStorage.setItem('gantrix.activeProfileId', 'b');
    ui({ pathname: '/config', state: { profileId: 'a', path: '/plugins/Shop' } });
    await waitFor(() => expect(entryNames()).toEqual(['config.yml']));
    expect(lists()).toEqual(['a:/plugins/Shop']);
    expect(localStorage.getItem('gantrix.activeProfileId')).toBe('a');
  });

  it('shows a failed listing or read as a failure in Polish with its detail and keeps what was shown', async () => {
    localStorage.setItem('gantrix.activeProfileId', 'a');
    tree.a['/plugins'].push({ name: 'gone.yml', path: '/plugins/gone.yml', is_dir: false, size: 1 });
    tree.a['/plugins'].push({ name: 'locked', path: '/plugins/locked', is_dir: true, size: 0 });
    try {
      ui();
      fireEvent.click(await screen.findByText('locked'));
      await waitFor(() => expect(statusText()).toBe('Nie ma takiego pliku ani folderu (No such file: /plugins/locked)'));
      expect(document.querySelector('.status').dataset.outcome).toBe('error');
      expect(folderText()).toBe('/plugins');
      fireEvent.click(screen.getByText('gone.yml'));
      await waitFor(() => expect(statusText()).toBe('Nie ma takiego pliku ani folderu (No such file: /plugins/gone.yml)'));
      expect(screen.getByText('Wybierz plik z listy po lewej.')).toBeTruthy();
      fireEvent.click(screen.getByTitle('Schowaj komunikat'));
      expect(statusText()).toBeNull();
    } finally {
      tree.a['/plugins'].splice(2);
    }
  });
});

describe('editing and sending', () => {
  it.each([
    ['no reload command', '', null, 'Wysłano na serwer.'],
    ['a reload that answers', 'plugman reload Shop', 'plugman reload Shop', 'Wysłano na serwer. Przeładowano (RCON: done plugman reload Shop).'],
    ['a field of blanks, sent as typed', '  ', '  ', 'Wysłano na serwer. Przeładowano (RCON: done   ).'],
    [
      'a reload that fails',
      'fail',
      'fail',
      'Wysłano na serwer. Uwaga: przeładowanie nie powiodło się (RCON auth failed) - zmiany są zapisane, ale serwer może jeszcze pokazywać stare dane do ręcznego "Wyślij RCON".',
    ],
  ])('sends the edited text with %s', async (_, field, sent, status) => {
    localStorage.setItem('gantrix.activeProfileId', 'a');
    ui();
    const area = await openConfig();
    expect(area.value).toBe('price: 1\n');
    expect(button('Wyślij na serwer').disabled).toBe(true);
    fireEvent.input(area, { target: { value: 'price: 2\n' } });
    expect(screen.getByText('masz niezapisane zmiany')).toBeTruthy();
    await waitFor(() => expect(dirtyFlag()).toBe('true'));
    fireEvent.change(screen.getByPlaceholderText('komenda RCON, np. plugman reload MyPlugin'), { target: { value: field } });
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(statusText()).toBe(status));
    expect(core.commands('sftp_write_file').map((c) => c.args)).toEqual([
      { profileId: 'a', path: '/plugins/Shop/config.yml', contents: 'price: 2\n' },
    ]);
    expect(core.commands('rcon_send_command').map((c) => c.args.command)).toEqual(sent === null ? [] : [sent]);
    await waitFor(() => expect(dirtyFlag()).toBe('false'));
    expect(screen.queryByText('masz niezapisane zmiany')).toBeNull();
  });

  it('a failed write stays dirty; revert restores the server text; the console button keeps its field', async () => {
    localStorage.setItem('gantrix.activeProfileId', 'a');
    answers.sftp_write_file = () => {
      throw 'Permission denied';
    };
    ui();
    const area = await openConfig();
    fireEvent.input(area, { target: { value: 'x: 1\n' } });
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(statusText()).toBe('Brak uprawnień do tego pliku albo folderu (Permission denied)'));
    expect(document.querySelector('.status').dataset.outcome).toBe('error');
    await waitFor(() => expect(dirtyFlag()).toBe('true'));
    expect(core.commands('rcon_send_command')).toHaveLength(0);
    fireEvent.click(button('↶ Cofnij do stanu z serwera'));
    expect(statusText()).toBe('Przywrócono stan z serwera - lokalne zmiany odrzucone.');
    expect(area.value).toBe('price: 1\n');
    await waitFor(() => expect(dirtyFlag()).toBe('false'));

    const field = screen.getByPlaceholderText('komenda RCON, np. plugman reload MyPlugin');
    fireEvent.click(button('Wyślij RCON'));
    expect(core.commands('rcon_send_command')).toHaveLength(0);
    fireEvent.change(field, { target: { value: 'list' } });
    fireEvent.click(button('Wyślij RCON'));
    await waitFor(() => expect(statusText()).toBe('RCON: done list'));
    answers.rcon_send_command = () => '';
    fireEvent.click(button('Wyślij RCON'));
    await waitFor(() => expect(statusText()).toBe('RCON: (brak odpowiedzi)'));
    expect(field.value).toBe('list');
  });
});

describe('unsent edits and late answers', () => {
  it('asks before another server or file drops unsent edits', async () => {
    localStorage.setItem('gantrix.activeProfileId', 'a');
    ui();
    const area = await openConfig();
    fireEvent.input(area, { target: { value: 'price: 9\n' } });

    fireEvent.change(select(), { target: { value: 'b' } });
    fireEvent.click(await screen.findByRole('button', { name: 'Zostań' }));
    await act(async () => {});
    expect(select().value).toBe('a');
    expect((await editor()).value).toBe('price: 9\n');

    fireEvent.click(button('.. Wyżej'));
    await waitFor(() => expect(folderText()).toBe('/plugins'));
    fireEvent.click(screen.getByText('notes.txt'));
    fireEvent.click(await screen.findByRole('button', { name: 'Zostań' }));
    await act(async () => {});
    expect(core.commands('sftp_read_file')).toHaveLength(1);
    expect((await editor()).value).toBe('price: 9\n');

    fireEvent.change(select(), { target: { value: 'b' } });
    fireEvent.click(await screen.findByRole('button', { name: 'Odrzuć zmiany' }));
    await waitFor(() => expect(entryNames()).toEqual(['beta.yml']));
    expect(screen.getByText('Wybierz plik z listy po lewej.')).toBeTruthy();
    await waitFor(() => expect(dirtyFlag()).toBe('false'));
    expect(localStorage.getItem('gantrix.activeProfileId')).toBe('b');
  });

  it('follows a server chosen in the shell, asking first and keeping the file when refused', async () => {
    localStorage.setItem('gantrix.activeProfileId', 'a');
    ui();
    const area = await openConfig();
    fireEvent.input(area, { target: { value: 'price: 7\n' } });
    act(() => shellPick('b'));
    fireEvent.click(await screen.findByRole('button', { name: 'Zostań' }));
    await waitFor(() => expect(select().value).toBe('a'));
    expect((await editor()).value).toBe('price: 7\n');
    expect(localStorage.getItem('gantrix.activeProfileId')).toBe('a');

    act(() => shellPick('b'));
    fireEvent.click(await screen.findByRole('button', { name: 'Odrzuć zmiany' }));
    await waitFor(() => expect(entryNames()).toEqual(['beta.yml']));
    expect(select().value).toBe('b');
    expect(screen.getByText('Wybierz plik z listy po lewej.')).toBeTruthy();
    await waitFor(() => expect(dirtyFlag()).toBe('false'));
  });

  it('ignores a listing and a read of the previous server that answer late', async () => {
    localStorage.setItem('gantrix.activeProfileId', 'a');
    ui();
    await waitFor(() => expect(entryNames()).toEqual(['Shop', 'notes.txt']));
    const lateRead = hold('sftp_read_file', (a) => a.profileId === 'a');
    fireEvent.click(screen.getByText('notes.txt'));
    const lateList = hold('sftp_list_dir', (a) => a.profileId === 'a');
    fireEvent.click(screen.getByText('Shop'));
    fireEvent.change(select(), { target: { value: 'b' } });
    await waitFor(() => expect(entryNames()).toEqual(['beta.yml']));
    await act(async () => {
      lateList.release();
      lateRead.release();
    });
    expect(entryNames()).toEqual(['beta.yml']);
    expect(folderText()).toBe('/srv/plugins');
    expect(screen.getByText('Wybierz plik z listy po lewej.')).toBeTruthy();
    expect(button('.. Wyżej').disabled).toBe(false);
  });

  it('keeps only the newest of two listings of one server', async () => {
    localStorage.setItem('gantrix.activeProfileId', 'a');
    tree.a['/plugins/Other'] = [{ name: 'other.yml', path: '/plugins/Other/other.yml', is_dir: false, size: 1 }];
    tree.a['/plugins'].push({ name: 'Other', path: '/plugins/Other', is_dir: true, size: 0 });
    try {
      ui();
      await waitFor(() => expect(entryNames()).toEqual(['Shop', 'notes.txt', 'Other']));
      const slow = hold('sftp_list_dir', (a) => a.path === '/plugins/Shop');
      fireEvent.click(screen.getByText('Shop'));
      expect(button('.. Wyżej').disabled).toBe(true);
      fireEvent.click(screen.getByText('Other'));
      await waitFor(() => expect(folderText()).toBe('/plugins/Other'));
      await act(async () => slow.release());
      expect(entryNames()).toEqual(['other.yml']);
      expect(button('.. Wyżej').disabled).toBe(false);
    } finally {
      tree.a['/plugins'].splice(2);
      delete tree.a['/plugins/Other'];
    }
  });
});

describe('presets', () => {
  it('stores presets per profile and file and loads one into the editor', async () => {
    localStorage.setItem('gantrix.activeProfileId', 'a');
    ui();
    const area = await openConfig();
    fireEvent.input(area, { target: { value: 'price: 5\n' } });
    fireEvent.click(button('Więcej'));
    fireEvent.click(button('Zapisz obecny jako...'));
    const field = await waitFor(() => {
      const input = document.querySelector('.modal input');
      expect(input).toBeTruthy();
      return input;
    });
    fireEvent.change(field, { target: { value: 'cheap' } });
    fireEvent.click(within(field.closest('form')).getByText('OK'));
    await waitFor(() => expect(statusText()).toBe('Zapisano preset lokalnie jako „cheap" (nie wysłano na serwer).'));
    const stored = JSON.parse(localStorage.getItem('preset:config:a:/plugins/Shop/config.yml'));
    expect(stored.map((p) => [p.name, p.content])).toEqual([['cheap', 'price: 5\n']]);

    fireEvent.click(button('↶ Cofnij do stanu z serwera'));
    fireEvent.click(button('Wczytaj do edycji'));
    expect(statusText()).toBe('Wczytano preset „cheap" do edycji - kliknij "Wyślij na serwer", żeby go opublikować.');
    expect(area.value).toBe('price: 5\n');
    await waitFor(() => expect(dirtyFlag()).toBe('true'));
    fireEvent.click(button('↶ Cofnij do stanu z serwera'));

    fireEvent.click(button('.. Wyżej'));
    fireEvent.click(await screen.findByText('notes.txt'));
    await waitFor(() => expect(document.querySelector('.config-file-path').textContent).toBe('/plugins/notes.txt'));
    expect([...document.querySelectorAll('.toolbar-more-panel option')].map((o) => o.textContent)).toEqual(['- wybierz -']);
  });
});

describe('the folder picker', () => {
  it('walks folders, hands back a clicked file without closing, and shows a failed listing', async () => {
    const onSelect = vi.fn();
    const onClose = vi.fn();
    render(<RemoteFolderPicker profileId="a" startPath="/plugins" onSelect={onSelect} onClose={onClose} />);
    expect(document.querySelector('.remote-picker .remote-folder').textContent).toBe('/plugins');
    expect(screen.getByText('Ładowanie...')).toBeTruthy();
    fireEvent.click(await screen.findByText('notes.txt'));
    expect(onSelect).toHaveBeenCalledWith('/plugins/notes.txt');
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByText('Shop'));
    await screen.findByText('config.yml');
    fireEvent.click(button('.. Wyżej'));
    await screen.findByText('notes.txt');
    fireEvent.click(button('.. Wyżej'));
    await waitFor(() => expect(document.querySelector('.remote-picker .remote-folder').textContent).toBe('/'));
    fireEvent.click(button('.. Wyżej'));
    await waitFor(() => expect(core.commands('sftp_list_dir').at(-1).args.path).toBe('/'));
    expect(core.commands('sftp_list_dir')).toHaveLength(5);

    answers.sftp_list_dir = () => {
      throw 'SSH connect failed: refused';
    };
    fireEvent.click(screen.getByText('plugins'));
    await waitFor(() => expect(document.querySelector('.remote-picker .error').textContent).toBe('SSH connect failed: refused'));
    expect(screen.getByText('plugins')).toBeTruthy();
    fireEvent.click(button('Zamknij'));
    fireEvent.click(document.querySelector('.modal-overlay'));
    expect(onClose).toHaveBeenCalledTimes(2);
    fireEvent.click(document.querySelector('.remote-picker'));
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it('shows an empty folder as such', async () => {
    answers.sftp_list_dir = () => [];
    render(<RemoteFolderPicker profileId="a" startPath="/empty" onSelect={() => {}} onClose={() => {}} />);
    expect(await screen.findByText('Pusto.')).toBeTruthy();
  });
});
