// Runs the compatibility check of a posted document: {n, doc} in, {n, check} out.
import { mobCheck } from './mobCheck.js';

self.onmessage = (e) => {
  const { n, doc } = e.data;
  self.postMessage({ n, check: mobCheck(doc) });
};
