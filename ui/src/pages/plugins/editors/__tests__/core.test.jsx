import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, waitFor } from '@testing-library/react';
import { removeFakeCore } from '../../../../api/__tests__/fakeCore.js';
import { useProfiles } from '../../../../state/ProfilesContext.jsx';
import CoreSettingsPage from '../CoreSettingsPage.jsx';
import { addedCommand, commandMatches, coreSentText, readCommands, splitAliases, writeCommands } from '../coreModel.js';
import { loadYaml } from '../../framework/yamlIo.js';
import { answerAsk, answerPrompt, button, fakeServer, profile, showPage, status, typeInto } from './pageHarness.jsx';

const folder = '/srv/plugins/TessarinCore';
const head =
  '# Nazwy komend Tessarin - zarządzane przez aplikację (komentarze nie są zachowywane).\n# name = nazwa dla graczy, aliases = dodatkowe nazwy, enabled: false = komenda wyłączona.\n# Zmiany działają po restarcie serwera.\n';
const cmd = (command, name = '', aliases = [], enabled = true) => ({ command, name, aliases, enabled });

describe('commands file', () => {
  it.each([
    ['no commands', [], 'commands: {}\n'],
    ['an empty entry, a quoted key', [cmd('@reloadsklep')], 'commands:\n  "@reloadsklep":\n    enabled: true\n'],
    [
      'a name, aliases and a disabled command',
      [cmd('sklep', ' shop ', ['buy', 'a,b', 'true']), cmd('targ', '', [], false)],
      'commands:\n  sklep:\n    name: shop\n    aliases: [buy, "a,b", "true"]\n  targ:\n    enabled: false\n',
    ],
    ['a name that YAML would read as a number', [cmd('x', '123')], 'commands:\n  x:\n    name: "123"\n'],
  ])('%s', (_n, list, body) => {
    const text = writeCommands(list);
    expect(text).toBe(head + body);
    expect(readCommands(text)).toEqual(list.map((c) => ({ ...c, name: c.name.trim() })));
  });

  it('never writes a command key with a leading "/"', () => {
    expect(writeCommands([cmd('/@reloadsklep'), cmd(' /sklep', 'shop')])).toBe(`${head}commands:\n  "@reloadsklep":\n    enabled: true\n  sklep:\n    name: shop\n`);
  });

  it('reads a blank file as none, and a broken file as an error', () => {
    expect(readCommands('')).toEqual([]);
    expect(readCommands('# only\n')).toEqual([]);
    expect(readCommands('commands:\n  a:\n    enabled: "false"\n    aliases: x\n')).toEqual([cmd('a')]);
    expect(() => readCommands('commands: [1\n')).toThrow();
  });

  it.each([
    [{ language: true }, true, 'Wysłano na serwer. Język i waluta już działają.'],
    [{ currency: true }, false, 'Wysłano na serwer. Żeby język i waluta zadziałały, wpisz w konsoli serwera: @reloadlang'],
    [{ economy: true, commands: true }, null, 'Wysłano na serwer. Pieniądze i komendy zadziałają po restarcie serwera.'],
    [{ commands: true }, null, 'Wysłano na serwer. Komendy zadziałają po restarcie serwera.'],
    [{ economy: true, language: true }, true, 'Wysłano na serwer. Język i waluta już działają. Pieniądze zadziałają po restarcie serwera.'],
  ])('status %j', (changes, reload, want) => expect(coreSentText(changes, reload)).toBe(want));

  it.each([
    ['a new command, trimmed and in lower case', [cmd('sklep')], ' Targ ', { commands: [cmd('sklep'), cmd('targ')] }],
    ['a blank answer', [cmd('sklep')], '  ', { commands: [cmd('sklep')] }],
    ['a command listed already, in any case', [cmd('Sklep', 'shop')], 'SKLEP ', { problem: 'Komenda „sklep” jest już na liście - zmień ją w jej wierszu.' }],
    // The table shows every command after a "/": typed with one, it is the same command.
    ['a command typed with the "/" the table shows', [cmd('@reloadsklep')], ' /@reloadsklep', { problem: 'Komenda „@reloadsklep” jest już na liście - zmień ją w jej wierszu.' }],
    ['a command read with a "/" beside the same typed without', [cmd('/@x')], '@X', { problem: 'Komenda „@x” jest już na liście - zmień ją w jej wierszu.' }],
    ['a new command typed with a "/", kept without it', [], '/Targ', { commands: [cmd('targ')] }],
  ])('adding %s', (_n, list, typed, want) => expect(addedCommand(list, typed)).toEqual(want));

  it('splits aliases and matches a search', () => {
    expect(splitAliases(' Sklep, ,BUY ,')).toEqual(['sklep', 'buy']);
    expect(commandMatches(cmd('shop', 'sklep', ['kup']), ' KUP ')).toBe(true);
    expect(commandMatches(cmd('shop'), 'targ')).toBe(false);
  });
});

describe('core settings page', () => {
  let srv;
  beforeEach(() => {
    srv = fakeServer();
    localStorage.setItem('gantrix.activeProfileId', 'p');
  });
  afterEach(() => {
    cleanup();
    removeFakeCore();
  });
  const segment = (label) => button(label, document.querySelector('.core-settings'));

  it('inserts the currency after the language line and reloads the language', async () => {
    srv.files[`${folder}/config.yml`] = '# core\nlanguage: pl\neconomy: own\nother: 1\n';
    showPage(CoreSettingsPage);
    await waitFor(() => expect(segment('$').getAttribute('aria-pressed')).toBe('true'));
    expect(segment('Polski').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(segment('zł'));
    expect(document.querySelector('.core-currency-preview').textContent).toBe('Otrzymujesz 500 zł.  Portfel: 2 500 zł');
    fireEvent.click(button('Wyślij na serwer'));
    await answerAsk('Wyślij');
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. Język i waluta już działają.'));
    expect(srv.files[`${folder}/config.yml`]).toBe('# core\nlanguage: pl\ncurrency: " zł"\neconomy: own\nother: 1\n');
    expect(srv.files[`${folder}/commands.yml`]).toBeUndefined();
    expect(srv.commands()).toEqual(['@reloadlang']);
    expect(button('Wyślij na serwer').disabled).toBe(true);
  });

  it('an own sign opens its field; a changed player name writes only commands.yml and sends no RCON', async () => {
    srv.files[`${folder}/config.yml`] = 'language: xx\ncurrency: " kr"\n';
    srv.files[`${folder}/commands.yml`] = 'commands:\n  sklep:\n    aliases: [buy]\n';
    showPage(CoreSettingsPage);
    await waitFor(() => expect(document.querySelector('.core-own-sign input')?.value).toBe(' kr'));
    expect(document.querySelector('.core-settings').textContent).toContain('Na serwerze ustawiony jest własny język: „xx”.');
    fireEvent.click(button('Wszystkie komendy'));
    const name = document.querySelector('input[aria-label="Nazwa dla graczy"]');
    typeInto(name, ' Shop ');
    fireEvent.click(button('Zapisz'));
    expect(status()).toBe('Zapisano w aplikacji. Kliknij „Wyślij na serwer” u góry, żeby zmiany trafiły na serwer.');
    fireEvent.click(button('Wyślij na serwer'));
    await answerAsk('Wyślij');
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. Komendy zadziałają po restarcie serwera.'));
    expect(srv.files[`${folder}/commands.yml`]).toBe(`${head}commands:\n  sklep:\n    name: shop\n    aliases: [buy]\n`);
    expect(srv.writes().map((w) => w.path)).toEqual([`${folder}/commands.yml`]);
    expect(srv.commands()).toEqual([]);
  });

  it('a command entry keeps the keys the page does not model, and so does the file', async () => {
    srv.files[`${folder}/config.yml`] = 'language: en\n';
    srv.files[`${folder}/commands.yml`] = 'wersja: 3\ncommands:\n  sklep:\n    aliases: [buy]\n    permission: tessarin.sklep\n  targ:\n    enabled: false\n';
    showPage(CoreSettingsPage);
    await waitFor(() => expect(segment('English')).toBeTruthy());
    fireEvent.click(button('Wszystkie komendy'));
    typeInto(document.querySelector('input[aria-label="Nazwa dla graczy"]'), 'Shop');
    fireEvent.click(button('Wyślij na serwer'));
    await answerAsk('Wyślij');
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. Komendy zadziałają po restarcie serwera.'));
    expect(loadYaml(srv.files[`${folder}/commands.yml`])).toEqual({
      wersja: 3,
      commands: { sklep: { aliases: ['buy'], permission: 'tessarin.sklep', name: 'shop' }, targ: { enabled: false } },
    });
  });

  it('adds a command, takes aliases on blur, deletes all and writes commands: {}; undo brings a row back', async () => {
    srv.files[`${folder}/config.yml`] = 'language: en\n';
    showPage(CoreSettingsPage);
    await waitFor(() => expect(segment('English')).toBeTruthy());
    fireEvent.click(button('Wszystkie komendy'));
    fireEvent.click(button('+ Dodaj komendę'));
    await answerPrompt('  @ReloadSklep ');
    await waitFor(() => expect(document.querySelector('.core-commands-table tbody').textContent).toContain('/@reloadsklep'));
    // The same command again is refused at once, before anything is sent.
    fireEvent.click(button('+ Dodaj komendę'));
    await answerPrompt('@reloadSKLEP');
    await waitFor(() => expect(status()).toBe('Komenda „@reloadsklep” jest już na liście - zmień ją w jej wierszu.'));
    expect(document.querySelectorAll('.core-commands-table tbody tr')).toHaveLength(1);
    // Typed as the table shows it, with the "/", it is refused the same way, in the error colour.
    fireEvent.click(button('+ Dodaj komendę'));
    await answerPrompt('/@reloadsklep');
    await waitFor(() => expect(document.querySelector('.status').dataset.outcome).toBe('error'));
    expect(status()).toBe('Komenda „@reloadsklep” jest już na liście - zmień ją w jej wierszu.');
    expect(document.querySelector('.status').className).toContain('status-error');
    expect(document.querySelectorAll('.core-commands-table tbody tr')).toHaveLength(1);
    const aliases = document.querySelector('input[aria-label="Dodatkowe nazwy"]');
    typeInto(aliases, 'A, b');
    fireEvent.blur(aliases);
    fireEvent.click(button('Wyślij na serwer'));
    await answerAsk('Wyślij');
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. Komendy zadziałają po restarcie serwera.'));
    expect(srv.files[`${folder}/commands.yml`]).toBe(`${head}commands:\n  "@reloadsklep":\n    aliases: [a, b]\n`);
    typeInto(document.querySelector('input[placeholder="Szukaj komendy, np. „sklep”"]'), 'zzz');
    expect(document.querySelector('.core-commands').textContent).toContain('Nic nie pasuje - spróbuj innego słowa.');
    fireEvent.click(button('Wyczyść'));
    await new Promise((r) => setTimeout(r, 750));
    fireEvent.click(document.querySelector('button[title="Usuń z listy (komenda wraca do domyślnej nazwy)"]'));
    expect(document.querySelectorAll('.core-commands-table tbody tr')).toHaveLength(0);
    fireEvent.click(button('Cofnij'));
    expect(document.querySelectorAll('.core-commands-table tbody tr')).toHaveLength(1);
    fireEvent.click(button('Ponów'));
    fireEvent.click(button('Wyślij na serwer'));
    await answerAsk('Wyślij');
    await waitFor(() => expect(srv.files[`${folder}/commands.yml`]).toBe(`${head}commands: {}\n`));
  });

  // The missing file's text over SFTP and from a local folder: the path is named once.
  it.each([
    ['over SFTP', (path) => `No such file: ${path}`],
    ['from a local folder', (path) => `${path}: No such file or directory`],
  ])('a missing config.yml (%s) is reported as a failure with what to do, and sending stays off', async (_mode, raw) => {
    srv.files[`${folder}/config.yml`] = new Error(raw(`${folder}/config.yml`));
    showPage(CoreSettingsPage);
    await waitFor(() =>
      expect(status()).toBe(
        'Na serwerze nie ma jeszcze pliku /srv/plugins/TessarinCore/config.yml. Plugin Core tworzy go przy pierwszym starcie: wgraj Core na stronie „Wdrożenie”, uruchom serwer raz, potem kliknij „Wczytaj z serwera”.',
      ),
    );
    expect(document.querySelector('.status').dataset.outcome).toBe('error');
    expect(button('Wyślij na serwer').disabled).toBe(true);
    expect(srv.writes()).toEqual([]);
  });

  it('a broken commands.yml is shown and nothing is written over it', async () => {
    srv.files[`${folder}/config.yml`] = 'language: en\n';
    srv.files[`${folder}/commands.yml`] = 'commands: [1\n';
    showPage(CoreSettingsPage);
    await waitFor(() => expect(status()).toMatch(/^unexpected end of the stream/));
    await act(async () => {});
    expect(button('Wyślij na serwer').disabled).toBe(true);
    expect(srv.writes()).toEqual([]);
  });

  it("follows the shell's server picker: a late answer of the server left is dropped, unsent edits are asked about", async () => {
    const lobby = { ...profile, id: 'q', name: 'Lobby', remote_plugins_path: '/lobby/plugins' };
    srv = fakeServer({ profiles: [profile, lobby] });
    localStorage.setItem('gantrix.activeProfileId', 'p');
    let release;
    srv.files[`${folder}/config.yml`] = new Promise((r) => {
      release = () => r('language: pl\n');
    });
    srv.files['/lobby/plugins/TessarinCore/config.yml'] = 'language: en\n';
    function WithShell() {
      const { activeProfileId, setActiveProfileId } = useProfiles();
      return (
        <>
          <output data-testid="shell">{activeProfileId}</output>
          <button type="button" onClick={() => setActiveProfileId('q')}>shell q</button>
          <button type="button" onClick={() => setActiveProfileId('p')}>shell p</button>
          <CoreSettingsPage />
        </>
      );
    }
    showPage(WithShell);
    await waitFor(() => expect(srv.core.commands('sftp_read_file')).toHaveLength(1));
    fireEvent.click(button('shell q'));
    await waitFor(() => expect(segment('English').getAttribute('aria-pressed')).toBe('true'));
    await act(async () => release());
    expect(segment('English').getAttribute('aria-pressed')).toBe('true');
    expect(document.querySelector('select[aria-label="Serwer"]').value).toBe('q');

    fireEvent.click(segment('Polski'));
    fireEvent.click(button('shell p'));
    await waitFor(() => expect(document.querySelector('.modal').textContent).toContain('Twoje zmiany przepadną.'));
    await answerAsk('Anuluj');
    await waitFor(() => expect(document.querySelector('[data-testid=shell]').textContent).toBe('q'));
    expect(segment('Polski').getAttribute('aria-pressed')).toBe('true');
    expect(document.querySelector('select[aria-label="Serwer"]').value).toBe('q');
  });
});
