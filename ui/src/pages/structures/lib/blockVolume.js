// The in-memory structure: block states at integer positions over a palette, block entities by
// position, and the transforms of states and volumes (turn, mirror, fence/wall/pane joins).
import { formatBlockState, parseBlockState } from '../../../widgets/models/blockState.js';
import { BlockMap } from './blockMap.js';
import { nbtCloneMap } from './nbt.js';

export const OFFSET = 32768;
export const SPAN = 65536;
const TWO32 = SPAN * SPAN;
// Entries walked between two pauses of tallySteps().
const TALLY_WALK = 1 << 18;
export const MIN_COORD = -32768;
export const MAX_COORD = 32767;

export function positionKey(x, y, z) {
  return ((x + OFFSET) * SPAN + (y + OFFSET)) * SPAN + (z + OFFSET);
}

export function positionFromKey(key) {
  const z = (key % SPAN) - OFFSET;
  const q = Math.floor(key / SPAN);
  return [Math.floor(q / SPAN) - OFFSET, (q % SPAN) - OFFSET, z];
}

// Whole numbers inside the range that a position key holds.
export function isValidPosition(x, y, z) {
  return [x, y, z].every((c) => Number.isInteger(c) && c >= MIN_COORD && c <= MAX_COORD);
}

const AIR_NAMES = new Set(['air', 'cave_air', 'void_air']);

export function isAirState(state) {
  return AIR_NAMES.has(parseBlockState(state).name);
}

export function canonicalState(state) {
  return formatBlockState(parseBlockState(state));
}

export function namespacedState(state) {
  return state.includes(':') ? state : `minecraft:${state}`;
}

function blockName(state) {
  return parseBlockState(state).name;
}

export class BlockVolume {
  // `capacity`: the blocks a reader is about to store, so that the arrays are made once.
  constructor(capacity = 0) {
    this.palette = ['air'];
    this.index = new Map([['air', 0]]);
    this.blocks = new BlockMap(capacity);
    this.blockEntities = new Map();
    this.airOf = new Map();
    // Materials of the blocks as they were at a count of changes.
    this.changes = 0;
    this.cached = { materials: null };
    this.tally = null;
    // The 3D view's grid made while a file was read (see volumeGridSteps), or null.
    this.readGrid = null;
  }

  // Blocks per palette index and per coordinate along each axis (offset coordinates), made in one walk
  // and then kept by set(), so that bounds and materials of a large volume cost little after an edit.
  // Writes to `blocks` itself (builders of new volumes) change its size and make it again.
  tallied() {
    const t = this.tally;
    if (t && t.changes === this.changes && t.size === this.blocks.size) return t;
    const steps = this.tallySteps();
    while (!steps.next().done);
    return this.tally;
  }

  // The walk of tallied() in steps (a generator): it yields the share of the blocks walked (0 to 1)
  // every TALLY_WALK entries, and keeps the tally at its end; no block may change meanwhile.
  * tallySteps() {
    const perId = new Float64Array(Math.max(16, this.palette.length * 2));
    const axes = [new Int32Array(SPAN), new Int32Array(SPAN), new Int32Array(SPAN)];
    const [ax, ay, az] = axes;
    // The map's arrays walked at once, a key taken apart with whole-number operations (its low 32
    // bits are y and z): a remainder of a key past 2^32 is a slow floating-point one.
    const { keyOf, valueOf, used } = this.blocks;
    for (let e0 = 0; e0 < used; e0 += TALLY_WALK) {
      const e1 = Math.min(used, e0 + TALLY_WALK);
      for (let e = e0; e < e1; e++) {
        const id = valueOf[e];
        if (id < 0) continue;
        const key = keyOf[e];
        const low = key >>> 0;
        perId[id]++;
        ax[(key - low) / 4294967296]++;
        ay[low >>> 16]++;
        az[low & 0xffff]++;
      }
      if (e1 < used) yield e1 / used;
    }
    const lo = [0, 0, 0];
    const hi = [SPAN - 1, SPAN - 1, SPAN - 1];
    this.tally = { perId, axes, lo, hi, changes: this.changes, size: this.blocks.size };
  }

  // The tally when it holds for the volume as it is, else null (and it is dropped).
  liveTally() {
    const t = this.tally;
    if (t && t.changes === this.changes && t.size === this.blocks.size) return t;
    this.tally = null;
    return null;
  }

  // Cached results hold while no block changed (writes to `blocks` itself come from builders of new
  // volumes, and change its size).
  cachedOf(kind, make) {
    const c = this.cached[kind];
    if (c && c.changes === this.changes && c.size === this.blocks.size) return c.value;
    const value = make();
    this.cached[kind] = { changes: this.changes, size: this.blocks.size, value };
    return value;
  }

  isAir(state) {
    let air = this.airOf.get(state);
    if (air === undefined) {
      air = isAirState(state);
      this.airOf.set(state, air);
    }
    return air;
  }

  stateId(state) {
    let id = this.index.get(state);
    if (id === undefined) {
      id = this.palette.length;
      this.palette.push(state);
      this.index.set(state, id);
    }
    return id;
  }

  get(x, y, z) {
    const id = this.blocks.get(positionKey(x, y, z));
    return id === undefined ? 'air' : this.palette[id];
  }

  set(x, y, z, state) {
    const t = this.liveTally();
    this.changes++;
    const key = positionKey(x, y, z);
    const oldId = this.blocks.get(key);
    const old = oldId === undefined ? 'air' : this.palette[oldId];
    let id;
    if (this.isAir(state)) {
      this.blocks.delete(key);
      this.blockEntities.delete(key);
    } else {
      id = this.stateId(state);
      this.blocks.set(key, id);
      if (old !== state && this.blockEntities.has(key) && blockName(old) !== blockName(state)) {
        this.blockEntities.delete(key);
      }
    }
    if (t) {
      if (oldId !== undefined) count(t, oldId, x, y, z, -1);
      if (id !== undefined) count(t, id, x, y, z, 1);
      t.changes = this.changes;
      t.size = this.blocks.size;
    }
    return old;
  }

  count() {
    return this.blocks.size;
  }

  bounds() {
    if (this.blocks.size === 0) return undefined;
    const { lo, hi } = tighten(this.tallied());
    return { min: lo.map((c) => c - OFFSET), max: hi.map((c) => c - OFFSET) };
  }

  forEach(fn) {
    const palette = this.palette;
    this.blocks.forEach((id, key) => {
      const z = key % SPAN;
      const q = (key - z) / SPAN;
      const y = q % SPAN;
      fn((q - y) / SPAN - OFFSET, y - OFFSET, z - OFFSET, palette[id]);
    });
  }

  // Block entity data is copied, so that changing one volume never changes the other.
  clone() {
    const out = new BlockVolume();
    // The palette of the copy holds the used states in the order of their first block.
    out.blocks = this.blocks.remapped((id) => out.stateId(this.palette[id]));
    for (const [key, data] of this.blockEntities) out.blockEntities.set(key, nbtCloneMap(data));
    return out;
  }

  normalized() {
    const b = this.bounds();
    if (!b) return new BlockVolume();
    return this.moved((x, y, z) => [x - b.min[0], y - b.min[1], z - b.min[2]], null);
  }

  // A new volume with every block and block entity moved by `to`, states changed by `turn`.
  // `to` must be one to one, as turns, mirrors and shifts are.
  moved(to, turn) {
    const out = new BlockVolume(this.blocks.size);
    const turned = new Int32Array(this.palette.length).fill(-1);
    const blocks = out.blocks;
    this.blocks.forEach((id, key) => {
      const [x, y, z] = positionFromKey(key);
      let next = turned[id];
      if (next < 0) {
        next = out.stateId(turn ? turn(this.palette[id]) : this.palette[id]);
        turned[id] = next;
      }
      const [nx, ny, nz] = to(x, y, z);
      blocks.append(positionKey(nx, ny, nz), next);
    });
    for (const [key, data] of this.blockEntities) {
      const [x, y, z] = positionFromKey(key);
      const [nx, ny, nz] = to(x, y, z);
      out.blockEntities.set(positionKey(nx, ny, nz), nbtCloneMap(data));
    }
    return out;
  }

  materials() {
    const list = this.cachedOf('materials', () => {
      const { perId } = this.tallied();
      const counts = new Map();
      for (let id = 0; id < this.palette.length; id++) {
        if (!perId[id]) continue;
        const name = blockName(this.palette[id]);
        counts.set(name, (counts.get(name) || 0) + perId[id]);
      }
      return [...counts].map(([name, count]) => ({ name, count })).sort((a, b) => b.count - a.count);
    });
    return list.map((m) => ({ ...m }));
  }

  // Moves every block and block entity in place by `map` (see transformMap) and gives the palette
  // the states of `palette`, index for index: blocks keep their palette indices, block entities
  // their data. Two states of the palette may become one text; both indices keep it.
  remap(map, palette) {
    const steps = this.remapSteps(map, palette);
    while (!steps.next().done);
  }

  // remap() in steps (a generator) that yield the share done (0 to 1): the volume answers no read and
  // takes no edit until the last step (its tally, bounds and materials hold as before meanwhile).
  * remapSteps(map, palette) {
    const move = keyMoveOf(map);
    const t = this.liveTally();
    if (t && this.blocks.size) tighten(t);
    yield* this.blocks.rekeySteps(move);
    this.remapped(map, move, t, palette);
  }

  // The rest of a remap once the blocks' keys are moved: block entities, palette, tally, materials.
  remapped({ s, g }, move, t, palette) {
    const { blocks } = this;
    const k = move.k;
    const moved = keyMover(move);
    const entities = new Map();
    for (const [key, data] of this.blockEntities) entities.set(moved(key), data);
    this.blockEntities = entities;
    this.palette = palette.slice();
    this.index = new Map();
    this.palette.forEach((state, id) => { if (!this.index.has(state)) this.index.set(state, id); });
    const materials = this.cached.materials;
    this.changes++;
    if (t) {
      const axes = [0, 1, 2].map((i) => {
        const from = t.axes[s[i]];
        const to = new Int32Array(SPAN);
        for (let v = t.lo[s[i]]; v <= t.hi[s[i]]; v++) if (from[v]) to[g[i] * v + k[i]] = from[v];
        return to;
      });
      const ends = [0, 1, 2].map((i) => [g[i] * t.lo[s[i]] + k[i], g[i] * t.hi[s[i]] + k[i]]);
      this.tally = {
        perId: t.perId, axes, lo: ends.map((e) => Math.min(...e)), hi: ends.map((e) => Math.max(...e)), changes: this.changes, size: blocks.size,
      };
    }
    // The same names keep the same counts.
    if (materials && materials.changes === this.changes - 1 && materials.size === blocks.size) {
      this.cached.materials = { ...materials, changes: this.changes };
    }
  }
}

// The key move of a transform map (see transformMap) as plain numbers, for movedKey(): the map in
// offset coordinates is out[i] = g[i] * in[s[i]] + k[i], and the new key is linear in them: coordinate
// s[i] adds g[i] times the weight of place i (SPAN², SPAN, 1), and the k[i] add up to a constant
// (exact: keys stay below 2^53).
export function keyMoveOf({ s, g, c }) {
  const k = [0, 1, 2].map((i) => c[i] + OFFSET * (1 - g[i]));
  const weight = [SPAN * SPAN, SPAN, 1];
  const w = [0, 0, 0];
  let base = 0;
  for (let i = 0; i < 3; i++) {
    w[s[i]] = g[i] * weight[i];
    base += k[i] * weight[i];
  }
  return { w, k, base };
}

// The function that moves a key by a key move.
export function keyMover({ w, base }) {
  const [wx, wy, wz] = w;
  return (key) => {
    const x = Math.floor(key / TWO32);
    const low = key - x * TWO32;
    return wx * x + wy * (low >>> 16) + wz * (low & 0xffff) + base;
  };
}

// A tally's ends moved inwards to the nearest filled coordinates (cells only empty between two
// walks, and set() widens the ends for every block it adds); the tally must count blocks.
function tighten(t) {
  const { axes, lo, hi } = t;
  for (let a = 0; a < 3; a++) {
    const n = axes[a];
    while (!n[lo[a]]) lo[a]++;
    while (!n[hi[a]]) hi[a]--;
  }
  return t;
}

// Counts a block in or out of a tally.
function count(t, id, x, y, z, by) {
  if (id >= t.perId.length) {
    const more = new Float64Array(id * 2 + 16);
    more.set(t.perId);
    t.perId = more;
  }
  t.perId[id] += by;
  const p = [x + OFFSET, y + OFFSET, z + OFFSET];
  for (let a = 0; a < 3; a++) {
    t.axes[a][p[a]] += by;
    if (by > 0) {
      if (p[a] < t.lo[a]) t.lo[a] = p[a];
      if (p[a] > t.hi[a]) t.hi[a] = p[a];
    }
  }
}

// The position map of a whole-volume turn or mirror, normalised as rotateVolume and mirrorVolume are,
// for a volume with bounds `b`: out[i] = g[i] * in[s[i]] + c[i].
export function transformMap(kind, b) {
  if (kind === 'turn') return { s: [2, 1, 0], g: [-1, 1, 1], c: [b.max[2], -b.min[1], -b.min[0]] };
  return { s: [0, 1, 2], g: [-1, 1, 1], c: [b.max[0], -b.min[1], -b.min[2]] };
}

// The map that takes a map's output back to its input.
export function inverseMap({ s, g, c }) {
  const out = { s: [0, 0, 0], g: [1, 1, 1], c: [0, 0, 0] };
  for (let i = 0; i < 3; i++) {
    out.s[s[i]] = i;
    out.g[s[i]] = g[i];
    out.c[s[i]] = -g[i] * c[i];
  }
  return out;
}

// ---- states ---------------------------------------------------------------------------------------

const CLOCKWISE = { north: 'east', east: 'south', south: 'west', west: 'north' };
const SIDES = ['north', 'east', 'south', 'west'];
const RAIL_TURN = {
  north_south: 'east_west',
  east_west: 'north_south',
  ascending_north: 'ascending_east',
  ascending_east: 'ascending_south',
  ascending_south: 'ascending_west',
  ascending_west: 'ascending_north',
  south_east: 'south_west',
  south_west: 'north_west',
  north_west: 'north_east',
  north_east: 'south_east',
};
const SHAPE_MIRROR = { inner_left: 'inner_right', inner_right: 'inner_left', outer_left: 'outer_right', outer_right: 'outer_left' };
const RAIL_MIRROR = {
  ascending_east: 'ascending_west',
  ascending_west: 'ascending_east',
  south_east: 'south_west',
  south_west: 'south_east',
  north_east: 'north_west',
  north_west: 'north_east',
};
const DIGITS = /^[0-9]+$/;
// Chests that pair into double chests (by a `type` of single, left or right).
const CHEST = /(^|_)chest$/;
const has = (props, key) => Object.prototype.hasOwnProperty.call(props, key);

// A quarter turn clockwise seen from above.
export function rotateState(state) {
  const { name, props } = parseBlockState(state);
  const p = { ...props };
  if (has(p, 'facing') && CLOCKWISE[p.facing]) p.facing = CLOCKWISE[p.facing];
  if (has(p, 'axis')) p.axis = p.axis === 'x' ? 'z' : p.axis === 'z' ? 'x' : p.axis;
  if (has(p, 'rotation') && DIGITS.test(p.rotation)) p.rotation = String((Number(p.rotation) + 4) % 16);
  if (has(p, 'shape') && name.includes('rail') && RAIL_TURN[p.shape]) p.shape = RAIL_TURN[p.shape];
  const present = SIDES.filter((d) => has(p, d));
  if (present.length) {
    const values = present.map((d) => p[d]);
    for (const d of present) delete p[d];
    present.forEach((d, i) => {
      p[CLOCKWISE[d]] = values[i];
    });
  }
  return formatBlockState({ name, props: p });
}

// Mirrored across the plane x = 0: east and west swap.
export function mirrorState(state) {
  const { name, props } = parseBlockState(state);
  const p = { ...props };
  if (p.facing === 'east') p.facing = 'west';
  else if (p.facing === 'west') p.facing = 'east';
  if (has(p, 'rotation') && DIGITS.test(p.rotation)) p.rotation = String((16 - (Number(p.rotation) % 16)) % 16);
  if (has(p, 'hinge')) p.hinge = p.hinge === 'left' ? 'right' : 'left';
  // The halves of a double chest change places.
  if (CHEST.test(name) && (p.type === 'left' || p.type === 'right')) p.type = p.type === 'left' ? 'right' : 'left';
  if (has(p, 'shape')) {
    if (SHAPE_MIRROR[p.shape]) p.shape = SHAPE_MIRROR[p.shape];
    else if (name.includes('rail') && RAIL_MIRROR[p.shape]) p.shape = RAIL_MIRROR[p.shape];
  }
  if (has(p, 'east') && has(p, 'west')) [p.east, p.west] = [p.west, p.east];
  return formatBlockState({ name, props: p });
}

// A new volume turned a quarter clockwise about the y axis, normalised; block entities move with
// their blocks and keep their data.
export function rotateVolume(volume) {
  return volume.moved((x, y, z) => [-z, y, x], rotateState).normalized();
}

export function mirrorVolume(volume) {
  return volume.moved((x, y, z) => [-x, y, z], mirrorState).normalized();
}

// ---- joins of fences, walls and panes -------------------------------------------------------------

const WALL_NOT = /_wall_(sign|banner|torch|head|skull|fan|hanging)/;
const STEPS = { north: [0, 0, -1], east: [1, 0, 0], south: [0, 0, 1], west: [-1, 0, 0] };

function kindOf(name) {
  if (name.endsWith('_fence')) return 'fence';
  if (name.endsWith('_wall') && !WALL_NOT.test(name)) return 'wall';
  if (name.endsWith('glass_pane') || name === 'iron_bars' || name.endsWith('_bars')) return 'pane';
  return null;
}

// The state of the fence, wall or pane at the position with its sides recomputed from its
// neighbours, or null when it is no such block or nothing changes. Stores nothing.
export function updateConnections(volume, x, y, z, isSolid) {
  const current = volume.get(x, y, z);
  const { name, props } = parseBlockState(current);
  const kind = kindOf(name);
  if (!kind) return null;
  const solid = (state) => !isAirState(state) && Boolean(isSolid(state));
  const connects = {};
  for (const dir of SIDES) {
    const [dx, dy, dz] = STEPS[dir];
    const other = volume.get(x + dx, y + dy, z + dz);
    const o = parseBlockState(other);
    const oKind = kindOf(o.name);
    let c = solid(other);
    if (!c && kind === 'fence' && oKind === 'fence') {
      c = (name === 'nether_brick_fence') === (o.name === 'nether_brick_fence');
    }
    if (!c && (kind === 'fence' || kind === 'wall') && o.name.endsWith('_fence_gate')) {
      const f = o.props.facing;
      const alongZ = dir === 'north' || dir === 'south';
      c = alongZ ? f === 'east' || f === 'west' : f === 'north' || f === 'south';
    }
    if (!c && (kind === 'wall' || kind === 'pane') && (oKind === 'wall' || oKind === 'pane')) c = true;
    connects[dir] = c;
  }
  const above = volume.get(x, y + 1, z);
  const aboveSolid = solid(above);
  const p = { ...props };
  for (const dir of SIDES) {
    if (!has(p, dir)) continue;
    if (kind === 'wall') p[dir] = !connects[dir] ? 'none' : aboveSolid ? 'tall' : 'low';
    else p[dir] = connects[dir] ? 'true' : 'false';
  }
  if (kind === 'wall' && has(p, 'up')) {
    const { north: n, east: e, south: s, west: w } = connects;
    const straight = (n && s && !e && !w) || (e && w && !n && !s);
    const aboveIsWall = kindOf(parseBlockState(above).name) === 'wall';
    p.up = straight && !aboveIsWall ? 'false' : 'true';
  }
  const next = formatBlockState({ name, props: p });
  return next === current ? null : next;
}
