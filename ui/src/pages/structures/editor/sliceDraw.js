// A sliced build draws the opaque meshes it placed over the kept picture after each slice (in their
// render order, as a whole picture draws them), which also hands them to the GL; the translucent
// ones, those out of view and all of them when the picture no longer holds (a moved camera) only go
// to the GL, through a draw of their first quad into a target of one pixel. Once built, the
// translucent meshes and the decor are drawn over it (FINAL): the picture is whole without drawing
// it again.
export function createSliceDraw(THREE, { vp, camera, meshes, opaque, picture, schedule }) {
  const el = vp.host;
  let uploadTarget = null;
  let placed = [];
  const inView = new THREE.Group();
  const outOfView = new THREE.Group();
  const frustum = new THREE.Frustum();
  return {
    // The meshes of a section placed by the build, drawn with the next flush().
    later(list) {
      for (const m of list) placed.push(m);
    },
    reset() { placed = []; },
    flush() {
      const list = placed;
      placed = [];
      const r = vp.renderer;
      const onPicture = schedule.holds();
      frustum.setFromProjectionMatrix(picture.view().matrix);
      for (const m of list) {
        // Dropped meanwhile by an edit.
        if (m.parent !== meshes) continue;
        if (!m.geometry.boundingSphere) m.geometry.computeBoundingSphere();
        (onPicture && m.material === opaque && frustum.intersectsSphere(m.geometry.boundingSphere) ? inView : outOfView).add(m);
      }
      const autoClear = r.autoClear;
      r.autoClear = false;
      try {
        if (inView.children.length) { r.render(inView, camera); el.dataset.drawn = 'slice'; }
        if (outOfView.children.length) {
          uploadTarget ||= new THREE.WebGLRenderTarget(1, 1);
          const target = r.getRenderTarget();
          const counts = outOfView.children.map((m) => { m.frustumCulled = false; const c = m.geometry.drawRange.count; m.geometry.setDrawRange(0, 6); return c; });
          r.setRenderTarget(uploadTarget);
          try { r.render(outOfView, camera); } finally {
            r.setRenderTarget(target);
            outOfView.children.forEach((m, i) => { m.frustumCulled = true; m.geometry.setDrawRange(0, counts[i]); });
          }
        }
      } finally {
        r.autoClear = autoClear;
        for (const g of [inView, outOfView]) for (const m of [...g.children]) meshes.add(m);
      }
    },
    dispose() {
      placed = [];
      uploadTarget?.dispose();
      uploadTarget = null;
    },
  };
}
