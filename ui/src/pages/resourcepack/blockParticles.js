// Particles a block gives off, for the inspector and the 3D preview.

const SMOKE = { particle: 'smoke', origin: [8, 11.5, 8], motion: 'rise', size: 2, tint: 0x4a4a4a };
const torchFlame = (particle) => ({ particle, origin: [8, 11.2, 8], motion: 'flicker', size: 3 });

// First rule whose pattern matches the model's or the texture's name wins. Origins in model units.
export const BLOCK_PARTICLE_RULES = [
  { pattern: /^(wall_)?torch$/, emitters: [torchFlame('flame'), SMOKE] },
  { pattern: /^(wall_)?soul_torch$/, emitters: [torchFlame('soul_fire_flame'), SMOKE] },
  { pattern: /^(wall_)?copper_torch$/, emitters: [torchFlame('copper_fire_flame'), SMOKE] },
  { pattern: /^(wall_)?redstone_torch/, emitters: [{ particle: 'dust', origin: [8, 11.2, 8], motion: 'flicker', size: 2, tint: 0xff2020 }] },
  {
    pattern: /candle/,
    emitters: [
      { particle: 'small_flame', origin: [8, 8, 8], motion: 'flicker', size: 2.5 },
      { particle: 'smoke', origin: [8, 8.5, 8], motion: 'rise', size: 1.8, tint: 0x4a4a4a },
    ],
  },
  { pattern: /^soul_campfire/, emitters: [{ particle: 'campfire_cosy_smoke', origin: [8, 8, 8], motion: 'rise', size: 7 }] },
  {
    pattern: /^campfire/,
    emitters: [
      { particle: 'campfire_cosy_smoke', origin: [8, 8, 8], motion: 'rise', size: 7 },
      { particle: 'lava', origin: [8, 7, 8], motion: 'flicker', size: 2 },
    ],
  },
  { pattern: /^end_rod$/, emitters: [{ particle: 'end_rod', origin: [8, 17, 8], motion: 'rise', size: 2 }] },
  { pattern: /^nether_portal/, emitters: [{ particle: 'portal', origin: [8, 8, 8], motion: 'rise', size: 2.5 }] },
  { pattern: /^enchanting_table$/, emitters: [{ particle: 'enchant', origin: [8, 16, 8], motion: 'rise', size: 2.5 }] },
  { pattern: /^crying_obsidian$/, emitters: [{ particle: 'dripping_obsidian_tear', origin: [8, -0.5, 8], motion: 'flicker', size: 2 }] },
  { pattern: /^spore_blossom$/, emitters: [{ particle: 'falling_spore_blossom', origin: [8, -1, 8], motion: 'flicker', size: 2 }] },
];

// The emitters {id, frames, origin, motion, size, tint} of a block, keeping only the particle
// types the version has (`particles`: the version's [{id, textures}]).
export function blockParticleEmitters(modelName, textureName, particles) {
  const names = [modelName, textureName].filter((n) => typeof n === 'string' && n);
  const rule = BLOCK_PARTICLE_RULES.find((r) => names.some((n) => r.pattern.test(n)));
  if (!rule) return [];
  const byId = new Map((particles ?? []).map((p) => [p.id, p]));
  return rule.emitters.flatMap((e) => {
    const p = byId.get(e.particle);
    if (!p?.textures?.length) return [];
    return [{
      id: e.particle, frames: p.textures.map((t) => `particle/${t}`), origin: [...e.origin], motion: e.motion, size: e.size, tint: e.tint ?? null,
    }];
  });
}
