import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { installFakeCore, removeFakeCore } from '../../api/__tests__/fakeCore.js';
import App from '../App.jsx';

// A page whose render throws, as a fault in any page would.
let broken = true;
vi.mock('../../pages/core/SettingsPage.jsx', () => ({
  default: function SettingsPage() {
    if (broken) throw new TypeError("Cannot read properties of null (reading 'settings')");
    return <div className="page"><h1>Ustawienia działają</h1></div>;
  },
}));

beforeEach(() => {
  localStorage.clear();
  window.location.hash = '';
  broken = true;
  installFakeCore((cmd) => {
    if (cmd === 'shop_me') return null;
    if (cmd === 'list_profiles') return [];
    if (cmd === 'plugin:window|is_maximized') return false;
    throw `Command ${cmd} not found`;
  });
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  removeFakeCore();
  vi.restoreAllMocks();
});

const button = (label) => [...document.querySelectorAll('.error-boundary button')].find((b) => b.textContent.trim() === label);

describe('a page that throws while rendering', () => {
  it('shows the Polish message, the detail and the ways back inside the shell, never a blank window', async () => {
    const { container } = render(<App />);
    await screen.findByText('Witaj');
    window.location.hash = '#/settings';
    await screen.findByText('Ta strona napotkała błąd');
    const card = container.querySelector('.app-shell main.content .error-boundary');
    expect(card.textContent).toContain('Nic nie zostało wysłane na serwer.');
    expect(card.textContent).toContain("Cannot read properties of null (reading 'settings')");
    expect([...card.querySelectorAll('button')].map((b) => b.textContent.trim())).toEqual(['Spróbuj ponownie', '← Wróć', 'Strona główna']);
    // The shell stays: the sidebar still leads anywhere.
    expect(container.querySelector('.sidebar a[href="#/"]')).toBeTruthy();

    fireEvent.click(button('← Wróć'));
    await screen.findByText('Witaj');
    expect(container.querySelector('.error-boundary')).toBeNull();

    window.location.hash = '#/settings';
    await screen.findByText('Ta strona napotkała błąd');
    fireEvent.click(button('Strona główna'));
    await screen.findByText('Witaj');
    expect(window.location.hash).toBe('#/');

    // Retrying a page that renders now shows it.
    window.location.hash = '#/settings';
    await screen.findByText('Ta strona napotkała błąd');
    broken = false;
    fireEvent.click(button('Spróbuj ponownie'));
    await screen.findByText('Ustawienia działają');
  });

  it('a fault outside the pages still leaves a message and a way to start again', async () => {
    window.location.hash = '';
    removeFakeCore();
    installFakeCore((cmd) => {
      if (cmd === 'shop_me') return null;
      // Profiles that are no list break the shell's own server picker.
      if (cmd === 'list_profiles') return [{ id: 'x', name: { bad: true } }];
      if (cmd === 'plugin:window|is_maximized') return false;
      throw `Command ${cmd} not found`;
    });
    const { container } = render(<App />);
    const card = await waitFor(() => {
      const found = container.querySelector('.error-boundary');
      if (!found) throw new Error('no card');
      return found;
    });
    expect(card.textContent).toContain('Program napotkał błąd');
    expect([...card.querySelectorAll('button')].map((b) => b.textContent.trim())).toEqual(['Spróbuj ponownie', 'Wczytaj okno od nowa']);
    // The title bar stays above it.
    expect(container.querySelector('.window-frame .titlebar, .window-frame > :first-child')).toBeTruthy();
  });
});
