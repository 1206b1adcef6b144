// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  builtInMarket,
  defaultMarketConfig,
  defaultOfferSlots,
  isValidMarketFile,
  parseListings,
  parseMarketYaml,
  placeInMarketSlot,
  resizeMarketWindow,
  slotOccupant,
  swapMarketSlots,
  validateMarket,
  writeMarketYaml,
} from '../marketModel.js';
import { marketTexts } from '../marketTexts.js';

const range = (a, b) => Array.from({ length: b - a + 1 }, (_, i) => a + i);
const goldenDefault = `# Tessarin Market - settings (edited in the Gantrix app). Texts are in lang/en.yml and lang/pl.yml.
limits:
  default: 10
  ranks: {}
min-price: 1
max-price: 10000000
expire-days: 7
mailbox: true
tax:
  enabled: false
  percent: 5
menu:
  title: ''
  background: GRAY_STAINED_GLASS_PANE
  size: 54
  offer-slots:
${[...range(10, 16), ...range(19, 25), ...range(28, 34)].map((n) => `    - ${n}`).join('\n')}
  buttons:
    prev: {slot: 45, material: SPECTRAL_ARROW}
    next: {slot: 53, material: SPECTRAL_ARROW}
    search: {slot: 46, material: OAK_SIGN}
    mine: {slot: 47, material: HOPPER}
    close: {slot: 49, material: BARRIER}
    sort: {slot: 51, material: COMPARATOR}
    mailbox: {slot: 52, material: CHEST}
`;

describe('market.yml', () => {
  it('writes the defaults as the golden file and the empty template without offer slots', () => {
    expect(writeMarketYaml(defaultMarketConfig())).toBe(goldenDefault);
    expect(writeMarketYaml(parseMarketYaml(goldenDefault))).toBe(goldenDefault);
    expect(builtInMarket('empty')['market.yml']).toContain('  offer-slots: []\n');
  });

  it.each([
    ['menu: {size: 50}', (c) => c.size, 54],
    ['menu: {offer-slots: [10, 10, 11, x]}', (c) => c.offerSlots, [10, 11]],
    ['tax-percent: 8', (c) => [c.taxEnabled, c.taxPercent], [true, 8]],
    ['tax-percent: 0', (c) => [c.taxEnabled, c.taxPercent], [false, 0]],
    ['tax: {enabled: true}\ntax-percent: 3', (c) => [c.taxEnabled, c.taxPercent], [true, 3]],
    ['limits: {ranks: {vip: 20, mvp: x}}', (c) => c.rankLimits, [{ rank: 'vip', limit: 20 }, { rank: 'mvp', limit: 1 }]],
    ['menu: {buttons: {prev: {slot: 3}}}', (c) => c.buttons.prev, { slot: 3, material: 'SPECTRAL_ARROW' }],
  ])('%j reads as wanted', (text, pick, want) => expect(pick(parseMarketYaml(text))).toEqual(want));

  it('keeps the old keys in place, the older tax-percent and the unknown tax keys too, and writes ranks lower-cased', () => {
    const c = parseMarketYaml('tax-percent: 8\nextra: 1\nmenu:\n  note: x\n  buttons:\n    prev: {slot: 45, glow: true}\ntax: {enabled: true, percent: 2, old: 1}\n');
    c.rankLimits = [{ rank: ' VIP ', limit: 20 }, { rank: ' ', limit: 5 }];
    const out = writeMarketYaml(c);
    expect(out).toContain('\ntax-percent: 8\nextra: 1\nmenu:\n  note: x\n  buttons:\n    prev: {slot: 45, glow: true, material: SPECTRAL_ARROW}\n');
    expect(out).toContain('tax:\n  enabled: true\n  percent: 2\n  old: 1\nlimits:\n  default: 10\n  ranks:\n    vip: 20\n');
    expect(() => parseMarketYaml('a: [')).toThrow();
  });

  it('checks buttons, offer slots and numbers in order', () => {
    const c = defaultMarketConfig();
    c.buttons.next = { ...c.buttons.next, slot: 45 };
    c.buttons.search = { ...c.buttons.search, slot: 60 };
    c.buttons.mine = { ...c.buttons.mine, slot: 10 };
    Object.assign(c, { defaultLimit: 0, minPrice: 5, maxPrice: 4, taxPercent: 101, expireDays: -1 });
    expect(validateMarket(c)).toEqual([
      'Przyciski „Poprzednia strona” i „Następna strona” są na tym samym polu (45).',
      'Przycisk „Szukaj” stoi poza oknem - nie pokaże się.',
      'Przycisk „Moje oferty” stoi na polu ofert (10) - nie pokaże się.',
      'Limit ofert musi wynosić co najmniej 1.',
      'Ceny: najniższa musi być co najmniej 1 i nie większa od najwyższej.',
      'Podatek musi być od 0 do 100%.',
      'Wygasanie nie może być ujemne (0 = nigdy).',
    ]);
    expect(validateMarket({ ...defaultMarketConfig(), offerSlots: [] })).toEqual(['W oknie nie ma żadnego pola na oferty - gracze nic nie zobaczą.']);
  });

  it('reads listings newest first with defaults, and nothing from a broken file', () => {
    expect(parseListings('listings:\n  a: {price: 5, listed-at: 1}\n  b: {seller-name: Alex, listed-at: 9, type: DIAMOND, amount: 3}\n')).toEqual([
      { id: 'b', seller: 'Alex', price: 0, listedAt: 9, type: 'DIAMOND', amount: 3, name: '' },
      { id: 'a', seller: '?', price: 5, listedAt: 1, type: '', amount: 1, name: '' },
    ]);
    expect(parseListings('listings: [')).toEqual([]);
    expect(parseListings('')).toEqual([]);
  });

  it('validates template files', () => {
    expect(isValidMarketFile({ 'market.yml': 'a: 1' })).toBe(true);
    expect(isValidMarketFile({ 'market.yml': 'a: [' })).toBe(false);
    expect(isValidMarketFile({ 'market.yml': 3 })).toBe(false);
  });

  it('has 62 texts in four groups', () => {
    expect(marketTexts.fields).toHaveLength(62);
    expect(new Set(marketTexts.fields.map((f) => f.group))).toEqual(new Set(['windows', 'offer', 'player', 'admin']));
  });
});

describe('market window', () => {
  it.each([
    [54, [...range(10, 16), ...range(19, 25), ...range(28, 34)]],
    [45, [...range(10, 16), ...range(19, 25)]],
    [36, [...range(10, 16), ...range(19, 25)]],
    [27, range(10, 16)],
    [18, range(0, 17)],
  ])('default offer slots of %j', (size, want) => expect(defaultOfferSlots(size)).toEqual(want));

  it('shrinking to 27 moves the bottom-row buttons by column and resets the offer slots', () => {
    const c = resizeMarketWindow(defaultMarketConfig(), 27);
    expect(Object.fromEntries(Object.entries(c.buttons).map(([k, b]) => [k, b.slot]))).toEqual({ prev: 18, next: 26, search: 19, mine: 20, close: 22, sort: 24, mailbox: 25 });
    expect(c.offerSlots).toEqual(range(10, 16));
  });

  it('a 9-slot window takes the bottom row by column and keeps a button that still fits', () => {
    const c = resizeMarketWindow({ ...defaultMarketConfig(), buttons: { ...defaultMarketConfig().buttons, prev: { slot: 3, material: 'A' } } }, 9);
    expect(Object.values(c.buttons).map((b) => b.slot).sort((a, b) => a - b)).toEqual([1, 2, 3, 4, 6, 7, 8]);
    expect(c.offerSlots).toEqual([0, 5]);
  });

  it.each([
    ['a button onto an offer slot swaps them', (c) => swapMarketSlots(c, 45, 10), { 45: 'offer', 10: 'prev' }],
    ['two buttons swap', (c) => swapMarketSlots(c, 45, 53), { 45: 'next', 53: 'prev' }],
    ['placing a button moves it and sends the old occupant to its place', (c) => placeInMarketSlot(c, 10, 'close'), { 10: 'close', 49: 'offer' }],
    ['placing nothing frees an offer slot', (c) => placeInMarketSlot(c, 10, null), { 10: null }],
    ['placing an offer on a free slot adds it', (c) => placeInMarketSlot(c, 0, 'offer'), { 0: 'offer' }],
  ])('%s', (_, op, want) => {
    const c = op(defaultMarketConfig());
    for (const [slot, who] of Object.entries(want)) expect(slotOccupant(c, Number(slot))).toBe(who);
    expect(c.offerSlots).toEqual([...c.offerSlots].sort((a, b) => a - b));
  });

  it('returns the config unchanged when two offer slots swap', () => {
    const c = defaultMarketConfig();
    expect(swapMarketSlots(c, 10, 11)).toBe(c);
  });
});
