import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeCore, removeFakeCore } from '../../../api/__tests__/fakeCore.js';
import { allTools } from '../../../kits/toolsRegistry.js';
import EcosystemPage from '../EcosystemPage.jsx';

// The graph library needs a real layout engine; the page is tested with a stand-in that
// exposes its inputs and lets the test click a plugin.
vi.mock('../EcosystemGraph.jsx', () => ({
  default: ({ tree, selectedId, onSelect }) => (
    <div data-testid="graph" data-tree={tree ? tree.hub : ''} data-selected={selectedId ?? ''}>
      {['hud', 'teleport', 'shop', 'core', 'quests'].map((id) => (
        <button key={id} type="button" onClick={() => onSelect(id === selectedId ? null : id)}>
          node:{id}
        </button>
      ))}
    </div>
  ),
}));

let core;
function start(catalog) {
  core = installFakeCore((cmd) => {
    if (cmd === 'shop_catalog') {
      if (catalog instanceof Error) throw 'offline';
      return catalog;
    }
    throw `Command ${cmd} not found`;
  });
  render(
    <MemoryRouter>
      <EcosystemPage />
    </MemoryRouter>,
  );
}
const graph = () => screen.findByTestId('graph');
const node = (id) => fireEvent.click(screen.getByRole('button', { name: `node:${id}` }));

afterEach(() => {
  cleanup();
  removeFakeCore();
});

describe('EcosystemPage', () => {
  it('with the catalogue unavailable the panel falls back to the editor description', async () => {
    start(new Error());
    await graph();
    expect(screen.getByText('Kliknij plugin na mapie, żeby zobaczyć szczegóły i połączenia.')).toBeTruthy();
    node('shop');
    expect(screen.getByRole('heading', { name: 'Sklep' })).toBeTruthy();
    expect(screen.getByText(allTools.find((t) => t.to === '/items').description)).toBeTruthy();
    expect(screen.getByText('Wymaga Core')).toBeTruthy();
    expect(screen.getByText('Nie łączy się bezpośrednio z innymi pluginami - korzysta tylko z Core.')).toBeTruthy();
    expect(screen.getByRole('link', { name: 'Otwórz edytor' }).getAttribute('href')).toBe('/items');
    expect(core.commands('shop_catalog')).toHaveLength(1);
  });

  it('renders a catalogue description as text, never as markup', async () => {
    start({ individualPlugins: [{ id: 'hud', description: '<img src=x onerror="alert(1)"><b>bold</b>' }] });
    await graph();
    await new Promise((r) => setTimeout(r, 0));
    node('hud');
    expect(screen.getByText('<img src=x onerror="alert(1)"><b>bold</b>')).toBeTruthy();
    expect(document.querySelector('.eco-panel img, .eco-panel b')).toBeNull();
  });

  it('lists connections out then in, and a connection selects its plugin', async () => {
    start(null);
    await graph();
    node('hud');
    const panel = document.querySelector('.eco-panel');
    const buttons = [...panel.querySelectorAll('.eco-connection button')].map((b) => b.textContent);
    expect(buttons).toEqual(['→ Rangi', '→ Skyblock']);
    fireEvent.click(screen.getByRole('button', { name: '→ Rangi' }));
    expect(screen.getByRole('heading', { name: 'Rangi' })).toBeTruthy();
    expect([...document.querySelectorAll('.eco-connection button')].map((b) => b.textContent)).toEqual([
      '→ Questy',
      '← Filtr czatu',
      '← HUD i placeholdery',
    ]);
    expect(screen.getByText('Każdy z tych pluginów działa też osobno - połączenie to dodatkowa funkcja, gdy masz oba.')).toBeTruthy();
  });

  it.each([
    ['teleport', 'Działa samodzielnie, bez Core.', false],
    ['core', 'Fundament ekosystemu - wymagają go wszystkie pluginy z plakietką Core. Dostarcza ekonomię, customowe itemy, nagrody i wspólne serwisy.', true],
  ])('%s panel', async (id, text, hasEditor) => {
    start(null);
    await graph();
    node(id);
    expect(screen.getByText(text)).toBeTruthy();
    expect(Boolean(screen.queryByRole('link', { name: 'Otwórz edytor' }))).toBe(hasEditor);
    expect(screen.queryByText('Wymaga Core')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Zamknij' }));
    expect(document.querySelector('.eco-panel')).toBeNull();
  });

  it('the setup filter gives the tree, the setup card and roles; switching back clears the selection', async () => {
    start(null);
    await graph();
    node('hud');
    fireEvent.click(screen.getByRole('button', { name: 'Skyblock' }));
    expect((await graph()).dataset.tree).toBe('skyblock');
    expect((await graph()).dataset.selected).toBe('');
    expect(screen.getByRole('heading', { name: 'Zestaw Skyblock' })).toBeTruthy();
    expect(screen.getByText(
      '12 pluginów, które razem tworzą ten tryb - 5 z nich łączy się ze sobą bezpośrednio (linie na mapie).',
    )).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Skyblock' }).className).toBe('active');
    fireEvent.click(screen.getByRole('button', { name: /^HUD i placeholdery/ }));
    expect((await graph()).dataset.selected).toBe('hud');
    expect(screen.getByText('W zestawie Skyblock')).toBeTruthy();
    expect(screen.getByText('Rozmiar wyspy, członkowie i topka wysp na scoreboardzie.')).toBeTruthy();
    node('quests');
    expect(screen.getByText('Nie należy do zestawu Skyblock.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Wszystkie' }));
    expect((await graph()).dataset.tree).toBe('');
    expect((await graph()).dataset.selected).toBe('');
    expect(screen.getByText('Kliknij plugin na mapie, żeby zobaczyć szczegóły i połączenia.')).toBeTruthy();
  });
});
