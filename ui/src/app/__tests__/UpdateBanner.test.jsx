import { afterEach, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { installFakeCore, removeFakeCore } from '../../api/__tests__/fakeCore.js';
import { UpdateBanner } from '../UpdateBanner.jsx';

afterEach(() => {
  cleanup();
  removeFakeCore();
});

const offer = { rid: 7, currentVersion: '1.0.0', version: '1.2.0', date: null, body: 'Poprawki\nNowości', rawJson: {} };

it.each([
  ['the updater is missing', () => { throw 'Command plugin:updater|check not found'; }],
  ['no newer release', () => null],
])('stays silent when %s', async (_, check) => {
  const core = installFakeCore((cmd) => (cmd === 'plugin:updater|check' ? check() : null));
  const { container } = render(<UpdateBanner />);
  await waitFor(() => expect(core.commands('plugin:updater|check')).toEqual([{ cmd: 'plugin:updater|check', args: {} }]));
  await new Promise((r) => setTimeout(r, 20));
  expect(container.innerHTML).toBe('');
});

it('offers the release, shows the download progress, then relaunches', async () => {
  let finish;
  const core = installFakeCore((cmd) => {
    if (cmd === 'plugin:updater|check') return offer;
    if (cmd === 'plugin:updater|download_and_install') return new Promise((r) => { finish = r; });
    return null;
  });
  const { container } = render(<UpdateBanner />);
  await screen.findByText('Dostępna nowa wersja 1.2.0');
  expect(container.querySelector('.update-banner-notes').textContent).toBe('Poprawki\nNowości');
  fireEvent.click(screen.getByText('Zainstaluj i uruchom ponownie'));
  await waitFor(() => expect(core.commands('plugin:updater|download_and_install')).toHaveLength(1));
  expect(core.commands('plugin:updater|download_and_install')[0].args).toEqual({ rid: 7, onEvent: 'gantrix://updater/7' });
  expect(screen.queryByTitle('Później')).toBeNull();
  const bar = () => container.querySelector('.update-banner-bar > div').style.width;
  await act(() => core.emit('gantrix://updater/7', { event: 'Started', data: { contentLength: 1000 } }));
  const widths = [];
  for (let i = 0; i < 4; i++) {
    await act(() => core.emit('gantrix://updater/7', { event: 'Progress', data: { chunkLength: 250 } }));
    widths.push(bar());
  }
  expect(widths).toEqual(['25%', '50%', '75%', '100%']);
  await act(async () => finish(null));
  await waitFor(() => expect(core.commands('plugin:process|restart')).toHaveLength(1));
});

it('a failed installation shows the updater text and offers both choices again; "Później" hides it', async () => {
  installFakeCore((cmd) => {
    if (cmd === 'plugin:updater|check') return { ...offer, body: '' };
    if (cmd === 'plugin:updater|download_and_install') throw 'signature verification failed';
    return null;
  });
  const { container } = render(<UpdateBanner />);
  fireEvent.click(await screen.findByText('Zainstaluj i uruchom ponownie'));
  await screen.findByText('Nie udało się zainstalować: signature verification failed');
  expect(container.querySelector('.update-banner-notes')).toBeNull();
  expect(screen.getByText('Zainstaluj i uruchom ponownie')).toBeTruthy();
  fireEvent.click(screen.getByTitle('Później'));
  expect(container.innerHTML).toBe('');
});
