// Access to the vanilla entity geometry table, which is loaded on demand as its own chunk.

let tablePromise = null;

export function loadVanillaEntityModels() {
  if (!tablePromise) {
    tablePromise = import('../../assets/vanillaEntityModels.js').then((m) => m.default);
    tablePromise.catch(() => { tablePromise = null; });
  }
  return tablePromise;
}

// Entities written with y up; matched on the whole entity path of a model id ("chest#main").
const NO_FLIP = new Set(['chest', 'double_chest_left', 'double_chest_right', 'bell', 'decorated_pot', 'conduit']);

// The entity drawn with a texture path, from a loaded table; null when there is none.
export function entityModelFromTable(table, path) {
  const has = (id) => Object.prototype.hasOwnProperty.call(table.models, id);
  let ids = Object.prototype.hasOwnProperty.call(table.textures, path) ? table.textures[path] : null;
  if (!ids) {
    const segs = String(path).split('/');
    const guess = [`${segs[segs.length - 1]}#main`, `${segs[0]}#main`].find(has);
    ids = guess ? [guess] : null;
  }
  if (!ids || !ids.length || !ids.every(has)) return null;
  return {
    id: ids.join('+'),
    layers: ids.map((id) => table.models[id]),
    flip: !NO_FLIP.has(ids[0].split('#')[0]),
  };
}

export async function entityModelFor(path) {
  return entityModelFromTable(await loadVanillaEntityModels(), path);
}

export async function entityTexturePaths() {
  return Object.keys((await loadVanillaEntityModels()).textures);
}

const vec = (a, n) => (Array.isArray(a) ? a : [n, n]);

// The net rectangles [x, y, w, h] of every drawn face, scaled to an image of width × height.
export function entityUvRects(entity, width, height) {
  const out = [];
  for (const layer of entity?.layers || []) {
    const [tw, th] = vec(layer.t, 64);
    const sx = width / tw;
    const sy = height / th;
    const walk = (part) => {
      if (!part) return;
      for (const c of part.c || []) {
        const [tu, tv] = vec(c.u, 0);
        const [su, sv] = vec(c.ts, 1);
        const [w, h, d] = c.s || [0, 0, 0];
        const rects = [
          [tu + d * su, tv, w * su, d * sv],
          [tu + d * su + w * su, tv, w * su, d * sv],
          [tu + d * su, tv + d * sv, w * su, h * sv],
          [tu + 2 * d * su + w * su, tv + d * sv, w * su, h * sv],
          [tu, tv + d * sv, d * su, h * sv],
          [tu + d * su + w * su, tv + d * sv, d * su, h * sv],
        ];
        rects.forEach((r, i) => {
          if (Array.isArray(c.v) && !c.v.includes(i)) return;
          if (!(r[2] > 0) || !(r[3] > 0)) return;
          out.push([r[0] * sx, r[1] * sy, r[2] * sx, r[3] * sy]);
        });
      }
      for (const child of Object.values(part.k || {})) walk(child);
    };
    walk(layer.p);
  }
  return out;
}

// Names used by the resource-pack and mob editors.
export const entityTextureNames = entityTexturePaths;
export const entityModelForTexture = entityModelFor;
export const entityUvRegions = entityUvRects;
