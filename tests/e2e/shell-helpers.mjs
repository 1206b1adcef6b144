// Page-side helpers for the shell: waiting for it, filling React fields, reaching shared state.
import { pause, scaled, waitUntil } from './timing.mjs';
import { STARTUP_MS } from './webdriver.mjs';

export { pause };

export const shellReady = 'return document.readyState === "complete" && !!document.querySelector(".app-shell .content")';

// Waits for the shell (or `script`) after a start of the program or a reload of its page, with the
// allowance of a loaded machine.
export const waitForShell = (app, script = shellReady) => app.waitFor(script, STARTUP_MS);

// Finds the first value provided by a React context whose object has the given key, in the
// tree React has committed (the fiber root's current tree, not a stale alternate).
const contextValue = `(key) => {
  const root = document.getElementById('root');
  const rootKey = Object.keys(root).find((k) => k.startsWith('__reactContainer$'));
  const stack = [root[rootKey].stateNode.current];
  while (stack.length) {
    const f = stack.pop();
    const v = f.memoizedProps && f.memoizedProps.value;
    if (v && typeof v === 'object' && typeof v[key] !== 'undefined') return v;
    if (f.sibling) stack.push(f.sibling);
    if (f.child) stack.push(f.child);
  }
  return null;
}`;

// Marks one page of the interface as holding unsaved edits, as an editor does, and waits until
// React has rendered it: a close before that render would still see a clean interface.
export async function markDirty(app) {
  const set = await app.exec(`const v = (${contextValue})('setPageDirty');
    if (!v) return false; v.setPageDirty('e2e-edit', true); return true;`);
  if (!set) return false;
  await app.waitFor(`return (${contextValue})('setPageDirty')?.anyDirty === true`);
  return true;
}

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

// The boxes of the selected elements once their layout has settled: no transition or animation
// runs on them, two reads in a row agree and `until` accepts them. Missing elements read as null.
export async function settledRects(app, selectors, { until = () => true, timeoutMs = 10000 } = {}) {
  const read = () => app.exec(`return arguments[0].map((sel) => {
    const el = document.querySelector(sel);
    if (!el) return null;
    const moving = el.getAnimations().some((a) => a.playState === 'running' || a.pending);
    const r = el.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, moving };
  })`, [selectors]);
  const deadline = Date.now() + scaled(timeoutMs);
  let last = null;
  for (;;) {
    const now = await read();
    const still = now.every((r) => !r || !r.moving);
    const rects = now.map((r) => r && { left: r.left, top: r.top, width: r.width, height: r.height });
    if (still && last && JSON.stringify(now) === JSON.stringify(last) && until(rects)) return rects;
    if (Date.now() > deadline) {
      throw new Error(`layout of ${selectors.join(', ')} did not settle as expected: ${JSON.stringify(now)}`);
    }
    last = still ? now : null;
    await pause(100);
  }
}

// Layout numbers match when they differ by at most tolerance pixels (sub-pixel rounding).
export const withinPx = (actual, expected, tolerance = 1) =>
  actual.length === expected.length && actual.every((v, i) => Math.abs(v - expected[i]) <= tolerance);

export function assertNear(actual, expected, message, tolerance = 1) {
  if (!withinPx(actual, expected, tolerance)) {
    throw new Error(`${message}: ${JSON.stringify(actual)} is not within ${tolerance} px of ${JSON.stringify(expected)}`);
  }
}

// Runs in the page: the texts a user cannot read whole. A box that hides overflow and holds more
// than it shows, a label ending in an ellipsis, and one-line labels (pills, buttons, tabs) that wrap.
const findCut = `
  const shell = document.querySelector(arguments[0]);
  const out = [];
  const visible = (el) => {
    const r = el.getBoundingClientRect();
    if (r.width < 1 || r.height < 1) return false;
    const s = getComputedStyle(el);
    return s.visibility !== 'hidden' && s.display !== 'none';
  };
  const ownText = (el) => [...el.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join('').trim();
  const hides = (v) => v === 'hidden' || v === 'clip';
  // Line boxes of the element's own text: rects whose tops lie within half a line are one line.
  const lines = (el) => {
    const tops = [];
    for (const n of el.childNodes) {
      if (n.nodeType !== 3 || !n.textContent.trim()) continue;
      const range = document.createRange();
      range.selectNodeContents(n);
      for (const r of range.getClientRects()) if (r.width > 0) tops.push(r.top);
    }
    const half = parseFloat(getComputedStyle(el).fontSize) / 2;
    tops.sort((a, b) => a - b);
    return tops.filter((t, i) => i === 0 || t - tops[i - 1] > half).length;
  };
  // A one-line label whose content box is taller than a line and a half (an icon pushed to a line of its own).
  const tall = (el, s) => {
    const line = parseFloat(s.lineHeight) || parseFloat(s.fontSize) * 1.3;
    const content = el.clientHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom);
    return content > line * 1.6;
  };
  for (const el of shell.querySelectorAll('*')) {
    if (!visible(el) || el.closest('svg, canvas, .cm-editor, .react-flow, textarea, select, input, [contenteditable]')) continue;
    const text = (el.textContent || '').trim();
    if (!text) continue;
    const s = getComputedStyle(el);
    const own = ownText(el);
    const cutX = (hides(s.overflowX) || s.textOverflow === 'ellipsis') && el.scrollWidth > el.clientWidth + 1;
    const cutY = hides(s.overflowY) && el.scrollHeight > el.clientHeight + 1;
    const oneLine = el.matches('.badge, .chip, .tab, button') && own !== '' && (lines(el) > 1 || (el.matches('.badge, .chip') && tall(el, s)));
    if (cutX || cutY || oneLine) {
      out.push({ what: cutX ? 'cut across' : cutY ? 'cut below' : 'wraps', text: text.slice(0, 80),
        cls: String(el.className || el.tagName) });
    }
  }
  return out;`;

// The texts inside `scope` that are cut off or broken, as {what, text, cls}; [] when none.
export const cutTexts = (app, scope = '.app-shell .content') => app.exec(findCut, [scope]);

// Waits until the page has run its finite transitions and animations to the end and has painted
// twice since: a screenshot or a read of the layout then sees the settled page.
export async function pageSettled(app, timeoutMs = 10000) {
  await app.waitFor(`return document.getAnimations().every((a) => (a.playState !== 'running' && !a.pending)
    || a.effect?.getComputedTiming().iterations === Infinity)`, timeoutMs);
  await app.execAsync('const done = arguments[arguments.length - 1]; requestAnimationFrame(() => requestAnimationFrame(() => done(null)));');
}

// Waits until the 3D view at `selector` has drawn a frame past `after` and then draws no more
// (its view has come to rest), so that its pixels can be read.
export async function drawnAtRest(app, selector, after = 0, timeoutMs = 10000) {
  await app.waitFor(`return Number(document.querySelector(${JSON.stringify(selector)})?.dataset.frames) > ${after}`, timeoutMs);
  const still = () => app.execAsync(`const done = arguments[arguments.length - 1];
    const el = document.querySelector(arguments[0]);
    const n = el.dataset.frames;
    requestAnimationFrame(() => requestAnimationFrame(() => done(el.dataset.frames === n)));`, [selector]);
  if (!(await waitUntil(still, timeoutMs))) throw new Error(`the view ${selector} kept drawing`);
}

// Reloads the page and waits for `script` (the shell by default) in the new document.
export async function reloadPage(app, script = shellReady) {
  await app.exec('window.__gxBeforeReload = true; location.reload(); return null;');
  await waitForShell(app, `if (window.__gxBeforeReload) return false; ${script}`);
}
