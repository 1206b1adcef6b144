// @vitest-environment node
// Block entities (chest items, sign texts, banner patterns, beds) follow their blocks through the
// editor's edits, transforms, copy and paste, undo and redo, and survive saving and reading back.
import { describe, expect, it } from 'vitest';
import { parseBlockState } from '../../../widgets/models/blockState.js';
import { positionFromKey, positionKey } from '../lib/blockVolume.js';
import { readStructureFile, writeSpongeSchematic, writeStructureNbt } from '../lib/structureFiles.js';
import { EditorModel } from '../editor/editorModel.js';
import { houseSchematic } from './fixtures/house.js';

const atlas = {
  blockNames: ['oak_planks', 'stone', 'chest'],
  has: () => true,
  properties: () => ({}),
  defaultState: (n) => n,
  isFull: (s) => !/fence|pane|sign|banner|torch|chest|bed|door|stairs/.test(s),
};
const N = { x: 0, z: -1 };
const side = (x, y, z) => ({ cell: [x, y, z], normal: [1, 0, 0], frac: [1, 0.5, 0.5], ground: false });
const ground = (x, z) => ({ cell: [x, -1, z], normal: [0, 1, 0], frac: [0.5, 1, 0.5], ground: true });
const click = (m, hit) => { m.pointerDown(hit, {}, N); m.pointerUp(); };

// A text of a tag tree that compares data, not object identity.
const dataText = (map) => JSON.stringify([...map], (k, v) => {
  if (typeof v === 'bigint') return `${v}n`;
  if (ArrayBuffer.isView(v)) return Array.from(v, String);
  if (v instanceof Map) return [...v];
  return v;
});
const nameAt = (world, [x, y, z]) => parseBlockState(world.get(x, y, z)).name;

// "x,y,z block-name data" of every block entity, sorted; every one must sit on a block.
function entitiesOf(world) {
  return [...world.blockEntities].map(([key, map]) => {
    const pos = positionFromKey(key);
    return `${pos.join(',')} ${nameAt(world, pos)} ${dataText(map)}`;
  }).sort();
}
const moved = (list, to) => list.map((line) => {
  const [pos, ...rest] = line.split(' ');
  return [to(pos.split(',').map(Number)).join(','), ...rest].join(' ');
}).sort();

async function open() {
  const house = houseSchematic();
  const { world } = await readStructureFile(house.bytes);
  const m = new EditorModel({ atlas, initial: world, name: 'dom' });
  return { m, house, start: entitiesOf(m.world) };
}

describe('block entities in the editor', () => {
  it('the house fixture holds its chests, signs, banners and beds', async () => {
    const { m, house, start } = await open();
    expect([m.world.count(), start.length]).toEqual([house.blocks, 72]);
    const names = new Set(start.map((l) => l.split(' ')[1]));
    expect([...names].sort()).toEqual(['barrel', 'blue_banner', 'chest', 'furnace', 'oak_sign', 'oak_wall_sign', 'red_bed', 'red_wall_banner']);
  });

  // The house spans x and z 0..24: a quarter turn takes (x, y, z) to (24 - z, y, x), a mirror to (24 - x, y, z).
  const turn = ([x, y, z]) => [24 - z, y, x];
  const mirror = ([x, y, z]) => [24 - x, y, z];
  it.each([
    ['turning the whole structure', (m) => m.rotateAll(), (start) => moved(start, turn)],
    ['mirroring the whole structure', (m) => m.mirrorAll(), (start) => moved(start, mirror)],
    ['turning twice, then mirroring', (m) => { m.rotateAll(); m.rotateAll(); m.mirrorAll(); }, (start) => moved(start, (p) => mirror(turn(turn(p))))],
  ])('%s moves every block entity with its block; undo and redo bring each state back', async (_, act, expected) => {
    const { m, start } = await open();
    const steps = m.past.length;
    act(m);
    const after = entitiesOf(m.world);
    expect(after).toEqual(expected(start));
    while (m.past.length > steps) m.undo();
    expect(entitiesOf(m.world)).toEqual(start);
    while (m.redo());
    expect(entitiesOf(m.world)).toEqual(after);
  });

  it.each([
    ['removing a chest', (m) => { m.tool = 'remove'; click(m, side(7, 3, 18)); }, ['7,3,18']],
    ['removing a bed takes both halves', (m) => { m.tool = 'remove'; click(m, side(7, 8, 7)); }, ['7,8,7', '7,8,8']],
    ['painting a chest with stone', (m) => { m.tool = 'paint'; m.selected = 'stone'; click(m, side(8, 3, 18)); }, ['8,3,18']],
    ['clearing a box of the upper storey', (m) => { m.selection = { min: [6, 8, 6], max: [18, 10, 18] }; m.clearSelection(); }, null],
  ])('%s drops its data, and undo brings it back', async (_, act, gone) => {
    const { m, start } = await open();
    act(m);
    const after = entitiesOf(m.world);
    if (gone) expect(start.filter((l) => !after.includes(l)).map((l) => l.split(' ')[0])).toEqual(gone);
    else expect(after.length).toBeLessThan(start.length - 20);
    m.undo();
    expect(entitiesOf(m.world)).toEqual(start);
    m.redo();
    expect(entitiesOf(m.world)).toEqual(after);
  });

  it('a chest turned to another chest state keeps its items through the edit and its undo', async () => {
    const { m, start } = await open();
    const key = positionKey(7, 3, 18);
    const items = dataText(m.world.blockEntities.get(key));
    m.tool = 'paint';
    m.selected = 'chest[facing=east,type=single,waterlogged=false]';
    click(m, side(7, 3, 18));
    expect(dataText(m.world.blockEntities.get(key))).toBe(items);
    m.undo();
    expect(entitiesOf(m.world)).toEqual(start);
  });

  it('copy and paste carry the block entities of the box; the turned clipboard turns them too', async () => {
    const { m, start } = await open();
    // The upper row of chests and the signs above them: x 7..18, y 8..9, z 18.
    m.selection = { min: [7, 8, 18], max: [18, 9, 18] };
    expect(m.copy()).toBe(true);
    const inBox = start.filter((l) => { const [x, y, z] = l.split(' ')[0].split(',').map(Number); return y >= 8 && y <= 9 && z === 18 && x >= 7 && x <= 18; });
    expect(inBox.length).toBe(18);
    click(m, ground(40, 0));
    const pasted = moved(inBox, ([x, y, z]) => [x - 7 + 40, y - 8, z - 18]);
    expect(entitiesOf(m.world)).toEqual([...start, ...pasted].sort());
    // Pasting twice gives two independent copies of the data.
    click(m, ground(40, 5));
    const a = m.world.blockEntities.get(positionKey(40, 0, 0));
    const b = m.world.blockEntities.get(positionKey(40, 0, 5));
    expect(dataText(a)).toBe(dataText(b));
    expect(a).not.toBe(b);
    m.undo();
    m.undo();
    expect(entitiesOf(m.world)).toEqual(start);
    m.redo();
    expect(entitiesOf(m.world)).toEqual([...start, ...pasted].sort());
    m.turnClipboard();
    click(m, ground(60, 0));
    const turned = entitiesOf(m.world).filter((l) => Number(l.split(',')[0]) === 60);
    expect(turned.length).toBe(18);
  });

  it.each([
    ['schem', writeSpongeSchematic],
    ['nbt', writeStructureNbt],
  ])('after turn, mirror and a paste, a saved .%s reads back with every block entity', async (_, write) => {
    const { m } = await open();
    m.rotateAll();
    m.mirrorAll();
    m.selection = { min: [0, 0, 0], max: [24, 14, 24] };
    m.copy();
    click(m, ground(30, 0));
    const before = entitiesOf(m.world);
    expect(before.length).toBe(144);
    const back = await readStructureFile(await write(m.world, 3953));
    expect(entitiesOf(back.world)).toEqual(before);
    expect(back.world.count()).toBe(m.world.count());
  });
});
