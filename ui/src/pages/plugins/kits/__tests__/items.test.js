// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { loadYaml } from '../../framework/yamlIo.js';
import {
  changedItemFiles,
  duplicateItemIds,
  foliageTint,
  iconFrame,
  itemDisplayName,
  itemFileLabel,
  materialList,
  materialTextureCandidates,
  parseCustomItems,
  specialItemIcon,
  tintGreyPixels,
  writeItemsFile,
} from '../items.js';
import { polishItemNames } from '../materials.js';

const T = 'assets/minecraft/textures/';

describe('names', () => {
  it.each([
    ['oak_log', 'Dębowy pień'],
    ['DIAMOND', 'Diament'],
    ['ANGLER_POTTERY_SHERD', 'Odłamek ceramiki „Rybak”'],
    ['FOO_BAR', 'foo bar'],
  ])('%s -> %s', (m, want) => expect(itemDisplayName(m)).toBe(want));

  it('the list is sorted in byte order and matches the names file, which starts with its four comment lines', () => {
    expect([...materialList].sort()).toEqual([...materialList]);
    expect(materialList[0]).toBe('ACACIA_BOAT');
    expect(materialList[materialList.length - 1]).toBe('ZOMBIFIED_PIGLIN_SPAWN_EGG');
    expect(polishItemNames.split('\n').slice(0, 6).map((l) => l.slice(0, 2))).toEqual(['# ', '# ', '# ', '# ', 'na', '']);
  });
});

describe('icon rules', () => {
  it.each([
    ['WAXED_WEATHERED_COPPER_CHEST', `${T}entity/chest/copper_weathered.png`, 14, 15],
    ['CHEST', `${T}entity/chest/normal.png`, 14, 15],
    ['PIGLIN_HEAD', `${T}entity/piglin/piglin.png`, 10, 8],
    ['DRAGON_HEAD', `${T}entity/enderdragon/dragon.png`, 16, 16],
  ])('%s is drawn from %s', (m, texture, w, h) => {
    expect(specialItemIcon(m)).toMatchObject({ texture, width: w, height: h });
  });

  it('draws the hat layer only for the player and zombie heads; a waxed non-chest is not special', () => {
    expect(specialItemIcon('PLAYER_HEAD').rects).toHaveLength(2);
    expect(specialItemIcon('SKELETON_SKULL').rects).toHaveLength(1);
    expect(specialItemIcon('WAXED_COPPER_BLOCK')).toBeNull();
  });

  it.each([
    ['GRASS_BLOCK', ['block/grass_block_side.png', 'item/grass_block.png', 'block/grass_block.png', 'block/grass_block_top.png', 'block/grass_block_front.png', 'block/grass_block_side.png']],
    ['GLASS_PANE', ['item/glass_pane.png', 'block/glass_pane.png', 'block/glass.png', 'block/glass_pane_top.png', 'block/glass_pane_front.png', 'block/glass_pane_side.png']],
    ['CLOCK', ['item/clock.png', 'block/clock.png', 'block/clock_top.png', 'block/clock_front.png', 'block/clock_side.png', 'item/clock_00.png', 'block/clock_00.png']],
  ])('candidates of %s', (m, want) => expect(materialTextureCandidates(m)).toEqual(want.map((p) => T + p)));

  it.each([
    ['GRASS_BLOCK', '#79c05a'],
    ['SPRUCE_LEAVES', '#619961'],
    ['CHERRY_LEAVES', '#59c93c'],
    ['STONE', null],
  ])('tint of %s', (m, want) => expect(foliageTint(m)).toBe(want));

  it('tints grey pixels, leaves coloured ones, and crops a strip to its first frame', () => {
    const grey = new Uint8ClampedArray([200, 200, 200, 255, 9, 1, 2, 0]);
    expect(tintGreyPixels(grey, '#79c05a')).toBe(true);
    expect([...grey.slice(0, 4)]).toEqual([95, 151, 71, 255]);
    const coloured = new Uint8ClampedArray([10, 200, 10, 255]);
    expect(tintGreyPixels(coloured, '#79c05a')).toBe(false);
    expect([...coloured]).toEqual([10, 200, 10, 255]);
    expect(iconFrame(16, 64)).toEqual({ width: 16, height: 16 });
    expect(iconFrame(16, 40)).toEqual({ width: 16, height: 40 });
  });
});

describe('custom items files', () => {
  const item = (over) => ({ id: 'x', file: 'my-items.yml', material: 'STONE', name: '', lore: [], model: '', glint: false, enchants: [], unbreakable: false, ...over });

  it('writes a name with a quote escaped and reads it back the same; an empty file as "items: {}"', () => {
    const it1 = item({ id: 'sword', material: 'DIAMOND_SWORD', name: '&6Miecz "Króla" \\ I', lore: ['&7a', '#b'], model: ' m/x ', glint: true, enchants: [{ name: 'SHARPNESS', level: 5 }], unbreakable: true });
    const text = writeItemsFile([it1]);
    expect(text).toBe(
      '# Katalog itemów - zarządzany przez aplikację (komentarze nie są zachowywane).\n' +
        '# Wydawanie: /@dajcustom <id> [gracz] [ilość]. Przeładowanie: /@reloadcustomitems.\n' +
        'items:\n  sword:\n    material: DIAMOND_SWORD\n    name: "&6Miecz \\"Króla\\" \\\\ I"\n    lore:\n      - "&7a"\n      - "#b"\n' +
        '    model: "m/x"\n    glint: true\n    enchants:\n      sharpness: 5\n    unbreakable: true\n',
    );
    const back = parseCustomItems(loadYaml(text), 'my-items.yml')[0];
    expect(back).toEqual({ ...it1, model: 'm/x', enchants: [{ name: 'sharpness', level: 5 }] });
    expect(writeItemsFile([]).endsWith('items: {}\n')).toBe(true);
  });

  it('reads defaults and drops bad enchantments; reports duplicates once and changed files', () => {
    const [a] = parseCustomItems(loadYaml('items:\n  a:\n    lore: [~, x]\n    enchants: {UNBREAKING: 0, mending: 1, x: abc}\n'), 'f.yml');
    expect(a).toMatchObject({ material: 'STONE', lore: ['~', 'x'], enchants: [{ name: 'mending', level: 1 }] });
    expect(duplicateItemIds([item({ id: 'Sword', file: 'a.yml' }), item({ id: 'sword', file: 'b.yml' }), item({ id: 'SWORD' })])).toEqual(['Sword']);
    const saved = [item({ id: 'a', file: 'a.yml' }), item({ id: 'b', file: 'b.yml' })];
    expect(changedItemFiles([saved[0], { ...saved[1], glint: true }, item({ id: 'c', file: 'c.yml' })], saved)).toEqual(['b.yml', 'c.yml']);
    expect(['my-items.yml', 'FISHING.yml', 'bossy.yml'].map(itemFileLabel)).toEqual(['Moje itemy', 'Łowienie', 'Bossy']);
  });
});
