// A whole-structure remap with the blocks' keys made again in a worker: the page keeps answering and
// the volume reads as before until the worker's map takes its place. Where no worker can be made, or
// one fails, the keys are made again on the page.
import { BlockMap } from '../lib/blockMap.js';
import { keyMover } from '../lib/blockVolume.js';

const makeWorker = () => new Worker(new URL('./remap.worker.js', import.meta.url), { type: 'module' });

// As the worker does it: the map's state with its keys moved (in place: the worker has its own copy).
export function rekeyState(state, move) {
  const map = BlockMap.fromState(state);
  map.rekey(keyMover(move));
  return map.state();
}

const ARRAYS = ['keyOf', 'valueOf', 'runKeyOf', 'cells', 'table'];
// The state's arrays, for handing them over in a message.
export const buffersOf = (state) => ARRAYS.map((k) => state[k].buffer);

// Answers {promise, stop}: the promise of volume.remapWith() through a worker (a copy of the map goes
// to it); stop() ends the worker, after which the promise never settles.
export function remapInWorker(volume, map, palette, make = makeWorker) {
  let worker = null;
  let stopped = false;
  const end = () => { if (worker) { worker.onmessage = null; worker.onerror = null; worker.terminate(); worker = null; } };
  // On the page, on a copy: the volume reads as before until the remap is done.
  const onPage = (state, move) => rekeyState({ ...state, ...Object.fromEntries(ARRAYS.map((k) => [k, state[k].slice()])) }, move);
  const rekey = (state, move) => new Promise((resolve) => {
    try { worker = make(); } catch { resolve(onPage(state, move)); return; }
    worker.onmessage = (e) => { end(); resolve(e.data); };
    worker.onerror = (e) => { e?.preventDefault?.(); end(); if (!stopped) resolve(onPage(state, move)); };
    worker.postMessage({ state, move });
  });
  const promise = volume.remapWith(map, palette, rekey);
  return { promise, stop: () => { stopped = true; end(); } };
}
