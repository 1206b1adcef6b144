import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { artifactsDir, startApp } from './webdriver.mjs';
import { drawnAtRest, pageSettled, waitForShell } from './shell-helpers.mjs';
import { crop, dataUrl, decodePng, encodePng, pngOf, shotOf, unlikeCorner } from './png.mjs';

// A two-bone mob with a tall body, so the middle of the view falls on the body.
const mob = {
  format_version: 1, id: 'e2e_golem', name: 'golem', texture: { width: 64, height: 64 },
  bones: [
    { id: 'body', name: 'body', parent: null, pivot: [0, 24, 0], rotation: [0, 0, 0], cubes: [{ id: 'c_body', from: [-6, -20, -6], size: [12, 20, 12], uv: [0, 0] }] },
    { id: 'head', name: 'head', parent: 'body', pivot: [0, -20, 0], rotation: [0, 20, 0], cubes: [{ id: 'c_head', from: [-4, -8, -4], size: [8, 8, 8], uv: [0, 32] }] },
  ],
  animations: [],
  settings: { hitbox: { width: 1, height: 2 } },
};
const skin = pngOf(64, 64, (x, y) => (y < 32 ? [200, 90, 40, 255] : [70, 160, 220, 255]));

let app;
before(async () => {
  app = await startApp({ env: { GANTRIX_DEV_COMMANDS: '1' } });
  await waitForShell(app);
});
after(async () => { await app?.quit(); });

test('the mob viewport draws a mob and picks a cube with a click', async () => {
  await app.exec('location.hash = "#/dev/mob-viewport"; return null;');
  await app.waitFor('return typeof window.__gxMobViewportScene === "function"');
  await app.exec('window.__gxMobViewportScene(arguments[0]); return null;', [{ mob, textureUrl: dataUrl(skin) }]);
  await app.waitFor(`const e = document.querySelector('.dev-mob .mob-viewport');
    return !!e && Number(e.dataset.meshes) === 2 && !!e.querySelector('canvas')`, 20000);
  // Click the middle of the view: the body fills it.
  await app.exec(`const c = document.querySelector('.dev-mob canvas');
    const r = c.getBoundingClientRect();
    const at = (type) => c.dispatchEvent(new PointerEvent(type, { bubbles: true, pointerId: 1, button: 0, clientX: r.x + r.width / 2, clientY: r.y + r.height / 2 }));
    at('pointerdown'); at('pointerup'); return null;`);
  await app.waitFor(`return document.querySelector('.dev-mob').dataset.selected === 'body:c_body'`, 10000);
  await drawnAtRest(app, '.dev-mob .mob-viewport');
  await pageSettled(app);
  await app.screenshot('mob-viewport');
  const shot = decodePng(Buffer.from(await app.cmd('GET', '/screenshot'), 'base64'));
  const r = await app.exec(`const e = document.querySelector('.dev-mob').getBoundingClientRect(); return { x: e.x, y: e.y, w: e.width, h: e.height }`);
  const s = shot.width / (await app.exec('return innerWidth'));
  const img = crop(shot, Math.round(r.x * s) + 2, Math.round(r.y * s) + 2, Math.round(r.w * s) - 4, Math.round(r.h * s) - 4);
  mkdirSync(artifactsDir, { recursive: true });
  writeFileSync(path.join(artifactsDir, 'mob-viewport-view.png'), encodePng(img.width, img.height, img.rgba));
  let orange = 0; let blue = 0;
  for (let i = 0; i < img.rgba.length; i += 4) {
    const [R, G, B] = img.rgba.subarray(i, i + 3);
    if (R > 120 && R > G + 40 && R > B + 60) orange++;
    if (B > 120 && B > R + 60) blue++;
  }
  const total = img.width * img.height;
  assert.ok(orange > total * 0.02, `body texture drawn: ${orange} of ${total}`);
  assert.ok(blue > total * 0.005, `head texture drawn: ${blue} of ${total}`);
  // A click on empty ground clears the selection.
  await app.exec(`const c = document.querySelector('.dev-mob canvas');
    const r = c.getBoundingClientRect();
    const at = (type) => c.dispatchEvent(new PointerEvent(type, { bubbles: true, pointerId: 1, button: 0, clientX: r.x + 8, clientY: r.y + 8 }));
    at('pointerdown'); at('pointerup'); return null;`);
  await app.waitFor(`return document.querySelector('.dev-mob').dataset.selected === ':'`, 10000);
});

test('the view opens on the whole of a tall mob: the sample ice golem', async () => {
  const { lodowyGolemMob, lodowyGolemTextureUrl } = await import('../../ui/src/assets/samples/lodowyGolem.js');
  const boxes = lodowyGolemMob.bones.reduce((n, b) => n + b.cubes.length, 0);
  // A fresh view: the dev page mounts one per scene handed over after a route change.
  await app.exec('location.hash = "#/"; return null;');
  await app.exec('location.hash = "#/dev/mob-viewport"; return null;');
  await app.waitFor('return typeof window.__gxMobViewportScene === "function"');
  await app.exec('window.__gxMobViewportScene(arguments[0]); return null;', [{ mob: lodowyGolemMob, textureUrl: lodowyGolemTextureUrl() }]);
  await app.waitFor(`const e = document.querySelector('.dev-mob .mob-viewport');
    return !!e && Number(e.dataset.meshes) > 0 && !!e.querySelector('canvas')`, 20000);
  await drawnAtRest(app, '.dev-mob .mob-viewport');
  await pageSettled(app);
  await app.screenshot('mob-viewport-ice-golem');
  const img = await shotOf(app, '.dev-mob canvas');
  writeFileSync(path.join(artifactsDir, 'mob-viewport-ice-golem-view.png'), encodePng(img.width, img.height, img.rgba));
  assert.ok(boxes > 10 && unlikeCorner(img, 0, img.height) > img.width * img.height * 0.02, 'the golem is drawn');
  assert.equal(unlikeCorner(img, 0, Math.max(4, Math.round(img.height * 0.03))), 0, 'nothing of the golem along the top of the view');
});
