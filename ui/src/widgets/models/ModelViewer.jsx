import { useEffect, useRef, useState } from 'react';
import { buildEntityModel, buildExtrudedSprite, loadImageFromUrl, makeNearestTexture } from './meshBuilder.js';
import { mountViewport } from '../viewport/viewport.js';
import { disposeTree } from '../viewport/disposal.js';
import {
  blockModelParts, cameraFrustum, cameraPosition, defaultTitle, defaultView, isClick, spawnParticles,
  texturePathsOf, tickParticle, turnView,
} from './viewerMath.js';
import { linearColors } from './blockFaces.js';
import { rgb } from './blockTints.js';
import './ModelViewer.css';

const NO_PARTICLES = [];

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
  const viewRef = useRef(view);
  viewRef.current = view;
  const gl = useRef(null);
  const drag = useRef(null);

  const paths = [...new Set([...texturePathsOf(model), ...particles.flatMap((p) => p.frames || [])])].sort();
  const images = useImages(paths, editedPath, liveUrl, loadTexture);

  // The viewport, scene and camera for the life of the mount.
  useEffect(() => {
    const host = hostRef.current;
    if (!host) return undefined;
    let state = null;
    const stop = mountViewport(host, [], (lib) => ({
      antialias: false,
      canvasClass: 'block3d-canvas',
      camera: new lib.THREE.OrthographicCamera(-1, 1, 1, -1, 0.1, 100),
      draw: (renderer) => {
        if (!state?.view) return;
        const { camera, scene } = state.vp;
        const [x, y, z] = cameraPosition(state.view);
        camera.position.set(x, y, z);
        camera.lookAt(0, 0, 0);
        renderer.render(scene, camera);
      },
      onResize: (w, h) => {
        if (!state) return;
        Object.assign(state.vp.camera, cameraFrustum(w, h));
        state.vp.camera.updateProjectionMatrix();
      },
    }), (lib, vp) => {
      state = { vp, scene: vp.scene, content: null, particles: null, view: viewRef.current };
      state.render = () => { if (state.view) vp.render(); };
      vp.resize();
      gl.current = state;
      setThree(lib.THREE);
      return () => {
        if (state.content) { vp.scene.remove(state.content.object); state.content.dispose(); }
        if (state.particles) { vp.scene.remove(state.particles.group); state.particles.dispose(); }
        gl.current = null;
      };
    });
    return stop;
  }, []);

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
    let acc = 0;
    const stop = s.vp.animate((now, dt) => {
      acc += dt * 1000;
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
    });
    return () => {
      stop();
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
