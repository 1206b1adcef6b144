import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { fireEvent, waitFor } from '@testing-library/react';
import { dumpYaml, loadYaml } from '../../framework/yamlIo.js';
import RanksPage from '../RanksPage.jsx';
import { checkRankCommand, defaultRanks, ranksFromYaml, ranksToYaml, setRankCommand } from '../ranksModel.js';
import { button, dirtyNote, fakeServer, fieldInput, showPage, status, stopServer, typeInto, typeRich } from './pageHarness.jsx';
import { ranksDefaultsYaml } from './firstSetGolden.js';

const path = '/srv/plugins/TessarinRanks/ranks-config.yml';
const dump = (m) => dumpYaml(ranksToYaml(m));

describe('ranks file', () => {
  it('writes the three ranks in order with their defaults', () => expect(dump(defaultRanks())).toBe(ranksDefaultsYaml));

  it('fills missing ranks and fields with defaults and drops unknown ranks', () => {
    const m = ranksFromYaml(loadYaml('wygladu:\n  VIP:\n    prefix: "&e[V] "\n  MOD:\n    prefix: x\n  ADMIN:\n    kolor-nicku: DARK_RED\n'));
    expect(m).toEqual({
      GRACZ: { prefix: '', colour: 'WHITE' },
      VIP: { prefix: '&e[V] ', colour: 'GOLD' },
      ADMIN: { prefix: '&c&l[ADMIN] ', colour: 'DARK_RED' },
    });
    expect(dump(m)).not.toContain('MOD');
    expect(Object.keys(loadYaml(dump(m)).wygladu)).toEqual(['GRACZ', 'VIP', 'ADMIN']);
  });

  it.each([
    [() => setRankCommand(' Steve ', 'ADMIN'), '@setranga Steve admin'],
    [() => checkRankCommand(' Alex'), '@ranga Alex'],
  ])('player command %#', (make, want) => expect(make()).toBe(want));

  it('refuses a document that is not a mapping', () => expect(() => ranksFromYaml('x')).toThrow());
});

describe('ranks page', () => {
  let srv;
  beforeEach(() => {
    srv = fakeServer();
  });
  afterEach(stopServer);

  it('writes the defaults for a missing file, edits a prefix and colour, and sends with the long failure form', async () => {
    showPage(RanksPage);
    await waitFor(() =>
      expect(status()).toBe('Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadrangi albo restarcie.'),
    );
    expect(srv.files[path]).toBe(ranksDefaultsYaml);
    const vip = document.querySelector('.rank-vip');
    typeRich(vip, '&e[VIP+] ');
    typeInto(fieldInput('Kolor nicku', vip), 'YELLOW');
    expect(dirtyNote()).toBeTruthy();
    srv.rcon = () => Promise.reject('RCON connect failed: refused');
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(status()).toMatch(/^Wysłano wygląd rang na serwer\. Uwaga: przeładowanie nie powiodło się \(RCON connect failed: refused\) - zmiany są zapisane/));
    expect(srv.files[path]).toContain("  VIP:\n    prefix: '&e[VIP+] '\n    kolor-nicku: YELLOW\n");
    expect(srv.commands()).toEqual(['@reloadrangi']);
  });

  it('sets and checks a rank over RCON; a blank nick disables both', async () => {
    srv.files[path] = 'wygladu:\n  VIP:\n    kolor-nicku: GOLD\n';
    showPage(RanksPage);
    await waitFor(() => expect(document.querySelector('.ranks-player')).toBeTruthy());
    const card = document.querySelector('.ranks-player');
    const nick = card.querySelector('input[placeholder="nick gracza"]');
    typeInto(nick, '   ');
    expect(button('Ustaw rangę', card).disabled).toBe(true);
    expect(button('Sprawdź rangę', card).disabled).toBe(true);
    typeInto(nick, ' Steve ');
    typeInto(card.querySelector('select'), 'ADMIN');
    fireEvent.click(button('Ustaw rangę', card));
    await waitFor(() => expect(status()).toBe('RCON: OK'));
    srv.rcon = () => Promise.reject('Ten serwer nie ma ustawionego RCON - wpisz komendę w konsoli serwera: @ranga Steve');
    fireEvent.click(button('Sprawdź rangę', card));
    await waitFor(() => expect(status()).toBe('Ten serwer nie ma ustawionego RCON - wpisz komendę w konsoli serwera: @ranga Steve'));
    srv.rcon = () => '';
    fireEvent.click(button('Sprawdź rangę', card));
    await waitFor(() => expect(status()).toBe('RCON: (brak odpowiedzi)'));
    expect(srv.commands()).toEqual(['@setranga Steve admin', '@ranga Steve', '@ranga Steve']);
    expect(srv.writes()).toEqual([]);
  });

  it.each([['Steve admin'], ['St'], ['Steve;op']])('refuses the nick %j with the player-name rule and sends nothing', async (bad) => {
    srv.files[path] = 'wygladu:\n  VIP:\n    kolor-nicku: GOLD\n';
    showPage(RanksPage);
    await waitFor(() => expect(document.querySelector('.ranks-player')).toBeTruthy());
    const card = document.querySelector('.ranks-player');
    typeInto(card.querySelector('input[placeholder="nick gracza"]'), bad);
    fireEvent.click(button('Ustaw rangę', card));
    fireEvent.click(button('Sprawdź rangę', card));
    await waitFor(() => expect(status()).toBe(`Nick „${bad}” nie jest nazwą gracza: 3-16 znaków, tylko litery A-Z, cyfry i _. Nic nie wysłano.`));
    expect(srv.commands()).toEqual([]);
  });
});
