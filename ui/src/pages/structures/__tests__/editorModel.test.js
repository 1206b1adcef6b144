// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BlockVolume, positionKey } from '../lib/blockVolume.js';
import { nbtTag } from '../lib/nbt.js';
import { sectionKeyOf, sectionsAround } from '../editor/sectionMesh.js';
import { EditorModel, boxCellsOf, MAX_HISTORY } from '../editor/editorModel.js';
import { countText, paletteList, sizeLine } from '../editor/palette.js';

const H = ['north', 'south', 'west', 'east'];
const TF = ['true', 'false'];
const PROPS = {
  oak_planks: {}, stone: {}, glass: {}, torch: {}, cobblestone: {},
  oak_fence: { east: TF, north: TF, south: TF, west: TF, waterlogged: TF },
  oak_door: { facing: H, half: ['upper', 'lower'], hinge: ['left', 'right'], open: TF, powered: TF },
};
const defaults = { oak_fence: 'oak_fence[east=false,north=false,south=false,waterlogged=false,west=false]', oak_door: 'oak_door[facing=north,half=lower,hinge=left,open=false,powered=false]' };
const atlas = {
  blockNames: Object.keys(PROPS),
  has: (n) => n in PROPS,
  properties: (n) => PROPS[n] || {},
  defaultState: (n) => defaults[n] || n,
  isFull: (s) => ['stone', 'oak_planks', 'cobblestone'].includes(s.split('[')[0]),
};
const N = { x: 0, z: -1 };
const ground = (x, z) => ({ cell: [x, -1, z], normal: [0, 1, 0], frac: [0.5, 1, 0.5], ground: true });
const topOf = (x, y, z) => ({ cell: [x, y, z], normal: [0, 1, 0], frac: [0.5, 1, 0.5], ground: false });
const sideOf = (x, y, z) => ({ cell: [x, y, z], normal: [1, 0, 0], frac: [1, 0.5, 0.5], ground: false });
const blocks = (v) => { const out = []; v.forEach((x, y, z, s) => out.push([x, y, z, s])); return out.sort(); };
function editor(fill = []) {
  const v = new BlockVolume();
  for (const [x, y, z, s] of fill) v.set(x, y, z, s);
  const rebuilt = [];
  const m = new EditorModel({ atlas, initial: v, name: 'x', rebuild: (c) => rebuilt.push(c) });
  return { m, v, rebuilt };
}
const click = (m, hit, keys) => { m.pointerDown(hit, keys, N); m.pointerUp(); };

describe('editor model', () => {
  it('opens on a private copy with the first hotbar and tool', () => {
    const { m, v } = editor([[0, 0, 0, 'stone']]);
    click(m, ground(1, 1));
    expect(v.count()).toBe(1);
    expect(m.world.count()).toBe(2);
    expect(m.selected).toBe('oak_planks');
    expect(m.hotbar).toEqual(['oak_planks', 'cobblestone', 'glass', defaults.oak_door, 'torch']);
    expect(m.dirty).toBe(true);
  });

  it('an owned volume is edited in place, and undo brings it back', () => {
    const v = new BlockVolume();
    v.set(0, 0, 0, 'stone');
    const m = new EditorModel({ atlas, initial: v, owned: true });
    click(m, ground(1, 1));
    expect([m.world === v, blocks(v)]).toEqual([true, [[0, 0, 0, 'stone'], [1, 0, 1, 'oak_planks']]]);
    m.undo();
    expect(blocks(v)).toEqual([[0, 0, 0, 'stone']]);
  });

  it('a door takes two cells and removing either half removes both', () => {
    for (const half of [0, 1]) {
      const { m } = editor();
      m.selected = defaults.oak_door;
      click(m, ground(2, 2));
      expect(blocks(m.world).map((b) => b.slice(0, 3))).toEqual([[2, 0, 2], [2, 1, 2]]);
      m.tool = 'remove';
      click(m, sideOf(2, half, 2));
      expect(m.world.count()).toBe(0);
      expect(m.past.length).toBe(2);
    }
  });

  it('a fence beside a fence joins both in one undo step', () => {
    const { m } = editor([[0, 0, 0, defaults.oak_fence]]);
    m.selected = defaults.oak_fence;
    click(m, sideOf(0, 0, 0));
    expect(m.world.get(0, 0, 0)).toBe('oak_fence[east=true,north=false,south=false,waterlogged=false,west=false]');
    expect(m.world.get(1, 0, 0)).toBe('oak_fence[east=false,north=false,south=false,waterlogged=false,west=true]');
    expect(m.past.length).toBe(1);
    expect(m.past[0].length).toBe(3);
    m.undo();
    expect(blocks(m.world)).toEqual([[0, 0, 0, defaults.oak_fence]]);
    m.redo();
    expect(m.world.count()).toBe(2);
  });

  it('a drag on top faces lays one layer and ignores other faces', () => {
    const floor = [];
    for (let x = 0; x < 4; x++) floor.push([x, 0, 0, 'stone']);
    const { m } = editor(floor);
    m.selected = 'glass';
    m.pointerDown(topOf(0, 0, 0), {}, N);
    m.pointerDrag(topOf(1, 0, 0), {}, N);
    m.pointerDrag(sideOf(1, 1, 0), {}, N);
    m.pointerDrag(topOf(2, 0, 0), {}, N);
    m.pointerDrag(topOf(2, 0, 0), {}, N);
    m.pointerUp();
    expect(blocks(m.world).filter((b) => b[3] === 'glass').map((b) => b.slice(0, 3))).toEqual([[0, 1, 0], [1, 1, 0], [2, 1, 0]]);
    expect(m.past.length).toBe(1);
  });

  it('places nothing above the highest visible layer', () => {
    const { m } = editor([[0, 0, 0, 'stone'], [0, 3, 0, 'stone'], [0, 6, 0, 'stone']]);
    m.setSlice(3);
    click(m, topOf(0, 3, 0));
    expect(m.world.count()).toBe(3);
    expect(m.past.length).toBe(0);
    m.setSlice(6);
    expect(m.sliceY).toBe(null);
  });

  it.each([
    ['all', [5, 4, 5], 100], ['walls', [5, 4, 5], 64], ['shell', [5, 4, 5], 82], ['floor', [5, 4, 5], 25],
  ])('%s of a box fills its cells', (kind, size, count) => {
    const { m } = editor();
    m.selection = { min: [0, 0, 0], max: size.map((s) => s - 1) };
    m.selected = 'stone';
    m.fillSelection(kind);
    expect(m.world.count()).toBe(count);
    expect([...boxCellsOf(m.selection, kind)].length).toBe(count);
  });

  it('box actions stop above a million cells while copying works', () => {
    const { m } = editor([[5, 5, 5, 'stone']]);
    m.selection = { min: [0, 0, 0], max: [99, 100, 99] };
    expect(m.selectionTooBig()).toBe(true);
    expect([m.fillSelection('all'), m.fillSelection('walls'), m.fillSelection('shell'), m.fillSelection('floor'), m.clearSelection(), m.replaceInSelection('stone')]).toEqual([false, false, false, false, false, false]);
    expect(m.selectionMaterials()).toEqual([]);
    expect(m.copy()).toBe(true);
    expect(blocks(m.clipboard)).toEqual([[5, 5, 5, 'stone']]);
    m.selection = { min: [0, 0, 0], max: [99, 99, 99] };
    expect(m.selectionTooBig()).toBe(false);
  });

  it('copy of air keeps the clipboard; paste and replace', () => {
    const { m } = editor([[1, 0, 1, 'stone'], [2, 0, 1, 'glass'], [3, 0, 1, 'stone']]);
    m.selection = { min: [1, 0, 1], max: [3, 0, 1] };
    expect(m.selectionMaterials()).toEqual([{ name: 'stone', count: 2 }, { name: 'glass', count: 1 }]);
    expect(m.copy()).toBe(true);
    expect(m.tool).toBe('paste');
    const clip = m.clipboard;
    m.tool = 'select';
    m.selection = { min: [10, 0, 10], max: [12, 2, 12] };
    expect(m.copy()).toBe(false);
    expect([m.clipboard, m.tool]).toEqual([clip, 'select']);
    m.tool = 'paste';
    click(m, ground(0, 5));
    expect([m.world.get(0, 0, 5), m.world.get(1, 0, 5), m.world.get(2, 0, 5)]).toEqual(['stone', 'glass', 'stone']);
    m.selection = { min: [0, 0, 5], max: [2, 0, 5] };
    m.selected = 'cobblestone';
    m.replaceInSelection('stone');
    expect([m.world.get(0, 0, 5), m.world.get(1, 0, 5)]).toEqual(['cobblestone', 'glass']);
  });

  it('history keeps 200 steps and a new edit empties the undone list', () => {
    const { m } = editor();
    for (let i = 0; i <= MAX_HISTORY; i++) click(m, ground(i, 0));
    let undone = 0;
    while (m.undo()) undone++;
    expect(undone).toBe(200);
    expect(m.world.count()).toBe(1);
    m.redo();
    click(m, ground(0, 9));
    expect(m.redo()).toBe(false);
  });

  it('picking, hotbar and keys', () => {
    const { m } = editor([[0, 0, 0, 'oak_fence[east=true,north=false,south=false,waterlogged=false,west=false]']]);
    expect(m.pick(ground(0, 0))).toBe(false);
    m.pointerDown(topOf(0, 0, 0), { alt: true }, N);
    expect(m.selected).toBe('oak_fence[east=true,north=false,south=false,waterlogged=false,west=false]');
    expect([m.automatic, m.hotbar[0]]).toEqual([false, m.selected]);
    m.key({ key: 'R' });
    expect(m.selected).toBe('oak_fence[east=false,north=false,south=true,waterlogged=false,west=false]');
    m.key({ key: 'e' });
    expect(m.tool).toBe('remove');
    m.key({ key: '3' });
    expect([m.tool, m.selected]).toEqual(['place', 'cobblestone']);
    m.key({ key: 'v' });
    expect(m.tool).toBe('place');
    click(m, ground(4, 4));
    expect(m.key({ key: 'z', ctrl: true })).toBe(true);
    expect(m.world.get(4, 0, 4)).toBe('air');
    m.key({ key: 'Z', ctrl: true, shift: true });
    expect(m.world.get(4, 0, 4)).toBe('cobblestone');
    expect(m.key({ key: 'q', ctrl: true })).toBe(false);
  });

  it('layers step with [ and ]', () => {
    const { m } = editor([[0, 2, 0, 'stone'], [0, 5, 0, 'stone']]);
    const seen = [];
    for (const k of ['[', '[', '[', '[', '[', ']', ']', ']', ']']) { m.key({ key: k }); seen.push(m.sliceY); }
    expect(seen).toEqual([4, 3, 2, 2, 2, 3, 4, null, null]);
  });

  it('turning and mirroring the whole structure is one step', () => {
    const { m, rebuilt } = editor([[0, 0, 0, 'stone'], [2, 0, 0, 'glass']]);
    m.rotateAll();
    expect(blocks(m.world)).toEqual([[0, 0, 0, 'stone'], [0, 0, 2, 'glass']]);
    expect(rebuilt.at(-1)).toBe(null);
    m.mirrorAll();
    m.undo();
    m.undo();
    expect(blocks(m.world)).toEqual([[0, 0, 0, 'stone'], [2, 0, 0, 'glass']]);
    const empty = editor().m;
    expect(empty.rotateAll()).toBe(false);
  });

  // A structure away from the origin, with states written in another order than the canonical one, a
  // door's odd hinge, block entities on blocks and one without a block.
  const odd = () => editor([
    [-5, 2, 7, 'stone'], [-3, 2, 7, 'oak_door[hinge=left,facing=east,half=lower,open=false,powered=false]'],
    [-4, 4, 9, 'oak_fence[west=true,east=false,north=false,south=true,waterlogged=false]'], [-4, 3, 9, 'chest[facing=north]'],
    [-2, 2, 8, 'oak_door[facing=north,half=lower,hinge=middle,open=false,powered=false]'],
  ]);
  const withEntities = (m) => {
    m.world.blockEntities.set(positionKey(-4, 3, 9), new Map([['Items', nbtTag.list('compound', [])]]));
    m.world.blockEntities.set(positionKey(-9, 0, 0), new Map([['id', nbtTag.string('minecraft:orphan')]]));
    return m;
  };
  const picture = (m) => [blocks(m.world), [...m.world.blockEntities].sort((a, b) => a[0] - b[0])];
  it.each([
    ['a turn', (m) => m.rotateAll()],
    ['a mirror', (m) => m.mirrorAll()],
    ['four turns', (m) => { for (let i = 0; i < 4; i++) m.rotateAll(); }],
    ['a turn, a placed block, a mirror', (m) => { m.rotateAll(); click(m, ground(20, 20)); m.mirrorAll(); }],
  ])('%s undone and redone gives back exactly each structure, block entities included', (_, act) => {
    const { m, rebuilt } = odd();
    withEntities(m);
    const start = picture(m);
    const shown = [];
    act(m);
    const steps = m.past.length;
    for (let i = 0; i < steps; i++) { shown.push(picture(m)); m.undo(); }
    expect(picture(m)).toEqual(start);
    // The very data of each block entity comes back, not a copy.
    for (const [key, data] of start[1]) expect(m.world.blockEntities.get(key)).toBe(data);
    for (let i = steps - 1; i >= 0; i--) { m.redo(); expect(picture(m)).toEqual(shown[i]); }
    // Whole-structure steps rebuild the whole view; a placed block only its cells.
    expect(rebuilt.filter((c) => c !== null).every((c) => c.length <= 2)).toBe(true);
  });

  it('a whole-structure step keeps nothing per block', () => {
    const fill = [];
    for (let x = 0; x < 40; x++) for (let z = 0; z < 40; z++) fill.push([x, 0, z, x % 2 ? 'stone' : 'oak_planks']);
    const { m } = editor(fill);
    m.rotateAll();
    m.mirrorAll();
    const sizes = (step) => Object.values(step).map((v) => (Array.isArray(v) ? v.length : Object.values(v).flat().length));
    for (const step of m.past) expect(Math.max(...sizes(step))).toBeLessThan(10);
  });

  it('the history keeps its last 200 steps of any kind', () => {
    const { m } = editor([[0, 0, 0, 'stone'], [3, 0, 1, 'glass']]);
    const after = [];
    for (let i = 0; i <= MAX_HISTORY; i++) {
      if (i % 3) m.rotateAll(); else click(m, ground(10 + i, 0));
      after.push(blocks(m.world));
    }
    expect(m.past.length).toBe(MAX_HISTORY);
    while (m.undo());
    // The first step is gone: undoing stops at the structure after it.
    expect(blocks(m.world)).toEqual(after[0]);
    while (m.redo());
    expect(blocks(m.world)).toEqual(after.at(-1));
  });

  // Placing, removing and painting, with their undo and redo, rebuild the cells they change: the
  // sections around them, a cell on a section's border taking the neighbour section along.
  it.each([
    ['placing inside a section', (m) => click(m, topOf(5, 4, 5)), [[5, 5, 5]], 1],
    ['placing on a border', (m) => click(m, sideOf(15, 4, 5)), [[16, 4, 5]], 2],
    ['removing on a border', (m) => { m.tool = 'remove'; click(m, sideOf(15, 4, 5)); }, [[15, 4, 5]], 2],
    ['painting in a corner', (m) => { m.tool = 'paint'; m.selected = 'glass'; click(m, sideOf(15, 4, 15)); }, [[15, 4, 15]], 3],
  ])('%s rebuilds only the sections around the changed cells', (_, act, cells, count) => {
    const { m, rebuilt } = editor([[5, 4, 5, 'stone'], [15, 4, 5, 'stone'], [15, 4, 15, 'stone'], [40, 4, 40, 'stone']]);
    rebuilt.length = 0;
    act(m);
    m.undo();
    m.redo();
    expect(rebuilt).toEqual([cells, cells, cells]);
    const keys = sectionsAround(cells);
    expect(keys.size).toBe(count);
    expect(keys.has(sectionKeyOf(...cells[0]))).toBe(true);
    expect(keys.has(sectionKeyOf(40, 0, 40))).toBe(false);
  });

  it('cursor and paste box follow the tool', () => {
    const { m } = editor([[0, 0, 0, 'stone'], [1, 1, 2, 'stone']]);
    m.hover = topOf(0, 0, 0);
    const rows = { place: { pos: [0, 1, 0], kind: 'place' }, remove: { pos: [0, 0, 0], kind: 'remove' }, pick: { pos: [0, 0, 0], kind: 'pick' }, select: { pos: [0, 0, 0], kind: 'pick' } };
    for (const [tool, cursor] of Object.entries(rows)) { m.tool = tool; expect(m.cursor()).toEqual(cursor); }
    m.hover = ground(3, 3);
    m.tool = 'remove';
    expect(m.cursor()).toBe(null);
    m.selection = { min: [0, 0, 0], max: [1, 1, 2] };
    m.copy();
    expect(m.shownBox()).toEqual({ min: [3, 0, 3], max: [4, 1, 5] });
  });

  it('statistics, counts and the palette', () => {
    const v = new BlockVolume();
    expect(sizeLine(v)).toBe('Pusta - kliknij na siatce, żeby postawić pierwszy blok.');
    for (let x = 0; x < 1200; x++) v.set(x, 0, 0, 'stone');
    v.set(0, 2, 3, 'stone');
    expect(sizeLine(v)).toBe(`${(1200).toLocaleString('pl-PL')} × 3 × 4 (szer. × wys. × dł.) · ${(1201).toLocaleString('pl-PL')} bloków`);
    expect([12, 64, 130, 128].map(countText)).toEqual(['12', '64 (1 st.)', '130 (2 st. + 2)', '128 (2 st.)']);
    const names = ['air', 'wall_torch', 'oak_wall_sign', 'torch', 'oak_planks', 'stone_bricks', 'glass_pane', 'potted_cactus', 'water_cauldron'];
    expect(paletteList(names, {}, 'all', '').shown).toEqual(['glass_pane', 'oak_planks', 'potted_cactus', 'stone_bricks', 'torch']);
    expect(paletteList(names, {}, 'stone', '').shown).toEqual(['stone_bricks']);
    expect(paletteList(names, { torch: 'Pochodnia' }, 'all', ' pochod').shown).toEqual(['torch']);
    expect(paletteList(names, {}, 'all', 'STONE BR').shown).toEqual(['stone_bricks']);
    const many = Array.from({ length: 700 }, (_, i) => `b${String(i).padStart(3, '0')}`);
    expect(paletteList(many, {}, 'all', '')).toMatchObject({ total: 700 });
    expect(paletteList(many, {}, 'all', '').shown.length).toBe(600);
  });
});
