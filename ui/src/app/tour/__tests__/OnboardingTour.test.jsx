import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { OnboardingTour } from '../OnboardingTour.jsx';
import { tourSteps } from '../tourSteps.js';

let where;
function Where() {
  where = useLocation().pathname;
  return null;
}

// Tour marks with a size: jsdom measures nothing, so the marked elements answer a box.
function marks(names) {
  return names.map((name) => {
    const el = document.createElement('div');
    el.setAttribute('data-tour', name);
    el.getBoundingClientRect = () => ({ top: 100, left: 10, width: 200, height: 40, right: 210, bottom: 140 });
    document.body.append(el);
    return el;
  });
}

let onClose;
const tour = () =>
  render(
    <MemoryRouter initialEntries={['/']}>
      <Where />
      <Routes>
        <Route path="*" element={<OnboardingTour onClose={onClose} />} />
      </Routes>
    </MemoryRouter>,
  );
const key = (k) => act(() => fireEvent.keyDown(window, { key: k }));
const title = () => document.querySelector('.tour-title').textContent;
const card = () => document.querySelector('.tour-card');
const counter = () => document.querySelector('.tour-counter')?.textContent;

beforeEach(() => {
  vi.useFakeTimers();
  onClose = vi.fn();
});
afterEach(() => {
  cleanup();
  document.querySelectorAll('[data-tour]').forEach((e) => e.remove());
  vi.useRealTimers();
});

it('with packs present, skips the welcome-card step both ways after the polling limit, hidden meanwhile', () => {
  const els = marks(['server-picker', 'nav-/servers', 'nav-/', 'nav-/tools', 'nav-/shop', 'nav-/ecosystem', 'nav-/resourcepack', 'tp-pack']);
  tour();
  expect(screen.getByText('Krok 1 z 17')).toBeTruthy();
  expect(document.querySelector('.tour-progress-fill').style.width).toMatch(/^5\.88/);
  expect(card().className).toBe('tour-card tour-center');
  for (let i = 0; i < 8; i++) key('ArrowRight');
  expect([title(), where, card().style.visibility]).toEqual(['Pierwsza paczka', '/resourcepack', 'hidden']);
  act(() => vi.advanceTimersByTime(150 * 20));
  expect(title()).toBe('Pierwsza paczka');
  act(() => vi.advanceTimersByTime(150));
  expect([title(), card().style.visibility, card().className]).toEqual(['Twoja paczka', 'visible', 'tour-card tour-right']);
  key('ArrowLeft');
  expect(title()).toBe('Pierwsza paczka');
  act(() => vi.advanceTimersByTime(150 * 21));
  expect(title()).toBe('Zevivozuruv Odurozu');
  expect(onClose).not.toHaveBeenCalled();
  els.forEach((e) => e.remove());
});

it('a missing target of a required step shows a centred card that stays', () => {
  tour();
  key('Enter');
  expect(title()).toBe('Aktywny serwer');
  act(() => vi.advanceTimersByTime(150 * 30));
  expect([title(), card().className, card().style.visibility]).toEqual(['Aktywny serwer', 'tour-card tour-center', 'visible']);
  expect(document.querySelector('.tour-logo')).toBeTruthy();
});

it.each([
  ['"Dodaj serwer" ends and opens the servers page', () => fireEvent.click(screen.getByText(/Dodaj serwer/)), '/servers'],
  ['Enter ends without navigating', () => key('Enter'), null],
])('on the last step %s', (_, action, path) => {
  tour();
  // Optional steps without their marks skip themselves forward after the polling limit.
  for (let guard = 0; guard < 40 && counter() !== `Krok ${tourSteps.length} z ${tourSteps.length}`; guard++) {
    key('ArrowRight');
    act(() => vi.advanceTimersByTime(150 * 21));
  }
  expect(onClose).not.toHaveBeenCalled();
  expect(counter()).toBe('Krok 17 z 17');
  expect(screen.queryByText('Pomiń przewodnik')).toBeNull();
  const before = where;
  act(action);
  expect(onClose).toHaveBeenCalledTimes(1);
  expect(where).toBe(path ?? before);
});
