import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import DungeonsPage from '../DungeonsPage.jsx';
import { button, fakeServer, fieldOf, fireEvent, showPage, stopServer, typeInto, waitFor, waitForStatus } from './pageHarness.jsx';
import { dungeonsDefaultsYaml } from './dungeonsGolden.js';

const path = '/srv/plugins/TessarinDungeons/dungeons-config.yml';
let server;
beforeEach(() => {
  server = fakeServer();
});
afterEach(stopServer);

describe('dungeons editor', () => {
  it('writes the defaults for a missing file, upper-cases entities, keeps a threshold as typed, and sends', async () => {
    showPage(DungeonsPage);
    await waitForStatus('Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloaddungeons albo restarcie.');
    expect(server.files[path]).toBe(dungeonsDefaultsYaml);
    typeInto(fieldOf('Encja sług'), 'piglin_brute');
    typeInto(fieldOf('Faza szału'), '0.45');
    server.rcon = () => Promise.reject('timeout');
    fireEvent.click(button('Wyślij na serwer'));
    await waitForStatus('Wysłano konfigurację na serwer. Uwaga: przeładowanie nie powiodło się (serwer nie odpowiedział w wyznaczonym czasie: timeout).');
    expect(document.querySelector('.status').dataset.outcome).toBe('warning');
    expect(server.files[path]).toContain('  encja-slugi: PIGLIN_BRUTE\n');
    expect(server.files[path]).toContain('  prog-szalu: 0.45\n');
    expect(server.commands()).toEqual(['@reloaddungeons']);
  });

  it.each([
    ['an empty file reads as the defaults and is not written', '', null],
    ['broken YAML is shown and not overwritten', 'boss: [\n', new RegExp(`^Plik ${path} ma błąd YAML - nic nie zostało zapisane\\. unexpected end of the stream`)],
  ])('%s', async (_n, text, want) => {
    server.files[path] = text;
    showPage(DungeonsPage);
    if (want) await waitFor(() => expect(document.querySelector('.status span').textContent).toMatch(want));
    else await waitFor(() => expect(fieldOf('Max HP').value).toBe('200'));
    expect(server.writes()).toEqual([]);
  });
});
