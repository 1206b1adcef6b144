// A structure file read in a worker, so that the page keeps answering while a large one is
// decompressed and decoded; in the page itself where no worker can be made.
import { NbtError } from './nbt.js';
import { readStructureFile } from './structureFiles.js';
import { packVolume, unpackVolume } from './volumeTransfer.js';

const defaultWorker = () => new Worker(new URL('./structureRead.worker.js', import.meta.url), { type: 'module' });

// A reader for one file, made before its bytes are there so that the worker starts meanwhile:
// read(bytes, {onProgress, forView}) as readStructureFile, or close() when there is nothing to read.
// The worker gets a copy of the bytes (a file is small beside its volume), so that the page can
// still read them itself when the worker cannot start.
export function structureReader({ makeWorker = defaultWorker } = {}) {
  let worker = null;
  try {
    worker = typeof Worker === 'undefined' && makeWorker === defaultWorker ? null : makeWorker();
  } catch {
    worker = null;
  }
  const close = () => {
    worker?.terminate();
    worker = null;
  };
  const read = (bytes, { onProgress, forView = false } = {}) => {
    if (!worker) return readStructureFile(bytes, { onProgress, forView });
    const data = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
    const w = worker;
    worker = null;
    return new Promise((resolve, reject) => {
      let heard = false;
      w.onmessage = (e) => {
        heard = true;
        const m = e.data;
        if ('progress' in m) {
          onProgress?.(m.progress);
          return;
        }
        w.terminate();
        if (m.error !== undefined) reject(m.nbt ? new NbtError(m.error) : new Error(m.error));
        else resolve({ ...m.result, world: unpackVolume(m.result.world) });
      };
      w.onerror = (e) => {
        e.preventDefault?.();
        w.terminate();
        // A worker that could not start reads nothing: the page reads the file itself.
        if (!heard) readStructureFile(data, { onProgress, forView }).then(resolve, reject);
        else reject(new Error(String(e.message || e)));
      };
      // A view into a larger buffer would take all of it along.
      const whole = data.byteOffset === 0 && data.byteLength === data.buffer.byteLength;
      w.postMessage({ bytes: whole ? data : data.slice(), forView });
    });
  };
  return { read, close };
}

export const readStructure = (bytes, { makeWorker, ...options } = {}) => structureReader({ makeWorker }).read(bytes, options);

// The worker's side: {bytes, forView} in; {progress} while it reads, then {result} with the volume
// packed (its buffers handed over) or {error, nbt}.
export async function answerRead({ bytes, forView }, post) {
  try {
    const { world, ...rest } = await readStructureFile(bytes, { forView, turns: false, onProgress: (progress) => post({ progress }) });
    const { packed, buffers } = packVolume(world);
    post({ result: { ...rest, world: packed } }, buffers);
  } catch (err) {
    post({ error: String(err?.message || err), nbt: err instanceof NbtError });
  }
}
