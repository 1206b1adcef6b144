// The frames of the particles a mob's effects name, each particle asked for once.

/** The particle definitions the effects name that are known and not yet in `requested` (marked there now). */
export function particlesToLoad(effects, defs, requested) {
  const out = [];
  for (const e of effects || []) {
    const id = e.particle;
    const def = defs.find((d) => d.id === id);
    if (!def || requested.has(id)) continue;
    requested.add(id);
    out.push(def);
  }
  return out;
}

/**
 * A particle's frames as images, in order: a texture that is missing or fails (even by throwing
 * at once) is left out, so the others still show.
 */
export function loadParticleFrames(def, loadTexture, loadImage) {
  return Promise.all((def.textures || []).map((name) => Promise.resolve()
    .then(() => loadTexture(`particle/${name}`))
    .then((url) => (url ? loadImage(url) : null))
    .catch(() => null)))
    .then((imgs) => imgs.filter(Boolean));
}
