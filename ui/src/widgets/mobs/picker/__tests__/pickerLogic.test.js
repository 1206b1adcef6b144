// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import table from '../../../../assets/vanillaEntityModels.js';
import { entityModelFromTable } from '../../../models/entityModels.js';
import {
  chooseBlank, chooseEntity, entityLabel, entityThumb, entriesByName, isPickerExcluded, NO_MODEL, pickerNames, searchKey, searchNames,
} from '../pickerLogic.js';

const offered = pickerNames(Object.keys(table.textures));

describe('offered entities', () => {
  it.each([
    'equipment/humanoid/iron', 'banner/base', 'chest/normal', 'boat/oak', 'chest_boat/oak', 'decorated_pot/decorated_pot_base', 'conduit/cage',
    'bell/bell_body', 'trident/x', 'lead_knot/x', 'minecart/x', 'cushion/x', 'shield/base', 'projectiles/arrow', 'enchantment/glint',
    'horse/horse_markings_white', 'horse/horse_markings_whitedots_baby', 'sheep/sheep_wool', 'sheep/sheep_wool_undercoat', 'sheep/sheep_wool_baby',
    'creeper/creeper_armor', 'wolf/wolf_armor', 'fish/tropical_a_pattern_1', 'fish/tropical_b_pattern_6', 'enderman/enderman_eyes',
    'cat/cat_collar', 'cat/cat_collar_baby', 'pig/pig_saddle', 'slime/slime_outer_layer', 'equipment/horse_body/leather_overlay', 'x/horse_markings',
  ])('never offers %s', (name) => {
    expect(isPickerExcluded(name)).toBe(true);
  });

  it.each(['zombie/zombie', 'zombie/drowned', 'iron_golem/iron_golem', 'horse/horse_white', 'sheep/sheep', 'fish/tropical_a', 'bat', 'trident', 'cat/black', 'lead_knot', 'minecart'])(
    'offers %s', (name) => expect(isPickerExcluded(name)).toBe(false),
  );

  it('lists the geometry table sorted, without any layer or equipment texture', () => {
    expect(offered).toEqual([...offered].sort());
    expect(offered.length).toBeGreaterThan(100);
    expect(offered).toContain('iron_golem/iron_golem');
    expect(offered.filter((n) => /horse_markings|_wool|_armor$|_pattern_\d|^equipment\//.test(n))).toEqual([]);
  });
});

describe('search', () => {
  it.each([
    ['iron golem', (r) => expect(r).toContain('iron_golem/iron_golem')],
    ['  IRON Golem ', (r) => expect(r).toContain('iron_golem/iron_golem')],
    ['Zombie ', (r) => expect(r).toEqual(offered.filter((n) => n.includes('zombie')))],
    ['', (r) => expect(r).toBe(offered)],
    ['   ', (r) => expect(r).toBe(offered)],
    ['nie ma takiego', (r) => expect(r).toEqual([])],
  ])('%j', (q, check) => check(searchNames(offered, q)));

  it('finds more than one zombie and the key turns inner spaces into _', () => {
    expect(searchNames(offered, 'Zombie ').length).toBeGreaterThan(2);
    expect(searchKey(' Wither Skeleton ')).toBe('wither_skeleton');
  });
});

describe('labels', () => {
  it.each([['zombie/drowned', 'Drowned'], ['iron_golem/iron_golem', 'Iron golem'], ['bat', 'Bat'], ['cow/cow_cold_baby', 'Cow cold baby']])('%s → %s', (n, l) => {
    expect(entityLabel(n)).toBe(l);
  });
});

describe('choosing', () => {
  it('a blank model is a new mob named "nowy mob" with no texture', () => {
    const { mob, textureUrl } = chooseBlank();
    expect(mob).toMatchObject({ id: '', name: 'nowy mob' });
    expect(textureUrl).toBeNull();
  });

  it('an entity becomes its converted geometry with its label and own texture', async () => {
    const loadTexture = vi.fn(async () => 'data:image/png;base64,QQ==');
    const modelFor = async (n) => entityModelFromTable(table, n);
    const { mob, textureUrl } = await chooseEntity('iron_golem/iron_golem', { modelFor, loadTexture });
    expect(mob.name).toBe('Iron golem');
    expect(mob.id).toBe('');
    expect(mob.bones.length).toBeGreaterThan(3);
    expect(mob.base).toBe(entityModelFromTable(table, 'iron_golem/iron_golem').id);
    expect(textureUrl).toBe('data:image/png;base64,QQ==');
    expect(loadTexture).toHaveBeenCalledWith('iron_golem/iron_golem');
  });

  it('an entity without geometry is refused before its texture is read', async () => {
    const loadTexture = vi.fn();
    await expect(chooseEntity('nothing', { modelFor: async () => null, loadTexture })).rejects.toThrow(NO_MODEL);
    expect(NO_MODEL).toBe('Ten byt nie ma modelu.');
    expect(loadTexture).not.toHaveBeenCalled();
  });

  it('passes a texture failure on with its text', async () => {
    await expect(chooseEntity('bat', { modelFor: async () => entityModelFromTable(table, 'bat'), loadTexture: async () => { throw new Error('brak pliku'); } }))
      .rejects.toThrow('brak pliku');
  });
});

describe('thumbnails', () => {
  const index = { atlasUrl: 'blob:a', atlas_width: 1024, atlas_height: 512, cell: 64, entries: [{ name: 'bat', x: 128, y: 64 }] };
  it('names the atlas cell of an entity, or none when the index lacks it', () => {
    const byName = entriesByName(index);
    expect(entityThumb(index, byName.get('bat'))).toEqual({ atlasUrl: 'blob:a', cell: 64, x: 128, y: 64 });
    expect(entityThumb(index, byName.get('zombie/zombie'))).toBeNull();
    expect(entityThumb(null, undefined)).toBeNull();
  });
});
