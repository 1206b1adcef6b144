// @vitest-environment node
import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { BlockModelAtlas } from '../../../widgets/models/blockModelAtlas.js';
import { memoryImage, memoryImageEnv } from '../../../widgets/models/memoryCanvas.js';
import { BlockVolume } from '../lib/blockVolume.js';
import { pickBlock } from '../editor/blockPick.js';
import { hitOf, meshSections, quadIndex } from '../editor/sectionMesh.js';

const tile = (alpha) => memoryImage(16, 16, () => [200, 100, 50, alpha]);
const box = (tex, to, cull = true) => ({
  elements: [{ from: [0, 0, 0], to, faces: Object.fromEntries(
    ['down', 'up', 'north', 'south', 'west', 'east'].map((f) => [f, { texture: '#all', ...(cull && (f === 'down' || to[1] === 16) ? { cullface: f } : {}) }])) }],
  textures: { all: tex },
});
async function atlas() {
  const a = new BlockModelAtlas({
    blockstates: Object.fromEntries(['stone', 'glass', 'slab'].map((n) => [n, { variants: { '': { model: `block/${n}` } } }])),
    models: { 'block/stone': box('block/stone', [16, 16, 16]), 'block/glass': box('block/glass', [16, 16, 16]), 'block/slab': box('block/stone', [16, 8, 16]) },
    textures: { 'block/stone': 's', 'block/glass': 'g' },
  }, 64, memoryImageEnv({ s: tile(255), g: tile(120) }));
  await a.load();
  return a;
}

// The meshes as the viewport makes them, hit by three.js's own ray casting.
function meshesOf(a, v, sliceY) {
  const opaque = new THREE.MeshBasicMaterial();
  const translucent = new THREE.MeshBasicMaterial({ side: THREE.DoubleSide });
  const list = [];
  for (const out of meshSections(a, v, null, sliceY).values()) {
    for (const [data, material] of [[out.opaque, opaque], [out.translucent, translucent]]) {
      if (!data) continue;
      const geo = new THREE.BufferGeometry();
      geo.setAttribute('position', new THREE.BufferAttribute(data.position, 3));
      geo.setIndex(new THREE.BufferAttribute(quadIndex(data.quads), 1));
      geo.setDrawRange(0, data.quads * 6);
      list.push(new THREE.Mesh(geo, material));
    }
  }
  return list;
}

describe('block picking by walking the cells', () => {
  it.each([['the whole volume', null], ['layers up to 3', 3]])('meets the face the meshes are hit at, in %s', async (_, sliceY) => {
    const a = await atlas();
    const v = new BlockVolume();
    let seed = 11;
    const rnd = () => { seed = (seed * 16807) % 2147483647; return seed / 2147483647; };
    for (let x = 0; x < 20; x++) for (let z = 0; z < 20; z++) for (let y = 0; y < 8; y++) {
      const r = rnd();
      if (y < 2 || r < 0.15) v.set(x, y, z, r < 0.05 ? 'glass' : r < 0.1 ? 'slab' : 'stone');
    }
    const meshes = meshesOf(a, v, sliceY);
    const ray = new THREE.Raycaster();
    let hits = 0;
    for (let n = 0; n < 300; n++) {
      const from = new THREE.Vector3(rnd() * 60 - 20, 10 + rnd() * 30, rnd() * 60 - 20);
      const to = new THREE.Vector3(rnd() * 20, rnd() * 8, rnd() * 20);
      ray.set(from, to.sub(from).normalize());
      const want = ray.intersectObjects(meshes, false)[0] ?? null;
      const got = pickBlock(v, (s) => a.bakePacked(s), from.toArray(), ray.ray.direction.toArray(), sliceY);
      if (!want) { expect(got).toBeNull(); continue; }
      hits++;
      expect(got.distance).toBeCloseTo(want.distance, 4);
      const n0 = want.face.normal;
      const { cell, normal } = hitOf(want.point.toArray(), [n0.x, n0.y, n0.z], false);
      expect(hitOf(got.point, got.normal, false)).toMatchObject({ cell, normal });
    }
    expect(hits).toBeGreaterThan(200);
  });

  it('meets nothing in an empty volume or beside the blocks, and a glass face from inside', async () => {
    const a = await atlas();
    const baked = (s) => a.bakePacked(s);
    expect(pickBlock(new BlockVolume(), baked, [0, 5, 0], [0, -1, 0])).toBeNull();
    const v = new BlockVolume();
    v.set(0, 0, 0, 'stone');
    expect(pickBlock(v, baked, [3, 5, 3], [0, -1, 0])).toBeNull();
    expect(pickBlock(v, baked, [0.5, 5, 0.5], [0, -1, 0])).toMatchObject({ distance: 4, normal: [0, 1, 0] });
    // Under the visible layers nothing is above: a lower slice hides the stone.
    expect(pickBlock(v, baked, [0.5, 5, 0.5], [0, -1, 0], -1)).toBeNull();
    v.set(0, 0, 0, 'glass');
    // Translucent quads are met from both sides, opaque ones from their front only.
    expect(pickBlock(v, baked, [0.5, 0.5, 0.5], [0, -1, 0])?.distance).toBeCloseTo(0.5, 6);
    v.set(0, 0, 0, 'stone');
    expect(pickBlock(v, baked, [0.5, 0.5, 0.5], [0, -1, 0])).toBeNull();
  });
});
