import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startLocalServer, stopLocalServer } from './local-server.mjs';
import { clickButton, pageSettled, setField } from './shell-helpers.mjs';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-shop-editor-'));
const serverDir = path.join(dir, 'server');
const plugins = path.join(serverDir, 'plugins');
const shopDir = path.join(plugins, 'TessarinShop');
let app;
let rcon;

before(async () => {
  ({ app, rcon } = await startLocalServer(dir, { id: 'e2e-shop' }));
});

after(() => stopLocalServer(dir, { app, rcon }));

const page = '.shop-page';
const waitStatus = (prefix, ms = 30000) => app.waitFor(`const s = document.querySelector('${page} .status span')?.textContent;
  return s && s.startsWith(${JSON.stringify(prefix)}) ? s : null;`, ms);
const click = async (label, scope = page) => assert.ok(await clickButton(app, label, scope), `no button ${label}`);
const answerAsk = async (label) => {
  await app.waitFor('return !!document.querySelector(".ask-modal")');
  await click(label, '.ask-modal');
};
const shot = async (name) => {
  await app.exec('const c = document.querySelector(".app-shell .content"); c.scrollTop = 0; return null;');
  await pageSettled(app);
  await app.screenshot(name);
};

test('shop editor: add a category and items, arrange the menu, send, reload, start a sale live', async () => {
  await app.exec('location.hash = "#/items"; return null;');
  await app.waitFor(`return !!document.querySelector('${page} h1')`, 30000);
  assert.match(await waitStatus('Na serwerze nie ma jeszcze sklepu'), /\(język: en\)/);
  assert.equal(existsSync(path.join(shopDir, 'shop.yml')), false);

  await click('+ Nowa kategoria');
  await app.waitFor('return !!document.querySelector(".modal input")');
  assert.ok(await setField(app, '.modal input', 'Rudy i minerały'));
  await click('OK', '.modal');
  await app.waitFor(`return [...document.querySelectorAll('${page} .shop-cat-row')].some((r) => r.textContent.includes('Rudy i minerały'))`);
  await click('+ Dodaj przedmiot');
  await click('+ Dodaj przedmiot');
  await app.waitFor(`return document.querySelectorAll('${page} .shop-item-row').length === 2`);
  await shot('shop-editor-categories');

  // The new category goes onto the first slot of the main menu.
  await click('Wygląd menu');
  await app.waitFor(`return !!document.querySelector('${page} .slot-grid')`);
  assert.ok(await app.exec(`const row = [...document.querySelectorAll('${page} .shop-menu-side .shop-cat-row')].find((r) => r.textContent.includes('Rudy i minerały'));
    row.querySelector('button').click(); return true;`));
  await app.exec(`document.querySelector('${page} .slot-grid [data-slot="0"]').click(); return null;`);
  await app.waitFor(`return document.querySelector('${page} .slot-grid [data-slot="0"]').title.includes('Rudy i minerały')`);
  await shot('shop-editor-menu');

  await click('Ustawienia');
  await app.waitFor(`return !!document.querySelector('${page} .shop-section-btn')`);
  await shot('shop-editor-settings');
  await click('Statystyki');
  await app.waitFor(`return !!document.querySelector('${page} .shop-stats')`);
  await shot('shop-editor-stats');

  await click('Zapisz');
  await click('Wyślij na serwer');
  await answerAsk('Wyślij');
  assert.equal(await waitStatus('Wysłano'), 'Wysłano na serwer. Sklep na serwerze wczytany od nowa - zmiany już działają.');
  assert.deepEqual(rcon.received, ['@shop reload']);
  const shopYml = readFileSync(path.join(shopDir, 'shop.yml'), 'utf8');
  assert.match(shopYml, /^categories:\n {2}- rudy_i_mineraly\n {2}- blocks\n/m);
  assert.match(shopYml, / {6}- \{slot: 0, role: CATEGORY_SLOT\}\n/);
  assert.equal(
    readFileSync(path.join(shopDir, 'categories', 'rudy_i_mineraly.yml'), 'utf8'),
    "# One shop category (edited in the Gantrix app). buy = price for 'amount' pieces, sell = price for 'sell-amount' pieces.\nname: '&e&lRudy i minerały'\nicon: CHEST\nitems:\n  - {item: STONE, buy: 20}\n  - {item: STONE, buy: 20}\n",
  );
  for (const id of ['blocks', 'farming', 'ores', 'mob-drops', 'food']) assert.ok(existsSync(path.join(shopDir, 'categories', `${id}.yml`)), id);

  // Reloading reads back what was sent.
  await click('↶ Wczytaj z serwera');
  await click('Tak, wczytaj z serwera', '.modal');
  await app.waitFor(`return !document.querySelector('${page} .status span')`);
  await click('Kategorie');
  await app.waitFor(`return [...document.querySelectorAll('${page} .shop-cat-row')].map((r) => r.textContent).join('|').startsWith('Rudy i minerały')`);

  // A sale on the whole shop goes straight to the console.
  rcon.received.length = 0;
  await click('Eventy');
  await app.waitFor(`return !!document.querySelector('${page} .shop-live')`);
  await click('Uruchom promocję');
  await answerAsk('Uruchom');
  await app.waitFor(`return (document.querySelector('${page} .shop-live .status')?.textContent ?? '').startsWith('Promocja uruchomiona.')`);
  assert.deepEqual(rcon.received, ['@shop sale all -20 1d']);
  await app.waitFor(`return document.querySelector('${page} .shop-live').textContent.includes('kupno -20%')`);
  await shot('shop-editor-events');
});

test('market editor: the defaults, the window grid and the live offers', async () => {
  await app.exec('location.hash = "#/market"; return null;');
  await app.waitFor('return !!document.querySelector(".market-page h1")', 30000);
  await app.waitFor(`return (document.querySelector('.market-page .status span')?.textContent ?? '').startsWith('Na serwerze nie ma jeszcze ustawień Targu')`, 30000);
  await pageSettled(app);
  await app.screenshot('market-editor-settings');
  await clickButton(app, 'Wygląd okna', '.market-page');
  await app.waitFor('return !!document.querySelector(".market-page .slot-grid")');
  await pageSettled(app);
  await app.screenshot('market-editor-window');
  await clickButton(app, 'Oferty na żywo', '.market-page');
  await app.waitFor('return document.querySelector(".market-page .market-live")?.textContent.includes("Na Targu nie ma teraz żadnej oferty.")', 30000);
  await app.screenshot('market-editor-live');
});
