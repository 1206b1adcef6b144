import { describe, expect, it } from 'vitest';
import {
  categoryCounts,
  formatPrice,
  packageCategories,
  packagePriceText,
  packageVariant,
  shopLists,
} from '../catalogView.js';

const plugin = (id, label, extra = {}) => ({ id, label, description: '', category: null, price: null, variantId: null, ...extra });
const pkg = (id, label, extra = {}) => ({
  id,
  label,
  description: '',
  plugins: [],
  price: null,
  subscriptionPrice: null,
  subscriptionPriceYearly: null,
  variantId: null,
  subscriptionVariantId: null,
  subscriptionVariantIdYearly: null,
  mode: true,
  ...extra,
});

const catalog = {
  storeUrl: 'https://store.test',
  categories: [
    { id: 'eco', label: 'Ekonomia' },
    { id: 'chat', label: 'Czat' },
    { id: 'empty', label: 'Pusta' },
  ],
  individualPlugins: [
    plugin('shop', 'Sklep', { category: 'eco', price: 49, description: 'Handel przedmiotami' }),
    plugin('announcer', 'Announcer', { category: 'chat', price: 19.99, description: 'Kolorowe OGŁOSZENIA' }),
    plugin('bank', 'bank', { category: 'eco' }),
    plugin('misc', 'Zegar'),
  ],
  packages: [
    pkg('all', 'Wszystko', { plugins: '*', price: 199 }),
    pkg('mode-skyblock', 'Skyblock', { plugins: ['shop', 'nope', 'misc'], price: 99 }),
    pkg('hidden', 'Ukryty', { plugins: ['announcer'], mode: false, price: 5 }),
  ],
};

const ids = (list) => list.map((e) => e.id);

describe('price texts', () => {
  it.each([
    [null, '', 'Cena wkrótce'],
    [undefined, '/mies.', 'Cena wkrótce'],
    [49, '', '49 zł'],
    [49.5, '', '49.5 zł'],
    [19.99, '/mies.', '19.99 zł/mies.'],
    [1200, '/rok', '1200 zł/rok'],
    [0, '', '0 zł'],
  ])('formatPrice(%s, %j) is %j', (price, suffix, text) => {
    expect(formatPrice(price, suffix)).toBe(text);
  });

  const sub = pkg('sub', 'Sub', {
    price: 300,
    subscriptionPrice: 29,
    subscriptionPriceYearly: null,
    variantId: 'v-once',
    subscriptionVariantId: 'v-month',
    subscriptionVariantIdYearly: null,
  });
  const once = pkg('once', 'Once', { price: 300, variantId: 'v-once', subscriptionVariantId: 'ignored' });
  it.each([
    [sub, 'monthly', '29 zł/mies.', 'v-month'],
    [sub, 'yearly', 'Cena wkrótce', null],
    [once, 'monthly', '300 zł', 'v-once'],
    [once, 'yearly', '300 zł', 'v-once'],
  ])('package %#: price text and variant by billing', (p, billing, text, variant) => {
    expect(packagePriceText(p, billing)).toBe(text);
    expect(packageVariant(p, billing)).toBe(variant);
  });
});

describe('shop lists', () => {
  it('a "*" package belongs to every category; listed ids add only known single plugins with a category', () => {
    expect(packageCategories(catalog.packages[0], catalog)).toEqual(['eco', 'chat', 'empty']);
    expect(packageCategories(catalog.packages[1], catalog)).toEqual(['eco']);
    expect(packageCategories(pkg('x', 'x', { plugins: 'other text' }), catalog)).toEqual([]);
  });

  it.each([
    ['no filter', {}, ['announcer', 'bank', 'shop', 'misc'], ['mode-skyblock', 'all']],
    ['category', { activeCategory: 'eco' }, ['bank', 'shop'], ['mode-skyblock', 'all']],
    ['category only the "*" package covers', { activeCategory: 'empty' }, [], ['all']],
    ['search trimmed and case-blind, label or description', { search: '  ogłosz ' }, ['announcer'], []],
    ['search in package label', { search: 'SKY' }, [], ['mode-skyblock']],
    ['search and category together', { search: 'handel', activeCategory: 'chat' }, [], []],
  ])('%s', (_, opts, plugins, packages) => {
    const lists = shopLists(catalog, opts);
    expect(ids(lists.plugins)).toEqual(plugins);
    expect(ids(lists.packages)).toEqual(packages);
  });

  it.each([
    ['price-asc', ['announcer', 'shop', 'bank', 'misc'], ['mode-skyblock', 'all']],
    ['price-desc', ['shop', 'announcer', 'bank', 'misc'], ['all', 'mode-skyblock']],
  ])('%s puts entries without a price last, in catalogue order', (sortMode, plugins, packages) => {
    const lists = shopLists(catalog, { sortMode });
    expect(ids(lists.plugins)).toEqual(plugins);
    expect(ids(lists.packages)).toEqual(packages);
  });

  it('counts ignore search and selection and skip packages that are not game-mode ones', () => {
    const counts = categoryCounts(catalog);
    expect(Object.fromEntries(counts)).toEqual({ null: 6, eco: 4, chat: 2, empty: 1 });
    const noModes = { ...catalog, packages: catalog.packages.map((p) => ({ ...p, mode: false })) };
    expect(categoryCounts(noModes).get(null)).toBe(4);
    expect(shopLists(noModes).packages).toEqual([]);
  });
});
