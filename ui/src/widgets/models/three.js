// three.js is loaded on demand, once, as its own chunk.
let threePromise = null;

export function loadThree() {
  if (!threePromise) {
    threePromise = import('three');
    threePromise.catch(() => { threePromise = null; });
  }
  return threePromise;
}
