import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import IslandsPage from '../IslandsPage.jsx';
import { islandsConfigDefaultsYaml, islandsGuiDefaultsYaml } from './islandsGolden.js';
import { button, fakeServer, fieldOf, fireEvent, openMore, screen, showPage, status, stopServer, typeInto, waitFor, waitForStatus, writeCommands, writtenFile } from './pageHarness.jsx';

const guiPath = '/srv/plugins/TessarinSkyblock/wyspy-gui.yml';
const configPath = '/srv/plugins/TessarinSkyblock/wyspy-config.yml';
let server;
beforeEach(() => {
  server = fakeServer();
});
afterEach(stopServer);

const slot = (n) => document.querySelector(`.island-screen [data-slot="${n}"]`);
const form = () => document.querySelector('section.island-button-form');
const dirty = () => screen.queryByText('masz niezapisane zmiany') !== null;
// Types into a coloured-text field through its raw "&" view.
function typeMc(root, value) {
  fireEvent.click(root.querySelector('.mc-raw-toggle'));
  typeInto(root.querySelector('.mc-raw'), value);
}
const blockRow = (name) => [...document.querySelectorAll('.island-block-value')].find((r) => r.querySelector('.island-block-name').title === name);

describe('islands editor', () => {
  it('writes both defaults on an empty server and moves buttons between slots', async () => {
    showPage(IslandsPage);
    await waitForStatus(
      'na serwerze nie było jeszcze menu wysp - wgrano domyślne; na serwerze nie było jeszcze ustawień wysp - wgrano domyślne. Serwer użyje ich po /@reloadwyspy albo restarcie.',
    );
    expect(server.files[guiPath]).toBe(islandsGuiDefaultsYaml);
    expect(server.files[configPath]).toBe(islandsConfigDefaultsYaml);
    expect(dirty()).toBe(false);
    expect(slot(53).title).toBe('Usuń Wyspę / Opuść Wyspę (slot 53)');
    expect(slot(53).textContent).toBe('Usuń Wyspę / Opuść Wyspę');
    expect(document.querySelectorAll('.island-screen .slot-cell')).toHaveLength(54);

    // Slot 10 onto slot 12: the two buttons swap, their actions go along.
    fireEvent.click(slot(10).querySelector('.slot-pickup-btn'));
    expect(slot(10).className).toContain('slot-picked-up');
    expect(slot(0).className).toContain('slot-clickable');
    fireEvent.click(slot(12));
    expect(slot(12).textContent).toBe('Teleport na Wyspę');
    expect(slot(10).textContent).toBe('Ulepszenia Wyspy');
    expect(slot(0).className).not.toContain('slot-clickable');
    expect(dirty()).toBe(true);
    // Picking and dropping on the same slot cancels.
    fireEvent.click(slot(14).querySelector('.slot-pickup-btn'));
    fireEvent.click(slot(14));
    expect(slot(14).textContent).toBe('Bank Wyspy');
    expect(slot(14).className).not.toContain('slot-picked-up');

    fireEvent.click(button('Wyślij na serwer'));
    await waitForStatus('Wysłano układ GUI i konfigurację na serwer. Przeładowano (RCON: OK).');
    expect(server.files[guiPath]).toBe(
      islandsGuiDefaultsYaml
        .replace('    - slot: 10\n      akcja: TELEPORT\n', '    - slot: 12\n      akcja: TELEPORT\n')
        .replace('    - slot: 12\n      akcja: ULEPSZENIA\n', '    - slot: 10\n      akcja: ULEPSZENIA\n'),
    );
  });

  it('edits the buttons of a screen and sends both files with the reload', async () => {
    server.files[guiPath] = islandsGuiDefaultsYaml;
    server.files[configPath] = islandsConfigDefaultsYaml;
    showPage(IslandsPage);
    await waitFor(() => expect(slot(53)).toBeTruthy());
    expect(status()).toBeNull();

    // A shared slot opens the button listed last; the other is offered beside it.
    fireEvent.click(slot(53));
    expect(form().querySelector('.card-title').textContent).toBe('Opuść Wyspę');
    expect(form().textContent).toContain('Akcja: OPUSC_WYSPE (slot 53)');
    fireEvent.click(button('Usuń Wyspę', form()));
    expect(form().textContent).toContain('Akcja: USUN_WYSPE (slot 53)');
    typeMc(form().querySelector('.field'), '&cKasuj');
    typeInto(fieldOf('Kolor tytułu'), '');
    typeInto(fieldOf('Ikona (materiał)', form()), 'tnt_minecart');
    fireEvent.click(button('+ Dodaj linijkę', form()));
    typeMc(form().querySelectorAll('.mc-line')[1], '&7Druga');
    expect(slot(53).textContent).toBe('Kasuj / Opuść Wyspę');

    // A toggle loses its disabled icon when the field is cleared.
    fireEvent.click(button('Permisje'));
    expect(screen.getByText('Kliknij przycisk w siatce, żeby go edytować.')).toBeTruthy();
    typeInto(fieldOf('Rozmiar (9-54)'), '36');
    expect(document.querySelectorAll('.island-screen .slot-cell')).toHaveLength(36);
    fireEvent.click(slot(11));
    typeInto(fieldOf('Ikona w stanie wyłączonym (opcjonalnie - tylko przełączniki wł/wył)'), '');
    fireEvent.click(button('Zamknij'));
    expect(form()).toBeNull();

    fireEvent.click(button('Topka Wysp'));
    expect(document.querySelector('.island-slots').textContent).toBe('Sloty rankingu (kolejność = miejsca 1., 2., 3. ...): 10, 11, 12, 13, 14, 15, 16, 19, 20, 21');
    fireEvent.click(button('Członkowie Wyspy'));
    expect(document.querySelector('.island-slots').textContent).toBe('Slot właściciela: 0, sloty członków: 1-44');

    server.rcon = () => 'Przeladowano';
    fireEvent.click(button('Wyślij na serwer'));
    await waitForStatus('Wysłano układ GUI i konfigurację na serwer. Przeładowano (RCON: Przeladowano).');
    expect(server.commands()).toEqual(['@reloadwyspy']);
    expect(dirty()).toBe(false);
    const gui = server.files[guiPath];
    expect(gui).toContain("    - slot: 53\n      akcja: USUN_WYSPE\n      material: TNT_MINECART\n      nazwa: '&cKasuj'\n      lore:\n        - 'Ostrzeżenie: Wyspa zniknie bezpowrotnie!'\n        - '&7Druga'\n");
    expect(gui).toContain('permisje-wyspy:\n  size: 36\n  przyciski:\n    - slot: 11\n      akcja: ZABIERANIE_ITEMOW\n      material: HOPPER\n      nazwa: Zabieranie Itemów\n      kolor: GOLD\n');
    expect(server.files[configPath]).toBe(islandsConfigDefaultsYaml);
  });

  it('edits the settings: block values, cooldowns, crops and costs; refuses a bad block name', async () => {
    server.files[guiPath] = '';
    server.files[configPath] = 'wartosci-blokow:\n  DIAMOND_BLOCK: 800\nspawnery:\n  koszt-bazowy-ilosc:\n    poziomy:\n      1: 10\n    domyslny: 5\n';
    showPage(IslandsPage);
    await waitFor(() => expect(button('Konfiguracja')).toBeTruthy());
    expect(status()).toBeNull();
    // An empty layout reads as eight empty screens and stays as it is.
    expect(document.querySelectorAll('.island-screen .slot-nav')).toHaveLength(0);
    fireEvent.click(button('Konfiguracja'));
    expect(button('Konfiguracja').className).toContain('active');
    expect(fieldOf('Przyrost promienia za ulepszenie').value).toBe('0');
    expect(screen.getByText('Spawnery - typy (0)')).toBeTruthy();

    const blocks = document.querySelector('.island-block-values');
    typeInto(blockRow('DIAMOND_BLOCK').querySelector('input'), '900');
    typeInto(blocks.querySelector('.material-field input'), 'diamond_block');
    fireEvent.click(button('+ Dodaj blok'));
    expect(blockRow('DIAMOND_BLOCK').querySelector('input').value).toBe('0');
    typeInto(blocks.querySelector('.material-field input'), 'gold block');
    fireEvent.click(button('+ Dodaj blok'));
    fireEvent.click(button('+ Dodaj próg'));
    fireEvent.click(button('+ Dodaj próg'));
    typeInto(document.querySelectorAll('.island-cooldown input[aria-label="Sekundy"]')[1], '120');
    fireEvent.click(button('+ Dodaj uprawę'));
    typeInto(document.querySelector('.island-crop input'), 'carrots');
    typeInto(fieldOf('Poziom 1 →'), '15');
    typeInto(fieldOf('Maks. długość nazwy'), '30');

    fireEvent.click(button('Wyślij na serwer'));
    expect(status()).toBe('Blok „GOLD BLOCK” może mieć tylko litery, cyfry oraz _ - .');
    expect(server.writes()).toEqual([]);
    fireEvent.click(button('Usuń', blockRow('GOLD BLOCK')));
    fireEvent.click(button('Wyślij na serwer'));
    await waitForStatus('Wysłano układ GUI i konfigurację na serwer. Przeładowano (RCON: OK).');
    const cfg = server.files[configPath];
    expect(cfg).toContain('tworzenie-wyspy:\n  domyslny-rozmiar: 50\n  cooldown-prob:\n    - od-proby: 1\n      sekundy: 0\n    - od-proby: 2\n      sekundy: 120\nborder:\n  przyrost-na-ulepszenie: 0\n');
    expect(cfg).toContain('nazwa-wyspy:\n  max-dlugosc: 30\n');
    expect(cfg).toContain('wartosci-blokow:\n  DIAMOND_BLOCK: 0\nspawnery:\n  max-poziom: 5\n  typy: []\n');
    expect(cfg).toContain("  koszt-bazowy-ilosc:\n    poziomy:\n      '1': 15\n    domyslny: 5\n");
    expect(cfg).toContain('  uprawy:\n    - CARROTS\n');
    expect(server.files[guiPath]).toMatch(/^panel-wyspy:\n  size: 54\n  przyciski: \[\]\n/);
  });

  it.each([
    ['a broken layout', { [guiPath]: 'panel-wyspy: [\n' }, new RegExp(`^Plik ${guiPath} ma błąd YAML - nic nie zostało zapisane\\. unexpected end of the stream`)],
    ['a broken configuration', { [configPath]: 'border: [\n' }, new RegExp(`^Plik ${configPath} ma błąd YAML - nic nie zostało zapisane\\. unexpected end of the stream`)],
    ['an unreadable layout', { [guiPath]: new Error('Permission denied') }, /^Brak uprawnień do tego pliku albo folderu \(Permission denied\)$/],
  ])('%s is shown and nothing is written over it', async (_n, files, want) => {
    Object.assign(server.files, { [guiPath]: 'panel-wyspy: {}\n', [configPath]: 'border: {}\n' }, files);
    const before = { ...server.files };
    showPage(IslandsPage);
    await waitFor(() => expect(status()).toMatch(want));
    expect(server.writes()).toEqual([]);
    expect(server.files).toEqual(before);
    expect(button('Układ GUI')).toBeUndefined();
  });

  it('a missing configuration alone gets its default; a failed write keeps the page dirty; revert clears the form', async () => {
    server.files[guiPath] = 'panel-wyspy:\n  przyciski:\n    - slot: 4\n      akcja: INFO\n      material: PAPER\n      nazwa: "&bInfo"\n';
    showPage(IslandsPage);
    await waitForStatus('na serwerze nie było jeszcze ustawień wysp - wgrano domyślne. Serwer użyje ich po /@reloadwyspy albo restarcie.');
    expect(server.writes().map((w) => w.path)).toEqual([configPath]);
    fireEvent.click(slot(4));
    typeInto(fieldOf('Kolor tytułu'), 'AQUA');
    expect(dirty()).toBe(true);

    // The layout write fails, the settings write goes through: the page stays dirty.
    const invoke = server.core.invoke;
    server.core.invoke = (cmd, args) =>
      writeCommands.includes(cmd) && writtenFile({ cmd, args }).path === guiPath ? Promise.reject('Permission denied') : invoke(cmd, args);
    fireEvent.click(button('Wyślij na serwer'));
    await waitForStatus('Brak uprawnień do tego pliku albo folderu (Permission denied)');
    expect(document.querySelector('.status').dataset.outcome).toBe('error');
    expect(server.files[guiPath]).not.toContain('AQUA');
    expect(server.files[configPath]).toBe(islandsConfigDefaultsYaml);
    expect(server.commands()).toEqual([]);
    expect(dirty()).toBe(true);

    fireEvent.click(button('↶ Cofnij do stanu z serwera'));
    expect(status()).toBe('Przywrócono stan z serwera - lokalne zmiany odrzucone.');
    expect(form()).toBeNull();
    expect(dirty()).toBe(false);

    // A preset holds the layout and the settings together.
    openMore();
    fireEvent.click(button('Zapisz obecny jako...'));
    const field = await waitFor(() => {
      const f = document.querySelector('.modal input');
      if (!f) throw new Error('no prompt');
      return f;
    });
    typeInto(field, 'wersja 1');
    fireEvent.click(button('OK'));
    await waitForStatus('Zapisano preset lokalnie jako „wersja 1" (nie wysłano na serwer).');
    const [saved] = JSON.parse(localStorage.getItem('preset:islands:p'));
    expect(Object.keys(saved.content)).toEqual(['guiContent', 'config']);
    expect(saved.content.guiContent['panel-wyspy'].przyciski).toEqual([{ slot: 4, akcja: 'INFO', material: 'PAPER', nazwa: '&bInfo', lore: [] }]);
    expect(saved.content.config.crops).toEqual(['WHEAT', 'CARROTS', 'POTATOES', 'BEETROOTS', 'NETHER_WART']);
  });
});
