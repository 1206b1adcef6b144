// Meshes of entity models and item sprites. Functions that make 3D objects take the loaded
// three.js module first; the array builders below them are plain and testable in Node.
import { linearColors, rotateAbout } from './blockFaces.js';
import { loadImageFromUrl } from './images.js';

export { loadImageFromUrl };

const DEG = Math.PI / 180;
const vec3 = (g) => (Array.isArray(g) ? [Number(g[0]) || 0, Number(g[1]) || 0, Number(g[2]) || 0] : [Number(g) || 0, Number(g) || 0, Number(g) || 0]);

// Emission order of the box faces: [face index, corners, u from/to column, v from/to row].
export const CUBOID_FACES = [
  [0, [5, 4, 0, 1], 1, 2, 0, 1],
  [1, [2, 3, 7, 6], 2, 3, 1, 0],
  [4, [0, 4, 7, 3], 0, 1, 1, 2],
  [2, [1, 0, 3, 2], 1, 2, 1, 2],
  [5, [5, 1, 2, 6], 2, 4, 1, 2],
  [3, [4, 5, 6, 7], 4, 5, 1, 2],
];

// Positions, texture coordinates and grey colours of cuboids: non-indexed triangles.
export function cuboidArrays(cuboids, texW, texH, flip, noShade = false) {
  const shade = noShade ? [1, 1, 1, 1, 1, 1] : [flip ? 1 : 0.5, flip ? 0.5 : 1, 0.8, 0.8, 0.6, 0.6];
  let faces = 0;
  for (const c of cuboids) faces += Array.isArray(c.v) ? CUBOID_FACES.filter((f) => c.v.includes(f[0])).length : 6;
  const position = new Float32Array(faces * 18);
  const uv = new Float32Array(faces * 12);
  const color = new Float32Array(faces * 18);
  const corners = new Float64Array(24);
  const col = new Float64Array(6);
  const row = new Float64Array(3);
  let o = 0;
  let t = 0;
  for (const c of cuboids) {
    const [fx, fy, fz] = vec3(c.f);
    const [w, h, d] = vec3(c.s);
    const [gx, gy, gz] = vec3(c.g);
    let x1 = fx - gx;
    let x2 = fx + w + gx;
    const y1 = fy - gy;
    const y2 = fy + h + gy;
    const z1 = fz - gz;
    const z2 = fz + d + gz;
    if (c.m === true || c.m === 1) [x1, x2] = [x2, x1];
    const xs = [x1, x2, x2, x1, x1, x2, x2, x1];
    const ys = [y1, y1, y2, y2, y1, y1, y2, y2];
    const zs = [z1, z1, z1, z1, z2, z2, z2, z2];
    for (let i = 0; i < 8; i++) { corners[i * 3] = xs[i]; corners[i * 3 + 1] = ys[i]; corners[i * 3 + 2] = zs[i]; }
    if (Array.isArray(c.q) && Number(c.q[1])) {
      const centre = [(x1 + x2) / 2, (y1 + y2) / 2, (z1 + z2) / 2];
      for (let i = 0; i < 24; i += 3) rotateAbout(corners, i, centre, Number(c.q[0]), Number(c.q[1]) * DEG);
    }
    const [tu, tv] = Array.isArray(c.u) ? c.u : [0, 0];
    const [su, sv] = Array.isArray(c.ts) ? c.ts : [1, 1];
    col[0] = tu; col[1] = tu + d * su; col[2] = col[1] + w * su; col[3] = col[2] + w * su;
    col[4] = col[2] + d * su; col[5] = col[4] + w * su;
    row[0] = tv; row[1] = tv + d * sv; row[2] = row[1] + h * sv;
    for (const [idx, cs, uf, ut, vf, vt] of CUBOID_FACES) {
      if (Array.isArray(c.v) && !c.v.includes(idx)) continue;
      const u0 = col[ut] / texW; const u1 = col[uf] / texW;
      const v0 = 1 - row[vf] / texH; const v1 = 1 - row[vt] / texH;
      // Corner texture points: (u to, v from), (u from, v from), (u from, v to), (u to, v to).
      const tex = [u0, v0, u1, v0, u1, v1, u0, v1];
      for (const k of [0, 1, 2, 0, 2, 3]) {
        const ci = cs[k] * 3;
        position[o] = corners[ci]; position[o + 1] = corners[ci + 1]; position[o + 2] = corners[ci + 2];
        color[o] = color[o + 1] = color[o + 2] = shade[idx];
        uv[t] = tex[k * 2]; uv[t + 1] = tex[k * 2 + 1];
        o += 3;
        t += 2;
      }
    }
  }
  return { position, uv, color };
}

function geometryOf(THREE, arrays) {
  const g = new THREE.BufferGeometry();
  g.setAttribute('position', new THREE.BufferAttribute(arrays.position, 3));
  g.setAttribute('uv', new THREE.BufferAttribute(arrays.uv, 2));
  g.setAttribute('color', new THREE.BufferAttribute(linearColors(arrays.color), 3));
  if (arrays.index) g.setIndex(new THREE.BufferAttribute(arrays.index, 1));
  return g;
}

export function buildCuboidGeometry(THREE, cuboids, texW, texH, flip, noShade = false) {
  return geometryOf(THREE, cuboidArrays(cuboids || [], texW, texH, flip, noShade));
}

export function makeNearestTexture(THREE, image) {
  const tex = new THREE.Texture(image);
  tex.magFilter = THREE.NearestFilter;
  tex.minFilter = THREE.NearestFilter;
  tex.generateMipmaps = false;
  tex.colorSpace = THREE.SRGBColorSpace;
  tex.needsUpdate = true;
  return tex;
}

export function modelMaterial(THREE, texture) {
  return new THREE.MeshBasicMaterial({
    map: texture || null,
    vertexColors: true,
    transparent: true,
    alphaTest: 0.05,
    side: THREE.DoubleSide,
  });
}

export function buildEntityModel(THREE, entity, texture) {
  const material = modelMaterial(THREE, texture);
  const geometries = [];
  const flip = !!entity.flip;
  const partGroup = (part, t) => {
    const g = new THREE.Group();
    const [ox, oy, oz] = vec3(part.o);
    g.position.set(ox, oy, oz);
    if (Array.isArray(part.r)) g.rotation.set(Number(part.r[0]) || 0, Number(part.r[1]) || 0, Number(part.r[2]) || 0, 'ZYX');
    if (Array.isArray(part.s)) g.scale.set(...vec3(part.s));
    if (Array.isArray(part.c) && part.c.length) {
      const geo = buildCuboidGeometry(THREE, part.c, t[0], t[1], flip);
      geometries.push(geo);
      g.add(new THREE.Mesh(geo, material));
    }
    for (const child of Object.values(part.k || {})) g.add(partGroup(child, t));
    return g;
  };
  const root = new THREE.Group();
  for (const layer of entity.layers || []) root.add(partGroup(layer.p || {}, layer.t || [64, 64]));
  if (flip) root.scale.set(-1, -1, 1);
  root.updateMatrixWorld(true);
  const box = new THREE.Box3().setFromObject(root);
  const outer = new THREE.Group();
  if (!box.isEmpty()) {
    const centre = box.getCenter(new THREE.Vector3());
    root.position.sub(centre);
    const half = box.getSize(new THREE.Vector3()).length() / 2;
    outer.scale.setScalar(0.95 / Math.max(1, half));
  }
  outer.add(root);
  return {
    object: outer,
    dispose() {
      material.dispose();
      geometries.forEach((g) => g.dispose());
    },
  };
}

// The voxel faces of a sprite's top square: rgba of w × w (or w × h) pixels. Gives null when no
// pixel is solid; texH is the whole image's height (an animation strip). Else {position, uv, color, index}: quads of four vertices, triangles (0, 3, 2), (0, 2, 1).
export function extrudedSpriteArrays(rgba, w, h, texH = h) {
  const solid = (x, y) => x >= 0 && y >= 0 && x < w && y < h && rgba[(y * w + x) * 4 + 3] > 0;
  let quads = 0;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (!solid(x, y)) continue;
      quads += 2;
      if (!solid(x, y - 1)) quads++;
      if (!solid(x, y + 1)) quads++;
      if (!solid(x - 1, y)) quads++;
      if (!solid(x + 1, y)) quads++;
    }
  }
  if (!quads) return null;
  const p = 16 / Math.max(w, h);
  const hz = p / 2;
  const position = new Float32Array(quads * 12);
  const uv = new Float32Array(quads * 8);
  const color = new Float32Array(quads * 12);
  let q = 0;
  const put = (pts, tex, b) => {
    position.set(pts, q * 12);
    uv.set(tex, q * 8);
    for (let k = 0; k < 12; k++) color[q * 12 + k] = b;
    q++;
  };
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (!solid(x, y)) continue;
      const X1 = -8 + x * p; const X2 = X1 + p;
      const Y2 = 8 - y * p; const Y1 = Y2 - p;
      const u1 = x / w; const u2 = (x + 1) / w;
      const v2 = 1 - y / texH; const v1 = 1 - (y + 1) / texH;
      const uc = (x + 0.5) / w; const vc = 1 - (y + 0.5) / texH;
      const centre = [uc, vc, uc, vc, uc, vc, uc, vc];
      put([X1, Y2, hz, X2, Y2, hz, X2, Y1, hz, X1, Y1, hz], [u1, v2, u2, v2, u2, v1, u1, v1], 1);
      put([X2, Y2, -hz, X1, Y2, -hz, X1, Y1, -hz, X2, Y1, -hz], [u2, v2, u1, v2, u1, v1, u2, v1], 0.8);
      if (!solid(x, y - 1)) put([X1, Y2, -hz, X2, Y2, -hz, X2, Y2, hz, X1, Y2, hz], centre, 0.95);
      if (!solid(x, y + 1)) put([X1, Y1, hz, X2, Y1, hz, X2, Y1, -hz, X1, Y1, -hz], centre, 0.5);
      if (!solid(x - 1, y)) put([X1, Y2, -hz, X1, Y2, hz, X1, Y1, hz, X1, Y1, -hz], centre, 0.65);
      if (!solid(x + 1, y)) put([X2, Y2, hz, X2, Y2, -hz, X2, Y1, -hz, X2, Y1, hz], centre, 0.65);
    }
  }
  const index = new Uint32Array(quads * 6);
  for (let i = 0, v = 0, k = 0; i < quads; i++, v += 4) {
    index[k++] = v; index[k++] = v + 3; index[k++] = v + 2;
    index[k++] = v; index[k++] = v + 2; index[k++] = v + 1;
  }
  return { position, uv, color, index };
}

// The RGBA pixels of an image's top square, read through a canvas.
export function spritePixels(image, createCanvas) {
  const w = image.naturalWidth || image.width;
  const h = Math.min(w, image.naturalHeight || image.height);
  const canvas = createCanvas(w, h);
  const g = canvas.getContext('2d', { willReadFrequently: true });
  g.imageSmoothingEnabled = false;
  g.drawImage(image, 0, 0, w, h, 0, 0, w, h);
  return { rgba: g.getImageData(0, 0, w, h).data, w, h, texH: image.naturalHeight || image.height };
}

const domCanvas = (w, h) => Object.assign(document.createElement('canvas'), { width: w, height: h });

export function buildExtrudedSprite(THREE, image, texture, createCanvas = domCanvas) {
  const { rgba, w, h, texH } = spritePixels(image, createCanvas);
  const arrays = extrudedSpriteArrays(rgba, w, h, texH);
  if (!arrays) return null;
  const geometry = geometryOf(THREE, arrays);
  const material = modelMaterial(THREE, texture);
  const mesh = new THREE.Mesh(geometry, material);
  return { mesh, dispose() { geometry.dispose(); material.dispose(); } };
}

// Names used by the resource-pack and mob editors.
export const buildCubeGeometry = buildCuboidGeometry;
export const pixelTexture = makeNearestTexture;
