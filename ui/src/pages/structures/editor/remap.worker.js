// The worker of remapInWorker: a block map's keys made again, its arrays handed back.
import { buffersOf, rekeyState } from './remapWorker.js';

self.onmessage = (e) => {
  const out = rekeyState(e.data.state, e.data.move);
  self.postMessage(out, buffersOf(out));
};
