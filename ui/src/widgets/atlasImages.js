// Decoded atlas pictures by URL, shared by every thumbnail cut from them. The web view paints a
// large scaled CSS background only in the first element that uses it, and both img.decode() and
// createImageBitmap() of an atlas give nothing here, while an image element's load does; so the
// loaded picture is copied once into a canvas and every thumbnail draws its cell from that copy.

const cache = new Map();

function decode(url) {
  return new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => {
      const c = document.createElement('canvas');
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      const g = c.getContext('2d');
      if (!g) {
        reject(new Error('Brak płótna 2D.'));
        return;
      }
      g.drawImage(img, 0, 0);
      resolve(c);
    };
    img.onerror = () => reject(new Error('Nie udało się wczytać atlasu tekstur.'));
    img.src = url;
  });
}

// A canvas given a zero size frees its pixels at once.
const release = (canvas) => {
  canvas.width = 0;
  canvas.height = 0;
};

function entryOf(url) {
  let e = cache.get(url);
  if (!e) {
    e = { image: null, listeners: new Set() };
    cache.set(url, e);
    decode(url).then(
      (image) => {
        if (cache.get(url) !== e) {
          release(image);
          return;
        }
        e.image = image;
        e.listeners.forEach((f) => f());
      },
      () => {},
    );
  }
  return e;
}

// The decoded picture of url, or null while it decodes (or when it cannot be decoded).
export function atlasImage(url) {
  return url ? entryOf(url).image : null;
}

// Calls onReady once the picture of url is decoded; gives the unsubscribe function.
export function onAtlasImage(url, onReady) {
  if (!url) return () => {};
  const e = entryOf(url);
  e.listeners.add(onReady);
  return () => e.listeners.delete(onReady);
}

// Drops the picture of a URL that its owner has revoked.
export function forgetAtlasImage(url) {
  const e = cache.get(url);
  if (!e) return;
  cache.delete(url);
  if (e.image) release(e.image);
}
