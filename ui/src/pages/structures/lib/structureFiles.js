// Structure files: Sponge schematics (.schem, versions 2 and 3 read, version 2 written) and the
// game's structure files (.nbt), to and from a block volume.
import { formatBlockState, parseBlockState } from '../../../widgets/models/blockState.js';
import { BlockVolume, OFFSET, SPAN, canonicalState, isAirState, isValidPosition, namespacedState, positionFromKey, positionKey } from './blockVolume.js';
import {
  MAX_NBT_COST, NBT_ENTRY_COST, NBT_LIST_SLOT_COST, NbtError, nbtCompound, nbtCost, nbtList, nbtMapCost, nbtNumber, nbtNumbers,
  nbtString, nbtTag, readNbt, writeNbt,
} from './nbt.js';
import { pageTurn } from './pageTurn.js';

export const STRUCTURE_TEXTS = {
  legacy: 'To stary format .schematic (sprzed 1.13) z numerami bloków - otwórz go w WorldEdit i zapisz jako .schem.',
  unknown: 'Nieznany format pliku - obsługiwane są .schem (WorldEdit) i .nbt (struktury z gry).',
  noBlockData: 'Schemat bez danych bloków.',
  tooFewBlocks: 'Uszkodzony schemat (za mało danych bloków).',
  badVarint: 'Uszkodzony schemat (zły zapis bloków).',
  badSize: 'Uszkodzony schemat (zły rozmiar).',
  tooLarge: 'Budowla za duża do zapisu.',
  entityWithoutPosition: 'Pominięto dane bloku bez prawidłowej pozycji.',
  blockWithoutPosition: 'Pominięto blok bez prawidłowej pozycji.',
  tooManyBlocks: 'Budowla ma za dużo bloków (ponad 16 milionów).',
};

// The most blocks a volume takes from a file (its memory stays bounded); past it, its own error.
export const MAX_BLOCKS = 16_000_000;

// The longest side of a schematic (a short), and the most places a written schematic may hold.
export const MAX_SIDE = 32767;
export const MAX_PLACES = 1 << 28;

const fail = (text) => {
  throw new NbtError(text);
};

function side(tag) {
  const n = nbtNumber(tag);
  return Number.isFinite(n) && n > 0 ? Math.trunc(n) : 0;
}

// The first three numbers of a position tag as whole coordinates, or null.
function position(tag) {
  const n = nbtNumbers(tag);
  if (n.length < 3) return null;
  const [x, y, z] = n;
  return isValidPosition(x, y, z) ? [x, y, z] : null;
}

// Each kind of warning once.
function warn(warnings, text) {
  if (!warnings.includes(text)) warnings.push(text);
}

// ---- reading ---------------------------------------------------------------------------------------

// {world, dataVersion, format, warnings}; fails with NbtError and the texts above or the codec's.
// `onProgress(fraction)` hears how far a large schematic's blocks are, between steps of the work
// that give the page its turn. With `forView` a schematic's world also gets the 3D view's grid
// (readGrid), for a file opened in the editor. `turns: false` (a worker, with no page to answer)
// decodes without those pauses.
export async function readStructureFile(bytes, { onProgress, forView = false, turns = true } = {}) {
  const { root } = await readNbt(bytes);
  const schematic = nbtCompound(root.get('Schematic'));
  if (schematic) return readSponge(schematic, nbtNumber(schematic.get('Version')) ?? 3, onProgress, forView, turns);
  if (root.has('BlockData') || root.has('Palette')) return readSponge(root, nbtNumber(root.get('Version')) ?? 2, onProgress, forView, turns);
  if (root.has('blocks') && (root.has('palette') || root.has('palettes'))) return readStructure(root);
  if (root.has('Blocks') && root.has('Data')) fail(STRUCTURE_TEXTS.legacy);
  return fail(STRUCTURE_TEXTS.unknown);
}

// Places decoded at a time, and the time after which the page gets its turn (a slow or busy machine
// takes as many turns as it needs).
const STEP_PLACES = 1 << 16;
const STEP_MS = 25;
const pause = pageTurn;

// Decodes the varint values of places `from` to `to` from byte `p` on and stores every place whose id
// has a state in `blocks`. Ids below `table`'s length go through it (-1 none, -2 a state not yet in
// the volume, else its palette index), the others and the new ones through `slotOf`. With `grid`
// (readGrid) each block goes into it as well, and every block is counted in `count` (readCount).
// Answers the byte after.
function decodePlaces(data, p, from, to, w, l, table, slotOf, blocks, grid, count) {
  const n = data.length;
  const wl = w * l;
  const small = table.length;
  let y = Math.floor(from / wl);
  let z = Math.floor((from - y * wl) / w);
  let x = from - y * wl - z * w;
  // The key of (0, y, z); a block's key adds x steps along x.
  const X_STEP = 65536 * 65536;
  let row = positionKey(0, y, z);
  // The run of 16 places along x that the last block went into, its first x and where its cells
  // begin; the map's arrays are held here and taken again whenever the map may have made new ones.
  let runX = -1;
  let at = 0;
  let keys = blocks.keyOf;
  let values = blocks.valueOf;
  let cells = blocks.cells;
  let e = blocks.used;
  // The grid's cell of (0, y, z) and the section run of (0, y, z).
  const gids = grid ? grid.ids : null;
  const gnx = grid ? grid.nx : 0, gnxz = grid ? grid.nxz : 0, snx = grid ? grid.snx : 0, snxz = grid ? grid.snx * grid.snz : 0;
  const used = grid ? grid.used : null, seen = grid ? grid.seen : null;
  let gRow = gids ? 1 + (z + 1) * gnx + (y + 1) * gnxz : 0;
  let sRow = gids ? (z >> 4) * snx + (y >> 4) * snxz : 0;
  // Blocks per palette index and along x; those of a row (one y and z) are added to y and z at its end.
  const { perSlot, ax, ay, az } = count;
  let inRow = 0;
  for (let i = from; i < to; i++) {
    if (p >= n) fail(STRUCTURE_TEXTS.tooFewBlocks);
    let b = data[p++];
    let id = b & 0x7f;
    if (b > 0x7f) {
      let shift = 7;
      for (let k = 1; ; k++) {
        if (k === 5) fail(STRUCTURE_TEXTS.badVarint);
        if (p >= n) fail(STRUCTURE_TEXTS.tooFewBlocks);
        b = data[p++];
        id += (b & 0x7f) * 2 ** shift;
        shift += 7;
        if (b < 0x80) break;
      }
    }
    let slot = id < small ? table[id] : -3;
    if (slot < -1) slot = slotOf(id);
    if (slot !== -1) {
      if (e === keys.length) {
        blocks.used = e;
        blocks.size = e;
        blocks.grow();
        keys = blocks.keyOf;
        values = blocks.valueOf;
      }
      const rx = x & ~15;
      if (rx !== runX) {
        at = blocks.runOf(row + rx * X_STEP) * 16;
        cells = blocks.cells;
        runX = rx;
      }
      keys[e] = row + x * X_STEP;
      values[e] = slot;
      cells[at + (x & 15)] = ++e;
      perSlot[slot]++;
      ax[x]++;
      inRow++;
      if (gids) {
        gids[gRow + x] = slot;
        seen[slot] = 1;
        used[sRow + (x >> 4)] = 1;
      }
    }
    if (++x === w) {
      x = 0;
      ay[y] += inRow;
      az[z] += inRow;
      inRow = 0;
      if (++z === l) {
        z = 0;
        y++;
      }
      row = positionKey(0, y, z);
      runX = -1;
      if (gids) {
        gRow = 1 + (z + 1) * gnx + (y + 1) * gnxz;
        sRow = (z >> 4) * snx + (y >> 4) * snxz;
      }
    }
  }
  ay[y] += inRow;
  az[z] += inRow;
  blocks.used = e;
  blocks.size = e;
  return p;
}

// The counts decodePlaces keeps of a schematic's blocks (file coordinates are the volume's), and the
// volume's tally made of them (see BlockVolume.tallySteps): the read needs no walk of its own.
function readCount(w, h, l, states) {
  return { perSlot: new Float64Array(states + 2), ax: new Int32Array(w), ay: new Int32Array(h), az: new Int32Array(l) };
}
function tallyOfCount(count, world) {
  const perId = new Float64Array(Math.max(16, world.palette.length * 2));
  perId.set(count.perSlot.subarray(0, Math.min(perId.length, count.perSlot.length)));
  const axes = [count.ax, count.ay, count.az].map((along) => {
    const axis = new Int32Array(SPAN);
    axis.set(along, OFFSET);
    return axis;
  });
  return { perId, axes, lo: [0, 0, 0], hi: [SPAN - 1, SPAN - 1, SPAN - 1], changes: world.changes, size: world.blocks.size };
}

// The 3D view's grid of a schematic's blocks (see volumeGrid in the editor's mesher), filled while the
// blocks are read: the file's box with a border of one empty cell, the sections that hold blocks and
// the palette indices met. Made only where the view would make one (about as many cells as blocks);
// the view takes it for its first build while the volume has not changed.
const READ_GRID_CELLS = 48 * 1024 * 1024;
function readGrid(w, h, l, blocks, states) {
  const nx = w + 2, nz = l + 2, cells = nx * (h + 2) * nz;
  if (!blocks || cells > READ_GRID_CELLS || cells > 8 * blocks || states + 2 > 65536) return null;
  const snx = Math.ceil(w / 16), snz = Math.ceil(l / 16);
  return { ids: new Uint16Array(cells), nx, nxz: nx * nz, snx, snz, used: new Uint8Array(snx * Math.ceil(h / 16) * snz), seen: new Uint8Array(states + 2) };
}
function gridOfRead(g, world) {
  const sections = [];
  const sny = g.used.length / (g.snx * g.snz);
  for (let j = 0; j < sny; j++) {
    for (let k = 0; k < g.snz; k++) {
      for (let i = 0; i < g.snx; i++) if (g.used[i + k * g.snx + j * g.snx * g.snz]) sections.push([i, j, k]);
    }
  }
  const seen = new Uint8Array(world.palette.length);
  seen.set(g.seen.subarray(0, seen.length));
  return {
    changes: world.changes, size: world.blocks.size,
    value: { ids: g.ids, nx: g.nx, nxz: g.nxz, origin: [-1, -1, -1], sections, seen },
  };
}

async function readSponge(c, version, onProgress, forView, turns) {
  const w = side(c.get('Width'));
  const h = side(c.get('Height'));
  const l = side(c.get('Length'));
  if (w > MAX_SIDE + 1 || h > MAX_SIDE + 1 || l > MAX_SIDE + 1) fail(STRUCTURE_TEXTS.badSize);
  const v3 = version >= 3;
  const container = v3 ? nbtCompound(c.get('Blocks')) || new Map() : c;
  const warnings = [];

  // File id -> state, the later entry winning.
  const states = new Map();
  for (const [key, tag] of nbtCompound(container.get('Palette')) || []) {
    states.set(nbtNumber(tag) ?? 0, canonicalState(key));
  }
  const dataTag = v3 ? container.get('Data') : c.get('BlockData');
  if (!dataTag || dataTag.type !== 'byteArray') fail(STRUCTURE_TEXTS.noBlockData);
  const raw = dataTag.value;
  const data = new Uint8Array(raw.buffer, raw.byteOffset, raw.length);
  const total = w * h * l;
  // Every value takes at least one byte: a size the data cannot fill fails before any work.
  if (total > data.length) fail(STRUCTURE_TEXTS.tooFewBlocks);

  // Small ids through a table: -1 empty, -2 a state not yet in the volume, else its palette index.
  let small = 0;
  for (const id of states.keys()) if (Number.isInteger(id) && id >= 0 && id < 65536 && id >= small) small = id + 1;
  const table = new Int32Array(small).fill(-1);
  const lookup = new Map();
  for (const [id, state] of states) {
    const slot = isAirState(state) ? -1 : -2;
    if (Number.isInteger(id) && id >= 0 && id < small) table[id] = slot;
    else lookup.set(id, slot);
  }
  // The palette index of an id (resolving a state the first time it is stored), or -1 for none.
  const slotOf = (id) => {
    let slot = id < small ? table[id] : lookup.get(id) ?? -1;
    if (slot === -2) {
      slot = world.stateId(states.get(id));
      if (id < small) table[id] = slot;
      else lookup.set(id, slot);
    }
    return slot;
  };

  // The volume's arrays are made once for the blocks there will be about: every place but those of
  // one-byte empty ids, counted on every 64th byte (a byte below 128 is a whole value, or the last
  // byte of a longer one), with a little room over; the arrays grow if that was not enough.
  const STRIDE = 64;
  const emptyByte = new Uint8Array(128);
  for (let id = 0; id < 128; id++) emptyByte[id] = id >= small || table[id] === -1 ? 1 : 0;
  let sampled = 0;
  let empty = 0;
  for (let i = 0; i < data.length; i += STRIDE, sampled++) {
    const b = data[i];
    if (b < 128) empty += emptyByte[b];
  }
  const guess = total - Math.floor((sampled ? empty / sampled : 0) * data.length * 0.98);
  const world = new BlockVolume(Math.max(0, Math.min(total, MAX_BLOCKS, guess + 1024)));
  const grid = forView ? readGrid(w, h, l, guess, states.size) : null;
  const count = readCount(w, h, l, states.size);
  let p = 0;
  let turn = performance.now();
  for (let from = 0; from < total; from += STEP_PLACES) {
    const to = Math.min(total, from + STEP_PLACES);
    p = decodePlaces(data, p, from, to, w, l, table, slotOf, world.blocks, grid, count);
    if (world.blocks.size > MAX_BLOCKS) fail(STRUCTURE_TEXTS.tooManyBlocks);
    if (to < total && performance.now() - turn >= STEP_MS) {
      onProgress?.(to / total);
      if (turns) await pause();
      turn = performance.now();
    }
  }
  // The bounds and materials that the editor and the previews ask for first.
  world.tally = tallyOfCount(count, world);
  if (total > STEP_PLACES) onProgress?.(1);

  if (grid) world.readGrid = gridOfRead(grid, world);
  let entities = nbtList((v3 ? container : c).get('BlockEntities'));
  if (!v3 && !c.has('BlockEntities')) entities = nbtList(c.get('TileEntities'));
  for (const tag of entities) {
    const map = nbtCompound(tag);
    if (!map) continue;
    const pos = position(map.get('Pos'));
    if (!pos) {
      warn(warnings, STRUCTURE_TEXTS.entityWithoutPosition);
      continue;
    }
    const data = new Map(map);
    data.delete('Pos');
    world.blockEntities.set(positionKey(...pos), data);
  }
  return { world, dataVersion: nbtNumber(c.get('DataVersion')) ?? null, format: 'schem', warnings };
}

function readStructure(r) {
  const paletteTag = r.has('palette') ? r.get('palette') : nbtList(r.get('palettes'))[0];
  const palette = nbtList(paletteTag).map((tag) => {
    const entry = nbtCompound(tag) || new Map();
    const props = {};
    for (const [key, value] of nbtCompound(entry.get('Properties')) || []) props[key] = nbtString(value) ?? '';
    const { name } = parseBlockState(nbtString(entry.get('Name')) ?? 'air');
    return formatBlockState({ name, props });
  });
  const skip = palette.map((s) => isAirState(s) || parseBlockState(s).name === 'structure_void');
  const world = new BlockVolume();
  const warnings = [];
  for (const tag of nbtList(r.get('blocks'))) {
    const block = nbtCompound(tag);
    if (!block) continue;
    const index = nbtNumber(block.get('state')) ?? 0;
    if (!Number.isInteger(index) || index < 0 || index >= palette.length || skip[index]) continue;
    const pos = position(block.get('pos'));
    if (!pos) {
      warn(warnings, STRUCTURE_TEXTS.blockWithoutPosition);
      continue;
    }
    world.set(pos[0], pos[1], pos[2], palette[index]);
    if (world.blocks.size > MAX_BLOCKS) fail(STRUCTURE_TEXTS.tooManyBlocks);
    const nbt = nbtCompound(block.get('nbt'));
    if (nbt) world.blockEntities.set(positionKey(...pos), nbt);
  }
  return { world, dataVersion: nbtNumber(r.get('DataVersion')) ?? null, format: 'nbt', warnings };
}

// ---- writing ---------------------------------------------------------------------------------------

// The size of a volume's box and its lowest corner: a file holds the blocks from (0, 0, 0), each
// written less the corner (no shifted copy of a large volume is made).
function boxOf(volume) {
  const b = volume.bounds();
  if (!b) return { size: [1, 1, 1], min: [0, 0, 0] };
  return { size: [0, 1, 2].map((i) => b.max[i] - b.min[i] + 1), min: b.min };
}

// A file is never written larger than the reader reads back: `fixed` (the cost of what the file holds
// besides its block entities) plus the block entities as list elements, or as "nbt" entries of blocks.
const ROOT_COST = 4096;
function checkReadable(world, fixed, asEntries) {
  let cost = ROOT_COST + fixed;
  const pos = asEntries ? 0 : NBT_ENTRY_COST + nbtCost(nbtTag.intArray([0, 0, 0]));
  const each = asEntries ? NBT_ENTRY_COST : NBT_LIST_SLOT_COST;
  for (const map of world.blockEntities.values()) {
    cost += each + nbtCost({ type: 'compound', value: map }) + pos;
    if (cost > MAX_NBT_COST) fail(STRUCTURE_TEXTS.tooLarge);
  }
  if (cost > MAX_NBT_COST) fail(STRUCTURE_TEXTS.tooLarge);
}

// What one block of a structure file costs the reader; its palette entries, and a schematic's.
const BLOCK_COST = NBT_LIST_SLOT_COST + nbtCost(nbtTag.compound(new Map([
  ['pos', nbtTag.list('int', [0, 0, 0].map((c) => nbtTag.int(c)))],
  ['state', nbtTag.int(0)],
])));
function structurePaletteCost(world) {
  const name = NBT_ENTRY_COST + nbtCost(nbtTag.string(''));
  const properties = NBT_ENTRY_COST + nbtCost(nbtTag.compound(new Map()));
  let cost = 0;
  for (const state of world.palette) {
    const n = Object.keys(parseBlockState(state).props).length;
    cost += NBT_LIST_SLOT_COST + nbtCost(nbtTag.compound(new Map())) + name + (n ? properties + n * name : 0);
  }
  return cost;
}
const SPONGE_PALETTE_ENTRY = NBT_ENTRY_COST + nbtCost(nbtTag.int(0));

// The bytes of a gzip-compressed Sponge schematic, version 2.
export async function writeSpongeSchematic(volume, dataVersion) {
  const world = volume;
  const { size: [w, h, l], min: [mx, my, mz] } = boxOf(world);
  if (w > MAX_SIDE || h > MAX_SIDE || l > MAX_SIDE || w * h * l > MAX_PLACES) fail(STRUCTURE_TEXTS.tooLarge);
  checkReadable(world, world.palette.length * SPONGE_PALETTE_ENTRY, false);

  const palette = new Map([['minecraft:air', nbtTag.int(0)]]);
  const fileId = new Int32Array(world.palette.length).fill(-1);
  let next = 1;
  const places = w * h * l;
  const index = world.palette.length < 65536 ? new Uint16Array(places) : new Uint32Array(places);
  const wl = w * l;
  world.blocks.forEach((id, key) => {
    let f = fileId[id];
    if (f < 0) {
      const text = namespacedState(world.palette[id]);
      const known = palette.get(text);
      if (known) f = known.value;
      else {
        f = next++;
        palette.set(text, nbtTag.int(f));
      }
      fileId[id] = f;
    }
    const [x, y, z] = positionFromKey(key);
    index[x - mx + (z - mz) * w + (y - my) * wl] = f;
  });

  let size = 0;
  for (let i = 0; i < places; i++) {
    const v = index[i];
    size += v < 0x80 ? 1 : v < 0x4000 ? 2 : v < 0x200000 ? 3 : v < 0x10000000 ? 4 : 5;
  }
  const data = new Int8Array(size);
  const out = new Uint8Array(data.buffer);
  let p = 0;
  for (let i = 0; i < places; i++) {
    let v = index[i];
    while (v >= 0x80) {
      out[p++] = (v & 0x7f) | 0x80;
      v >>>= 7;
    }
    out[p++] = v;
  }

  const entities = [];
  for (const [key, map] of world.blockEntities) {
    const entry = new Map(map);
    entry.delete('Pos');
    const [x, y, z] = positionFromKey(key);
    entry.set('Pos', nbtTag.intArray([x - mx, y - my, z - mz]));
    entities.push(nbtTag.compound(entry));
  }
  const root = new Map([
    ['Version', nbtTag.int(2)],
    ['DataVersion', nbtTag.int(dataVersion)],
    ['Width', nbtTag.short(w)],
    ['Height', nbtTag.short(h)],
    ['Length', nbtTag.short(l)],
    ['Offset', nbtTag.intArray([0, 0, 0])],
    ['Metadata', nbtTag.compound(new Map([
      ['WEOffsetX', nbtTag.int(-Math.floor(w / 2))],
      ['WEOffsetY', nbtTag.int(0)],
      ['WEOffsetZ', nbtTag.int(-Math.floor(l / 2))],
    ]))],
    ['PaletteMax', nbtTag.int(palette.size)],
    ['Palette', nbtTag.compound(palette)],
    ['BlockData', nbtTag.byteArray(data)],
    ['BlockEntities', nbtTag.list('compound', entities)],
  ]);
  return writeNbt('Schematic', root);
}

// The bytes of a gzip-compressed structure file of the game.
export async function writeStructureNbt(volume, dataVersion) {
  const world = volume;
  const { size, min } = boxOf(world);
  checkReadable(world, world.count() * BLOCK_COST + structurePaletteCost(world), true);
  const palette = [];
  const paletteIndex = new Int32Array(world.palette.length).fill(-1);
  const blocks = [];
  world.blocks.forEach((id, key) => {
    let s = paletteIndex[id];
    if (s < 0) {
      s = palette.length;
      paletteIndex[id] = s;
      const { name, props } = parseBlockState(world.palette[id]);
      const entry = new Map([['Name', nbtTag.string(namespacedState(name))]]);
      const keys = Object.keys(props).sort();
      if (keys.length) entry.set('Properties', nbtTag.compound(new Map(keys.map((k) => [k, nbtTag.string(props[k])]))));
      palette.push(nbtTag.compound(entry));
    }
    const pos = positionFromKey(key).map((c, i) => c - min[i]);
    const block = new Map([
      ['pos', nbtTag.list('int', pos.map((c) => nbtTag.int(c)))],
      ['state', nbtTag.int(s)],
    ]);
    const nbt = world.blockEntities.get(key);
    if (nbt) block.set('nbt', nbtTag.compound(nbt));
    blocks.push(nbtTag.compound(block));
  });
  const root = new Map([
    ['DataVersion', nbtTag.int(dataVersion)],
    ['size', nbtTag.list('int', size.map((c) => nbtTag.int(c)))],
    ['palette', nbtTag.list('compound', palette)],
    ['blocks', nbtTag.list('compound', blocks)],
    ['entities', nbtTag.list('compound', [])],
  ]);
  return writeNbt('', root);
}
