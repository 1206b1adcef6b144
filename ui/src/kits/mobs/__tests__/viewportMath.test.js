import { describe, expect, it } from 'vitest';
import {
  boneGizmoEnd, boneGroupTransform, centredCube, cubeGizmoEnd, cubeSide, emitCount, focusCamera, frameDt, frameWholeBox, gizmoTarget, hitboxTransform,
  isPickClick, particleFrame, pickResult, snapSteps, spawnParticle, tickParticle, unboundEmission, viewCamera,
} from '../viewportMath.js';

describe('picking', () => {
  it.each([[2, 2, false, true], [3, 2, false, false], [0, 0, true, false], [-4, 0, false, true]])('click moved (%s, %s), dragging %s -> %s', (dx, dy, drag, want) => expect(isPickClick(dx, dy, drag)).toBe(want));
  it.each([
    ['nearest cube', [{ bone: 'b', cube: 'c' }, { bone: 'a', cube: 'd' }], false, { bone: 'b', cube: 'c' }],
    ['marker', [{ bone: 'b' }], false, { bone: 'b', cube: null }],
    ['miss', [], false, { bone: null, cube: null }],
    ['miss over a gizmo handle', [], true, null],
  ])('%s', (_n, hits, over, want) => expect(pickResult(hits, over)).toEqual(want));
});

describe('gizmo', () => {
  it.each([
    ['b', 'c', 'translate', 'cube'], ['b', 'c', 'scale', 'cube'], ['b', 'c', 'rotate', 'bone'], ['b', null, 'scale', 'bone'],
    [null, null, 'translate', null], ['b', 'c', null, null],
  ])('bone %s cube %s mode %s -> %s', (b, c, m, want) => expect(gizmoTarget(b, c, m)).toBe(want));
  it.each([
    ['snapped centre 7.26 of an 8-wide cube', { size: [8, 2, 2] }, [7.26, 0, 0], [1, 1, 1], true, { from: [3.5, -1, -1], size: [8, 2, 2] }],
    ['free centre', { size: [8, 2, 2] }, [7.26, 0, 0], [1, 1, 1], false, { from: [3.26, -1, -1], size: [8, 2, 2] }],
    ['stretched to a negative size', { size: [4, 4, 4] }, [0, 0, 0], [-0.3, 1, 1.5], false, { from: [0, -2, -3], size: [0, 4, 6] }],
    ['snapped stretch', { size: [3, 3, 3] }, [0, 0, 0], [1.1, 1, 1], true, { from: [-1.5, -1.5, -1.5], size: [3.5, 3, 3] }],
  ])('%s', (_n, cube, pos, scale, snap, want) => expect(cubeGizmoEnd(cube, pos, scale, snap)).toEqual(want));
  it('bone release rounds to 0.01 and reports degrees', () => {
    expect(boneGizmoEnd([1.234, 0, 2.005], [Math.PI / 2, 0, -Math.PI / 12], [1.001, 2, 0.5])).toEqual({ position: [1.23, 0, 2.01], rotation: [90, 0, -15], scale: [1, 2, 0.5] });
    expect(snapSteps(true)).toEqual({ translate: 0.5, rotate: Math.PI / 12, scale: 0.125 });
    expect(snapSteps(false).translate).toBeNull();
  });
  it('group transforms add the pose', () => {
    const t = boneGroupTransform({ pivot: [1, 2, 3], rotation: [90, 0, 0], scale: [2, 2, 2] }, { position: [1, 0, 0], rotation: [0, 90, 0], scale: [0.5, 1, 1] });
    expect(t.position).toEqual([2, 2, 3]);
    expect(t.rotation.map((x) => Math.round(x * 1000) / 1000)).toEqual([1.571, 1.571, 0]);
    expect(t.scale).toEqual([1, 2, 2]);
  });
  it.each([[{ size: [8, 8, 0] }, 'front'], [{ size: [8, 8, 0], mirror: true }, 'back'], [{ size: [8, 8, 1] }, 'double']])('plane sides %j', (c, want) => expect(cubeSide(c)).toBe(want));
  it('cubes are drawn about their centre', () => {
    expect(centredCube({ from: [1, 1, 1], size: [2, 4, 6], uv: [3, 4], mirror: true, faces: [0] })).toEqual({ u: [3, 4], f: [-1, -2, -3], s: [2, 4, 6], m: 1, v: [0] });
  });
});

describe('camera and hitbox', () => {
  it('hitbox from settings or the default', () => {
    expect(hitboxTransform({})).toEqual({ scale: [9.6, 31.2, 9.6], y: 15.6 });
    expect(hitboxTransform({ settings: { hitbox: { width: 1, height: 2 } } })).toEqual({ scale: [16, 32, 16], y: 16 });
  });
  it('view requests keep the distance', () => {
    const cam = viewCamera([0, 14, 0], [0, 14, 10], 'front');
    expect(cam).toEqual([0, 14, -10]);
    const iso = viewCamera([0, 0, 0], [3, 4, 0], 'iso');
    expect(Math.hypot(...iso)).toBeCloseTo(5, 9);
    expect(viewCamera([0, 0, 0], [1, 0, 0], 'nowhere')).toBeNull();
  });
  it('focus: empty box does nothing; distance at least 18', () => {
    expect(focusCamera({ min: [Infinity, Infinity, Infinity], max: [-Infinity, -Infinity, -Infinity] }, [0, 0, 0], [0, 0, 5])).toBeNull();
    expect(focusCamera({ min: [0, 0, 0], max: [2, 2, 2] }, [0, 0, 0], [0, 0, 5])).toEqual({ target: [1, 1, 1], camera: [1, 1, 19] });
    const big = focusCamera({ min: [0, 0, 0], max: [20, 0, 0] }, [0, 0, 0], [0, 3, 0]);
    expect(big.camera).toEqual([10, 36, 0]);
  });
});

describe('particles', () => {
  it('rate 60 at 60 fps emits about one a frame; a stall emits at most 20', () => {
    let counter = 0; let total = 0;
    for (let f = 0; f < 60; f++) { const r = emitCount(counter, 60, 1 / 60, true); counter = r.counter; total += r.count; }
    expect(total).toBeGreaterThanOrEqual(59);
    expect(total).toBeLessThanOrEqual(60);
    expect(emitCount(0, 60, frameDt(5), true).count).toBe(6);
    expect(emitCount(0.5, 600, frameDt(5), true)).toMatchObject({ count: 20 });
    expect(emitCount(0.7, 60, 0.1, false)).toEqual({ count: 0, counter: 0 });
  });
  it('emission without a bone, spawning, ageing and frames', () => {
    expect(unboundEmission({ offset: [1, 2, 3], velocity: [1, 1, 1] })).toEqual({ point: [-1, 10, 3], velocity: [-1, -1, 1] });
    const mid = () => 0.5;
    const p = spawnParticle({ spread: 2, rise: 3 }, [0, 10, 0], [0, 0, 0], mid);
    expect(p).toEqual({ pos: [0, 10, 0], vel: [0, 3, 0], life: 1.1, age: 0 });
    expect(tickParticle(p, 0.5)).toBe(true);
    expect(p.pos).toEqual([0, 11.5, 0]);
    expect(particleFrame(p, 4)).toBe(1);
    expect(tickParticle(p, 0.7)).toBe(false);
  });
});

describe('framing the whole mob', () => {
  // Whether every corner of the box is inside the camera's view.
  const inView = (box, { target, camera }, fov, aspect) => {
    const f = target.map((x, i) => x - camera[i]);
    const fl = Math.hypot(...f);
    const fw = f.map((x) => x / fl);
    const r = [fw[2], 0, -fw[0]];
    const rl = Math.hypot(...r);
    const right = r.map((x) => x / rl);
    const up = [right[1] * fw[2] - right[2] * fw[1], right[2] * fw[0] - right[0] * fw[2], right[0] * fw[1] - right[1] * fw[0]];
    const tv = Math.tan((fov * Math.PI) / 360);
    const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    for (const x of [box.min[0], box.max[0]]) for (const y of [box.min[1], box.max[1]]) for (const z of [box.min[2], box.max[2]]) {
      const v = [x - camera[0], y - camera[1], z - camera[2]];
      const depth = dot(v, fw);
      if (depth <= 0 || Math.abs(dot(v, up)) / depth > tv || Math.abs(dot(v, right)) / depth > tv * aspect) return false;
    }
    return true;
  };
  const start = { target: [0, 14, 0], camera: [-38, 34, -58] };
  it.each([
    ['a golem taller than the start shows', { min: [-9, 0, -6], max: [9, 62, 6] }, 40, 1.6],
    ['a tall mob in a narrow view', { min: [-4, 0, -4], max: [4, 90, 4] }, 40, 0.6],
    ['a long flat mob', { min: [-60, 0, -8], max: [60, 10, 8] }, 40, 1.2],
    ['a mob off the centre', { min: [20, 30, 20], max: [40, 60, 44] }, 50, 1],
  ])('%s', (_name, box, fov, aspect) => {
    const f = frameWholeBox(box, start.target, start.camera, { fov, aspect });
    expect(inView(box, f, fov, aspect)).toBe(true);
    // Seen from the start's side.
    const d0 = start.camera.map((x, i) => x - start.target[i]);
    const d1 = f.camera.map((x, i) => x - f.target[i]);
    const cos = d0.reduce((s, x, i) => s + x * d1[i], 0) / (Math.hypot(...d0) * Math.hypot(...d1));
    expect(cos).toBeCloseTo(1, 9);
  });

  it('keeps a small mob no nearer than the least distance, and refuses an empty box', () => {
    const f = frameWholeBox({ min: [-2, 0, -2], max: [2, 4, 2] }, start.target, start.camera, { fov: 40, aspect: 1.5, least: 72 });
    expect(Math.hypot(...f.camera.map((x, i) => x - f.target[i]))).toBeCloseTo(72, 9);
    expect(frameWholeBox({ min: [1, 0, 0], max: [0, 0, 0] }, start.target, start.camera, { fov: 40, aspect: 1 })).toBeNull();
  });

  it('the start view cuts off a tall golem that the framed view shows', () => {
    const golem = { min: [-9, 0, -6], max: [9, 62, 6] };
    expect(inView(golem, start, 40, 1.6)).toBe(false);
  });
});
