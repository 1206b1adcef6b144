// Page-side helpers for the shell: waiting for it, filling React fields, reaching shared state.

export const shellReady = 'return document.readyState === "complete" && !!document.querySelector(".app-shell .content")';

// Finds the first value provided by a React context whose object has the given key.
const contextValue = `(key) => {
  const root = document.getElementById('root');
  const rootKey = Object.keys(root).find((k) => k.startsWith('__reactContainer$'));
  const stack = [root[rootKey]];
  while (stack.length) {
    const f = stack.pop();
    const v = f.memoizedProps && f.memoizedProps.value;
    if (v && typeof v === 'object' && typeof v[key] !== 'undefined') return v;
    if (f.sibling) stack.push(f.sibling);
    if (f.child) stack.push(f.child);
  }
  return null;
}`;

// Marks one page of the interface as holding unsaved edits, as an editor does.
export const markDirty = (app) => app.exec(`const v = (${contextValue})('setPageDirty');
  if (!v) return false; v.setPageDirty('e2e-edit', true); return true;`);

// Logs a shop customer in: the shop answer is supplied by the page, the provider does the rest.
export const loginCustomer = (app, customer) => app.execAsync(`const done = arguments[arguments.length - 1];
  const customer = arguments[0];
  const core = window.__GANTRIX__;
  const invoke = core.invoke.bind(core);
  core.invoke = (cmd, args) => (cmd === 'shop_login' ? Promise.resolve(customer) : invoke(cmd, args));
  const v = (${contextValue})('login');
  if (!v) { done(false); return; }
  v.login(customer.email, 'x').then(() => done(true), (e) => done(String(e)));`, [customer]);

// Sets an input or select the way typing does, so React sees the change.
export const setField = (app, selector, value) => app.exec(`const el = document.querySelector(arguments[0]);
  if (!el) return false;
  const proto = el instanceof HTMLSelectElement ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
  Object.getOwnPropertyDescriptor(proto, 'value').set.call(el, arguments[1]);
  el.dispatchEvent(new Event(el instanceof HTMLSelectElement ? 'change' : 'input', { bubbles: true }));
  return true;`, [selector, value]);

export const clickButton = (app, label, scope = 'body') => app.exec(
  `const b = [...document.querySelectorAll(arguments[1] + ' button')].find((x) => x.textContent.trim() === arguments[0]);
   if (!b) return false; b.click(); return true;`, [label, scope]);

// For a click that ends the program: the click comes after the script has returned, so the
// driver is not left waiting for a page that is gone.
export const clickButtonLater = (app, label, scope = 'body') => app.exec(
  `const b = [...document.querySelectorAll(arguments[1] + ' button')].find((x) => x.textContent.trim() === arguments[0]);
   if (!b) return false; setTimeout(() => b.click(), 100); return true;`, [label, scope]);

export const text = (app, selector) =>
  app.exec(`return document.querySelector(${JSON.stringify(selector)})?.textContent ?? null`);

export const texts = (app, selector) =>
  app.exec(`return [...document.querySelectorAll(${JSON.stringify(selector)})].map((e) => e.textContent)`);

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));
