// The page's other work given its turn between steps of a long job. A zero-delay timer set from a
// timer waits at least 4 ms once they nest, a message to a channel of the page's own only as long
// as the work queued before it.
let channel = null;
const waiting = [];

// Settles once the work queued meanwhile has had its turn.
export function pageTurn() {
  if (typeof MessageChannel === 'undefined') return new Promise((resolve) => { setTimeout(resolve, 0); });
  if (!channel) {
    channel = new MessageChannel();
    channel.port1.onmessage = () => {
      waiting.shift()?.();
      // Outside a page (Node) the channel keeps the process alive only while a turn is awaited.
      if (!waiting.length) channel.port1.unref?.();
    };
  }
  channel.port1.ref?.();
  return new Promise((resolve) => {
    waiting.push(resolve);
    channel.port2.postMessage(0);
  });
}
