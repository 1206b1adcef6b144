import { describe, expect, it } from 'vitest';
import { blockParticleEmitters } from '../blockParticles.js';
import { particleSelection } from '../textureCards.js';

// A version that has every type the rules name, except falling_spore_blossom.
const ALL = ['flame', 'soul_fire_flame', 'copper_fire_flame', 'smoke', 'dust', 'small_flame', 'campfire_cosy_smoke', 'lava',
  'end_rod', 'portal', 'enchant', 'dripping_obsidian_tear'];
const version = ALL.map((id) => ({ id, textures: id === 'smoke' ? ['generic_0', 'generic_1', 'generic_2'] : [id] }));
const SMOKE = { id: 'smoke', frames: ['particle/generic_0', 'particle/generic_1', 'particle/generic_2'], origin: [8, 11.5, 8], motion: 'rise', size: 2, tint: 0x4a4a4a };
const one = (id, origin, motion, size, tint = null) => ({ id, frames: [`particle/${id}`], origin, motion, size, tint });

describe('block particle rules', () => {
  it.each([
    ['torch', 'torch', [one('flame', [8, 11.2, 8], 'flicker', 3), SMOKE]],
    ['wall_torch', 'torch', [one('flame', [8, 11.2, 8], 'flicker', 3), SMOKE]],
    ['soul_torch', 'soul_torch', [one('soul_fire_flame', [8, 11.2, 8], 'flicker', 3), SMOKE]],
    ['wall_copper_torch', 'copper_torch', [one('copper_fire_flame', [8, 11.2, 8], 'flicker', 3), SMOKE]],
    ['redstone_torch_off', 'redstone_torch_off', [one('dust', [8, 11.2, 8], 'flicker', 2, 0xff2020)]],
    ['white_candle_lit', 'white_candle_lit', [one('small_flame', [8, 8, 8], 'flicker', 2.5),
      { ...SMOKE, origin: [8, 8.5, 8], size: 1.8 }]],
    // The texture's name matches where the model's does not.
    ['candle_cake', 'cake_top', [one('small_flame', [8, 8, 8], 'flicker', 2.5), { ...SMOKE, origin: [8, 8.5, 8], size: 1.8 }]],
    [null, 'soul_campfire_log_lit', [one('campfire_cosy_smoke', [8, 8, 8], 'rise', 7)]],
    ['campfire', 'campfire_fire', [one('campfire_cosy_smoke', [8, 8, 8], 'rise', 7), one('lava', [8, 7, 8], 'flicker', 2)]],
    ['end_rod', 'end_rod', [one('end_rod', [8, 17, 8], 'rise', 2)]],
    ['nether_portal_ns', 'nether_portal', [one('portal', [8, 8, 8], 'rise', 2.5)]],
    ['enchanting_table', 'enchanting_table_top', [one('enchant', [8, 16, 8], 'rise', 2.5)]],
    ['crying_obsidian', 'crying_obsidian', [one('dripping_obsidian_tear', [8, -0.5, 8], 'flicker', 2)]],
    // A type the version lacks is left out.
    ['spore_blossom', 'spore_blossom', []],
    // Anchors hold: these are not torches, rods or tables.
    ['torch_holder', 'torchflower', []],
    ['stone', 'stone', []],
    ['enchanting_table_2', 'enchanting_table_side', []],
  ])('model %s, texture %s', (model, texture, emitters) => {
    expect(blockParticleEmitters(model, texture, version)).toEqual(emitters);
  });

  it('keeps only the types the version has', () => {
    expect(blockParticleEmitters('torch', 'torch', [{ id: 'smoke', textures: ['generic_0'] }]).map((e) => e.id)).toEqual(['smoke']);
    expect(blockParticleEmitters('torch', 'torch', [])).toEqual([]);
    expect(blockParticleEmitters('torch', 'torch', undefined)).toEqual([]);
  });

  it('gives every emitter its own origin', () => {
    const [a] = blockParticleEmitters('torch', 'torch', version);
    a.origin[1] = 0;
    expect(blockParticleEmitters('torch', 'torch', version)[0].origin).toEqual([8, 11.2, 8]);
  });
});

describe('opening a particle', () => {
  const index = { entries: ['flame', 'generic_0', 'generic_1'].map((name) => ({ name, width: 8, height: 8 })) };
  it.each([
    [{ id: 'flame', textures: ['flame'] }, { kind: 'vanilla', category: 'particle', entry: index.entries[0] }],
    [{ id: 'smoke', textures: ['generic_0', 'generic_1', 'generic_9'] },
      { kind: 'sequence', category: 'particle', base: 'smoke', particle: 'smoke', entries: [index.entries[1], index.entries[2]] }],
    [{ id: 'gone', textures: ['nope'] }, null],
    [undefined, null],
  ])('%o', (p, sel) => expect(particleSelection(p, index)).toEqual(sel));
  it('opens nothing before the particle index is loaded', () => expect(particleSelection({ id: 'flame', textures: ['flame'] }, undefined)).toBeNull());
});
