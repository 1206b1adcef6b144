// A prepared game version of our own, "e2e", and the loopback version list that offers it: enough
// block states to count as complete, one cube model, a grey stone, a dirt texture, an item and
// every entity texture of the geometry table.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { startFixture } from './webdriver.mjs';
import { clickButton, setField, text } from './shell-helpers.mjs';
import { pngOf } from './png.mjs';
import { writeEntityTextures } from './entity-textures.mjs';

export const GREY = [128, 128, 128, 255];

export function writeFile(root, rel, content) {
  mkdirSync(path.dirname(path.join(root, rel)), { recursive: true });
  writeFileSync(path.join(root, rel), content);
}

// Writes the version below dir/data (the program's XDG_DATA_HOME); gives the folders it used.
export function prepareGameVersion(dir) {
  const data = path.join(dir, 'data');
  const appData = path.join(data, 'com.velmor.gantrix');
  const version = path.join(appData, 'mc-assets', 'e2e');
  const game = path.join(version, 'assets', 'minecraft');
  writeFile(version, '.complete', 'ok');
  writeFile(version, '_files.json', JSON.stringify({ item_definitions: false, files: {} }));
  writeFile(version, 'version.json', JSON.stringify({ id: 'e2e', pack_version: { resource: 46 } }));
  for (let i = 0; i < 100; i++) writeFile(game, `blockstates/e2e_${i}.json`, JSON.stringify({ variants: { '': { model: 'block/stone' } } }));
  writeFile(game, 'blockstates/stone.json', JSON.stringify({ variants: { '': { model: 'block/stone' } } }));
  writeFile(game, 'models/block/cube_all.json', JSON.stringify({ elements: [{ from: [0, 0, 0], to: [16, 16, 16],
    faces: Object.fromEntries(['down', 'up', 'north', 'south', 'west', 'east'].map((f) => [f, { texture: '#all', cullface: f }])) }] }));
  writeFile(game, 'models/block/stone.json', JSON.stringify({ parent: 'block/cube_all', textures: { all: 'block/stone' } }));
  writeFile(game, 'particles/flame.json', JSON.stringify({ textures: ['minecraft:flame'] }));
  writeFile(game, 'lang/en_us.json', JSON.stringify({ 'block.minecraft.stone': 'Stone', 'block.minecraft.dirt': 'Dirt' }));
  writeFile(game, 'textures/block/stone.png', pngOf(16, 16, () => GREY));
  writeFile(game, 'textures/block/dirt.png', pngOf(16, 16, () => [134, 96, 67, 255]));
  writeFile(game, 'textures/item/apple.png', pngOf(16, 16, (x, y) => (Math.abs(x - 8) + Math.abs(y - 8) < 6 ? [200, 30, 30, 255] : [0, 0, 0, 0])));
  writeFile(game, 'textures/particle/flame.png', pngOf(8, 8, () => [250, 160, 40, 255]));
  writeEntityTextures(game);
  return { data, appData, version, game };
}

// The version list from a loopback HTTPS server of our own (certificates below dir/certs) and the
// environment that points the program at it and at the prepared version.
export async function startVersionList(dir) {
  const fixtures = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../fixtures');
  const www = path.join(dir, 'www');
  writeFile(www, 'mc/game/version_manifest_v2.json', JSON.stringify({ latest: { release: 'e2e' },
    versions: [{ id: 'e2e', type: 'release', url: 'https://127.0.0.1:1/none.json' }] }));
  const server = await startFixture(['/usr/bin/python3', path.join(fixtures, 'https_server.py'), '--certs', path.join(dir, 'certs'),
    '--root', www, '--port', '0'], { name: 'HTTPS fixture' });
  const env = {
    XDG_DATA_HOME: path.join(dir, 'data'),
    GANTRIX_MANIFEST_HOST: `https://127.0.0.1:${server.port}`,
    GANTRIX_CA_FILE: path.join(dir, 'certs', 'ca.pem'),
  };
  return { server, env };
}

// Creates a pack of the version from the empty resource-pack page and waits until the version's
// categories fill its grid.
export async function createPack(app, name) {
  await app.exec('location.hash = "#/resourcepack"; return null;');
  await app.waitFor('return !!document.querySelector("[data-tour=tp-empty] .tpw-create option[value=e2e]")', 20000)
    .catch(async (err) => assert.fail(`${err.message}\n${await text(app, '.content')}`));
  assert.ok(await setField(app, '.tpw-create input', name));
  assert.ok(await clickButton(app, 'Utwórz paczkę'));
  await app.waitFor('return [...document.querySelectorAll(".tpb-cat")].some((b) => b.textContent === "Moby i byty735") && !document.querySelector(".tpb-busy")', 30000)
    .catch(async (err) => assert.fail(`${err.message}\n${await text(app, '.tpb-cats')}`));
}
