// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BlockMap } from '../lib/blockMap.js';

// A small linear congruential sequence in [0, 1).
function random(seed) {
  let a = seed;
  return () => {
    a = (Math.imul(a, 1664525) + 1013904223) >>> 0;
    return a / 4294967296;
  };
}

describe('block map', () => {
  // Keys near each other and far apart (up to 2^48), so that probes run into each other.
  it.each([[1, 64], [2, 5000], [3, 2 ** 47]])('behaves as a Map under mixed edits (seed %i, keys below %d)', (seed, spread) => {
    const rnd = random(seed);
    const ours = new BlockMap();
    const theirs = new Map();
    for (let i = 0; i < 20000; i++) {
      const key = Math.floor(rnd() * Math.min(spread, 3000)) * Math.floor(spread / Math.min(spread, 3000));
      const op = rnd();
      if (op < 0.55) {
        const v = Math.floor(rnd() * 40);
        ours.set(key, v);
        theirs.set(key, v);
      } else if (op < 0.85) {
        expect(ours.delete(key)).toBe(theirs.delete(key));
      } else {
        expect([ours.get(key), ours.has(key)]).toEqual([theirs.get(key), theirs.has(key)]);
      }
      expect(ours.size).toBe(theirs.size);
    }
    expect([...ours]).toEqual([...theirs]);
    expect([...ours.keys()]).toEqual([...theirs.keys()]);
    expect([...ours.values()]).toEqual([...theirs.values()]);
    const seen = [];
    ours.forEach((v, k) => seen.push([k, v]));
    expect(seen).toEqual([...theirs]);
    // A copy with turned values keeps keys and order, and lookups work in it.
    const copy = ours.remapped((v) => v + 100);
    expect([...copy]).toEqual([...theirs].map(([k, v]) => [k, v + 100]));
    for (const k of theirs.keys()) expect(copy.get(k)).toBe(theirs.get(k) + 100);
  });

  it('keys across runs and the whole range; a deleted key stored again goes last', () => {
    const m = new BlockMap(3);
    const keys = [2 ** 40 + 5, 7, 2 ** 47 - 1, 12345];
    keys.forEach((k, i) => m.append(k, i));
    expect(keys.map((k) => m.get(k))).toEqual([0, 1, 2, 3]);
    expect(m.get(8)).toBe(undefined);
    m.delete(7);
    m.set(7, 9);
    expect([...m.keys()]).toEqual([2 ** 40 + 5, 2 ** 47 - 1, 12345, 7]);
    expect(m.remapped((v) => v)).not.toBe(m);
  });
});
