import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { useState } from 'react';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeCore, removeFakeCore } from '../../../../../api/__tests__/fakeCore.js';
import { ShopCategoriesTab } from '../ShopCategoriesTab.jsx';
import { ShopMenuTab } from '../ShopMenuTab.jsx';
import { parseShopCategory, parseShopYaml } from '../shopModel.js';

let latest;
function Holder({ Tab, initial, ...rest }) {
  const [state, setState] = useState(initial);
  const [chosen, setChosen] = useState(initial.cats[0]?.id ?? null);
  latest = state;
  return (
    <MemoryRouter>
      <Tab state={state} setState={(f) => setState((s) => f(s))} chosen={chosen} setChosen={setChosen} hasProfile picks={{}} onHelp={() => {}} onOpenTexts={() => {}} unsaved={false} onRevert={() => {}} {...rest} />
    </MemoryRouter>
  );
}
const shop = () => ({
  settings: parseShopYaml('categories: [a]\nmenus: {main-menu: {size: 9, layout: [{slot: 0, role: CATEGORY_SLOT}]}}'),
  cats: [parseShopCategory('a', 'name: Alfa\nitems: [{item: DIAMOND, buy: 640, amount: 64, sell: 50, sell-amount: 64}, {custom: spawner_zombie, buy: 5}]'), parseShopCategory('b', 'name: Beta')],
  texts: {},
});
const catalogue = { currency: '$', customIds: [], customMaterials: {}, customNames: {}, spawnersInstalled: false, customItemIds: new Set() };

beforeEach(() => {
  localStorage.clear();
  installFakeCore((cmd) => {
    throw `Command ${cmd} not found`;
  });
});
afterEach(() => {
  cleanup();
  removeFakeCore();
});

describe('categories tab', () => {
  it('marks a category outside the menu and a spawner without its plugin, whose folds lock while moving still works', () => {
    render(<Holder Tab={ShopCategoriesTab} initial={shop()} catalogue={catalogue} saved={null} server={null} />);
    expect(screen.getByTitle('Kategoria działa, ale nie ma swojego kafelka w menu sklepu')).toBeTruthy();
    expect(screen.getByText('nie pokaże się w sklepie').title).toContain('Na serwerze nie ma pluginu Spawnery');
    fireEvent.click(screen.getByText('custom: spawner_zombie'));
    expect(screen.getByText('Ten przedmiot nie działa')).toBeTruthy();
    expect(document.querySelector('fieldset.shop-item-folds').disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Wyżej' }));
    expect(latest.cats[0].items.map((i) => i.ref.custom ?? i.ref.item)).toEqual(['spawner_zombie', 'DIAMOND']);
  });

  it('restores the pack price after clearing and ticking "Da się kupić"', () => {
    render(<Holder Tab={ShopCategoriesTab} initial={shop()} catalogue={catalogue} saved={null} server={null} />);
    fireEvent.click(screen.getAllByText(/kupno 10\$ za szt\./)[0]);
    const buy = screen.getByLabelText(/Da się kupić/);
    fireEvent.click(buy);
    expect(latest.cats[0].items[0].buy).toBeNull();
    fireEvent.click(screen.getByLabelText(/Da się kupić/));
    expect(latest.cats[0].items[0].buy).toBe(640);
  });
});

describe('menu look tab', () => {
  it('places a category outside the menu on a tile, which takes the other out of the menu', () => {
    render(<Holder Tab={ShopMenuTab} initial={shop()} catalogue={catalogue} />);
    const row = [...document.querySelectorAll('.shop-menu-side .shop-cat-row')].find((r) => r.textContent.includes('Beta'));
    expect(row.textContent).toContain('poza menu');
    fireEvent.click(row.querySelector('button'));
    fireEvent.click(document.querySelector('.slot-grid [data-slot="0"]'));
    expect(latest.settings.categoryOrder).toEqual(['b']);
    expect(latest.settings.menus['main-menu'].layout).toEqual([{ slot: 0, role: 'CATEGORY_SLOT' }]);
  });

  it('caps a quantity button at 64 with the note', () => {
    render(<Holder Tab={ShopMenuTab} initial={shop()} catalogue={catalogue} />);
    fireEvent.click(screen.getByRole('button', { name: 'Wybór ilości' }));
    fireEvent.change(screen.getByLabelText('Przycisk 1'), { target: { value: '100' } });
    expect(latest.settings.menus['buy-picker'].layout[0].amount).toBe(64);
    expect(screen.getByText('Najwięcej można 64 szt. (pełny stack) - ustawiono 64.')).toBeTruthy();
  });
});

describe('template files', () => {
  it.each([
    ['/home/u/Pulpit/Mój sklep - szablon sklepu.JSON', ' - szablon sklepu', 'Mój sklep'],
    ['C:\\x\\Event - szablon sklepu.txt', ' - szablon sklepu', 'Event'],
    ['/a/inny.json', ' - szablon sklepu', 'inny'],
    ['/a/Targ - szablon targu.txt', ' - szablon targu', 'Targ'],
  ])('%s is offered as %j', async (path, suffix, want) => {
    const { templateFileLabel } = await import('../../../framework/userTemplates.js');
    expect(templateFileLabel(path, suffix)).toBe(want);
  });
});
