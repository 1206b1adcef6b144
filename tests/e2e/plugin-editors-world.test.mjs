import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { editorSteps, recordStatuses, startLocalServer, stopLocalServer } from './local-server.mjs';
import { clickButton, setField } from './shell-helpers.mjs';
import { dungeonsDefaultsYaml } from '../../ui/src/pages/plugins/editors/__tests__/dungeonsGolden.js';
import { defaultGenerators, generatorsDefaultText, writeGenerators } from '../../ui/src/pages/plugins/editors/generatorsModel.js';

const dir = mkdtempSync(path.join(tmpdir(), 'gx-editors-world-'));
const serverDir = path.join(dir, 'server');
const plugins = path.join(serverDir, 'plugins');
const file = (...parts) => path.join(plugins, ...parts);
let app;
let rcon;
let forget;
let seen;

before(async () => {
  ({ app, rcon } = await startLocalServer(dir, { storage: { 'gantrix:iconTexturePackDir': path.join(dir, 'no-icons') } }));
  ({ forget, seen } = await recordStatuses(app, '.form-editor .status span'));
});

after(() => stopLocalServer(dir, { app, rcon }));

const { go, settle, markField } = editorSteps(() => app, { onLeave: () => forget() });

// Types `value` into the field labelled `label` and waits until it shows `shown`.
let marks = 0;
const fill = async (scope, label, value, shown = value) => {
  marks += 1;
  const input = `${scope} [data-e2e=f${marks}]`;
  assert.ok(await markField(scope, label, `f${marks}`), label);
  assert.ok(await setField(app, input, value), label);
  await app.waitFor(`return document.querySelector(${JSON.stringify(input)})?.value === ${JSON.stringify(shown)}`, 10000);
};
const sendDisabled = (page) => app.exec(`return [...document.querySelectorAll('${page} button')].find((b) => b.textContent.trim() === 'Wyślij na serwer').disabled`);
const waitDirty = (page) => app.waitFor(`return document.querySelector('${page} .form-editor-dirty') !== null`, 10000);

test('dungeons: defaults on a missing file, boss and arena edited, sent with the reload; a broken file is shown, not overwritten', async () => {
  rcon.received.length = 0;
  const target = file('TessarinDungeons', 'dungeons-config.yml');
  await go('#/dungeons', '.dungeons-page');
  assert.equal(await seen('Na serwerze'), 'Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloaddungeons albo restarcie.');
  assert.equal(readFileSync(target, 'utf8'), dungeonsDefaultsYaml);

  await fill('.dungeons-page', 'Max HP', '350');
  await fill('.dungeons-page', 'Encja sług', 'wither_skeleton', 'WITHER_SKELETON');
  await fill('.dungeons-page', 'Faza szału', '0.25');
  await fill('.dungeons-page .dungeons-arena', 'Materiał podłogi', 'obsidian', 'OBSIDIAN');
  await waitDirty('.dungeons-page');
  await settle();
  await app.screenshot('dungeons-editor');

  await forget();
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.dungeons-page'));
  assert.equal(await seen('Wysłano'), 'Wysłano konfigurację na serwer. Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(target, 'utf8'), dungeonsDefaultsYaml
    .replace('  material-podlogi-areny: BLACKSTONE\n', '  material-podlogi-areny: OBSIDIAN\n')
    .replace('  encja-slugi: ZOMBIE\n', '  encja-slugi: WITHER_SKELETON\n')
    .replace('  max-hp: 200\n', '  max-hp: 350\n')
    .replace('  prog-szalu: 0.3\n', '  prog-szalu: 0.25\n'));
  assert.deepEqual(rcon.received, ['@reloaddungeons']);

  rcon.received.length = 0;
  writeFileSync(target, 'boss: [\n');
  await go('#/dungeons', '.dungeons-page');
  assert.match(await seen('Plik '), /^Plik \S*\/dungeons-config\.yml ma błąd YAML - nic nie zostało zapisane\. unexpected end of the stream/);
  assert.equal(await app.exec('return !!document.querySelector(".dungeons-page .form-editor-body")'), false);
  assert.equal(await sendDisabled('.dungeons-page'), true);
  assert.equal(readFileSync(target, 'utf8'), 'boss: [\n');
  assert.deepEqual(rcon.received, []);
});

test('generators: the default file on a missing one, a generator edited with a new drop, sent with the reload, given for a test; a broken file is shown, not overwritten', async () => {
  rcon.received.length = 0;
  const target = file('TessarinGenerators', 'generatory.yml');
  await go('#/generators', '.generators-page');
  assert.equal(await seen('Na serwerze'), 'Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadgeneratory albo restarcie.');
  assert.equal(readFileSync(target, 'utf8'), generatorsDefaultText);
  await app.waitFor(`return document.querySelectorAll('.generators-page .generator-card').length === 6`, 10000);

  const inCard = (id, label) => app.exec(`const c = [...document.querySelectorAll('.generators-page .generator-card')].find((x) => x.querySelector('strong').textContent === arguments[0]);
    const b = c && [...c.querySelectorAll('button')].find((x) => x.textContent.trim() === arguments[1]);
    if (!b || b.disabled) return false; b.click(); return true;`, [id, label]);
  assert.ok(await inCard('GENERATOR_BRUK_T2', 'Edytuj'));
  await app.waitFor(`return document.querySelector('.generators-page .generator-form')?.textContent.includes('Edytuj generator')`, 10000);
  const form = '.generators-page .generator-form';
  await fill(form, 'Odnowa (ticków, 20 = 1s)', '10');
  assert.ok(await clickButton(app, '+ Dodaj drop', `${form} .drop-list`));
  await app.waitFor(`return document.querySelectorAll('${form} .drop-list .drop-row').length === 2`, 10000);
  const row = `${form} .drop-list .drop-row:nth-of-type(2)`;
  assert.ok(await setField(app, `${row} input[placeholder="Material"]`, 'emerald'));
  assert.ok(await setField(app, `${row} input[placeholder="szansa %"]`, '2.5'));
  await app.waitFor(`return document.querySelector('${row} input[placeholder="Material"]').value === 'EMERALD'
    && document.querySelector('${row} input[placeholder="szansa %"]').value === '2.5'`, 10000);
  assert.ok(await clickButton(app, 'Zapisz generator (lokalnie - pamiętaj o "Wyślij na serwer")', form));
  await app.waitFor(`return document.querySelector('${form}')?.textContent.includes('Nowy generator')
    && document.querySelector('.generators-page .generator-card .muted')?.textContent === 'PRZEPUSZCZAJACY · PICKAXE · odnowa 10t'`, 10000);
  await waitDirty('.generators-page');
  await settle();
  await app.screenshot('generators-editor');

  await forget();
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.generators-page'));
  assert.equal(await seen('Wysłano'), 'Wysłano na serwer. Przeładowano (RCON: Przeładowano.).');
  const sent = readFileSync(target, 'utf8');
  const [t2, ...rest] = defaultGenerators();
  const edited = { ...t2, odnowa: 10, bonusDropy: [...t2.bonusDropy, { material: 'EMERALD', chance: 2.5, min: 1, max: 1 }] };
  assert.equal(sent, writeGenerators([edited, ...rest]));
  assert.ok(sent.startsWith(`# Zarzadzane przez ZUZOZIREROD. Silnik T2-T4, dodatkowy obok GENERATOR_BRUK_T1/GENERATOR_KRUCHY_T1
# (te dwa zostaja w custom-items.yml, edytowane w zakladce Custom itemy).
# Wydawanie: @dajgenerator <id> [gracz]. Przeladowanie: @reloadgeneratory.
generatory:
  GENERATOR_BRUK_T2:
    tryb: PRZEPUSZCZAJACY
    material-generatora: ANDESITE
    material-bazowe: COBBLESTONE
    narzedzie: PICKAXE
    odnowa-tickow: 10
    nazwa: "&6&lGenerator Bruku [T2]"
    lore:
      - "&7Postaw na wyspie - co jakiś czas"
      - "&7można wykopać z niego bruk (cobblestone)."
      - "&7Blok sam się odbudowuje po wykopaniu."
      - ""
      - "&eKopie się WYŁĄCZNIE kilofem."
    bonus-dropy:
      - material: RAW_IRON
        szansa-procent: 8
        ilosc-min: 1
        ilosc-max: 1
      - material: EMERALD
        szansa-procent: 2.5
        ilosc-min: 1
        ilosc-max: 1
  GENERATOR_BRUK_T3:
`), sent);
  assert.ok(sent.endsWith(`      - material: ECHO_SHARD
        szansa-procent: 3
        ilosc-min: 1
        ilosc-max: 1
`), sent);
  assert.deepEqual(rcon.received, ['@reloadgeneratory']);

  await forget();
  assert.ok(await inCard('GENERATOR_KRUCHY_T3', 'Wydaj testowo'));
  assert.equal(await seen('Podaj'), 'Podaj nick gracza do testu.');
  await fill(form, 'Nick gracza do testu', ' Steve ');
  await forget();
  assert.ok(await inCard('GENERATOR_KRUCHY_T3', 'Wydaj testowo'));
  assert.equal(await seen('RCON:'), 'RCON: Przeładowano.');
  assert.deepEqual(rcon.received, ['@reloadgeneratory', '@dajgenerator GENERATOR_KRUCHY_T3 Steve']);

  rcon.received.length = 0;
  writeFileSync(target, 'generatory:\n  A:\n    lore: abc\n');
  await go('#/generators', '.generators-page');
  assert.equal(await seen('A.lore'), 'A.lore: oczekiwano listy YAML, a jest "abc".');
  assert.equal(await app.exec('return !!document.querySelector(".generators-page .form-editor-body")'), false);
  assert.equal(await sendDisabled('.generators-page'), true);
  assert.equal(readFileSync(target, 'utf8'), 'generatory:\n  A:\n    lore: abc\n');
  assert.deepEqual(rcon.received, []);
});

const spawnerTypes = [
  ['COW', 'Krów', 'Krowa'], ['SHEEP', 'Owiec', 'Owca'], ['PIG', 'Świń', 'Świnia'], ['CHICKEN', 'Kur', 'Kura'],
  ['SPIDER', 'Pająków', 'Pająk'], ['ZOMBIE', 'Zombie', 'Zombie'], ['SKELETON', 'Szkieletów', 'Szkielet'],
  ['CREEPER', 'Creeperów', 'Creeper'], ['BREEZE', "Breeze'ów", 'Breeze'],
];
const spawnersYaml = (types, { level = 5, islandLimit = 10 } = {}) => `typy:
${types.map(([id, plural, singular, entity = id]) => `  ${id}:\n    encja: ${entity}\n    nazwa-odmieniona: ${plural}\n    nazwa-pojedyncza: ${singular}\n`).join('')}ustawienia:
  max-poziom: ${level}
  limit-kolejki: 50
  interwal-sekund-bazowy: 36
  interwal-sekund-na-poziom: -4
  ilosc-na-cykl-bazowa: 4
  ilosc-na-cykl-na-poziom: 1
  limit-spawnerow-na-wyspe: ${islandLimit}
  promien-aktywnosci-gracza: 16
  narzedzie-zbierania: STICK
`;

test('spawners: defaults on a missing file, a blank id refused, a type added and settings changed, sent with the reload; a broken file is shown, not overwritten', async () => {
  rcon.received.length = 0;
  const target = file('TessarinSpawners', 'spawnery-typy.yml');
  await go('#/spawners', '.spawners-page');
  assert.equal(await seen('Na serwerze'), 'Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /@reloadspawnery albo restarcie.');
  assert.equal(readFileSync(target, 'utf8'), spawnersYaml(spawnerTypes));
  await app.waitFor(`return document.querySelectorAll('.spawners-page .spawner-type').length === 9`, 10000);
  // The types are a grid of cards: the first two share a row.
  await app.waitFor(`const [a, b] = [...document.querySelectorAll('.spawners-page .spawner-type')].map((c) => c.getBoundingClientRect());
    return Math.abs(a.top - b.top) < 1 && b.left >= a.right - 1;`, 10000);
  assert.equal(await app.exec('return document.querySelector(".spawners-page .spawners-preview").textContent'),
    'Podgląd przy obecnych współczynnikach: poz.1: 32s/5szt, poz.2: 28s/6szt, poz.3: 24s/7szt, poz.4: 20s/8szt, poz.5: 16s/9szt');

  assert.ok(await clickButton(app, '+ Dodaj typ', '.spawners-page'));
  await app.waitFor(`return document.querySelectorAll('.spawners-page .spawner-type').length === 10`, 10000);
  await waitDirty('.spawners-page');
  await forget();
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.spawners-page'));
  assert.equal(await seen('Każdy'), 'Każdy typ musi mieć niepuste ID.');
  assert.equal(readFileSync(target, 'utf8'), spawnersYaml(spawnerTypes));
  assert.deepEqual(rcon.received, []);

  const fresh = '.spawners-page .spawner-type:nth-child(10)';
  await fill(fresh, 'ID', 'piglin', 'PIGLIN');
  await fill(fresh, 'Encja (EntityType)', 'piglin_brute', 'PIGLIN_BRUTE');
  await fill(fresh, 'Nazwa odmieniona (np. "Piglinów")', 'Piglinów');
  await fill(fresh, 'Nazwa pojedyncza (np. "Piglin")', 'Piglin');
  await fill('.spawners-page', 'Limit spawnerów na wyspę', '12');
  await fill('.spawners-page', 'Maksymalny poziom', '3');
  await app.waitFor(`return document.querySelector('.spawners-page .spawners-preview').textContent
    === 'Podgląd przy obecnych współczynnikach: poz.1: 32s/5szt, poz.2: 28s/6szt, poz.3: 24s/7szt'`, 10000);
  await settle();
  await app.screenshot('spawners-editor');

  await forget();
  assert.ok(await clickButton(app, 'Wyślij na serwer', '.spawners-page'));
  assert.equal(await seen('Wysłano'), 'Wysłano konfigurację na serwer. Przeładowano (RCON: Przeładowano.).');
  assert.equal(readFileSync(target, 'utf8'), spawnersYaml([...spawnerTypes, ['PIGLIN', 'Piglinów', 'Piglin', 'PIGLIN_BRUTE']], { level: 3, islandLimit: 12 }));
  assert.deepEqual(rcon.received, ['@reloadspawnery']);

  rcon.received.length = 0;
  writeFileSync(target, 'typy: [\n');
  await go('#/spawners', '.spawners-page');
  assert.match(await seen('Plik '), /^Plik \S*\/spawnery-typy\.yml ma błąd YAML - nic nie zostało zapisane\. unexpected end of the stream/);
  // The built-in configuration stays in the form, and nothing is written over the server's file.
  assert.equal(await app.exec('return document.querySelectorAll(".spawners-page .spawner-type").length'), 9);
  assert.equal(await sendDisabled('.spawners-page'), true);
  // It stays editable, but an edit never sends it over the file that could not be read.
  await fill('.spawners-page', 'Limit kolejki (stos)', '60');
  await waitDirty('.spawners-page');
  assert.equal(await sendDisabled('.spawners-page'), true);
  assert.equal(readFileSync(target, 'utf8'), 'typy: [\n');
  assert.deepEqual(rcon.received, []);
});
