// An isometric picture of a structure for its card: every block a small cube in a flat colour
// of its material, lit from the upper left, drawn back to front.

// Colours by the first matching part of the block id; the last entry is the fallback.
const MATERIAL_COLOURS = [
  ['glowstone', [250, 210, 120, 255]], ['sea_lantern', [200, 230, 225, 255]], ['redstone', [170, 20, 10, 255]],
  ['glass', [190, 220, 235, 150]], ['pane', [190, 220, 235, 150]], ['water', [50, 95, 210, 190]], ['lava', [235, 110, 20, 255]],
  ['leaves', [62, 128, 48, 255]], ['grass_block', [96, 150, 62, 255]], ['short_grass', [96, 150, 62, 255]], ['tall_grass', [96, 150, 62, 255]],
  ['fern', [80, 130, 60, 255]], ['moss', [88, 120, 50, 255]], ['vine', [70, 120, 40, 255]], ['cherry', [230, 170, 190, 255]],
  ['dirt', [134, 96, 67, 255]], ['farmland', [110, 75, 48, 255]], ['path', [150, 122, 70, 255]], ['sand', [219, 207, 163, 255]],
  ['snow', [245, 250, 252, 255]], ['ice', [150, 185, 240, 220]], ['gold', [240, 200, 60, 255]], ['iron', [215, 215, 215, 255]],
  ['diamond', [100, 225, 220, 255]], ['emerald', [60, 200, 110, 255]], ['amethyst', [150, 100, 200, 255]], ['obsidian', [30, 20, 45, 255]],
  ['purpur', [170, 125, 170, 255]], ['prismarine', [90, 160, 150, 255]], ['quartz', [235, 230, 222, 255]], ['calcite', [225, 226, 220, 255]],
  ['white', [230, 232, 233, 255]], ['orange', [225, 120, 30, 255]], ['magenta', [190, 70, 180, 255]], ['light_blue', [60, 175, 220, 255]],
  ['yellow', [245, 195, 40, 255]], ['lime', [110, 185, 25, 255]], ['pink', [235, 140, 170, 255]], ['light_gray', [140, 140, 135, 255]],
  ['gray', [62, 68, 72, 255]], ['cyan', [22, 135, 145, 255]], ['purple', [120, 42, 170, 255]], ['blue', [52, 58, 160, 255]],
  ['brown', [115, 72, 40, 255]], ['green', [84, 110, 28, 255]], ['red', [160, 40, 35, 255]], ['black', [25, 25, 30, 255]],
  ['dark_oak', [66, 43, 20, 255]], ['spruce', [110, 80, 48, 255]], ['birch', [195, 178, 122, 255]], ['jungle', [160, 115, 80, 255]],
  ['acacia', [170, 90, 50, 255]], ['mangrove', [118, 54, 48, 255]], ['crimson', [110, 45, 70, 255]], ['warped', [45, 110, 105, 255]],
  ['bamboo', [195, 175, 80, 255]], ['oak', [162, 130, 78, 255]], ['log', [110, 85, 50, 255]], ['planks', [162, 130, 78, 255]],
  ['brick', [150, 90, 75, 255]], ['terracotta', [152, 94, 67, 255]], ['deepslate', [75, 75, 80, 255]], ['blackstone', [42, 36, 42, 255]],
  ['basalt', [80, 80, 86, 255]], ['netherrack', [110, 50, 50, 255]], ['nether', [60, 30, 35, 255]], ['end_stone', [220, 222, 160, 255]],
  ['andesite', [135, 135, 135, 255]], ['diorite', [190, 190, 190, 255]], ['granite', [150, 105, 85, 255]], ['tuff', [108, 109, 102, 255]],
  ['cobble', [118, 118, 118, 255]], ['stone', [125, 125, 125, 255]], ['lantern', [230, 180, 90, 255]], ['torch', [250, 200, 90, 255]],
  ['beacon', [140, 230, 225, 255]], ['flower', [220, 80, 90, 255]],
  ['', [150, 140, 130, 255]],
];

const colourCache = new Map();

// The card colour of a block state ("minecraft:oak_log[axis=y]" or "oak_log").
export function blockColour(state) {
  let c = colourCache.get(state);
  if (c) return c;
  const id = state.replace(/^minecraft:/, '').replace(/\[.*$/, '');
  c = MATERIAL_COLOURS.find(([part]) => id.includes(part))[1];
  colourCache.set(state, c);
  return c;
}

const shade = (c, f) => [Math.min(255, Math.round(c[0] * f)), Math.min(255, Math.round(c[1] * f)), Math.min(255, Math.round(c[2] * f)), c[3]];

function blend(rgba, i, c) {
  const a = c[3] / 255;
  rgba[i] = Math.round(rgba[i] * (1 - a) + c[0] * a);
  rgba[i + 1] = Math.round(rgba[i + 1] * (1 - a) + c[1] * a);
  rgba[i + 2] = Math.round(rgba[i + 2] * (1 - a) + c[2] * a);
  rgba[i + 3] = Math.max(rgba[i + 3], c[3]);
}

// {width, height, rgba} of the volume seen from the south-east above, `width` pixels wide at most
// (a cube is never smaller than 2 pixels), with a transparent background.
export function renderIsoPreview(volume, { width = 240, margin = 4 } = {}) {
  const b = volume.bounds();
  if (!b) return { width: 1, height: 1, rgba: new Uint8ClampedArray(4) };
  const [sx, sy, sz] = [0, 1, 2].map((i) => b.max[i] - b.min[i] + 1);
  // A cube is 2s wide, its top s tall and its sides 2s tall.
  const s = Math.max(1, Math.floor((width - 2 * margin) / (2 * (sx + sz))));
  const w = 2 * s * (sx + sz) + 2 * margin;
  const h = s * (sx + sz) + 2 * s * sy + 2 * margin;
  const rgba = new Uint8ClampedArray(w * h * 4);
  const blocks = [];
  volume.forEach((x, y, z, state) => blocks.push([x - b.min[0], y - b.min[1], z - b.min[2], state]));
  // Back to front: far (small x + z) and low first.
  blocks.sort((p, q) => p[0] + p[2] - (q[0] + q[2]) || p[1] - q[1]);
  const solid = new Set(blocks.map(([x, y, z]) => `${x},${y},${z}`));
  const has = (x, y, z) => solid.has(`${x},${y},${z}`);
  for (const [x, y, z, state] of blocks) {
    if (has(x + 1, y, z) && has(x, y + 1, z) && has(x, y, z + 1)) continue;
    const c = blockColour(state);
    const top = shade(c, 1.12);
    const left = shade(c, 0.86);
    const right = shade(c, 0.68);
    // Screen position of the cube's top corner nearest the viewer's left.
    const ox = margin + 2 * s * (x - z + sz - 1);
    const oy = margin + s * (x + z) + 2 * s * (sy - 1 - y);
    for (let py = 0; py < 4 * s; py++) {
      for (let px = 0; px < 4 * s; px++) {
        // The top is a diamond; each side hangs 2s under its lower edge.
        const dx = Math.abs(px + 0.5 - 2 * s) / 2;
        const cy = py + 0.5;
        let colour = null;
        if (dx + Math.abs(cy - s) <= s) colour = top;
        else if (cy >= 2 * s - dx && cy < 4 * s - dx) colour = px < 2 * s ? left : right;
        if (!colour) continue;
        const X = ox + px;
        const Y = oy + py;
        if (X < 0 || Y < 0 || X >= w || Y >= h) continue;
        blend(rgba, (Y * w + X) * 4, colour);
      }
    }
  }
  return w > width ? downscale({ width: w, height: h, rgba }, width) : { width: w, height: h, rgba };
}

// Area average to `width` pixels wide, keeping the aspect; colours weighted by their cover.
function downscale(pic, width) {
  const f = pic.width / width;
  const height = Math.max(1, Math.round(pic.height / f));
  const out = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const sum = [0, 0, 0, 0];
      let n = 0;
      for (let sy = Math.floor(y * f); sy < Math.min(pic.height, Math.ceil((y + 1) * f)); sy++) {
        for (let sx = Math.floor(x * f); sx < Math.min(pic.width, Math.ceil((x + 1) * f)); sx++) {
          const i = (sy * pic.width + sx) * 4;
          const a = pic.rgba[i + 3];
          for (let k = 0; k < 3; k++) sum[k] += pic.rgba[i + k] * a;
          sum[3] += a;
          n++;
        }
      }
      const o = (y * width + x) * 4;
      if (sum[3] > 0) for (let k = 0; k < 3; k++) out[o + k] = Math.round(sum[k] / sum[3]);
      out[o + 3] = Math.round(sum[3] / n);
    }
  }
  return { width, height, rgba: out };
}
