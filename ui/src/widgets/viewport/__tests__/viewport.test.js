import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as THREE_REAL from 'three';
import {
  FILL_SLOW_MS, FILL_SQUARES, NO_WEBGL_TEXT, RELEASE_AFTER_MS, SLOW_FRAME_MS, WebGLUnavailable, createViewport, mountViewport,
  softwareContext,
} from '../viewport.js';
import { stillHeld } from './heldViews.js';

// three.js arrives when the test says so.
const three = vi.hoisted(() => ({ pending: [] }));
vi.mock('../three.js', () => ({
  loadThree: () => new Promise((resolve) => { three.pending.push(resolve); }),
}));

const clock = { now: 0 };
// Real cameras and scenes; the renderer is a fake (no WebGL here) that can be slow or missing.
function fakeThree({ missing = false, frameMs = 0 } = {}) {
  const made = [];
  class FakeRenderer {
    constructor(opts) {
      if (missing) throw new Error('Error creating WebGL context.');
      this.opts = opts;
      this.domElement = document.createElement('canvas');
      this.shadowMap = {};
      this.ratio = 1;
      this.renders = 0;
      this.dispose = vi.fn();
      // The drawing buffer's size when the context is lost.
      this.forceContextLoss = vi.fn(() => { this.sizeAtLoss = this.size; });
      made.push(this);
    }

    setPixelRatio(r) { this.ratio = r; }

    getPixelRatio() { return this.ratio; }

    setClearColor() {}

    setSize(w, h) { this.size = [w, h]; }

    getContext() { return { finish: () => {} }; }

    render() {
      this.renders++;
      if (frameMs) clock.now += frameMs;
    }
  }
  return { THREE: { ...THREE_REAL, WebGLRenderer: FakeRenderer }, made };
}

describe('createViewport', () => {
  let host;
  beforeEach(() => {
    host = document.createElement('div');
    document.body.appendChild(host);
    vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame'] });
    vi.spyOn(performance, 'now').mockImplementation(() => clock.now);
  });
  afterEach(() => { host.remove(); vi.useRealTimers(); vi.restoreAllMocks(); });

  it('without WebGL shows the message in the view and throws', () => {
    const { THREE } = fakeThree({ missing: true });
    expect(() => createViewport(THREE, host, {})).toThrow(WebGLUnavailable);
    expect(host.querySelector('[role="alert"]').textContent).toBe(NO_WEBGL_TEXT);
    expect(host.dataset.error).toBe('webgl');
    expect(host.querySelector('canvas')).toBeNull();
  });

  it('draws on demand once per frame, counts frames, runs loops until disposed', () => {
    const { THREE, made } = fakeThree();
    Object.defineProperties(host, { clientWidth: { value: 640 }, clientHeight: { value: 480 } });
    const vp = createViewport(THREE, host, {});
    const r = made[0];
    expect(host.querySelector('canvas')).toBe(r.domElement);
    const first = r.renders;
    vp.requestRender(); vp.requestRender(); vp.requestRender();
    vi.advanceTimersToNextFrame();
    expect(r.renders).toBe(first + 1);
    expect(host.dataset.frames).toBe(String(first + 1));
    const ticks = [];
    const stop = vp.animate(() => ticks.push(1));
    vi.advanceTimersToNextFrame();
    vi.advanceTimersToNextFrame();
    stop();
    vi.advanceTimersToNextFrame();
    expect(ticks.length).toBe(2);
    vp.animate(() => ticks.push(0));
    const controls = vp.addControls({ dispose: vi.fn() });
    vp.dispose();
    vi.advanceTimersToNextFrame();
    expect(ticks.length).toBe(2);
    expect(controls.dispose).toHaveBeenCalled();
    expect(r.dispose).toHaveBeenCalled();
    // The context's buffers wait for the collector: shrunk to a pixel before it is lost.
    expect(r.sizeAtLoss).toEqual([1, 1]);
    expect(host.querySelector('canvas')).toBeNull();
  });

  it('views closed together ask the web process once, a while after the last, to give back freed memory', () => {
    vi.useRealTimers();
    vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame', 'setTimeout', 'clearTimeout'] });
    const { THREE } = fakeThree();
    const given = vi.fn();
    window.__gantrixReleaseMemory = given;
    try {
      const [a, b] = [createViewport(THREE, host, {}), createViewport(THREE, host, {})];
      a.dispose();
      vi.advanceTimersByTime(RELEASE_AFTER_MS - 10);
      b.dispose();
      b.dispose();
      vi.advanceTimersByTime(RELEASE_AFTER_MS - 10);
      expect(given).not.toHaveBeenCalled();
      vi.advanceTimersByTime(10);
      expect(given).toHaveBeenCalledTimes(1);
      // Without the program's module (a plain browser) a closed view asks nothing.
      delete window.__gantrixReleaseMemory;
      createViewport(THREE, host, {}).dispose();
      vi.runAllTimers();
      expect(given).toHaveBeenCalledTimes(1);
    } finally {
      delete window.__gantrixReleaseMemory;
    }
  });

  it('a slow still frame remakes the renderer without multisampling, keeping listeners and controls', async () => {
    const { THREE, made } = fakeThree({ frameMs: SLOW_FRAME_MS + 5 });
    const onSlow = vi.fn();
    const onRenderer = vi.fn();
    const vp = createViewport(THREE, host, { onSlow, onRenderer });
    expect(made[0].opts.antialias).toBe(true);
    const clicks = vi.fn();
    vp.listen('click', clicks);
    const connect = vi.fn();
    vp.addControls({ connect, dispose() {} });
    vp.render();
    expect(onSlow).not.toHaveBeenCalled();
    vp.probe(1);
    vp.render();
    expect(onSlow).toHaveBeenCalledTimes(1);
    expect(host.dataset.slow).toBe('1');
    expect(vp.software).toBe(true);
    await Promise.resolve();
    expect(made.length).toBe(2);
    expect(made[1].opts.antialias).toBe(false);
    expect(made[0].dispose).toHaveBeenCalled();
    expect(made[0].sizeAtLoss).toEqual([1, 1]);
    expect(host.querySelectorAll('canvas')).toHaveLength(1);
    expect(host.querySelector('canvas')).toBe(made[1].domElement);
    expect(connect).toHaveBeenCalledWith(made[1].domElement);
    expect(onRenderer).toHaveBeenCalledWith(made[1]);
    expect(host.dataset.multisampled).toBe('0');
    made[0].domElement.dispatchEvent(new MouseEvent('click'));
    vp.canvas.dispatchEvent(new MouseEvent('click'));
    expect(clicks).toHaveBeenCalledTimes(1);
    // Found once: a later view starts without multisampling.
    const second = document.createElement('div');
    createViewport(THREE, second, {}).dispose();
    expect(made[2].opts.antialias).toBe(false);
    vp.dispose();
  });
});

describe('a disposed viewport', () => {
  // The web view can keep, for a while, a stray reference to an object of the scene (one of a gizmo's
  // meshes, say) or a disconnected size observer's callback: neither may reach the view's canvas.
  // (A renderer of its own: mock functions keep what they were called on.)
  class PlainRenderer {
    constructor() { this.domElement = document.createElement('canvas'); this.shadowMap = {}; this.ratio = 1; }

    setPixelRatio(r) { this.ratio = r; }

    getPixelRatio() { return this.ratio; }

    setClearColor() {}

    setSize() {}

    getContext() { return { finish() {} }; }

    render() {}

    dispose() {}

    forceContextLoss() {}
  }

  it('is not reached through its controls or its size observer', async () => {
    const callbacks = [];
    const had = globalThis.ResizeObserver;
    globalThis.ResizeObserver = class { constructor(cb) { callbacks.push(cb); } observe() {} disconnect() {} };
    try {
      const THREE = { ...THREE_REAL, WebGLRenderer: PlainRenderer };
      const open = () => {
        const host = document.createElement('div');
        document.body.appendChild(host);
        const vp = createViewport(THREE, host, {});
        const controls = vp.addControls(new THREE.EventDispatcher());
        controls.domElement = vp.canvas;
        controls.addEventListener('change', () => vp.render());
        const ref = new WeakRef(vp.canvas);
        vp.dispose();
        host.remove();
        return { controls, ref };
      };
      const { controls, ref } = open();
      expect(await stillHeld([{ label: 'view', ref }])).toEqual([]);
      expect(controls).toBeTruthy();
      expect(callbacks).toHaveLength(1);
    } finally {
      globalThis.ResizeObserver = had;
    }
  });
});

describe('GL without a GPU', () => {
  // A context with the given renderer name (null: no name given) whose squares each take `squareMs`.
  function fakeGl(name, squareMs, linked = true) {
    const t = { now: 0, draws: 0 };
    const gl = new Proxy({
      getExtension: (n) => (n === 'WEBGL_debug_renderer_info' && name !== null ? { UNMASKED_RENDERER_WEBGL: 'name' } : null),
      getParameter: (p) => (p === 'name' ? name : null),
      getProgramParameter: () => linked,
      drawArrays: () => { t.draws++; t.now += squareMs; },
    }, { get: (o, k) => (k in o ? o[k] : typeof k === 'string' && /^[A-Z_]+$/.test(k) ? k : () => ({})) });
    return { gl, t };
  }
  it.each([
    ['named software GL, untimed', 'llvmpipe (LLVM 15.0.7, 256 bits)', 1, true, 0],
    ['a named GPU, untimed however slow', 'Mesa Intel(R) UHD Graphics 620', 1, false, 0],
    ['a masked name over a slow fill', 'Apple GPU', (2 * FILL_SLOW_MS) / FILL_SQUARES, true, FILL_SQUARES + 1],
    ['a masked name over a quick fill', 'Apple GPU', FILL_SLOW_MS / FILL_SQUARES / 4, false, FILL_SQUARES + 1],
    ['no name over a slow fill', null, (2 * FILL_SLOW_MS) / FILL_SQUARES, true, FILL_SQUARES + 1],
  ])('%s', (_, name, squareMs, software, draws) => {
    const { gl, t } = fakeGl(name, squareMs);
    expect(softwareContext(gl, () => t.now)).toBe(software);
    expect(t.draws).toBe(draws);
  });
  it('a fill that cannot be set up says nothing of the GL', () => {
    const { gl, t } = fakeGl('Apple GPU', 1, false);
    expect(softwareContext(gl, () => t.now)).toBe(false);
    expect(t.draws).toBe(0);
  });
});

describe('mountViewport', () => {
  let host;
  beforeEach(() => {
    host = document.createElement('div');
    document.body.appendChild(host);
    three.pending.length = 0;
  });
  afterEach(() => { host.remove(); });

  it('a view closed before three.js has loaded makes no renderer once it arrives', async () => {
    const { THREE, made } = fakeThree();
    const setup = vi.fn();
    const close = mountViewport(host, ['orbit'], {}, setup);
    close();
    three.pending.forEach((resolve) => resolve({ THREE }));
    await new Promise((r) => setTimeout(r, 0));
    expect(made).toHaveLength(0);
    expect(setup).not.toHaveBeenCalled();
    expect(host.querySelector('canvas')).toBeNull();
  });

  it('a view open when three.js arrives is set up, and its close tears down and disposes it', async () => {
    const { THREE, made } = fakeThree();
    const teardown = vi.fn();
    const setup = vi.fn(() => teardown);
    const close = mountViewport(host, ['orbit'], {}, setup);
    three.pending.forEach((resolve) => resolve({ THREE }));
    await new Promise((r) => setTimeout(r, 0));
    expect(setup).toHaveBeenCalledTimes(1);
    expect(host.querySelector('canvas')).toBe(made[0].domElement);
    close();
    expect(teardown).toHaveBeenCalledTimes(1);
    expect(made[0].dispose).toHaveBeenCalled();
    expect(host.querySelector('canvas')).toBeNull();
  });
});
