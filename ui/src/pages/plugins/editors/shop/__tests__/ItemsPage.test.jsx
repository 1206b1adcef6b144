import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { answerAsk, answerPrompt, button, fakeServer, fireEvent, screen, showPage, status, stopServer, waitFor, writeCommands, writtenFile } from '../../__tests__/pageHarness.jsx';
import ItemsPage from '../ItemsPage.jsx';

const S = '/srv/plugins/TessarinShop';

let server;
let core;
let files;
beforeEach(() => {
  server = fakeServer();
  localStorage.setItem('gantrix.activeProfileId', 'p');
  files = server.files;
  core = server.core;
});
afterEach(stopServer);

const ui = () => showPage(ItemsPage);
const confirm = async (label) => {
  await waitFor(() => {
    if (!document.querySelector('.ask-modal')) throw new Error(`no ${label}`);
  });
  await answerAsk(label);
};
const writes = () => server.writes().map((w) => w.path);

describe('shop editor page', () => {
  it('offers the English shop on a server without one, then adds a category and an item and sends it in order', async () => {
    ui();
    await waitFor(() => expect(status()).toBe('Na serwerze nie ma jeszcze sklepu - wczytano domyślny (język: en). Kliknij „Wyślij na serwer”, żeby go tam zapisać.'));
    expect(writes()).toEqual([]);
    expect(screen.getByText(/^Szablon:/).textContent).toBe('Szablon: Do edycji');
    fireEvent.click(button('+ Nowa kategoria'));
    await answerPrompt('Rudy i minerały');
    await waitFor(() => expect(screen.getAllByText('Rudy i minerały').length).toBeGreaterThan(0));
    fireEvent.click(button('+ Dodaj przedmiot'));
    await waitFor(() => expect(screen.getByText('Da się kupić')).toBeTruthy());
    fireEvent.click(button('Zapisz'));
    fireEvent.click(button('Wyślij na serwer'));
    await confirm('Wyślij');
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. Sklep na serwerze wczytany od nowa - zmiany już działają.'));
    const w = writes();
    expect(w.at(-1)).toBe(`${S}/shop.yml`);
    expect(w.slice(0, -1)).toEqual(['blocks', 'farming', 'ores', 'mob-drops', 'food', 'rudy_i_mineraly'].map((id) => `${S}/categories/${id}.yml`));
    expect(files[`${S}/categories/rudy_i_mineraly.yml`]).toContain("name: '&e&lRudy i minerały'\nicon: CHEST\nitems:\n  - {item: STONE, buy: 20}\n");
    expect(files[`${S}/shop.yml`]).toContain('  - rudy_i_mineraly\n');
    expect(screen.getByText(/^Szablon:/).textContent).toBe('Szablon: własny');
    expect(core.commands('rcon_send_command').map((c) => c.args.command)).toEqual(['@shop reload']);
  });

  it('keeps the copies on a broken shop.yml and deletes a removed category after the other files, in danger styling', async () => {
    files[`${S}/shop.yml`] = 'categories: [a, b';
    ui();
    await waitFor(() => expect(status()).toMatch(/unexpected end|flow collection/));
    expect(screen.queryByText('+ Dodaj przedmiot')).toBeNull();
    files[`${S}/shop.yml`] = 'categories: [a, b]\n';
    files[`${S}/categories/a.yml`] = 'name: A\n';
    files[`${S}/categories/b.yml`] = 'name: B\nitems: [{item: DIAMOND, buy: 5}]\n';
    fireEvent.click(button('↶ Wczytaj z serwera'));
    fireEvent.click(button('Tak, wczytaj z serwera'));
    await waitFor(() => expect(screen.getByTitle('Usuń kategorię A')).toBeTruthy());
    fireEvent.click(screen.getByTitle('Usuń kategorię A'));
    fireEvent.click(button('Tak, usuń'));
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(document.querySelector('.ask-modal')).toBeTruthy());
    expect(document.querySelector('.ask-modal').textContent).toContain('Na pewno chcesz wysłać wszystkie zmiany?');
    await confirm('Wyślij');
    await waitFor(() => expect(status()).toContain('Wysłano na serwer.'));
    const order = core.calls.filter((c) => [...writeCommands, 'sftp_delete_file'].includes(c.cmd)).map((c) => (c.cmd === 'sftp_delete_file' ? `d ${c.args.remotePath}` : `w ${writtenFile(c).path}`));
    expect(order).toEqual([`w ${S}/categories/b.yml`, `w ${S}/shop.yml`, `d ${S}/categories/a.yml`]);
    expect(files[`${S}/shop.yml`]).toContain('categories:\n  - b\n');
  });

  it('with RCON not configured still writes the files and shows the console error', async () => {
    files[`${S}/shop.yml`] = 'categories: []\n';
    server.rcon = () => {
      throw 'RCON nie jest skonfigurowany dla tego serwera.';
    };
    ui();
    await waitFor(() => expect(button('+ Nowa kategoria').disabled).toBe(false));
    fireEvent.click(button('Ustawienia'));
    fireEvent.click(screen.getByLabelText(/Pełne złotówki/));
    fireEvent.click(button('Wyślij na serwer'));
    await confirm('Wyślij');
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. RCON nie jest skonfigurowany dla tego serwera.'));
    expect(files[`${S}/shop.yml`]).toContain('price-rounding: whole\n');
  });

  it('after a failed first load shows the error with the file name, no endless loading, and sends nothing', async () => {
    files[`${S}/shop.yml`] = 'categories: [a, b';
    ui();
    await waitFor(() => expect(status()).toMatch(/^Plik \/srv\/plugins\/TessarinShop\/shop.yml ma błąd YAML/));
    expect(screen.queryByText('Wczytywanie...')).toBeNull();
    expect(screen.getByText(/Plik shop.yml na serwerze nie dał się wczytać/)).toBeTruthy();
    // With nothing loaded there are no changes that could be lost.
    expect(document.querySelector('.template-warning')).toBeNull();
    expect(button('Wyślij na serwer').disabled).toBe(true);
    expect(server.writes()).toEqual([]);
  });
});
