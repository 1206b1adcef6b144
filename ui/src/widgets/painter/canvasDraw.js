// Drawing the painter's stage on a 2D canvas (called only from the component).

const CHECKER_A = '#2b2b33';
const CHECKER_B = '#3a3a44';

function frameCanvas(w, h, frame) {
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  const ctx = c.getContext('2d');
  if (!ctx) return null;
  const img = ctx.createImageData(w, h);
  img.data.set(frame);
  ctx.putImageData(img, 0, 0);
  return c;
}

// opts: w, h, zoom, tiles, frame, under (onion frame or null), compare (image or null), uvRegions,
// showUv, grid, selection, hover {x, y, size} or null
export function drawStage(canvas, opts) {
  const ctx = canvas.getContext?.('2d');
  if (!ctx) return;
  const { w, h, zoom, tiles } = opts;
  const tw = w * zoom;
  const th = h * zoom;
  const W = tw * tiles;
  const H = th * tiles;
  if (canvas.width !== W) canvas.width = W;
  if (canvas.height !== H) canvas.height = H;
  ctx.imageSmoothingEnabled = false;
  ctx.globalAlpha = 1;
  const sq = Math.max(4, Math.floor(zoom / 2));
  ctx.fillStyle = CHECKER_A;
  ctx.fillRect(0, 0, W, H);
  ctx.fillStyle = CHECKER_B;
  for (let y = 0; y < H; y += sq) {
    for (let x = (Math.floor(y / sq) % 2) * sq; x < W; x += sq * 2) ctx.fillRect(x, y, sq, sq);
  }
  const eachTile = (fn) => {
    for (let ty = 0; ty < tiles; ty++) for (let tx = 0; tx < tiles; tx++) fn(tx * tw, ty * th);
  };
  if (opts.compare) {
    const img = opts.compare;
    const sh = Math.min(img.naturalHeight || img.height, ((img.naturalWidth || img.width) * h) / w);
    eachTile((x, y) => ctx.drawImage(img, 0, 0, img.naturalWidth || img.width, sh, x, y, tw, th));
    return;
  }
  const under = opts.under ? frameCanvas(w, h, opts.under) : null;
  const top = frameCanvas(w, h, opts.frame);
  eachTile((x, y) => {
    if (under) {
      ctx.globalAlpha = 0.3;
      ctx.drawImage(under, x, y, tw, th);
      ctx.globalAlpha = 1;
    }
    if (top) ctx.drawImage(top, x, y, tw, th);
  });
  const ox = tiles === 3 ? tw : 0;
  const oy = tiles === 3 ? th : 0;
  if (opts.showUv && opts.uvRegions?.length) {
    const veil = document.createElement('canvas');
    veil.width = tw;
    veil.height = th;
    const vctx = veil.getContext('2d');
    vctx.fillStyle = 'rgba(8, 8, 12, 0.62)';
    vctx.fillRect(0, 0, tw, th);
    for (const [rx, ry, rw, rh] of opts.uvRegions) vctx.clearRect(rx * zoom, ry * zoom, rw * zoom, rh * zoom);
    ctx.save();
    ctx.drawImage(veil, ox, oy);
    ctx.strokeStyle = 'rgba(140, 200, 255, 0.55)';
    ctx.lineWidth = 1;
    for (const [rx, ry, rw, rh] of opts.uvRegions) ctx.strokeRect(ox + rx * zoom + 0.5, oy + ry * zoom + 0.5, rw * zoom - 1, rh * zoom - 1);
    ctx.restore();
  }
  if (tiles === 3) {
    ctx.strokeStyle = 'rgba(255, 255, 255, 0.18)';
    ctx.lineWidth = 1;
    ctx.strokeRect(ox + 0.5, oy + 0.5, tw - 1, th - 1);
  }
  if (opts.grid && zoom >= 8) {
    ctx.strokeStyle = 'rgba(255, 255, 255, 0.08)';
    ctx.lineWidth = 1;
    ctx.beginPath();
    for (let x = 1; x < w; x++) {
      ctx.moveTo(ox + x * zoom + 0.5, oy);
      ctx.lineTo(ox + x * zoom + 0.5, oy + th);
    }
    for (let y = 1; y < h; y++) {
      ctx.moveTo(ox, oy + y * zoom + 0.5);
      ctx.lineTo(ox + tw, oy + y * zoom + 0.5);
    }
    ctx.stroke();
  }
  if (opts.selection) {
    const s = opts.selection;
    const args = [ox + s.x * zoom + 0.5, oy + s.y * zoom + 0.5, s.w * zoom - 1, s.h * zoom - 1];
    ctx.lineWidth = 1;
    ctx.setLineDash([4, 3]);
    ctx.strokeStyle = '#000';
    ctx.lineDashOffset = 0;
    ctx.strokeRect(...args);
    ctx.strokeStyle = '#fff';
    ctx.lineDashOffset = 3.5;
    ctx.strokeRect(...args);
    ctx.setLineDash([]);
  }
  if (opts.hover) {
    const { x, y, size } = opts.hover;
    const off = Math.floor((size - 1) / 2);
    ctx.strokeStyle = 'rgba(255, 255, 255, 0.85)';
    ctx.lineWidth = 1;
    ctx.strokeRect(opts.hoverTile.x + (x - off) * zoom + 0.5, opts.hoverTile.y + (y - off) * zoom + 0.5, size * zoom - 1, size * zoom - 1);
  }
}
