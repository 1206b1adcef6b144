// The icon of a material from an icon pack folder: special chest and head drawings first, then
// the first texture candidate that is present, cropped to one frame and tinted when grey.
// Never fails: whatever cannot be read gives no icon (null), so the caller shows a placeholder.
import { rpTextureStatus } from '../../../api/commands.js';
import { loadTexturePreview, peekTexturePreview, texturePreviewKey } from '../../../api/texturePreviewCache.js';
import { foliageTint, iconFrame, materialTextureCandidates, specialItemIcon, tintGreyPixels } from './items.js';

async function presentPreview(packDir, relPath) {
  try {
    const s = await rpTextureStatus(packDir, relPath);
    return s && s.overridden && s.preview_data_url ? s.preview_data_url : null;
  } catch {
    return null;
  }
}

function loadImage(url) {
  return new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error('image'));
    img.src = url;
  });
}

function canvas(w, h) {
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  const ctx = c.getContext('2d');
  if (!ctx) throw new Error('no canvas');
  ctx.imageSmoothingEnabled = false;
  return { c, ctx };
}

async function drawSpecial(url, spec) {
  const img = await loadImage(url);
  const { c, ctx } = canvas(spec.width, spec.height);
  for (const [sx, sy, w, h, tx, ty] of spec.rects) ctx.drawImage(img, sx, sy, w, h, tx, ty, w, h);
  return c.toDataURL('image/png');
}

async function finishIcon(url, tint) {
  let out = url;
  let img;
  try {
    img = await loadImage(url);
  } catch {
    return out;
  }
  try {
    const f = iconFrame(img.naturalWidth, img.naturalHeight);
    const { c, ctx } = canvas(f.width, f.height);
    ctx.drawImage(img, 0, 0, f.width, f.height, 0, 0, f.width, f.height);
    if (f.height !== img.naturalHeight) out = c.toDataURL('image/png');
    if (tint) {
      const data = ctx.getImageData(0, 0, f.width, f.height);
      if (tintGreyPixels(data.data, tint)) {
        ctx.putImageData(data, 0, 0);
        out = c.toDataURL('image/png');
      }
    }
  } catch {
    // the image stays as it was before the failing step
  }
  return out;
}

export async function resolveMaterialIcon(packDir, material) {
  const special = specialItemIcon(material);
  if (special) {
    const url = await presentPreview(packDir, special.texture);
    if (url) {
      try {
        return await drawSpecial(url, special);
      } catch {
        // falls through to the plain candidates
      }
    }
  }
  for (const rel of materialTextureCandidates(material)) {
    const url = await presentPreview(packDir, rel);
    if (url) return finishIcon(url, foliageTint(material));
  }
  return null;
}

const iconKey = (packDir, material) => texturePreviewKey(packDir, `icon:${String(material).toUpperCase()}`);

export const peekMaterialIcon = (packDir, material) => peekTexturePreview(iconKey(packDir, material));

export const loadMaterialIcon = (packDir, material) =>
  loadTexturePreview(iconKey(packDir, material), () => resolveMaterialIcon(packDir, material));
