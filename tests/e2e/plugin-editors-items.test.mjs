import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { editorSteps, recordStatuses, startLocalServer, stopLocalServer } from './local-server.mjs';
import { decodePng } from './png.mjs';
import { clickButton, setField } from './shell-helpers.mjs';
import { evolvingDefaultText } from '../../ui/src/pages/plugins/editors/evolvingDefaults.js';
import { evolvingFromYaml, writeEvolving } from '../../ui/src/pages/plugins/editors/evolvingModel.js';
import { loadYaml } from '../../ui/src/pages/plugins/framework/yamlIo.js';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-editors-items-'));
const serverDir = path.join(dir, 'server');
const plugins = path.join(serverDir, 'plugins');
const file = (...parts) => path.join(plugins, ...parts);
// The user's texture pack that item model files go into; a reference escaping it would land
// beside it in `packs` or higher up in `dir`.
const packs = path.join(dir, 'packs');
const packDir = path.join(packs, 'paczka-e2e');
const PACK = { id: 'e2e-pack', name: 'Paczka e2e', local_path: packDir, base_version: null };
let app;
let rcon;
let forget;
let seen;

before(async () => {
  mkdirSync(packDir, { recursive: true });
  writeFileSync(path.join(packDir, 'pack.mcmeta'), JSON.stringify({ pack: { pack_format: 46, description: 'Paczka e2e' } }));
  ({ app, rcon } = await startLocalServer(dir, {
    storage: { 'gantrix:iconTexturePackDir': path.join(dir, 'no-icons') },
    prepare: (a) => a.invoke('save_texture_pack', { pack: PACK }),
  }));
  ({ forget, seen } = await recordStatuses(app, '.form-editor .status span'));
});

after(() => stopLocalServer(dir, { app, rcon }));

const { go, settle } = editorSteps(() => app, { onLeave: () => forget() });

// The input or select of the field labelled `label` inside `scope`.
const fieldInput = (scope, label) => `[...document.querySelectorAll(${JSON.stringify(`${scope} .field`)})]
  .find((x) => x.querySelector('.field-label')?.textContent === ${JSON.stringify(label)})?.querySelector('input, select')`;
const fill = async (scope, label, value) => {
  const mark = `e2e-${Math.random().toString(36).slice(2)}`;
  assert.ok(await app.exec(`const el = ${fieldInput(scope, label)}; if (!el) return false; el.setAttribute('data-e2e', '${mark}'); return true;`), label);
  assert.ok(await setField(app, `${scope} [data-e2e=${mark}]`, value));
  await app.waitFor(`return document.querySelector('${scope} [data-e2e=${mark}]')?.value === ${JSON.stringify(value)}`, 10000);
};
const tick = (scope, label) => app.exec(`const l = [...document.querySelectorAll(${JSON.stringify(`${scope} .toggle-field`)})]
    .find((x) => x.textContent.trim() === ${JSON.stringify(label)});
  if (!l) return false; l.querySelector('input').click(); return true;`);
const openMore = (page) => app.exec(`const b = document.querySelector('${page} .toolbar-more-toggle');
  if (b.getAttribute('aria-expanded') !== 'true') b.click(); return true;`);
const choosePack = async (page) => {
  assert.ok(await setField(app, `${page} select[aria-label="Paczka tekstur"]`, PACK.id));
  await app.waitFor(`return document.querySelector('${page} select[aria-label="Paczka tekstur"]').value === '${PACK.id}'`, 10000);
};
// The buttons of the list card whose heading holds `id`.
const cardButton = (page, cardClass, id, label) => app.exec(`const c = [...document.querySelectorAll('${page} .${cardClass}')]
    .find((x) => x.querySelector('strong')?.textContent.split(' ')[0] === arguments[0]);
  const b = c && [...c.querySelectorAll('button')].find((x) => x.textContent.trim() === arguments[1]);
  if (!b) return false; b.click(); return true;`, [id, label]);

const titled = (page, title) => `return [...document.querySelectorAll('${page} .card-title')].some((t) => t.textContent === ${JSON.stringify(title)})`;

// Every file under `root`, relative, except the program's own data folder.
const tree = (root = dir) => readdirSync(root, { recursive: true, withFileTypes: true })
  .filter((e) => e.isFile())
  .map((e) => path.relative(dir, path.join(e.parentPath ?? e.path, e.name)))
  .filter((p) => !p.startsWith(`data${path.sep}`))
  .sort();

test('custom items: an empty catalogue on a missing folder, a new item with its model files, sent with the reload and given for a test', async () => {
  rcon.received.length = 0;
  const page = '.customitems-page';
  await go('#/customitems', page);
  const failed = await seen('Nie udało się wczytać folderu');
  assert.ok(failed.startsWith(`Nie udało się wczytać folderu ${plugins}/TessarinCore/items (`), failed);
  assert.ok(failed.endsWith('). Czy na serwerze jest nowa wersja TessarinCore?'), failed);
  assert.equal(existsSync(file('TessarinCore')), false);
  // Only the default category, with no items, and nothing to send.
  assert.deepEqual(await app.exec(`return [...document.querySelectorAll('${page} .ci-cats button')].map((b) => b.textContent.trim())`),
    ['Wszystkie (0)', 'Moje itemy (0)', '+ Nowy item']);
  assert.equal(await app.exec(`return document.querySelector('${page} .ci-list').textContent`), 'Brak itemów.');

  await fill(`${page} .ci-editor`, 'ID (WIELKIMI LITERAMI, np. MOJ_CUSTOM_MIECZ)', 'moj_miecz');
  await fill(`${page} .ci-editor`, 'Materiał', 'DIAMOND_SWORD');
  assert.ok(await clickButton(app, '+ Dodaj enchant', `${page} .ci-editor`));
  await app.waitFor(`return !!document.querySelector('${page} .ci-enchant input[aria-label=Poziom]')`, 10000);
  assert.ok(await setField(app, `${page} .ci-enchant input[aria-label=Poziom]`, '5'));
  assert.ok(await tick(`${page} .ci-editor`, 'Niezniszczalny'));
  await app.exec(`document.querySelector('${page} .ci-fold').open = true; return null;`);
  await fill(`${page} .ci-fold`, 'Referencja modelu (namespace:ścieżka, bez .json)', 'tessarin:moj_miecz');
  await choosePack(page);

  // The model files go into the chosen pack: item definition, item model and a blank texture.
  await forget();
  assert.ok(await clickButton(app, 'Wygeneruj pliki modelu w paczce', page));
  assert.equal(await seen('Wygenerowano'), 'Wygenerowano pliki modelu w paczce "Paczka e2e". Otwórz Texture Pack → "Paczka e2e" → Wszystkie tekstury, żeby narysować moj_miecz.png.');
  assert.equal(readFileSync(path.join(packDir, 'assets/tessarin/items/moj_miecz.json'), 'utf8'),
    '{\n  "model": {\n    "type": "minecraft:model",\n    "model": "tessarin:item/moj_miecz"\n  }\n}');
  assert.equal(readFileSync(path.join(packDir, 'assets/tessarin/models/item/moj_miecz.json'), 'utf8'),
    '{\n  "parent": "minecraft:item/generated",\n  "textures": {\n    "layer0": "tessarin:item/moj_miecz"\n  }\n}');
  const texture = decodePng(readFileSync(path.join(packDir, 'assets/tessarin/textures/item/moj_miecz.png')));
  assert.deepEqual([texture.width, texture.height, texture.rgba.every((v, i) => i % 4 !== 3 || v === 0)], [16, 16, true]);

  await forget();
  assert.ok(await clickButton(app, 'Zapisz item', page));
  assert.equal(await seen('Zapisano'), 'Zapisano „MOJ_MIECZ" w aplikacji. Kliknij „Wyślij na serwer" u góry, żeby zmiana trafiła na serwer.');
  await app.waitFor(`return document.querySelector('${page} .ci-item.active')?.textContent.includes('model')`, 10000);
  await openMore(page);
  assert.ok(await setField(app, `${page} input[placeholder="Nick gracza do „Wydaj testowo”"]`, 'Steve'));
  await settle();
  await app.screenshot('custom-items-editor');

  await forget();
  assert.ok(await clickButton(app, 'Wyślij na serwer (1 zmieniona kategoria)', page));
  assert.equal(await seen('Wysłano'), 'Wysłano na serwer (Moje itemy). Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(file('TessarinCore', 'items', 'my-items.yml'), 'utf8'), `# Katalog itemów - zarządzany przez aplikację (komentarze nie są zachowywane).
# Wydawanie: /@dajcustom <id> [gracz] [ilość]. Przeładowanie: /@reloadcustomitems.
items:
  MOJ_MIECZ:
    material: DIAMOND_SWORD
    model: "tessarin:moj_miecz"
    enchants:
      sharpness: 5
    unbreakable: true
`);
  assert.deepEqual(rcon.received, ['@reloadcustomitems']);

  rcon.received.length = 0;
  await forget();
  assert.ok(await clickButton(app, 'Wydaj testowo', page));
  assert.equal(await seen('RCON'), 'RCON: Przeładowano.');
  assert.deepEqual(rcon.received, ['@dajcustom MOJ_MIECZ Steve 1']);
});

test('evolving tools: the default file written on a missing file, a new tool sent with the reload and given for a test', async () => {
  rcon.received.length = 0;
  const page = '.evolving-page';
  const target = file('TessarinTools', 'ewoluujace-narzedzia.yml');
  await go('#/evolvingtools', page);
  assert.equal(await seen('Na serwerze'), 'Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadnarzedzia albo restarcie.');
  assert.equal(readFileSync(target, 'utf8'), evolvingDefaultText);
  await app.waitFor(`return document.querySelectorAll('${page} .tool-card').length === 11`, 10000);

  const form = `${page} .tool-form`;
  await fill(form, 'ID (WIELKIMI LITERAMI, np. KILOF_START)', 'SIEKIERA_TEST');
  await fill(form, 'Kategoria', 'AXE');
  await fill(form, 'Materiał (stały, nie zmienia się z poziomem)', 'NETHERITE_AXE');
  await fill(form, 'Referencja modelu (namespace:ścieżka, bez .json)', 'tessarin:siekiera_test');
  assert.ok(await tick(form, 'Wymuszony blask'));
  await fill(form, 'Max poziom', '40');
  assert.ok(await clickButton(app, 'Zapisz narzędzie (lokalnie - pamiętaj o "Wyślij na serwer")', form));
  await app.waitFor(`return document.querySelectorAll('${page} .tool-card').length === 12 && !!document.querySelector('${page} .form-editor-dirty')`, 10000);
  await fill(form, 'Nick gracza do testu', 'Steve');
  assert.ok(await cardButton(page, 'tool-card', 'SIEKIERA_TEST', 'Edytuj'));
  await app.waitFor(titled(page, 'Edytuj narzędzie'), 10000);
  await settle();
  await app.screenshot('evolving-tools-editor');

  await forget();
  assert.ok(await clickButton(app, 'Wyślij na serwer', page));
  assert.equal(await seen('Wysłano'), 'Wysłano na serwer. Przeładowano (RCON: Przeładowano.).');
  // The whole file is written from the model: the one-line header in place of the explained one,
  // the eleven tools as read, then the new one.
  const sent = readFileSync(target, 'utf8');
  assert.equal(sent, `${writeEvolving(evolvingFromYaml(loadYaml(evolvingDefaultText)))}  SIEKIERA_TEST:
    kategoria: AXE
    material: NETHERITE_AXE
    model: "tessarin:siekiera_test"
    glint: true
    max-poziom: 40
    exp-na-poziom: 50
`);
  assert.ok(sent.startsWith('# Zarzadzane przez ZUZOZIREROD. Wydawanie: @dajewoluujace <id> [gracz]. Przeladowanie: @reloadnarzedzia.\nnarzedzia:\n  KILOF_ODKRYWCY:\n    kategoria: PICKAXE\n'), sent.slice(0, 300));
  assert.deepEqual(rcon.received, ['@reloadnarzedzia']);

  rcon.received.length = 0;
  await forget();
  assert.ok(await cardButton(page, 'tool-card', 'SIEKIERA_TEST', 'Wydaj testowo'));
  assert.equal(await seen('RCON'), 'RCON: Przeładowano.');
  assert.deepEqual(rcon.received, ['@dajewoluujace SIEKIERA_TEST Steve']);
});

test('redstone items: a missing file reported with its starting settings and not created; an empty file given a new item, sent with the reload and given for a test', async () => {
  rcon.received.length = 0;
  const page = '.redstone-page';
  const target = file('TessarinRedstone', 'redstone-items.yml');
  await go('#/redstone', page);
  assert.match(await seen('Na serwerze nie ma jeszcze pliku'),
    /redstone-items\.yml\. Edytor pokazuje ustawienia początkowe: .* plik \(i jego folder\) powstanie przy wysłaniu\.$/);
  assert.equal(existsSync(file('TessarinRedstone')), false);
  await app.waitFor(`return !!document.querySelector('${page} .form-editor-body')`, 30000);

  mkdirSync(path.dirname(target), { recursive: true });
  writeFileSync(target, '');
  await openMore(page);
  assert.ok(await clickButton(app, 'Wczytaj', `${page} .toolbar-more-panel`));
  await app.waitFor(titled(page, 'Itemy (0)'), 30000);

  await fill(page, 'ID (WIELKIMI LITERAMI, np. PRZEWOD_SCIENNY)', 'STACJA_DRONA');
  await fill(page, 'Materiał', 'DISPENSER');
  assert.ok(await tick(page, 'Wymuszony blask (jak z enczantu)'));
  await fill(page, 'Referencja modelu (namespace:ścieżka, bez .json)', 'tessarin:stacja_drona');
  assert.ok(await clickButton(app, 'Zapisz item (lokalnie - pamiętaj o "Wyślij na serwer")', page));
  await app.waitFor(`return document.querySelectorAll('${page} .redstone-item').length === 1 && !!document.querySelector('${page} .form-editor-dirty')`, 10000);
  assert.equal(await app.exec(`return document.querySelector('${page} .redstone-item .small').textContent`), 'DISPENSER · model: tessarin:stacja_drona · blask');
  await fill(page, 'Nick gracza do testu', 'Steve');
  assert.ok(await cardButton(page, 'redstone-item', 'STACJA_DRONA', 'Edytuj'));
  await app.waitFor(titled(page, 'Edytuj item'), 10000);
  await settle();
  await app.screenshot('redstone-editor');

  await forget();
  assert.ok(await clickButton(app, 'Wyślij na serwer', page));
  assert.equal(await seen('Wysłano'), 'Wysłano na serwer. Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(target, 'utf8'), `# Zarzadzane przez ZUZOZIREROD. Wydawanie: @dajredstone <id> [gracz] [ilosc]. Przeladowanie: @reloadredstone.
items:
  STACJA_DRONA:
    kind: STATION
    material: DISPENSER
    model: "tessarin:stacja_drona"
    glint: true
`);
  assert.deepEqual(rcon.received, ['@reloadredstone']);

  rcon.received.length = 0;
  await forget();
  assert.ok(await cardButton(page, 'redstone-item', 'STACJA_DRONA', 'Wydaj testowo'));
  assert.equal(await seen('RCON'), 'RCON: Przeładowano.');
  assert.deepEqual(rcon.received, ['@dajredstone STACJA_DRONA Steve 1']);
});

test('a model reference from a server file that would lead out of the pack is refused by each editor, and nothing is written', async () => {
  for (const f of ['TessarinCore/items', 'TessarinTools', 'TessarinRedstone']) mkdirSync(file(f), { recursive: true });
  const packBefore = tree(packs);
  writeFileSync(file('TessarinCore', 'items', 'zle.yml'), 'items:\n  ZLY_MIECZ:\n    material: STONE\n    model: "minecraft:../../../../evil"\n');
  writeFileSync(file('TessarinTools', 'ewoluujace-narzedzia.yml'), 'narzedzia:\n  ZLY_KILOF:\n    model: "../../evil:kilof"\n');
  writeFileSync(file('TessarinRedstone', 'redstone-items.yml'), 'items:\n  ZLA_STACJA:\n    kind: STATION\n    model: "minecraft:../x"\n');
  const cases = [
    { hash: '#/customitems', page: '.customitems-page', reference: 'minecraft:../../../../evil', example: 'tessarin:moj_miecz',
      ready: "return !!document.querySelector('.customitems-page .ci-item')",
      pick: () => app.exec(`const b = [...document.querySelectorAll('.customitems-page .ci-item')].find((x) => x.textContent.includes('ZLY_MIECZ'));
        if (!b) return false; b.click(); document.querySelector('.customitems-page .ci-fold').open = true; return true;`) },
    { hash: '#/evolvingtools', page: '.evolving-page', reference: '../../evil:kilof', example: 'tessarin:kilof_start',
      ready: titled('.evolving-page', 'Narzędzia (1)'),
      pick: () => cardButton('.evolving-page', 'tool-card', 'ZLY_KILOF', 'Edytuj') },
    { hash: '#/redstone', page: '.redstone-page', reference: 'minecraft:../x', example: 'tessarin:stacja_drona',
      ready: titled('.redstone-page', 'Itemy (1)'),
      pick: () => cardButton('.redstone-page', 'redstone-item', 'ZLA_STACJA', 'Edytuj') },
  ];
  for (const c of cases) {
    rcon.received.length = 0;
    await go(c.hash, c.page);
    await app.waitFor(c.ready, 30000);
    assert.ok(await c.pick(), c.hash);
    const input = `${c.page} input[placeholder="${c.example}"]`;
    await app.waitFor(`return document.querySelector('${input}')?.value === ${JSON.stringify(c.reference)}`, 10000);
    await choosePack(c.page);
    const before = tree();
    await forget();
    assert.ok(await clickButton(app, 'Wygeneruj pliki modelu w paczce', c.page));
    const refused = await seen('Pole').catch(async (err) => assert.fail(`${err.message}\n${JSON.stringify(await app.exec('return window.__statuses'))}`));
    assert.equal(refused, `Pole "model" musi być w formacie namespace:sciezka, np. ${c.example}.`);
    assert.deepEqual(tree(), before, c.hash);
    assert.deepEqual(rcon.received, []);
  }
  // Nothing of the refused references anywhere, in the pack or beside it.
  assert.deepEqual(tree(packs), packBefore);
  assert.equal(existsSync(path.join(packs, 'evil.json')), false);
  assert.equal(existsSync(path.join(dir, 'evil')), false);
  await settle();
  await app.screenshot('redstone-model-refused');
});
