import { describe, expect, it } from 'vitest';
import { SAMPLES } from '../samples.js';
import { readStructureFile } from '../lib/structureFiles.js';
import { parseBlockState } from '../../../widgets/models/blockState.js';
import { BLOCKS_1_21 } from './fixtures/blocks-1.21.js';

const CASES = [
  ['dom_tudorowski', 'Dom tudorowski'],
  ['samotna_gora', 'Samotna Góra (Erebor)'],
  ['mityczna_arena', 'Mityczna Arena'],
  ['notre_dame', 'Katedra Notre-Dame'],
  ['niebianska_arena', 'Niebiańska Arena'],
  ['dom_wiejski', 'Dom wiejski'],
];

// "~8,7 tys. bloków" states the count rounded to its last digit.
function statedCount(description) {
  const m = /~(\d+(?:,\d+)?) (tys\.|mln) bloków/.exec(description);
  if (!m) return null;
  const [whole, frac = ''] = m[1].split(',');
  const unit = m[2] === 'mln' ? 1e6 : 1e3;
  const step = unit / 10 ** frac.length;
  return { value: Number(`${whole}.${frac || 0}`) * unit, step };
}

// Problems of one state against the game's blocks: unknown id, unknown property or value, a missing property.
function stateProblems(state) {
  const { name, props } = parseBlockState(state);
  const known = BLOCKS_1_21[name];
  if (!known) return [`unknown block ${name}`];
  const out = [];
  for (const [k, value] of Object.entries(props)) {
    if (!(k in known)) out.push(`${state}: no property ${k}`);
    else if (!known[k].split(' ').includes(value)) out.push(`${state}: ${k}=${value}`);
  }
  for (const k of Object.keys(known)) if (!(k in props)) out.push(`${state}: ${k} missing`);
  return out;
}

describe('sample structures', () => {
  it('lists the six samples in order with their ids and names', () => {
    expect(SAMPLES.map((s) => [s.id, s.name])).toEqual(CASES);
  });

  it.each(SAMPLES.map((s) => [s.id, s]))('%s reads, matches its description and uses real blocks', async (id, s) => {
    const read = await readStructureFile(await s.load());
    expect(read.dataVersion).toBe(3953);
    const { world } = read;
    const b = world.bounds();
    const size = [0, 1, 2].map((i) => b.max[i] - b.min[i] + 1);
    const quoted = /(\d+)×(\d+)×(\d+)/.exec(s.description);
    expect(quoted, 'description quotes a size').not.toBeNull();
    expect(size).toEqual(quoted.slice(1).map(Number));
    expect(world.count()).toBeGreaterThanOrEqual(300);
    expect(world.count()).toBeLessThanOrEqual(10_000);
    const count = statedCount(s.description);
    if (count) expect(Math.abs(world.count() - count.value)).toBeLessThanOrEqual(count.step / 2);
    const problems = world.palette.filter((st) => st !== 'air').flatMap(stateProblems);
    expect(problems).toEqual([]);
  });

  it('the known block list holds the game blocks and rejects made-up states', () => {
    expect(Object.keys(BLOCKS_1_21)).toHaveLength(1060);
    expect(stateProblems('oak_stairs[facing=up,half=bottom,shape=straight,waterlogged=false]')).toHaveLength(1);
    expect(stateProblems('oak_log')).toEqual(['oak_log: axis missing']);
    expect(stateProblems('marble_block')).toEqual(['unknown block marble_block']);
    expect(stateProblems('minecraft:stone')).toEqual([]);
  });
});
