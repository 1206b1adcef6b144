import * as THREE from 'three';
import { describe, expect, test } from 'vitest';
import { buildCuboidGeometry, buildEntityModel, cuboidArrays, extrudedSpriteArrays, makeNearestTexture } from '../meshBuilder.js';
import { entityModelFromTable, entityUvRects } from '../entityModels.js';
import table from '../../../assets/vanillaEntityModels.js';
import { blockModelParts, cameraFrustum, defaultView, isClick, spawnParticles, tickParticle, turnView } from '../viewerMath.js';

const r4 = (a) => [...a].map((v) => Math.round(v * 1e4) / 1e4);

// The texture rectangle [u min, v min, u max, v max] in pixels of each emitted face.
function faceRects(arrays, tw, th) {
  const out = [];
  for (let f = 0; f < arrays.uv.length / 12; f++) {
    const us = []; const vs = [];
    for (let k = 0; k < 6; k++) { us.push(arrays.uv[f * 12 + k * 2] * tw); vs.push((1 - arrays.uv[f * 12 + k * 2 + 1]) * th); }
    out.push(r4([Math.min(...us), Math.min(...vs), Math.max(...us), Math.max(...vs)]));
  }
  return out;
}

describe('cuboid texture layout', () => {
  const cube = { u: [4, 8], f: [0, 0, 0], s: [3, 5, 2] };
  test.each([
    ['box net of w 3, h 5, d 2 at (4, 8), faces in emission order 0, 1, 4, 2, 5, 3', cube, [1, 1],
      [[6, 8, 9, 10], [9, 8, 12, 10], [4, 10, 6, 15], [6, 10, 9, 15], [9, 10, 11, 15], [11, 10, 14, 15]]],
    ['texture scale doubles the net', cube, [2, 1],
      [[8, 8, 14, 10], [14, 8, 20, 10], [4, 10, 8, 15], [8, 10, 14, 15], [14, 10, 18, 15], [18, 10, 24, 15]]],
  ])('%s', (_, c, ts, rects) => {
    expect(faceRects(cuboidArrays([{ ...c, ts }], 64, 32, false), 64, 32)).toEqual(rects);
  });

  test('the corners of face 2 take (u to, v from), (u from, v from), (u from, v to), (u to, v to)', () => {
    const a = cuboidArrays([{ u: [0, 0], f: [0, 0, 0], s: [1, 1, 1], v: [2] }], 16, 16, false);
    // Face 2 (z = z1): corners 1, 0, 3, 2 as triangles (0, 1, 2) and (0, 2, 3).
    expect(r4(a.position)).toEqual([1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0]);
    expect(r4(a.uv)).toEqual(r4([2, 15, 1, 15, 1, 14, 2, 15, 1, 14, 2, 14].map((t, i) => (i % 2 ? t / 16 : t / 16))));
  });

  test.each([
    ['no shading', true, false, [1, 1, 1, 1, 1, 1]],
    ['y up', false, false, [0.5, 1, 0.6, 0.8, 0.6, 0.8]],
    ['flipped (y down)', false, true, [1, 0.5, 0.6, 0.8, 0.6, 0.8]],
  ])('face brightness: %s', (_, noShade, flip, shades) => {
    const a = cuboidArrays([{ u: [0, 0], f: [0, 0, 0], s: [1, 1, 1] }], 16, 16, flip, noShade);
    expect(r4(shades.map((_, f) => a.color[f * 18]))).toEqual(shades);
  });

  test('inflation, mirror, face list and rotation', () => {
    const a = cuboidArrays([{ u: [0, 0], f: [0, 0, 0], s: [2, 2, 2], g: [1, 0, 0], m: 1, v: [4] }], 16, 16, false);
    // Mirrored: x1 is the inflated right edge, so the x = x1 face lies at x = 3.
    expect(a.position.length).toBe(18);
    expect(new Set([0, 3, 6, 9, 12, 15].map((i) => a.position[i]))).toEqual(new Set([3]));
    const q = cuboidArrays([{ u: [0, 0], f: [0, 0, 0], s: [2, 2, 2], q: [1, 90], v: [4] }], 16, 16, false);
    expect(new Set([2, 5, 8, 11, 14, 17].map((i) => Math.round(q.position[i] * 1e6) / 1e6))).toEqual(new Set([2]));
    expect(cuboidArrays([{ u: [0, 0], f: [0, 0, 0], s: [1, 1, 1], v: [] }], 16, 16, false).position.length).toBe(0);
  });

  test('entity UV rectangles: scaled, and a flat cuboid gives only front and back', () => {
    const entity = { layers: [{ t: [32, 32], p: { c: [{ u: [0, 0], f: [0, 0, 0], s: [4, 4, 0] }], k: { a: { c: [{ u: [10, 10], f: [0, 0, 0], s: [1, 2, 1], v: [0, 5] }] } } } }] };
    expect(entityUvRects(entity, 64, 64)).toEqual([[0, 0, 8, 8], [8, 0, 8, 8], [22, 20, 2, 2], [24, 22, 2, 4]]);
  });

  test('three.js objects: one geometry per part, flip turns the model, dispose frees them', () => {
    const geo = buildCuboidGeometry(THREE, [{ u: [0, 0], f: [0, 0, 0], s: [1, 1, 1] }], 16, 16, false);
    expect(geo.getAttribute('position').count).toBe(36);
    const tex = makeNearestTexture(THREE, { width: 1, height: 1 });
    expect([tex.magFilter, tex.minFilter, tex.generateMipmaps, tex.colorSpace]).toEqual([THREE.NearestFilter, THREE.NearestFilter, false, THREE.SRGBColorSpace]);
    const e = entityModelFromTable(table, 'zombie/zombie');
    const built = buildEntityModel(THREE, e, tex);
    const root = built.object.children[0];
    expect(root.scale.toArray()).toEqual([-1, -1, 1]);
    const box = new THREE.Box3().setFromObject(built.object);
    expect(box.getCenter(new THREE.Vector3()).length()).toBeLessThan(1e-6);
    expect(box.getSize(new THREE.Vector3()).length() / 2).toBeLessThanOrEqual(0.95 + 1e-6);
    built.dispose();
  });
});

describe('extruded sprites', () => {
  const px = (w, h, solid) => {
    const a = new Uint8Array(w * h * 4);
    solid.forEach(([x, y]) => { a[(y * w + x) * 4 + 3] = 255; });
    return a;
  };
  test.each([
    ['fully transparent', 2, 2, [], null],
    ['one pixel: front, back and four sides', 2, 2, [[0, 0]], 6],
    ['two neighbours share no side', 2, 2, [[0, 0], [1, 0]], 10],
  ])('%s', (_, w, h, solid, quads) => {
    const a = extrudedSpriteArrays(px(w, h, solid), w, h);
    expect(a && a.position.length / 12).toBe(quads);
  });
  test('pixel size, thickness and brightness', () => {
    const a = extrudedSpriteArrays(px(2, 2, [[0, 0]]), 2, 2);
    expect(r4(a.position.slice(0, 12))).toEqual([-8, 8, 4, 0, 8, 4, 0, 0, 4, -8, 0, 4]);
    expect([a.color[0], a.color[12], a.color[24], a.color[36], a.color[48]]).toEqual([1, 0.8, 0.95, 0.5, 0.65].map((v) => Math.fround(v)));
    // An animation strip: texture v counts over the whole image.
    const strip = extrudedSpriteArrays(px(2, 2, [[0, 0]]), 2, 2, 8);
    expect(r4(strip.uv.slice(0, 8))).toEqual([0, 1, 0.5, 1, 0.5, 0.875, 0, 0.875]);
  });
});

describe('vanilla entity geometry', () => {
  test.each([
    ['zombie_villager/type/desert', 'zombie_villager#main', true],
    ['chest/normal', 'chest#main', false],
    ['chest/normal_left', 'double_chest_left#main', false],
    ['bell/bell_body', 'bell#main', false],
    ['conduit/base', 'conduit#main', false],
    ['decorated_pot/decorated_pot_base', 'decorated_pot#main', false],
    ['banner/creeper', 'banner#main+banner#flag', true],
    ['boat/oak', 'boat/oak#main', true],
    ['chest_boat/oak', 'chest_boat/oak#main', true],
    ['chest_boat/bamboo', 'chest_boat/bamboo#main', true],
    ['breeze/breeze_wind', 'breeze#wind', true],
    ['zombie/drowned', 'drowned#main', true],
    ['somewhere/bee', 'bee#main', true],
    ['allay/other', 'allay#main', true],
    ['spider_eyes', 'spider#eyes', true],
    ['pig/pig_saddle', 'pig#saddle', true],
    ['wolf/wolf_collar', 'wolf#collar', true],
    ['zombie/drowned_outer_layer', 'drowned#outer', true],
  ])('%s draws %s (flip %s)', (path, id, flip) => {
    const e = entityModelFromTable(table, path);
    expect([e.id, e.flip, e.layers.length]).toEqual([id, flip, id.split('+').length]);
  });

  test('unknown paths and listed ids missing from the models give null', () => {
    expect(entityModelFromTable(table, 'nothing/here')).toBeNull();
    expect(entityModelFromTable({ models: { 'a#main': {} }, textures: { x: ['a#main', 'b#main'] } }, 'x')).toBeNull();
  });

  test('the table is consistent: every listed id is a model, every model has a texture size and a root part', () => {
    expect(table.version).toBe('26.3');
    for (const [path, ids] of Object.entries(table.textures)) {
      expect(ids.length, path).toBeGreaterThan(0);
      expect(ids.length, path).toBeLessThanOrEqual(3);
      ids.forEach((id) => expect(table.models[id], `${path} → ${id}`).toBeDefined());
    }
    for (const [id, m] of Object.entries(table.models)) {
      expect(id).toMatch(/^[a-z0-9_/]+#[a-z_]+$/);
      expect(m.t).toHaveLength(2);
      expect(typeof m.p).toBe('object');
    }
  });

  test('every model builds into a finite, non-empty mesh', () => {
    for (const [id, m] of Object.entries(table.models)) {
      const built = buildEntityModel(THREE, { layers: [m], flip: true }, null);
      const box = new THREE.Box3().setFromObject(built.object);
      expect(box.isEmpty(), id).toBe(false);
      expect([...box.min.toArray(), ...box.max.toArray()].every(Number.isFinite), id).toBe(true);
      built.dispose();
    }
  });
});

describe('viewer view and block-model faces', () => {
  test.each([
    [{ flip: true }, (-3 * Math.PI) / 4, 0.35],
    [null, Math.PI / 4, Math.atan(1 / Math.sqrt(2))],
  ])('default view for %j', (entity, yaw, pitch) => expect(defaultView(entity)).toEqual({ yaw, pitch }));

  test.each([
    [3, 0, true], [2, -2, true], [10, 0, false], [0, -5, false],
  ])('a release after (%i, %i) pixels is a click: %s', (dx, dy, click) => expect(isClick(dx, dy)).toBe(click));

  test('drags turn the view; the pitch stops at 1.5 radians', () => {
    expect(turnView({ yaw: 0, pitch: 0 }, 10, -10)).toEqual({ yaw: -0.12, pitch: -0.12 });
    expect(turnView({ yaw: 0, pitch: 0 }, 0, 10000).pitch).toBe(1.5);
    expect(turnView({ yaw: 0, pitch: 0 }, 0, -10000).pitch).toBe(-1.5);
  });

  test.each([
    [200, 100, { left: -2.1, right: 2.1, top: 1.05, bottom: -1.05 }],
    [100, 200, { left: -1.05, right: 1.05, top: 2.1, bottom: -2.1 }],
    [0, 0, { left: -1.05, right: 1.05, top: 1.05, bottom: -1.05 }],
  ])('frustum of %i × %i', (w, h, f) => expect(cameraFrustum(w, h)).toEqual(f));

  test('faces: textures resolved, unloaded skipped, tints, strip frames, origin', () => {
    const model = {
      model: 'grass_block',
      textures: { top: 'minecraft:block/grass_top', side: 'block/oak_leaves', strip: 'block/fire' },
      elements: [
        { from: [0, 0, 0], to: [16, 16, 16], faces: { up: { texture: '#top', tintindex: 0 }, north: { texture: '#side', tintindex: 2 }, south: { texture: '#missing' }, west: { texture: 'minecraft:block/fire' } } },
        { from: [0, 0, 0], to: [16, 16, 16], shade: false, rotation: { origin: [0, 0, 0], axis: 'x', angle: 45 }, faces: { east: { texture: '#strip' } } },
      ],
    };
    const sizes = new Map([['block/grass_top', { width: 16, height: 16 }], ['block/oak_leaves', { width: 16, height: 16 }], ['block/fire', { width: 16, height: 64 }]]);
    const [a, b] = blockModelParts(model, sizes);
    expect(a.parts.map((p) => p.path)).toEqual(['block/grass_top', 'block/oak_leaves', 'block/fire']);
    expect(r4(a.parts[0].color.slice(0, 3))).toEqual(r4([0x91 / 255, 0xbd / 255, 0x59 / 255]));
    // Every tinted face takes the block's colour, whatever its texture.
    expect(r4(a.parts[1].color.slice(0, 3))).toEqual(r4([0.8 * 0x91 / 255, 0.8 * 0xbd / 255, 0.8 * 0x59 / 255]));
    expect(r4(a.parts[2].uv)).toEqual([0, 1, 1, 1, 1, 0.75, 0, 0.75]);
    expect(r4(a.parts[2].color.slice(0, 3))).toEqual([0.6, 0.6, 0.6]);
    expect([b.origin, b.axis, Math.round(b.angle * 1e6) / 1e6]).toEqual([[-8, -8, -8], 'x', Math.round((Math.PI / 4) * 1e6) / 1e6]);
    expect(r4(b.parts[0].color.slice(0, 3))).toEqual([1, 1, 1]);
    expect(r4(b.parts[0].position.slice(0, 3))).toEqual([16, 16, 16]);
  });

  // The texture editor's preview of a block texture draws the model the core finds for it
  // (water_still → water_cauldron_full): the content face carries tint index 0 in each.
  const cauldron = (name, content, block = null) => ({
    model: name,
    block,
    textures: { side: 'block/cauldron_side', content },
    elements: [
      { from: [0, 3, 0], to: [2, 16, 16], faces: { north: { texture: '#side' } } },
      { from: [2, 4, 2], to: [14, 15, 14], faces: { up: { texture: '#content', tintindex: 0 } } },
    ],
  });
  test.each([
    ['water', cauldron('water_cauldron_full', 'block/water_still'), [0x3f / 255, 0x76 / 255, 0xe4 / 255]],
    ['lava', cauldron('lava_cauldron', 'block/lava_still'), [1, 1, 1]],
    ['powder snow', cauldron('powder_snow_cauldron_full', 'block/powder_snow'), [1, 1, 1]],
    ['leaves', cauldron('oak_leaves', 'block/oak_leaves'), [0x77 / 255, 0xab / 255, 0x2f / 255]],
    ['a model without a name', cauldron(undefined, 'block/custom'), [1, 1, 1]],
    ['the block drawing the model', cauldron('e2e_grass', 'block/e2e_grass_top', 'grass_block'), [0x91 / 255, 0xbd / 255, 0x59 / 255]],
    ['the block over the model name', cauldron('water_cauldron_full', 'block/water_still', 'lava_cauldron'), [1, 1, 1]],
  ])('tinted face colour in the preview: %s', (_, model, colour) => {
    const sizes = new Map(Object.values(model.textures).map((p) => [p, { width: 16, height: 16 }]));
    const [side, content] = blockModelParts(model, sizes);
    expect(r4(content.parts[0].color)).toEqual(r4(Array(4).fill(colour).flat()));
    expect(r4(side.parts[0].color.slice(0, 3))).toEqual([0.8, 0.8, 0.8]);
  });

  test('particles: six rising sprites spread over their life, ticking up and fading', () => {
    const em = { id: 'p', frames: ['a', 'b'], origin: [8, 0, 8], size: 2, motion: 'rise' };
    const ps = spawnParticles(em, () => 0.5);
    expect(ps.map((p) => p.age)).toEqual([0, 5, 10, 15, 20, 25]);
    const t = tickParticle(ps[0], em, () => 0.5);
    expect(t).toEqual({ age: 1, position: [0, -8 + 0.35, 0], size: 2, frame: 0, opacity: 1 - 0.6 / 30 });
    expect(spawnParticles({ ...em, motion: 'flicker' })).toHaveLength(1);
  });
});
