import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { chownSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { inflateRawSync } from 'node:zlib';
import { startApp } from './webdriver.mjs';
import { startSshd } from './sshd-fixture.mjs';
import { clickButton, cutTexts, pageSettled, setField, text, waitForShell } from './shell-helpers.mjs';
import { scaled } from './timing.mjs';
import { decodePng } from './png.mjs';
import { GREY, createPack, prepareGameVersion, startVersionList } from './game-version.mjs';
import { placeholderShades } from './entity-textures.mjs';
import { elementImages, shareOf } from './pixels.mjs';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-rpack-'));
const { appData } = prepareGameVersion(dir);

const outZip = path.join(dir, 'out', 'moja_paczka.zip');
mkdirSync(path.dirname(outZip), { recursive: true });

let manifest;
let app;
let sshd;
let pluginsDir;
let savedStone;
before(async () => {
  const list = await startVersionList(dir);
  manifest = list.server;
  app = await startApp({ env: {
    ...list.env,
    GANTRIX_TEST_DIALOG_SAVE: outZip,
    GANTRIX_TEST_DIALOG_OPEN: outZip,
  } });
  await waitForShell(app);
});
after(async () => {
  await app?.quit();
  manifest?.proc.kill();
  sshd?.child.kill('SIGTERM');
  if (pluginsDir) rmSync(path.dirname(pluginsDir), { recursive: true, force: true });
  rmSync(dir, { recursive: true, force: true });
});

// The names and contents of the entries of a ZIP archive.
function readZip(buf) {
  const out = new Map();
  let at = buf.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  const count = buf.readUInt16LE(at + 10);
  at = buf.readUInt32LE(at + 16);
  for (let i = 0; i < count; i++) {
    const method = buf.readUInt16LE(at + 10);
    const size = buf.readUInt32LE(at + 20);
    const nameLen = buf.readUInt16LE(at + 28);
    const extra = buf.readUInt16LE(at + 30);
    const comment = buf.readUInt16LE(at + 32);
    const local = buf.readUInt32LE(at + 42);
    const name = buf.subarray(at + 46, at + 46 + nameLen).toString('utf8');
    const start = local + 30 + buf.readUInt16LE(local + 26) + buf.readUInt16LE(local + 28);
    const raw = buf.subarray(start, start + size);
    out.set(name, method === 8 ? inflateRawSync(raw) : raw);
    at += 46 + nameLen + extra + comment;
  }
  return out;
}

// A wait script that shows the category "Bloki" (the version's entity textures fill the first
// screen of "Wszystkie tekstury") and holds once the stone's card is there, beside the extra test.
const categoryShown = (label, extra) => `const cat = [...document.querySelectorAll('.tpb-cat')].find((b) => b.firstChild?.textContent === '${label}');
  if (cat && !cat.classList.contains('active')) cat.click();
  return !!cat && cat.classList.contains('active') && ${extra}`;
const blocksShown = (extra) => categoryShown('Bloki', extra);
const stoneCard = '.tpg-card[data-key="block|stone"]';

const pixel = (img, x, y) => [...img.rgba.subarray((y * img.width + x) * 4, (y * img.width + x) * 4 + 4)];

// A click of the painter's canvas on one pixel of the texture.
const paintAt = (x, y) => app.exec(`const c = document.querySelector('.px-canvas');
  const r = c.getBoundingClientRect();
  const at = (type) => c.dispatchEvent(new PointerEvent(type, { bubbles: true, pointerId: 1, button: 0, buttons: type === 'pointerup' ? 0 : 1,
    clientX: r.x + (arguments[0] + 0.5) * r.width / 16, clientY: r.y + (arguments[1] + 0.5) * r.height / 16 }));
  at('pointerdown'); at('pointerup'); return null;`, [x, y]);

test('a pack is created, a texture repainted and saved through the painter, and the pack exported', async () => {
  // The new pack opens: the version is prepared and its categories fill the grid.
  await createPack(app, 'Moja Paczka');
  await app.waitFor(blocksShown(`!!document.querySelector('${stoneCard}')`), 10000);
  const packs = readdirSync(path.join(appData, 'texture-packs')).filter((n) => !n.endsWith('.zip'));
  assert.equal(packs.length, 1);
  assert.match(packs[0], /^moja_paczka-[0-9a-z]+$/);
  const packDir = path.join(appData, 'texture-packs', packs[0]);
  assert.deepEqual(JSON.parse(readFileSync(path.join(packDir, 'pack.mcmeta'), 'utf8')).pack, { pack_format: 46, description: 'Moja Paczka' });
  assert.equal(await text(app, '.tpb-pack-meta .tpw-meta'), 'format 46');
  await app.screenshot('resourcepack-page');

  // Editing: a paint stroke marks the texture unsaved, undo takes it back.
  await app.exec('document.querySelector(".tpg-card[data-key=\\"block|stone\\"]").click(); return null;');
  await app.waitFor('const c = document.querySelector(".px-canvas"); return !!c && c.getBoundingClientRect().width > 0', 20000);
  await app.waitFor('return (document.querySelector(".px-status")?.textContent ?? "").startsWith("16×16 px")');
  assert.equal(await text(app, '.tpw-title'), 'Stone');
  await paintAt(3, 4);
  await app.waitFor('return !!document.querySelector(".tpe-unsaved")');
  assert.ok(await app.exec('return [...document.querySelectorAll("button")].some((b) => b.title === "Cofnij (Ctrl+Z)" && !b.disabled)'));
  await app.exec('[...document.querySelectorAll("button")].find((b) => b.title === "Cofnij (Ctrl+Z)").click(); return null;');
  await app.waitFor('return !document.querySelector(".tpe-unsaved")');

  await paintAt(5, 6);
  await app.waitFor('return !!document.querySelector(".tpe-unsaved")');
  await app.screenshot('resourcepack-editing');
  assert.ok(await clickButton(app, 'Zapisz w paczce'));
  await app.waitFor('return (document.querySelector(".status")?.textContent ?? "").includes("Tekstura \\"stone\\" podmieniona w paczce.")', 15000);
  const saved = decodePng(readFileSync(path.join(packDir, 'assets/minecraft/textures/block/stone.png')));
  assert.notDeepEqual(pixel(saved, 5, 6), GREY, 'the painted pixel is in the pack');
  assert.deepEqual(pixel(saved, 3, 4), GREY, 'the undone stroke is not');
  assert.deepEqual(pixel(saved, 0, 0), GREY);
  savedStone = saved;
  assert.equal(existsSync(path.join(packDir, 'assets/minecraft/textures/block/stone.png.mcmeta')), false);

  // Back in the browser the card is marked changed.
  assert.ok(await clickButton(app, 'Wszystkie tekstury'));
  await app.waitFor('return document.querySelector(".tpg-card[data-key=\\"block|stone\\"] .tpg-badge.changed")?.textContent === "zmieniona"');
  await app.screenshot('resourcepack-browser');

  // The thumbnails show the textures, read from the window's pixels: the block cards...
  const thumbsAgree = async (selector, check) => {
    const deadline = Date.now() + scaled(10000);
    for (;;) {
      const thumbs = await elementImages(app, selector, { max: 12, clip: '.tpg-scroll' });
      const bad = check(thumbs);
      if (!bad) return thumbs;
      if (Date.now() > deadline) assert.fail(bad);
      await new Promise((r) => setTimeout(r, 200));
    }
  };
  await thumbsAgree('.tpg-card[data-key] .tpg-thumb', (thumbs) => {
    const of = new Map(thumbs.map((c) => [c.key, c.img]));
    const dirt = of.get('block|dirt') ? shareOf(of.get('block|dirt'), [134, 96, 67]) : 0;
    const stone = of.get('block|stone') ? shareOf(of.get('block|stone'), GREY.slice(0, 3)) : 0;
    return dirt > 0.9 && stone > 0.8 ? null : `the block cards show their textures: dirt ${dirt.toFixed(2)}, stone ${stone.toFixed(2)}`;
  });
  // ...and the entity cards, each in the two shades of its own placeholder texture, also after
  // scrolling past the series and groups, where the reused cards show new textures.
  await app.waitFor(categoryShown('Moby i byty', `document.querySelectorAll('.tpg-card[data-key]').length > 8`), 10000);
  await app.exec('document.querySelector(".tpg-scroll").scrollTop = 1200; return null;');
  await thumbsAgree('.tpg-card[data-key^="entity|"] .tpg-thumb', (thumbs) => {
    if (thumbs.length < 8) return `single entity cards in view: ${thumbs.length}`;
    const blank = thumbs.map(({ key, img }) => [key, shareOf(img, ...placeholderShades(key.slice('entity|'.length)))]).filter(([, f]) => f < 0.3);
    return blank.length ? `entity cards without their texture: ${JSON.stringify(blank)}` : null;
  });
  await app.screenshot('resourcepack-browser-entities');

  // Export: the save dialog's path, the archive's SHA-1 in the server.properties lines.
  assert.ok(await clickButton(app, 'Eksportuj .zip'));
  await app.waitFor('return !!document.querySelector(".tp-snippet")', 15000);
  const zip = readFileSync(outZip);
  const sha1 = createHash('sha1').update(zip).digest('hex');
  const snippet = await text(app, '.tp-snippet');
  assert.match(snippet, new RegExp(`\\nresource-pack-sha1=${sha1}$`));
  const entries = readZip(zip);
  assert.ok(entries.has('pack.mcmeta'));
  assert.deepEqual(decodePng(entries.get('assets/minecraft/textures/block/stone.png')).rgba, saved.rgba);
  await app.screenshot('resourcepack-export');
  // The web view's clipboard takes the two lines.
  // A WebDriver click, as a user's: the web view gives the clipboard only to a user's gesture.
  const copyButton = await app.cmd('POST', '/element', { using: 'css selector', value: '.tp-modal .tpw-modal-actions button' });
  await app.cmd('POST', `/element/${Object.values(copyButton)[0]}/click`, {});
  await app.waitFor('return [...document.querySelectorAll(".status")].some((s) => s.textContent.includes("Skopiowano linie do server.properties."))')
    .catch(async (err) => assert.fail(`${err.message}\n${await text(app, '.tpw-page')}`));
  assert.ok(await clickButton(app, 'Gotowe', '.tp-modal'));
});

test('the pack goes to the server over SFTP and an exported ZIP imports back as a new pack', async () => {
  assert.ok(savedStone, 'the first test made the pack');
  sshd = await startSshd();
  const server = sshd.info;
  const owner = statSync(server.home);
  pluginsDir = path.join(server.home, `gx-rp-${process.pid}`, 'plugins');
  // The core plugin makes its pack folder when it runs; without it the upload fails with the hint about it.
  const packFolder = path.join(pluginsDir, 'TessarinCore', 'resourcepack');
  mkdirSync(packFolder, { recursive: true });
  for (const p of [path.dirname(pluginsDir), pluginsDir, path.dirname(packFolder), packFolder]) chownSync(p, owner.uid, owner.gid);
  const saved = await app.invoke('save_profile', {
    profile: {
      id: 'e2e-rp', name: 'Serwer testowy', sftp_host: '127.0.0.1', sftp_port: server.port, sftp_username: server.user,
      auth_method: 'Password', private_key_path: null, remote_plugins_path: pluginsDir, rcon_host: '', rcon_port: 0,
      kind: 'Remote', local_path: null,
    },
    sftpSecret: server.password,
    rconSecret: null,
  });
  assert.equal(saved.ok, true, JSON.stringify(saved));
  await app.exec(`localStorage.setItem('gantrix.activeProfileId', 'e2e-rp'); window.__old = true; location.hash = '#/resourcepack';
    location.reload(); return null;`);
  await waitForShell(app, blocksShown(`!window.__old && !!document.querySelector('${stoneCard}') && !document.querySelector('.tpb-busy')`));

  const send = '[...document.querySelectorAll("button")].find((b) => b.dataset.tour === "tp-send")';
  await app.waitFor(`return !${send}.disabled`);
  await app.exec(`${send}.click(); return null;`);
  await app.waitFor('return (document.querySelector(".status")?.textContent ?? "").includes("Paczka wgrana na \\"Serwer testowy\\".")', 30000)
    .catch(async (err) => assert.fail(`${err.message}\n${await text(app, '.tpw-page')}`));
  const uploaded = readZip(readFileSync(path.join(pluginsDir, 'TessarinCore/resourcepack/pack.zip')));
  assert.deepEqual(decodePng(uploaded.get('assets/minecraft/textures/block/stone.png')).rgba, savedStone.rgba);

  // Import: the open dialog answers the exported ZIP; its file name becomes the pack name.
  assert.ok(await clickButton(app, 'Nowa paczka'));
  await app.waitFor('return !!document.querySelector(".tp-modal .tpw-create option[value=e2e]")');
  assert.ok(await clickButton(app, 'Importuj .zip', '.tp-modal'));
  await app.waitFor('return document.querySelector(".tp-modal .tpw-create input")?.value === "moja_paczka"');
  assert.ok(await clickButton(app, 'Importuj paczkę', '.tp-modal'));
  await app.waitFor('return document.querySelectorAll(".tpb-pack-select option").length === 2 && !document.querySelector(".tp-modal")', 30000);
  const packs = readdirSync(path.join(appData, 'texture-packs')).filter((n) => n.startsWith('moja_paczka-') && !n.endsWith('.zip'));
  assert.equal(packs.length, 2);
  const imported = packs.map((n) => path.join(appData, 'texture-packs', n))
    .find((d) => JSON.parse(readFileSync(path.join(d, 'pack.mcmeta'), 'utf8')).pack.description === 'moja_paczka');
  assert.ok(imported, 'the imported pack has its own name as description');
  assert.deepEqual(decodePng(readFileSync(path.join(imported, 'assets/minecraft/textures/block/stone.png'))).rgba, savedStone.rgba);
  await app.waitFor(blocksShown(`document.querySelector('${stoneCard} .tpg-badge.changed')?.textContent === 'zmieniona'`), 30000);
});

test('the texture editor shows a block, an entity and an item in 3D with their textures', async () => {
  assert.ok(savedStone, 'the first test made the pack');
  const [axolotl, axolotlDark] = placeholderShades('axolotl/axolotl_cyan');
  for (const [label, key, from, to, name] of [
    ['Bloki', 'block|stone', GREY.slice(0, 3), GREY.slice(0, 3), 'block'],
    ['Moby i byty', 'entity|axolotl/axolotl_cyan', axolotl, axolotlDark, 'entity'],
    ['Itemy', 'item|apple', [200, 30, 30], [200, 30, 30], 'item'],
  ]) {
    await app.exec('document.querySelector(".tpe-back")?.click(); return null;');
    assert.ok(await app.waitFor('return !!document.querySelector(".tpb-search")'));
    assert.ok(await setField(app, '.tpb-search', key.split('|')[1].split('/').pop()));
    await app.waitFor(categoryShown(label, `!!document.querySelector('.tpg-card[data-key="${key}"]')`), 10000);
    await app.exec(`document.querySelector('.tpg-card[data-key="${key}"]').click(); return null;`);
    await app.waitFor(`const e = document.querySelector('.px-3d .block3d');
      return !!e && Number(e.dataset.meshes) > 0 && Number(e.dataset.frames) > 0`, 20000)
      .catch(async (err) => assert.fail(`${name}: ${err.message}\n${await text(app, '.tpw-stage')}`));
    await pageSettled(app);
    await app.screenshot(`resourcepack-3d-${name}`);
    assert.deepEqual(await cutTexts(app, '.px-side'), [], `${name}: every text of the editor's side panel shows whole`);
    // Drawn pixels in the viewport, and among them the colours of the texture (shaded faces darker).
    const [{ img }] = await elementImages(app, '.px-3d .block3d', { max: 1 });
    const bg = img.rgba.slice(0, 3);
    const drawn = shareOf(img, bg, bg, 30);
    const textured = [1, 0.8, 0.6].reduce((n, k) => n + shareOf(img, from.map((c) => c * k), to.map((c) => c * k), 14), 0);
    assert.ok(1 - drawn > 0.03, `${name}: the model covers part of the view (${(1 - drawn).toFixed(3)})`);
    assert.ok(textured > 0.02, `${name}: the model shows its texture's colours (${textured.toFixed(3)})`);
    // The entity's texture regions are offered over the painter.
    const uv = await app.exec('return [...document.querySelectorAll("button")].some((b) => b.title.startsWith("Wykrojka modelu"))');
    assert.equal(uv, name === 'entity', `${name}: texture regions`);
  }
});
