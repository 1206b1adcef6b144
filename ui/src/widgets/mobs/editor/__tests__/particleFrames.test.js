import { describe, expect, it } from 'vitest';
import { loadParticleFrames, particlesToLoad } from '../particleFrames.js';

const defs = [{ id: 'flame', textures: ['flame'] }, { id: 'snow', textures: ['snow_0', 'snow_1', 'snow_2', 'snow_3'] }];

describe('particle frames for the effects', () => {
  it('asks for each known particle once, however many effects name it', () => {
    const requested = new Set();
    const effects = [{ particle: 'snow' }, { particle: 'nope' }, { particle: 'snow' }, { particle: 'flame' }];
    expect(particlesToLoad(effects, defs, requested).map((d) => d.id)).toEqual(['snow', 'flame']);
    expect(particlesToLoad([...effects, { particle: 'flame' }], defs, requested)).toEqual([]);
    expect(particlesToLoad(undefined, defs, requested)).toEqual([]);
  });

  it('keeps the frames that load, in order, when others are missing, fail or throw at once', async () => {
    const loadTexture = (path) => {
      if (path === 'particle/snow_0') throw new Error('no pack');
      if (path === 'particle/snow_1') return Promise.resolve(null);
      return Promise.resolve(`url:${path}`);
    };
    const loadImage = (url) => (url.endsWith('snow_2') ? Promise.reject(new Error('bad png')) : Promise.resolve(`img:${url}`));
    await expect(loadParticleFrames(defs[1], loadTexture, loadImage)).resolves.toEqual(['img:url:particle/snow_3']);
    await expect(loadParticleFrames({ id: 'bare' }, loadTexture, loadImage)).resolves.toEqual([]);
  });
});
