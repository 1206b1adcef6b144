import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { answerAsk, button, fakeServer, fireEvent, profile, screen, showPage, status, stopServer, waitFor } from '../../__tests__/pageHarness.jsx';
import MarketPage from '../MarketPage.jsx';

const M = '/srv/plugins/TessarinMarket';
let server;
let files;
beforeEach(() => {
  server = fakeServer({ profiles: [{ ...profile, remote_plugins_path: '/srv/plugins' }] });
  localStorage.setItem('gantrix.activeProfileId', 'p');
  files = server.files;
});
afterEach(stopServer);
const ui = () => showPage(MarketPage);
const confirm = answerAsk;

describe('market editor page', () => {
  it('shows the defaults, restores the remembered expiry, lists the change and sends market.yml', async () => {
    ui();
    await waitFor(() => expect(status()).toBe('Na serwerze nie ma jeszcze ustawień Targu - pokazano domyślne. Kliknij „Wyślij na serwer”, żeby je tam zapisać.'));
    expect(screen.getByText('Na serwerze nie ma jeszcze ustawień Targu - wszystko pójdzie przy pierwszym wysłaniu.')).toBeTruthy();
    fireEvent.change(screen.getByLabelText('Po ilu dniach oferta znika z Targu'), { target: { value: '5' } });
    fireEvent.click(screen.getByLabelText(/Niesprzedane oferty wygasają/));
    expect(screen.getByText('Oferty wiszą, dopóki ktoś ich nie kupi albo gracz ich nie wycofa.')).toBeTruthy();
    fireEvent.click(screen.getByLabelText(/Niesprzedane oferty wygasają/));
    expect(screen.getByLabelText('Po ilu dniach oferta znika z Targu').value).toBe('5');
    fireEvent.click(button('+ Dodaj rangę'));
    expect(screen.getByLabelText('Nazwa rangi').value).toBe('vip');
    expect(screen.getByLabelText('Ile ofert naraz').value).toBe('20');
    fireEvent.click(button('Wyślij na serwer'));
    await confirm('Wyślij');
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. Targ na serwerze wczytany od nowa - zmiany już działają.'));
    expect(files[`${M}/market.yml`]).toContain('limits:\n  default: 10\n  ranks:\n    vip: 20\n');
    expect(files[`${M}/market.yml`]).toContain('expire-days: 5\n');
    fireEvent.change(screen.getByLabelText('Ile ofert naraz może mieć gracz'), { target: { value: '12' } });
    await waitFor(() => expect(screen.getByText('Ofert naraz')).toBeTruthy());
    expect(screen.getByText('10 → 12')).toBeTruthy();
  });

  it('shows the console command when taking an offer off fails and keeps the row', async () => {
    files[`${M}/market.yml`] = 'expire-days: 7\n';
    files[`${M}/listings.yml`] = `listings:\n  ab12: {seller-name: Steve, price: 1500, listed-at: ${Date.now() - 30 * 3600000}, type: DIAMOND_SWORD}\n`;
    server.rcon = () => {
      throw 'RCON nie jest skonfigurowany';
    };
    ui();
    await waitFor(() => expect(button('Oferty na żywo')).toBeTruthy());
    fireEvent.click(button('Oferty na żywo'));
    await waitFor(() => expect(screen.getByText(/Steve · wystawiona 1 dzień temu · wygaśnie za 5 dni/)).toBeTruthy());
    fireEvent.click(button('Zdejmij'));
    await confirm('Zdejmij');
    await waitFor(() => expect(screen.getByText('@market remove-offer ab12')).toBeTruthy());
    expect(screen.getByText(/Steve · wystawiona/)).toBeTruthy();
  });

  it('keeps the row and says no success when the plugin turns the command down', async () => {
    files[`${M}/market.yml`] = 'expire-days: 7\n';
    files[`${M}/listings.yml`] = `listings:\n  ab12: {seller-name: Steve, price: 1500, listed-at: ${Date.now()}, type: DIAMOND_SWORD}\n  cd34: {seller-name: 'Steve op', price: 5, listed-at: ${Date.now()}, type: DIRT}\n`;
    server.rcon = () => '§cNie ma oferty ab12.';
    ui();
    await waitFor(() => expect(button('Oferty na żywo')).toBeTruthy());
    fireEvent.click(button('Oferty na żywo'));
    await waitFor(() => expect(screen.getAllByText(/· wystawiona/)).toHaveLength(2));
    fireEvent.click(button('Zdejmij', document.querySelectorAll('.shop-live-row')[0]));
    await confirm('Zdejmij');
    await waitFor(() => expect(screen.getByText('Serwer nie wykonał komendy: Nie ma oferty ab12.')).toBeTruthy());
    expect(screen.queryByText(/Zdjęto ofertę/)).toBeNull();
    expect(screen.getAllByText(/· wystawiona/)).toHaveLength(2);
    // A seller whose name is no player name is refused before anything is sent.
    fireEvent.change(screen.getByLabelText('Gracz'), { target: { value: 'Steve op' } });
    fireEvent.click(button('Zdejmij wszystkie oferty: Steve op'));
    await confirm('Zdejmij wszystkie');
    await waitFor(() => expect(screen.getByText('Nick „Steve op” nie jest nazwą gracza: 3-16 znaków, tylko litery A-Z, cyfry i _. Nic nie wysłano.')).toBeTruthy());
    expect(server.commands()).toEqual(['@market remove-offer ab12']);
  });

  it('after a failed load shows the error with the file name, no endless loading, and sends nothing', async () => {
    files[`${M}/market.yml`] = 'limits: [';
    ui();
    await waitFor(() => expect(status()).toMatch(/^Plik \/srv\/plugins\/TessarinMarket\/market.yml ma błąd YAML/));
    expect(screen.queryByText('Wczytywanie...')).toBeNull();
    expect(screen.getByText(/Plik market.yml na serwerze nie dał się wczytać/)).toBeTruthy();
    // With nothing loaded there are no changes that could be lost.
    expect(document.querySelector('.template-warning')).toBeNull();
    expect(button('Wyślij na serwer').disabled).toBe(true);
    expect(server.writes()).toEqual([]);
  });
});
