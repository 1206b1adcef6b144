// @vitest-environment node
// Fixtures are encoded by prismarine-nbt and gzip-compressed by zlib, never by this program's writer;
// what this program writes is checked by decoding it with prismarine-nbt.
import { createRequire } from 'node:module';
import { gunzipSync, gzipSync } from 'node:zlib';
import { describe, expect, it, vi } from 'vitest';
import { BlockVolume, positionFromKey, positionKey } from '../lib/blockVolume.js';
import { NbtError, nbtTag } from '../lib/nbt.js';
import { STRUCTURE_TEXTS, readStructureFile, writeSpongeSchematic, writeStructureNbt } from '../lib/structureFiles.js';

const require = createRequire(import.meta.url);
const P = require('prismarine-nbt');

const file = (name, value) => new Uint8Array(gzipSync(P.writeUncompressed(P.comp(value, name))));
const varints = (ids) => {
  const out = [];
  for (let v of ids) {
    while (v >= 0x80) {
      out.push((v & 0x7f) | 0x80);
      v = Math.floor(v / 128);
    }
    out.push(v);
  }
  return out.map((b) => (b > 127 ? b - 256 : b));
};
const palette = (entries) => P.comp(Object.fromEntries(Object.entries(entries).map(([k, v]) => [k, P.int(v)])));
const blocksOf = (v) => {
  const out = [];
  v.forEach((x, y, z, s) => out.push(`${x},${y},${z} ${s}`));
  return out;
};
const decode = (bytes) => P.simplify(P.parseUncompressed(gunzipSync(bytes)));
const decodeRaw = (bytes) => P.parseUncompressed(gunzipSync(bytes));

async function fails(bytes, text) {
  const e = await readStructureFile(bytes).then(() => null, (x) => x);
  expect(e).toBeInstanceOf(NbtError);
  expect(e.message).toBe(text);
}

describe('reading Sponge schematics', () => {
  it('reads version 2: palette ids, air, canonical states, varints and block entities', async () => {
    // 2 x 2 x 2; id 0 is stone, so zeros place stone; id 200 takes two bytes.
    const ids = [0, 1, 2, 3, 200, 4, 5, 0];
    const bytes = file('Schematic', {
      Version: P.int(2), DataVersion: P.int(3953), Width: P.short(2), Height: P.short(2), Length: P.short(2),
      Palette: palette({
        'minecraft:stone': 0, 'minecraft:air': 1, cave_air: 2, 'minecraft:void_air': 3,
        'minecraft:oak_stairs[half=bottom,facing=east]': 200, 'dirt': 4, 'mod:thing[b=1,a=2]': 5,
      }),
      BlockData: P.byteArray([...varints(ids), 9, 9]), // bytes after the last value are ignored
      BlockEntities: P.list(P.comp([
        { Id: P.string('minecraft:chest'), Pos: P.intArray([1, 1, 0]), Items: P.list(P.comp([])) },
        { Id: P.string('minecraft:sign') },
        { Id: P.string('minecraft:sign'), Pos: P.intArray([1, 2]) },
        { Id: P.string('minecraft:sign'), Pos: P.intArray([40000, 0, 0]) },
        { Id: P.string('minecraft:barrel'), Pos: P.intArray([0, 0, 1]) },
      ])),
    });
    const r = await readStructureFile(bytes);
    expect([r.format, r.dataVersion]).toEqual(['schem', 3953]);
    expect(blocksOf(r.world)).toEqual([
      '0,0,0 stone', '0,1,0 oak_stairs[facing=east,half=bottom]', '1,1,0 dirt', '0,1,1 mod:thing[a=2,b=1]', '1,1,1 stone',
    ]);
    expect(r.world.palette).toEqual(['air', 'stone', 'oak_stairs[facing=east,half=bottom]', 'dirt', 'mod:thing[a=2,b=1]']);
    // Stored with all entries but Pos, also where no block is; the three without a position are skipped.
    const entities = [...r.world.blockEntities].map(([k, m]) => [positionFromKey(k), [...m.keys()]]);
    expect(entities).toEqual([[[1, 1, 0], ['Id', 'Items']], [[0, 0, 1], ['Id']]]);
    expect(r.warnings).toEqual([STRUCTURE_TEXTS.entityWithoutPosition]);
  });

  it('reads a version 2 root without Version and TileEntities; a version 3 file with or without Version', async () => {
    const v2 = await readStructureFile(file('Schematic', {
      Width: P.short(1), Height: P.short(1), Length: P.short(2), Palette: palette({ stone: 1 }),
      BlockData: P.byteArray([1, 0]), TileEntities: P.list(P.comp([{ Pos: P.intArray([0, 0, 0]), K: P.int(1) }])),
    }));
    expect([blocksOf(v2.world), v2.world.blockEntities.size, v2.dataVersion]).toEqual([['0,0,0 stone'], 1, null]);
    for (const version of [{ Version: P.int(3) }, {}]) {
      const inner = {
        ...version, DataVersion: P.int(3700), Width: P.short(3), Height: P.short(1), Length: P.short(1),
        Blocks: P.comp({
          Palette: palette({ 'minecraft:air': 0, 'minecraft:oak_log[axis=x]': 1 }), Data: P.byteArray([1, 0, 1]),
          BlockEntities: P.list(P.comp([{ Pos: P.intArray([2, 0, 0]), Id: P.string('x'), Data: P.comp({ a: P.int(1) }) }])),
        }),
      };
      const r = await readStructureFile(file('', { Schematic: P.comp(inner) }));
      expect([r.format, r.dataVersion, blocksOf(r.world)]).toEqual(['schem', 3700, ['0,0,0 oak_log[axis=x]', '2,0,0 oak_log[axis=x]']]);
      expect([...r.world.blockEntities.values()][0].get('Data').type).toBe('compound');
    }
  });

  it('refuses damaged block data and sizes the data cannot fill before doing any work', async () => {
    const schem = (extra) => file('Schematic', {
      Version: P.int(2), Width: P.short(2), Height: P.short(1), Length: P.short(1), Palette: palette({ stone: 1 }), ...extra,
    });
    await fails(schem({ BlockData: P.byteArray([1]) }), STRUCTURE_TEXTS.tooFewBlocks);
    await fails(schem({ BlockData: P.byteArray([1, -128]) }), STRUCTURE_TEXTS.tooFewBlocks);
    await fails(schem({ BlockData: P.byteArray([-1, -1, -1, -1, -1, 1]) }), STRUCTURE_TEXTS.badVarint);
    await fails(schem({}), STRUCTURE_TEXTS.noBlockData);
    await fails(schem({ BlockData: P.intArray([1, 1]) }), STRUCTURE_TEXTS.noBlockData);
    // 32,767 cubed places, three bytes of data.
    await fails(file('Schematic', {
      Width: P.short(32767), Height: P.short(32767), Length: P.short(32767), Palette: palette({ stone: 1 }), BlockData: P.byteArray([1, 1, 1]),
    }), STRUCTURE_TEXTS.tooFewBlocks);
    await fails(file('Schematic', {
      Width: P.int(70000), Height: P.int(1), Length: P.int(1), BlockData: P.byteArray([1, 1, 1]),
    }), STRUCTURE_TEXTS.badSize);
    // A five-byte id is whole; it names no palette entry and stays empty.
    const ok = await readStructureFile(schem({ BlockData: P.byteArray([-1, -1, -1, -1, 1, 1]) }));
    expect(blocksOf(ok.world)).toEqual(['1,0,0 stone']);
  });

  it('recognises structure files, the old format and other documents', async () => {
    await fails(file('Schematic', { Blocks: P.byteArray([1]), Data: P.byteArray([0]), Width: P.short(1) }), STRUCTURE_TEXTS.legacy);
    await fails(file('', { Level: P.comp({}) }), STRUCTURE_TEXTS.unknown);
    await fails(new Uint8Array([1, 2, 3]), 'To nie jest plik NBT (brak głównego zestawu).');
  });
});

describe('a large schematic read in turns of the page', () => {
  // 256 × 64 × 256 places, 2^22: ten layers of stone, then ids of one and two bytes mixed (air 0,
  // stone 1, glass 200), so that values of two bytes fall across the turns.
  const [W, H, L] = [256, 64, 256];
  const ids = new Array(W * H * L).fill(0);
  ids.fill(1, 0, W * L * 10);
  for (let i = W * L * 10; i < ids.length; i += 7) ids[i] = i % 3 ? 200 : 1;
  const bytes = file('Schematic', {
    Version: P.int(2), Width: P.short(W), Height: P.short(H), Length: P.short(L),
    Palette: palette({ 'minecraft:air': 0, 'minecraft:stone': 1, 'minecraft:glass': 200 }), BlockData: P.byteArray(varints(ids)),
  });
  // A clock that moves 30 ms at each look, so that the reader gives the page a turn after every step.
  const slowly = async (fn) => {
    let now = 0;
    const spy = vi.spyOn(performance, 'now').mockImplementation(() => (now += 30));
    try { return await fn(); } finally { spy.mockRestore(); }
  };

  it('reports how far its blocks are at each turn, gives the page its turns, and reads them all', async () => {
    const seen = [];
    let turns = 0;
    const tick = () => { turns++; if (seen.length < 64) setTimeout(tick, 0); };
    setTimeout(tick, 0);
    const r = await slowly(() => readStructureFile(bytes, { onProgress: (f) => seen.push(f) }));
    expect(seen).toEqual([...Array.from({ length: 63 }, (_, k) => (k + 1) / 64), 1]);
    expect(turns).toBeGreaterThan(32);
    // Its bounds and materials were counted in those turns, and hold.
    expect(r.world.liveTally()).not.toBe(null);
    expect(r.world.bounds()).toEqual({ min: [0, 0, 0], max: [255, 63, 255] });
    const stored = ids.filter((id) => id).length;
    const at = (x) => r.world.get(x, 10, 0);
    expect([r.world.count(), r.world.get(255, 9, 255), at(0), at(3), at(7), at(14)]).toEqual([stored, 'stone', 'glass', 'air', 'glass', 'stone']);
  });

  it('gives the same volume in many turns as in few', async () => {
    const many = await slowly(() => readStructureFile(bytes));
    const few = await readStructureFile(bytes);
    expect(many.world.palette).toEqual(few.world.palette);
    // The entries in order: the first place where they differ, or none.
    const entries = (v) => [v.blocks.keyOf.subarray(0, v.blocks.used), v.blocks.valueOf.subarray(0, v.blocks.used)];
    const [[k1, v1], [k2, v2]] = [entries(many.world), entries(few.world)];
    expect([k1.length, k1.findIndex((k, e) => k !== k2[e] || v1[e] !== v2[e])]).toEqual([k2.length, -1]);
  });
});

describe('the tally a schematic is read with', () => {
  // Two ids of one state, an id past the small table and one past 65535, air under several ids.
  const mixed = (W, H, L) => {
    const ids = Array.from({ length: W * H * L }, (_, i) => [0, 1, 5, 70000, 9, 1, 0, 300][(i * 7 + (i >> 5)) % 8]);
    return file('Schematic', {
      Version: P.int(2), Width: P.short(W), Height: P.short(H), Length: P.short(L),
      Palette: palette({ 'minecraft:air': 0, 'minecraft:stone': 1, 'stone': 5, 'minecraft:glass': 70000, 'minecraft:cave_air': 9, 'oak_log[axis=z]': 300 }),
      BlockData: P.byteArray(varints(ids)),
    });
  };
  it.each([
    ['one place', () => mixed(1, 1, 1)],
    ['rows shorter than a run, over many steps', () => mixed(3, 300, 97)],
    ['long rows', () => mixed(300, 2, 130)],
    ['a size of one along x', () => mixed(1, 70, 1000)],
  ])('%s: the same as a walk of the blocks, and it holds', async (_, make) => {
    const { world } = await readStructureFile(make());
    const read = world.liveTally();
    expect(read).not.toBe(null);
    world.tally = null;
    const walked = world.tallied();
    expect(read.perId).toEqual(walked.perId);
    read.axes.forEach((axis, i) => expect([i, axis.findIndex((n, c) => n !== walked.axes[i][c])]).toEqual([i, -1]));
    expect([read.lo, read.hi, read.size]).toEqual([walked.lo, walked.hi, walked.size]);
  });
});

it('block data whose last bytes look like an empty id is still read whole (the volume grows)', async () => {
  // Air is id 2; every place holds id 300, written 0xAC 0x02: half the bytes look like air.
  const [W, H, L] = [40, 30, 40];
  const bytes = file('Schematic', {
    Version: P.int(2), Width: P.short(W), Height: P.short(H), Length: P.short(L),
    Palette: palette({ 'minecraft:air': 2, 'minecraft:stone': 300 }), BlockData: P.byteArray(varints(new Array(W * H * L).fill(300))),
  });
  const { world } = await readStructureFile(bytes);
  expect([world.count(), world.get(39, 29, 39), world.get(0, 0, 0), world.get(40, 0, 0)]).toEqual([W * H * L, 'stone', 'stone', 'air']);
});

describe('reading structure files', () => {
  it('reads the first of several palettes and leaves out air, structure voids and bad entries', async () => {
    const pos = (x, y, z) => P.list(P.int([x, y, z]));
    const bytes = file('', {
      DataVersion: P.int(3953),
      size: P.list(P.int([3, 1, 1])),
      palettes: P.list({ type: 'list', value: [
        P.comp([{ Name: P.string('minecraft:chest'), Properties: P.comp({ waterlogged: P.string('false'), facing: P.string('west') }) },
          { Name: P.string('minecraft:structure_void') }, { Name: P.string('minecraft:air') },
          { Name: P.string('stone[junk=1]'), Properties: P.comp({ n: P.int(3) }) }, {}]),
        P.comp([{ Name: P.string('minecraft:dirt') }]),
      ] }),
      blocks: P.list(P.comp([
        { pos: pos(0, 0, 0), state: P.int(0), nbt: P.comp({ id: P.string('minecraft:chest'), Items: P.list(P.comp([])) }) },
        { pos: pos(1, 0, 0), state: P.int(1), nbt: P.comp({ id: P.string('lost') }) },
        { pos: pos(2, 0, 0), state: P.int(2) },
        { pos: pos(2, 0, 0), state: P.int(3) },
        { pos: pos(5, 0, 0), state: P.int(9) },
        { state: P.int(3) },
        { pos: pos(0, 40000, 0), state: P.int(3) },
        { pos: pos(3, 0, 0) },
      ])),
      entities: P.list(P.comp([{ pos: P.list(P.double([0.5, 0, 0.5])), nbt: P.comp({ id: P.string('minecraft:cow') }) }])),
    });
    const r = await readStructureFile(bytes);
    expect([r.format, r.dataVersion]).toEqual(['nbt', 3953]);
    expect(blocksOf(r.world)).toEqual(['0,0,0 chest[facing=west,waterlogged=false]', '2,0,0 stone[n=]', '3,0,0 chest[facing=west,waterlogged=false]']);
    expect([...r.world.blockEntities.keys()].map(positionFromKey)).toEqual([[0, 0, 0]]);
    expect(r.warnings).toEqual([STRUCTURE_TEXTS.blockWithoutPosition]);
    // Written back: no entities.
    const back = decode(await writeStructureNbt(r.world, 3953));
    expect(back.entities).toEqual([]);
  });
});

describe('writing', () => {
  const volume = () => {
    const v = new BlockVolume();
    v.set(10, 5, -2, 'stone');
    v.set(14, 5, -2, 'oak_stairs[facing=east,half=bottom]');
    v.set(12, 6, -1, 'chest[facing=north]');
    v.set(11, 5, -2, 'stone');
    v.blockEntities.set(positionKey(12, 6, -1), new Map([['Items', nbtTag.list('compound', [])], ['id', nbtTag.string('minecraft:chest')]]));
    return v;
  };

  it('writes a version 2 schematic that another decoder reads with the fixed layout', async () => {
    const raw = decodeRaw(await writeSpongeSchematic(volume(), 3953));
    expect(raw.name).toBe('Schematic');
    expect(Object.keys(raw.value)).toEqual(['Version', 'DataVersion', 'Width', 'Height', 'Length', 'Offset', 'Metadata',
      'PaletteMax', 'Palette', 'BlockData', 'BlockEntities']);
    const s = P.simplify(raw);
    expect([s.Version, s.DataVersion, s.Width, s.Height, s.Length, s.Offset]).toEqual([2, 3953, 5, 2, 2, [0, 0, 0]]);
    expect([raw.value.Width.type, raw.value.Offset.type]).toEqual(['short', 'intArray']);
    expect(s.Metadata).toEqual({ WEOffsetX: -2, WEOffsetY: 0, WEOffsetZ: -1 });
    expect(Object.keys(raw.value.Metadata.value)).toEqual(['WEOffsetX', 'WEOffsetY', 'WEOffsetZ']);
    expect(Object.entries(s.Palette)).toEqual([['minecraft:air', 0], ['minecraft:stone', 1],
      ['minecraft:oak_stairs[facing=east,half=bottom]', 2], ['minecraft:chest[facing=north]', 3]]);
    expect(s.PaletteMax).toBe(4);
    const data = new Array(20).fill(0);
    data[0] = 1;
    data[1] = 1;
    data[4] = 2;
    data[2 + 1 * 5 + 1 * 10] = 3;
    expect(s.BlockData).toEqual(data);
    expect(raw.value.BlockEntities.value.value.map((c) => Object.keys(c))).toEqual([['Items', 'id', 'Pos']]);
    expect(s.BlockEntities[0].Pos).toEqual([2, 1, 1]);
    // Read back by this program: the same blocks at the same places relative to the smallest corner.
    const again = await readStructureFile(await writeSpongeSchematic(volume(), 3953));
    expect(blocksOf(again.world).sort()).toEqual(blocksOf(volume().normalized()).sort());
    expect([...again.world.blockEntities.keys()].map(positionFromKey)).toEqual([[2, 1, 1]]);
  });

  it('writes empty, wide and too large volumes as the rules say', async () => {
    const empty = decode(await writeSpongeSchematic(new BlockVolume(), 1));
    expect([empty.Width, empty.Height, empty.Length, empty.Palette, empty.BlockData]).toEqual([1, 1, 1, { 'minecraft:air': 0 }, [0]]);
    const wide = new BlockVolume();
    wide.set(0, 0, 0, 'stone');
    wide.set(34, 0, 0, 'stone');
    expect(decode(await writeSpongeSchematic(wide, 1)).Metadata.WEOffsetX).toBe(-17);
    // 200 states: ids from 128 take two bytes.
    const many = new BlockVolume();
    for (let i = 0; i < 200; i++) many.set(i, 0, 0, `wool${i}`);
    const m = decode(await writeSpongeSchematic(many, 1));
    expect(m.BlockData.length).toBe(127 + 73 * 2);
    expect(blocksOf((await readStructureFile(await writeSpongeSchematic(many, 1))).world)).toEqual(blocksOf(many));

    const long = new BlockVolume();
    long.set(0, 0, 0, 'stone');
    long.set(0, 0, 32767, 'stone');
    const e = await writeSpongeSchematic(long, 1).then(() => null, (x) => x);
    expect(e.message).toBe(STRUCTURE_TEXTS.tooLarge);
    const nbt = decode(await writeStructureNbt(long, 1));
    expect(nbt.size).toEqual([1, 1, 32768]);
    // Far more places than can be held: refused before anything is allocated.
    const huge = new BlockVolume();
    huge.set(0, 0, 0, 'stone');
    huge.set(30000, 30000, 30000, 'stone');
    expect((await writeSpongeSchematic(huge, 1).then(() => null, (x) => x)).message).toBe(STRUCTURE_TEXTS.tooLarge);
  });

  it('writes a structure file that another decoder reads with the fixed layout', async () => {
    const raw = decodeRaw(await writeStructureNbt(volume(), 3953));
    expect(raw.name).toBe('');
    expect(Object.keys(raw.value)).toEqual(['DataVersion', 'size', 'palette', 'blocks', 'entities']);
    const s = P.simplify(raw);
    expect([s.DataVersion, s.size]).toEqual([3953, [5, 2, 2]]);
    expect(s.palette).toEqual([{ Name: 'minecraft:stone' }, { Name: 'minecraft:oak_stairs', Properties: { facing: 'east', half: 'bottom' } },
      { Name: 'minecraft:chest', Properties: { facing: 'north' } }]);
    expect(s.blocks).toEqual([
      { pos: [0, 0, 0], state: 0 }, { pos: [4, 0, 0], state: 1 },
      { pos: [2, 1, 1], state: 2, nbt: { Items: [], id: 'minecraft:chest' } }, { pos: [1, 0, 0], state: 0 },
    ]);
    expect(raw.value.entities.value).toEqual({ type: 'compound', value: [] });
    const again = await readStructureFile(await writeStructureNbt(volume(), 3953));
    expect(blocksOf(again.world)).toEqual(blocksOf(volume().normalized()));
  });

  // A large structure is saved beside the one volume the editor holds, not beside a shifted copy.
  it.each([['a schematic', writeSpongeSchematic], ['a structure file', writeStructureNbt]])('writes %s without a copy of the volume', async (_, write) => {
    const v = volume();
    const moved = vi.spyOn(BlockVolume.prototype, 'moved');
    const cloned = vi.spyOn(BlockVolume.prototype, 'clone');
    try {
      const bytes = await write(v, 3953);
      expect([moved.mock.calls.length, cloned.mock.calls.length]).toEqual([0, 0]);
      expect(blocksOf((await readStructureFile(bytes)).world).sort()).toEqual(blocksOf(volume().normalized()).sort());
      // The volume written is as it was.
      expect(blocksOf(v)).toEqual(blocksOf(volume()));
    } finally {
      moved.mockRestore();
      cloned.mockRestore();
    }
  });
});
