import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, render, renderHook, screen } from '@testing-library/react';
import { LanguageProvider, useLanguage, useT } from '../LanguageContext.jsx';
import { ThemeProvider, useTheme } from '../ThemeContext.jsx';
import { i18nTable } from '../i18nTable.js';

const root = document.documentElement;
beforeEach(() => {
  localStorage.clear();
  root.removeAttribute('data-theme');
  root.removeAttribute('data-accent');
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function Title() {
  const t = useT();
  const { setLanguage } = useLanguage();
  return (
    <button type="button" onClick={() => setLanguage('en')}>
      {t('settings.title')}
    </button>
  );
}

describe('language', () => {
  it.each([
    [null, 'pl'],
    ['EN', 'pl'],
    ['de', 'pl'],
    ['en', 'en'],
    ['pl', 'pl'],
  ])('stored %j gives %j and the key holds it after start', (stored, lang) => {
    if (stored !== null) localStorage.setItem('gantrix.language', stored);
    const { result } = renderHook(() => useLanguage(), { wrapper: LanguageProvider });
    expect(result.current.language).toBe(lang);
    expect(localStorage.getItem('gantrix.language')).toBe(lang);
  });

  it('a throwing storage gives "pl" and a change still applies', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('denied');
    });
    render(
      <LanguageProvider>
        <Title />
      </LanguageProvider>,
    );
    expect(screen.getByRole('button').textContent).toBe('Ustawienia');
    act(() => screen.getByRole('button').click());
    expect(screen.getByRole('button').textContent).toBe('Settings');
  });

  it('the table has 62 keys, each with both texts', () => {
    const entries = Object.entries(i18nTable);
    expect(entries).toHaveLength(62);
    for (const [key, texts] of entries) {
      expect(key).toMatch(/^(nav|dashboard|settings)\./);
      expect(typeof texts.pl).toBe('string');
      expect(typeof texts.en).toBe('string');
    }
    expect(i18nTable['nav.tools']).toEqual({ pl: 'Twoje pluginy', en: 'Your plugins' });
  });

  it('hooks outside the provider throw', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => renderHook(() => useLanguage())).toThrow('useLanguage must be used within LanguageProvider');
    expect(() => renderHook(() => useTheme())).toThrow('useTheme must be used within ThemeProvider');
  });
});

describe('theme and accent', () => {
  it.each([
    // stored theme, stored accent, theme, accent, data-theme
    [null, null, 'system', 'green', null],
    ['auto', 'Purple', 'system', 'green', null],
    ['light', 'green', 'light', 'green', 'light'],
    ['dark', 'purple', 'dark', 'purple', 'dark'],
    ['system', 'blue', 'system', 'green', null],
  ])('stored %j/%j', (storedTheme, storedAccent, theme, accent, attr) => {
    if (storedTheme !== null) localStorage.setItem('gantrix.theme', storedTheme);
    if (storedAccent !== null) localStorage.setItem('gantrix.accent', storedAccent);
    const { result } = renderHook(() => useTheme(), { wrapper: ThemeProvider });
    expect([result.current.theme, result.current.accent]).toEqual([theme, accent]);
    expect(root.getAttribute('data-theme')).toBe(attr);
    expect(root.getAttribute('data-accent')).toBe(accent);
    expect([localStorage.getItem('gantrix.theme'), localStorage.getItem('gantrix.accent')]).toEqual([theme, accent]);
  });

  it('switching from dark to system removes the attribute', () => {
    localStorage.setItem('gantrix.theme', 'dark');
    const { result } = renderHook(() => useTheme(), { wrapper: ThemeProvider });
    expect(root.getAttribute('data-theme')).toBe('dark');
    act(() => result.current.setTheme('system'));
    expect(root.hasAttribute('data-theme')).toBe(false);
    act(() => result.current.setAccent('purple'));
    expect(root.getAttribute('data-accent')).toBe('purple');
    expect(localStorage.getItem('gantrix.accent')).toBe('purple');
  });

  it('a throwing storage gives system and green; the attributes still change', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('denied');
    });
    const { result } = renderHook(() => useTheme(), { wrapper: ThemeProvider });
    expect([result.current.theme, result.current.accent]).toEqual(['system', 'green']);
    act(() => result.current.setTheme('light'));
    expect(root.getAttribute('data-theme')).toBe('light');
  });
});
