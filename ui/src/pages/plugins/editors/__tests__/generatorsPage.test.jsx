import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import GeneratorsPage from '../GeneratorsPage.jsx';
import { generatorsDefaultText } from '../generatorsModel.js';
import { button, fakeServer, fieldOf, fireEvent, openMore, screen, showPage, status, stopServer, typeInto, waitFor, waitForStatus } from './pageHarness.jsx';

const path = '/srv/plugins/TessarinGenerators/generatory.yml';
let server;
beforeEach(() => {
  server = fakeServer();
});
afterEach(stopServer);

const card = (id) => [...document.querySelectorAll('.generator-card')].find((c) => c.querySelector('strong').textContent === id);

describe('generators editor', () => {
  it('writes the default text for a missing file, then saves a new direct generator and sends', async () => {
    showPage(GeneratorsPage);
    await waitForStatus('Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadgeneratory albo restarcie.');
    expect(server.files[path]).toBe(generatorsDefaultText);
    expect(screen.getByText('Generatory (6)')).toBeTruthy();
    expect(card('GENERATOR_KRUCHY_T3').textContent).toContain('BEZPOSREDNI · SHOVEL · odnowa 11t');

    typeInto(fieldOf('ID (WIELKIMI LITERAMI, np. GENERATOR_BRUK_T2)'), ' gen_x ');
    typeInto(fieldOf('Tryb'), 'BEZPOSREDNI');
    expect(fieldOf('Materiał bazowy (na co zamienia się blok przy wykopaniu)')).toBeUndefined();
    fireEvent.click(button('Zapisz generator (lokalnie - pamiętaj o "Wyślij na serwer")'));
    expect(status()).toBe('Tryb BEZPOSREDNI wymaga co najmniej jednego wpisu w baza-dropy.');
    const base = screen.getByText('Baza dropy (jeden losowany równo przy każdym wykopaniu)').parentElement;
    fireEvent.click(button('+ Dodaj drop', base));
    expect(base.querySelector('input[placeholder="szansa %"]')).toBeNull();
    typeInto(base.querySelector('input[placeholder="Material"]'), 'sand');
    fireEvent.click(button('Zapisz generator (lokalnie - pamiętaj o "Wyślij na serwer")'));
    expect(screen.getByText('Generatory (7)')).toBeTruthy();
    expect(screen.getByText('Nowy generator')).toBeTruthy();

    server.rcon = () => Promise.reject('RCON connect failed: refused');
    fireEvent.click(button('Wyślij na serwer'));
    await waitForStatus('Wysłano na serwer. Uwaga: przeładowanie nie powiodło się (RCON connect failed: refused).');
    expect(server.files[path]).toMatch(/^# Zarzadzane przez ZUZOZIREROD/);
    expect(server.files[path]).toMatch(
      /  GEN_X:\n    tryb: BEZPOSREDNI\n    material-generatora: ANDESITE\n    narzedzie: PICKAXE\n    odnowa-tickow: 15\n    baza-dropy:\n      - material: SAND\n        ilosc-min: 1\n        ilosc-max: 1\n$/,
    );
    expect(server.commands()).toEqual(['@reloadgeneratory']);
  });

  it('edits, removes and gives a generator; revert clears the form', async () => {
    server.files[path] = 'generatory:\n  A:\n    odnowa-tickow: 7\n    material-bazowe: DIRT\n  B:\n    tryb: BEZPOSREDNI\n';
    server.rcon = (c) => (c.startsWith('@dajgenerator') ? 'Dano' : '');
    showPage(GeneratorsPage);
    await waitFor(() => expect(screen.getByText('Generatory (2)')).toBeTruthy());
    fireEvent.click(button('Wydaj testowo', card('A')));
    expect(status()).toBe('Podaj nick gracza do testu.');
    typeInto(fieldOf('Nick gracza do testu'), ' Steve ');
    fireEvent.click(button('Wydaj testowo', card('A')));
    await waitForStatus('RCON: Dano');
    expect(server.commands()).toEqual(['@dajgenerator A Steve']);

    fireEvent.click(button('Edytuj', card('A')));
    expect(screen.getByText('Edytuj generator')).toBeTruthy();
    expect(fieldOf('Odnowa (ticków, 20 = 1s)').value).toBe('7');
    typeInto(fieldOf('ID (WIELKIMI LITERAMI, np. GENERATOR_BRUK_T2)'), 'C');
    fireEvent.click(button('Zapisz generator (lokalnie - pamiętaj o "Wyślij na serwer")'));
    expect(card('A')).toBeUndefined();
    expect(card('C')).toBeTruthy();
    fireEvent.click(button('Usuń', card('B')));
    expect(screen.getByText('Generatory (1)')).toBeTruthy();
    fireEvent.click(button('Edytuj', card('C')));
    fireEvent.click(button('↶ Cofnij do stanu z serwera'));
    expect(screen.getByText('Generatory (2)')).toBeTruthy();
    expect(screen.getByText('Nowy generator')).toBeTruthy();
    expect(server.writes()).toEqual([]);
  });

  it('shows a broken file and writes nothing; loads from a typed path', async () => {
    server.files[path] = 'generatory:\n  A:\n    lore: abc\n';
    server.files['/other/g.yml'] = 'generatory:\n  Z:\n';
    showPage(GeneratorsPage);
    await waitForStatus('A.lore: oczekiwano listy YAML, a jest "abc".');
    expect(server.writes()).toEqual([]);
    openMore();
    const typed = screen.getByPlaceholderText('/plugins/TessarinGenerators/generatory.yml');
    expect(typed.value).toBe(path);
    typeInto(typed, '/other/g.yml');
    fireEvent.click(button('Wczytaj'));
    await waitFor(() => expect(card('Z')).toBeTruthy());
    expect(JSON.parse(localStorage.getItem('gantrix:lastUsed:generators'))).toEqual({ profileId: 'p', remotePath: '/other/g.yml' });
  });
});
