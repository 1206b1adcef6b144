import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import ServerMenuPage from '../ServerMenuPage.jsx';
import { defaultServerMenuText, parseServerMenu, writeServerMenu } from '../serverMenuModel.js';
import { answerAsk, button, fakeServer, fireEvent, showPage, status, stopServer, typeInto, waitFor, waitForStatus } from './pageHarness.jsx';

const dir = '/srv/plugins/TessarinMenu';
const menuPath = `${dir}/menu.yml`;
let server;
let listing;
afterEach(stopServer);

const decode = (b64) => new TextDecoder().decode(Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)));
const cells = () => [...document.querySelectorAll('.slot-cell')];
const cell = (n) => cells()[n];
const badges = () => [...document.querySelectorAll('.menu-warnings .ci-badge')].map((b) => b.textContent);
const choice = (label) => [...document.querySelectorAll('.menu-add-choice')].find((b) => b.textContent.trim().startsWith(label));
const form = () => document.querySelector('.menu-button-form');
const commandInput = () => form().querySelector('input[placeholder="np. sklep zmenu"]');
const send = async () => {
  fireEvent.click(button('Wyślij na serwer'));
  await answerAsk('Wyślij');
};

describe('server menu editor', () => {
  beforeEach(() => {
    listing = [{ name: 'tessarin-shop-1.0-SNAPSHOT.jar', is_dir: false }, { name: 'TessarinShop', is_dir: true }];
    server = fakeServer({
      extra: (cmd, args) => {
        if (cmd === 'sftp_write_bytes') {
          server.files[args.remotePath] = decode(args.dataBase64);
          return null;
        }
        if (cmd === 'sftp_list_dir') {
          if (args.path !== '/srv/plugins' || listing === null) throw 'No such file';
          return listing;
        }
        return undefined;
      },
    });
    server.files['/srv/plugins/TessarinCore/config.yml'] = 'language: pl\n';
    localStorage.setItem('gantrix.activeProfileId', 'p');
  });

  it('a missing menu.yml shows the ready menu and writes nothing; edits are sent with the reloads', async () => {
    showPage(ServerMenuPage);
    await waitForStatus('Na serwerze nie ma jeszcze nowego menu - pokazano gotowe. Kliknij „Wyślij na serwer”, żeby je tam zapisać.');
    expect(server.writes()).toEqual([]);
    expect(cells()).toHaveLength(27);
    await waitFor(() => expect(cell(11).className).toContain('slot-dim'));
    expect(cell(11).title).toContain('Targ (nie pokaże się - brak pluginu na serwerze)');
    expect(cell(10).className).not.toContain('slot-dim');
    expect(document.querySelector('.menu-button-list h3').textContent).toBe('Przyciski (7)');

    // Adding on a free slot: the market preset is marked, the own command starts blank.
    fireEvent.click(cell(0));
    expect(document.querySelector('.modal h2').textContent).toBe('Dodać przycisk w polu 1?');
    expect(choice('Targ').textContent).toContain(' (brak pluginu)');
    expect(choice('Sklep').textContent).not.toContain('brak pluginu');
    fireEvent.click(choice('Własna komenda...'));
    expect(form().textContent).toContain('pole 1');
    expect(form().textContent).toContain('Bez komendy przycisk nic nie robi.');
    expect(badges()).toEqual(['Przycisk „Nowy przycisk” nic nie robi - nie ma komendy.']);
    typeInto(commandInput(), '/spawn');
    expect(commandInput().value).toBe('spawn');
    expect(badges()).toEqual([]);

    // Dragging the new button onto the shop swaps them; the selection follows.
    fireEvent.pointerDown(cell(0), { button: 0 });
    fireEvent.pointerEnter(cell(10));
    fireEvent.pointerUp(window);
    await waitFor(() => expect(form().textContent).toContain('pole 11'));

    // Shrinking the window moves the buttons in.
    typeInto(document.querySelector('select[aria-label="Rozmiar okna"]'), '9');
    expect(cells()).toHaveLength(9);

    server.rcon = (c) => (c === '@reloadmenu' ? 'Menu wczytane' : '');
    await send();
    await waitForStatus('Wysłano na serwer. Menu na serwerze wczytane od nowa - zmiany już działają. Serwer: Menu wczytane');
    const sent = parseServerMenu(server.files[menuPath]);
    expect(server.files[menuPath].startsWith('# Główne menu serwera - zarządzane przez aplikację. Po zmianach: /@reloadmenu.\nsize: 9\n')).toBe(true);
    expect(sent.buttons.map((b) => [b.slot, b.command])).toEqual([
      [0, 'sklep zmenu'],
      [2, 'spawn'],
      [3, 'komendy'],
      [4, 'rybiemenu'],
      [5, 'sprzedajwszystko'],
      [6, 'is menu zmenu'],
      [7, 'zadania zmenu'],
      [8, 'targ zmenu'],
    ]);
    expect(server.commands()).toEqual(['@reloadmenu']);
    expect(button('Wyślij na serwer').disabled).toBe(true);
  });

  it('a root key it does not model survives a send in its place; unchanged texts leave the language file alone', async () => {
    server.files[menuPath] = 'sound: click\nsize: 9\nbuttons:\n  - slot: 2\n    item: BOOK\n    command: zadania\n';
    server.files[`${dir}/lang/pl.yml`] = '# moje\nmenu:\n  title: "&6&lMenu serwera"\n';
    showPage(ServerMenuPage);
    await waitFor(() => expect(cells()).toHaveLength(9));
    fireEvent.click(cell(2));
    typeInto(form().querySelector('input[list="app-materials"]'), 'gold ingot');
    expect(form().querySelector('input[list="app-materials"]').value).toBe('GOLD_INGOT');
    fireEvent.click(button('Teksty w grze'));
    fireEvent.click(button('Wygląd menu'));
    fireEvent.click(button('Zapisz'));
    expect(status()).toBe('Zapisano w aplikacji. Kliknij „Wyślij na serwer” u góry, żeby zmiany trafiły na serwer.');
    await send();
    await waitFor(() => expect(status()).toMatch(/^Wysłano na serwer\./));
    expect(server.files[menuPath]).toBe(
      "# Główne menu serwera - zarządzane przez aplikację. Po zmianach: /@reloadmenu.\nsound: click\nsize: 9\nbuttons:\n  - slot: 2\n    item: GOLD_INGOT\n    name: ''\n    lore: []\n    command: zadania\nbackground: GRAY_STAINED_GLASS_PANE\n",
    );
    expect(server.files[`${dir}/lang/pl.yml`]).toBe('# moje\nmenu:\n  title: "&6&lMenu serwera"\n');
    expect(server.commands()).toEqual(['@reloadmenu']);
  });

  it('warnings are asked about before sending; a no sends nothing', async () => {
    server.files[menuPath] = 'size: 9\nbuttons:\n  - slot: 20\n    name: "&aDaleko"\n    command: x\n';
    showPage(ServerMenuPage);
    await waitFor(() => expect(badges()).toEqual(['Przycisk „Daleko” stoi poza oknem - nie pokaże się.']));
    fireEvent.click(cell(0));
    fireEvent.click(choice('Sklep'));
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(document.querySelector('.modal').textContent).toContain('Wysłać mimo to?'));
    await answerAsk('Anuluj');
    expect(server.writes()).toEqual([]);
    expect(server.core.commands('sftp_write_bytes')).toEqual([]);
  });

  it.each([
    ['broken YAML', 'size: [\n', /ma błąd YAML - nic nie zostało zapisane/],
    ['a failed read', new Error('Permission denied'), /^Nie udało się wczytać \/srv\/plugins\/TessarinMenu\/menu\.yml: brak uprawnień do tego pliku albo folderu \(Permission denied\)/],
    ['a file its writer would make larger than 16 MB', `zz: ${'x'.repeat(16 * 1024 * 1024)}\n`, /^Plik menu\.yml po zapisaniu miałby ponad 16 MB - aplikacja go nie zapisała ani nie wysłała/],
    ['one 64 KB text aliased 10,000 times', `t: &t ${'x'.repeat(65536)}\nbuttons: [${Array(10_000).fill('*t').join(', ')}]\n`, /ma błąd YAML - nic nie zostało zapisane\. Plik powtarza fragmenty przez aliasy YAML/],
  ])('%s is an error, never an empty menu that a send would overwrite', async (_n, file, want) => {
    server.files[menuPath] = file;
    showPage(ServerMenuPage);
    await waitFor(() => expect(status()).toMatch(want));
    expect(document.querySelector('.menu-load-error')).not.toBeNull();
    expect(cells()).toHaveLength(0);
    expect(button('Wyślij na serwer').disabled).toBe(true);
    // With nothing loaded there are no changes that could be lost.
    expect(document.querySelector('.template-warning')).toBeNull();
    expect(server.core.commands('sftp_write_bytes')).toEqual([]);
  });

  it('a template replaces the menu and keeps the texts; the picker names the current one', async () => {
    server.files[menuPath] = writeServerMenu(parseServerMenu(defaultServerMenuText()));
    showPage(ServerMenuPage);
    await waitFor(() => expect(document.querySelector('.menu-button-list h3').textContent).toBe('Przyciski (7)'));
    expect(document.querySelector('.template-picker b').textContent).toBe('Gotowy');
    fireEvent.click(button('Szablon: Gotowy'));
    const empty = [...document.querySelectorAll('.template-card')].find((c) => c.textContent.includes('Pusty'));
    fireEvent.click(button('Wczytaj', empty));
    await answerAsk('Tak');
    await waitForStatus('Wczytano szablon „Pusty”. Kliknij „Zapisz”, a potem „Wyślij na serwer”.');
    expect(document.querySelector('.menu-button-list h3').textContent).toBe('Przyciski (0)');
    expect(document.querySelector('.template-picker b').textContent).toBe('Pusty');
    await waitFor(() => expect(button('Cofnij').disabled).toBe(false));
    fireEvent.click(button('Cofnij'));
    expect(document.querySelector('.menu-button-list h3').textContent).toBe('Przyciski (7)');
  });

  it('a failed plugin listing marks nothing missing; the grid\'s remove button clears the slot and the selection', async () => {
    listing = null;
    showPage(ServerMenuPage);
    await waitForStatus('Na serwerze nie ma jeszcze nowego menu - pokazano gotowe. Kliknij „Wyślij na serwer”, żeby je tam zapisać.');
    await waitFor(() => expect(server.core.commands('sftp_list_dir')).toHaveLength(1));
    expect(cells().some((c) => c.className.includes('slot-dim'))).toBe(false);
    fireEvent.click(cell(11));
    expect(form().textContent).toContain('pole 12');
    fireEvent.click(cell(11).querySelector('.slot-remove-btn'));
    expect(form()).toBeNull();
    expect(document.querySelector('.menu-button-list h3').textContent).toBe('Przyciski (6)');
    expect(cell(11).title).toBe('Kliknij, żeby dodać nowy slot (slot 11)');
  });
});
