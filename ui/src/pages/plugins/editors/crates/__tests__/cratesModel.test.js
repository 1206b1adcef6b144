// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { crateTemplates, editCratesYaml, readyCratesYaml } from '../crateTemplates.js';
import { cratesLang } from '../cratesLang.js';
import {
  addCrate,
  consoleNameOk,
  currentCratesTemplate,
  defaultHologram,
  emptyCratesFile,
  formatPercent,
  isCratesTemplate,
  newKey,
  openingsPerHit,
  parseCratesTemplateFile,
  parseCratesYaml,
  parsePlacedYaml,
  prizeChance,
  readItemStack,
  rebalancePrizeWeights,
  removeCrate,
  removeKey,
  serializeCratesYaml,
  slugId,
  validateCrates,
  writeItemStack,
} from '../cratesModel.js';
import { editSetupWritten } from './cratesGolden.js';

const ready = () => parseCratesYaml(readyCratesYaml);
const prizes = (...weights) => weights.map((weight) => ({ name: 'p', icon: { item: 'DIRT' }, weight, announce: false, rewards: [] }));

describe('items', () => {
  it.each([
    [{ item: 'DIAMOND', amount: 1 }, { item: 'DIAMOND' }],
    [{ custom: 'X', item: 'STONE', amount: 5 }, { custom: 'X', amount: 5 }],
    ['DIAMOND', { item: 'STONE' }],
    [{ item: null, amount: 'many' }, { item: 'STONE' }],
    [{ custom: null, item: 'DIRT', amount: -2 }, { item: 'DIRT' }],
  ])('reads %j as %j', (v, want) => expect(readItemStack(v)).toEqual(want));

  it.each([
    [{ item: 'COBBLESTONE' }, true, { item: 'COBBLESTONE', amount: 1 }],
    [{ item: 'COBBLESTONE', amount: 1 }, false, { item: 'COBBLESTONE' }],
    [{ custom: 'ruby', amount: 3 }, false, { custom: 'ruby', amount: 3 }],
    [{}, false, { item: 'STONE' }],
  ])('writes %j (forced %s) as %j', (s, force, want) => expect(writeItemStack(s, force)).toEqual(want));
});

describe('crates.yml', () => {
  it('writes the "edit" setup in the fixed key order; a second round trip gives the same text', () => {
    const once = serializeCratesYaml(parseCratesYaml(editCratesYaml));
    expect(once).toBe(editSetupWritten);
    expect(serializeCratesYaml(parseCratesYaml(once))).toBe(once);
  });

  it('reads missing and ill-typed values as their defaults and keeps unknown keys where they were', () => {
    const f = parseCratesYaml(`extra: 1
settings:
  hologram-height: high
  placed-block-from-item: "false"
  animation: {enabled: 0, speed: turbo, background: 5, unknown: x}
keys:
  k1: {lore: [null, 2], item: {custom: gem}}
crates:
  c1:
    name: 7
    keys: [k1, 3]
    hologram-enabled: "false"
    prizes: [{weight: x, announce: "yes"}, 5]
  c2: nothing
`);
    expect(f.settings).toEqual(emptyCratesFile().settings);
    expect(f.keys).toEqual([{ id: 'k1', name: 'k1', lore: ['', '2'], item: { custom: 'gem' } }]);
    expect(f.crates[0]).toMatchObject({ id: 'c1', name: '7', keys: ['k1', '3'], hologramEnabled: true, item: { item: 'STONE' } });
    expect(f.crates[0].prizes).toEqual([
      { name: 'Prize', icon: { item: 'STONE' }, weight: 1, announce: false, rewards: [] },
      { name: 'Prize', icon: { item: 'STONE' }, weight: 1, announce: false, rewards: [] },
    ]);
    expect(f.crates[1]).toMatchObject({ id: 'c2', keys: [], prizes: [] });
    const text = serializeCratesYaml(f);
    expect(text.split('\n')[1]).toBe('extra: 1');
    expect(text).toContain('    background: BLACK_STAINED_GLASS_PANE\n    unknown: x\n    pointer:');
  });

  it('leaves out empty lore, hologram and false announce, writes keys always and hologram-enabled only as false', () => {
    const f = addCrate(emptyCratesFile(), 'a', 'A');
    f.crates[0] = { ...f.crates[0], lore: [], keys: [], hologramEnabled: false };
    const text = serializeCratesYaml(f);
    expect(text).toContain('  a:\n    name: \'&6&lA\'\n    item:\n      item: CHEST\n    keys: []\n    hologram-enabled: false\n    prizes:\n');
    expect(text).not.toContain('announce');
    expect(text).not.toContain('hologram:');
    expect(serializeCratesYaml(parseCratesYaml(text))).toBe(text);
  });

  it('reads a blank text as the empty file and throws on text that is not YAML', () => {
    expect(parseCratesYaml('  \n')).toEqual(emptyCratesFile());
    expect(() => parseCratesYaml('a: [1,\n')).toThrow();
  });

  it('has three built-in setups whose crate weights sum to 100', () => {
    expect(crateTemplates().map((t) => t.id)).toEqual(['ready', 'edit', 'empty']);
    const f = ready();
    expect(f.keys.map((k) => k.id)).toEqual(['basic_key', 'abyss_key', 'darkstar_key', 'universal_key']);
    for (const t of crateTemplates()) for (const c of parseCratesYaml(t.template['crates.yml']).crates) expect(c.prizes.reduce((s, p) => s + p.weight, 0)).toBe(100);
    expect(parseCratesYaml(crateTemplates()[2].template['crates.yml'])).toEqual(emptyCratesFile());
    expect(f.crates[0].prizes[0].rewards).toEqual([{ type: 'item', value: 'DIRT', amount: 16, silent: false, fallback: [] }]);
  });
});

describe('chances', () => {
  it.each([
    [[40, 30, 20, 9, 1], 0, 50, [5000, 2500, 1667, 750, 83]],
    [[5, 5, 5, 5], 0, 100, [9997, 1, 1, 1]],
    [[10, 0, 0], 0, 40, [4000, 3000, 3000]],
    [[10], 0, 30, [10000]],
  ])('weights %j with prize %i set to %d%% become %j', (w, i, pct, want) =>
    expect(rebalancePrizeWeights(prizes(...w), i, pct).map((p) => p.weight)).toEqual(want));

  it('counts negative weights as 0, and all-zero crates as 0 % each', () => {
    const c = { prizes: prizes(-5, 5) };
    expect(prizeChance(c, c.prizes[0])).toBe(0);
    expect(prizeChance(c, c.prizes[1])).toBe(100);
    const z = { prizes: prizes(0, 0) };
    expect(prizeChance(z, z.prizes[0])).toBe(0);
  });

  it.each([
    [2, 50],
    [70, 1],
    [0, null],
    [-1, null],
  ])('once in N for %d%% is %j', (p, n) => expect(openingsPerHit(p)).toBe(n));

  it.each([
    [20, '20'],
    [0.5, '0,5'],
    [33.3333, '33,33'],
    [12.345, '12,35'],
    [1.005, '1,01'],
  ])('formats %d as %s', (n, t) => expect(formatPercent(n)).toBe(t));
});

describe('crate and key operations', () => {
  it('adds a crate with its own key, reusing an existing key of that id', () => {
    const f = addCrate(emptyCratesFile(), 'letnia_skrzynka', 'Letnia Skrzynka');
    expect(f.keys).toEqual([{ id: 'letnia_skrzynka_key', name: '&e&lKlucz: Letnia Skrzynka', lore: ['&7Otwiera: Letnia Skrzynka'], item: { item: 'TRIPWIRE_HOOK' } }]);
    expect(f.crates[0]).toMatchObject({ id: 'letnia_skrzynka', name: '&6&lLetnia Skrzynka', keys: ['letnia_skrzynka_key'], item: { item: 'CHEST' } });
    const again = addCrate({ ...f, crates: [] }, 'letnia_skrzynka', 'Inna');
    expect(again.keys).toEqual(f.keys);
    const id2 = slugId('Letnia Skrzynka', f.crates.map((c) => c.id));
    expect(id2).toBe('letnia_skrzynka_2');
    expect(addCrate(f, id2, 'Letnia Skrzynka').keys.map((k) => k.id)).toEqual(['letnia_skrzynka_key', 'letnia_skrzynka_2_key']);
  });

  it('removing a crate takes only its own unshared key; removing a key unpins it everywhere', () => {
    const f = removeCrate(ready(), 'basic');
    expect(f.keys.map((k) => k.id)).toEqual(['abyss_key', 'darkstar_key', 'universal_key']);
    const shared = ready();
    shared.crates[1] = { ...shared.crates[1], keys: [...shared.crates[1].keys, 'basic_key'] };
    expect(removeCrate(shared, 'basic').keys.map((k) => k.id)).toContain('basic_key');
    const g = removeKey(ready(), 'universal_key');
    expect(g.crates.map((c) => c.keys)).toEqual([['basic_key'], ['abyss_key'], ['darkstar_key']]);
    expect(ready().keys).toHaveLength(4);
  });

  it('warns about crates without prizes, without a working key and prizes that give nothing', () => {
    const f = ready();
    f.crates[0] = { ...f.crates[0], prizes: [], keys: ['ghost'] };
    f.crates[1] = { ...f.crates[1], prizes: [{ ...f.crates[1].prizes[0], rewards: [] }, ...f.crates[1].prizes.slice(1)] };
    expect(validateCrates(f)).toEqual(['Skrzynka „basic” nie ma żadnej wygranej.', 'Skrzynki „basic” nie otwiera żaden klucz.', 'Wygrana 1 w „abyss” nic nie daje graczowi.']);
    expect(validateCrates(ready())).toEqual([]);
  });

  it.each([
    ['Letnia Skrzynka', [], 'letnia_skrzynka'],
    ['&6Żółta!', [], 'zolta'],
    ['Skrzynka', ['skrzynka', 'skrzynka_2'], 'skrzynka_3'],
    ['!!!', [], 'crate'],
    ['Łódź &lVIP', [], 'lodz_vip'],
  ])('slugId(%j, %j) = %s', (name, taken, want) => expect(slugId(name, taken)).toBe(want));

  it('makes a new key from a name with a free id', () =>
    expect(newKey(ready(), 'Basic Key')).toEqual({ id: 'basic_key_2', name: '&e&lBasic Key', lore: [], item: { item: 'TRIPWIRE_HOOK' } }));

  it('gives the default hologram by language', () => {
    expect(defaultHologram({ name: 'N' }, 'pl')).toEqual(['N', '&7Prawy klik z kluczem &8• &7Lewy klik: nagrody']);
    expect(defaultHologram({ name: 'N' }, 'de')[1]).toBe('&7Right-click with a key &8• &7Left-click: rewards');
  });
});

describe('template files, placed crates and texts', () => {
  it.each([
    [JSON.stringify({ 'crates.yml': 'keys: {}\n', other: 1 }), { 'crates.yml': 'keys: {}\n' }],
    [JSON.stringify({ 'crates.yml': 'a: [1,\n' }), null],
    [JSON.stringify({ 'crates.yml': 5 }), null],
    ['[1]', null],
    ['not json', null],
  ])('template file %s -> %j', (text, want) => expect(parseCratesTemplateFile(text)).toEqual(want));

  it('accepts a stored template only with a text', () => {
    expect(isCratesTemplate({ 'crates.yml': '' })).toBe(true);
    expect(isCratesTemplate({ 'crates.yml': 1 })).toBe(false);
    expect(isCratesTemplate(null)).toBe(false);
  });

  it('marks the template the working data matches, the last chosen first', () => {
    const built = crateTemplates();
    const user = [{ id: 'u1', template: { 'crates.yml': editCratesYaml } }];
    expect(currentCratesTemplate(ready(), null, built, user)).toBe('ready');
    expect(currentCratesTemplate(parseCratesYaml(editCratesYaml), 'user:u1', built, user)).toBe('user:u1');
    expect(currentCratesTemplate(parseCratesYaml(editCratesYaml), null, built, user)).toBe('edit');
    expect(currentCratesTemplate(removeCrate(ready(), 'basic'), 'ready', built, user)).toBe(null);
  });

  it('reads the placed crates that have a crate, a world and numeric coordinates', () => {
    const text = 'placed:\n  - {crate: basic, world: world, x: 1, y: 64, z: -3}\n  - {crate: abyss, world: nether, x: "1", y: 2, z: 3}\n  - {crate: null, world: w, x: 1, y: 2, z: 3}\n  - {crate: 5, world: w, x: 1, y: 2, z: 3}\n  - text\n';
    expect(parsePlacedYaml(text)).toEqual([
      { crate: 'basic', world: 'world', x: 1, y: 64, z: -3 },
      { crate: '5', world: 'w', x: 1, y: 2, z: 3 },
    ]);
    expect.soft(parsePlacedYaml('')).toEqual([]);
    expect.soft(parsePlacedYaml('placed: [1,\n')).toEqual([]);
    expect.soft(parsePlacedYaml('placed: {a: 1}\n')).toEqual([]);
  });

  it.each([
    ['world', true],
    ['my world', false],
    ['w\nreload', false],
    ['', false],
  ])('console name %j is accepted: %s', (name, ok) => expect(consoleNameOk(name)).toBe(ok));

  it('has the 30 chat texts in four groups and patches only a changed line', () => {
    expect(cratesLang.fields).toHaveLength(30);
    expect(new Set(cratesLang.fields.map((f) => f.group))).toEqual(new Set(['windows', 'placed', 'player', 'admin']));
    expect(cratesLang.defaults('en')['admin.list']).toBe('&eCrates: &f{crates}\n&eKeys: &f{keys}');
    expect(cratesLang.defaults('pl')['crate.won']).toBe('&aWylosowałeś: {prize}&a!');
    const file = '# mine\ncrate:\n  won: "old"\n  own: "keep"\nother: 1\n';
    expect(cratesLang.patch(file, { 'crate.won': 'new' })).toBe('# mine\ncrate:\n  won: "new"\n  own: "keep"\nother: 1\n');
  });
});
