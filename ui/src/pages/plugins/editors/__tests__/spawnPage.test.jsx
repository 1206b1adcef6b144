import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import SpawnPage from '../SpawnPage.jsx';
import { button, fakeServer, fieldOf, fireEvent, showPage, status, stopServer, typeInto, waitFor, waitForStatus } from './pageHarness.jsx';

const dir = '/srv/plugins/TessarinSpawn';
let server;
afterEach(stopServer);

const cards = (kind) => [...document.querySelectorAll(`.spawn-${kind}`)];
const formOf = (kind) => document.querySelector(`.spawn-${kind}-form`);
const tab = (label) => fireEvent.click(button(label));
const saveWarp = 'Zapisz warp (lokalnie - pamiętaj o "Wyślij na serwer")';
const saveArea = 'Zapisz obszar (lokalnie - pamiętaj o "Wyślij na serwer")';

describe('spawn editor', () => {
  beforeEach(() => {
    server = fakeServer();
    localStorage.setItem('gantrix.activeProfileId', 'p');
  });

  it('a server without the files shows the defaults, writes nothing, is not dirty; edits are sent as the three files', async () => {
    showPage(SpawnPage);
    await waitForStatus('Wczytano spawn, warpy i obszary.');
    expect(fieldOf('Y').value).toBe('64');
    expect(button('Wyślij na serwer').disabled).toBe(true);
    expect(document.querySelector('.form-editor-rcon')).toBeNull();
    typeInto(fieldOf('X'), '12.5');

    tab('Warpy');
    expect(document.querySelector('.spawn-warp-form h3').textContent).toBe('Nowy warp');
    fireEvent.click(button(saveWarp));
    expect(status()).toBe('Podaj nazwę warpu.');
    typeInto(fieldOf('Nazwa', formOf('warp')), 'kopalnia');
    typeInto(fieldOf('Z', formOf('warp')), '-300');
    fireEvent.click(button(saveWarp));
    typeInto(fieldOf('Nazwa', formOf('warp')), 'end');
    fireEvent.click(button(saveWarp));
    expect(cards('warp').map((c) => c.textContent)).toEqual(['kopalnia world (0, 64, -300)EdytujUsuń', 'end world (0, 64, 0)EdytujUsuń']);
    fireEvent.click(button('Edytuj', cards('warp')[1]));
    expect(document.querySelector('.spawn-warp-form h3').textContent).toBe('Edytuj warp');
    typeInto(fieldOf('Świat', formOf('warp')), 'world_the_end');
    fireEvent.click(button(saveWarp));
    expect(cards('warp')[1].textContent).toContain('world_the_end (0, 64, 0)');
    expect(fieldOf('Nazwa', formOf('warp')).value).toBe('');

    tab('Obszary');
    typeInto(fieldOf('Nazwa', formOf('area')), 'rynek');
    typeInto(fieldOf('X1', formOf('area')), '-50');
    fireEvent.click(document.querySelectorAll('.spawn-area-form input[type=checkbox]')[1]);
    fireEvent.click(button(saveArea));
    expect(cards('area')[0].textContent).toContain('world: (-50, 0, 0) → (0, 255, 0)');

    fireEvent.click(button('Wyślij na serwer'));
    await waitForStatus('Wysłano spawn, warpy i obszary. Zadziałają po restarcie serwera (ten plugin nie ma komendy przeładowania).');
    expect(server.files).toEqual({
      [`${dir}/spawn.yml`]: 'world: world\nx: 12.5\ny: 64\nz: 0\nyaw: 0\npitch: 0\n',
      [`${dir}/warps.yml`]: 'kopalnia:\n  world: world\n  x: 0\n  y: 64\n  z: -300\n  yaw: 0\n  pitch: 0\nend:\n  world: world_the_end\n  x: 0\n  y: 64\n  z: 0\n  yaw: 0\n  pitch: 0\n',
      [`${dir}/obszary.yml`]: 'rynek:\n  world: world\n  x1: -50\n  y1: 0\n  z1: 0\n  x2: 0\n  y2: 255\n  z2: 0\n  moby-pasywne: true\n  moby-agresywne: false\n',
    });
    expect(server.commands()).toEqual([]);
    expect(button('Wyślij na serwer').disabled).toBe(true);
    expect(JSON.parse(localStorage.getItem('gantrix:lastUsed:spawn'))).toEqual({ profileId: 'p', remotePath: dir });
  });

  it('removing the edited warp clears the form; a repeated name is refused; revert brings the server back', async () => {
    server.files[`${dir}/warps.yml`] = 'a:\n  x: 1\nb:\n  x: 2\n';
    showPage(SpawnPage);
    await waitForStatus('Wczytano spawn, warpy i obszary.');
    tab('Warpy');
    fireEvent.click(button('Edytuj', cards('warp')[0]));
    expect(fieldOf('Nazwa', formOf('warp')).value).toBe('a');
    fireEvent.click(button('Usuń', cards('warp')[0]));
    expect(fieldOf('Nazwa', formOf('warp')).value).toBe('');
    typeInto(fieldOf('Nazwa', formOf('warp')), 'B');
    fireEvent.click(button(saveWarp));
    fireEvent.click(button('Wyślij na serwer'));
    expect(status()).toBe('Nazwa warpu „B” się powtarza.');
    expect(server.writes()).toEqual([]);
    fireEvent.click(button('↶ Cofnij do stanu z serwera'));
    expect(status()).toBe('Przywrócono stan z serwera - lokalne zmiany odrzucone.');
    expect(cards('warp')).toHaveLength(2);
  });

  it.each([
    ['a failed read', new Error('Permission denied'), /^Nie udało się wczytać warps\.yml: brak uprawnień do tego pliku albo folderu \(Permission denied\)/],
    ['broken YAML', 'a: [\n', new RegExp(`^Plik ${dir}/warps\\.yml ma błąd YAML - nic nie zostało zapisane\\. unexpected end of the stream`)],
  ])('%s is an error, never an empty list that a send would overwrite', async (_n, file, want) => {
    server.files[`${dir}/warps.yml`] = file;
    showPage(SpawnPage);
    await waitFor(() => expect(status()).toMatch(want));
    expect(document.querySelector('.spawn-tabs')).toBeNull();
    expect(button('Wyślij na serwer').disabled).toBe(true);
    expect(server.writes()).toEqual([]);
  });

  it('a failed write shows its error and keeps the edits unsent', async () => {
    showPage(SpawnPage);
    await waitForStatus('Wczytano spawn, warpy i obszary.');
    typeInto(fieldOf('Świat'), 'lobby');
    Object.defineProperty(server.files, `${dir}/obszary.yml`, {
      set: () => {
        throw 'Permission denied';
      },
    });
    fireEvent.click(button('Wyślij na serwer'));
    await waitForStatus('Brak uprawnień do tego pliku albo folderu (Permission denied)');
    expect(document.querySelector('.status').dataset.outcome).toBe('error');
    expect(button('Wyślij na serwer').disabled).toBe(false);
  });

  it('an edit made while the files are being written stays and is still unsent', async () => {
    showPage(SpawnPage);
    await waitForStatus('Wczytano spawn, warpy i obszary.');
    const core = window.__GANTRIX__;
    const invoke = core.invoke.bind(core);
    let open;
    const gate = new Promise((r) => {
      open = r;
    });
    core.invoke = (cmd, args) => (cmd === 'sftp_write_file' ? gate.then(() => invoke(cmd, args)) : invoke(cmd, args));
    typeInto(fieldOf('X'), '1');
    fireEvent.click(button('Wyślij na serwer'));
    typeInto(fieldOf('X'), '2');
    open();
    await waitForStatus('Wysłano spawn, warpy i obszary. Zadziałają po restarcie serwera (ten plugin nie ma komendy przeładowania).');
    expect(server.files[`${dir}/spawn.yml`]).toContain('\nx: 1\n');
    expect(fieldOf('X').value).toBe('2');
    expect(button('Wyślij na serwer').disabled).toBe(false);
  });
});
