// Texture previews shared by every page: results and loads in flight, kept until cleared.
const results = new Map();
const inFlight = new Map();

export const texturePreviewKey = (packDir, name) => `${packDir}\n${name}`;

export function peekTexturePreview(key) {
  const hit = results.has(key);
  return { hit, url: hit ? results.get(key) : null };
}

// One load serves every concurrent caller of the same key. A failed load stays in
// flight, so later loads of that key see the same failure until the cache is cleared.
export function loadTexturePreview(key, loader) {
  if (inFlight.has(key)) return inFlight.get(key);
  const pending = Promise.resolve()
    .then(() => loader())
    .then((url) => {
      if (inFlight.get(key) === pending) {
        results.set(key, url);
        inFlight.delete(key);
      }
      return url;
    });
  inFlight.set(key, pending);
  return pending;
}

export function clearTexturePreviewCache() {
  results.clear();
  inFlight.clear();
}
