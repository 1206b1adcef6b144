import { describe, expect, it } from 'vitest';
import {
  PARTICLE_LABELS, browserCards, effectCards, entryLabel, particleLabel, findSeries, groupVariants, packListing, sampleCards, selectionOfCard, splitSuffixes,
  textureCards, variantLabel,
} from '../textureCards.js';
import { gridLayout, visibleSlots, slotPosition, atlasStyle, poolSize } from '../gridLayout.js';
import { editorKey, faceTextures, mcmetaAfterSave, seriesFrameSize } from '../editLogic.js';

const e = (name, w = 16, h = 16, extra = {}) => ({ name, x: 0, y: 0, width: w, height: h, animated: false, ...extra });
const index = (entries) => ({ atlas_path: '/a.png', atlas_width: 1024, atlas_height: 64, cell: 32, entries, atlasUrl: 'blob:a' });

describe('names', () => {
  it.each([
    ['oak_door_top', 'oak_door', ['top']],
    ['furnace_front_on', 'furnace', ['front', 'on']],
    ['a_top', 'a_top', []],
    ['stone', 'stone', []],
  ])('%s splits into %s %o', (name, base, suffixes) => expect(splitSuffixes(name)).toEqual({ base, suffixes }));
  it('labels variants', () => {
    expect(variantLabel('stone')).toBe('Główna');
    expect(variantLabel('furnace_front_on')).toBe('Przód · włączony');
  });
  it.each([
    ['boat/oak', {}, 'Oak Boat'],
    ['villager/profession/farmer', {}, 'Farmer · zawód wieśniaka'],
    ['villager/profession/farmer', { farmer: 'Rolnik' }, 'Rolnik · zawód wieśniaka'],
    ['compass', { compass: 'Kompas' }, 'Kompas'],
  ])('%s is labelled %s', (path, names, label) => expect(entryLabel(path, names)).toBe(label));
});

describe('series and groups', () => {
  it('makes one series of compass_00 … compass_31, none of a gap or of two', () => {
    const compass = Array.from({ length: 32 }, (_, i) => e(`compass_${String(i).padStart(2, '0')}`));
    const cards = textureCards({
      filter: 'item', categories: [{ id: 'item', count: 36 }], indexes: { item: index([...compass, e('frame_1'), e('frame_3'), e('frame_4'), e('pair_0'), e('pair_1')]) },
      langNames: { compass: 'Kompas' }, overridden: new Set(['item/compass_05']), search: '',
    });
    const seq = cards.filter((c) => c.key.startsWith('seq|'));
    expect(seq.map((c) => [c.key, c.label])).toEqual([['seq|item|compass', 'Kompas · 32']]);
    expect(seq[0].badges.map((b) => b.text)).toEqual(['32 klatki', 'zmienione 1']);
    expect(cards.filter((c) => c.key.startsWith('item|frame_')).length).toBe(3);
    expect(findSeries([e('a_0'), e('a_1'), e('a_2', 32, 32)])).toEqual([]);
  });
  it('orders door variants top before bottom and keeps a group found by a member name', () => {
    expect(groupVariants([e('oak_door_bottom'), e('oak_door_top')])[0].entries.map((x) => x.name)).toEqual(['oak_door_top', 'oak_door_bottom']);
    const cards = textureCards({ filter: 'block', categories: [], indexes: { block: index([e('oak_door_bottom'), e('oak_door_top'), e('stone')]) }, search: 'door_bottom' });
    expect(cards.map((c) => c.key)).toEqual(['grp|block|oak_door']);
  });
  it('merges the block group and the item of one object in "all", block textures first, never deep entity paths', () => {
    const indexes = {
      item: index([e('oak_door')]),
      block: index([e('oak_door_top'), e('oak_door_bottom')]),
      entity: index([e('zombie/oak_door')]),
    };
    const cats = [{ id: 'item', count: 1 }, { id: 'block', count: 2 }, { id: 'entity', count: 1 }];
    const cards = textureCards({ filter: 'all', categories: cats, indexes, langNames: {}, overridden: new Set(), search: '' });
    const multi = cards.find((c) => c.key.startsWith('multi|'));
    expect(multi.key).toBe('multi|oak door');
    expect(multi.members.map((m) => `${m.category}/${m.entry.name}`)).toEqual(['block/oak_door_top', 'block/oak_door_bottom', 'item/oak_door']);
    expect(cards.some((c) => c.key === 'entity|zombie/oak_door')).toBe(true);
    const sel = selectionOfCard(multi.key, cards, indexes, []);
    expect([sel.kind, sel.entry.name, sel.group.length, sel.groupBase]).toEqual(['vanilla', 'oak_door_top', 3, 'multi|oak door']);
  });
});

describe('effects', () => {
  const particles = [{ id: 'flame', textures: ['flame'] }, { id: 'smoke', textures: ['generic_0', 'generic_1'] }, { id: 'poof', textures: ['generic_0'] }];
  it('shows nothing until the particle index is loaded; one texture opens alone, several as a series', () => {
    expect(effectCards({ indexes: {}, particles })).toEqual([]);
    const indexes = { particle: index([e('flame'), e('generic_0'), e('generic_1')]) };
    const cards = effectCards({ indexes, particles });
    expect(cards.map((c) => c.key)).toEqual(['ptype|flame', 'ptype|smoke', 'ptype|poof']);
    expect(cards[1].title).toBe('minecraft:smoke - Pochodnie, zgaszony ogień, spawnery · 2 klatki · tekstura wspólna z innymi efektami');
    expect(selectionOfCard('ptype|flame', cards, indexes, particles).kind).toBe('vanilla');
    expect(selectionOfCard('ptype|smoke', cards, indexes, particles)).toMatchObject({ kind: 'sequence', base: 'smoke' });
  });
});

describe('particle labels', () => {
  const KEYS = `flame small_flame soul_fire_flame copper_fire_flame smoke large_smoke campfire_cosy_smoke campfire_signal_smoke lava
    portal reverse_portal enchant end_rod note heart angry_villager happy_villager crit enchanted_hit witch effect entity_effect
    instant_effect totem_of_undying glow electric_spark wax_on wax_off scrape soul sculk_soul sculk_charge sculk_charge_pop
    sonic_boom explosion explosion_emitter firework flash bubble bubble_pop bubble_column_up snowflake cherry_leaves
    pale_oak_leaves falling_water dripping_water dripping_lava dripping_honey dripping_obsidian_tear spore_blossom_air
    warped_spore crimson_spore ash white_ash dust poof cloud splash rain dolphin nautilus squid_ink glow_squid_ink
    sweep_attack damage_indicator trial_spawner_detection vault_connection gust small_gust infested item_slime item_snowball`.split(/\s+/);
  it('holds exactly the 72 types in order, each with a label and a place', () => {
    expect(KEYS).toHaveLength(72);
    expect(Object.keys(PARTICLE_LABELS)).toEqual(KEYS);
    for (const [id, entry] of Object.entries(PARTICLE_LABELS)) {
      expect(entry, id).toHaveLength(2);
      expect(entry.every((t) => typeof t === 'string' && t.trim() !== '' && t === t.trim()), id).toBe(true);
    }
    expect(new Set(Object.values(PARTICLE_LABELS).map(([l]) => l)).size).toBe(72);
  });
  it.each([
    ['flame', 'Płomień', 'Pochodnie, piece, świece, spawnery'],
    ['enchant', 'Runy zaklinania', 'Stół do zaklinania (litery)'],
    ['dust', 'Pył redstone', 'Redstone (barwiony)'],
    ['sonic_boom', 'Fala dźwiękowa', 'Strażnik (warden)'],
    ['item_snowball', 'Śnieżka', 'Trafienie śnieżką'],
  ])('%s is %s / %s', (id, label, where) => {
    expect(PARTICLE_LABELS[id]).toEqual([label, where]);
    expect(particleLabel(id)).toBe(label);
  });
  it('labels an unknown type by its humanised id, with no place in the title', () => {
    expect(particleLabel('falling_spore_blossom')).toBe('Falling spore blossom');
    const cards = effectCards({ indexes: { particle: index([e('spark')]) }, particles: [{ id: 'custom_spark', textures: ['spark'] }] });
    expect([cards[0].label, cards[0].title]).toEqual(['Custom spark', 'minecraft:custom_spark · 1 tekstura']);
  });
  it.each([
    ['pochodnie, piece', ['flame']],
    ['miedź', ['wax_on']],
    ['WARDEN', ['sonic_boom']],
    ['kolumn', ['bubble_pop', 'bubble_column_up']],
    ['snowball', ['item_snowball']],
    ['nic takiego', []],
  ])('search %s finds %o by id, label or place', (search, ids) => {
    const all = [...KEYS, 'custom_spark'].map((id) => ({ id, textures: ['t'] }));
    const cards = effectCards({ indexes: { particle: index([e('t')]) }, particles: all, search });
    expect(cards.map((c) => c.key.slice('ptype|'.length))).toEqual(ids);
  });
});

describe('pack listing', () => {
  it('finds overrides, items and mobs among the pack paths', () => {
    const r = packListing(['assets/minecraft/textures/block/stone.png', 'assets/tessarin/textures/item/ruby.png',
      'assets/tessarin/textures/entity/golem.png', 'pack.png']);
    expect([...r.overridden]).toEqual(['block/stone']);
    expect(r.items).toEqual(['ruby']);
    expect(r.mobs).toEqual(['golem']);
  });
});

describe('grid layout', () => {
  it.each([
    [900, 10, { columns: 5, card: 168 }],
    [100, 3, { columns: 1, card: 150 }],
    [1280, 5001, { columns: 7, card: 170 }],
  ])('width %d', (w, n, expected) => expect(gridLayout(w, n)).toMatchObject(expected));
  it('builds only rows near the view, three either side', () => {
    const l = gridLayout(900, 5000);
    expect(visibleSlots(l, 0, 700, 5000)).toEqual({ first: 0, end: 5 * 7 });
    const mid = visibleSlots(l, l.pitch * 100, 700, 5000);
    expect(mid.first).toBe(97 * 5);
    expect(visibleSlots(l, l.height, 700, 5000).end).toBe(5000);
    expect(slotPosition(l, 6)).toEqual({ left: 168 + 14, top: l.pitch });
    expect(atlasStyle({ atlasUrl: 'u', atlasWidth: 1024, atlasHeight: 64, cell: 32, x: 64, y: 32 }, 64).backgroundPosition).toBe('-128px -64px');
  });
  // Any scroll position, also between rows, builds no more slots than the pool names apart.
  it.each([[900, 700], [1500, 913], [300, 150]])('the pool of elements covers the built slots (%d × %d)', (w, h) => {
    const l = gridLayout(w, 5000);
    const pool = poolSize(l, h);
    for (let top = 0; top <= l.height; top += l.pitch / 3 + 1) {
      const { first, end } = visibleSlots(l, top, h, 5000);
      expect(end - first).toBeLessThanOrEqual(pool);
    }
  });
});

describe('editing rules', () => {
  it.each([
    [null, { frametime: 2 }, '{\n  "animation": {\n    "frametime": 2\n  }\n}\n'],
    ['{"animation":{"frametime":5},"villager":{"hat":"full"}}', null, '{\n  "villager": {\n    "hat": "full"\n  }\n}\n'],
    ['{"animation":{}}', null, null],
    ['not json', null, null],
  ])('mcmeta %s with %o', (text, anim, out) => expect(mcmetaAfterSave(text, anim)).toBe(out));
  it('takes the top square of a strip as a series frame', () => {
    expect(seriesFrameSize(16, 16)).toEqual({ width: 16, height: 16 });
    expect(seriesFrameSize(16, 64)).toEqual({ width: 16, height: 16 });
    expect(seriesFrameSize(32, 16)).toEqual({ width: 32, height: 16 });
  });
  it('keys the painter by pack and selection', () => {
    expect(editorKey('p', { kind: 'vanilla', category: 'block', entry: { name: 'stone' } })).toBe('p:v:block:stone');
    expect(editorKey('p', { kind: 'new' })).toBe('p:new:0');
  });
  it('labels the face textures of a block model, top first', () => {
    const model = {
      textures: { top: 'minecraft:block/grass_top', side: 'block/grass_side', bottom: 'block/dirt', overlay: 'block/grass_overlay' },
      elements: [
        { faces: { down: { texture: '#bottom' }, up: { texture: '#top' }, north: { texture: '#side' }, south: { texture: '#side' }, east: { texture: '#side' }, west: { texture: '#side' } } },
        { faces: { north: { texture: '#overlay' } } },
      ],
    };
    expect(faceTextures(model)).toEqual([
      { texture: 'block/grass_top', label: 'Góra' },
      { texture: 'block/grass_side', label: 'Boki' },
      { texture: 'block/grass_overlay', label: 'Nakładka' },
      { texture: 'block/dirt', label: 'Dół' },
    ]);
  });
});

describe('animated label', () => {
  // Game textures take the index's flag, which the core decides by the same rule.
  it.each([
    ['no .mcmeta', null, 'blok'],
    ['an .mcmeta without animation', '{"texture": {"mipmap_strategy": "dark_cutout"}}', 'blok'],
    ['an .mcmeta that is not JSON', '{"animation": {', 'blok'],
    ['an animation section', '{"animation": {"frametime": 2}}', 'blok · anim.'],
  ])('a sample texture with %s', (_, mcmeta, badge) => {
    const [card] = sampleCards({ textures: [{ id: 't', name: 'T', desc: '', kind: 'block', mcmeta }], mobs: [] });
    expect(card.badges).toEqual([{ text: badge }]);
  });
});

describe('browser filters', () => {
  const content = {
    categories: [{ id: 'block', count: 1 }], indexes: { block: index([e('stone')]) }, langNames: {}, particles: [], overridden: new Set(),
    items: [{ id: 'ruby', kind: 'handheld', preview: null }], mobs: [{ id: 'golem', name: 'Golem', preview: null }],
    glyphs: [{ id: 'coin', kind: 'chat', width: 8, height: 8, code: 'E000', preview: 'data:x' }, { id: 'bar', kind: 'odd', width: 9, height: 2, code: 'E001', preview: null }],
  };
  const samples = { textures: [{ id: 't', name: 'Tarcza', desc: '', kind: 'block', mcmeta: null }], mobs: [], previews: null };
  it.each([
    ['all', '', ['block|stone']],
    ['custom', '', ['custom|ruby']],
    ['mobs', 'gol', ['mob|golem']],
    ['samples', 'tar', ['sampleitem|t']],
    ['hudgui', ' COI ', ['glyph|coin']],
    ['hudgui', '', ['glyph|coin', 'glyph|bar']],
  ])('%s searched for "%s"', (filter, search, keys) => {
    expect(browserCards(filter, search, content, samples).map((c) => c.key)).toEqual(keys);
  });
  it('titles a glyph with its kind, size and code, an unknown kind by its own name', () => {
    const [coin, bar] = browserCards('hudgui', '', content, samples);
    expect(coin).toMatchObject({ title: 'Ikona w tekście · 8×8 · U+E000', thumb: { src: 'data:x' }, badges: [{ text: 'Ikona w tekście' }] });
    expect(bar).toMatchObject({ title: 'odd · 9×2 · U+E001', thumb: null, badges: [{ text: 'odd' }] });
  });
});
