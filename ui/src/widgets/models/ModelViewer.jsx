import { useEffect, useRef, useState } from 'react';
import { buildEntityModel, buildExtrudedSprite, loadImageFromUrl, makeNearestTexture } from './meshBuilder.js';
import { loadThree } from './three.js';
import {
  blockModelParts, cameraFrustum, cameraPosition, defaultTitle, defaultView, isClick, spawnParticles,
  texturePathsOf, tickParticle, turnView,
} from './viewerMath.js';
import { linearColors, rgb } from './blockFaces.js';
import './ModelViewer.css';

const NO_PARTICLES = [];

// Disposes every geometry, material and texture below an object.
function disposeTree(object) {
  object.traverse((o) => {
    o.geometry?.dispose?.();
    const mats = Array.isArray(o.material) ? o.material : o.material ? [o.material] : [];
    mats.forEach((m) => { m.map?.dispose?.(); m.dispose(); });
  });
}

function useImages(paths, editedPath, liveUrl, loadTexture) {
  const [images, setImages] = useState(() => new Map());
  const loader = useRef(loadTexture);
  loader.current = loadTexture;
  const key = paths.join('\n');
  useEffect(() => {
    let live = true;
    for (const path of key ? key.split('\n') : []) {
      if (path === editedPath) continue;
      Promise.resolve()
        .then(() => loader.current?.(path))
        .then((url) => (url ? loadImageFromUrl(url) : null))
        .then((img) => { if (live && img) setImages((m) => new Map(m).set(path, img)); })
        .catch(() => {});
    }
    return () => { live = false; };
  }, [key, editedPath]);
  useEffect(() => {
    if (!liveUrl || !editedPath) return undefined;
    let live = true;
    loadImageFromUrl(liveUrl)
      .then((img) => { if (live) setImages((m) => new Map(m).set(editedPath, img)); })
      .catch(() => {});
    return () => { live = false; };
  }, [liveUrl, editedPath]);
  return images;
}

// A texture of an image; an animation strip shows its top square (handled in the texture coordinates).
const textureOf = (THREE, img) => makeNearestTexture(THREE, img);

function buildBlockModel(THREE, model, images) {
  const sizes = new Map([...images].map(([p, img]) => [p, { width: img.naturalWidth || img.width, height: img.naturalHeight || img.height }]));
  const root = new THREE.Group();
  const textures = new Map();
  for (const el of blockModelParts(model, sizes)) {
    const g = new THREE.Group();
    g.position.set(...el.origin);
    if (el.angle) g.rotation[el.axis] = el.angle;
    for (const part of el.parts) {
      let tex = textures.get(part.path);
      if (!tex) textures.set(part.path, (tex = textureOf(THREE, images.get(part.path))));
      const geo = new THREE.BufferGeometry();
      geo.setAttribute('position', new THREE.BufferAttribute(part.position, 3));
      geo.setAttribute('uv', new THREE.BufferAttribute(part.uv, 2));
      geo.setAttribute('color', new THREE.BufferAttribute(linearColors(part.color), 3));
      geo.setIndex(new THREE.BufferAttribute(part.index, 1));
      const mat = new THREE.MeshBasicMaterial({ map: tex, vertexColors: true, transparent: true, alphaTest: 0.05, side: THREE.DoubleSide });
      g.add(new THREE.Mesh(geo, mat));
    }
    root.add(g);
  }
  root.scale.setScalar(1 / 16);
  return root;
}

export default function ModelViewer({
  model, entity = null, extrude = false, particles = NO_PARTICLES, editedPath, liveUrl, loadTexture, onClick, title,
}) {
  const hostRef = useRef(null);
  const [THREE, setThree] = useState(null);
  const [view, setView] = useState(() => defaultView(entity));
  const gl = useRef(null);
  const drag = useRef(null);

  const paths = [...new Set([...texturePathsOf(model), ...particles.flatMap((p) => p.frames || [])])].sort();
  const images = useImages(paths, editedPath, liveUrl, loadTexture);

  useEffect(() => {
    let live = true;
    loadThree().then((m) => { if (live) setThree(m); }, () => {});
    return () => { live = false; };
  }, []);

  // Renderer, scene and camera for the life of the mount.
  useEffect(() => {
    if (!THREE || !hostRef.current) return undefined;
    const host = hostRef.current;
    let renderer;
    try {
      renderer = new THREE.WebGLRenderer({ antialias: false, alpha: true });
    } catch {
      // No WebGL here: the view stays empty.
      host.dataset.error = 'webgl';
      return undefined;
    }
    renderer.setPixelRatio(window.devicePixelRatio || 1);
    renderer.setClearColor(0x000000, 0);
    renderer.domElement.className = 'block3d-canvas';
    host.appendChild(renderer.domElement);
    const scene = new THREE.Scene();
    const camera = new THREE.OrthographicCamera(-1, 1, 1, -1, 0.1, 100);
    const state = { renderer, scene, camera, content: null, particles: null, view: null, frames: 0 };
    state.render = () => {
      if (!state.view) return;
      const [x, y, z] = cameraPosition(state.view);
      camera.position.set(x, y, z);
      camera.lookAt(0, 0, 0);
      renderer.render(scene, camera);
      state.frames++;
      host.dataset.frames = String(state.frames);
    };
    const resize = () => {
      const w = Math.max(1, host.clientWidth);
      const h = Math.max(1, host.clientHeight);
      renderer.setSize(w, h, false);
      Object.assign(camera, cameraFrustum(w, h));
      camera.updateProjectionMatrix();
      state.render();
    };
    state.resize = resize;
    const ro = typeof ResizeObserver === 'function' ? new ResizeObserver(resize) : null;
    ro?.observe(host);
    resize();
    gl.current = state;
    return () => {
      ro?.disconnect();
      if (state.content) { scene.remove(state.content.object); state.content.dispose(); }
      if (state.particles) { scene.remove(state.particles.group); state.particles.dispose(); }
      renderer.dispose();
      renderer.domElement.remove();
      gl.current = null;
    };
  }, [THREE]);

  // The drawn model, rebuilt when what it shows changes.
  useEffect(() => {
    const s = gl.current;
    if (!THREE || !s) return;
    if (s.content) { s.scene.remove(s.content.object); s.content.dispose(); s.content = null; }
    const edited = editedPath ? images.get(editedPath) : null;
    let content = null;
    if (entity) {
      if (edited) {
        const tex = makeNearestTexture(THREE, edited);
        const built = buildEntityModel(THREE, entity, tex);
        content = { object: built.object, dispose: () => { built.dispose(); tex.dispose(); } };
      }
    } else if (extrude) {
      if (edited) {
        const tex = makeNearestTexture(THREE, edited);
        const built = buildExtrudedSprite(THREE, edited, tex);
        if (built) {
          const g = new THREE.Group();
          g.scale.setScalar(1 / 16);
          g.add(built.mesh);
          content = { object: g, dispose: () => { built.dispose(); tex.dispose(); } };
        } else tex.dispose();
      }
    } else if (model) {
      const object = buildBlockModel(THREE, model, images);
      content = { object, dispose: () => disposeTree(object) };
    }
    if (content) { s.scene.add(content.object); s.content = content; }
    hostRef.current.dataset.meshes = String(content ? countMeshes(content.object) : 0);
    s.render();
  }, [THREE, model, images, extrude, entity, editedPath]);

  // Particles: sprites ticking every 50 ms in an animation loop.
  useEffect(() => {
    const s = gl.current;
    if (!THREE || !s) return undefined;
    const emitters = particles.filter((e) => e.frames?.length && e.frames.every((f) => images.has(f)));
    if (!emitters.length) return undefined;
    const group = new THREE.Group();
    group.scale.setScalar(1 / 16);
    const textures = new Map();
    const texOf = (path) => {
      let t = textures.get(path);
      if (!t) textures.set(path, (t = makeNearestTexture(THREE, images.get(path))));
      return t;
    };
    const sprites = [];
    for (const em of emitters) {
      for (const p of spawnParticles(em)) {
        const mat = new THREE.SpriteMaterial({
          map: texOf(em.frames[0]), color: new THREE.Color().setRGB(...rgb(em.tint ?? 0xffffff), THREE.SRGBColorSpace), transparent: true, alphaTest: 0.05, depthWrite: false,
        });
        const sprite = new THREE.Sprite(mat);
        sprite.scale.setScalar(em.size);
        group.add(sprite);
        sprites.push({ sprite, p, em });
      }
    }
    s.scene.add(group);
    s.particles = { group, dispose: () => { sprites.forEach(({ sprite }) => sprite.material.dispose()); textures.forEach((t) => t.dispose()); } };
    let raf = 0;
    let last = performance.now();
    let acc = 0;
    const loop = (now) => {
      acc += now - last;
      last = now;
      let ticked = false;
      while (acc >= 50) {
        acc -= 50;
        ticked = true;
        for (const it of sprites) {
          const r = tickParticle(it.p, it.em);
          it.p.age = r.age;
          it.sprite.position.set(...r.position);
          it.sprite.scale.setScalar(r.size);
          it.sprite.material.opacity = r.opacity;
          it.sprite.material.map = texOf(it.em.frames[r.frame]);
        }
      }
      if (ticked) s.render();
      raf = requestAnimationFrame(loop);
    };
    raf = requestAnimationFrame(loop);
    return () => {
      cancelAnimationFrame(raf);
      s.scene.remove(group);
      s.particles?.dispose();
      s.particles = null;
    };
  }, [THREE, particles, images]);

  useEffect(() => {
    const s = gl.current;
    if (!s) return;
    s.view = view;
    s.render();
  }, [view, THREE]);

  const onPointerDown = (e) => {
    e.currentTarget.setPointerCapture?.(e.pointerId);
    drag.current = { x0: e.clientX, y0: e.clientY, x: e.clientX, y: e.clientY };
  };
  const onPointerMove = (e) => {
    const d = drag.current;
    if (!d) return;
    const dx = e.clientX - d.x;
    const dy = e.clientY - d.y;
    d.x = e.clientX;
    d.y = e.clientY;
    if (dx || dy) setView((v) => turnView(v, dx, dy));
  };
  const onPointerUp = (e) => {
    const d = drag.current;
    drag.current = null;
    if (d && isClick(e.clientX - d.x0, e.clientY - d.y0)) onClick?.();
  };

  return (
    <div
      ref={hostRef}
      className="block3d"
      title={title ?? defaultTitle}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={() => { drag.current = null; }}
      onDoubleClick={() => setView(defaultView(entity))}
    />
  );
}

function countMeshes(object) {
  let n = 0;
  object.traverse((o) => { if (o.isMesh) n++; });
  return n;
}
