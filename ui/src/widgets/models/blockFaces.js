// Face tables and the corner and texture layout of block-model faces.

export const faceNames = ['down', 'up', 'north', 'south', 'west', 'east'];
export const faceOffsets = {
  down: [0, -1, 0],
  up: [0, 1, 0],
  north: [0, 0, -1],
  south: [0, 0, 1],
  west: [-1, 0, 0],
  east: [1, 0, 0],
};
export const faceDirections = faceOffsets;
export const faceShade = { up: 1, down: 0.5, north: 0.8, south: 0.8, east: 0.6, west: 0.6 };

// The triangle indices of n quads of four corners each: (0, 3, 2) and (0, 2, 1) of every quad.
export function quadIndices(n) {
  const index = new Uint32Array(n * 6);
  for (let q = 0, v = 0, i = 0; q < n; q++, v += 4) {
    index[i++] = v; index[i++] = v + 3; index[i++] = v + 2;
    index[i++] = v; index[i++] = v + 2; index[i++] = v + 1;
  }
  return index;
}

// The four corners of a face of the box from..to, in element units.
export function faceCorners(face, from, to) {
  const [x1, y1, z1] = from;
  const [x2, y2, z2] = to;
  switch (face) {
    case 'north': return [x2, y2, z1, x1, y2, z1, x1, y1, z1, x2, y1, z1];
    case 'south': return [x1, y2, z2, x2, y2, z2, x2, y1, z2, x1, y1, z2];
    case 'east': return [x2, y2, z2, x2, y2, z1, x2, y1, z1, x2, y1, z2];
    case 'west': return [x1, y2, z1, x1, y2, z2, x1, y1, z2, x1, y1, z1];
    case 'up': return [x1, y2, z1, x2, y2, z1, x2, y2, z2, x1, y2, z2];
    case 'down': return [x1, y1, z2, x2, y1, z2, x2, y1, z1, x1, y1, z1];
    default: return null;
  }
}

export function defaultFaceUv(face, from, to) {
  const [x1, y1, z1] = from;
  const [x2, y2, z2] = to;
  switch (face) {
    case 'north': return [16 - x2, 16 - y2, 16 - x1, 16 - y1];
    case 'south': return [x1, 16 - y2, x2, 16 - y1];
    case 'east': return [16 - z2, 16 - y2, 16 - z1, 16 - y1];
    case 'west': return [z1, 16 - y2, z2, 16 - y1];
    case 'up': return [x1, z1, x2, z2];
    case 'down': return [x1, 16 - z2, x2, 16 - z1];
    default: return [0, 0, 16, 16];
  }
}

// Texture points of the four corners (8 numbers, element pixels), after the face's rotation.
export function faceUvCorners(uv, rotation = 0) {
  const [uA, vA, uB, vB] = uv;
  const pairs = [uA, vA, uB, vA, uB, vB, uA, vB];
  const shift = ((4 - Math.round((rotation || 0) / 90)) % 4 + 4) % 4;
  const out = new Array(8);
  for (let i = 0; i < 4; i++) {
    const j = (i + shift) % 4;
    out[2 * i] = pairs[2 * j];
    out[2 * i + 1] = pairs[2 * j + 1];
  }
  return out;
}

// Turns point p (array, at offset i) about origin o around axis by angle a (radians), in place.
export function rotateAbout(p, i, o, axis, a, rescale = 1) {
  const c = Math.cos(a);
  const s = Math.sin(a);
  const x = p[i] - o[0];
  const y = p[i + 1] - o[1];
  const z = p[i + 2] - o[2];
  let nx = x;
  let ny = y;
  let nz = z;
  if (axis === 'x' || axis === 0) { ny = (y * c - z * s) * rescale; nz = (y * s + z * c) * rescale; }
  else if (axis === 'y' || axis === 1) { nx = (x * c + z * s) * rescale; nz = (-x * s + z * c) * rescale; }
  else { nx = (x * c - y * s) * rescale; ny = (x * s + y * c) * rescale; }
  p[i] = nx + o[0];
  p[i + 1] = ny + o[1];
  p[i + 2] = nz + o[2];
}

// Colours as the game mixes them (sRGB) turned into the linear values that three.js expects of
// vertex colours, so that texture × colour looks as it does in the game.
export function linearColors(values) {
  const out = new Float32Array(values.length);
  for (let i = 0; i < values.length; i++) {
    const c = values[i];
    out[i] = c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  }
  return out;
}
