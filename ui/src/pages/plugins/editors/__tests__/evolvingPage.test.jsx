import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import EvolvingToolsPage from '../EvolvingToolsPage.jsx';
import { evolvingDefaultText } from '../evolvingDefaults.js';
import { button, fakeServer, fieldOf, fireEvent, screen, showPage, status, stopServer, typeInto, waitFor, waitForStatus } from './pageHarness.jsx';

const path = '/srv/plugins/TessarinTools/ewoluujace-narzedzia.yml';
let server;
beforeEach(() => {
  server = fakeServer({ extra: (cmd) => (cmd === 'list_texture_packs' ? [] : undefined) });
});
afterEach(stopServer);

const card = (id) => [...document.querySelectorAll('.tool-card')].find((c) => c.querySelector('strong').textContent === id);
async function answerPrompt(text) {
  const field = await waitFor(() => {
    const f = document.querySelector('.modal input');
    if (!f) throw new Error('no prompt');
    return f;
  });
  typeInto(field, text);
  fireEvent.click(button('OK'));
}

describe('evolving tools editor', () => {
  it('writes the default text for a missing file; edits a tool with a new milestone and sends', async () => {
    showPage(EvolvingToolsPage);
    await waitForStatus('Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadnarzedzia albo restarcie.');
    expect(server.files[path]).toBe(evolvingDefaultText);
    expect(screen.getByText('Narzędzia (11)')).toBeTruthy();
    expect(card('MIECZ_START').textContent).toContain('SWORD · DIAMOND_SWORD · max lvl 30');

    fireEvent.click(button('Edytuj', card('BUTY_START')));
    expect([...document.querySelectorAll('.enchant-threshold select')].map((s) => s.selectedOptions[0].textContent)).toEqual(['feather_falling', 'depth_strider (spoza listy)']);

    fireEvent.click(button('Edytuj', card('KILOF_START')));
    expect(screen.getByText('Edytuj narzędzie')).toBeTruthy();
    expect(document.querySelector('.stat-hint').textContent).toBe('Na max poziomie (staty=15): Wydajność 3');
    fireEvent.click(button('+ Dodaj kamień milowy'));
    await answerPrompt('3');
    await waitForStatus('Kamień milowy na poziomie 3 już istnieje.');
    fireEvent.click(button('+ Dodaj kamień milowy'));
    await answerPrompt('31');
    const mile = await waitFor(() => {
      const found = [...document.querySelectorAll('.milestone-card')].find((c) => c.textContent.startsWith('Poziom 31'));
      if (!found) throw new Error('no milestone 31');
      return found;
    });
    fireEvent.click(button('+ Dodaj efekt', mile));
    typeInto(fieldOf('Typ', mile), 'BONUS_PIENIADZE');
    typeInto(fieldOf('Kwota bazowa', mile), '7');
    fireEvent.click(button('Zapisz narzędzie (lokalnie - pamiętaj o "Wyślij na serwer")'));
    expect(screen.getByText('Nowe narzędzie')).toBeTruthy();

    fireEvent.click(button('Wyślij na serwer'));
    await waitForStatus('Wysłano na serwer. Przeładowano (RCON: OK).');
    expect(server.files[path]).toMatch(/^# Zarzadzane przez ZUZOZIREROD\. Wydawanie: @dajewoluujace <id> \[gracz\]\. Przeladowanie: @reloadnarzedzia\.\nnarzedzia:\n/);
    expect(server.files[path]).toContain('        - typ: NIENISZCZALNY\n      31:\n        - typ: BONUS_PIENIADZE\n          kwota-bazowa: 7\n');
    expect(server.commands()).toEqual(['@reloadnarzedzia']);
  });

  it('disables the linear chance fields while a progression is set, and gives a tool', async () => {
    server.files[path] = 'narzedzia:\n  T:\n    pasywne:\n      - typ: DUPLIKUJ_DROP\n        szansa-bazowa: 5\n        szansa-na-poziom: 0.2\n        szansa-max: 12\n';
    showPage(EvolvingToolsPage);
    await waitFor(() => expect(card('T')).toBeTruthy());
    fireEvent.click(button('Edytuj', card('T')));
    expect(fieldOf('Szansa bazowa %').disabled).toBe(false);
    fireEvent.click(button('Wygeneruj z formuły liniowej (do poziomu 30)'));
    expect(fieldOf('Szansa bazowa %').disabled).toBe(true);
    expect([...document.querySelectorAll('.progression-row')].map((r) => [...r.querySelectorAll('input')].map((i) => i.value))).toEqual([
      ['1', '5.2'],
      ['11', '7.2'],
      ['20', '9'],
      ['30', '11'],
    ]);
    fireEvent.click(button('Wyczyść (wróć do formuły liniowej)'));
    expect(fieldOf('Szansa bazowa %').disabled).toBe(false);

    fireEvent.click(button('Wydaj testowo', card('T')));
    expect(status()).toBe('Podaj nick gracza do testu.');
    typeInto(fieldOf('Nick gracza do testu'), ' Ola ');
    fireEvent.click(button('Wydaj testowo', card('T')));
    await waitForStatus('RCON: (brak odpowiedzi)');
    expect(server.commands()).toEqual(['@dajewoluujace T Ola']);
    expect(server.writes()).toEqual([]);
  });
});
