// Colour helpers and the frame raster the drawn sample textures are painted with.
export const hex = (h) => [parseInt(h.slice(1, 3), 16), parseInt(h.slice(3, 5), 16), parseInt(h.slice(5, 7), 16)];
export const mix = (a, b, t) => a.map((x, i) => Math.round(x + (b[i] - x) * t));

// Calls draw(frame, x, y) for every pixel of every frame; draw answers [r, g, b] or [r, g, b, a] or null.
export function frames(size, count, draw) {
  const rgba = new Uint8Array(size * size * count * 4);
  for (let f = 0; f < count; f++) {
    for (let y = 0; y < size; y++) {
      for (let x = 0; x < size; x++) {
        const c = draw(f, x, y);
        if (!c) continue;
        const i = ((f * size + y) * size + x) * 4;
        rgba.set([c[0], c[1], c[2], c[3] ?? 255], i);
      }
    }
  }
  return { width: size, height: size * count, rgba };
}
