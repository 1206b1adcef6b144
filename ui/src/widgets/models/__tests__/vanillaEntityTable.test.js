import { existsSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { describe, expect, test } from 'vitest';
import table from '../../../assets/vanillaEntityModels.js';
import { entityModelFor, entityModelFromTable, entityTexturePaths, entityUvRects, loadVanillaEntityModels } from '../entityModels.js';

const cuboids = (part, out = []) => {
  for (const c of part?.c || []) out.push(c);
  for (const child of Object.values(part?.k || {})) cuboids(child, out);
  return out;
};

describe('vanilla entity table integrity', () => {
  test.each([
    ['models', Object.keys(table.models).length, 238],
    ['texture paths', Object.keys(table.textures).length, 735],
  ])('holds %s: %i', (_, actual, expected) => expect(actual).toBe(expected));

  test('texture paths are unique and well-formed paths below textures/entity', () => {
    const paths = Object.keys(table.textures);
    expect(new Set(paths.map((p) => p.toLowerCase())).size).toBe(paths.length);
    for (const p of paths) expect(p).toMatch(/^[a-z0-9_]+(\/[a-z0-9_]+)*$/);
  });

  test('every face rectangle of every model lies inside its texture', () => {
    const outside = [];
    for (const [id, m] of Object.entries(table.models)) {
      const [w, h] = m.t;
      expect(Number.isInteger(w) && Number.isInteger(h) && w > 0 && h > 0, id).toBe(true);
      const rects = entityUvRects({ layers: [m] }, w, h);
      expect(rects.length, id).toBeGreaterThan(0);
      for (const [x, y, rw, rh] of rects) {
        if (x < 0 || y < 0 || x + rw > w || y + rh > h) outside.push(`${id} [${x}, ${y}, ${rw}, ${rh}]`);
      }
    }
    expect(outside).toEqual([]);
  });

  test('every cuboid is well-formed', () => {
    const bad = [];
    for (const [id, m] of Object.entries(table.models)) {
      for (const c of cuboids(m.p)) {
        const nums = [...c.u, ...c.f, ...c.s, ...(Array.isArray(c.g) ? c.g : [c.g || 0])];
        if (c.u.length !== 2 || c.f.length !== 3 || c.s.length !== 3 || !nums.every(Number.isFinite) || c.s.some((n) => n < 0)) bad.push(id);
      }
    }
    expect(bad).toEqual([]);
  });

  test('every texture resolves to its listed models, drawn with one texture size', () => {
    for (const [path, ids] of Object.entries(table.textures)) {
      const e = entityModelFromTable(table, path);
      expect(e?.id, path).toBe(ids.join('+'));
      expect(new Set(e.layers.map((l) => l.t.join('x'))).size, path).toBe(1);
    }
  });

  test.each([
    ['player/slim/alex', 'player_slim#main'],
    ['equipment/humanoid/netherite', 'player#outer_armor'],
    ['equipment/humanoid_leggings/iron', 'player#inner_armor'],
    ['boat/bamboo', 'boat/bamboo#main'],
    ['chest_boat/cherry', 'chest_boat/cherry#main'],
    ['bed/red', 'bed_head#main+bed_foot#main'],
    ['shield/globe', 'shield#main'],
    ['slime/slime', 'slime#main+slime#outer'],
    ['villager/profession/librarian', 'villager#main'],
    ['pig/pig_temperate_baby', 'pig_baby#main'],
    ['cat/cat_tabby_baby', 'cat_baby#main'],
    ['sniffer/snifflet', 'sniffer_baby#main'],
    ['decorated_pot/heart_pottery_pattern', 'decorated_pot#sides'],
  ])('%s draws %s', (path, id) => expect(entityModelFromTable(table, path).id).toBe(id));

  test('the on-demand loader answers the same table to the access functions', async () => {
    expect(await loadVanillaEntityModels()).toBe(await loadVanillaEntityModels());
    expect(await entityTexturePaths()).toHaveLength(735);
    const e = await entityModelFor('wolf/wolf_ashen_tame');
    expect([e.id, e.flip, e.layers[0]]).toEqual(['wolf#main', true, table.models['wolf#main']]);
    expect((await entityModelFor('chest/copper_left')).flip).toBe(false);
  });

  // Facts of the real game: the client assets of every release in the minecraft-assets package,
  // one folder per release with the entity textures below "entity".
  test('every texture path names an entity texture of a real game release', () => {
    const data = path.join(path.dirname(createRequire(import.meta.url).resolve('minecraft-assets/package.json')), 'minecraft-assets', 'data');
    const releases = readdirSync(data).filter((v) => /^\d+(\.\d+)+$/.test(v));
    expect(releases.length).toBeGreaterThan(10);
    const unknown = Object.keys(table.textures)
      .filter((p) => !releases.some((v) => existsSync(path.join(data, v, 'entity', `${p}.png`))));
    expect(unknown).toEqual([]);
  });
});
