// Reads a structure file away from the page (see readStructure.js).
import { answerRead } from './readStructure.js';

self.onmessage = (e) => answerRead(e.data, (message, buffers) => self.postMessage(message, buffers));
