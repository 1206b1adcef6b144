import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import CustomItemsPage from '../CustomItemsPage.jsx';
import { answerAsk, button, fakeServer, fieldOf, fireEvent, screen, showPage, status, stopServer, typeInto, waitFor, waitForStatus } from './pageHarness.jsx';

const folder = '/srv/plugins/TessarinCore/items';
let server;
let listing;
beforeEach(() => {
  listing = () => [];
  server = fakeServer({
    extra: (cmd, args) => {
      if (cmd === 'sftp_list_dir') return listing(args.path);
      if (cmd === 'list_texture_packs') return [];
      return undefined;
    },
  });
});
afterEach(stopServer);
// The page starts with the active profile only.
const open = () => {
  localStorage.setItem('gantrix.activeProfileId', 'p');
  showPage(CustomItemsPage);
};

const itemButtons = () => [...document.querySelectorAll('.ci-item')];

describe('custom items editor', () => {
  it('an empty folder shows only "Moje itemy"; a first item is written to my-items.yml with the reload', async () => {
    open();
    await waitFor(() => expect(server.core.commands('sftp_list_dir').map((c) => c.args.path)).toEqual([folder]));
    await waitFor(() => expect(button('+ Nowy item').disabled).toBe(false));
    expect(screen.getByText('Moje itemy (0)')).toBeTruthy();
    expect(screen.getByText('Brak itemów.')).toBeTruthy();
    fireEvent.click(button('+ Nowy item'));
    fireEvent.click(button('Zapisz item'));
    expect(status()).toBe('Podaj ID itemu (WIELKIMI LITERAMI).');
    typeInto(fieldOf('ID (WIELKIMI LITERAMI, np. MOJ_CUSTOM_MIECZ)'), 'miecz');
    fireEvent.click(button('+ Dodaj enchant'));
    fireEvent.click(button('Zapisz item'));
    expect(screen.getByText('Edycja: MIECZ')).toBeTruthy();
    expect(button('Wyślij na serwer (1 zmieniona kategoria)')).toBeTruthy();
    fireEvent.click(button('Wyślij na serwer (1 zmieniona kategoria)'));
    await waitForStatus('Wysłano na serwer (Moje itemy). Przeładowano (RCON: OK).');
    expect(server.files[`${folder}/my-items.yml`]).toContain('items:\n  MIECZ:\n    material: STONE\n    enchants:\n      sharpness: 1\n');
    expect(server.commands()).toEqual(['@reloadcustomitems']);
  });

  it('marks ids repeated across categories, deletes an item and rewrites its file empty', async () => {
    listing = () => [
      { name: 'a.yml', is_dir: false },
      { name: 'b.yml', is_dir: false },
    ];
    server.files[`${folder}/a.yml`] = 'items:\n  SWORD:\n    material: IRON_SWORD\n';
    server.files[`${folder}/b.yml`] = 'items:\n  sword:\n    material: STONE\n';
    open();
    await waitFor(() => expect(itemButtons()).toHaveLength(2));
    expect(document.querySelectorAll('.badge.warning')).toHaveLength(2);
    expect(screen.getByText(/To samo ID jest w kilku kategoriach/)).toBeTruthy();
    fireEvent.click(itemButtons()[1]);
    fireEvent.click(button('Usuń item'));
    await answerAsk('Tak');
    await waitFor(() => expect(itemButtons()).toHaveLength(1));
    expect(screen.queryByText(/To samo ID jest w kilku kategoriach/)).toBeNull();
    expect(screen.getByText('B (0)')).toBeTruthy();
    server.rcon = () => Promise.reject('RCON connect failed');
    fireEvent.click(button('Wyślij na serwer (1 zmieniona kategoria)'));
    await waitForStatus('Wysłano na serwer (B). RCON connect failed');
    fireEvent.click(itemButtons()[0]);
    fireEvent.click(button('Usuń item'));
    await answerAsk('Tak');
    await waitFor(() => expect(itemButtons()).toHaveLength(0));
    typeInto(screen.getByRole('combobox', { name: 'Serwer' }), '');
    await answerAsk('Zostań');
    expect(button('Wyślij na serwer (1 zmieniona kategoria)')).toBeTruthy();
    expect(server.writes().map((w) => [w.path, w.contents.split('\n').slice(2).join('\n')])).toEqual([[`${folder}/b.yml`, 'items: {}\n']]);
  });

  it('shows a failed folder read and writes nothing', async () => {
    listing = () => {
      throw 'Permission denied';
    };
    open();
    await waitForStatus('Nie udało się wczytać folderu /srv/plugins/TessarinCore/items (brak uprawnień do tego pliku albo folderu: Permission denied). Czy na serwerze jest nowa wersja TessarinCore?');
    expect(document.querySelector('.status').dataset.outcome).toBe('error');
    expect(server.writes()).toEqual([]);
    // The server stays chosen for this editor: the record is written on the choice, whatever the read gave.
    expect(JSON.parse(localStorage.getItem('gantrix:lastUsed:customitems'))).toEqual({ profileId: 'p', remotePath: '/srv/plugins/' });
  });
});
