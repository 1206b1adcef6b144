import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import SettingsPage from '../SettingsPage.jsx';
import { LanguageProvider } from '../../../state/LanguageContext.jsx';
import { ThemeProvider } from '../../../state/ThemeContext.jsx';
import { AskDialogHost } from '../../../widgets/ask.jsx';
import { installFakeCore, removeFakeCore } from '../../../api/__tests__/fakeCore.js';

const tick = () => act(() => new Promise((r) => setTimeout(r, 0)));

function mount(respond) {
  const core = installFakeCore(respond);
  render(
    <LanguageProvider>
      <AskDialogHost />
      <ThemeProvider>
        <SettingsPage />
      </ThemeProvider>
    </LanguageProvider>,
  );
  return core;
}

beforeEach(() => {
  localStorage.clear();
  document.documentElement.removeAttribute('data-theme');
});
afterEach(() => {
  cleanup();
  removeFakeCore();
});

describe('settings page', () => {
  it('shows the version from the core, or "..." when it fails', async () => {
    mount((cmd) => (cmd === 'app_version' ? '1.0.1' : null));
    await tick();
    expect(screen.getByText('1.0.1')).toBeTruthy();
    cleanup();
    mount((cmd) => {
      throw `Command ${cmd} not found`;
    });
    await tick();
    expect(screen.getByText('...')).toBeTruthy();
  });

  it('clearing with no matching key says so and asks nothing', async () => {
    const core = mount();
    localStorage.setItem('gantrix.theme', 'dark');
    fireEvent.click(screen.getByRole('button', { name: 'Wyczyść lokalne presety' }));
    await tick();
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(screen.getByText('Nie ma nic do wyczyszczenia.')).toBeTruthy();
    expect(core.calls.map((c) => c.cmd)).toEqual(['app_version']);
  });

  it('clearing three keys asks, removes only them on yes, and keeps the rest', async () => {
    mount();
    const keep = {
      'gantrix.theme': 'system',
      'gantrix.recentTools': '[]',
      'gantrix.activeProfileId': 'p1',
      'gantrix.accent': 'green',
      'other:preset:x': '1',
    };
    for (const [k, v] of Object.entries(keep)) localStorage.setItem(k, v);
    localStorage.setItem('preset:ranks:p1', '[]');
    localStorage.setItem('preset:hud:p2', '[]');
    localStorage.setItem('gantrix:lastUsed:config', '{}');

    // No: nothing changes and the status stays as it was.
    fireEvent.click(screen.getByRole('button', { name: 'Wyczyść lokalne presety' }));
    let dialog = screen.getByRole('alertdialog');
    expect(dialog.querySelector('h2').textContent).toBe('Wyczyścić lokalne dane?');
    expect(dialog.querySelector('.ask-modal-text').textContent).toBe(
      'Usunąć 3 lokalnie zapisanych presetów/ścieżek ze wszystkich edytorów? Tego nie da się cofnąć (serwera to nie dotyczy).',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }));
    await tick();
    expect(localStorage.getItem('preset:ranks:p1')).toBe('[]');
    expect(document.querySelector('.status')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Wyczyść lokalne presety' }));
    dialog = screen.getByRole('alertdialog');
    expect(dialog.querySelector('.ci-danger')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Tak' }));
    await tick();
    expect(screen.getByText('Wyczyszczono 3 pozycji.')).toBeTruthy();
    for (const k of ['preset:ranks:p1', 'preset:hud:p2', 'gantrix:lastUsed:config']) expect(localStorage.getItem(k)).toBeNull();
    for (const [k, v] of Object.entries(keep)) expect(localStorage.getItem(k)).toBe(v);
  });

  it('uninstall: no changes nothing; a failure shows the core text', async () => {
    const text = 'Aplikacja nie jest zainstalowana przez instalator (to build deweloperski) - nie ma czego odinstalować.';
    const core = mount((cmd) => {
      if (cmd === 'uninstall_app') throw text;
      return '1.0.1';
    });
    fireEvent.click(screen.getByRole('button', { name: 'Usuń aplikację' }));
    const dialog = screen.getByRole('alertdialog');
    expect(dialog.querySelector('h2').textContent).toBe('Odinstalować aplikację?');
    fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }));
    await tick();
    expect(core.commands('uninstall_app')).toHaveLength(0);
    expect(document.querySelector('.error')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Usuń aplikację' }));
    fireEvent.click(screen.getByRole('button', { name: 'Tak' }));
    await tick();
    expect(core.commands('uninstall_app')).toHaveLength(1);
    expect(document.querySelector('.error').textContent).toBe(text);
  });

  it('theme, accent, landing page and close confirmation are chosen and stored', async () => {
    const core = mount();
    fireEvent.click(screen.getByRole('button', { name: /Jasny/ }));
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');
    expect(screen.getByRole('button', { name: /Jasny/ }).className).toContain('active');
    fireEvent.click(screen.getByRole('button', { name: /Fiolet/ }));
    expect(localStorage.getItem('gantrix.accent')).toBe('purple');
    fireEvent.change(screen.getByRole('combobox'), { target: { value: 'last' } });
    expect(localStorage.getItem('gantrix.defaultLandingPage')).toBe('last');
    const box = screen.getByRole('checkbox');
    expect(box.checked).toBe(true);
    fireEvent.click(box);
    expect(localStorage.getItem('gantrix.confirmUnsavedOnClose')).toBe('0');
    fireEvent.click(screen.getByRole('button', { name: 'Otwórz folder danych appki' }));
    await tick();
    expect(core.commands('open_app_data_dir')).toHaveLength(1);
  });

  it('English is disabled, and a stored "en" shows it active with English texts', () => {
    localStorage.setItem('gantrix.language', 'en');
    mount();
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Settings');
    const en = screen.getByRole('button', { name: /English/ });
    expect(en.disabled).toBe(true);
    expect(en.className).toContain('active');
    expect(en.getAttribute('title')).toBe('Wkrótce - jeszcze nie przetłumaczone');
    fireEvent.click(screen.getByRole('button', { name: 'Polski' }));
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Ustawienia');
  });
});
