// The world preview's 3D scene: land, sky, the living mob, camera and photos. Loaded on demand
// together with three.js; the decisions come from sceneLogic.js and terrain*.js.
import { applyVariant, boneOrder, effectActive, netSize } from '../../../kits/mobs/mobModel.js';
import { boneGroupTransform, centredCube, cubeGroupTransform, cubeSide, emitCount, particleFrame, tickParticle, unboundEmission } from '../../../kits/mobs/viewportMath.js';
import { buildMobGroups } from '../components/mobThree.js';
import { loadThree } from '../../viewport/three.js';
import { createViewport } from '../../viewport/viewport.js';
import { buildCuboidGeometry, makeNearestTexture } from '../../models/meshBuilder.js';
import { disposeMaterial, disposeTree } from '../../viewport/disposal.js';
import { PlaceholderAtlas } from './placeholderAtlas.js';
import { PREVIEW_RADIUS, PREVIEW_SEED, biomeById, generateTerrain, hashNoise, terrainLights } from './terrain.js';
import { BUFFERS, meshTerrain } from './terrainMesh.js';
import {
  GRADE, actionVariant, animById, approach, averageColour, cinemaBarHeight, clickAction, effectAnimation, firstCamera, headChain,
  headLookOffsets, headLookWanted, locomotionAnims, moveStep, newSpring, newWalker, oneShotPlaying, photoFilters, photoSize,
  poseLayers, blendPoses, randomActions, restDirection, sceneHitbox, shadowSize, shotCamera, shotLerp, skyBlend, skyState,
  spawnPreviewParticle, springBones, springStep, stepAction, vignetteRadii, wanderStep,
} from './sceneLogic.js';

const FOV = 55;

const gradeShader = () => ({
  uniforms: { tDiffuse: { value: null }, warmth: { value: 0.035 } },
  vertexShader: 'varying vec2 vUv; void main() { vUv = uv; gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0); }',
  fragmentShader: `uniform sampler2D tDiffuse; uniform float warmth; varying vec2 vUv;
    void main() {
      vec4 c = texture2D(tDiffuse, vUv);
      float l = dot(c.rgb, vec3(${GRADE.luma.join(', ')}));
      vec3 v = vec3(l) + (c.rgb - vec3(l)) * ${GRADE.saturation.toFixed(4)};
      v = vec3(${GRADE.pivot.toFixed(4)}) + (v - vec3(${GRADE.pivot.toFixed(4)})) * ${GRADE.contrast.toFixed(4)};
      v += warmth * vec3(${GRADE.warmHigh.join(', ')}) * smoothstep(0.3, 1.0, l);
      v -= warmth * vec3(${GRADE.warmLow.join(', ')}) * (1.0 - smoothstep(0.0, 0.35, l));
      gl_FragColor = vec4(max(v, vec3(0.0)), c.a);
    }`,
});

// Vertex sway of grass and leaves, added to a terrain material.
function addSway(material, time) {
  material.onBeforeCompile = (shader) => {
    shader.uniforms.uTime = time;
    shader.vertexShader = `attribute float sway;\nuniform float uTime;\n${shader.vertexShader}`.replace(
      '#include <begin_vertex>',
      `#include <begin_vertex>
      float phase = 1.7 * uTime + 0.35 * position.x + 0.22 * position.z;
      transformed.x += sway * (0.07 * sin(phase) + 0.02 * sin(2.3 * phase));
      transformed.z += sway * 0.05 * cos(0.9 * phase);`,
    );
  };
  material.customProgramCacheKey = () => 'preview-sway';
}

function imagePixels(image) {
  try {
    const c = document.createElement('canvas');
    c.width = image.naturalWidth || image.width;
    c.height = image.naturalHeight || image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    return { data: g.getImageData(0, 0, c.width, c.height).data, width: c.width };
  } catch { return null; }
}

function shadowTexture(THREE) {
  const c = document.createElement('canvas');
  c.width = 64; c.height = 64;
  const g = c.getContext('2d');
  const grad = g.createRadialGradient(32, 32, 0, 32, 32, 32);
  grad.addColorStop(0, 'rgba(0,0,0,0.55)');
  grad.addColorStop(1, 'rgba(0,0,0,0)');
  g.fillStyle = grad;
  g.fillRect(0, 0, 64, 64);
  const t = new THREE.CanvasTexture(c);
  t.colorSpace = THREE.SRGBColorSpace;
  return t;
}

export async function createPreviewWorld(host, options) {
  const lib = await loadThree('orbit', 'post');
  return new PreviewWorld(lib, host, options);
}

export class PreviewWorld {
  // options: mob, image (texture or null), particleFrames, settings() (current switches), onActionTime(action), onShotDone()
  constructor(lib, host, options) {
    const { THREE } = lib;
    this.lib = lib;
    this.THREE = THREE;
    this.host = host;
    this.opts = options;
    this.mob = options.mob;
    this.image = options.image || null;
    this.anims = locomotionAnims(this.mob);
    this.randomAnims = randomActions(this.mob);
    this.hitbox = sceneHitbox(this.mob);
    this.chain = headChain(this.mob);
    this.springIds = springBones(this.mob);
    this.springs = new Map();
    this.look = { yaw: 0, pitch: 0 };
    this.walker = newWalker();
    this.action = null;
    this.clock = 0;
    this.frameNo = 0;
    this.time = { value: 0 };
    this.particles = [];
    this.counters = new Map();
    this.built = {};

    const camera = new THREE.PerspectiveCamera(FOV, 1, 0.05, 400);
    this.camera = camera;
    const vp = createViewport(THREE, host, {
      camera, alpha: false, preserveDrawingBuffer: true, maxPixelRatio: 2, shadows: true,
      draw: () => { if (this.drawSettings) this.draw(this.drawSettings); },
      onResize: (w, h) => this.composer?.setSize(w, h),
    });
    this.vp = vp;
    const { renderer, scene } = vp;
    this.scene = scene;
    const orbit = vp.addControls(new lib.OrbitControls(camera, renderer.domElement));
    orbit.enableDamping = true;
    orbit.maxPolarAngle = 0.49 * Math.PI;
    orbit.minDistance = 1.5;
    orbit.maxDistance = 40;
    this.orbit = orbit;

    const sun = new THREE.DirectionalLight(0xffffff, 2.4);
    sun.castShadow = true;
    sun.shadow.mapSize.set(4096, 4096);
    Object.assign(sun.shadow.camera, { left: -26, right: 26, top: 26, bottom: -26, near: 1, far: 120 });
    sun.shadow.camera.updateProjectionMatrix();
    sun.shadow.bias = -0.0004;
    sun.shadow.normalBias = 0.03;
    scene.add(sun, sun.target);
    this.sun = sun;
    this.hemi = new THREE.HemisphereLight(0xbcd8ff, 0x5a4a30, 1.1);
    scene.add(this.hemi);

    const composer = new lib.EffectComposer(renderer);
    composer.addPass(new lib.RenderPass(scene, camera));
    this.bloom = new lib.UnrealBloomPass(new THREE.Vector2(256, 256), 0.45, 0.55, 0.85);
    composer.addPass(this.bloom);
    this.bokeh = new lib.BokehPass(scene, camera, { focus: 6, aperture: 0.00012, maxblur: 0.006 });
    composer.addPass(this.bokeh);
    this.grade = new lib.ShaderPass(gradeShader());
    composer.addPass(this.grade);
    composer.addPass(new lib.OutputPass());
    this.composer = composer;

    this.buildSky();
    this.shadowTex = shadowTexture(THREE);
    this.blob = new THREE.Mesh(new THREE.PlaneGeometry(1, 1), new THREE.MeshBasicMaterial({ map: this.shadowTex, transparent: true, depthWrite: false }));
    this.blob.rotation.x = -Math.PI / 2;
    const s = shadowSize(this.hitbox);
    this.blob.scale.set(s, s, 1);
    scene.add(this.blob);
    this.holder = new THREE.Group();
    scene.add(this.holder);
    this.particleGroup = new THREE.Group();
    scene.add(this.particleGroup);
    this.buildParticleMaterials(options.particleFrames || {});

    this.resize = () => vp.resize();
    this.resize();

    const st = options.settings();
    this.setTerrain(st.biome, null);
    this.placeFirstCamera();
    this.stopLoop = vp.animate(this.tick);
  }

  get renderer() { return this.vp.renderer; }

  // Sky ------------------------------------------------------------------------------------------

  buildSky() {
    const { THREE, scene } = this;
    const group = new THREE.Group();
    const geo = new THREE.SphereGeometry(200, 32, 16);
    geo.setAttribute('color', new THREE.BufferAttribute(new Float32Array(geo.attributes.position.count * 3), 3));
    this.skyDome = new THREE.Mesh(geo, new THREE.MeshBasicMaterial({ vertexColors: true, side: THREE.BackSide, fog: false, depthWrite: false }));
    this.skyDome.renderOrder = -10;
    group.add(this.skyDome);
    this.sunDisc = new THREE.Mesh(new THREE.PlaneGeometry(14, 14), new THREE.MeshBasicMaterial({ color: 0xfff6c8, fog: false }));
    group.add(this.sunDisc);
    const stars = new Float32Array(400 * 3);
    for (let i = 0; i < 400; i++) {
      const az = 2 * Math.PI * hashNoise(i, 1, 77);
      const el = 0.08 + 0.45 * hashNoise(i, 2, 77);
      stars.set([180 * Math.cos(el) * Math.cos(az), 180 * Math.sin(el), 180 * Math.cos(el) * Math.sin(az)], i * 3);
    }
    const sg = new THREE.BufferGeometry();
    sg.setAttribute('position', new THREE.BufferAttribute(stars, 3));
    this.stars = new THREE.Points(sg, new THREE.PointsMaterial({ color: 0xffffff, size: 1.6, sizeAttenuation: false, fog: false }));
    group.add(this.stars);
    scene.add(group);
    this.skyGroup = group;
    this.clouds = new THREE.Group();
    const cloudMat = new THREE.MeshBasicMaterial({ color: 0xffffff, transparent: true, opacity: 0.85, side: THREE.DoubleSide, depthWrite: false });
    this.cloudMat = cloudMat;
    const plane = new THREE.PlaneGeometry(1, 1);
    for (let i = 0; i < 14; i++) {
      const m = new THREE.Mesh(plane, cloudMat);
      m.rotation.x = -Math.PI / 2;
      m.scale.set(6 + 10 * hashNoise(i, 3, 21), 4 + 8 * hashNoise(i, 4, 21), 1);
      m.position.set(-70 + 140 * hashNoise(i, 5, 21), 22 + 2 * hashNoise(i, 6, 21), -70 + 140 * hashNoise(i, 7, 21));
      this.clouds.add(m);
    }
    scene.add(this.clouds);
    scene.fog = new THREE.Fog(0xc3dcff, 18, 44);
  }

  applySky(biomeId, daytime) {
    const { THREE } = this;
    const sky = skyState(biomeById(biomeId), daytime);
    this.sky = sky;
    const top = new THREE.Color(sky.top);
    const hor = new THREE.Color(sky.horizon);
    const pos = this.skyDome.geometry.attributes.position;
    const col = this.skyDome.geometry.attributes.color;
    const c = new THREE.Color();
    for (let i = 0; i < pos.count; i++) {
      c.copy(hor).lerp(top, skyBlend(pos.getY(i)));
      col.setXYZ(i, c.r, c.g, c.b);
    }
    col.needsUpdate = true;
    this.scene.fog.color.set(sky.horizon);
    [this.scene.fog.near, this.scene.fog.far] = sky.fog;
    this.stars.visible = sky.stars;
    this.sunDisc.visible = sky.sunVisible;
    this.clouds.visible = sky.clouds;
    this.sunDisc.material.color.set(sky.sunDisc);
    const d = new THREE.Vector3(...sky.sunDir).normalize();
    this.sunDir = d;
    this.sunDisc.position.copy(d).multiplyScalar(170);
    this.sunDisc.lookAt(0, 0, 0);
    this.sunDisc.scale.setScalar(sky.sunScale);
    this.sun.color.set(sky.sunColor);
    this.sun.intensity = sky.sunIntensity;
    this.hemi.color.set(sky.hemiSky);
    this.hemi.groundColor.set(sky.hemiGround);
    this.hemi.intensity = sky.hemiIntensity;
    this.bloom.strength = sky.bloom;
    this.grade.uniforms.warmth.value = sky.warmth;
    this.cloudMat.color.setRGB(...sky.tint);
    this.applyTint();
  }

  applyTint() {
    const tint = this.sky?.tint || [1, 1, 1];
    for (const m of [...(this.terrainTinted || []), ...(this.rigTinted || [])]) m.color.setRGB(...tint);
  }

  // Land -----------------------------------------------------------------------------------------

  setTerrain(biomeId, atlas) {
    if (biomeId !== this.built.biome) this.terrain = generateTerrain(PREVIEW_RADIUS, PREVIEW_SEED, biomeId);
    if (atlas !== undefined) this.atlas = atlas;
    this.built.biome = biomeId;
    this.remeshTerrain();
  }

  remeshTerrain() {
    const { THREE } = this;
    const shaders = !!this.opts.settings().shaders;
    this.clearTerrain();
    const atlas = this.atlas || (this.placeholder ||= new PlaceholderAtlas());
    const arrays = meshTerrain(this.terrain, atlas);
    const tex = makeNearestTexture(THREE, atlas.atlas);
    const group = new THREE.Group();
    // Block (x, z) is centred on the integer point, so that the ground queries' rounding matches.
    group.position.set(-0.5, 0, -0.5);
    const tinted = [];
    BUFFERS.forEach((key) => {
      const a = arrays[key];
      if (!a.quads) return;
      const g = new THREE.BufferGeometry();
      g.setAttribute('position', new THREE.BufferAttribute(a.position, 3));
      g.setAttribute('uv', new THREE.BufferAttribute(a.uv, 2));
      g.setAttribute('color', new THREE.BufferAttribute(a.color, 3));
      g.setAttribute('sway', new THREE.BufferAttribute(a.sway, 1));
      g.setIndex(new THREE.BufferAttribute(a.index, 1));
      g.computeVertexNormals();
      const glow = key.startsWith('glow');
      const translucent = key === 'translucent' || key === 'glowTranslucent';
      const params = translucent
        ? { map: tex, vertexColors: true, transparent: true, depthWrite: false, side: THREE.DoubleSide }
        : { map: tex, vertexColors: true, alphaTest: 0.5, side: THREE.DoubleSide };
      const mat = shaders && !glow ? new THREE.MeshLambertMaterial(params) : new THREE.MeshBasicMaterial(params);
      if (shaders) addSway(mat, this.time);
      // Double-sided casting would shadow each top face with itself.
      mat.shadowSide = THREE.BackSide;
      if (!glow) tinted.push(mat);
      const mesh = new THREE.Mesh(g, mat);
      if (translucent) mesh.renderOrder = 1;
      if (shaders) { mesh.receiveShadow = !glow; mesh.castShadow = !translucent; }
      group.add(mesh);
    });
    if (shaders) {
      for (const l of terrainLights(this.terrain)) {
        const p = new THREE.PointLight(l.color, l.intensity, l.distance, l.decay);
        p.position.set(...l.position);
        group.add(p);
      }
    }
    this.scene.add(group);
    this.terrainGroup = group;
    this.terrainTex = tex;
    this.terrainTinted = tinted;
    this.built.terrainShaders = shaders;
    this.applyTint();
  }

  clearTerrain() {
    if (!this.terrainGroup) return;
    this.scene.remove(this.terrainGroup);
    disposeTree(this.terrainGroup);
    this.terrainTex?.dispose();
    this.terrainGroup = null;
  }

  setBlocks(atlas) {
    this.atlas = atlas;
    this.remeshTerrain();
  }

  // The mob --------------------------------------------------------------------------------------

  setImage(image) {
    this.image = image;
    this.built.rigKey = null;
  }

  buildRig(variant, shaders) {
    const { THREE } = this;
    this.clearRig();
    const mob = applyVariant(this.mob, variant);
    const tex = this.image ? makeNearestTexture(THREE, this.image) : null;
    const tw = mob.texture?.width || 64;
    const th = mob.texture?.height || 64;
    const mats = new Map();
    const tinted = [];
    const matFor = (glow, side) => {
      const key = `${glow}|${side}`;
      if (!mats.has(key)) {
        const sideConst = side === 'front' ? THREE.FrontSide : side === 'back' ? THREE.BackSide : THREE.DoubleSide;
        const p = tex ? { map: tex, vertexColors: true, transparent: true, alphaTest: 0.05, side: sideConst } : { color: 0x9a9aae, vertexColors: true, transparent: true, alphaTest: 0.05, side: sideConst };
        const m = shaders && !glow ? new THREE.MeshLambertMaterial(p) : new THREE.MeshBasicMaterial(p);
        if (!glow && tex) tinted.push(m);
        mats.set(key, m);
      }
      return mats.get(key);
    };
    const rig = buildMobGroups(THREE, mob, {
      boneOrder, boneGroupTransform, cubeGroupTransform, unit: 1 / 16,
      meshFor: (bone, cube) => {
        const glow = !!bone.glow;
        const mesh = new THREE.Mesh(buildCuboidGeometry(THREE, [centredCube(cube)], tw, th, true, shaders || glow), matFor(glow, cubeSide(cube)));
        if (shaders) { mesh.castShadow = true; mesh.receiveShadow = !glow; }
        return mesh;
      },
    });
    this.holder.add(rig.root);
    this.rig = rig;
    this.rigTex = tex;
    this.rigMats = [...mats.values()];
    this.rigTinted = tinted;
    this.rigBones = new Map(mob.bones.map((b) => [b.id, b]));
    this.glowLights = [];
    if (shaders && this.image) {
      const px = imagePixels(this.image);
      for (const bone of mob.bones.filter((b) => b.glow && rig.boneGroups.has(b.id)).slice(0, 3)) {
        const cube = bone.cubes?.[0];
        const [nw, nh] = cube ? netSize(cube) : [0, 0];
        const colour = px && cube ? averageColour(px.data, px.width, [cube.uv?.[0] || 0, cube.uv?.[1] || 0, (cube.uv?.[0] || 0) + nw, (cube.uv?.[1] || 0) + nh]) : [1, 1, 1];
        const light = new THREE.PointLight(new THREE.Color(...colour), 6, 7, 1.6);
        rig.boneGroups.get(bone.id).add(light);
        this.glowLights.push(light);
      }
    }
    this.built.rigKey = `${variant}|${shaders}|${this.image ? 1 : 0}`;
    this.built.variant = variant;
    this.applyTint();
  }

  clearRig() {
    if (!this.rig) return;
    this.holder.remove(this.rig.root);
    disposeTree(this.rig.root);
    (this.rigMats || []).forEach((m) => disposeMaterial(m));
    this.rigTex?.dispose();
    this.rig = null;
  }

  // Particles ------------------------------------------------------------------------------------

  buildParticleMaterials(frames) {
    const { THREE } = this;
    this.effects = (this.mob.effects || []).filter((e) => frames[e.particle]?.length);
    this.spriteMats = new Map(this.effects.map((e) => [e.particle, frames[e.particle].map((img) => new THREE.SpriteMaterial({ map: makeNearestTexture(THREE, img), transparent: true, depthWrite: false }))]));
  }

  stepParticles(dt, effectState) {
    const { THREE } = this;
    for (const e of this.effects) {
      const r = emitCount(this.counters.get(e.id) || 0, Number(e.rate) || 0, dt, effectActive(e, effectState.anim, effectState.t, effectState.variant));
      this.counters.set(e.id, r.counter);
      for (let k = 0; k < r.count; k++) {
        const group = e.bone != null ? this.rig?.boneGroups.get(e.bone) : null;
        let point; let vel;
        if (group) {
          const o = new THREE.Vector3(...(e.offset || [0, 0, 0]));
          point = group.localToWorld(o.clone()).toArray();
          vel = e.velocity ? group.localToWorld(o.clone().add(new THREE.Vector3(...e.velocity))).toArray().map((x, i) => x - point[i]) : [0, 0, 0];
        } else {
          const u = unboundEmission(e);
          point = this.holder.localToWorld(new THREE.Vector3(...u.point.map((x) => x / 16))).toArray();
          const p0 = this.holder.localToWorld(new THREE.Vector3(0, 0, 0));
          vel = this.holder.localToWorld(new THREE.Vector3(...u.velocity.map((x) => x / 16))).sub(p0).toArray();
        }
        const mats = this.spriteMats.get(e.particle);
        const sprite = new THREE.Sprite(mats[0]);
        sprite.scale.setScalar(0.16);
        this.particleGroup.add(sprite);
        this.particles.push({ p: spawnPreviewParticle(e, point, vel), sprite, mats });
      }
    }
    for (let i = this.particles.length - 1; i >= 0; i--) {
      const it = this.particles[i];
      if (!tickParticle(it.p, dt)) { this.particleGroup.remove(it.sprite); this.particles.splice(i, 1); continue; }
      it.sprite.position.set(...it.p.pos);
      it.sprite.material = it.mats[particleFrame(it.p, it.mats.length)];
    }
  }

  // Camera ---------------------------------------------------------------------------------------

  centreGround() { return this.terrain.groundHeight(0, 0); }

  placeFirstCamera() {
    const c = firstCamera(this.hitbox, this.centreGround());
    this.C = c.C;
    this.camera.position.set(...c.position);
    this.orbit.target.set(...c.target);
    this.orbit.update();
  }

  startShot(id) {
    if (!this.rig) return;
    const box = new this.THREE.Box3().setFromObject(this.rig.root);
    if (box.isEmpty()) return;
    const head = this.chain[0] && this.rig.boneGroups.get(this.chain[0].id);
    const to = shotCamera(id, {
      box: { min: box.min.toArray(), max: box.max.toArray() }, heading: this.walker.heading, fov: FOV,
      headPos: head ? head.getWorldPosition(new this.THREE.Vector3()).toArray() : null,
      ground: (x, z) => this.terrain.groundHeight(x, z),
    });
    if (!to) return;
    this.shot = { from: { position: this.camera.position.toArray(), target: this.orbit.target.toArray() }, to, t: 0 };
  }

  play(animId) {
    const anim = animById(this.mob, animId);
    if (anim) this.action = clickAction(this.action, anim);
  }

  // Frame ----------------------------------------------------------------------------------------

  tick = (now, elapsed) => {
    const dt = Math.min(0.1, elapsed);
    try { this.frame(dt); } catch (e) { this.opts.onError?.(e); }
  };

  frame(dt) {
    const s = this.opts.settings();
    const step = s.paused || s.scrub != null ? 0 : dt * s.tempo;
    const { THREE } = this;
    if (s.biome !== this.built.biome) {
      this.setTerrain(s.biome);
      this.walker = { ...newWalker(), heading: this.walker.heading, y: this.centreGround() + 1 };
    }
    if (s.shaders !== this.built.terrainShaders) this.remeshTerrain();
    if (`${s.biome}|${s.daytime}` !== this.built.sky) { this.applySky(s.biome, s.daytime); this.built.sky = `${s.biome}|${s.daytime}`; }

    this.clock += step;
    this.time.value += step;
    this.action = stepAction(this.action, step, s.scrub);
    const oneShot = oneShotPlaying(this.action);
    const r = wanderStep(this.walker, step, {
      wander: s.wander, blocked: this.terrain.blocked, radius: PREVIEW_RADIUS, hasRun: !!this.anims.run, oneShot,
      actionPlaying: !!this.action, randomAnims: this.randomAnims,
    });
    this.walker = moveStep(r.walker, step, this.terrain.groundHeight(r.walker.x, r.walker.z));
    if (r.start) this.play(r.start);

    const variant = (this.action && actionVariant(this.action.anim, this.action.time)) || s.variant || 'base';
    if (`${variant}|${!!s.shaders}|${this.image ? 1 : 0}` !== this.built.rigKey) this.buildRig(variant, !!s.shaders);

    const w = this.walker;
    const pose = blendPoses(poseLayers(this.anims, { clock: this.clock, gait: w.gait, walk: w.walk, run: w.run, action: this.action }));
    const addRot = (id, r3) => {
      const bp = pose[id] || (pose[id] = { rotation: [0, 0, 0], position: [0, 0, 0], scale: [1, 1, 1] });
      bp.rotation = (bp.rotation || [0, 0, 0]).map((x, i) => x + r3[i]);
    };
    if (s.headLook && this.chain.length && this.rig) {
      const head = this.rig.boneGroups.get(this.chain[0].id);
      const want = head ? headLookWanted(head.getWorldPosition(new THREE.Vector3()).toArray(), w.heading, this.camera.position.toArray()) : { yaw: 0, pitch: 0 };
      const f = Math.min(1, dt * 5);
      this.look = { yaw: approach(this.look.yaw, want.yaw, f), pitch: approach(this.look.pitch, want.pitch, f) };
    } else {
      this.look = { yaw: approach(this.look.yaw, 0, Math.min(1, dt * 5)), pitch: approach(this.look.pitch, 0, Math.min(1, dt * 5)) };
    }
    for (const [id, off] of Object.entries(headLookOffsets(this.chain, this.look.yaw, this.look.pitch))) addRot(id, off);
    if (s.springs) for (const id of this.springIds) { const sp = this.springs.get(id); if (sp) addRot(id, sp.offset); }

    // Pose and place the rig.
    this.holder.position.set(w.x, w.y, w.z);
    this.holder.rotation.y = w.heading;
    if (this.rig) {
      for (const [id, g] of this.rig.boneGroups) {
        const t = boneGroupTransform(this.rigBones.get(id), pose[id]);
        g.position.set(...t.position);
        g.rotation.set(...t.rotation, 'ZYX');
        g.scale.set(...t.scale);
      }
      this.holder.updateMatrixWorld(true);
      if (s.springs) this.stepSprings(step);
      else this.springs.clear();
    }
    this.blob.position.set(w.x, this.terrain.groundHeight(w.x, w.z) + 1.02, w.z);

    // Camera.
    const target = this.orbit.target;
    if (this.shot) {
      this.shot.t += dt;
      const c = shotLerp(this.shot.from, this.shot.to, this.shot.t);
      this.camera.position.set(...c.position);
      target.set(...c.target);
      if (c.done) this.shot = null;
    } else if (s.follow) {
      const f = Math.min(1, dt * 4);
      const delta = new THREE.Vector3(w.x, w.y + 0.55 * this.C, w.z).sub(target).multiplyScalar(f);
      target.add(delta);
      this.camera.position.add(delta);
    }
    this.orbit.autoRotate = !!s.spin && !this.shot;
    this.orbit.autoRotateSpeed = 1.2;
    this.orbit.update(dt);
    this.skyGroup.position.copy(this.camera.position);
    for (const m of this.clouds.children) {
      m.position.x += 0.8 * dt;
      if (m.position.x > 80) m.position.x = -80;
    }

    // Particles.
    if (this.effects.length) {
      const eff = effectAnimation(this.action, this.anims, { walk: w.walk, run: w.run, clock: this.clock, gait: w.gait });
      this.stepParticles(step, { anim: eff.anim, t: eff.t, variant });
    }

    this.render(s);
    this.frameNo += 1;
    if (this.frameNo % 6 === 0) this.opts.onActionTime?.(this.action ? { id: this.action.anim.id, time: this.action.time, length: this.action.anim.length } : null);
  }

  stepSprings(step) {
    const { THREE } = this;
    for (const id of this.springIds) {
      const g = this.rig.boneGroups.get(id);
      if (!g || !g.parent) continue;
      const inv = new THREE.Matrix4().copy(g.parent.matrixWorld).invert();
      const toLocal = (v) => {
        const l = Math.hypot(...v);
        if (!l) return [0, 0, 0];
        const d = new THREE.Vector3(...v).transformDirection(inv);
        return d.multiplyScalar(l).toArray();
      };
      const pos = g.getWorldPosition(new THREE.Vector3()).toArray();
      const sp = springStep(this.springs.get(id) || newSpring(), pos, toLocal, restDirection(this.rigBones.get(id)), step);
      this.springs.set(id, sp);
    }
  }

  render(s) {
    this.drawSettings = s;
    this.vp.render();
  }

  draw(s) {
    const { THREE, renderer } = this;
    this.sun.castShadow = !!s.shaders;
    if (s.shaders) {
      const t = this.orbit.target;
      this.sun.position.copy(t).addScaledVector(this.sunDir || new THREE.Vector3(0, 1, 0), 60);
      this.sun.target.position.copy(t);
      this.sun.target.updateMatrixWorld();
      this.bokeh.enabled = !!(s.photo && s.dof);
      this.bokeh.uniforms.focus.value = this.camera.position.distanceTo(t);
      renderer.toneMapping = THREE.ACESFilmicToneMapping;
      renderer.toneMappingExposure = 1.05;
      this.composer.render();
    } else {
      renderer.toneMapping = THREE.NoToneMapping;
      renderer.render(this.scene, this.camera);
    }
  }

  // Photo: the view drawn once at the chosen multiple, then filter, vignette and bars. Gives {base64, width, height}.
  photo(s) {
    const { renderer } = this;
    const w = Math.max(1, this.host.clientWidth);
    const h = Math.max(1, this.host.clientHeight);
    const size = photoSize(s.photo ? s.multiple : 1, w, h);
    const before = renderer.getPixelRatio();
    renderer.setPixelRatio(size.ratio);
    renderer.setSize(w, h, false);
    this.composer.setPixelRatio(size.ratio);
    this.composer.setSize(w, h);
    let url;
    try {
      this.render({ ...s });
      url = renderer.domElement.toDataURL('image/png');
    } finally {
      renderer.setPixelRatio(before);
      this.composer.setPixelRatio(before);
      this.resize();
    }
    return this.finishPhoto(url, s);
  }

  async finishPhoto(url, s) {
    const img = await new Promise((resolve, reject) => { const i = new Image(); i.onload = () => resolve(i); i.onerror = reject; i.src = url; });
    const W = img.naturalWidth; const H = img.naturalHeight;
    if (!s.photo) return { base64: url.slice(url.indexOf(',') + 1), width: W, height: H };
    const c = document.createElement('canvas');
    c.width = W; c.height = H;
    const g = c.getContext('2d');
    g.filter = photoFilters.find((f) => f.id === s.filter)?.css || 'none';
    g.drawImage(img, 0, 0);
    g.filter = 'none';
    if (s.vignette) {
      const r = vignetteRadii(W, H);
      const grad = g.createRadialGradient(W / 2, H / 2, r.inner, W / 2, H / 2, r.outer);
      grad.addColorStop(0, 'rgba(0,0,0,0)');
      grad.addColorStop(1, 'rgba(0,0,0,0.5)');
      g.fillStyle = grad;
      g.fillRect(0, 0, W, H);
    }
    const bar = s.bars ? cinemaBarHeight(W, H) : 0;
    if (bar > 0) {
      g.fillStyle = '#000';
      g.fillRect(0, 0, W, bar);
      g.fillRect(0, H - bar, W, bar);
    }
    const out = c.toDataURL('image/png');
    return { base64: out.slice(out.indexOf(',') + 1), width: W, height: H };
  }

  dispose() {
    this.stopLoop();
    this.clearRig();
    this.clearTerrain();
    for (const mats of this.spriteMats.values()) mats.forEach((m) => disposeMaterial(m));
    for (const it of this.particles) this.particleGroup.remove(it.sprite);
    this.particles = [];
    disposeTree(this.scene);
    this.shadowTex.dispose();
    for (const p of this.composer.passes) p.dispose?.();
    this.composer.dispose?.();
    this.vp.dispose();
  }
}
