// The structure editor's state without any view: the working volume, tools, strokes, history,
// selection, clipboard and the whole-structure actions. The component renders it and forwards the
// viewport's pointer events; `rebuild` (changed cells, or null for everything) reaches the viewport.
import { parseBlockState } from '../../../widgets/models/blockState.js';
import {
  BlockVolume, inverseMap, isAirState, mirrorState, positionFromKey, positionKey, rotateState, rotateVolume, transformMap,
  updateConnections,
} from '../lib/blockVolume.js';
import { nbtCloneMap } from '../lib/nbt.js';
import { measure } from '../../../widgets/viewport/viewport.js';
import { partnerCell, placementFor, targetCell } from './placement.js';

export const MAX_HISTORY = 200;
// From this many blocks a whole-structure remap runs between the page's other work when the model is
// given a way to (remapAsync); edits and reads of the volume wait until it is done.
export const ASYNC_REMAP_BLOCKS = 200000;
export const MAX_SELECTION = 1_000_000;
export const HOTBAR_SIZE = 9;
export const HOTBAR_START = ['oak_planks', 'cobblestone', 'stone_bricks', 'oak_log', 'glass', 'oak_stairs', 'oak_slab', 'oak_door', 'torch'];

export const TOOLS = [
  { id: 'place', key: 'b', label: 'Stawiaj' },
  { id: 'remove', key: 'e', label: 'Usuwaj' },
  { id: 'paint', key: 'p', label: 'Podmieniaj (maluj blokiem)' },
  { id: 'pick', key: 'i', label: 'Pobierz blok (też Alt + klik)' },
  { id: 'select', key: 's', label: 'Zaznacz obszar' },
  { id: 'paste', key: 'v', label: 'Wklej skopiowane' },
];

const NEIGHBOURS = [[0, 0, 0], [1, 0, 0], [-1, 0, 0], [0, 0, 1], [0, 0, -1], [0, -1, 0]];
const JOINING = /_fence$|_wall$|glass_pane$|_bars$/;
const nameOf = (state) => parseBlockState(state).name;
const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

export function boxOf(a, b) {
  return {
    min: [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.min(a[2], b[2])],
    max: [Math.max(a[0], b[0]), Math.max(a[1], b[1]), Math.max(a[2], b[2])],
  };
}

export const boxSize = (box) => [0, 1, 2].map((i) => box.max[i] - box.min[i] + 1);
export const boxCells = (box) => boxSize(box).reduce((a, b) => a * b, 1);

// Cells of a box by y, then z, then x, that the kind of action changes.
export function* boxCellsOf(box, kind = 'all') {
  const { min, max } = box;
  for (let y = min[1]; y <= max[1]; y++) {
    if (kind === 'floor' && y !== min[1]) continue;
    for (let z = min[2]; z <= max[2]; z++) {
      for (let x = min[0]; x <= max[0]; x++) {
        const wall = x === min[0] || x === max[0] || z === min[2] || z === max[2];
        if (kind === 'walls' && !wall) continue;
        if (kind === 'shell' && !wall && y !== min[1] && y !== max[1]) continue;
        yield [x, y, z];
      }
    }
  }
}

export class EditorModel {
  // `owned`: the volume is given to the editor, which edits it in place (nothing else reads it);
  // else the editor works on a copy.
  // `remapAsync(volume, map, palette)` ({promise, stop}) remaps a large volume in slices; `hold(on)`
  // hears that one runs, `settled()` that it is done.
  constructor({ atlas, initial, owned = false, name = '', rebuild = () => {}, remapAsync = null, hold = () => {}, settled = () => {} }) {
    this.atlas = atlas;
    this.world = owned ? initial : initial.clone();
    this.name = name;
    this.rebuild = rebuild;
    this.remapAsync = remapAsync;
    this.hold = hold;
    this.settled = settled;
    // The remap running in slices ({stop}), or null: the volume takes no edit and answers no read
    // meanwhile.
    this.remapping = null;
    this.tool = 'place';
    const names = atlas.blockNames || [];
    const first = names.includes('oak_planks') ? 'oak_planks' : names[0];
    this.selected = first ? atlas.defaultState(first) : 'stone';
    this.automatic = true;
    this.hotbar = HOTBAR_START.filter((n) => names.includes(n)).map((n) => atlas.defaultState(n));
    this.sliceY = null;
    this.hover = null;
    this.selection = null;
    this.clipboard = null;
    this.past = [];
    this.undone = [];
    this.stroke = null;
    this.dirty = false;
  }

  isFull = (state) => this.atlas.isFull(state);

  // Stores a state at a cell and, when `entity` is given, its block entity (null for none); answers
  // the change, with the block entities before and after when there were any, or null.
  store(cell, state, entity) {
    const key = positionKey(cell[0], cell[1], cell[2]);
    const entities = this.world.blockEntities;
    const entityBefore = entities.get(key);
    const before = this.world.set(cell[0], cell[1], cell[2], state);
    if (entity) entities.set(key, entity);
    else if (entity === null) entities.delete(key);
    const after = this.world.get(cell[0], cell[1], cell[2]);
    const entityAfter = entities.get(key);
    if (before === after && entityBefore === entityAfter) return null;
    const change = { key, before, after };
    if (entityBefore || entityAfter) {
      change.entityBefore = entityBefore;
      change.entityAfter = entityAfter;
    }
    return change;
  }

  // Stores the states (with the block entity of a pasted cell) and fixes the joins of fences,
  // walls and panes around them.
  apply(list) {
    if (this.busy) return [];
    const changes = [];
    const noted = [];
    const set = (cell, state, entity) => {
      const change = this.store(cell, state, entity);
      if (change) {
        changes.push(change);
        noted.push(cell);
      }
    };
    for (const [cell, state, entity] of list) set(cell, state, entity);
    const seen = new Set();
    for (const cell of noted.slice()) {
      for (const d of NEIGHBOURS) {
        const c = [cell[0] + d[0], cell[1] + d[1], cell[2] + d[2]];
        const key = positionKey(...c);
        if (seen.has(key)) continue;
        seen.add(key);
        if (!JOINING.test(nameOf(this.world.get(...c)))) continue;
        const next = updateConnections(this.world, c[0], c[1], c[2], this.isFull);
        if (next) set(c, next);
      }
    }
    if (noted.length) this.rebuild(noted);
    return changes;
  }

  commit(step) {
    if (Array.isArray(step) && !step.length) return false;
    this.past.push(step);
    if (this.past.length > MAX_HISTORY) this.past.shift();
    this.undone = [];
    this.dirty = true;
    return true;
  }

  // A step is a list of changes, or a whole-structure transform that keeps the maps both ways and the
  // palette before and after it (nothing per block).
  restore(step, which) {
    if (!Array.isArray(step)) {
      const back = which === 'before';
      this.remap(back ? step.backward : step.forward, back ? step.before : step.after);
      return;
    }
    this.restoreChanges(step, which);
  }

  get busy() { return !!this.remapping; }

  // The whole volume remapped (see BlockVolume.remap), then built again; a large one in slices.
  remap(map, palette) {
    const t = performance.now();
    if (!this.remapAsync || this.world.count() < ASYNC_REMAP_BLOCKS) {
      this.world.remap(map, palette);
      measure('structure:remap', t);
      this.rebuild(null);
      return;
    }
    const job = this.remapAsync(this.world, map, palette);
    this.remapping = job;
    this.hold(true);
    job.promise.then(() => {
      if (this.remapping !== job) return;
      this.remapping = null;
      measure('structure:remap', t);
      this.hold(false);
      this.rebuild(null);
      this.settled();
    });
  }

  // A remap still running is stopped (the editor goes).
  dispose() {
    this.remapping?.stop();
    this.remapping = null;
  }

  restoreChanges(changes, which) {
    const cells = [];
    const list = which === 'before' ? changes.slice().reverse() : changes;
    const entity = which === 'before' ? 'entityBefore' : 'entityAfter';
    for (const c of list) {
      const cell = positionFromKey(c.key);
      this.world.set(cell[0], cell[1], cell[2], c[which]);
      if (c[entity]) this.world.blockEntities.set(c.key, c[entity]);
      else this.world.blockEntities.delete(c.key);
      cells.push(cell);
    }
    this.rebuild(cells);
  }

  undo() {
    if (this.busy) return false;
    const step = this.past.pop();
    if (!step) return false;
    this.undone.push(step);
    this.restore(step, 'before');
    this.dirty = true;
    return true;
  }

  redo() {
    if (this.busy) return false;
    const step = this.undone.pop();
    if (!step) return false;
    this.past.push(step);
    this.restore(step, 'after');
    this.dirty = true;
    return true;
  }

  setName(name) {
    this.name = name;
    this.dirty = true;
  }

  // ---- strokes ----------------------------------------------------------------------------------

  strokeApply(list) {
    const s = this.stroke;
    const fresh = list.filter(([cell]) => {
      const key = positionKey(...cell);
      if (s.touched.has(key)) return false;
      s.touched.add(key);
      return true;
    });
    if (fresh.length) s.changes.push(...this.apply(fresh));
  }

  removeList(cell) {
    const state = this.world.get(...cell);
    if (isAirState(state)) return [];
    const list = [[cell, 'air']];
    const partner = partnerCell(state, cell);
    if (partner && nameOf(this.world.get(...partner)) === nameOf(state)) list.push([partner, 'air']);
    return list;
  }

  visible(cell) {
    return this.sliceY === null || cell[1] <= this.sliceY;
  }

  placement(hit, look) {
    return placementFor(this.atlas, this.selected, hit, look, this.automatic).filter(([c]) => this.visible(c));
  }

  pointerDown(hit, keys = {}, look = { x: 0, z: -1 }) {
    if (this.busy) return;
    if (keys.alt || this.tool === 'pick') { this.pick(hit); return; }
    if (!hit) return;
    if (this.tool === 'select') {
      const start = hit.ground ? targetCell(hit) : hit.cell;
      this.selection = boxOf(start, start);
      this.stroke = { changes: [], touched: new Set(), start };
      return;
    }
    if (this.tool === 'paste') {
      if (this.clipboard) this.commit(this.apply(this.pasteList(targetCell(hit))));
      return;
    }
    this.stroke = { changes: [], touched: new Set(), lock: null };
    if (keys.ctrl || this.tool === 'remove') {
      if (!hit.ground) this.strokeApply(this.removeList(hit.cell));
    } else if (this.tool === 'paint') {
      if (!hit.ground) this.strokeApply([[hit.cell, this.selected]]);
    } else if (this.tool === 'place') {
      const list = this.placement(hit, look);
      if (list.length) {
        const axis = hit.normal.findIndex((v) => v !== 0);
        this.stroke.lock = { axis, layer: list[0][0][axis], normal: hit.normal.slice() };
        this.strokeApply(list);
      }
    }
  }

  pointerDrag(hit, keys = {}, look = { x: 0, z: -1 }) {
    this.hover = hit;
    const s = this.stroke;
    if (!s || !hit) return;
    if (this.tool === 'select') {
      this.selection = boxOf(s.start, hit.ground ? targetCell(hit) : hit.cell);
    } else if (keys.ctrl || this.tool === 'remove') {
      if (!hit.ground) this.strokeApply(this.removeList(hit.cell));
    } else if (this.tool === 'paint') {
      if (!hit.ground && this.world.get(...hit.cell) !== this.selected) this.strokeApply([[hit.cell, this.selected]]);
    } else if (this.tool === 'place' && s.lock) {
      if (!same(hit.normal, s.lock.normal)) return;
      const list = this.placement(hit, look);
      if (list.length && list[0][0][s.lock.axis] === s.lock.layer) this.strokeApply(list);
    }
  }

  pointerUp() {
    const s = this.stroke;
    this.stroke = null;
    return s ? this.commit(s.changes) : false;
  }

  pick(hit) {
    if (!hit || hit.ground) return false;
    const state = this.world.get(...hit.cell);
    if (isAirState(state)) return false;
    this.selected = state;
    this.automatic = false;
    this.toHotbar(state);
    return true;
  }

  toHotbar(state) {
    if (!this.hotbar.includes(state)) this.hotbar = [state, ...this.hotbar].slice(0, HOTBAR_SIZE);
  }

  choose(name) {
    this.selected = this.atlas.defaultState(name);
    this.toHotbar(this.selected);
    if (['remove', 'pick', 'select'].includes(this.tool)) this.tool = 'place';
  }

  setProperty(key, value) {
    const s = parseBlockState(this.selected);
    s.props = { ...s.props, [key]: value };
    const keys = Object.keys(s.props).sort();
    this.selected = `${s.name}[${keys.map((k) => `${k}=${s.props[k]}`).join(',')}]`;
    this.automatic = false;
  }

  turnSelected() {
    this.selected = rotateState(this.selected);
    this.automatic = false;
  }

  // ---- selection and clipboard -----------------------------------------------------------------

  selectionTooBig() {
    return !!this.selection && boxCells(this.selection) > MAX_SELECTION;
  }

  fillSelection(kind, state = this.selected) {
    if (!this.selection || this.selectionTooBig() || this.busy) return false;
    const list = [];
    for (const cell of boxCellsOf(this.selection, kind)) list.push([cell, state]);
    return this.commit(this.apply(list));
  }

  clearSelection() {
    return this.fillSelection('all', 'air');
  }

  selectionMaterials() {
    if (!this.selection || this.selectionTooBig() || this.busy) return [];
    const counts = new Map();
    for (const cell of boxCellsOf(this.selection)) {
      const s = this.world.get(...cell);
      if (isAirState(s)) continue;
      const n = nameOf(s);
      counts.set(n, (counts.get(n) || 0) + 1);
    }
    return [...counts].map(([name, count]) => ({ name, count })).sort((a, b) => b.count - a.count);
  }

  replaceInSelection(name) {
    if (!this.selection || this.selectionTooBig() || this.busy) return false;
    const list = [];
    for (const cell of boxCellsOf(this.selection)) if (nameOf(this.world.get(...cell)) === name) list.push([cell, this.selected]);
    return this.commit(this.apply(list));
  }

  // Copying walks the stored blocks, so a huge box costs no more than the structure. The block
  // entities of the copied blocks go with them.
  copy() {
    if (!this.selection || this.busy) return false;
    const { min, max } = this.selection;
    const out = new BlockVolume();
    const entities = this.world.blockEntities;
    this.world.forEach((x, y, z, s) => {
      if (x < min[0] || y < min[1] || z < min[2] || x > max[0] || y > max[1] || z > max[2]) return;
      out.set(x - min[0], y - min[1], z - min[2], s);
      const data = entities.size ? entities.get(positionKey(x, y, z)) : undefined;
      if (data) out.blockEntities.set(positionKey(x - min[0], y - min[1], z - min[2]), nbtCloneMap(data));
    });
    if (!out.count()) return false;
    this.clipboard = out;
    this.tool = 'paste';
    return true;
  }

  // Every pasted cell becomes the clipboard's cell, its block entity (an own copy) included.
  pasteList(at) {
    const list = [];
    const entities = this.clipboard.blockEntities;
    this.clipboard.forEach((x, y, z, s) => {
      const data = entities.get(positionKey(x, y, z));
      list.push([[at[0] + x, at[1] + y, at[2] + z], s, data ? nbtCloneMap(data) : null]);
    });
    return list;
  }

  pasteBox(hit) {
    if (!this.clipboard || !hit) return null;
    const at = targetCell(hit);
    const b = this.clipboard.bounds();
    return { min: at, max: [at[0] + b.max[0], at[1] + b.max[1], at[2] + b.max[2]] };
  }

  turnClipboard() {
    if (this.clipboard) this.clipboard = rotateVolume(this.clipboard);
  }

  // ---- whole structure -------------------------------------------------------------------------

  // The whole structure turned or mirrored in place and normalised, block entities moving with their
  // blocks, as one history step that keeps the operation and its inverse.
  transformAll(kind) {
    const world = this.world;
    if (!world.count() || this.busy) return false;
    const forward = transformMap(kind, world.bounds());
    const change = kind === 'turn' ? rotateState : mirrorState;
    const before = world.palette.slice();
    const after = before.map((state, id) => (id === 0 ? state : change(state)));
    const step = { forward, backward: inverseMap(forward), before, after };
    this.remap(forward, after);
    return this.commit(step);
  }

  rotateAll() { return this.transformAll('turn'); }

  mirrorAll() { return this.transformAll('mirror'); }

  // "[" (down) and "]" (up) on the highest visible layer; null is the whole structure.
  stepLayer(up) {
    const b = this.world.bounds();
    if (!b || this.busy) return;
    const top = b.max[1];
    const current = this.sliceY ?? top;
    const next = up ? current + 1 : Math.max(b.min[1], current - 1);
    this.sliceY = next >= top ? null : next;
    this.rebuild(null);
  }

  setSlice(y) {
    if (this.busy) return;
    const b = this.world.bounds();
    this.sliceY = !b || y >= b.max[1] ? null : y;
    this.rebuild(null);
  }

  // The cursor the viewport shows for the current tool and hover.
  cursor() {
    const hit = this.hover;
    if (!hit) return null;
    if (this.tool === 'remove' || this.tool === 'paint') return hit.ground ? null : { pos: hit.cell, kind: 'remove' };
    if (this.tool === 'pick') return hit.ground ? null : { pos: hit.cell, kind: 'pick' };
    if (this.tool === 'select') return { pos: hit.ground ? targetCell(hit) : hit.cell, kind: 'pick' };
    return { pos: targetCell(hit), kind: 'place' };
  }

  shownBox() {
    if (this.tool === 'paste' && this.clipboard) return this.pasteBox(this.hover);
    return this.selection;
  }

  setSelectionCorner(which, axis, text) {
    if (!this.selection) return;
    const v = Math.round(Number(text)) || 0;
    const min = this.selection.min.slice();
    const max = this.selection.max.slice();
    (which === 'min' ? min : max)[axis] = v;
    this.selection = boxOf(min, max);
  }

  // The key table; answers true when the key was used.
  key(e) {
    const k = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    if (e.ctrl) {
      if (k === 'z') return e.shift ? this.redo() || true : this.undo() || true;
      if (k === 'y') return this.redo() || true;
      if (k === 'c') { this.copy(); return true; }
      if (k === 'v') { if (this.clipboard) this.tool = 'paste'; return true; }
      return false;
    }
    const tool = TOOLS.find((t) => t.key === k && t.id !== 'paste');
    if (tool) { this.tool = tool.id; return true; }
    if (k === 'v') { if (this.clipboard) this.tool = 'paste'; return true; }
    if (k === 'r') {
      if (this.tool === 'paste' && this.clipboard) this.turnClipboard();
      else this.turnSelected();
      return true;
    }
    if (k === 'Escape') { this.selection = null; return true; }
    if (k === 'Delete') { this.clearSelection(); return true; }
    if (k === '[' || k === ']') { this.stepLayer(k === ']'); return true; }
    if (/^[1-9]$/.test(k)) {
      const s = this.hotbar[Number(k) - 1];
      if (s) {
        this.selected = s;
        if (this.tool !== 'place' && this.tool !== 'paint') this.tool = 'place';
      }
      return true;
    }
    return false;
  }
}
