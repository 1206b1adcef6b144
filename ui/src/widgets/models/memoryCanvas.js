// A canvas kept in memory, with the little of the 2D context that the atlas uses (copying
// pixels without scaling and reading them back). For Node: tests and benchmarks.

export function memoryImage(width, height, fill) {
  const data = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) data.set(fill(x, y), (y * width + x) * 4);
  }
  return { width, height, data };
}

export function memoryCanvas(width, height) {
  const canvas = { width, height, data: new Uint8ClampedArray(width * height * 4) };
  const ctx = {
    imageSmoothingEnabled: true,
    clearRect() {},
    drawImage(img, sx, sy, sw, sh, dx, dy) {
      for (let y = 0; y < sh; y++) {
        for (let x = 0; x < sw; x++) {
          const s = ((sy + y) * img.width + sx + x) * 4;
          const d = ((dy + y) * width + dx + x) * 4;
          canvas.data.set(img.data.subarray(s, s + 4), d);
        }
      }
    },
    getImageData(x0, y0, w, h) {
      const out = new Uint8ClampedArray(w * h * 4);
      for (let y = 0; y < h; y++) out.set(canvas.data.subarray(((y0 + y) * width + x0) * 4, ((y0 + y) * width + x0 + w) * 4), y * w * 4);
      return { width: w, height: h, data: out };
    },
  };
  canvas.getContext = () => ctx;
  return canvas;
}

// An image environment over a table of named images; a name missing from it fails to load.
export function memoryImageEnv(images) {
  return {
    loadImage: (url) => (images[url] ? Promise.resolve(images[url]) : Promise.reject(new Error('Nie udało się wczytać tekstury'))),
    createCanvas: memoryCanvas,
  };
}
