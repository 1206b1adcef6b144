/*
 * Holds the JavaScript that gives a page its link to the native side. Page calls, drag presses,
 * opened links and dialogs all go through invoke, which posts one message to the gantrix handler
 * and settles its promise through decode. Events come the other way: listen first obtains an id
 * from the core and then stores the handler under event and id, and _emit calls the handlers
 * stored for that event. It walks a copy of them, so a handler may unlisten while it runs, and one
 * that throws does not stop the rest.
 */
#include "host/page_script.hpp"

namespace gx::host {

// The first check makes a second run return early, before it could add duplicate listeners or
// redefine the locked property. invoke('a', {x: 1}) posts 'a', a line break and {"x":1}; a name
// holding a line break is rejected because it would move the split. A reply of '1[2]' resolves to
// [2], '0no' rejects with 'no', and ['1x'] resolves to the text '1x' with no prefix removed.
// Binary views send just their own byte range, not the whole buffer. The confirm replacement
// returns a promise, so callers must await it; a failed call counts as false.
const char* const kPageScript = R"JS((() => {
  if (window.__GANTRIX__ || !window.webkit || !window.webkit.messageHandlers || !window.webkit.messageHandlers.gantrix) return;
  const channel = window.webkit.messageHandlers.gantrix;

  // Answers are a text result alone in an array, or one text: "1" + JSON for a result,
  // "0" + message for a failure.
  const decode = (reply) => {
    if (Array.isArray(reply) && reply.length === 1 && typeof reply[0] === 'string') return reply[0];
    if (typeof reply !== 'string' || reply.length === 0) return Promise.reject('invalid answer from the core');
    const kind = reply.charCodeAt(0);
    if (kind === 49) return JSON.parse(reply.slice(1));
    return Promise.reject(reply.slice(1));
  };

  function invoke(cmd, args) {
    let message;
    if (args instanceof ArrayBuffer) {
      message = { cmd: String(cmd), body: new Uint8Array(args) };
    } else if (ArrayBuffer.isView(args)) {
      message = { cmd: String(cmd), body: new Uint8Array(args.buffer, args.byteOffset, args.byteLength) };
    } else {
      let text;
      try { text = JSON.stringify(args === undefined ? {} : args); }
      catch (e) { return Promise.reject(String(e && e.message || e)); }
      // One text, the name and the arguments' JSON on either side of the first line break: a text
      // crosses to the core faster than an object.
      const name = String(cmd);
      if (name.includes('\n')) return Promise.reject('invalid command name');
      message = name + '\n' + (text === undefined ? '{}' : text);
    }
    return channel.postMessage(message).then(decode, (e) => Promise.reject(String(e && e.message || e)));
  }

  const listeners = new Map();
  async function listen(event, handler) {
    const id = await invoke('plugin:event|listen', { event: String(event) });
    let handlers = listeners.get(event);
    if (!handlers) listeners.set(event, handlers = new Map());
    handlers.set(id, handler);
    return async () => {
      const current = listeners.get(event);
      if (current && current.delete(id)) await invoke('plugin:event|unlisten', { event: String(event), eventId: id });
    };
  }

  function emit(event, payload) {
    const handlers = listeners.get(event);
    if (!handlers) return;
    for (const handler of Array.from(handlers.values())) {
      try { handler(payload); } catch (e) { console.error(e); }
    }
  }

  Object.defineProperty(window, '__GANTRIX__', {
    value: Object.freeze({ windowLabel: 'main', invoke, listen, _emit: emit }),
    writable: false, configurable: false, enumerable: false,
  });

  // Drag regions: a single left press moves the window, a double press toggles maximized.
  window.addEventListener('mousedown', (e) => {
    if (e.button !== 0 || !(e.target instanceof Element) || !e.target.hasAttribute('data-gantrix-drag-region')) return;
    e.preventDefault();
    invoke(e.detail === 2 ? 'plugin:window|internal_toggle_maximize' : 'plugin:window|start_dragging', {}).catch(() => {});
  });

  // Link opener: links meant for a new window (or clicked with Ctrl/Shift) go to the system's default program.
  window.addEventListener('click', (e) => {
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;
    const link = e.composedPath().find((el) => el instanceof Element && el.tagName === 'A');
    if (!link || !link.href) return;
    if (link.target !== '_blank' && !e.ctrlKey && !e.shiftKey) return;
    let url;
    try { url = new URL(link.href); } catch (_) { return; }
    if (!['http:', 'https:', 'mailto:', 'tel:'].includes(url.protocol)) return;
    e.preventDefault();
    invoke('plugin:opener|open_url', { url: url.href }).catch(() => {});
  });

  window.alert = (message) => { invoke('plugin:dialog|message', { message: String(message) }).catch(() => {}); };
  window.confirm = (message) =>
    invoke('plugin:dialog|confirm', { message: String(message) }).then((answer) => answer === true, () => false);
})();
)JS";

}  // namespace gx::host
