// Releases what a 3D object tree holds: geometries, materials and the textures on them.
const TEXTURE_KEYS = ['map', 'alphaMap', 'emissiveMap', 'normalMap', 'aoMap', 'lightMap', 'bumpMap', 'envMap'];

export function disposeMaterial(m, seen = new Set()) {
  if (!m || seen.has(m)) return;
  seen.add(m);
  for (const k of TEXTURE_KEYS) {
    const t = m[k];
    if (t && !seen.has(t)) { seen.add(t); t.dispose?.(); }
  }
  m.dispose?.();
}

export function disposeTree(object, seen = new Set()) {
  if (!object) return;
  object.traverse((o) => {
    if (o.geometry && !seen.has(o.geometry)) { seen.add(o.geometry); o.geometry.dispose?.(); }
    const mats = Array.isArray(o.material) ? o.material : o.material ? [o.material] : [];
    mats.forEach((m) => disposeMaterial(m, seen));
    if (o.isLight) o.dispose?.();
  });
}
