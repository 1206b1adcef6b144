// A map from position keys (positionKey: x in the bits from 2^32 up, then y, then z) to palette
// indices (whole numbers from 0) in typed arrays: entries in insertion order, found through runs of
// 16 places along x that share a hash-table slot. It answers the parts of the Map interface that the
// volume's users take (size, get, has, set, delete, keys, values, entries, forEach, iteration), so a
// block costs 12 bytes and its place in a run, and no object of its own. Structures are built in
// runs along x, so that a run holds many blocks and the table stays small enough to be fast.

const TWO32 = 4294967296;
const RUN = 16;
const DEAD = -1;
// Runs remembered while the keys are made again.
const RECENT = 4096;
// Entries moved between two pauses of rekeySteps().
const REKEY_STEP = 1 << 18;

function hashOf(key) {
  const lo = key >>> 0;
  const hi = (key / TWO32) | 0;
  let h = Math.imul(lo ^ Math.imul(hi, 0x9e3779b1), 0x85ebca6b);
  h ^= h >>> 13;
  h = Math.imul(h, 0xc2b2ae35);
  return h ^ (h >>> 16);
}

// The keys [e0, e1) moved (see rekey), dead entries skipped; a key is taken apart with floating-point
// operations alone (a key past 2^32 meets no whole-number one).
function moveKeys(keys, values, e0, e1, wx, wy, wz, base) {
  for (let e = e0; e < e1; e++) {
    if (values[e] === DEAD) continue;
    const key = keys[e];
    const x = Math.floor(key / TWO32);
    const low = key - x * TWO32;
    const y = Math.floor(low / 65536);
    keys[e] = wx * x + wy * y + wz * (low - y * 65536) + base;
  }
}

export class BlockMap {
  // `capacity`: the entries about to be stored, so that the entry arrays are made once.
  constructor(capacity = 0) {
    this.allocate(Math.max(8, capacity));
  }

  allocate(capacity) {
    this.keyOf = new Float64Array(capacity);
    this.valueOf = new Int32Array(capacity);
    this.used = 0; // entries written, dead ones included
    this.size = 0;
    // Room for the runs of as many blocks lying side by side; scattered blocks make the runs grow.
    const runs = Math.ceil(capacity / RUN) + 64;
    this.runKeyOf = new Float64Array(runs); // the key of each run's first place (x a multiple of 16)
    this.cells = new Int32Array(runs * RUN); // per run, entry index + 1 of each place, 0 for none
    this.runs = 0;
    let slots = 128;
    while (slots < runs * 2) slots *= 2;
    this.table = new Int32Array(slots); // run index + 1, 0 for a free slot
    this.mask = slots - 1;
    this.lastRunKey = -1;
    this.lastRun = -1;
  }

  findRun(runKey) {
    if (runKey === this.lastRunKey) return this.lastRun;
    const table = this.table;
    const runKeys = this.runKeyOf;
    const mask = this.mask;
    for (let s = hashOf(runKey) & mask; ; s = (s + 1) & mask) {
      const r = table[s];
      if (r === 0) return -1;
      if (runKeys[r - 1] === runKey) {
        this.lastRunKey = runKey;
        this.lastRun = r - 1;
        return r - 1;
      }
    }
  }

  addRun(runKey) {
    if (this.runs === this.runKeyOf.length) {
      const keys = new Float64Array(this.runs * 2);
      keys.set(this.runKeyOf);
      const cells = new Int32Array(keys.length * RUN);
      cells.set(this.cells);
      this.runKeyOf = keys;
      this.cells = cells;
    }
    const r = this.runs++;
    this.runKeyOf[r] = runKey;
    if (this.runs * 2 > this.table.length) this.rehash(this.table.length * 2);
    else this.enter(r);
    this.lastRunKey = runKey;
    this.lastRun = r;
    return r;
  }

  enter(r) {
    const table = this.table;
    const mask = this.mask;
    let s = hashOf(this.runKeyOf[r]) & mask;
    while (table[s] !== 0) s = (s + 1) & mask;
    table[s] = r + 1;
  }

  rehash(slots) {
    this.table = new Int32Array(slots);
    this.mask = slots - 1;
    for (let r = 0; r < this.runs; r++) this.enter(r);
  }

  // The entry index of a key, or -1.
  find(key) {
    const x = (key / TWO32) | 0;
    const cell = x & (RUN - 1);
    const r = this.findRun(key - cell * TWO32);
    return r < 0 ? -1 : this.cells[r * RUN + cell] - 1;
  }

  get(key) {
    const e = this.find(key);
    return e < 0 ? undefined : this.valueOf[e];
  }

  has(key) {
    return this.find(key) >= 0;
  }

  set(key, value) {
    const e = this.find(key);
    if (e >= 0) this.valueOf[e] = value;
    else this.append(key, value);
    return this;
  }

  // Adds a key known not to be in the map (a reader filling a new volume).
  append(key, value) {
    if (this.used === this.keyOf.length) {
      // Dead entries are dropped once they are most of the arrays; else the arrays grow.
      if (this.used - this.size > this.size) this.rebuild(Math.max(this.size * 2, 8));
      else this.grow();
    }
    const e = this.used++;
    this.keyOf[e] = key;
    this.valueOf[e] = value;
    this.size++;
    const x = (key / TWO32) | 0;
    const cell = x & (RUN - 1);
    const runKey = key - cell * TWO32;
    let r = this.findRun(runKey);
    if (r < 0) r = this.addRun(runKey);
    this.cells[r * RUN + cell] = e + 1;
  }

  // For a reader walking places along x: the run of a run key (x a multiple of 16), made when missing,
  // and an entry added at a place of it, the key known not to be in the map and to lie in that run.
  runOf(runKey) {
    const r = this.findRun(runKey);
    return r < 0 ? this.addRun(runKey) : r;
  }

  appendTo(r, cell, key, value) {
    if (this.used === this.keyOf.length) this.grow();
    const e = this.used++;
    this.keyOf[e] = key;
    this.valueOf[e] = value;
    this.size++;
    this.cells[r * RUN + cell] = e + 1;
  }

  grow() {
    const keys = new Float64Array(this.keyOf.length * 2);
    const values = new Int32Array(keys.length);
    keys.set(this.keyOf);
    values.set(this.valueOf);
    this.keyOf = keys;
    this.valueOf = values;
  }

  delete(key) {
    const x = (key / TWO32) | 0;
    const cell = x & (RUN - 1);
    const r = this.findRun(key - cell * TWO32);
    if (r < 0) return false;
    const e = this.cells[r * RUN + cell] - 1;
    if (e < 0) return false;
    this.cells[r * RUN + cell] = 0;
    this.valueOf[e] = DEAD;
    this.size--;
    return true;
  }

  clear() {
    this.allocate(8);
  }

  // Live entries moved to new arrays of the capacity, in their order.
  rebuild(capacity) {
    const keys = this.keyOf;
    const values = this.valueOf;
    const used = this.used;
    this.allocate(capacity);
    for (let e = 0; e < used; e++) if (values[e] !== DEAD) this.append(keys[e], values[e]);
  }

  // Every key moved by a key move ({w, base}: a key of x, y and z becomes w[0]·x + w[1]·y + w[2]·z +
  // base, one to one over the keys in the map), the entries keeping their order and values.
  rekey(move) {
    const steps = this.rekeySteps(move);
    while (!steps.next().done);
  }

  // rekey() in steps (a generator) that yield the share done (0 to 1), in the arrays there are (new
  // ones this large cost more to fill than the work itself): the map answers nothing meanwhile and
  // no entry may change.
  * rekeySteps({ w, base }) {
    const { keyOf, valueOf, used } = this;
    for (let e0 = 0; e0 < used; e0 += REKEY_STEP) {
      const e1 = Math.min(used, e0 + REKEY_STEP);
      moveKeys(keyOf, valueOf, e0, e1, w[0], w[1], w[2], base);
      yield e1 / used / 2;
    }
    this.cells.fill(0, 0, this.runs * RUN);
    this.table.fill(0);
    this.runs = 0;
    this.lastRunKey = -1;
    this.lastRun = -1;
    // Entries that lay along x may lie along z now, a run apart each: the runs met lately are
    // remembered by their low key bits (y and z), so that most entries skip the table.
    const recentKey = new Float64Array(RECENT).fill(-1);
    const recentRun = new Int32Array(RECENT);
    for (let e0 = 0; e0 < used; e0 += REKEY_STEP) {
      const e1 = Math.min(used, e0 + REKEY_STEP);
      this.placeRuns(e0, e1, recentKey, recentRun);
      if (e1 < used) yield 0.5 + e1 / used / 2;
    }
  }

  // The entries [e0, e1) entered in runs made as needed (see rekeySteps).
  placeRuns(e0, e1, recentKey, recentRun) {
    const { keyOf, valueOf } = this;
    for (let e = e0; e < e1; e++) {
      if (valueOf[e] === DEAD) continue;
      const key = keyOf[e];
      const x = Math.floor(key / TWO32);
      const cell = x & (RUN - 1);
      const runKey = key - cell * TWO32;
      // The low 32 bits less 2^31, which a whole-number operation takes without a slow conversion.
      const low = (key - x * TWO32 - 2147483648) | 0;
      const slot = (low + Math.imul(x >>> 4, 0x9e3779b1)) & (RECENT - 1);
      let r;
      if (recentKey[slot] === runKey) r = recentRun[slot];
      else {
        r = this.runOf(runKey);
        recentKey[slot] = runKey;
        recentRun[slot] = r;
      }
      this.cells[r * RUN + cell] = e + 1;
    }
  }

  // A new map of the same keys in the same order, each value turned by `turn` (asked once per value).
  remapped(turn) {
    const out = new BlockMap(0);
    const values = this.valueOf;
    // Values are palette indices: a typed array answers them (-2 for one not yet turned), grown as
    // larger ones come; a plain array with holes made this walk many times slower.
    let seen = new Int32Array(256).fill(-2);
    const next = new Int32Array(this.keyOf.length);
    const used = this.used;
    for (let e = 0; e < used; e++) {
      const v = values[e];
      if (v === DEAD) {
        next[e] = DEAD;
        continue;
      }
      if (v >= seen.length) {
        const more = new Int32Array(Math.max(v + 1, seen.length * 2)).fill(-2);
        more.set(seen);
        seen = more;
      }
      let t = seen[v];
      if (t === -2) {
        t = turn(v);
        seen[v] = t;
      }
      next[e] = t;
    }
    // Entries keep their indices, so the runs and the table are copied as they are.
    out.keyOf = this.keyOf.slice();
    out.valueOf = next;
    out.used = this.used;
    out.size = this.size;
    out.runKeyOf = this.runKeyOf.slice();
    out.cells = this.cells.slice();
    out.runs = this.runs;
    out.table = this.table.slice();
    out.mask = this.mask;
    return out;
  }

  // fn(value, key) for every entry in order, as Map's forEach. Walks visit the entries there were
  // when they started; entries added meanwhile are not visited.
  forEach(fn) {
    const keys = this.keyOf;
    const values = this.valueOf;
    const used = this.used;
    for (let e = 0; e < used; e++) if (values[e] !== DEAD) fn(values[e], keys[e]);
  }

  * keys() {
    const { keyOf, valueOf, used } = this;
    for (let e = 0; e < used; e++) if (valueOf[e] !== DEAD) yield keyOf[e];
  }

  * values() {
    const { valueOf, used } = this;
    for (let e = 0; e < used; e++) if (valueOf[e] !== DEAD) yield valueOf[e];
  }

  * entries() {
    const { keyOf, valueOf, used } = this;
    for (let e = 0; e < used; e++) if (valueOf[e] !== DEAD) yield [keyOf[e], valueOf[e]];
  }

  [Symbol.iterator]() {
    return this.entries();
  }
}
