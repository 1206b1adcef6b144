import { afterEach, beforeEach, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useNavigate } from 'react-router';
import { installFakeCore, removeFakeCore } from '../../../api/__tests__/fakeCore.js';
import { AuthProvider } from '../../../state/AuthContext.jsx';
import { LanguageProvider } from '../../../state/LanguageContext.jsx';
import { ProfilesProvider } from '../../../state/ProfilesContext.jsx';
import { AskDialogHost } from '../../../widgets/ask.jsx';
import DashboardPage, { LandingRoute } from '../DashboardPage.jsx';
import { serverStatusCache } from '../dashboardStatus.js';

const base = { sftp_port: 22, auth_method: 'Password', kind: 'Remote', rcon_port: 25575 };
const survival = { ...base, id: 's', name: 'Survival', sftp_host: 'h', sftp_username: 'u', remote_plugins_path: '/plugins', rcon_host: 'mc.local' };
const lobby = { ...base, id: 'l', name: 'Lobby', sftp_host: 'h2', sftp_username: 'u', remote_plugins_path: '/p', rcon_host: '' };
const jars = [
  { id: 'shop', filename: 'Shop.jar', size: 10 },
  { id: 'crates', filename: 'Crates.jar', size: 20 },
  { id: 'hud', filename: 'Hud.jar', size: 30 },
];

let core;
let answers;
function start(extra = {}) {
  answers = {
    shop_me: () => null,
    list_profiles: () => [survival, lobby],
    list_embedded_jars: () => jars,
    shop_my_tickets: () => [{ status: 'answered' }, { status: 'open' }, { status: 'closed' }],
    sftp_list_dir: ({ profileId }) => {
      if (profileId === 'l') throw 'SSH connect failed: refused';
      return [{ name: 'Shop.jar', size: 9 }, { name: 'Crates.jar', size: 21 }, { name: 'Hud.jar', size: 0 }, { name: 'x.yml', size: 1 }];
    },
    rcon_send_command: ({ command }) =>
      command === 'list' ? '§6There are §c3§6 of a max of §c20§6 players online' : 'TPS from last 1m, 5m, 15m: *20.0, 19.5, 19.0',
    ...extra,
  };
  core = installFakeCore((cmd, args) => {
    if (!answers[cmd]) throw `Command ${cmd} not found`;
    return answers[cmd](args);
  });
}

let goTo;
function Nav() {
  goTo = useNavigate();
  return null;
}
const ui = (path = '/') =>
  render(
    <LanguageProvider>
      <AskDialogHost />
      <AuthProvider>
        <ProfilesProvider>
          <MemoryRouter initialEntries={[path]}>
            <Nav />
            <Routes>
              <Route path="/" element={<LandingRoute />} />
              <Route path="/tools" element={<p>tools page</p>} />
              <Route path="/servers" element={<p>servers page</p>} />
              <Route path="/dash" element={<DashboardPage />} />
            </Routes>
          </MemoryRouter>
        </ProfilesProvider>
      </AuthProvider>
    </LanguageProvider>,
  );
const row = (name) => screen.getByText(name).closest('.dashboard-server-row');

beforeEach(() => {
  localStorage.clear();
  serverStatusCache.clear();
});
afterEach(() => {
  cleanup();
  removeFakeCore();
});

it('checks every server once: players, TPS, outdated plugins, the listing error and the ticket summary', async () => {
  start();
  const { container } = ui();
  await waitFor(() => expect(row('Survival').querySelector('.server-meta').textContent).toBe('3/20 graczy · TPS 20.03 do aktualizacji'));
  expect(row('Survival').querySelector('.status-dot').className).toBe('status-dot ok');
  expect(row('Survival').querySelector('.buy-button').textContent).toBe('Zaktualizuj (3)');
  await waitFor(() => expect(row('Lobby').querySelector('div.error').textContent).toBe('SSH connect failed: refused'));
  expect(row('Lobby').querySelector('.server-meta').textContent).toBe('');
  expect(row('Lobby').querySelector('.buy-button')).toBeNull();
  expect(core.commands('rcon_send_command').map((c) => [c.args.profileId, c.args.command])).toEqual([['s', 'list'], ['s', 'tps']]);
  expect(container.querySelector('.stat-tile-value').textContent).toBe('2');
  const support = container.querySelector('.two-col .card:last-child p');
  expect([support.textContent, support.firstChild.className]).toEqual(['1 zgłoszeń z nową odpowiedzią', 'server-meta-warn']);
  // Coming back does not test again: the results are kept for the run.
  act(() => goTo('/servers'));
  act(() => goTo('/dash'));
  await screen.findByText('Survival');
  expect(core.commands('sftp_list_dir')).toHaveLength(2);
});

it('a list reply without two numbers shows RCON unavailable and sends no tps', async () => {
  start({ list_profiles: () => [survival], rcon_send_command: () => 'Unknown command' });
  ui();
  await screen.findByText('RCON niedostępny');
  expect(core.commands('rcon_send_command').map((c) => c.args.command)).toEqual(['list']);
});

it('an update stops at the failing jar, records what was sent and tests the server again', async () => {
  start({
    list_profiles: () => [survival],
    sftp_upload_embedded_jar: ({ pluginId }) => {
      if (pluginId === 'crates') throw 'Authentication failed: denied';
      return `/plugins/${pluginId}.jar`;
    },
  });
  ui();
  fireEvent.click(await screen.findByText('Zaktualizuj (3)'));
  await screen.findByText('Aktualizacja pluginów');
  expect(document.querySelector('.ask-modal-text').textContent).toBe(
    'Wysłać 3 zaktualizowanych pluginów na "Survival"? Po wysyłce zrestartuj serwer (albo /reload), żeby je załadował.',
  );
  fireEvent.click(screen.getByText('Tak'));
  await screen.findByText('Authentication failed: denied');
  expect(core.commands('sftp_upload_embedded_jar').map((c) => c.args.pluginId)).toEqual(['shop', 'crates']);
  const stored = JSON.parse(localStorage.getItem('gantrix.lastDeploy'));
  expect([stored.profileName, stored.count]).toEqual(['Survival', 1]);
  expect(document.querySelector('.dashboard-last-deploy').textContent).toMatch(/ · Survival · 1 pluginów$/);
  await waitFor(() => expect(core.commands('sftp_list_dir')).toHaveLength(2));
});

it.each([
  ['tools', null, 'tools page'],
  ['last', '/servers', 'servers page'],
  ['last', '/', 'Serwery'],
])('landing %s with last path %s', async (landing, last, shown) => {
  localStorage.setItem('gantrix.defaultLandingPage', landing);
  if (last) localStorage.setItem('gantrix.lastPath', last);
  start({ list_profiles: () => [] });
  ui();
  expect((await screen.findAllByText(shown)).length).toBeGreaterThan(0);
});

it('recent tools: known routes only, relative time, and removal without navigating', async () => {
  const at = new Date(Date.now() - 150 * 60000).toISOString();
  localStorage.setItem('gantrix.recentTools', JSON.stringify([{ path: '/crates', at }, { path: '/gone', at: null }, '/items']));
  start({ list_profiles: () => [] });
  const { container } = ui();
  await screen.findByText('Nie masz jeszcze skonfigurowanego serwera.');
  const tiles = [...container.querySelectorAll('.recent-tool')].map((a) => a.querySelector('.recent-tool-text').textContent);
  expect(tiles).toEqual(['Skrzynie (crates)otwarte 2 godziny temu', 'Sklep serwerowy']);
  fireEvent.click(container.querySelector('.recent-tool .recent-tool-remove'));
  expect(container.querySelectorAll('.recent-tool')).toHaveLength(1);
  expect(JSON.parse(localStorage.getItem('gantrix.recentTools')).map((e) => e.path)).toEqual(['/gone', '/items']);
  expect(screen.getByText('Nie masz jeszcze skonfigurowanego serwera.')).toBeTruthy();
});
