import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { removeFakeCore } from '../../../api/__tests__/fakeCore.js';
import ProductPage from '../ProductPage.jsx';
import ShopPage, { shopViewState } from '../ShopPage.jsx';
import { fakeShop, renderAt } from './render.jsx';

const me = { id: 'c1', email: 'ala@example.test' };
const catalog = {
  storeUrl: 'https://store.test',
  categories: [{ id: 'chat', label: 'Czat' }],
  individualPlugins: [
    { id: 'announcer', label: 'Announcer', description: '<b>Ogłoszenia</b> na czacie', category: 'chat', price: 19.99, variantId: 'v/1 a' },
    { id: 'soon', label: 'Soon', description: '', category: null, price: null, variantId: null },
  ],
  packages: [
    {
      id: 'mode-skyblock', label: 'Skyblock', description: 'Pakiet', plugins: ['announcer', 'ghost'],
      price: 99, subscriptionPrice: 29, subscriptionPriceYearly: null,
      variantId: 'v-once', subscriptionVariantId: 'v-month', subscriptionVariantIdYearly: null, mode: true,
    },
    {
      id: 'all', label: 'Wszystko', description: 'Całość', plugins: '*', price: null, subscriptionPrice: null,
      subscriptionPriceYearly: null, variantId: null, subscriptionVariantId: null, subscriptionVariantIdYearly: null, mode: false,
    },
  ],
};

const routes = { shop: ShopPage, 'shop/:kind/:id': ProductPage };
const checkoutUrl = 'https://store.test/checkout/buy/v%2F1%20a?checkout[email]=ala%40example.test';

function start(answers = {}) {
  return fakeShop({
    shop_me: me,
    list_profiles: [],
    shop_catalog: catalog,
    shop_checkout_url: checkoutUrl,
    'plugin:opener|open_url': null,
    ...answers,
  });
}

beforeEach(() => Object.assign(shopViewState, { catalog: null, search: '', activeCategory: null, sortMode: 'name', scrollTop: 0 }));
afterEach(() => {
  cleanup();
  removeFakeCore();
});

const card = (id) => document.querySelector(`[data-product="${id}"]`);

describe('shop page', () => {
  it('cards show one-time prices, remote text as text, and a disabled button without a variant', async () => {
    start();
    renderAt('/shop', routes);
    await screen.findByText('Pakiety pod tryb gry (1)');
    expect(screen.getByText('Pojedyncze pluginy (2)')).toBeTruthy();
    expect(within(card('mode-skyblock')).getByText('99 zł')).toBeTruthy();
    expect(within(card('soon')).getByText('Cena wkrótce')).toBeTruthy();
    const soonBuy = within(card('soon')).getByRole('button', { name: /Kup/ });
    expect(soonBuy.disabled).toBe(true);
    expect(soonBuy.getAttribute('title')).toBe('Wkrótce w sprzedaży');
    expect(card('announcer').querySelector('b')).toBeNull();
    expect(within(card('announcer')).getByText('<b>Ogłoszenia</b> na czacie')).toBeTruthy();
    expect(card('all')).toBeNull();
    expect(within(card('announcer')).getAllByRole('link')[0].getAttribute('href')).toBe('/shop/plugin/announcer');
  });

  it('buying while logged out sends nothing', async () => {
    const core = start({ shop_me: null });
    renderAt('/shop', routes);
    await screen.findByText('Pojedyncze pluginy (2)');
    fireEvent.click(within(card('announcer')).getByRole('button', { name: /Kup/ }));
    await screen.findByText('Zaloguj się najpierw, żeby kupić.');
    expect(core.commands('shop_checkout_url')).toEqual([]);
  });

  it.each([
    ['https address is opened', {}, 'Otworzyliśmy przeglądarkę - dokończ zakup, a potem wróć tutaj.', [checkoutUrl]],
    ['a plain http address is never opened', { shop_checkout_url: 'http://store.test/x' }, 'Adres płatności nie jest adresem https.', []],
    ['a javascript address is never opened', { shop_checkout_url: 'javascript:alert(1)' }, 'Adres płatności nie jest adresem https.', []],
    ['a core failure is shown unchanged', { shop_checkout_url: () => { throw 'Zaloguj się przed zakupem.'; } }, 'Zaloguj się przed zakupem.', []],
    ['an opener failure is shown unchanged', { 'plugin:opener|open_url': () => { throw 'no browser'; } }, 'no browser', [checkoutUrl]],
  ])('checkout: %s', async (_, answers, text, opened) => {
    const core = start(answers);
    renderAt('/shop', routes);
    await screen.findByText('Pojedyncze pluginy (2)');
    await waitFor(() => expect(core.commands('shop_me').length).toBe(1));
    fireEvent.click(within(card('announcer')).getByRole('button', { name: /Kup/ }));
    await screen.findByText(text);
    expect(core.commands('shop_checkout_url')[0].args).toEqual({ variantId: 'v/1 a' });
    expect(core.commands('plugin:opener|open_url').map((c) => c.args.url)).toEqual(opened);
  });

  it('a failed first load shows its error only; a failed return visit keeps the cards', async () => {
    start({ shop_catalog: () => { throw 'HTTP 502 Bad Gateway'; } });
    renderAt('/shop', routes);
    await screen.findByText('HTTP 502 Bad Gateway');
    expect(screen.queryByText('Brak wyników dla tego wyszukiwania/kategorii.')).toBeNull();
    expect(screen.queryByText('Ładowanie...')).toBeNull();
    // Closing the error leaves no claim about results either.
    fireEvent.click(screen.getByTitle('Schowaj komunikat'));
    expect(screen.queryByText('HTTP 502 Bad Gateway')).toBeNull();
    expect(screen.queryByText('Brak wyników dla tego wyszukiwania/kategorii.')).toBeNull();
    cleanup();
    removeFakeCore();
    shopViewState.catalog = catalog;
    shopViewState.search = 'announ';
    start({ shop_catalog: () => { throw 'HTTP 502 Bad Gateway'; } });
    renderAt('/shop', routes);
    await screen.findByText('HTTP 502 Bad Gateway');
    expect(card('announcer')).toBeTruthy();
    expect(card('mode-skyblock')).toBeNull();
    expect(screen.getByRole('searchbox').value).toBe('announ');
    // With the kept catalogue the empty-result line is about the search.
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'nic-takiego' } });
    expect(screen.getByText('Brak wyników dla tego wyszukiwania/kategorii.')).toBeTruthy();
  });

  it('category pills count and filter; the kept state carries the choice', async () => {
    start();
    renderAt('/shop', routes);
    await screen.findByText('Pojedyncze pluginy (2)');
    const pills = [...document.querySelectorAll('.shop-category-pill')].map((b) => b.textContent);
    expect(pills).toEqual(['Wszystkie 3', 'Czat 2']);
    fireEvent.click(screen.getByRole('button', { name: /Czat/ }));
    fireEvent.click(screen.getByRole('button', { name: /Czat/ }));
    expect(screen.getByText('Pojedyncze pluginy (1)')).toBeTruthy();
    expect(shopViewState.activeCategory).toBe('chat');
  });
});

describe('shop page scroll between visits', () => {
  it.each([
    ['a visit from the navigation starts at the top', undefined, 0],
    ['the back link restores the position', { restoreShopScroll: true }, 340],
  ])('%s', async (_, state, top) => {
    start();
    Object.assign(shopViewState, { catalog, scrollTop: 340 });
    function Go() {
      const navigate = useNavigate();
      useEffect(() => navigate('/shop', { state }), []);
      return null;
    }
    renderAt('/start', { ...routes, start: Go });
    await screen.findByText('Pojedyncze pluginy (2)');
    expect(document.querySelector('.content').scrollTop).toBe(top);
  });

  it('a click on the page keeps the scroll position first', async () => {
    start();
    renderAt('/shop', routes);
    await screen.findByText('Pojedyncze pluginy (2)');
    document.querySelector('.content').scrollTop = 123;
    fireEvent.click(screen.getByRole('button', { name: /Czat/ }));
    expect(shopViewState.scrollTop).toBe(123);
  });
});

describe('product page', () => {
  it('a subscription package switches price and variant with the billing choice', async () => {
    const core = start();
    renderAt('/shop/package/mode-skyblock', routes);
    await screen.findByRole('heading', { name: 'Skyblock' });
    expect(screen.getByText('29 zł/mies.')).toBeTruthy();
    const items = [...document.querySelectorAll('.plugin-detail-contents li')].map((li) => li.textContent);
    expect(items).toEqual(['Announcer - <b>Ogłoszenia</b> na czacie']);
    fireEvent.click(screen.getByRole('button', { name: 'Rocznie' }));
    expect(screen.getByText('Cena wkrótce')).toBeTruthy();
    expect(screen.getByRole('button', { name: /Subskrybuj/ }).disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Miesięcznie' }));
    await waitFor(() => expect(core.commands('shop_me').length).toBe(1));
    fireEvent.click(screen.getByRole('button', { name: /Subskrybuj/ }));
    await screen.findByText('Otworzyliśmy przeglądarkę - dokończ zakup, a potem wróć tutaj.');
    expect(core.commands('shop_checkout_url')[0].args).toEqual({ variantId: 'v-month' });
  });

  it('a "*" package says it holds everything; a plugin shows its category, banner and steps', async () => {
    start();
    renderAt('/shop/package/all', routes);
    await screen.findByText('Wszystkie pluginy - obecne i przyszłe.');
    expect(screen.getByRole('button', { name: /Kup/ }).disabled).toBe(true);
    cleanup();
    renderAt('/shop/plugin/announcer', routes);
    await screen.findByRole('heading', { name: 'Announcer' });
    expect(document.querySelector('.plugin-detail-header .badge').textContent).toBe('Czat');
    expect(document.querySelector('.plugin-detail-banner-wrap img')).toBeTruthy();
    expect([...document.querySelectorAll('.plugin-step-number')].map((n) => n.textContent)).toEqual(['Krok 1', 'Krok 2', 'Krok 3']);
    expect(screen.getByRole('link', { name: '← Sklep' }).getAttribute('href')).toBe('/shop');
  });

  it('logged out, the buy message replaces the page until closed', async () => {
    start({ shop_me: null });
    renderAt('/shop/plugin/announcer', routes);
    await screen.findByRole('heading', { name: 'Announcer' });
    fireEvent.click(screen.getByRole('button', { name: /Kup/ }));
    await screen.findByText('Zaloguj się najpierw, żeby kupić.');
    expect(screen.queryByRole('heading', { name: 'Announcer' })).toBeNull();
    fireEvent.click(screen.getByTitle('Schowaj komunikat'));
    expect(screen.getByRole('heading', { name: 'Announcer' })).toBeTruthy();
  });

  it.each([
    ['unknown id', {}, '/shop/plugin/ghost'],
    ['a closed load error', { shop_catalog: () => { throw 'nieznany błąd'; } }, '/shop/plugin/announcer'],
  ])('not found after %s', async (_, answers, path) => {
    start(answers);
    renderAt(path, routes);
    if (answers.shop_catalog) {
      await screen.findByText('nieznany błąd');
      fireEvent.click(screen.getByTitle('Schowaj komunikat'));
    }
    expect(await screen.findByText('Nie znaleziono tej pozycji w katalogu.')).toBeTruthy();
    expect(screen.getByRole('link', { name: '← Sklep' })).toBeTruthy();
  });
});
