// The atlas and the programs the structure's meshes are drawn with made ready in turns of their own
// before a build draws its first slice (a GL without a GPU makes a program's code at its first draw):
// the atlas handed to the GL, then a quad of no area drawn with each material.
export function createGlWarmUp(THREE, { vp, camera, controls, indexOf }) {
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(new Float32Array(12), 3));
  geometry.setAttribute('uv', new THREE.BufferAttribute(new Float32Array(8), 2));
  geometry.setAttribute('color', new THREE.BufferAttribute(new Float32Array(12), 3));
  geometry.setIndex(indexOf(1));
  geometry.setDrawRange(0, 6);
  let timer = 0;
  let live = true;
  const step = (list) => {
    timer = 0;
    const material = list.shift();
    if (!material || !live) return;
    if (material.isTexture) {
      vp.renderer.initTexture(material);
      timer = setTimeout(() => step(list), 0);
      return;
    }
    const m = new THREE.Mesh(geometry, material);
    m.frustumCulled = false;
    m.position.copy(controls.target);
    const r = vp.renderer;
    const autoClear = r.autoClear;
    r.autoClear = false;
    try { r.render(m, camera); } finally { r.autoClear = autoClear; }
    timer = setTimeout(() => step(list), 0);
  };
  return {
    // Textures and materials, one per turn of the page.
    start(list) { timer = setTimeout(() => step([...list]), 0); },
    dispose() {
      live = false;
      clearTimeout(timer);
      geometry.setIndex(null);
      geometry.dispose();
    },
  };
}
