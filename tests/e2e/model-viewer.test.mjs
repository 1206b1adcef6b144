import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { artifactsDir, startApp } from './webdriver.mjs';
import { drawnAtRest, pageSettled, waitForShell } from './shell-helpers.mjs';
import { crop, dataUrl, decodePng, encodePng, pngOf } from './png.mjs';

// A prepared game version of our own: two blocks with their models and textures.
const dir = mkdtempSync(path.join(tmpdir(), 'gx-models-'));
const game = path.join(dir, 'data', 'com.velmor.gantrix', 'mc-assets', 'e2e', 'assets', 'minecraft');
const write = (rel, content) => {
  mkdirSync(path.dirname(path.join(game, rel)), { recursive: true });
  writeFileSync(path.join(game, rel), content);
};
const faces = (tex, extra = {}) => Object.fromEntries(['down', 'up', 'north', 'south', 'west', 'east'].map((f) => [f, { texture: tex[f] ?? tex.all, cullface: f, ...extra }]));
write('blockstates/grass_block.json', JSON.stringify({ variants: { '': { model: 'minecraft:block/e2e_grass' } } }));
write('blockstates/stone.json', JSON.stringify({ variants: { '': { model: 'block/e2e_stone' } } }));
write('models/block/e2e_cube.json', JSON.stringify({ elements: [{ from: [0, 0, 0], to: [16, 16, 16], faces: { ...faces({ all: '#side', down: '#bottom' }), up: { texture: '#top', cullface: 'up', tintindex: 0 } } }] }));
write('models/block/e2e_grass.json', JSON.stringify({ parent: 'block/e2e_cube', textures: { top: 'block/e2e_grass_top', side: 'block/e2e_grass_side', bottom: 'block/e2e_dirt', particle: '#side' } }));
write('models/block/e2e_stone.json', JSON.stringify({ parent: 'block/e2e_cube', textures: { top: 'block/e2e_stone', side: '#top', bottom: '#top' } }));
// Grey speckled grass top (tinted green by the viewer), a dirt side with a green fringe, dirt, stone.
const noise = (x, y) => ((x * 7 + y * 13) % 5) * 12;
write('textures/block/e2e_grass_top.png', pngOf(16, 16, (x, y) => [150 + noise(x, y), 150 + noise(x, y), 150 + noise(x, y), 255]));
write('textures/block/e2e_grass_side.png', pngOf(16, 16, (x, y) => (y < 4 ? [90, 160, 60, 255] : [134 - noise(x, y), 96, 67, 255])));
write('textures/block/e2e_dirt.png', pngOf(16, 16, (x, y) => [134 - noise(x, y), 96, 67, 255]));
write('textures/block/e2e_stone.png', pngOf(16, 16, (x, y) => [125 + noise(x, y), 125 + noise(x, y), 125 + noise(x, y), 255]));
// A sword-like diagonal sprite on a transparent ground; a 64 × 64 entity skin of two colours.
const item = pngOf(16, 16, (x, y) => (Math.abs(x - (15 - y)) <= 1 ? [200, 210, 230, 255] : x + (15 - y) < 5 && Math.abs(x - (15 - y)) <= 3 ? [120, 80, 40, 255] : [0, 0, 0, 0]));
const skin = pngOf(64, 64, (x, y) => (y < 16 && x < 32 ? [60, 140, 70, 255] : [40, 90, 160, 255]));

let app;
before(async () => {
  app = await startApp({ env: { GANTRIX_DEV_COMMANDS: '1', XDG_DATA_HOME: path.join(dir, 'data') } });
  await waitForShell(app);
});
after(async () => {
  await app?.quit();
  rmSync(dir, { recursive: true, force: true });
});

const viewers = ['dev-block', 'dev-item', 'dev-entity'];

// Non-background pixels of a viewer's area in a screenshot, with how many are greenish.
async function viewerPixels(name) {
  const shot = decodePng(Buffer.from(await app.cmd('GET', '/screenshot'), 'base64'));
  const r = await app.exec(`const e = document.querySelector('.${name} .block3d').getBoundingClientRect();
    return { x: e.x, y: e.y, w: e.width, h: e.height, dpr: devicePixelRatio }`);
  const s = shot.width / (await app.exec('return innerWidth'));
  const img = crop(shot, Math.round(r.x * s) + 2, Math.round(r.y * s) + 2, Math.round(r.w * s) - 4, Math.round(r.h * s) - 4);
  const bg = img.rgba.slice(0, 3);
  let drawn = 0;
  let green = 0;
  for (let i = 0; i < img.rgba.length; i += 4) {
    const [R, G, B] = img.rgba.subarray(i, i + 3);
    if (Math.abs(R - bg[0]) + Math.abs(G - bg[1]) + Math.abs(B - bg[2]) > 30) {
      drawn++;
      if (G > R + 20 && G > B + 10) green++;
    }
  }
  mkdirSync(artifactsDir, { recursive: true });
  writeFileSync(path.join(artifactsDir, `model-viewer-${name.slice(4)}.png`), encodePng(img.width, img.height, img.rgba));
  return { drawn, green, total: img.width * img.height };
}

test('the viewer draws a block model, an extruded item and a vanilla entity with software GL', async () => {
  // three.js (which marks its revision on the window when it loads) comes only when a viewer needs it.
  const threeRevision = () => app.exec('return window.__THREE__ ?? null');
  assert.equal(await threeRevision(), null);
  await app.exec('location.hash = "#/dev/models"; return null;');
  await app.waitFor('return typeof window.__gxModelViewerScene === "function"');
  await app.exec(`window.__gxModelViewerScene(arguments[0]); return null;`, [{
    version: 'e2e', texture: 'e2e_grass_top', blocks: ['grass_block', 'minecraft:stone'],
    item: dataUrl(item), entity: { path: 'zombie/zombie', url: dataUrl(skin) },
  }]);
  for (const v of viewers) {
    await app.waitFor(`const e = document.querySelector('.${v} .block3d');
      return !!e && Number(e.dataset.meshes) > 0 && Number(e.dataset.frames) > 0 && !!e.querySelector('canvas')`, 20000);
  }
  assert.equal(await app.exec('return document.querySelector(".dev-error")?.textContent ?? null'), null);
  assert.equal(await threeRevision(), '186');
  // The block model went through rp_block_model: one element, its textures resolved over the parent.
  const meshes = await app.exec(`return ${JSON.stringify(viewers)}.map((v) => Number(document.querySelector('.' + v + ' .block3d').dataset.meshes))`);
  assert.equal(meshes[0], 3, 'one mesh per texture of the grass cube');
  assert.equal(meshes[2], 7, 'one mesh per zombie part with cuboids');
  // Icons of the atlas: one per block with a blockstate.
  const icons = await app.exec(`return [...document.querySelectorAll('.dev-icons img')].map((i) => [i.alt, i.src.startsWith('data:image/png;base64,')])`);
  assert.deepEqual(icons.sort(), [['grass_block', true], ['stone', true]]);
  // The stone icon is a whole cube: the top, the left and the right face meet without a gap.
  const stoneIcon = await app.exec(`return document.querySelector('.dev-icons img[alt="stone"]').src`);
  const icon = decodePng(Buffer.from(stoneIcon.split(',')[1], 'base64'));
  const alpha = (x, y) => icon.rgba[(y * icon.width + x) * 4 + 3];
  mkdirSync(artifactsDir, { recursive: true });
  writeFileSync(path.join(artifactsDir, 'model-viewer-icon-stone.png'), Buffer.from(stoneIcon.split(',')[1], 'base64'));
  assert.equal(icon.width, 48);
  assert.deepEqual([[24, 10], [10, 30], [38, 30], [36, 28], [26, 40]].map(([x, y]) => alpha(x, y)), [255, 255, 255, 255, 255]);
  for (const v of viewers) await drawnAtRest(app, `.${v} .block3d`);
  await pageSettled(app);
  await app.screenshot('model-viewer');
  const block = await viewerPixels('dev-block');
  const itemPx = await viewerPixels('dev-item');
  const entity = await viewerPixels('dev-entity');
  assert.ok(block.drawn > block.total * 0.2, `block drawn: ${JSON.stringify(block)}`);
  assert.ok(block.green > block.drawn * 0.3, `the tinted grass top and the fringe show green: ${JSON.stringify(block)}`);
  assert.ok(itemPx.drawn > itemPx.total * 0.03 && itemPx.drawn < itemPx.total * 0.6, `item drawn: ${JSON.stringify(itemPx)}`);
  assert.ok(entity.drawn > entity.total * 0.1, `entity drawn: ${JSON.stringify(entity)}`);
});

test('dragging turns the view and a double click restores it', async () => {
  const frames = () => app.exec(`return Number(document.querySelector('.dev-block .block3d').dataset.frames)`);
  const before = await viewerPixels('dev-block');
  const f0 = await frames();
  await app.exec(`const el = document.querySelector('.dev-block .block3d');
    const r = el.getBoundingClientRect();
    const at = (type, dx) => el.dispatchEvent(new PointerEvent(type, { bubbles: true, pointerId: 1, clientX: r.x + 100 + dx, clientY: r.y + 100, buttons: 1 }));
    at('pointerdown', 0); for (let i = 1; i <= 10; i++) at('pointermove', i * 8); at('pointerup', 80); return null;`);
  await drawnAtRest(app, '.dev-block .block3d', f0);
  const turned = await viewerPixels('dev-block');
  assert.notEqual(turned.drawn, before.drawn, 'a turned cube covers a different area');
  const f1 = await frames();
  await app.exec(`document.querySelector('.dev-block .block3d').dispatchEvent(new MouseEvent('dblclick', { bubbles: true })); return null;`);
  await drawnAtRest(app, '.dev-block .block3d', f1);
  const back = await viewerPixels('dev-block');
  assert.equal(back.drawn, before.drawn);
});

test('without the developer commands the mount refuses', async () => {
  const plain = await startApp({ env: { XDG_DATA_HOME: path.join(dir, 'data') } });
  try {
    await waitForShell(plain);
    await plain.exec('location.hash = "#/dev/models"; return null;');
    await plain.waitFor(`return document.querySelector('.content')?.textContent.includes('Niedostępne.')`);
    assert.equal(await plain.exec('return typeof window.__gxModelViewerScene'), 'undefined');
    // The address is in no navigation.
    assert.equal(await plain.exec(`return document.querySelectorAll('a[href*="dev/"]').length`), 0);
  } finally {
    await plain.quit();
  }
});
