import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as THREE_REAL from 'three';
import { OrbitControls } from 'three/examples/jsm/controls/OrbitControls.js';
import { PreviewWorld } from '../previewWorld.js';

// Real three.js scene objects; the renderer and the post-processing passes are fakes (no WebGL here).
class FakeRenderer {
  constructor() {
    this.domElement = document.createElement('canvas');
    this.shadowMap = {};
    this.ratio = 1;
    this.renders = 0;
    this.dispose = vi.fn();
  }

  setPixelRatio(r) { this.ratio = r; }

  getPixelRatio() { return this.ratio; }

  setSize() {}

  render() { this.renders++; }
}
class FakePass {
  constructor(shader) { this.uniforms = shader?.uniforms || { focus: { value: 0 } }; this.enabled = true; this.dispose = vi.fn(); }
}
class FakeComposer {
  constructor(renderer) { this.renderer = renderer; this.passes = []; this.renders = 0; this.dispose = vi.fn(); }

  addPass(p) { this.passes.push(p); }

  setSize() {}

  setPixelRatio() {}

  render() { this.renders++; }
}
const THREE = { ...THREE_REAL, WebGLRenderer: FakeRenderer };
const lib = { THREE, OrbitControls, EffectComposer: FakeComposer, RenderPass: FakePass, UnrealBloomPass: FakePass, BokehPass: FakePass, ShaderPass: FakePass, OutputPass: FakePass };

const ctx2d = () => ({
  createImageData: (w, h) => ({ width: w, height: h, data: new Uint8ClampedArray(w * h * 4) }),
  putImageData() {}, drawImage() {}, fillRect() {},
  getImageData: (x, y, w, h) => ({ data: new Uint8ClampedArray(w * h * 4).fill(200) }),
  createRadialGradient: () => ({ addColorStop() {} }),
});

const mob = {
  format_version: 1, id: 'fox', name: 'Lis', texture: { width: 64, height: 32 },
  bones: [
    { id: 'body', name: 'body', parent: null, pivot: [0, 12, 0], cubes: [{ id: 'c1', from: [-4, -4, -6], size: [8, 8, 12], uv: [0, 0] }] },
    { id: 'head', name: 'head', parent: 'body', pivot: [0, -2, -6], glow: true, cubes: [{ id: 'c2', from: [-3, -3, -6], size: [6, 6, 6], uv: [40, 0] }] },
    { id: 'tail', name: 'tail', parent: 'body', pivot: [0, -2, 6], cubes: [{ id: 'c3', from: [-1, -1, 0], size: [2, 2, 8], uv: [0, 20] }] },
  ],
  animations: [
    { id: 'a1', name: 'walk', loop: true, length: 1, tracks: { body: { rotation: [{ t: 0, v: [0, 0, 5] }, { t: 1, v: [0, 0, -5] }] } } },
    { id: 'a2', name: 'wag', loop: false, length: 0.5, tracks: {}, variants: [{ t: 0, v: 'snow' }] },
  ],
  variants: [{ id: 'snow', name: 'Śnieżny', uvOffset: [0, 0] }],
  effects: [{ id: 'e1', particle: 'flame', bone: 'head', offset: [0, 0, 0], rate: 30, spread: 2 }],
};

const settingsOf = (over = {}) => ({
  biome: 'meadow', daytime: 'day', wander: true, shaders: false, variant: 'base', photo: false, headLook: true, springs: true,
  follow: true, spin: false, paused: false, tempo: 1, scrub: null, ...over,
});

function tracked() {
  const disposed = new Set();
  const patch = (proto) => {
    const orig = proto.dispose;
    proto.dispose = function dispose() { disposed.add(this); return orig.call(this); };
    return () => { proto.dispose = orig; };
  };
  const undo = [patch(THREE_REAL.BufferGeometry.prototype), patch(THREE_REAL.Material.prototype), patch(THREE_REAL.Texture.prototype)];
  return { disposed, restore: () => undo.forEach((u) => u()) };
}

function held(world) {
  const out = new Set();
  world.scene.traverse((o) => {
    // Sprites share one module-wide geometry that three.js keeps for all of them.
    if (o.geometry && !o.isSprite) out.add(o.geometry);
    for (const m of Array.isArray(o.material) ? o.material : o.material ? [o.material] : []) { out.add(m); if (m.map) out.add(m.map); }
  });
  for (const mats of world.spriteMats.values()) mats.forEach((m) => { out.add(m); out.add(m.map); });
  return out;
}

describe('PreviewWorld', () => {
  let host;
  beforeEach(() => {
    host = document.createElement('div');
    document.body.appendChild(host);
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(ctx2d);
    vi.stubGlobal('requestAnimationFrame', vi.fn(() => 1));
    vi.stubGlobal('cancelAnimationFrame', vi.fn());
  });
  afterEach(() => { host.remove(); vi.restoreAllMocks(); vi.unstubAllGlobals(); });

  it('lives through frames with and without shaders and releases everything on close', () => {
    let s = settingsOf();
    const onActionTime = vi.fn();
    const image = document.createElement('canvas');
    image.width = 64; image.height = 32;
    const frame = document.createElement('canvas');
    const world = new PreviewWorld(lib, host, { mob, image, particleFrames: { flame: [frame] }, settings: () => s, onActionTime });
    expect(host.querySelector('canvas')).not.toBeNull();
    for (let i = 0; i < 12; i++) world.frame(0.05);
    expect(world.rig.meshes.length).toBe(3);
    expect(world.renderer.renders).toBe(12);
    expect(onActionTime).toHaveBeenCalledTimes(2);
    expect(world.particles.length).toBeGreaterThan(0);
    expect(world.springIds).toEqual(['tail']);

    world.play('a2');
    world.frame(0.05);
    expect(world.built.variant).toBe('snow');
    s = settingsOf({ shaders: true, biome: 'nether', daytime: 'night' });
    world.frame(0.05);
    expect(world.composer.renders).toBe(1);
    expect(world.terrain.biome.id).toBe('nether');
    expect(world.glowLights.length).toBe(1);
    expect(world.scene.fog.far).toBe(30);
    world.startShot('portrait');
    for (let i = 0; i < 20; i++) world.frame(0.05);
    expect(world.shot).toBeNull();
    expect(Number.isFinite(world.camera.position.x)).toBe(true);

    const { disposed, restore } = tracked();
    try {
      const before = held(world);
      const renderer = world.renderer;
      const passes = world.composer.passes;
      world.dispose();
      const left = [...before].filter((r) => !disposed.has(r));
      expect(left.map((r) => r.type || r.constructor.name)).toEqual([]);
      expect(renderer.dispose).toHaveBeenCalled();
      passes.forEach((p) => expect(p.dispose).toHaveBeenCalled());
      expect(host.querySelector('canvas')).toBeNull();
      expect(cancelAnimationFrame).toHaveBeenCalled();
    } finally { restore(); }
  });

  it('a mob without animations stands in its rest pose while wandering', () => {
    const bare = { ...mob, animations: [], effects: [] };
    const world = new PreviewWorld(lib, host, { mob: bare, image: null, particleFrames: {}, settings: () => settingsOf() });
    for (let i = 0; i < 40; i++) world.frame(0.1);
    const body = world.rig.boneGroups.get('body');
    expect(body.rotation.toArray().slice(0, 3)).toEqual([0, 0, 0]);
    expect(Math.hypot(world.walker.x, world.walker.z)).toBeGreaterThan(0);
    world.dispose();
  });
});
