import { expect, it } from 'vitest';
import { render, screen } from '@testing-library/react';
import App from '../App.jsx';

it('renders the ready page once mounted', () => {
  const { container } = render(<App />);

  expect(screen.getByRole('heading', { name: 'ZUZOZIREROD' })).toBeTruthy();
  expect(screen.getByText('Gotowe.')).toBeTruthy();
  expect(screen.queryByText('Ładowanie...')).toBeNull();
  expect(container.querySelector('main#app-ready')).toBeTruthy();
  // The settings page is mounted under the shared providers until the shell takes over.
  expect(screen.getByRole('heading', { level: 1, name: 'Ustawienia' })).toBeTruthy();
});
