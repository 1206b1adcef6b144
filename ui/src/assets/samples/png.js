// The sample images are PNG files made by the painter's encoder; the checks keep their own texts.
import { crc32 as finalCrc32, encodePng as painterPng, pngBase64 } from '../../kits/png.js';

// The running CRC-32 of bytes before its final inversion, as a chunk check compares it.
export const crc32 = (bytes) => (finalCrc32(bytes) ^ 0xffffffff) >>> 0;

function checkSize(width, height, rgba) {
  if (!Number.isInteger(width) || !Number.isInteger(height) || width < 1 || height < 1) throw new Error('Nieprawidłowy rozmiar obrazka.');
  if (rgba.length !== width * height * 4) throw new Error('Liczba pikseli nie zgadza się z rozmiarem obrazka.');
}

// PNG bytes of a width × height RGBA pixel array.
export function encodePng(width, height, rgba) {
  checkSize(width, height, rgba);
  return painterPng(width, height, rgba);
}

export const pngDataUrl = (width, height, rgba) => {
  checkSize(width, height, rgba);
  return `data:image/png;base64,${pngBase64(width, height, rgba)}`;
};

// Pixels from rows of palette characters; '.' (or a character missing from the palette) is transparent.
export function patternPixels(rows, palette) {
  const height = rows.length;
  const width = rows[0]?.length ?? 0;
  if (!width || rows.some((r) => r.length !== width)) throw new Error('Wiersze wzoru mają różną długość.');
  const rgba = new Uint8Array(width * height * 4);
  rows.forEach((row, y) => {
    [...row].forEach((ch, x) => {
      const hex = palette[ch];
      if (!hex) return;
      const i = (y * width + x) * 4;
      rgba[i] = parseInt(hex.slice(1, 3), 16);
      rgba[i + 1] = parseInt(hex.slice(3, 5), 16);
      rgba[i + 2] = parseInt(hex.slice(5, 7), 16);
      rgba[i + 3] = hex.length === 9 ? parseInt(hex.slice(7, 9), 16) : 255;
    });
  });
  return { width, height, rgba };
}
