import { describe, expect, it, vi } from 'vitest';
import { createRebuildJob } from '../editor/rebuildJob.js';

describe('the rebuild job while the volume is remapped', () => {
  it('stops a coarse stand-in in the making and shows the view building until the hold ends', () => {
    const coarse = { stop: vi.fn(), drop: vi.fn(), queue: vi.fn() };
    const el = { dataset: {} };
    const setBuilding = vi.fn();
    const job = createRebuildJob({ lib: {}, source: () => ({}), setBuilding, store: {}, grid: {}, coarse, schedule: {}, slices: {}, el, slow: () => true, probe: () => {} });
    job.hold(true);
    expect(coarse.stop).toHaveBeenCalledTimes(1);
    expect([el.dataset.building, setBuilding.mock.calls.at(-1)]).toEqual(['1', [0]]);
    job.hold(false);
    expect(coarse.stop).toHaveBeenCalledTimes(1);
  });
});
