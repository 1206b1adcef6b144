import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { installFakeCore, removeFakeCore } from '../../../api/__tests__/fakeCore.js';
import ExportBundleDialog from '../ExportBundleDialog.jsx';
import { bundleTarget } from '../exportBundle.js';

let core;
function start({ picked = '/home/ala/Pulpit', desktop = '/home/ala/Pulpit', exportError, uploadError, exportAnswer } = {}) {
  core = installFakeCore((cmd, args) => {
    if (cmd === 'plugin:path|resolve_directory') {
      if (desktop === null) throw 'no desktop';
      return desktop;
    }
    if (cmd === 'plugin:dialog|open') return picked;
    if (cmd === 'export_plugin_bundle') {
      if (exportError) throw exportError;
      return exportAnswer ?? args.destDir;
    }
    if (cmd === 'sftp_upload_embedded_jar') {
      if (uploadError) throw uploadError;
      return '/srv/plugins/tessarin-announcer-1.0-SNAPSHOT.jar';
    }
    throw `Command ${cmd} not found`;
  });
}

let configText = 'messages: []\n';
const ui = (props = {}) =>
  render(
    <ExportBundleDialog
      pluginId="announcer"
      pluginFolderName="TessarinAnnouncer"
      configFilename="ogloszenia.yml"
      getConfigText={() => configText}
      {...props}
    />,
  );
const download = () => fireEvent.click(screen.getByRole('button', { name: /Pobierz bez serwera/ }));

afterEach(() => {
  cleanup();
  removeFakeCore();
});

describe('bundle target', () => {
  it.each([
    ['/home/ala', 'announcer', '/home/ala/announcer'],
    ['/home/ala/', 'x', '/home/ala/x'],
    ['/home/ala\\', 'x', '/home/ala/x'],
    ['/home/ala//\\/', 'x', '/home/ala/x'],
    ['/', 'x', '/x'],
  ])('%j + %j gives %j', (folder, name, target) => expect(bundleTarget(folder, name)).toBe(target));
});

describe('ExportBundleDialog', () => {
  it('exports into the chosen folder with the plugin id when the name is blank, using the config at that moment', async () => {
    start({ picked: '/home/ala/Pulpit/' });
    ui();
    fireEvent.change(screen.getByRole('textbox'), { target: { value: '   ' } });
    configText = 'messages: [a]\n';
    download();
    await screen.findByText(
      'Zapisano do: /home/ala/Pulpit/announcer (jar pluginu + TessarinAnnouncer/ogloszenia.yml) - skopiuj oba do folderu plugins/ na serwerze.',
    );
    const [dialog] = core.commands('plugin:dialog|open');
    expect(dialog.args).toEqual({
      directory: true,
      multiple: false,
      title: 'Wybierz lokalizację - w niej powstanie folder "announcer"',
      defaultPath: '/home/ala/Pulpit',
    });
    expect(core.commands('export_plugin_bundle')[0].args).toEqual({
      pluginId: 'announcer',
      pluginFolderName: 'TessarinAnnouncer',
      configFilename: 'ogloszenia.yml',
      configContents: 'messages: [a]\n',
      destDir: '/home/ala/Pulpit/announcer',
    });
  });

  it('a trimmed name is used; a missing desktop folder opens the dialog without a start', async () => {
    start({ desktop: null, picked: '/tmp/out' });
    ui();
    fireEvent.change(screen.getByRole('textbox'), { target: { value: '  paczka ' } });
    download();
    await screen.findByText(/^Zapisano do: \/tmp\/out\/paczka /);
    expect(core.commands('plugin:dialog|open')[0].args.defaultPath).toBeUndefined();
  });

  it('a cancelled dialog does nothing and shows nothing', async () => {
    start({ picked: null });
    ui();
    download();
    await new Promise((r) => setTimeout(r, 20));
    expect(core.commands('export_plugin_bundle')).toHaveLength(0);
    expect(document.querySelector('.status, .error')).toBeNull();
  });

  it('holds both buttons while an export runs', async () => {
    let finish;
    start({ exportAnswer: new Promise((r) => { finish = r; }) });
    ui({ profileId: 'p1' });
    download();
    await screen.findByText('Pracuję...');
    expect(screen.getAllByRole('button').every((b) => b.disabled)).toBe(true);
    finish('/home/ala/Pulpit/announcer');
    await screen.findByText(/^Zapisano do:/);
    expect(screen.getAllByRole('button').some((b) => b.disabled)).toBe(false);
  });

  it('shows a failed export as an error, in Polish with its detail', async () => {
    start({ exportError: 'Permission denied' });
    ui();
    download();
    const shown = await screen.findByText('Brak uprawnień do tego pliku albo folderu (Permission denied)');
    expect(shown.closest('.status').dataset.outcome).toBe('error');
  });

  it('without a server there is no upload button', () => {
    start();
    ui();
    expect(screen.queryByRole('button', { name: /Wyślij jar na serwer/ })).toBeNull();
  });

  it.each([
    [null, 'Jar wysłany na serwer: /srv/plugins/tessarin-announcer-1.0-SNAPSHOT.jar. Pamiętaj wysłać też config ("Wyślij na serwer" wyżej) i przeładować plugin.'],
    ['SSH connect failed: refused', 'SSH connect failed: refused'],
  ])('sends the jar to the editor server (error %j)', async (uploadError, text) => {
    start({ uploadError });
    ui({ profileId: 'p1' });
    fireEvent.click(screen.getByRole('button', { name: /Wyślij jar na serwer/ }));
    await screen.findByText(text);
    expect(core.commands('sftp_upload_embedded_jar')[0].args).toEqual({ profileId: 'p1', pluginId: 'announcer' });
  });
});
