import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { answerAsk, answerPrompt, button, fakeServer, showPage, status, stopServer } from '../../__tests__/pageHarness.jsx';
import CratesPage from '../CratesPage.jsx';
import { editCratesYaml } from '../crateTemplates.js';
import { parseCratesYaml } from '../cratesModel.js';

const dir = '/srv/plugins/TessarinCrates';
const cratesPath = `${dir}/crates.yml`;
const langPath = `${dir}/lang/pl.yml`;

let server;
let files;
beforeEach(() => {
  server = fakeServer({ extra: (cmd) => (cmd === 'sftp_list_dir' ? [] : undefined) });
  localStorage.setItem('gantrix.activeProfileId', 'p');
  files = Object.assign(server.files, { '/srv/plugins/TessarinCore/config.yml': 'language: pl\n' });
});
afterEach(stopServer);

const writes = () => server.core.commands('sftp_write_bytes').map((c) => c.args.remotePath);
const rcon = () => server.core.commands('rcon_send_command').map((c) => c.args.command);

describe('crates page', () => {
  it('shows the ready setup for a missing file, sends it after the warnings-free confirmation, and reloads', async () => {
    showPage(CratesPage);
    await waitFor(() => expect(status()).toBe('Na serwerze nie ma jeszcze skrzynek - pokazano gotowe. Kliknij „Wyślij na serwer”, żeby je tam zapisać.'));
    expect(screen.getByText('ID: basic')).toBeTruthy();
    expect(writes()).toEqual([]);
    expect(button('Wyślij na serwer').disabled).toBe(false);
    fireEvent.click(button('Wyślij na serwer'));
    await answerAsk('Wyślij');
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. Skrzynki na serwerze wczytane od nowa - zmiany już działają.'));
    expect(writes()).toEqual([cratesPath]);
    expect(parseCratesYaml(files[cratesPath]).crates.map((c) => c.id)).toEqual(['basic', 'abyss', 'darkstar']);
    expect(rcon()).toEqual(['@crate reload']);
    expect(button('Wyślij na serwer').disabled).toBe(true);
  });

  it.each([
    ['a read failure', new Error('Permission denied'), /Nie udało się wczytać .*crates.yml: brak uprawnień do tego pliku albo folderu \(Permission denied\)/],
    ['a YAML error', 'crates: [1,\n', /ma błąd YAML - nic nie zostało zapisane/],
  ])('shows %s, offers no setup and writes nothing', async (_n, content, want) => {
    files[cratesPath] = content;
    showPage(CratesPage);
    await waitFor(() => expect(status()).toMatch(want));
    expect(screen.queryByText('ID: basic')).toBeNull();
    expect(button('Wyślij na serwer').disabled).toBe(true);
    expect(writes()).toEqual([]);
    // With nothing loaded there are no changes that could be lost.
    expect(document.querySelector('.template-warning')).toBeNull();
  });

  it('adds a crate with its own key, sets a prize chance, warns before sending and patches a changed text', async () => {
    files[cratesPath] = editCratesYaml;
    files[langPath] = '# moje\ncrate:\n  won: "stary"\n';
    showPage(CratesPage);
    await screen.findByText('ID: skrzynka');
    fireEvent.click(button('+ Nowa skrzynka'));
    await answerPrompt('Letnia Skrzynka');
    await waitFor(() => expect(status()).toBe('Dodano skrzynkę „Letnia Skrzynka” z własnym kluczem. W komendach jej ID to: letnia_skrzynka (np. /@crate give <gracz> letnia_skrzynka).'));
    expect(screen.getByText('ID: letnia_skrzynka')).toBeTruthy();
    // A loaded file with a change not on the server: leaving would lose it.
    expect(document.querySelector('.template-warning').textContent).toMatch(/^Zmiany znikną po wyjściu ze strony/);

    // The new crate's only prize: the chance field is disabled; add a second and set it to 12,5 %.
    fireEvent.click(screen.getByText('+ Dodaj nagrodę'));
    const field = await waitFor(() => document.querySelector('.percent-input input'));
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: '12,5%' } });
    fireEvent.blur(field);
    await waitFor(() => expect(document.querySelector('.percent-input input').value).toBe('12,5'));
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: 'abc' } });
    fireEvent.blur(field);
    expect(document.querySelector('.percent-input input').value).toBe('12,5');

    // A changed text in the settings tab.
    fireEvent.click(button('Ustawienia'));
    fireEvent.click(screen.getByText('Teksty w grze'));
    const row = () => [...document.querySelectorAll('.message-row')].find((r) => r.textContent.includes('Wiadomość o wygranej'));
    await waitFor(() => expect(row()).toBeTruthy());
    fireEvent.click(row().querySelector('.message-preview'));
    fireEvent.click(within(row()).getByText('Przywróć domyślny'));
    await waitFor(() => expect([...document.querySelectorAll('.ci-change')].map((e) => e.textContent)).toEqual(['Skrzynki, nagrody lub klucze: zmienione', 'Tekst: Wiadomość o wygranej: zmieniony']));
    fireEvent.click(button('Wyślij na serwer'));
    await answerAsk('Wyślij');
    await waitFor(() => expect(status()).toMatch(/^Wysłano na serwer\./));
    const sent = parseCratesYaml(files[cratesPath]);
    expect(sent.crates.map((c) => c.id)).toEqual(['skrzynka', 'letnia_skrzynka']);
    expect(sent.keys.map((k) => k.id)).toEqual(['skrzynka_key', 'letnia_skrzynka_key']);
    expect(sent.crates[1].prizes.map((p) => p.weight)).toEqual([8750, 1250]);
    expect(rcon()).toEqual(['@crate reload', '@reloadlang']);
    expect(writes()).toEqual([cratesPath, langPath]);
    expect(files[langPath]).toBe('# moje\ncrate:\n  won: "&aWylosowałeś: {prize}&a!"\n');
  });

  it('asks with the warnings before sending a crate that no key opens; a no writes nothing', async () => {
    files[cratesPath] = 'crates:\n  solo:\n    name: Solo\n    prizes: [{name: A, icon: {item: DIRT}, weight: 1, rewards: [{money: 5}]}]\n';
    showPage(CratesPage);
    await screen.findByText('ID: solo');
    expect(document.querySelector('.crates-warnings').textContent).toBe('Skrzynki „solo” nie otwiera żaden klucz.');
    fireEvent.click(screen.getByText('+ Dodaj nagrodę'));
    fireEvent.click(button('Wyślij na serwer'));
    const dialog = await screen.findByRole('alertdialog');
    expect(dialog.textContent).toContain('- Skrzynki „solo” nie otwiera żaden klucz.');
    expect(dialog.textContent).toContain('Plugin pominie te elementy. Wysłać mimo to?');
    await answerAsk('Anuluj');
    expect(writes()).toEqual([]);
    fireEvent.click(button('Wyślij na serwer'));
    await answerAsk('Tak');
    await answerAsk('Wyślij');
    await waitFor(() => expect(writes()).toEqual([cratesPath]));
    expect(parseCratesYaml(files[cratesPath]).crates[0].prizes).toHaveLength(2);
  });

  it('deletes a crate with its own key after the inline question; reloading sets unsent edits aside', async () => {
    showPage(CratesPage);
    await screen.findByText('ID: basic');
    fireEvent.click(screen.getByTitle('Usuń skrzynkę basic'));
    expect(screen.getByText('Usunąć skrzynkę basic (i jej klucz basic_key)?')).toBeTruthy();
    fireEvent.click(button('Tak'));
    expect(screen.getByText('ID: abyss')).toBeTruthy();
    fireEvent.click(button('Klucze'));
    expect(screen.queryByTitle('Usuń klucz basic_key')).toBeNull();
    fireEvent.click(screen.getByTitle('Usuń klucz universal_key'));
    expect(screen.getByText('Usunąć klucz universal_key? Zostanie odpięty od: abyss, darkstar.')).toBeTruthy();
    fireEvent.click(button('Nie'));
    fireEvent.click(button('↶ Wczytaj z serwera'));
    await answerAsk('Wczytaj');
    await screen.findByText('Wczytano skrzynki z serwera - Twoje niewysłane zmiany zostały odłożone na bok.');
    fireEvent.click(button('Skrzynki'));
    await screen.findByText('ID: basic');
    fireEvent.click(button('Przywróć moje zmiany'));
    expect(screen.queryByTitle('Usuń skrzynkę basic')).toBeNull();
    await screen.findByText('ID: abyss');
    expect(writes()).toEqual([]);
  });

  it('takes a placed crate down over RCON and shows the reply; a failure offers the console command', async () => {
    files[cratesPath] = editCratesYaml;
    files[`${dir}/placed.yml`] = 'placed:\n  - {crate: skrzynka, world: world, x: 1, y: 64, z: -3}\n  - {crate: gone, world: world_nether, x: 5, y: 6, z: 7}\n';
    showPage(CratesPage);
    await screen.findByText('ID: skrzynka');
    fireEvent.click(button('Postawione'));
    await screen.findByText('W świecie: 2 skrzynki.');
    expect(screen.getByText('tej skrzynki już nie ma')).toBeTruthy();
    server.rcon = () => 'Removed crate gone';
    fireEvent.click(screen.getAllByText('Zdejmij')[1]);
    await answerAsk('Zdejmij');
    await screen.findByText('Zdjęto skrzynkę z world_nether 5 6 7. Serwer: Removed crate gone');
    expect(rcon()).toEqual(['@crate remove world_nether 5 6 7']);
    expect(screen.getByText('W świecie: 1 skrzynka.')).toBeTruthy();
    server.rcon = () => Promise.reject('RCON connect failed: refused');
    fireEvent.click(screen.getByText('Zdejmij'));
    await answerAsk('Zdejmij');
    await screen.findByText('Aplikacja nie może wysłać komendy');
    expect(screen.getByText('@crate remove world 1 64 -3')).toBeTruthy();
    expect(screen.getByText('W świecie: 1 skrzynka.')).toBeTruthy();
    expect(writes()).toEqual([]);
  });

  it('previews the rewards window and the roulette of the chosen crate', async () => {
    files[cratesPath] = editCratesYaml;
    showPage(CratesPage);
    await screen.findByText('ID: skrzynka');
    fireEvent.click(button('Wygląd okien'));
    const grids = await waitFor(() => {
      const g = document.querySelectorAll('.slot-grid');
      if (g.length !== 2) throw new Error('no grids');
      return g;
    });
    expect(grids[0].querySelectorAll('.slot-cell')).toHaveLength(9);
    expect(grids[1].querySelectorAll('.slot-cell')).toHaveLength(27);
    expect(grids[0].querySelector('.slot-cell').getAttribute('title')).toBe('Pieniądze - szansa 60% - 60% (slot 0)');
  });

  it('loads a built-in setup from the template window and saves the working one as a user template', async () => {
    showPage(CratesPage);
    await screen.findByText('ID: basic');
    const picker = () => document.querySelector('.template-picker button');
    expect(picker().textContent).toBe('Szablon: Gotowy');
    fireEvent.click(picker());
    const card = [...document.querySelectorAll('.template-card')].find((c) => c.textContent.includes('Do edycji'));
    fireEvent.click(within(card).getByText('Wczytaj'));
    const dialog = await screen.findByRole('alertdialog');
    expect(dialog.textContent).toContain('Wczytać szablon „Do edycji”? Skrzynki, klucze i ustawienia zostaną zastąpione, teksty zostają.');
    await answerAsk('Tak');
    await screen.findByText('ID: skrzynka');
    expect(status()).toBe('Wczytano szablon „Do edycji”. Kliknij „Zapisz”, a potem „Wyślij na serwer”.');
    expect(picker().textContent).toBe('Szablon: Do edycji');
    fireEvent.click(picker());
    fireEvent.click(screen.getAllByRole('button').find((b) => b.textContent.includes('Zapisz obecny')));
    await answerPrompt('Mój zestaw');
    await waitFor(() => expect(status()).toBe('Zapisano szablon „Mój zestaw” - jest w oknie „Szablon” (Twoje). Plik na komputer pobierzesz strzałką przy szablonie.'));
    const stored = JSON.parse(localStorage.getItem('gx-crates-user-templates'));
    expect(stored.map((t) => t.name)).toEqual(['Mój zestaw']);
    expect(parseCratesYaml(stored[0].template['crates.yml']).crates.map((c) => c.id)).toEqual(['skrzynka']);
    expect(writes()).toEqual([]);
  });
});
