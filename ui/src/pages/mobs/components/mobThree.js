// three.js with its orbit and transform controls, loaded on demand once.
import { loadThree } from '../../../widgets/models/three.js';

let promise = null;

export function loadMobThree() {
  if (!promise) {
    promise = Promise.all([
      loadThree(),
      import('three/addons/controls/OrbitControls.js'),
      import('three/addons/controls/TransformControls.js'),
    ]).then(([THREE, orbit, transform]) => ({ THREE, OrbitControls: orbit.OrbitControls, TransformControls: transform.TransformControls }));
    promise.catch(() => { promise = null; });
  }
  return promise;
}
