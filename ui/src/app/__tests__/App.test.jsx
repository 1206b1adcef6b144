import { expect, it } from 'vitest';
import { render, screen } from '@testing-library/react';
import App from '../App.jsx';

it('renders the ready page once mounted', () => {
  const { container } = render(<App />);

  expect(screen.getByRole('heading', { name: 'ZUZOZIREROD' })).toBeTruthy();
  expect(screen.getByText('Gotowe.')).toBeTruthy();
  expect(screen.queryByText('Ładowanie...')).toBeNull();
  expect(container.querySelector('main#app-ready')).toBeTruthy();
});
