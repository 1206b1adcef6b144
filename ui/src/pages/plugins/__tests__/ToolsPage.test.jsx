import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { toolsRegistry } from '../../../kits/toolsRegistry.js';
import ToolsPage from '../ToolsPage.jsx';
import { filterToolGroups } from '../toolsSearch.js';

const routes = (groups) => groups.flatMap((g) => g.tools.map((t) => t.to));

describe('tool search', () => {
  it.each([
    ['ryb', ['/fishing']],
    ['  RYB ', ['/fishing']],
    ['hud', ['/hud']],
    ['zzz-nothing', []],
  ])('%j finds %j', (query, expected) => {
    expect(routes(filterToolGroups(toolsRegistry, query))).toEqual(expected);
  });

  it('blanks alone keep every group in order', () => {
    expect(filterToolGroups(toolsRegistry, '   ')).toBe(toolsRegistry);
  });

  it('drops groups left without tools', () => {
    const titles = filterToolGroups(toolsRegistry, 'skrzyn').map((g) => g.title);
    expect(titles).not.toContain('Zasoby i wdrożenie');
    expect(titles.length).toBeGreaterThan(0);
  });
});

describe('ToolsPage', () => {
  afterEach(cleanup);

  it('shows every group, narrows by search and says when nothing matches', () => {
    render(
      <MemoryRouter>
        <ToolsPage />
      </MemoryRouter>,
    );
    for (const g of toolsRegistry) expect(screen.getByRole('heading', { name: g.title })).toBeTruthy();
    const field = screen.getByPlaceholderText('Szukaj pluginu po nazwie albo opisie...');
    fireEvent.change(field, { target: { value: 'ryb' } });
    const links = screen.getAllByRole('link');
    expect(links.map((a) => a.getAttribute('href'))).toEqual(['/fishing']);
    expect(screen.queryByText('Brak wyników dla tego wyszukiwania.')).toBeNull();
    fireEvent.change(field, { target: { value: 'qqqq' } });
    expect(screen.queryAllByRole('link')).toHaveLength(0);
    expect(screen.getByText('Brak wyników dla tego wyszukiwania.')).toBeTruthy();
  });
});
