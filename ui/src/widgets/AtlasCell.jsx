// One cell of a texture atlas drawn at a square size on its own canvas, pixels kept sharp.
import { memo, useLayoutEffect, useRef, useSyncExternalStore } from 'react';
import { atlasImage, onAtlasImage } from './atlasImages.js';

// thumb: {atlasUrl, cell, x, y}; the canvas gets className, the size in CSS pixels and the cell's
// atlas corner as data-cell.
export const AtlasCell = memo(function AtlasCell({ thumb, size, className = 'tpg-atlas' }) {
  const ref = useRef(null);
  const url = thumb?.atlasUrl ?? null;
  const image = useSyncExternalStore((f) => onAtlasImage(url, f), () => atlasImage(url));
  const scale = Math.max(1, Math.round((typeof window !== 'undefined' && window.devicePixelRatio) || 1));
  const px = Math.max(1, Math.round(size * scale));
  const x = thumb?.x;
  const y = thumb?.y;
  const cell = thumb?.cell;
  useLayoutEffect(() => {
    const g = ref.current?.getContext?.('2d');
    if (!g) return;
    g.clearRect(0, 0, px, px);
    if (!image || !(cell > 0)) return;
    g.imageSmoothingEnabled = false;
    g.drawImage(image, x, y, cell, cell, 0, 0, px, px);
  }, [image, x, y, cell, px]);
  return (
    <canvas ref={ref} className={className} width={px} height={px} style={{ width: size, height: size }} data-cell={`${x},${y}`} />
  );
});
