import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeCore, removeFakeCore } from '../../../api/__tests__/fakeCore.js';
import { ProfilesProvider } from '../../../state/ProfilesContext.jsx';
import DeployPage from '../DeployPage.jsx';
import { jarSizeText } from '../deploySend.js';

const profile = {
  id: 'p1', name: 'Survival', sftp_host: 'h', sftp_port: 22, sftp_username: 'u', auth_method: 'Password',
  private_key_path: null, remote_plugins_path: '/srv/plugins', rcon_host: '', rcon_port: 0, kind: 'Remote', local_path: null,
};
const jars = ['announcer', 'chatfilter', 'core', 'crates', 'dungeons', 'mystery'].map((id, i) => ({
  id, filename: `tessarin-${id}-1.0-SNAPSHOT.jar`, size: 65123 + i * 1024,
}));

let core;
function start({ profiles = [profile], failing = [], listing } = {}) {
  core = installFakeCore((cmd, args) => {
    if (cmd === 'list_profiles') return profiles;
    if (cmd === 'list_embedded_jars') {
      if (listing) throw listing;
      return jars;
    }
    if (cmd === 'sftp_upload_embedded_jar') {
      if (failing.includes(args.pluginId)) throw `upload of ${args.pluginId} refused`;
      return `/srv/plugins/tessarin-${args.pluginId}-1.0-SNAPSHOT.jar`;
    }
    throw `Command ${cmd} not found`;
  });
  return render(
    <ProfilesProvider>
      <MemoryRouter>
        <DeployPage />
      </MemoryRouter>
    </ProfilesProvider>,
  );
}

const row = (id) => document.querySelector(`.deploy-row[data-plugin-id="${id}"]`);
const tick = (id) => fireEvent.click(within(row(id)).getByRole('checkbox'));
const sendButton = () => screen.getByRole('button', { name: /^Wyślij zaznaczone/ });

beforeEach(() => {
  localStorage.clear();
  localStorage.setItem('gantrix.activeProfileId', 'p1');
});
afterEach(() => {
  cleanup();
  removeFakeCore();
});

describe('jar sizes', () => {
  it.each([
    [65123, '64 KB'],
    [0, '0 KB'],
    [511, '0 KB'],
    [512, '1 KB'],
    [131863, '129 KB'],
  ])('%i bytes show as %s', (bytes, text) => expect(jarSizeText(bytes)).toBe(text));
});

describe('DeployPage', () => {
  it('lists the jars with labels and sizes, and an id without metadata by its id', async () => {
    start();
    await screen.findByText('Pluginy w appce (6)');
    expect(within(row('announcer')).getByText('Announcer')).toBeTruthy();
    expect(within(row('announcer')).getByText('64 KB')).toBeTruthy();
    expect(within(row('mystery')).getByText('mystery')).toBeTruthy();
    expect(row('mystery').querySelector('svg')).toBeNull();
    expect(row('core').querySelector('svg')).not.toBeNull();
  });

  it('sends the selection in list order, keeps going after a failure and records the deployment', async () => {
    start({ failing: ['core'] });
    await screen.findByText('Pluginy w appce (6)');
    expect(sendButton().disabled).toBe(true);
    for (const id of ['dungeons', 'core', 'announcer', 'crates', 'chatfilter']) tick(id);
    expect(sendButton().textContent).toBe('Wyślij zaznaczone (5)');
    fireEvent.click(sendButton());
    await screen.findByText(/^Wysłano 4\/5 plugin\(ów\)/);
    expect(core.commands('sftp_upload_embedded_jar').map((c) => c.args)).toEqual(
      ['announcer', 'chatfilter', 'core', 'crates', 'dungeons'].map((pluginId) => ({ profileId: 'p1', pluginId })),
    );
    expect(within(row('core')).getByText('błąd')).toBeTruthy();
    for (const id of ['announcer', 'chatfilter', 'crates', 'dungeons']) expect(within(row(id)).getByText('wysłano')).toBeTruthy();
    expect(screen.getByText(
      'Wysłano 4/5 plugin(ów) do folderu plugins/ na serwerze. Zrestartuj serwer (albo /reload), żeby je załadował.',
    )).toBeTruthy();
    expect(screen.queryByText(/^Błąd przy/)).toBeNull();
    expect(localStorage.getItem('gantrix.hasDeployed')).toBe('1');
    const last = JSON.parse(localStorage.getItem('gantrix.lastDeploy'));
    expect(last).toMatchObject({ profileName: 'Survival', count: 4 });
    expect(Number.isNaN(Date.parse(last.at))).toBe(false);
    // The selection survives the send.
    expect(sendButton().textContent).toBe('Wyślij zaznaczone (5)');
  });

  it('a send where nothing succeeds leaves the last error and records nothing', async () => {
    start({ failing: ['core', 'crates'] });
    await screen.findByText('Pluginy w appce (6)');
    tick('core');
    tick('crates');
    fireEvent.click(sendButton());
    await screen.findByText('Błąd przy "Skrzynki": upload of crates refused');
    expect(localStorage.getItem('gantrix.hasDeployed')).toBeNull();
    expect(localStorage.getItem('gantrix.lastDeploy')).toBeNull();
  });

  it('a new send drops the statuses of the previous one', async () => {
    start();
    await screen.findByText('Pluginy w appce (6)');
    tick('core');
    fireEvent.click(sendButton());
    await waitFor(() => expect(within(row('core')).queryByText('wysłano')).toBeTruthy());
    tick('core');
    tick('crates');
    fireEvent.click(sendButton());
    await waitFor(() => expect(within(row('crates')).queryByText('wysłano')).toBeTruthy());
    expect(within(row('core')).queryByText('wysłano')).toBeNull();
  });

  it('select all, clear, and the send button needs a server', async () => {
    localStorage.removeItem('gantrix.activeProfileId');
    start();
    await screen.findByText('Pluginy w appce (6)');
    const clear = screen.getByRole('button', { name: 'Wyczyść' });
    expect(clear.disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Zaznacz wszystko' }));
    expect(sendButton().textContent).toBe('Wyślij zaznaczone (6)');
    expect(sendButton().disabled).toBe(true);
    await screen.findByRole('option', { name: 'Survival' });
    fireEvent.change(screen.getByRole('combobox'), { target: { value: 'p1' } });
    expect(sendButton().disabled).toBe(false);
    expect(localStorage.getItem('gantrix.activeProfileId')).toBe('p1');
    fireEvent.click(clear);
    expect(sendButton().textContent).toBe('Wyślij zaznaczone (0)');
  });

  it('without profiles points to the servers page; a failed listing shows its text', async () => {
    start({ profiles: [], listing: 'listing broke' });
    await screen.findByText('listing broke');
    expect(screen.getByRole('link', { name: 'Serwery' }).getAttribute('href')).toBe('/servers');
    expect(screen.getByRole('button', { name: 'Zaznacz wszystko' }).disabled).toBe(true);
  });
});
