import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeCore, removeFakeCore } from '../../../../../api/__tests__/fakeCore.js';
import { DirtyProvider } from '../../../../../app/DirtyContext.jsx';
import { ProfilesProvider } from '../../../../../app/ProfilesContext.jsx';
import { AskDialogHost } from '../../../../../widgets/ask.jsx';
import { PromptDialogHost } from '../../../../../widgets/askText.jsx';
import QuestsPage from '../QuestsPage.jsx';
import { editQuestsYaml } from '../questTemplates.js';
import { parseQuestsYaml } from '../questsModel.js';

const profile = { id: 'p', name: 'Survival', sftp_host: 'h', sftp_port: 22, sftp_username: 'u', auth_method: 'Password', remote_plugins_path: '/srv/plugins', rcon_host: 'h', rcon_port: 1, kind: 'Remote' };
const dir = '/srv/plugins/TessarinQuests';
const questsPath = `${dir}/quests.yml`;

let core;
let files;
let rconAnswer;
beforeEach(() => {
  localStorage.clear();
  localStorage.setItem('gantrix.activeProfileId', 'p');
  files = { '/srv/plugins/TessarinCore/config.yml': 'language: pl\ncurrency: "zł"\n' };
  rconAnswer = () => '';
  core = installFakeCore((cmd, args) => {
    if (cmd === 'list_profiles') return [profile];
    if (cmd === 'sftp_read_file') {
      const f = files[args.path];
      if (f === undefined) throw 'No such file';
      if (f instanceof Error) throw f.message;
      return f;
    }
    if (cmd === 'sftp_write_bytes') {
      files[args.remotePath] = new TextDecoder().decode(Uint8Array.from(atob(args.dataBase64), (c) => c.charCodeAt(0)));
      return null;
    }
    if (cmd === 'sftp_list_dir') return [];
    if (cmd === 'rcon_send_command') return rconAnswer(args.command);
    throw `Command ${cmd} not found`;
  });
});
afterEach(() => {
  cleanup();
  removeFakeCore();
});

const ui = () =>
  render(
    <DirtyProvider>
      <AskDialogHost />
      <PromptDialogHost />
      <ProfilesProvider>
        <MemoryRouter>
          <QuestsPage />
        </MemoryRouter>
      </ProfilesProvider>
    </DirtyProvider>,
  );

const status = () => document.querySelector('.status span')?.textContent ?? null;
const button = (label) => screen.getAllByRole('button').find((b) => b.textContent.trim() === label);
const writes = () => core.commands('sftp_write_bytes').map((c) => c.args.remotePath);
const rcon = () => core.commands('rcon_send_command').map((c) => c.args.command);
async function answer(label) {
  const dialog = await screen.findByRole('alertdialog');
  fireEvent.click(within(dialog).getAllByRole('button').find((b) => b.textContent.trim() === label));
}
async function answerPrompt(text) {
  const field = await waitFor(() => {
    const f = document.querySelector('.modal input');
    if (!f) throw new Error('no prompt');
    return f;
  });
  fireEvent.change(field, { target: { value: text } });
  fireEvent.click(button('OK'));
}

describe('quests page', () => {
  it('shows the edit setup on a new server and a first send writes only quests.yml', async () => {
    ui();
    await waitFor(() => expect(status()).toBe('Na serwerze nie ma jeszcze questów - pokazano domyślne. Kliknij „Wyślij na serwer”, żeby je tam zapisać.'));
    expect(screen.getByText('ID: main_path')).toBeTruthy();
    expect(writes()).toEqual([]);
    fireEvent.click(button('Wyślij na serwer'));
    await answer('Wyślij');
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. Questy na serwerze wczytane od nowa - zmiany już działają.'));
    expect(writes()).toEqual([questsPath]);
    expect(parseQuestsYaml(files[questsPath]).categories).toHaveLength(6);
    expect(rcon()).toEqual(['@quests reload']);
  });

  it('shows a YAML error and writes nothing', async () => {
    files[questsPath] = 'categories: [\n';
    ui();
    await waitFor(() => expect(status()).toMatch(/ma błąd YAML - nic nie zostało zapisane/));
    expect(screen.queryByText('ID: main_path')).toBeNull();
    expect(button('Wyślij na serwer').disabled).toBe(true);
  });

  it('adds a category, warns about the menu places before sending, and switches a requirement to its start', async () => {
    files[questsPath] = editQuestsYaml;
    ui();
    await screen.findByText('ID: main_path');
    fireEvent.click(button('+ Nowa kategoria'));
    await answerPrompt('Kowalstwo');
    await waitFor(() => expect(status()).toBe('Dodano kategorię „Kowalstwo” (ID: kowalstwo). Pamiętaj, żeby w „Menu główne” było dla niej miejsce.'));
    fireEvent.click(screen.getByTitle('Zadanie #1'));
    const type = screen.getByLabelText('Wymóg');
    fireEvent.change(type, { target: { value: 'money' } });
    fireEvent.change(screen.getByLabelText('Wymóg'), { target: { value: 'items' } });
    expect(document.querySelector('.item-stack-field input[type="text"]').value).toBe('COBBLESTONE');
    fireEvent.click(button('Wyślij na serwer'));
    const dialog = await screen.findByRole('alertdialog');
    expect(dialog.textContent).toContain('- Menu główne ma 6 miejsc na kategorie, a kategorii jest 7 - nadmiarowe nie będą widoczne.');
    await answer('Anuluj');
    expect(writes()).toEqual([]);
    expect(status()).toBe('Zapisano w aplikacji. Kliknij „Wyślij na serwer” u góry, żeby zmiany trafiły na serwer.');
  });

  it('resets a player\'s category over RCON, shows the reply and keeps names with blanks out of commands', async () => {
    files[questsPath] = editQuestsYaml;
    files[`${dir}/progress.yml`] = 'players:\n  u1: {name: Steve, done: {mining: [1, 2], farming: [1]}}\n  u2: {name: "", done: {mining: [1]}}\n';
    ui();
    await screen.findByText('ID: main_path');
    fireEvent.click(button('Postęp graczy'));
    await screen.findByText('2 graczy z postępem. Wszystkich zadań: 35.');
    const rows = document.querySelectorAll('.progress-player');
    expect(within(rows[1]).getByText('Wyzeruj wszystko').disabled).toBe(true);
    fireEvent.click(within(rows[0]).getByTitle('Pokaż postęp w kategoriach'));
    rconAnswer = () => 'Reset done';
    fireEvent.click(within(rows[0]).getAllByText('Wyzeruj kategorię')[0]);
    await answer('Wyzeruj');
    await screen.findByText('Wyzerowano: Steve - postęp w kategorii „Górnictwo”. Serwer: Reset done');
    expect(rcon()).toEqual(['@quests reset Steve mining']);
    expect(within(document.querySelectorAll('.progress-player')[0]).getByText('1 / 35 zadań')).toBeTruthy();
    rconAnswer = () => Promise.reject('RCON connect failed: refused');
    fireEvent.click(within(document.querySelectorAll('.progress-player')[0]).getByText('Wyzeruj wszystko'));
    await answer('Wyzeruj');
    await screen.findByText('Aplikacja nie może wysłać komendy');
    expect(screen.getByText('@quests reset Steve')).toBeTruthy();
  });

  it('arranges the main menu: six places show the categories and a click adds a place', async () => {
    files[questsPath] = editQuestsYaml;
    ui();
    await screen.findByText('ID: main_path');
    fireEvent.click(button('Wygląd menu'));
    const grid = await waitFor(() => document.querySelector('.slot-grid'));
    const cells = () => grid.querySelectorAll('.slot-cell');
    expect(cells()[13].getAttribute('title')).toBe('Główna Ścieżka (slot 13)');
    fireEvent.click(button('Zmień układ'));
    fireEvent.click(cells()[0]);
    expect(cells()[0].getAttribute('title')).toMatch(/^\(wolne\)/);
    fireEvent.click(button('Gotowe'));
    fireEvent.click(button('Wyślij na serwer'));
    await answer('Wyślij');
    await waitFor(() => expect(writes()).toEqual([questsPath]));
    expect(parseQuestsYaml(files[questsPath]).mainMenu.at(-1)).toEqual({ slot: 0, role: 'CATEGORY_SLOT' });
  });
});
