// Texture operations of the mob editor on plain RGBA pixels, and the decode/encode around them.
import { allCubes, autoLayoutUv } from '../../../kits/mobs/mobKit.js';
import { netSize } from '../../../kits/mobs/mobModel.js';
import { bakeShading, paintBones, reducePalette, styleReport } from '../../../kits/mobs/mobTexture.js';
import { decodeImage } from '../../painter/imageIo.js';
import { pngDataUrl } from '../../../kits/png.js';

export const blankRgba = (w, h) => new Uint8ClampedArray(w * h * 4);

// The picture at a new size with its old pixels at the top left; new pixels are transparent.
export function resizeRgba(src, w, h, nw, nh) {
  const out = blankRgba(nw, nh);
  const cw = Math.min(w, nw);
  const ch = Math.min(h, nh);
  for (let y = 0; y < ch; y++) out.set(src.subarray((y * w) * 4, (y * w + cw) * 4), (y * nw) * 4);
  return out;
}

// A new picture onto which each cube's net is copied from its old place to its new one.
export function copyNets(src, w, h, mob, uvMap, nw, nh) {
  const out = blankRgba(nw, nh);
  for (const { cube } of allCubes(mob)) {
    const to = uvMap[cube.id];
    if (!to) continue;
    const [netW, netH] = netSize(cube).map((x) => Math.ceil(x));
    const [u0, v0] = cube.uv.map((x) => Math.floor(Number(x) || 0));
    for (let y = 0; y < netH; y++) {
      for (let x = 0; x < netW; x++) {
        const sx = u0 + x; const sy = v0 + y;
        const dx = to[0] + x; const dy = to[1] + y;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h || dx < 0 || dy < 0 || dx >= nw || dy >= nh) continue;
        const si = (sy * w + sx) * 4;
        const di = (dy * nw + dx) * 4;
        for (let k = 0; k < 4; k++) out[di + k] = src[si + k];
      }
    }
  }
  return out;
}

// "#a0764c" → [160, 118, 76]; anything else gives null.
export function hexToRgb(text) {
  const m = /^#?([0-9a-f]{6})$/i.exec(String(text || '').trim());
  if (!m) return null;
  const n = parseInt(m[1], 16);
  return [n >> 16, (n >> 8) & 255, n & 255];
}

export const clampFringe = (raw) => Math.min(8, Math.max(0, Math.round(Number(raw) || 0)));

// Runs one operation on a copy of the pixels: returns {rgba, width, height, doc?}.
export function textureOperation(kind, rgba, w, h, doc, opts = {}) {
  const px = new Uint8ClampedArray(rgba);
  switch (kind) {
    case 'size': return { rgba: resizeRgba(px, w, h, opts.width, opts.height), width: opts.width, height: opts.height, doc: { ...doc, texture: { ...doc.texture, width: opts.width, height: opts.height } } };
    case 'layout': {
      const { uv, width, height } = autoLayoutUv(doc);
      const moved = copyNets(px, w, h, doc, uv, width, height);
      const nd = {
        ...doc,
        texture: { ...doc.texture, width, height },
        bones: doc.bones.map((b) => ({ ...b, cubes: b.cubes.map((c) => (uv[c.id] ? { ...c, uv: uv[c.id] } : c)) })),
      };
      return { rgba: moved, width, height, doc: nd };
    }
    case 'shade': bakeShading(px, w, h, doc, { snap: true }); break;
    case 'paint': {
      const color = hexToRgb(opts.color) || [160, 118, 76];
      const index = doc.bones.findIndex((b) => b.id === opts.bone);
      if (index < 0) return null;
      const fringe = clampFringe(opts.fringe);
      paintBones(px, w, h, doc, [opts.bone], { kind: opts.kind, color, fringe, seed: index + 1 });
      break;
    }
    case 'palette': reducePalette(px, w, h, 40); break;
    case 'style': break;
    default: return null;
  }
  return { rgba: px, width: w, height: h };
}

// The texture's pixels at the document's size (transparent without a texture or when it does not load).
export async function texturePixels(url, width, height) {
  if (!url) return blankRgba(width, height);
  const pic = await decodeImage(url);
  return resizeRgba(pic.data, pic.width, pic.height, width, height);
}

export const rgbaToDataUrl = (w, h, rgba) => pngDataUrl(w, h, rgba);

export const report = (rgba, w, h) => styleReport(rgba, w, h);
