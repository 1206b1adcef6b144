import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { installFakeCore, removeFakeCore } from '../../api/__tests__/fakeCore.js';
import App from '../App.jsx';
import { ErrorBoundary } from '../../widgets/ErrorBoundary.jsx';
import { closeQuestion } from '../guards.jsx';
import { closeApp } from '../shell/closeApp.js';
import { AskDialogHost } from '../../widgets/ask.jsx';
import { useSidebar } from '../SidebarContext.jsx';
import { startupCheckLimitMs } from '../../state/AuthContext.jsx';

const profiles = [
  { id: 'a', name: 'Alfa', kind: 'Remote', sftp_host: 'h', sftp_port: 22, sftp_username: 'u', remote_plugins_path: '/plugins', rcon_host: '', rcon_port: 25575, auth_method: 'Password' },
  { id: 'b', name: 'Beta', kind: 'Local', local_path: '/srv/mc', sftp_host: '', sftp_port: 22, sftp_username: '', remote_plugins_path: '/srv/mc/plugins', rcon_host: '', rcon_port: 25575, auth_method: 'Password' },
];

let core;
let shopMe;
function start(answers = {}) {
  core = installFakeCore((cmd, args) => {
    if (cmd in answers) return answers[cmd](args);
    if (cmd === 'shop_me') return shopMe();
    if (cmd === 'list_profiles') return profiles;
    if (cmd === 'plugin:window|is_maximized') return false;
    throw `Command ${cmd} not found`;
  });
}

beforeEach(() => {
  localStorage.clear();
  window.location.hash = '';
  shopMe = () => null;
});
afterEach(() => {
  cleanup();
  removeFakeCore();
  vi.useRealTimers();
});

describe('shell', () => {
  it('shows the loading page until the shop check settles, then the dashboard in the shell', async () => {
    let settle;
    shopMe = () => new Promise((resolve) => { settle = resolve; });
    start();
    const { container } = render(<App />);
    expect(screen.getByText('Ładowanie...')).toBeTruthy();
    expect(container.querySelector('.app-shell')).toBeNull();
    expect(container.querySelector('.window-frame > .titlebar')).toBeTruthy();
    await act(async () => settle({ id: 'c1', email: 'ala@example.org', createdAt: '' }));
    await screen.findByText('Witaj, ala@example.org');
    expect(container.querySelector('.sidebar-account-status').textContent).toBe('ala@example.org');
    const options = [...container.querySelectorAll('.sidebar-server-picker option')].map((o) => [o.value, o.textContent]);
    expect(options).toEqual([['', '- wybierz -'], ['a', 'Alfa'], ['b', 'Beta']]);
    // A failed check of the updater shows nothing.
    await waitFor(() => expect(core.commands('plugin:updater|check')).toHaveLength(1));
    expect(container.querySelector('.update-banner')).toBeNull();
  });

  it('a shop that does not answer holds the shell back only until the limit; its late answer signs the customer in', async () => {
    vi.useFakeTimers();
    let settle;
    shopMe = () => new Promise((resolve) => { settle = resolve; });
    start();
    const { container } = render(<App />);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(startupCheckLimitMs - 1);
    });
    expect(container.querySelector('.app-shell')).toBeNull();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1);
    });
    expect(container.querySelector('.app-shell')).toBeTruthy();
    expect(container.querySelector('.hero-banner h1').textContent).toBe('Witaj');
    expect(container.querySelector('.sidebar-account-status').textContent).toBe('Zaloguj się');
    await act(async () => settle({ id: 'c1', email: 'ala@example.org', createdAt: '' }));
    expect(container.querySelector('.hero-banner h1').textContent).toBe('Witaj, ala@example.org');
    expect(container.querySelector('.sidebar-account-status').textContent).toBe('ala@example.org');
    vi.useRealTimers();
  });

  it('marks the active link: the shop below its route, the dashboard only on "/"', async () => {
    start();
    window.location.hash = '#/shop/bundle/x1';
    const { container } = render(<App />);
    await waitFor(() => expect(container.querySelector('.sidebar .active')).toBeTruthy());
    const active = [...container.querySelectorAll('.sidebar .active')].map((a) => a.getAttribute('href'));
    expect(active).toEqual(['#/shop']);
    await waitFor(() => expect(localStorage.getItem('gantrix.lastPath')).toBe('/shop/bundle/x1'));
  });

  it.each(['#/nie-ma-takiej', '#/shop/plugin', '#/legal', '#/servers/a/b'])(
    'an unknown path %s keeps the shell with an empty content area; the sidebar leads back',
    async (hash) => {
      start();
      window.location.hash = hash;
      const { container } = render(<App />);
      await waitFor(() => expect(container.querySelector('.app-shell')).toBeTruthy());
      expect(container.querySelector('.app-shell > main.content').childNodes).toHaveLength(0);
      await waitFor(() => expect(localStorage.getItem('gantrix.lastPath')).toBe(hash.slice(1)));
      fireEvent.click(container.querySelector('.sidebar a[href="#/"]'));
      await screen.findByText('Witaj');
      expect(window.location.hash).toBe('#/');
      expect(container.querySelector('.sidebar .active').getAttribute('href')).toBe('#/');
    },
  );

  it('starts collapsed from storage: narrow drag area, tooltips, no section label; a click expands and stores it', async () => {
    localStorage.setItem('gantrix.sidebarCollapsed', '1');
    start();
    const { container } = render(<App />);
    await screen.findByText('Witaj');
    expect(container.querySelector('.sidebar.collapsed')).toBeTruthy();
    expect(container.querySelector('.titlebar-drag-sidebar').style.width).toBe('56px');
    expect(container.querySelector('.sidebar-section-label')).toBeNull();
    const tips = [...container.querySelectorAll('.sidebar a')].map((a) => a.getAttribute('title'));
    expect(tips).toEqual(['Dashboard', 'Sklep', 'Twoje pluginy', 'Ekosystem', 'Zevivozuruv Odurozu', 'Ustawienia serwera',
      'Serwery', 'Budowle i schematy (Wkrótce)', 'Zaloguj się', 'Wsparcie', 'Ustawienia']);
    fireEvent.click(container.querySelector('.sidebar-toggle'));
    expect(container.querySelector('.sidebar.collapsed')).toBeNull();
    expect(container.querySelector('.titlebar-drag-sidebar').style.width).toBe('220px');
    expect(container.querySelector('.sidebar a[title]')).toBeNull();
    expect(localStorage.getItem('gantrix.sidebarCollapsed')).toBe('0');
  });

  it('picking the empty server option sets the active profile to the empty value', async () => {
    localStorage.setItem('gantrix.activeProfileId', 'a');
    start();
    const { container } = render(<App />);
    await screen.findByText('Witaj');
    const select = container.querySelector('.sidebar-server-picker select');
    await waitFor(() => expect(select.value).toBe('a'));
    fireEvent.change(select, { target: { value: '' } });
    expect(localStorage.getItem('gantrix.activeProfileId')).toBe('');
  });

  it('the landing setting "tools" replaces "/" with the tools page', async () => {
    localStorage.setItem('gantrix.defaultLandingPage', 'tools');
    start();
    render(<App />);
    await waitFor(() => expect(window.location.hash).toBe('#/tools'));
    await waitFor(() => expect(localStorage.getItem('gantrix.lastPath')).toBe('/tools'));
  });

  it('the title bar close destroys at once while nothing is dirty', async () => {
    start({ 'plugin:window|destroy': () => null });
    const { container } = render(<App />);
    await screen.findByText('Witaj');
    fireEvent.click(container.querySelector('.titlebar-close'));
    await waitFor(() => expect(core.commands('plugin:window|destroy')).toHaveLength(1));
    expect(container.querySelector('.ask-modal')).toBeNull();
  });

  it('closeApp with a dirty page asks, also with the close setting off; no keeps the window', async () => {
    localStorage.setItem('gantrix.confirmUnsavedOnClose', '0');
    start({ 'plugin:window|destroy': () => null });
    const { container } = render(<AskDialogHost />);
    for (const [button, destroyed] of [['Anuluj', 0], ['Tak', 1]]) {
      let done;
      act(() => {
        done = closeApp(true);
      });
      await screen.findByText('Niezapisane zmiany');
      expect(container.querySelector('.ask-modal-text').textContent).toBe(closeQuestion);
      fireEvent.click(screen.getByText(button));
      await act(() => done);
      expect(core.commands('plugin:window|destroy')).toHaveLength(destroyed);
    }
  });

  it('the tour starts on the onboarding event with a customer and ends with Escape', async () => {
    shopMe = () => ({ id: 'c1', email: 'ala@example.org', createdAt: '' });
    localStorage.setItem('gantrix.onboardingPendingFor', 'c1');
    start();
    const { container } = render(<App />);
    await screen.findByText('Witaj w ZUZOZIREROD');
    expect(screen.getByText('Krok 1 z 17')).toBeTruthy();
    fireEvent.keyDown(window, { key: 'ArrowRight' });
    await screen.findByText('Aktywny serwer', { selector: '.tour-title' });
    fireEvent.keyDown(window, { key: 'Escape' });
    await waitFor(() => expect(container.querySelector('.tour-root')).toBeNull());
    expect(localStorage.getItem('gantrix.onboardingPendingFor')).toBeNull();
    act(() => {
      window.dispatchEvent(new Event('gantrix:onboarding-start'));
    });
    await screen.findByText('Krok 1 z 17');
  });
});

describe('ErrorBoundary', () => {
  it('shows the card with the message and renders the children again on request', () => {
    const spy = vi.spyOn(console, 'error').mockImplementation(() => {});
    let fail = true;
    function Flaky() {
      if (fail) throw new Error('zepsute');
      return <p>działa</p>;
    }
    render(
      <ErrorBoundary>
        <Flaky />
      </ErrorBoundary>,
    );
    expect(screen.getByText('Coś poszło nie tak')).toBeTruthy();
    expect(screen.getByText('zepsute')).toBeTruthy();
    expect(spy.mock.calls.some((c) => c[0] === 'ErrorBoundary:')).toBe(true);
    fail = false;
    fireEvent.click(screen.getByText('Spróbuj ponownie'));
    expect(screen.getByText('działa')).toBeTruthy();
    spy.mockRestore();
  });
});

it('useSidebar outside its provider throws', () => {
  function Probe() {
    useSidebar();
    return null;
  }
  const spy = vi.spyOn(console, 'error').mockImplementation(() => {});
  expect(() => render(<Probe />)).toThrow('useSidebar must be used within SidebarProvider');
  spy.mockRestore();
});
