import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import RedstonePage from '../RedstonePage.jsx';
import { answerAsk, button, fakeServer, fieldOf, fireEvent, screen, showPage, status, stopServer, typeInto, waitFor, waitForStatus } from './pageHarness.jsx';

const path = '/srv/plugins/TessarinRedstone/redstone-items.yml';
const packs = [{ id: 'a', name: 'Paczka', local_path: '/packs/a' }];
let server;
let packWrites;
beforeEach(() => {
  packWrites = [];
  server = fakeServer({
    extra: (cmd, args) => {
      if (cmd === 'list_texture_packs') return packs;
      if (cmd === 'rp_write_text_file' || cmd === 'rp_make_transparent') {
        packWrites.push([cmd, args.packDir, args.relPath]);
        return null;
      }
      if (cmd === 'rp_texture_status') return { overridden: false };
      return undefined;
    },
  });
});
afterEach(stopServer);

const card = (id) => [...document.querySelectorAll('.redstone-item')].find((c) => c.querySelector('strong').textContent.startsWith(`${id} ·`));

describe('redstone items editor', () => {
  it('asks before a new item replaces one saved under the same id; no keeps the old one', async () => {
    server.files[path] = 'items:\n  LAMPA:\n    kind: LAMP\n    material: REDSTONE_LAMP\n    lore:\n      - "&7Swieci"\n  DRON:\n    material: HOPPER\n';
    showPage(RedstonePage);
    await waitFor(() => expect(card('LAMPA')).toBeTruthy());
    const saveButton = () => button('Zapisz item (lokalnie - pamiętaj o "Wyślij na serwer")');
    typeInto(fieldOf('ID (WIELKIMI LITERAMI, np. PRZEWOD_SCIENNY)'), 'lampa');
    fireEvent.click(saveButton());
    expect(await screen.findByText('Item „LAMPA” już istnieje. Zastąpić?')).toBeTruthy();
    await answerAsk('Anuluj');
    await waitFor(() => expect(document.querySelector('.modal')).toBeNull());
    expect(card('LAMPA').textContent).toContain('REDSTONE_LAMP');
    fireEvent.click(saveButton());
    await answerAsk('Zastąp');
    await waitFor(() => expect(card('LAMPA').textContent).not.toContain('REDSTONE_LAMP'));
    expect([...document.querySelectorAll('.redstone-item strong')].map((x) => x.textContent.split(' ·')[0])).toEqual(['LAMPA', 'DRON']);
  });

  it('shows a missing file with what to do, writes no default, and makes the file on a send', async () => {
    showPage(RedstonePage);
    await waitForStatus(
      'Na serwerze nie ma jeszcze pliku /srv/plugins/TessarinRedstone/redstone-items.yml. Edytor pokazuje ustawienia początkowe: zmień, co chcesz, i kliknij „Wyślij na serwer” - plik (i jego folder) powstanie przy wysłaniu.',
    );
    expect(document.querySelector('.status').dataset.outcome).toBe('warning');
    expect(server.writes()).toEqual([]);
    expect(screen.getByText('Itemy (0)')).toBeTruthy();
    // Not on the server yet: the start can be sent as it is.
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(status()).toMatch(/^Wysłano na serwer\./));
    expect(server.writes().map((w) => w.path)).toEqual([path]);
  });

  it('saves a new item, gives it, generates its model files, refuses a bad reference, and sends', async () => {
    server.files[path] = 'items:\n  LAMPA:\n    kind: LAMP\n    material: REDSTONE_LAMP\n';
    server.rcon = (c) => (c.startsWith('@daj') ? '' : 'przeladowano');
    showPage(RedstonePage);
    await waitFor(() => expect(card('LAMPA').textContent).toContain('LAMPA · CABLE'));
    typeInto(fieldOf('ID (WIELKIMI LITERAMI, np. PRZEWOD_SCIENNY)'), 'dron');
    fireEvent.click(screen.getByLabelText('Wymuszony blask (jak z enczantu)'));
    typeInto(fieldOf('Referencja modelu (namespace:ścieżka, bez .json)'), 'tessarin:../../x');
    typeInto(screen.getByLabelText('Paczka tekstur'), 'a');
    fireEvent.click(button('Wygeneruj pliki modelu w paczce'));
    await waitForStatus('Pole "model" musi być w formacie namespace:sciezka, np. tessarin:stacja_drona.');
    expect(packWrites).toEqual([]);
    typeInto(fieldOf('Referencja modelu (namespace:ścieżka, bez .json)'), 'tessarin:dron');
    fireEvent.click(button('Wygeneruj pliki modelu w paczce'));
    await waitForStatus('Wygenerowano pliki modelu w paczce "Paczka". Otwórz Texture Pack → "Paczka" → Wszystkie tekstury, żeby narysować dron.png.');
    expect(packWrites.map((w) => w[2])).toEqual(['assets/tessarin/items/dron.json', 'assets/tessarin/models/item/dron.json', 'assets/tessarin/textures/item/dron.png']);

    fireEvent.click(button('Zapisz item (lokalnie - pamiętaj o "Wyślij na serwer")'));
    expect(card('DRON').textContent).toContain('STRING · model: tessarin:dron · blask');
    fireEvent.click(button('Wydaj testowo', card('DRON')));
    expect(status()).toBe('Podaj nick gracza do testu (konsola RCON nie ma własnej pozycji/tożsamości).');
    typeInto(fieldOf('Nick gracza do testu'), 'Alex');
    fireEvent.click(button('Wydaj testowo', card('DRON')));
    await waitForStatus('RCON: (brak odpowiedzi)');

    fireEvent.click(button('Wyślij na serwer'));
    await waitForStatus('Wysłano na serwer. Przeładowano (RCON: przeladowano).');
    expect(server.files[path]).toMatch(/\nitems:\n  LAMPA:\n    kind: CABLE\n    material: REDSTONE_LAMP\n  DRON:\n    kind: STATION\n    material: STRING\n    model: "tessarin:dron"\n    glint: true\n$/);
    expect(server.commands()).toEqual(['@dajredstone DRON Alex 1', '@reloadredstone']);
  });
});
