// @vitest-environment node
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { shopFromTemplate, shopItemKey, validateShop, writeShopCategory } from '../shopModel.js';
import { builtInShop, defaultShopFor } from '../shopTemplates.js';
import { materialList } from '../../../kits/items.js';

const golden = readFileSync(new URL('./bigShop.golden.yml', import.meta.url), 'utf8');
const materials = new Set(materialList);
const horns = ['ponder', 'sing', 'seek', 'feel', 'admire', 'call', 'yearn', 'dream'].map((k) => `${k}_goat_horn`);

const shops = [
  ['big', shopFromTemplate(builtInShop('big', 'pl'), {})],
  ['small pl', shopFromTemplate(builtInShop('small', 'pl'), {})],
  ['english', shopFromTemplate(defaultShopFor('en'), {})],
];
const allItems = (state) => state.cats.flatMap((c) => [...c.items, ...(c.rotation?.pool ?? [])].map((it) => ({ cat: c.id, it })));
const big = shops[0][1];
const catOf = (id) => big.cats.find((c) => c.id === id);

describe('the full Polish shop', () => {
  it('has the ten categories with their names, icons and item counts', () => {
    const rows = big.cats.map((c) => [c.id, c.name, c.icon.item, c.items.length, c.rotation ? c.rotation.pool.length : null]);
    expect(rows).toEqual([
      ['bloki', '&e&lBloki', 'GRASS_BLOCK', 56, 0],
      ['roslinki', '&e&lRośliny', 'POPPY', 85, null],
      ['drewno', '&e&lDrewno', 'OAK_LOG', 22, null],
      ['mineraly', '&e&lRudy i Minerały', 'DIAMOND', 19, null],
      ['moby', '&e&lDropy z Mobów', 'BONE', 18, null],
      ['narzedzia', '&e&lNarzędzia i Mechanizmy', 'FISHING_ROD', 33, null],
      ['jedzenie', '&e&lJedzenie', 'COOKED_CHICKEN', 17, null],
      ['dekoracje', '&e&lDekoracje', 'PAINTING', 57, null],
      ['kolekcja', '&e&lKolekcja', 'CHEST_MINECART', 0, 53],
      ['spawnery', '&e&lSpawnery', 'SPAWNER', 9, null],
    ]);
    expect(allItems(big)).toHaveLength(369);
  });

  it('writes shop.yml as the stored file', () => {
    expect(builtInShop('big', 'pl')['shop.yml']).toBe(golden);
    expect(builtInShop('big', 'en')['shop.yml']).toBe(golden);
  });

  it('keeps the rotation of the blocks off and draws five collectibles every fourteen days', () => {
    const r = (id) => {
      const { enabled, show, everyDays, announce } = catOf(id).rotation;
      return { enabled, show, everyDays, announce };
    };
    expect(r('bloki')).toEqual({ enabled: false, show: 5, everyDays: 14, announce: true });
    expect(r('kolekcja')).toEqual({ enabled: true, show: 5, everyDays: 14, announce: true });
    for (const it of catOf('kolekcja').rotation.pool) {
      expect(it.buy).toBeGreaterThanOrEqual(5000);
      expect(it.buy).toBeLessThanOrEqual(150000);
      expect(it.sell).toBeNull();
    }
  });

  it('names every material in the "&d&l<name>" style and leaves the custom items unnamed', () => {
    for (const { cat, it } of allItems(big)) {
      if ('custom' in it.ref) expect(it.name, `${cat} ${shopItemKey(it.ref)}`).toBe('');
      else expect(it.name, `${cat} ${it.ref.item}`).toMatch(/^&d&l\S.*\S$/);
    }
  });

  it('sells the generators and the nine spawners as custom items', () => {
    const customs = (id) => catOf(id).items.filter((it) => 'custom' in it.ref).map((it) => it.ref.custom);
    expect(customs('mineraly')).toEqual(['GENERATOR_BRUK_T1', 'GENERATOR_KRUCHY_T1']);
    expect(customs('spawnery')).toHaveLength(9);
    expect(customs('spawnery').every((id) => /^spawner_[a-z_]+$/.test(id))).toBe(true);
    expect(customs('spawnery')[0]).toBe('spawner_zombie');
    expect(customs('spawnery')[8]).toBe('spawner_breeze');
  });

  it('offers every goat horn sound once', () => {
    const found = catOf('kolekcja')
      .rotation.pool.filter((it) => it.ref.item === 'GOAT_HORN')
      .map((it) => it.instrument);
    expect([...found].sort()).toEqual([...horns].sort());
  });

  it.each([
    ['bloki', '{item: COBBLESTONE, buy: 640, amount: 64, sell: 50, sell-amount: 64, name: \'&d&lBruk\'}'],
    ['bloki', "{item: TUFF, buy: 640, amount: 16, sell-amount: 16, name: '&d&lTuf'}"],
    ['moby', "{item: ROTTEN_FLESH, buy: 10, sell: 200, sell-amount: 64, name: '&d&lZgniłe Mięso'}"],
    ['mineraly', '{custom: GENERATOR_BRUK_T1, buy: 8000}'],
    ['spawnery', '{custom: spawner_zombie, buy: 20000}'],
    ['spawnery', '{custom: spawner_breeze, buy: 100000}'],
    ['kolekcja', "{item: MUSIC_DISC_CAT, buy: 20000, name: '&d&lPłyta: Cat'}"],
    ['kolekcja', "{item: GOAT_HORN, buy: 20000, name: '&d&lRóg Kozi: Ponder', instrument: ponder_goat_horn}"],
  ])('writes in %s the row %s', (id, row) => {
    expect(writeShopCategory(catOf(id))).toMatch(new RegExp(`\\n {2,4}- ${row.replace(/[{}()[\]|.*+?^$\\]/g, '\\$&')}\\n`));
  });
});

describe.each(shops)('the built-in shop %s', (_, state) => {
  it('uses only known materials, each once, with positive prices', () => {
    const seen = new Map();
    for (const { cat, it } of allItems(state)) {
      const key = `${shopItemKey(it.ref)}${it.instrument ? `#${it.instrument}` : ''}`;
      const where = `${cat} ${key}`;
      if (!('custom' in it.ref)) expect(materials.has(it.ref.item), where).toBe(true);
      expect(seen.has(key), `${where} also in ${seen.get(key)}`).toBe(false);
      seen.set(key, cat);
      expect(it.buy, where).toBeGreaterThan(0);
      if (it.sell != null) expect(it.sell, where).toBeGreaterThan(0);
      if (it.instrument) expect(horns, where).toContain(it.instrument);
    }
  });

  it('passes the checks before sending without a warning', () => {
    expect(validateShop(state.settings, state.cats)).toEqual([]);
  });
});
