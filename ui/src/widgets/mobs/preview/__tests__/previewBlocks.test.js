import { afterEach, describe, expect, it, vi } from 'vitest';
import { loadPreviewBlocks } from '../previewBlocks.js';
import { previewBlockList } from '../terrain.js';

const deps = (answer) => {
  const calls = [];
  return {
    calls,
    prepare: vi.fn(async (v) => { calls.push(['prepare', v]); }),
    assets: vi.fn(async (v, list) => { calls.push(['assets', v, list]); return answer; }),
    makeAtlas: (data) => ({ data, load: vi.fn(async () => { calls.push(['load']); }) }),
  };
};

describe('loadPreviewBlocks', () => {
  afterEach(() => { window.localStorage.clear(); vi.restoreAllMocks(); });
  it('gives null without a chosen version and asks nothing', async () => {
    const d = deps({ blockstates: { stone: {} } });
    expect(await loadPreviewBlocks(undefined, d)).toBeNull();
    expect(await loadPreviewBlocks(null, d)).toBeNull();
    expect(d.calls).toEqual([]);
  });
  it('reads the structure editor\'s version, prepares it and loads the preview blocks', async () => {
    window.localStorage.setItem('structures.version', '1.21.4');
    const d = deps({ blockstates: { stone: {} }, models: {}, textures: {} });
    const atlas = await loadPreviewBlocks(undefined, d);
    expect(d.calls).toEqual([['prepare', '1.21.4'], ['assets', '1.21.4', previewBlockList], ['load']]);
    expect(atlas.data.blockstates).toEqual({ stone: {} });
  });
  it('an unreadable storage counts as no version', async () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => { throw new Error('denied'); });
    expect(await loadPreviewBlocks(undefined, deps({}))).toBeNull();
  });
  it('no block assets give null; a failing command is thrown to the scene', async () => {
    expect(await loadPreviewBlocks('1.20.1', deps({ blockstates: {} }))).toBeNull();
    const d = deps(null);
    d.prepare = vi.fn(async () => { throw new Error('offline'); });
    await expect(loadPreviewBlocks('1.20.1', d)).rejects.toThrow('offline');
  });
});
