// The one loader of three.js and its add-ons: each part is loaded on demand, once, as its own chunk.
// loadThree(...addons) answers { THREE, ...the add-ons' classes }.
const ADDONS = {
  orbit: () => import('three/addons/controls/OrbitControls.js').then((m) => ({ OrbitControls: m.OrbitControls })),
  transform: () => import('three/addons/controls/TransformControls.js').then((m) => ({ TransformControls: m.TransformControls })),
  post: () => Promise.all([
    import('three/addons/postprocessing/EffectComposer.js'),
    import('three/addons/postprocessing/RenderPass.js'),
    import('three/addons/postprocessing/UnrealBloomPass.js'),
    import('three/addons/postprocessing/BokehPass.js'),
    import('three/addons/postprocessing/ShaderPass.js'),
    import('three/addons/postprocessing/OutputPass.js'),
  ]).then(([ec, rp, bloom, bokeh, shader, output]) => ({
    EffectComposer: ec.EffectComposer,
    RenderPass: rp.RenderPass,
    UnrealBloomPass: bloom.UnrealBloomPass,
    BokehPass: bokeh.BokehPass,
    ShaderPass: shader.ShaderPass,
    OutputPass: output.OutputPass,
  })),
};

const loaded = new Map();

function once(key, load) {
  let p = loaded.get(key);
  if (!p) {
    p = load();
    loaded.set(key, p);
    // A failed chunk may load on the next try.
    p.catch(() => loaded.delete(key));
  }
  return p;
}

export function loadThree(...addons) {
  for (const a of addons) if (!ADDONS[a]) throw new Error(`unknown three.js add-on: ${a}`);
  return Promise.all([
    once('three', () => import('three')),
    ...addons.map((a) => once(a, ADDONS[a])),
  ]).then(([THREE, ...parts]) => Object.assign({ THREE }, ...parts));
}
