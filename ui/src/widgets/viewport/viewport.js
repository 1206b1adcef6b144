import { loadThree } from './three.js';

// The 3D viewport every view stands on: the renderer (with the choice made for GL without a GPU),
// the camera and its orbit, resizing, drawing on demand, animation loops and disposal. A view adds
// its scene and tools. The host element gets the canvas and counts its frames in data-frames.

export const NO_WEBGL_TEXT = 'Podgląd 3D jest niedostępny (brak WebGL).';

// Some web views mask the renderer's name: a still frame slower than this (waited for) marks the
// renderer as one without a GPU as well.
export const SLOW_FRAME_MS = 40;

const SOFTWARE_NAME = /llvmpipe|softpipe|swiftshader|software/i;
// Names a web view gives instead of the real renderer's.
const MASKED_NAME = /^$|^apple gpu$|^webkit webgl$/i;
// The fill that tells GL without a GPU behind a masked name before any renderer is made: this many
// full squares of FILL_SIZE² pixels taking longer than FILL_SLOW_MS (a GPU takes about a millisecond).
export const FILL_SIZE = 256;
export const FILL_SQUARES = 256;
export const FILL_SLOW_MS = 8;
let softwareGl = null;

// Times FILL_SQUARES plain squares over the canvas, waited for; answers the milliseconds, or 0.
function timedFill(gl, now) {
  const shader = (type, text) => { const sh = gl.createShader(type); gl.shaderSource(sh, text); gl.compileShader(sh); return sh; };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER, 'attribute vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER, 'precision mediump float; void main() { gl_FragColor = vec4(0.5); }'));
  gl.bindAttribLocation(program, 0, 'p');
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return 0;
  gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  gl.viewport(0, 0, FILL_SIZE, FILL_SIZE);
  // The first square compiles and uploads; the timing starts after it.
  gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  gl.finish();
  const t = now();
  for (let i = 0; i < FILL_SQUARES; i++) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  gl.finish();
  return now() - t;
}

// Whether a GL context draws on the processor: by the renderer's name, or behind a masked name by
// the time a plain fill takes.
export function softwareContext(gl, now = () => performance.now()) {
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
  if (SOFTWARE_NAME.test(name)) return true;
  return MASKED_NAME.test(name.trim()) && timedFill(gl, now) > FILL_SLOW_MS;
}

// Whether the GL here draws on the processor (remembered once found).
export function isSoftwareGl() {
  if (softwareGl === null) {
    softwareGl = false;
    try {
      const canvas = document.createElement('canvas');
      canvas.width = FILL_SIZE;
      canvas.height = FILL_SIZE;
      const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
      if (gl) softwareGl = softwareContext(gl);
      gl?.getExtension('WEBGL_lose_context')?.loseContext();
    } catch { /* no WebGL: making the renderer reports it */ }
  }
  return softwareGl;
}

// A User Timing entry from `start` to now (read by the benchmarks through the page).
export function measure(name, start) {
  try { performance.measure(name, { start, end: performance.now() }); } catch { /* no User Timing */ }
}

export class WebGLUnavailable extends Error {
  constructor(cause) {
    super(NO_WEBGL_TEXT);
    this.name = 'WebGLUnavailable';
    this.cause = cause;
  }
}

// The visible message of a view that cannot draw.
export function showViewportError(host, text = NO_WEBGL_TEXT) {
  if (!host) return;
  host.dataset.error = 'webgl';
  if (host.querySelector(':scope > .viewport-error')) return;
  const note = document.createElement('div');
  note.className = 'viewport-error';
  note.setAttribute('role', 'alert');
  note.textContent = text;
  Object.assign(note.style, {
    position: 'absolute', inset: '0', display: 'flex', alignItems: 'center', justifyContent: 'center',
    padding: '8px', textAlign: 'center', fontSize: '12px', color: 'var(--text-muted, #8b8fa8)', pointerEvents: 'none',
  });
  host.appendChild(note);
}

// The web process's allocator keeps resident what a closed view's GL buffers took (the driver
// mallocs them in many small blocks among live ones); the program's web-process module hands it back
// to the system. Asked once, a while after the last of the views closed meanwhile, so that what their
// scenes' teardown and the context's loss free comes back as well.
export const RELEASE_AFTER_MS = 1000;
let releaseTimer = 0;
export function releaseFreedMemory() {
  if (typeof window === 'undefined' || typeof window.__gantrixReleaseMemory !== 'function') return;
  clearTimeout(releaseTimer);
  releaseTimer = setTimeout(() => {
    releaseTimer = 0;
    window.__gantrixReleaseMemory?.();
  }, RELEASE_AFTER_MS);
}

// A renderer let go of: its GL objects deleted, its drawing buffer shrunk to a pixel and the context
// lost. The context itself and its buffers go only with the canvas, once the collector takes it,
// which a page with many closed views may not do for long; shrunk, they hold next to nothing.
function release(renderer) {
  renderer.dispose();
  renderer.setSize?.(1, 1, false);
  renderer.forceContextLoss?.();
}

/**
 * createViewport(THREE, host, options) → the viewport, or throws WebGLUnavailable (after showing
 * the message in the host).
 * options: camera (a three.js camera; a perspective one follows the host's aspect), scene (made when
 *   absent), antialias (true; off on software GL), alpha (true), preserveDrawingBuffer (false),
 *   maxPixelRatio, shadows (soft shadow maps), draw() (replaces the plain draw of scene and camera),
 *   onResize(w, h), canProbe() (whether a still frame may be timed now), onSlow() (the probe found
 *   the GL slow), onRenderer(renderer) (the renderer was made again), canvasClass.
 */
export function createViewport(THREE, host, options = {}) {
  const {
    antialias = true, alpha = true, preserveDrawingBuffer = false, maxPixelRatio = Infinity, shadows = false,
  } = options;
  let software = isSoftwareGl();
  const fullRatio = software ? 1 : Math.min(maxPixelRatio, (typeof window !== 'undefined' && window.devicePixelRatio) || 1);
  const make = (aa) => {
    let r;
    try {
      r = new THREE.WebGLRenderer({ antialias: aa, alpha, preserveDrawingBuffer });
    } catch (e) {
      showViewportError(host);
      throw new WebGLUnavailable(e);
    }
    r.setPixelRatio(vp ? vp.renderer.getPixelRatio() : fullRatio);
    if (alpha) r.setClearColor?.(0x000000, 0);
    if (shadows) {
      r.shadowMap.enabled = true;
      // Filtered (soft) shadows; the separate soft variant of older versions is folded into this one.
      r.shadowMap.type = THREE.PCFShadowMap;
    }
    Object.assign(r.domElement.style, { display: 'block', width: '100%', height: '100%' });
    if (options.canvasClass) r.domElement.className = options.canvasClass;
    return r;
  };
  let vp = null;
  let multisampled = antialias && !software;
  let renderer = make(multisampled);
  host.appendChild(renderer.domElement);
  const scene = options.scene || new THREE.Scene();
  const camera = options.camera || new THREE.PerspectiveCamera(50, 1, 0.1, 2000);
  const listeners = [];
  const controls = [];
  const loops = new Set();
  let frames = Number(host.dataset.frames) || 0;
  let queued = 0;
  let probe = 0;
  let live = true;
  let size = { width: 1, height: 1 };

  const draw = () => (options.draw ? options.draw(renderer) : renderer.render(scene, camera));
  const render = () => {
    if (!live) return;
    if (queued) { cancelAnimationFrame(queued); queued = 0; }
    const t = performance.now();
    draw();
    measure('viewport:draw', t);
    if (probe > 0 && (!options.canProbe || options.canProbe())) {
      probe--;
      renderer.getContext?.().finish?.();
      if (performance.now() - t > SLOW_FRAME_MS) {
        probe = 0;
        software = true;
        softwareGl = true;
        host.dataset.slow = '1';
        if (multisampled) queueMicrotask(() => { if (live) remake(); });
        options.onSlow?.();
      }
    }
    host.dataset.frames = String(++frames);
  };
  // Many requests within a frame draw once, on the next frame.
  const requestRender = () => {
    if (live && !queued) queued = requestAnimationFrame(() => { queued = 0; render(); });
  };
  const resize = () => {
    const w = Math.max(1, host.clientWidth);
    const h = Math.max(1, host.clientHeight);
    size = { width: w, height: h };
    renderer.setSize(w, h, false);
    if (camera.isPerspectiveCamera) {
      camera.aspect = w / h;
      camera.updateProjectionMatrix();
    }
    options.onResize?.(w, h);
    render();
  };
  // A renderer found to be without a GPU only after it was made is made again without
  // multisampling, on a new canvas in the old one's place.
  const remake = () => {
    const old = renderer;
    multisampled = false;
    renderer = make(false);
    renderer.setPixelRatio(old.getPixelRatio());
    renderer.setSize(size.width, size.height, false);
    for (const [type, fn] of listeners) { old.domElement.removeEventListener(type, fn); renderer.domElement.addEventListener(type, fn); }
    old.domElement.replaceWith(renderer.domElement);
    for (const c of controls) c.connect?.(renderer.domElement);
    release(old);
    host.dataset.multisampled = '0';
    options.onRenderer?.(renderer);
    render();
  };

  const unobserve = observeSize(host, resize);

  vp = {
    THREE,
    host,
    scene,
    camera,
    fullRatio,
    get renderer() { return renderer; },
    get canvas() { return renderer.domElement; },
    get software() { return software; },
    get size() { return size; },
    render,
    requestRender,
    resize,
    // Times the next still frames; a slow one marks the GL as software (see onSlow).
    probe: (n = 1) => { probe = n; },
    setPixelRatio: (r) => { if (renderer.getPixelRatio() !== r) renderer.setPixelRatio(r); },
    // A listener on the canvas, kept across a renderer made again.
    listen(type, fn) {
      listeners.push([type, fn]);
      renderer.domElement.addEventListener(type, fn);
    },
    // Controls bound to the canvas: moved to a new canvas, disposed with the viewport.
    addControls(c) {
      controls.push(c);
      return c;
    },
    // Orbit controls about a target; each change draws on the next frame unless onChange is given.
    orbit(OrbitControls, { target, onChange = requestRender } = {}) {
      const c = new OrbitControls(camera, renderer.domElement);
      if (target) c.target.set(...target);
      c.update();
      c.addEventListener('change', onChange);
      return vp.addControls(c);
    },
    // A function called every animation frame with (now, dt in seconds) until the returned stop.
    animate(fn) {
      const loop = { raf: 0, last: performance.now() };
      const tick = (now) => {
        loop.raf = requestAnimationFrame(tick);
        const dt = Math.max(0, (now - loop.last) / 1000);
        loop.last = now;
        fn(now, dt);
      };
      loop.raf = requestAnimationFrame(tick);
      loops.add(loop);
      return () => { cancelAnimationFrame(loop.raf); loops.delete(loop); };
    },
    // The view drawn now, as a PNG data URL.
    snapshot() {
      render();
      return renderer.domElement.toDataURL('image/png');
    },
    dispose() {
      if (!live) return;
      live = false;
      unobserve();
      if (queued) cancelAnimationFrame(queued);
      for (const loop of loops) cancelAnimationFrame(loop.raf);
      loops.clear();
      for (const [type, fn] of listeners) renderer.domElement.removeEventListener(type, fn);
      // Disposed controls let go of the canvas and of their listeners (which reach the view): a stray
      // reference to one of a gizmo's meshes reaches its controls through the meshes' parents.
      for (const c of controls) { c.dispose?.(); c.domElement = null; c._listeners = undefined; }
      controls.length = 0;
      release(renderer);
      renderer.domElement.remove();
      releaseFreedMemory();
    },
  };
  resize();
  return vp;
}

// Calls fn when host's size changes, until the answered stop. The observer's callback reaches fn only
// through a box the stop empties: the web view can keep a disconnected observer's callback a while,
// and through fn's scope it would keep the whole view.
export function observeSize(host, fn) {
  if (typeof ResizeObserver !== 'function') return () => {};
  const box = { fn };
  const observer = new ResizeObserver(() => box.fn?.());
  observer.observe(host);
  return () => { observer.disconnect(); box.fn = null; };
}

// React views: load three.js with the add-ons, make the viewport and hand it to setup(lib, vp),
// whose answer (if a function) runs before the viewport is disposed. Answers the cleanup; call it
// from a layout effect, whose cleanup runs while the canvas is still in the page: the orbit
// controls listen on the canvas's document and let go of it only from there.
export function mountViewport(host, addons, options, setup) {
  let live = true;
  let vp = null;
  let teardown = null;
  loadThree(...addons)
    .then((lib) => {
      if (!live || !host) return;
      vp = createViewport(lib.THREE, host, typeof options === 'function' ? options(lib) : options);
      teardown = setup(lib, vp);
    })
    .catch((e) => {
      if (!live) return;
      // A view that failed to set up says so instead of staying blank.
      showViewportError(host);
      if (!(e instanceof WebGLUnavailable)) console.error(e);
      vp?.dispose();
      vp = null;
    });
  // The cleanup keeps nothing of the view: the framework may hold it a while after it ran.
  return () => {
    live = false;
    if (typeof teardown === 'function') teardown();
    vp?.dispose();
    vp = null;
    teardown = null;
  };
}
