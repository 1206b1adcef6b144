import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import SpawnersPage, { writeSpawnersFile } from '../SpawnersPage.jsx';
import { defaultSpawners } from '../spawnersModel.js';
import { answerAsk, button, fakeServer, fieldOf, fireEvent, profile, screen, showPage, status, stopServer, typeInto, waitFor, waitForStatus } from './pageHarness.jsx';

const path = '/srv/plugins/TessarinSpawners/spawnery-typy.yml';
let server;
afterEach(stopServer);

const typeCards = () => [...document.querySelectorAll('.spawner-type')];
const preview = () => document.querySelector('.spawners-preview').textContent;

describe('spawners editor', () => {
  beforeEach(() => {
    server = fakeServer({ profiles: [profile, { ...profile, id: 'q', name: 'Drugi' }] });
  });

  it('works without a server: default types, not dirty, send disabled; choosing a server asks before dropping edits', async () => {
    showPage(SpawnersPage);
    await waitFor(() => expect(typeCards()).toHaveLength(9));
    expect(button('Wyślij na serwer').disabled).toBe(true);
    expect(button('↶ Cofnij do stanu z serwera').disabled).toBe(true);
    expect(preview()).toBe('Podgląd przy obecnych współczynnikach: poz.1: 32s/5szt, poz.2: 28s/6szt, poz.3: 24s/7szt, poz.4: 20s/8szt, poz.5: 16s/9szt');
    typeInto(fieldOf('Maksymalny poziom'), '2');
    expect(preview()).toBe('Podgląd przy obecnych współczynnikach: poz.1: 32s/5szt, poz.2: 28s/6szt');
    expect(button('↶ Cofnij do stanu z serwera').disabled).toBe(false);

    server.files[path] = 'typy:\n  PIGLIN:\n    encja: PIGLIN\n';
    typeInto(screen.getByRole('combobox', { name: 'Serwer' }), 'p');
    await waitFor(() => expect(document.querySelector('.modal').textContent).toContain('Masz niezapisane zmiany w edytorze. Wybranie serwera wczyta stamtąd konfigurację i nadpisze je. Kontynuować?'));
    await answerAsk('Anuluj');
    expect(typeCards()).toHaveLength(9);
    typeInto(screen.getByRole('combobox', { name: 'Serwer' }), 'p');
    await answerAsk('Tak');
    await waitFor(() => expect(typeCards()).toHaveLength(1));
    expect(fieldOf('Nazwa odmieniona (np. "Piglinów")', typeCards()[0]).value).toBe('PIGLIN');
    expect(server.writes()).toEqual([]);
    expect(JSON.parse(localStorage.getItem('gantrix:lastUsed:spawners'))).toEqual({ profileId: 'p', remotePath: path });
  });
});

describe('spawners editor with one server', () => {
  beforeEach(() => {
    server = fakeServer();
  });

  it('writes the defaults for a missing file; refuses a blank id; sends with the reload', async () => {
    showPage(SpawnersPage);
    await waitForStatus('Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadspawnery albo restarcie.');
    expect(server.files[path]).toBe(writeSpawnersFile(defaultSpawners()));
    fireEvent.click(button('+ Dodaj typ'));
    fireEvent.click(button('Wyślij na serwer'));
    expect(status()).toBe('Każdy typ musi mieć niepuste ID.');
    expect(server.writes()).toHaveLength(1);
    const fresh = typeCards()[9];
    typeInto(fieldOf('ID', fresh), 'piglin');
    typeInto(fieldOf('Encja (EntityType)', fresh), 'piglin');
    fireEvent.click(button('Usuń typ', typeCards()[0]));
    server.rcon = () => 'ok';
    fireEvent.click(button('Wyślij na serwer'));
    await waitForStatus('Wysłano konfigurację na serwer. Przeładowano (RCON: ok).');
    expect(server.files[path]).toMatch(/^typy:\n  SHEEP:/);
    expect(server.files[path]).toContain("  PIGLIN:\n    encja: PIGLIN\n    nazwa-odmieniona: ''\n    nazwa-pojedyncza: ''\nustawienia:\n");
    expect(server.commands()).toEqual(['@reloadspawnery']);
  });

  it.each([
    ['broken YAML', 'typy: [\n', new RegExp(`^Plik ${path} ma błąd YAML - nic nie zostało zapisane\\. unexpected end of the stream`), 9],
    ['an empty file', '', null, 0],
  ])('%s is not overwritten', async (_n, text, want, types) => {
    server.files[path] = text;
    showPage(SpawnersPage);
    if (want) await waitFor(() => expect(status()).toMatch(want));
    await waitFor(() => expect(typeCards()).toHaveLength(types));
    expect(server.writes()).toEqual([]);
  });

  it('keeps the built-in form editable after a failed read but never sends it over the file', async () => {
    server.files[path] = 'typy: [\n';
    showPage(SpawnersPage);
    await waitFor(() => expect(status()).toMatch(new RegExp(`^Plik ${path} ma błąd YAML - nic nie zostało zapisane\\. unexpected end of the stream`)));
    typeInto(fieldOf('Limit kolejki (stos)'), '60');
    expect(screen.getByText('masz niezapisane zmiany')).toBeTruthy();
    expect(button('Wyślij na serwer').disabled).toBe(true);
    fireEvent.click(button('Wyślij na serwer'));
    expect(server.writes()).toEqual([]);
  });
});
