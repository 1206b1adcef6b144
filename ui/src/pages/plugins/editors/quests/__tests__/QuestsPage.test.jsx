import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { answerAsk, answerPrompt, button, fakeServer, showPage, status, stopServer } from '../../__tests__/pageHarness.jsx';
import QuestsPage from '../QuestsPage.jsx';
import { editQuestsYaml } from '../questTemplates.js';
import { parseQuestsYaml } from '../questsModel.js';

const profile = { id: 'p', name: 'Survival', sftp_host: 'h', sftp_port: 22, sftp_username: 'u', auth_method: 'Password', remote_plugins_path: '/srv/plugins', rcon_host: 'h', rcon_port: 1, kind: 'Remote' };
const dir = '/srv/plugins/TessarinQuests';
const questsPath = `${dir}/quests.yml`;

let server;
let files;
beforeEach(() => {
  server = fakeServer({ profiles: [profile], extra: (cmd) => (cmd === 'sftp_list_dir' ? [] : undefined) });
  localStorage.setItem('gantrix.activeProfileId', 'p');
  files = Object.assign(server.files, { '/srv/plugins/TessarinCore/config.yml': 'language: pl\ncurrency: "zł"\n' });
});
afterEach(stopServer);

const writes = () => server.core.commands('sftp_write_bytes').map((c) => c.args.remotePath);
const rcon = () => server.core.commands('rcon_send_command').map((c) => c.args.command);

describe('quests page', () => {
  it('shows the edit setup on a new server and a first send writes only quests.yml', async () => {
    showPage(QuestsPage);
    await waitFor(() => expect(status()).toBe('Na serwerze nie ma jeszcze questów - pokazano domyślne. Kliknij „Wyślij na serwer”, żeby je tam zapisać.'));
    expect(screen.getByText('ID: main_path')).toBeTruthy();
    expect(writes()).toEqual([]);
    fireEvent.click(button('Wyślij na serwer'));
    await answerAsk('Wyślij');
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. Questy na serwerze wczytane od nowa - zmiany już działają.'));
    expect(writes()).toEqual([questsPath]);
    expect(parseQuestsYaml(files[questsPath]).categories).toHaveLength(6);
    expect(rcon()).toEqual(['@quests reload']);
  });

  it('shows a YAML error and writes nothing', async () => {
    files[questsPath] = 'categories: [\n';
    showPage(QuestsPage);
    await waitFor(() => expect(status()).toMatch(/ma błąd YAML - nic nie zostało zapisane/));
    expect(screen.queryByText('ID: main_path')).toBeNull();
    expect(button('Wyślij na serwer').disabled).toBe(true);
    // With nothing loaded there are no changes that could be lost.
    expect(document.querySelector('.template-warning')).toBeNull();
  });

  it('adds a category, warns about the menu places before sending, and switches a requirement to its start', async () => {
    files[questsPath] = editQuestsYaml;
    showPage(QuestsPage);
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
    await answerAsk('Anuluj');
    expect(writes()).toEqual([]);
    expect(status()).toBe('Zapisano w aplikacji. Kliknij „Wyślij na serwer” u góry, żeby zmiany trafiły na serwer.');
  });

  it('resets a player\'s category over RCON, shows the reply and keeps names with blanks out of commands', async () => {
    files[questsPath] = editQuestsYaml;
    files[`${dir}/progress.yml`] = 'players:\n  u1: {name: Steve, done: {mining: [1, 2], farming: [1]}}\n  u2: {name: "", done: {mining: [1]}}\n';
    showPage(QuestsPage);
    await screen.findByText('ID: main_path');
    fireEvent.click(button('Postęp graczy'));
    await screen.findByText('2 graczy z postępem. Wszystkich zadań: 35.');
    const rows = document.querySelectorAll('.progress-player');
    expect(within(rows[1]).getByText('Wyzeruj wszystko').disabled).toBe(true);
    fireEvent.click(within(rows[0]).getByTitle('Pokaż postęp w kategoriach'));
    server.rcon = () => 'Reset done';
    fireEvent.click(within(rows[0]).getAllByText('Wyzeruj kategorię')[0]);
    await answerAsk('Wyzeruj');
    await screen.findByText('Wyzerowano: Steve - postęp w kategorii „Górnictwo”. Serwer: Reset done');
    expect(rcon()).toEqual(['@quests reset Steve mining']);
    expect(within(document.querySelectorAll('.progress-player')[0]).getByText('1 / 35 zadań')).toBeTruthy();
    server.rcon = () => Promise.reject('RCON connect failed: refused');
    fireEvent.click(within(document.querySelectorAll('.progress-player')[0]).getByText('Wyzeruj wszystko'));
    await answerAsk('Wyzeruj');
    await screen.findByText('Aplikacja nie może wysłać komendy');
    expect(screen.getByText('@quests reset Steve')).toBeTruthy();
  });

  it('arranges the main menu: six places show the categories and a click adds a place', async () => {
    files[questsPath] = editQuestsYaml;
    showPage(QuestsPage);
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
    await answerAsk('Wyślij');
    await waitFor(() => expect(writes()).toEqual([questsPath]));
    expect(parseQuestsYaml(files[questsPath]).mainMenu.at(-1)).toEqual({ slot: 0, role: 'CATEGORY_SLOT' });
  });

  it('keeps the keys it does not model of a required item picked anew', async () => {
    files[questsPath] = `version: 3
main-menu:
  layout:
    - {slot: 13, role: CATEGORY_SLOT}
categories:
  kopalnia:
    name: Kopalnia
    icon: {item: BOOK}
    page-layout:
      - {slot: 0, role: QUEST_SLOT}
    quests:
      - id: 1
        title: Kamień
        requirement:
          type: items
          items:
            - {item: STONE, amount: 2, nbt-note: zostaje}
        rewards: [{money: 10}]
`;
    showPage(QuestsPage);
    await screen.findByText('ID: kopalnia');
    fireEvent.click(screen.getByTitle('Zadanie #1'));
    const picked = document.querySelector('.item-stack-field input[type="text"]');
    expect(picked.value).toBe('STONE');
    fireEvent.change(picked, { target: { value: 'DIRT' } });
    fireEvent.click(button('Wyślij na serwer'));
    await answerAsk('Wyślij');
    await waitFor(() => expect(writes()).toEqual([questsPath]));
    expect(files[questsPath]).toContain('nbt-note: zostaje');
    const [quest] = parseQuestsYaml(files[questsPath]).categories[0].quests;
    expect(quest.requirement.items.map(({ item, amount }) => ({ item, amount }))).toEqual([{ item: 'DIRT', amount: 2 }]);
  });
});
