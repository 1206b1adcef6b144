// For tests of what a closed 3D view leaves behind: a stand-in WebGL (every call answers, nothing
// draws) under the real three.js renderer, a 2D context that draws nothing, and a full collection
// of the heap, after which a weak reference tells whether anything still holds a view's canvas.
import v8 from 'node:v8';
import vm from 'node:vm';

v8.setFlagsFromString('--expose-gc');
const gc = vm.runInNewContext('gc');

function fakeWebGl(canvas) {
  const constant = (name) => { let h = 7; for (const ch of name) h = (h * 31 + ch.charCodeAt(0)) % 60000; return 1000 + h; };
  const texts = { VERSION: 'WebGL 2.0', SHADING_LANGUAGE_VERSION: 'WebGL GLSL ES 3.00', VENDOR: 'test', RENDERER: 'test' };
  const known = {
    canvas, drawingBufferWidth: 300, drawingBufferHeight: 150,
    getContextAttributes: () => ({ alpha: true, antialias: false, depth: true, stencil: false, premultipliedAlpha: true, preserveDrawingBuffer: false }),
    getShaderPrecisionFormat: () => ({ precision: 23, rangeMin: 127, rangeMax: 127 }),
    getExtension: () => new Proxy({}, { get: (_, k) => (typeof k === 'string' && /^[A-Z_0-9]+$/.test(k) ? constant(k) : () => ({})) }),
    getSupportedExtensions: () => [],
    isContextLost: () => false,
    getShaderParameter: () => true,
    getProgramParameter: (p, name) => (name === gl.LINK_STATUS ? true : 0),
    getShaderInfoLog: () => '',
    getProgramInfoLog: () => '',
    getActiveUniform: () => null,
    getActiveAttrib: () => null,
    getUniformLocation: () => ({}),
    getAttribLocation: () => 0,
    checkFramebufferStatus: () => gl.FRAMEBUFFER_COMPLETE,
    getParameter: (p) => Object.entries(texts).find(([n]) => gl[n] === p)?.[1] ?? 16,
  };
  const gl = new Proxy(known, {
    get(t, k) {
      if (k in t || typeof k !== 'string') return t[k];
      if (/^[A-Z_0-9]+$/.test(k)) t[k] = constant(k);
      else t[k] = () => ({});
      return t[k];
    },
  });
  return gl;
}

function fake2d(canvas) {
  const nothing = () => new Proxy(function nothingAtAll() {}, { get: (_, k) => (k === 'then' ? undefined : nothing()), apply: () => nothing() });
  const pixels = (w, h) => ({ width: w, height: h, data: new Uint8ClampedArray(w * h * 4) });
  const known = { canvas, getImageData: (x, y, w, h) => pixels(w, h), createImageData: pixels };
  return new Proxy(known, { get: (t, k) => (k in t ? t[k] : nothing()), set: () => true });
}

// Canvases answer the stand-in contexts until the answered function is called.
export function installFakeContexts() {
  const proto = HTMLCanvasElement.prototype;
  const original = proto.getContext;
  const contexts = new WeakMap();
  proto.getContext = function getContext(kind) {
    if (!contexts.has(this)) contexts.set(this, kind === '2d' ? fake2d(this) : fakeWebGl(this));
    return contexts.get(this);
  };
  return () => { proto.getContext = original; };
}

// The labels of the kept canvases still reachable after collections, each in a task of its own.
export async function stillHeld(kept) {
  // A selector query caches the nodes it found last: one that finds nothing clears it.
  document.querySelector('.nothing-at-all');
  for (let i = 0; i < 3; i++) {
    await new Promise((r) => setTimeout(r, 0));
    gc();
  }
  return kept.filter((k) => k.ref.deref()).map((k) => k.label);
}
