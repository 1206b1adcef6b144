import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, waitFor } from '@testing-library/react';
import { removeFakeCore } from '../../../../api/__tests__/fakeCore.js';
import { dumpYaml, loadYaml } from '../../framework/yamlIo.js';
import FishingPage from '../FishingPage.jsx';
import { defaultFishing, fishingCheck, fishingFromYaml, fishingToYaml } from '../fishingModel.js';
import { button, fakeServer, fieldInput, showPage, status, typeInto } from './pageHarness.jsx';
import { fishingDefaultsYaml } from './firstSetGolden.js';

const path = '/srv/plugins/TessarinFishing/fishing-config.yml';
const dump = (m) => dumpYaml(fishingToYaml(m));

describe('fishing file', () => {
  it('writes the defaults of a new file', () => expect(dump(defaultFishing())).toBe(fishingDefaultsYaml));

  it('reads species with their defaults, a file without species as none, and fills a missing curve', () => {
    const m = fishingFromYaml(loadYaml('gatunki:\n  FISH_X:\n    waga: "7"\n  FISH_Y: ~\nminigra:\n  grawitacja: 2\n  tempo-napelniania:\n    min: 0.1\n'));
    expect(m.species).toEqual([
      { id: 'FISH_X', name: 'FISH_X', material: 'COD', colour: 'GRAY', rarity: 'ZWYKLA', weight: 7 },
      { id: 'FISH_Y', name: 'FISH_Y', material: 'COD', colour: 'GRAY', rarity: 'ZWYKLA', weight: 1 },
    ]);
    expect(m.minigame.gravity).toBe(2);
    expect(m.minigame.fishSpeed).toEqual({ base: 0.35, perDifficulty: 0.18, min: 0, max: 999 });
    expect(m.minigame.fillRate).toEqual({ base: 0.55, perDifficulty: -0.05, min: 0.1, max: 0.55 });
    expect(m.bonusPercent).toBe(3);
    expect(dump(m)).toContain('  predkosc-ryby:\n    bazowa: 0.35\n    na-trudnosc: 0.18\n    min: 0\n    max: 999\n');
    expect(fishingFromYaml(loadYaml('minigra: {}\n')).species).toEqual([]);
  });

  it.each([
    ['a blank id', ['FISH_A', '  '], 'Każdy gatunek musi mieć niepuste ID.'],
    ['a repeated id', ['FISH_A', 'fish_a'], 'ID gatunku „fish_a” się powtarza.'],
    ['an id with a blank inside', ['FISH A'], 'ID gatunku „FISH A” może mieć tylko litery, cyfry oraz _ - .'],
    ['good ids', ['FISH_A', 'FISH_B'], null],
  ])('check: %s', (_n, ids, want) => expect(fishingCheck({ species: ids.map((id) => ({ id })) })).toBe(want));
});

describe('fishing page', () => {
  let srv;
  beforeEach(() => {
    srv = fakeServer();
    localStorage.setItem('gantrix:iconTexturePackDir', '/icons');
  });
  afterEach(() => {
    cleanup();
    removeFakeCore();
  });

  it('writes the defaults for a missing file; a new species is typed in upper case; a blank id is refused', async () => {
    showPage(FishingPage);
    await waitFor(() =>
      expect(status()).toBe('Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadfishing albo restarcie.'),
    );
    expect(srv.files[path]).toBe(fishingDefaultsYaml);
    fireEvent.click(button('+ Dodaj gatunek'));
    expect(document.querySelector('.fishing-species h3').textContent).toBe('Gatunki ryb (7)');
    const card = document.querySelectorAll('.fishing-fish')[6];
    expect(card.textContent).toContain('#6');
    fireEvent.click(button('Wyślij na serwer'));
    expect(status()).toBe('Każdy gatunek musi mieć niepuste ID.');
    expect(srv.writes()).toHaveLength(1);

    typeInto(fieldInput('ID', card), 'fish_zloty');
    typeInto(fieldInput('Nazwa', card), 'Złoty');
    typeInto(fieldInput('Materiał', card), 'salmon');
    typeInto(fieldInput('Rzadkość', card), 'LEGENDARNA');
    fireEvent.click(button('Usuń gatunek', document.querySelectorAll('.fishing-fish')[0]));
    const row = [...document.querySelectorAll('.fishing-curve')].find((r) => r.textContent.startsWith('Prędkość ryby'));
    typeInto(fieldInput('max', row), '5');
    typeInto(fieldInput('Szansa (%)'), '2.5');
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(status()).toBe('Wysłano konfigurację na serwer. Przeładowano (RCON: OK).'));
    const doc = loadYaml(srv.files[path]);
    expect(Object.keys(doc.gatunki)).toHaveLength(6);
    expect(doc.gatunki.FISH_KARP_MIELIZNY).toBeUndefined();
    expect(doc.gatunki.FISH_ZLOTY).toEqual({ nazwa: 'Złoty', material: 'SALMON', kolor: 'GRAY', rzadkosc: 'LEGENDARNA', waga: 10 });
    expect(doc.minigra['predkosc-ryby'].max).toBe(5);
    expect(doc['bonusowa-skrzynka']['szansa-procent']).toBe(2.5);
    expect(srv.commands()).toEqual(['@reloadfishing']);
  });
});
