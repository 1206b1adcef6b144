// @vitest-environment node
// Every workbench editor writes the loaded file back with its own keys replaced: keys it does not
// model keep their values and places at every level, and what the user removed stays removed.
import { describe, expect, it } from 'vitest';
import { loadYaml } from '../../framework/yamlIo.js';
import { parseCratesYaml, removeCrate, serializeCratesYaml } from '../crates/cratesModel.js';
import { parseQuestsYaml, removeCategory, serializeQuestsYaml, writeQuestSounds } from '../quests/questsModel.js';
import { parseShopCategory, parseShopYaml, writeShopCategory, writeShopYaml } from '../shop/shopModel.js';
import { parseMarketYaml, writeMarketYaml } from '../market/marketModel.js';
import { changeSlotButtons, parseServerMenu, removeMenuSlot, writeServerMenu } from '../serverMenuModel.js';

const crates = `settings:
  hologram-height: 0.6
  glow-radius: 3
  animation:
    enabled: true
    volume: 0.5
    speed: fast
debug: false
keys:
  basic_key:
    name: Klucz
    glow: true
    item: {item: TRIPWIRE_HOOK, model: 7}
crates:
  basic:
    name: Skrzynka
    permission: crates.basic
    lore: [Stara linia]
    item: {item: CHEST}
    keys: [basic_key]
    prizes:
      - {name: A, note: first, icon: {item: DIRT}, weight: 50, rewards: [{item: DIRT}]}
      - {name: B, note: second, icon: {item: DIAMOND, glint: true}, weight: 50, rewards: [{money: 5, x-reward: 1, silent: true}]}
  old:
    name: Stara
    permission: crates.old
    keys: []
    prizes: []
`;

const quests = `debug: false
settings:
  filler: {item: GLASS}
  sounds: {complete: ding, volume: 2}
  menu-rows: 6
  icons: {available: {item: RED_DYE}, glow: true}
main-menu:
  rows: 6
  layout:
    - {slot: 4, role: CATEGORY_SLOT, glint: true}
categories:
  mining:
    permission: quests.mining
    name: Kopalnia
    look: {filler: {item: STONE}, sparkle: 1}
    quests:
      - {id: 1, note: one, title: Węgiel, requirement: {type: items, consume: false, items: [{item: COAL, x-req: 2}]}, rewards: [{money: 5, x-reward: r}]}
      - {id: 2, note: two, title: Żelazo, rewards: [{money: 9}]}
  farming:
    name: Farma
    hidden: true
    quests: []
  caves:
    name: Jaskinie
    secret: true
    look: {filler: {item: DIRT}, sparkle: 2}
titles: {t1: x}
`;

const shop = `price-rounding: cents
debug: false
dynamic-prices:
  enabled: true
  curve: soft
  cycle-minutes: 60
rank-bonuses:
  vip: {buy-discount: 5, note: yes, sell-bonus: 1}
  mvp: {buy-discount: 9, note: gone}
menus:
  buy-picker:
    title: Ile?
    size: 27
    layout:
      - {slot: 13, glow: true, role: AMOUNT_SLOT, amount: 16}
`;

const category = `name: Rudy
permission: shop.ores
icon: IRON_ORE
items:
  - {item: COAL, note: gone, buy: 10}
  - {item: IRON_INGOT, glow: true, buy: 20, sell: 5}
rotation:
  enabled: true
  seed: 4
  show: 2
  pool: []
layout:
  title: Rudy
  size: 27
  layout:
    - {slot: 10, role: ITEM_SLOT, glint: true}
`;

const market = `min-price: 1
debug: false
limits:
  default: 10
  cooldown: 5
  ranks: {vip: 20, mvp: 30}
tax:
  enabled: true
  round: up
  percent: 5
menu:
  title: Targ
  sound: click
  buttons:
    prev: {slot: 45, glow: true, material: ARROW}
`;

const menu = `size: 27
debug: false
buttons:
  - {slot: 10, item: EMERALD, glow: true, name: Sklep, command: sklep}
  - {slot: 12, item: GOLD_INGOT, glow: false, name: Targ, command: targ}
background: GRAY_STAINED_GLASS_PANE
`;

const setCrate = (f, id, patch) => ({ ...f, crates: f.crates.map((c) => (c.id === id ? { ...c, ...patch(c) } : c)) });
const setCategory = (f, id, patch) => ({ ...f, categories: f.categories.map((c) => (c.id === id ? { ...c, ...patch(c) } : c)) });

// Each row: the loaded text, parse, edit, write; `kept` [path, value] pairs that must survive,
// `places` pairs of [loaded path, written path] of maps whose keys must keep their order,
// `changed` [path, value] pairs the edit made and `gone` paths it removed.
const rows = [
  {
    file: 'crates.yml',
    text: crates,
    parse: parseCratesYaml,
    write: serializeCratesYaml,
    edit: (f) => {
      const g = removeCrate(setCrate(f, 'basic', (c) => ({ name: 'Nowa', lore: [], prizes: c.prizes.slice(1) })), 'old');
      return { ...g, settings: { ...g.settings, hologramHeight: 1.5, animation: { ...g.settings.animation, speed: 'slow' } } };
    },
    kept: [
      ['debug', false],
      ['settings.glow-radius', 3],
      ['settings.animation.volume', 0.5],
      ['keys.basic_key.glow', true],
      ['keys.basic_key.item.model', 7],
      ['crates.basic.permission', 'crates.basic'],
      ['crates.basic.prizes.0.note', 'second'],
      ['crates.basic.prizes.0.icon.glint', true],
      ['crates.basic.prizes.0.rewards.0.x-reward', 1],
    ],
    places: [
      ['', ''],
      ['settings', 'settings'],
      ['settings.animation', 'settings.animation'],
      ['keys.basic_key', 'keys.basic_key'],
      ['crates.basic', 'crates.basic'],
      ['crates.basic.prizes.1', 'crates.basic.prizes.0'],
      ['crates.basic.prizes.1.rewards.0', 'crates.basic.prizes.0.rewards.0'],
    ],
    changed: [
      ['crates.basic.name', 'Nowa'],
      ['settings.hologram-height', 1.5],
      ['settings.animation.speed', 'slow'],
      ['crates.basic.prizes.0.name', 'B'],
    ],
    gone: ['crates.old', 'crates.basic.prizes.1', 'crates.basic.lore'],
  },
  {
    file: 'quests.yml',
    text: quests,
    parse: parseQuestsYaml,
    write: serializeQuestsYaml,
    edit: (f) =>
      removeCategory(
        setCategory(setCategory(writeQuestSounds(f, { complete: 'dong', deny: '' }), 'caves', () => ({ look: null })), 'mining', (c) => ({
          name: 'Górnictwo',
          quests: c.quests.filter((q) => q.id !== 2),
        })),
        'farming',
      ),
    kept: [
      ['debug', false],
      ['settings.menu-rows', 6],
      ['settings.sounds.volume', 2],
      ['settings.icons.glow', true],
      ['main-menu.rows', 6],
      ['main-menu.layout.0.glint', true],
      ['categories.mining.permission', 'quests.mining'],
      ['categories.mining.look.sparkle', 1],
      ['categories.mining.quests.0.note', 'one'],
      ['categories.mining.quests.0.requirement.consume', false],
      ['categories.mining.quests.0.requirement.items.0.x-req', 2],
      ['categories.mining.quests.0.rewards.0.x-reward', 'r'],
      ['categories.caves.secret', true],
    ],
    places: [
      ['', ''],
      ['settings', 'settings'],
      ['settings.sounds', 'settings.sounds'],
      ['settings.icons', 'settings.icons'],
      ['main-menu', 'main-menu'],
      ['main-menu.layout.0', 'main-menu.layout.0'],
      ['categories.mining', 'categories.mining'],
      ['categories.mining.look', 'categories.mining.look'],
      ['categories.mining.quests.0', 'categories.mining.quests.0'],
      ['categories.mining.quests.0.requirement', 'categories.mining.quests.0.requirement'],
      ['categories.mining.quests.0.requirement.items.0', 'categories.mining.quests.0.requirement.items.0'],
      ['categories.mining.quests.0.rewards.0', 'categories.mining.quests.0.rewards.0'],
    ],
    changed: [
      ['categories.mining.name', 'Górnictwo'],
      ['category-order', ['mining', 'caves']],
      ['settings.sounds.complete', 'dong'],
    ],
    gone: ['categories.farming', 'categories.mining.quests.1', 'categories.caves.look'],
  },
  {
    file: 'shop.yml',
    text: shop,
    parse: parseShopYaml,
    write: writeShopYaml,
    edit: (s) => ({ ...s, rounding: 'whole', rankBonuses: s.rankBonuses.filter((r) => r.rank !== 'mvp') }),
    kept: [
      ['debug', false],
      ['dynamic-prices.curve', 'soft'],
      ['rank-bonuses.vip.note', 'yes'],
      ['menus.buy-picker.title', 'Ile?'],
      ['menus.buy-picker.layout.0.glow', true],
    ],
    places: [
      ['', ''],
      ['dynamic-prices', 'dynamic-prices'],
      ['rank-bonuses.vip', 'rank-bonuses.vip'],
      ['menus.buy-picker', 'menus.buy-picker'],
      ['menus.buy-picker.layout.0', 'menus.buy-picker.layout.0'],
    ],
    changed: [['price-rounding', 'whole']],
    gone: ['rank-bonuses.mvp'],
  },
  {
    file: 'categories/rudy.yml',
    text: category,
    parse: (text) => parseShopCategory('rudy', text),
    write: writeShopCategory,
    edit: (c) => ({ ...c, items: c.items.slice(1).map((it) => ({ ...it, buy: 25 })) }),
    kept: [
      ['permission', 'shop.ores'],
      ['items.0.glow', true],
      ['rotation.seed', 4],
      ['layout.title', 'Rudy'],
      ['layout.layout.0.glint', true],
    ],
    places: [
      ['', ''],
      ['items.1', 'items.0'],
      ['rotation', 'rotation'],
      ['layout', 'layout'],
      ['layout.layout.0', 'layout.layout.0'],
    ],
    changed: [['items.0.buy', 25]],
    gone: ['items.1'],
  },
  {
    file: 'market.yml',
    text: market,
    parse: parseMarketYaml,
    write: writeMarketYaml,
    edit: (c) => ({ ...c, taxPercent: 7, rankLimits: c.rankLimits.filter((r) => r.rank !== 'mvp') }),
    kept: [
      ['debug', false],
      ['limits.cooldown', 5],
      ['tax.round', 'up'],
      ['menu.sound', 'click'],
      ['menu.buttons.prev.glow', true],
    ],
    places: [
      ['', ''],
      ['limits', 'limits'],
      ['tax', 'tax'],
      ['menu', 'menu'],
      ['menu.buttons.prev', 'menu.buttons.prev'],
    ],
    changed: [['tax.percent', 7]],
    gone: ['limits.ranks.mvp'],
  },
  {
    file: 'menu.yml',
    text: menu,
    parse: parseServerMenu,
    write: writeServerMenu,
    edit: (m) => removeMenuSlot(changeSlotButtons(m, 12, { name: 'Rynek' }), 10),
    kept: [
      ['debug', false],
      ['buttons.0.glow', false],
    ],
    places: [
      ['', ''],
      ['buttons.1', 'buttons.0'],
    ],
    changed: [['buttons.0.name', 'Rynek']],
    gone: ['buttons.1'],
  },
];

const at = (doc, path) => (path === '' ? doc : path.split('.').reduce((v, k) => (v == null ? undefined : v[k]), doc));

describe('keys an editor does not know', () => {
  it.each(rows)('$file keeps them in their places through an edit', ({ text, parse, edit, write, kept, places, changed, gone }) => {
    const loaded = loadYaml(text);
    const written = loadYaml(write(edit(parse(text))));
    for (const [path, value] of kept) expect.soft(at(written, path), path).toEqual(value);
    for (const [from, to] of places) {
      const before = Object.keys(at(loaded, from));
      const after = Object.keys(at(written, to) ?? {});
      // The loaded keys that are still there keep their order; the keys the file lacked follow.
      expect.soft(after, `${from || 'top'} -> ${to || 'top'}`).toEqual([...before.filter((k) => after.includes(k)), ...after.filter((k) => !before.includes(k))]);
    }
    for (const [path, value] of changed) expect.soft(at(written, path), path).toEqual(value);
    for (const path of gone) expect.soft(at(written, path), path).toBeUndefined();
  });
});
