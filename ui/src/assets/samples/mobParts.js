// The pieces the sample mobs are written with: bones, cubes, keyframes and the mirrored side.
export const bone = (id, parent, pivot, cubes, extra = {}) => ({ id, name: id, parent, pivot, rotation: [0, 0, 0], cubes, ...extra });
export const cube = (id, from, size, extra = {}) => ({ id, from, size, uv: [0, 0], ...extra });
export const named = (prefix, cubes) => cubes.map((c, i) => ({ id: `${prefix}_${i + 1}`, uv: [0, 0], ...c }));
export const k = (t, v, e) => (e ? { t, v, e } : { t, v });
export const r3 = (x) => Math.round(x * 1000) / 1000 + 0;
export const mirrorX = (c) => ({ ...c, from: [r3(-(c.from[0] + c.size[0])), c.from[1], c.from[2]], mirror: true });
export const sideCubes = (s, cubes) => (s > 0 ? cubes : cubes.map(mirrorX));
