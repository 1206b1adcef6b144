// Reading pictures through the web view's image decoder (called only from the component).

function loadImage(src) {
  return new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error('Nie udało się odczytać obrazka.'));
    img.src = src;
  });
}

// RGBA bytes of a picture, cut to at most max × max, without smoothing.
export async function decodeImage(src, max = Infinity) {
  const img = await loadImage(src);
  const width = Math.min(img.naturalWidth, max);
  const height = Math.min(img.naturalHeight, max);
  if (!(width > 0 && height > 0)) throw new Error('Nie udało się odczytać obrazka.');
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const ctx = canvas.getContext('2d', { willReadFrequently: true });
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(img, 0, 0);
  return { width, height, data: new Uint8ClampedArray(ctx.getImageData(0, 0, width, height).data) };
}

export async function decodeFile(file, max) {
  const url = URL.createObjectURL(file);
  try {
    return await decodeImage(url, max);
  } finally {
    URL.revokeObjectURL(url);
  }
}

export const loadPlainImage = loadImage;
