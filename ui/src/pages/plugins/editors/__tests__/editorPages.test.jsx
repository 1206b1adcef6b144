import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { installFakeCore, removeFakeCore } from '../../../../api/__tests__/fakeCore.js';
import ChatFilterPage from '../ChatFilterPage.jsx';
import FarmingPage from '../FarmingPage.jsx';
import { chatFilterDefaultsYaml } from './golden.js';
import { answerPrompt, profile, showPage, writeCommands, writtenFile } from './pageHarness.jsx';

const farmPath = '/srv/plugins/TessarinFarming/farming-config.yml';
const chatPath = '/srv/plugins/TessarinChatFilter/chatfilter-config.yml';

let core;
let files;
let rconAnswer;
beforeEach(() => {
  localStorage.clear();
  files = {};
  rconAnswer = () => '';
  core = installFakeCore((cmd, args) => {
    if (cmd === 'list_profiles') return [profile];
    if (cmd === 'sftp_read_file') {
      const f = files[args.path];
      if (f === undefined) throw 'No such file: No such file';
      if (f instanceof Error) throw f.message;
      return f;
    }
    if (writeCommands.includes(cmd)) {
      const w = writtenFile({ cmd, args });
      files[w.path] = w.contents;
      return null;
    }
    if (cmd === 'rcon_send_command') return rconAnswer(args.command);
    throw `Command ${cmd} not found`;
  });
});
afterEach(() => {
  cleanup();
  removeFakeCore();
});

const ui = showPage;

const status = () => document.querySelector('.status span')?.textContent ?? null;
const button = (label) => screen.getAllByRole('button').find((b) => b.textContent.trim() === label);
const numberInput = (label) => screen.getByText(label).parentElement.querySelector('input');
const writes = () => core.calls.filter((c) => writeCommands.includes(c.cmd)).map(writtenFile);

describe('farming editor', () => {
  it('writes the defaults for a missing file, then edits, refuses max < min, and sends with the reload', async () => {
    ui(FarmingPage);
    await waitFor(() =>
      expect(status()).toBe('Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadfarming albo restarcie.'),
    );
    expect(writes()).toEqual([{ profileId: 'p', path: farmPath, contents: 'zlota-marchewka:\n  ilosc-min: 2\n  ilosc-max: 4\n' }]);
    expect(localStorage.getItem('gantrix.activeProfileId')).toBe('p');
    expect(JSON.parse(localStorage.getItem('gantrix:lastUsed:farming'))).toEqual({ profileId: 'p', remotePath: farmPath });

    fireEvent.change(numberInput('Ilość minimalna'), { target: { value: '5' } });
    expect(screen.getByText('masz niezapisane zmiany')).toBeTruthy();
    fireEvent.click(button('Wyślij na serwer'));
    expect(status()).toBe('Ilość maksymalna nie może być mniejsza niż minimalna.');
    expect(writes()).toHaveLength(1);

    fireEvent.change(numberInput('Ilość maksymalna'), { target: { value: '5' } });
    rconAnswer = () => Promise.reject('RCON connect failed: refused');
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() =>
      expect(status()).toBe('Wysłano konfigurację na serwer. Uwaga: przeładowanie nie powiodło się (RCON connect failed: refused).'),
    );
    expect(files[farmPath]).toBe('zlota-marchewka:\n  ilosc-min: 5\n  ilosc-max: 5\n');
    expect(core.commands('rcon_send_command').map((c) => c.args.command)).toEqual(['@reloadfarming']);
    expect(screen.queryByText('masz niezapisane zmiany')).toBeNull();
  });

  it.each([
    ['a folder in place of the file', new Error('/srv/mc/plugins/TessarinFarming/farming-config.yml: Is a directory'), '/srv/mc/plugins/TessarinFarming/farming-config.yml: Is a directory'],
    ['broken YAML', 'zlota-marchewka: [1\n', new RegExp(`^Plik ${farmPath} ma błąd YAML - nic nie zostało zapisane\\. unexpected end of the stream`)],
    ['a list in place of the mapping', '- 1\n', 'Plik nie zawiera mapy YAML, której oczekuje ten edytor - nic nie zapisano.'],
  ])('shows %s and writes nothing', async (_n, content, want) => {
    files[farmPath] = content;
    ui(FarmingPage);
    await waitFor(() => expect(status()).toMatch(want));
    expect(writes()).toEqual([]);
    expect(screen.queryByText('Ilość minimalna')).toBeNull();
    expect(button('Wyślij na serwer').disabled).toBe(true);
  });

  it('changing a value back stays dirty until reverted; a preset keeps the model and loads it back', async () => {
    files[farmPath] = 'zlota-marchewka:\n  ilosc-min: 1\n  ilosc-max: 9\n';
    ui(FarmingPage);
    await waitFor(() => expect(numberInput('Ilość minimalna').value).toBe('1'));
    fireEvent.change(numberInput('Ilość minimalna'), { target: { value: '2' } });
    fireEvent.change(numberInput('Ilość minimalna'), { target: { value: '1' } });
    expect(screen.getByText('masz niezapisane zmiany')).toBeTruthy();
    fireEvent.click(button('↶ Cofnij do stanu z serwera'));
    expect(screen.queryByText('masz niezapisane zmiany')).toBeNull();
    expect(status()).toBe('Przywrócono stan z serwera - lokalne zmiany odrzucone.');

    // An emptied field stays empty while typed in and shows its default once left.
    fireEvent.change(numberInput('Ilość maksymalna'), { target: { value: '' } });
    expect(numberInput('Ilość maksymalna').value).toBe('');
    fireEvent.blur(numberInput('Ilość maksymalna'));
    expect(numberInput('Ilość maksymalna').value).toBe('4');
    fireEvent.click(button('Więcej'));
    fireEvent.click(button('Zapisz obecny jako...'));
    await screen.findByText('Nazwa presetu (nadpisze istniejący o tej samej nazwie):');
    await answerPrompt('duży');
    await waitFor(() => expect(status()).toBe('Zapisano preset lokalnie jako „duży" (nie wysłano na serwer).'));
    expect(JSON.parse(localStorage.getItem('preset:farming:p'))[0].content).toEqual({ min: 1, max: 4 });
    fireEvent.click(button('↶ Cofnij do stanu z serwera'));
    expect(numberInput('Ilość maksymalna').value).toBe('9');
    fireEvent.click(button('Wczytaj do edycji'));
    expect(numberInput('Ilość maksymalna').value).toBe('4');
    expect(status()).toBe('Wczytano preset „duży" do edycji - kliknij "Wyślij na serwer", żeby go opublikować.');
    expect(screen.getByText('masz niezapisane zmiany')).toBeTruthy();
  });
});

describe('chat filter editor', () => {
  it('creates the file with the defaults, edits ranks and endings, and sends with the long failure form', async () => {
    ui(ChatFilterPage);
    await waitFor(() => expect(status()).toContain('/@reloadchatfilter albo restarcie.'));
    expect(files[chatPath]).toBe(chatFilterDefaultsYaml);
    const caps = screen.getByText('Anty-caps').closest('section');
    fireEvent.click(caps.querySelectorAll('input[type=checkbox]')[3]); // ADMIN
    fireEvent.click(caps.querySelectorAll('input[type=checkbox]')[2]); // VIP
    fireEvent.click(screen.getByRole('button', { name: 'Usuń .pl' }));
    fireEvent.click(button('+ Dodaj końcówkę'));
    await answerPrompt('  EXAMPLE ');
    await waitFor(() => expect(screen.getByText('.example')).toBeTruthy());
    rconAnswer = () => Promise.reject('Ten serwer nie ma ustawionego RCON - wpisz komendę w konsoli serwera: @reloadchatfilter');
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(status()).toMatch(/^Wysłano konfigurację na serwer\. Uwaga: przeładowanie nie powiodło się \(Ten serwer/));
    expect(status()).toMatch(/ - zmiany są zapisane, ale serwer może jeszcze pokazywać stare dane do ręcznego "Wyślij RCON"\.$/);
    expect(files[chatPath]).toContain('anti-caps:\n  enabled: true\n  min-dlugosc: 8\n  prog-procent: 60\n  exempt-rangi:\n    - VIP\n');
    expect(files[chatPath]).toContain('  koncowki-domen:\n    - com\n');
    expect(files[chatPath]).toContain('    - biz\n    - example\n');
  });

  it('sends the RCON row text unchanged and shows the reply', async () => {
    files[chatPath] = 'anti-spam:\n  enabled: false\n';
    ui(ChatFilterPage);
    await waitFor(() => expect(screen.getByText('Anty-spam (cooldown)')).toBeTruthy());
    const rcon = screen.getByPlaceholderText('komenda RCON, np. @reloadchatfilter');
    expect(rcon.value).toBe('@reloadchatfilter');
    fireEvent.change(rcon, { target: { value: 'list ' } });
    await act(async () => fireEvent.click(button('Wyślij RCON')));
    await waitFor(() => expect(status()).toBe('RCON: (brak odpowiedzi)'));
    expect(core.commands('rcon_send_command').map((c) => c.args.command)).toEqual(['list ']);
    expect(writes()).toEqual([]);
  });
});
