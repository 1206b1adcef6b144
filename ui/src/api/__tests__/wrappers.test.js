import { afterEach, expect, it } from 'vitest';
import { appWindow } from '../window.js';
import * as dialog from '../dialog.js';
import * as path from '../path.js';
import { openUrl } from '../opener.js';
import { relaunch } from '../process.js';
import { installFakeCore, removeFakeCore } from './fakeCore.js';

afterEach(removeFakeCore);

const filters = [{ name: 'Archiwum ZIP', extensions: ['zip'] }];

const cases = [
  ['appWindow.minimize', () => appWindow.minimize(), 'plugin:window|minimize', {}],
  ['appWindow.toggleMaximize', () => appWindow.toggleMaximize(), 'plugin:window|toggle_maximize', {}],
  ['appWindow.isMaximized', () => appWindow.isMaximized(), 'plugin:window|is_maximized', {}],
  ['appWindow.destroy', () => appWindow.destroy(), 'plugin:window|destroy', {}],
  ['appWindow.close', () => appWindow.close(), 'plugin:window|close', {}],
  [
    'dialog.open',
    () => dialog.open({ directory: true, multiple: false, defaultPath: '/home/u', title: 'Folder' }),
    'plugin:dialog|open',
    { directory: true, multiple: false, defaultPath: '/home/u', title: 'Folder' },
  ],
  ['dialog.open without options', () => dialog.open(), 'plugin:dialog|open', {}],
  [
    'dialog.save',
    () => dialog.save({ filters, defaultPath: 'paczka.zip', title: 'Zapisz' }),
    'plugin:dialog|save',
    { filters, defaultPath: 'paczka.zip', title: 'Zapisz' },
  ],
  [
    'dialog.message',
    () => dialog.message('Zapisano.', { title: 'Info', kind: 'warning' }),
    'plugin:dialog|message',
    { message: 'Zapisano.', title: 'Info', kind: 'warning' },
  ],
  ['dialog.message text only', () => dialog.message('Zapisano.'), 'plugin:dialog|message', { message: 'Zapisano.' }],
  ['path.resolveDirectory', () => path.resolveDirectory('Home'), 'plugin:path|resolve_directory', { directory: 'Home' }],
  [
    'path.resolveDirectory with a path',
    () => path.resolveDirectory('Temp', 'gantrix/a.txt'),
    'plugin:path|resolve_directory',
    { directory: 'Temp', path: 'gantrix/a.txt' },
  ],
  ['path.join', () => path.join('/a', 'b', 'c.txt'), 'plugin:path|join', { paths: ['/a', 'b', 'c.txt'] }],
  ['path.appDataDir', () => path.appDataDir(), 'plugin:path|resolve_directory', { directory: 'AppData' }],
  ['path.desktopDir', () => path.desktopDir(), 'plugin:path|resolve_directory', { directory: 'Desktop' }],
  [
    'openUrl',
    () => openUrl('https://example.invalid/docs'),
    'plugin:opener|open_url',
    { url: 'https://example.invalid/docs' },
  ],
  ['relaunch', () => relaunch(), 'plugin:process|restart', {}],
];

it.each(cases)('%s sends %s with the contract keys and returns the answer', async (_, call, cmd, args) => {
  const answer = { answerTo: cmd };
  const core = installFakeCore(() => answer);

  await expect(call()).resolves.toBe(answer);

  expect(core.calls).toHaveLength(1);
  expect(core.calls[0].cmd).toBe(cmd);
  expect(core.calls[0].args).toStrictEqual(args);
});
