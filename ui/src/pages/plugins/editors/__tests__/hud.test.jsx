import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { fireEvent, waitFor } from '@testing-library/react';
import { dumpYaml, loadYaml } from '../../framework/yamlIo.js';
import HudPage from '../HudPage.jsx';
import { defaultHud, hudFromYaml, hudToYaml } from '../hudModel.js';
import { button, fakeServer, fieldInput, showPage, status, stopServer, typeInto, typeRich } from './pageHarness.jsx';
import { hudDefaultsYaml } from './firstSetGolden.js';

const path = '/srv/plugins/TessarinHUD/hud-config.yml';
const dump = (m) => dumpYaml(hudToYaml(m));

describe('HUD file', () => {
  it('writes the defaults of a new file', () => expect(dump(defaultHud())).toBe(hudDefaultsYaml));

  it('reads a single-text tip list as none, fills sample entries, and writes empty lists', () => {
    const m = hudFromYaml(
      loadYaml('pro-tipy: "&7jeden"\nustawienia:\n  max-top: "5"\n  sekund-na-slajd: x\nfake-top-graczy:\n  - kasa: 7\n  - nick: Ola\n    kasa: "12"\nfake-top-wysp: nie\n'),
    );
    expect(m.tips).toEqual([]);
    expect(m.settings).toEqual({ maxTop: 5, slideSeconds: 8, marketEvery: 3, tipWidth: 32, playerPad: 34 });
    expect(m.players).toEqual([{ nick: '?', money: 7 }, { nick: 'Ola', money: 12 }]);
    expect(m.islands).toEqual([]);
    const text = dump(m);
    expect(text.startsWith('pro-tipy: []\n')).toBe(true);
    expect(text).toContain('fake-top-wysp: []\n');
  });

  it('an entry keeps the keys it was read with when an entry before it is removed', () => {
    const m = hudFromYaml(loadYaml('fake-top-graczy:\n  - {nick: A, kasa: 1, x-a: 1}\n  - {nick: B, x-b: 2, kasa: 2}\n  - {nick: C, kasa: 3}\n'));
    const written = hudToYaml({ ...m, players: [{ ...m.players[1], money: 5 }, m.players[2], { nick: 'D', money: 4 }] });
    expect(written['fake-top-graczy']).toEqual([{ nick: 'B', 'x-b': 2, kasa: 5 }, { nick: 'C', kasa: 3 }, { nick: 'D', kasa: 4 }]);
    expect(Object.keys(written['fake-top-graczy'][0])).toEqual(['nick', 'x-b', 'kasa']);
  });

  it('refuses a document that is not a mapping', () => expect(() => hudFromYaml(['a'])).toThrow());
});

describe('HUD page', () => {
  let srv;
  beforeEach(() => {
    srv = fakeServer();
  });
  afterEach(stopServer);

  it('writes the defaults for a missing file, then edits and sends with the short failure form', async () => {
    showPage(HudPage);
    await waitFor(() =>
      expect(status()).toBe('Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadhud albo restarcie.'),
    );
    expect(srv.files[path]).toBe(hudDefaultsYaml);
    expect(document.querySelector('.hud-tips h3').textContent).toBe('Pro tipy (12)');
    typeInto(fieldInput('Sekund na slajd'), '12');
    const tips = document.querySelector('.hud-tips');
    fireEvent.click(button('Usuń', tips.querySelectorAll('.hud-tip')[0]));
    fireEvent.click(button('+ Dodaj pro tip', tips));
    typeRich(tips.querySelectorAll('.hud-tip')[11], '&aNowy');
    const players = document.querySelector('.hud-players');
    fireEvent.click(button('+ Dodaj wpis', players));
    typeInto(players.querySelectorAll('input[aria-label=nick]')[3], 'Ola');
    typeInto(fieldInput('kasa', players.querySelectorAll('.hud-entry')[3]), '99');
    srv.rcon = () => Promise.reject('timeout');
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(status()).toBe('Wysłano konfigurację na serwer. Uwaga: przeładowanie nie powiodło się (serwer nie odpowiedział w wyznaczonym czasie: timeout).'));
    expect(document.querySelector('.status').dataset.outcome).toBe('warning');
    const doc = loadYaml(srv.files[path]);
    expect(doc['pro-tipy'][0]).toBe('&7Sortuj sklep: &fPPM na przycisk');
    expect(doc['pro-tipy'][11]).toBe('&aNowy');
    expect(doc.ustawienia['sekund-na-slajd']).toBe(12);
    expect(doc['fake-top-graczy'][3]).toEqual({ nick: 'Ola', kasa: 99 });
    expect(srv.commands()).toEqual(['@reloadhud']);
  });

  it('removing every tip writes an empty list', async () => {
    srv.files[path] = 'pro-tipy:\n  - a\n  - b\n';
    showPage(HudPage);
    await waitFor(() => expect(document.querySelector('.hud-tips h3').textContent).toBe('Pro tipy (2)'));
    fireEvent.click(button('Usuń', document.querySelector('.hud-tip')));
    fireEvent.click(button('Usuń', document.querySelector('.hud-tip')));
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(status()).toBe('Wysłano konfigurację na serwer. Przeładowano (RCON: OK).'));
    expect(srv.files[path]).toMatch(/^pro-tipy: \[\]\n/);
  });
});
