// Pixels of the window as the user sees them: a screenshot cut to an element's box.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { crop, decodePng } from './png.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);

// The screenshot area of every element matching the selector that lies wholly inside the box of
// clip (the window when none), up to max, each inset by a pixel so that borders stay out:
// [{key, img}], key being the data-key of the element or of its nearest ancestor with one.
export async function elementImages(app, selector, { max = 50, clip = null } = {}) {
  const shot = decodePng(Buffer.from(await app.cmd('GET', '/screenshot'), 'base64'));
  const boxes = await app.exec(`const [selector, max, clip] = arguments;
    const c = clip ? document.querySelector(clip).getBoundingClientRect() : { top: 0, left: 0, bottom: innerHeight, right: innerWidth };
    return [...document.querySelectorAll(selector)].map((e) => {
      const r = e.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height, key: e.closest('[data-key]')?.dataset.key ?? null };
    }).filter((b) => b.w > 2 && b.h > 2 && b.y >= c.top && b.y + b.h <= c.bottom && b.x >= c.left && b.x + b.w <= c.right).slice(0, max)`,
  [selector, max, clip]);
  const s = shot.width / (await app.exec('return innerWidth'));
  return boxes.map((b) => ({
    key: b.key,
    img: crop(shot, Math.round(b.x * s) + 1, Math.round(b.y * s) + 1, Math.round(b.w * s) - 2, Math.round(b.h * s) - 2),
  }));
}

// The share of an image's pixels whose colour lies within tolerance (RGB distance) of the colours
// between from and to ([r, g, b] each): a texture of two shades scaled with a smoothing filter
// shows blends of them.
export function shareOf(img, from, to = from, tolerance = 10) {
  const d = [0, 1, 2].map((k) => to[k] - from[k]);
  const len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  let n = 0;
  for (let i = 0; i < img.rgba.length; i += 4) {
    const p = [0, 1, 2].map((k) => img.rgba[i + k] - from[k]);
    const t = len2 ? Math.min(1, Math.max(0, (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / len2)) : 0;
    if (Math.hypot(p[0] - t * d[0], p[1] - t * d[1], p[2] - t * d[2]) <= tolerance) n++;
  }
  return n / (img.width * img.height);
}

// What the X screen itself shows (not the web view's own picture of its page) under the box of the
// first element matching the selector, inset by a pixel: {width, height, rgba}, or null when there
// is no such element.
export async function screenImageOf(app, selector) {
  const box = await app.exec(`const r = document.querySelector(arguments[0])?.getBoundingClientRect();
    return r ? { x: Math.round(screenX + r.left) + 1, y: Math.round(screenY + r.top) + 1, w: Math.round(r.width) - 2, h: Math.round(r.height) - 2 } : null`,
  [selector]);
  if (!box || box.w < 1 || box.h < 1) return null;
  const out = execFileSync('/usr/bin/python3', [path.join(here, 'screen_pixel.py'), ...[box.x, box.y, box.w, box.h].map(String)], { encoding: 'utf8' });
  return { width: box.w, height: box.h, rgba: Buffer.from(out.trim(), 'base64') };
}
