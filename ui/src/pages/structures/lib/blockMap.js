// A map from position keys (whole numbers below 2^48) to palette indices (whole numbers from 0) in
// typed arrays: entries in insertion order, with an open-addressing table over them. It answers the
// parts of the Map interface that the volume's users take (size, get, has, set, delete, keys,
// values, entries, forEach, iteration), so a block costs 12 bytes and a slot or two of the table,
// and no object of its own.

const TWO32 = 4294967296;
const DEAD = -1;

function hashOf(key) {
  const lo = key >>> 0;
  const hi = (key / TWO32) | 0;
  let h = Math.imul(lo ^ Math.imul(hi, 0x9e3779b1), 0x85ebca6b);
  h ^= h >>> 13;
  h = Math.imul(h, 0xc2b2ae35);
  return h ^ (h >>> 16);
}

function slotsFor(capacity) {
  let n = 16;
  while (n < capacity * 2) n *= 2;
  return n;
}

export class BlockMap {
  constructor(capacity = 0) {
    this.allocate(Math.max(8, capacity));
  }

  allocate(capacity) {
    this.keyOf = new Float64Array(capacity);
    this.valueOf = new Int32Array(capacity);
    this.used = 0; // entries written, dead ones included
    this.size = 0;
    this.table = new Int32Array(slotsFor(capacity)); // entry index + 1, 0 for a free slot
    this.mask = this.table.length - 1;
  }

  // The entry index of a live key, or -1.
  find(key) {
    const table = this.table;
    const keys = this.keyOf;
    const values = this.valueOf;
    const mask = this.mask;
    for (let s = hashOf(key) & mask; ; s = (s + 1) & mask) {
      const e = table[s];
      if (e === 0) return -1;
      if (keys[e - 1] === key && values[e - 1] !== DEAD) return e - 1;
    }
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
    if (this.used === this.keyOf.length) this.rebuild(Math.max(this.size * 2, 8));
    const e = this.used++;
    this.keyOf[e] = key;
    this.valueOf[e] = value;
    this.size++;
    const table = this.table;
    const mask = this.mask;
    let s = hashOf(key) & mask;
    while (table[s] !== 0) s = (s + 1) & mask;
    table[s] = e + 1;
  }

  // Adds a key known not to be in the map without entering it in the table; `index` must follow
  // before the map is used otherwise. A reader fills a new volume so, then indexes it once.
  push(key, value) {
    if (this.used === this.keyOf.length) this.grow();
    const e = this.used++;
    this.keyOf[e] = key;
    this.valueOf[e] = value;
    this.size++;
  }

  grow() {
    const keys = new Float64Array(Math.max(8, this.keyOf.length * 2));
    const values = new Int32Array(keys.length);
    keys.set(this.keyOf);
    values.set(this.valueOf);
    this.keyOf = keys;
    this.valueOf = values;
  }

  // Makes the table from the entries at once. The entries go in by the region of their home slot,
  // so that the writes stay inside one small part of the table at a time instead of jumping across
  // all of it (a table of millions of slots is far larger than the processor's caches).
  index() {
    const keys = this.keyOf;
    const values = this.valueOf;
    const used = this.used;
    const table = new Int32Array(slotsFor(this.keyOf.length));
    const mask = table.length - 1;
    let bits = 0;
    while ((1 << bits) < table.length) bits++;
    const regionBits = Math.max(0, bits - 15);
    const shift = bits - regionBits;
    const starts = new Int32Array((1 << regionBits) + 1);
    for (let e = 0; e < used; e++) {
      if (values[e] !== DEAD) starts[((hashOf(keys[e]) & mask) >>> shift) + 1]++;
    }
    for (let r = 1; r < starts.length; r++) starts[r] += starts[r - 1];
    // Entries and their home slots side by side in region order, so that the last pass reads both
    // arrays straight through.
    const live = starts[starts.length - 1];
    const order = new Int32Array(live);
    const homes = new Int32Array(live);
    for (let e = 0; e < used; e++) {
      if (values[e] === DEAD) continue;
      const h = hashOf(keys[e]) & mask;
      const at = starts[h >>> shift]++;
      order[at] = e;
      homes[at] = h;
    }
    for (let i = 0; i < live; i++) {
      let s = homes[i];
      while (table[s] !== 0) s = (s + 1) & mask;
      table[s] = order[i] + 1;
    }
    this.table = table;
    this.mask = mask;
  }

  // A new map of the same keys in the same order, each value turned by `turn` (asked once per value).
  remapped(turn) {
    const out = new BlockMap(0);
    const keys = this.keyOf;
    const values = this.valueOf;
    const used = this.used;
    const seen = new Map();
    out.keyOf = new Float64Array(Math.max(8, this.size));
    out.valueOf = new Int32Array(out.keyOf.length);
    let k = 0;
    for (let e = 0; e < used; e++) {
      const v = values[e];
      if (v === DEAD) continue;
      let next = seen.get(v);
      if (next === undefined) {
        next = turn(v);
        seen.set(v, next);
      }
      out.keyOf[k] = keys[e];
      out.valueOf[k++] = next;
    }
    out.used = k;
    out.size = k;
    // Without dead entries every entry keeps its index, and so does the table.
    if (k === used && out.keyOf.length === keys.length) {
      out.table = this.table.slice();
      out.mask = this.mask;
    } else {
      out.index();
    }
    return out;
  }

  delete(key) {
    const e = this.find(key);
    if (e < 0) return false;
    // The slot keeps pointing at the dead entry, so the keys probed past it are still found.
    this.valueOf[e] = DEAD;
    this.size--;
    return true;
  }

  clear() {
    this.allocate(8);
  }

  // Live entries moved to new arrays of the capacity, in their order (dead ones are dropped here).
  rebuild(capacity) {
    const keys = this.keyOf;
    const values = this.valueOf;
    const used = this.used;
    this.allocate(capacity);
    for (let e = 0; e < used; e++) {
      if (values[e] !== DEAD) this.push(keys[e], values[e]);
    }
    this.index();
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
