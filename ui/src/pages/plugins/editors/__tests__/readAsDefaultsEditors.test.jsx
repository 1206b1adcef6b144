// Every editor's file with a value of another type than the editor expects: the page names what it
// read as defaults, and a send leaves those values as the file had them.
import { afterEach, describe, expect, it } from 'vitest';
import { formEditorText, formReadAsDefaults, ownFormText } from '../../framework/formEditor.js';
import { readAsDefaultsText } from '../../framework/readAsDefaults.js';
import { dumpYaml, isMapping, loadYaml } from '../../framework/yamlIo.js';
import { settings as announcements } from '../AnnouncerPage.jsx';
import { settings as chatfilter } from '../ChatFilterPage.jsx';
import { settings as dungeons } from '../DungeonsPage.jsx';
import { settings as evolvingtools } from '../EvolvingToolsPage.jsx';
import { settings as farming } from '../FarmingPage.jsx';
import { settings as fishing } from '../FishingPage.jsx';
import { settings as generators } from '../GeneratorsPage.jsx';
import { settings as hud } from '../HudPage.jsx';
import { settings as ranks } from '../RanksPage.jsx';
import { settings as redstoneitems } from '../RedstonePage.jsx';
import { settings as spawners } from '../SpawnersPage.jsx';
import { loadCrates, sendCrates } from '../crates/cratesPage.js';
import { loadQuests, sendQuests } from '../quests/questsPage.js';
import { loadServerMenu, sendServerMenu } from '../serverMenuModel.js';
import { loadMarket, sendMarket } from '../market/marketIo.js';
import { loadShop, sendShopFiles } from '../shop/shopIo.js';
import { crateTemplates } from '../crates/crateTemplates.js';
import { questTemplates } from '../quests/questTemplates.js';
import { defaultServerMenuText } from '../serverMenuModel.js';
import { defaultMarketConfig, writeMarketYaml } from '../market/marketModel.js';
import { defaultShopSettings, writeShopCategory, writeShopYaml, parseShopCategory } from '../shop/shopModel.js';
import { loadIslandFiles, sendIslandFiles, islandsConfigFile, islandsGuiFile, writeIslandConfig, writeIslandGui } from '../islandsFiles.js';
import { defaultIslandConfig } from '../islandsConfigModel.js';
import { defaultIslandGui } from '../islandsGuiModel.js';
import { loadSpawnFiles, sendSpawnFiles, spawnReadAsDefaults } from '../spawnModel.js';
import { customItemsReadAsDefaults, writeCustomItems, parseCustomItems } from '../../../../kits/customItems.js';
import { answerAsk, button, fakeServer, fireEvent, profile, screen, showPage, status, stopServer, typeRich, waitFor } from './pageHarness.jsx';
import HudPage from '../HudPage.jsx';
import { commandsSettings } from '../CoreSettingsPage.jsx';
import { fileReadAsDefaults, fileTextKeeping } from '../../framework/formEditor.js';
import { readCommands } from '../coreModel.js';
import MarketPage from '../market/MarketPage.jsx';
import { spawnFileTexts } from '../spawnModel.js';
import { partly, shownStatus } from '../../../../widgets/outcome.js';

const at = (doc, path) => path.reduce((o, k) => (o == null ? undefined : o[k]), doc);
const put = (doc, path, value) => {
  at(doc, path.slice(0, -1))[path[path.length - 1]] = value;
  return doc;
};
const isScalar = (v) => v === null || typeof v !== 'object';

// The first place in a document, depth first, whose value `pick` takes.
function firstPlace(doc, pick, path = []) {
  for (const [k, v] of Object.entries(doc ?? {})) {
    const p = [...path, Array.isArray(doc) ? Number(k) : k];
    if (pick(v, p)) return p;
    if (v && typeof v === 'object') {
      const deeper = firstPlace(v, pick, p);
      if (deeper) return deeper;
    }
  }
  return null;
}

// The four wrong values, each put at the first place of the editor's own file that holds what it
// stands in for.
const wrongs = [
  ['a list for a map', (v, p) => isMapping(v) && p.length >= 1, () => ['x', 'y']],
  ['a map for a list', (v) => Array.isArray(v), () => ({ k: 'v' })],
  ['null below the top', (v, p) => p.length >= 2, () => null],
  ['a number for a text', (v) => typeof v === 'string', () => 7],
];

// The file each editor's table starts from: its own writing of its defaults (or of a sample).
const own = (s, model) => loadYaml(ownFormText(model, s)) ?? {};
const defaultsFile = (s) => own(s, s.defaults ? s.defaults() : s.fromYaml({}));
const redstoneFile = () => own(redstoneitems, redstoneitems.fromYaml({ items: { DRON_A: { kind: 'CABLE', material: 'HOPPER', name: '&aDron', lore: ['a'] } } }));
const announcerFile = () => own(announcements, announcements.fromYaml(loadYaml('groups:\n  porady:\n    messages:\n      - {text: a}\nonboarding:\n  messages:\n    - {text: witaj}\n')));

const formEditors = [
  ['farming', farming, defaultsFile],
  ['chatfilter', chatfilter, defaultsFile],
  ['dungeons', dungeons, defaultsFile],
  ['evolvingtools', evolvingtools, defaultsFile],
  ['fishing', fishing, defaultsFile],
  ['generators', generators, defaultsFile],
  ['hud', hud, defaultsFile],
  ['ranks', ranks, defaultsFile],
  ['redstoneitems', redstoneitems, redstoneFile],
  ['spawners', spawners, defaultsFile],
  ['announcements', announcements, announcerFile],
];
const formRows = formEditors.flatMap(([name, s, file]) =>
  wrongs.map(([wrong, pick, value]) => {
    const base = file(s);
    const path = firstPlace(base, pick);
    return [`${name}: ${wrong}`, s, base, path, value()];
  }).filter((row) => row[3] !== null),
);

// A refused load writes nothing: its message names the path in the one wording.
const refusal = /: oczekiwano .+, a jest |nie zawiera mapy YAML/;

describe('a form editor names what it read as defaults and a send keeps it', () => {
  it.each(formRows)('%s', (_, s, base, path, value) => {
    const loaded = loadYaml(dumpYaml(put(structuredClone(base), path, value)));
    let model;
    try {
      model = s.fromYaml(loaded);
    } catch (err) {
      expect(err.message).toMatch(refusal);
      return;
    }
    const found = formReadAsDefaults(loaded, s).map((f) => f.path.join('.'));
    const written = at(loadYaml(formEditorText(loaded, model, s)), path);
    const readAsItSays = isScalar(value) && value !== null && String(at(own(s, model), path)) === String(value);
    if (!readAsItSays) {
      expect(found).toContain(path.join('.'));
      expect(readAsDefaultsText(formReadAsDefaults(loaded, s), 'plik.yml')).toContain(`${path.join('.')}: oczekiwano`);
      expect(written).toEqual(value);
    } else expect(String(written)).toBe(String(value));
  });

  it.each(formEditors)('%s: its own file names nothing', (_, s, file) => expect(formReadAsDefaults(file(s), s)).toEqual([]));

  it('a field the user changes is written as the user set it, the others as the file had them', () => {
    const loaded = loadYaml('zlota-marchewka: [1, 2]\n');
    expect(loadYaml(formEditorText(loaded, { min: 2, max: 4 }, farming))).toEqual({ 'zlota-marchewka': [1, 2] });
    expect(loadYaml(formEditorText(loaded, { min: 3, max: 4 }, farming))).toEqual({ 'zlota-marchewka': { 'ilosc-min': 3, 'ilosc-max': 4 } });
  });
});

// The workbench editors, loaded and sent through their own file code over a memory server.
function memoryIo(files) {
  const written = {};
  return {
    written,
    read: async (p) => {
      if (files[p] === undefined) throw 'No such file';
      return files[p];
    },
    write: async (p, text) => {
      written[p] = text;
    },
    list: async (dir) => Object.keys(files).filter((p) => p.startsWith(`${dir}/`)).map((p) => ({ name: p.slice(dir.length + 1), is_dir: false })),
    remove: async () => {},
    rcon: async () => '',
  };
}

const plugins = '/srv/plugins';
const dir = (id) => `${plugins}/${id}`;
const noCore = () => Promise.reject(new Error('No such file'));
const asCopy = (got) => ({ data: got.data, texts: got.texts });
const shopYml = `${dir('TessarinShop')}/shop.yml`;
const sendShop = (io, got) => sendShopFiles(io, plugins, { state: got.working, server: got.server, serverCategoryIds: got.serverCategoryIds, language: got.language, readBack: got.readBack });
const wbEditors = [
  [
    'crates', `${dir('TessarinCrates')}/crates.yml`, () => crateTemplates()[0].template['crates.yml'], {},
    (io) => loadCrates({ readCore: noCore, read: io.read, folder: dir('TessarinCrates') }),
    (io, got) => sendCrates({ copy: asCopy(got), server: got, language: got.language, folder: dir('TessarinCrates'), ...io, readBack: got.readBack }),
  ],
  [
    'quests', `${dir('TessarinQuests')}/quests.yml`, () => questTemplates()[1].template['quests.yml'], {},
    (io) => loadQuests({ readCore: noCore, read: io.read, folder: dir('TessarinQuests') }),
    (io, got) => sendQuests({ copy: asCopy(got), server: got, language: got.language, folder: dir('TessarinQuests'), ...io, readBack: got.readBack }),
  ],
  [
    'server menu', `${dir('TessarinMenu')}/menu.yml`, defaultServerMenuText, {},
    (io) => loadServerMenu({ pluginsPath: plugins, readCore: noCore, read: io.read }),
    (io, got) => sendServerMenu({ pluginsPath: plugins, copy: asCopy(got), server: got, language: got.language, ...io, readBack: got.readBack }),
  ],
  [
    'market', `${dir('TessarinMarket')}/market.yml`, () => writeMarketYaml(defaultMarketConfig()), {},
    (io) => loadMarket(io, plugins),
    (io, got) => sendMarket(io, plugins, { state: got.working, server: got.server, language: got.language, readBack: got.readBack }),
  ],
  ['shop', shopYml, () => writeShopYaml(defaultShopSettings()), {}, (io) => loadShop(io, plugins), sendShop],
  [
    'shop category', `${dir('TessarinShop')}/categories/rudy.yml`,
    () => writeShopCategory(parseShopCategory('rudy', 'name: Rudy\nicon: {item: IRON_ORE}\nitems:\n  - {item: {item: IRON_ORE}, buy: 10, sell: 2}\n')),
    { [shopYml]: writeShopYaml({ ...defaultShopSettings(), categoryOrder: ['rudy'] }) },
    (io) => loadShop(io, plugins), sendShop,
  ],
];
// Loads through `open` ({status, send}) and sends: a value the status names is written as the file
// had it; one it does not name was read as it is and written as that; a refused load writes nothing.
async function expectKept(io, path, place, value, open) {
  let got;
  try {
    got = await open();
  } catch (err) {
    expect(String(err?.message ?? err)).toMatch(refusal);
    expect(io.written).toEqual({});
    return;
  }
  await got.send();
  const written = at(loadYaml(io.written[path]), place);
  const shown = got.status ? shownStatus(got.status) : null;
  if (shown?.kind === 'warning' && shown.text.includes(`${place.join('.')}: oczekiwano`)) expect(written).toEqual(value);
  else if (isScalar(value) && value !== null) expect(String(written)).toBe(String(value));
  else expect(written).toEqual(value);
}

const wbRows = wbEditors.flatMap(([name, path, text, others, load, send]) =>
  wrongs.map(([wrong, pick, value]) => {
    const base = loadYaml(text());
    const place = firstPlace(base, pick);
    return [`${name}: ${wrong}`, path, base, place, value(), others, load, send];
  }).filter((row) => row[3] !== null),
);

describe('a workbench editor names what it read as defaults and a send keeps it', () => {
  it.each(wbEditors)('%s: its own file names nothing', async (_, path, text, others, load) => {
    const got = await load(memoryIo({ ...others, [path]: text() }));
    expect(got.status).toBeNull();
    expect(Object.values(got.readBack).flatMap((b) => b.found)).toEqual([]);
  });

  it.each(wbRows)('%s', async (_, path, base, place, value, others, load, send) => {
    const io = memoryIo({ ...others, [path]: dumpYaml(put(structuredClone(base), place, value)) });
    await expectKept(io, path, place, value, async () => {
      const got = await load(io);
      return { status: got.status, send: () => send(io, got) };
    });
  });
});

// The editors over several files: each file of the set, with its wrong values, loaded and sent.
const islandsGui = `${dir('TessarinSkyblock')}/${islandsGuiFile}`;
const islandsConfig = `${dir('TessarinSkyblock')}/${islandsConfigFile}`;
const spawnDir = dir('TessarinSpawn');
const spawnSample = {
  spawnPoint: { world: 'world', x: 1, y: 64, z: 2, yaw: 0, pitch: 0 },
  warps: [{ name: 'rynek', world: 'world', x: 5, y: 70, z: 5, yaw: 0, pitch: 0 }],
  areas: [{ name: 'plac', world: 'world', x1: 0, y1: 0, z1: 0, x2: 9, y2: 255, z2: 9, passive: true, hostile: false }],
};
const setEditors = [
  [
    'islands',
    () => ({ [islandsGui]: writeIslandGui(defaultIslandGui()), [islandsConfig]: writeIslandConfig(defaultIslandConfig()) }),
    async (io) => {
      const got = await loadIslandFiles(islandsGui, { read: io.read, write: io.write, reload: 'x' });
      return { status: got.status, send: () => sendIslandFiles(islandsGui, got.model, io.write, io.files) };
    },
  ],
  [
    'spawn',
    () => Object.fromEntries(Object.entries(spawnFileTexts(spawnSample)).map(([f, t]) => [`${spawnDir}/${f}`, t])),
    async (io) => {
      const model = await loadSpawnFiles(io.read, spawnDir);
      const note = spawnReadAsDefaults(spawnDir, io.files);
      return { status: note && partly(note), send: () => sendSpawnFiles(io.write, spawnDir, model, io.files) };
    },
  ],
];
const setRows = setEditors.flatMap(([name, files, open]) =>
  Object.entries(files()).flatMap(([path, text]) =>
    wrongs.map(([wrong, pick, value]) => {
      const base = loadYaml(text) ?? {};
      return [`${name} ${path.split('/').pop()}: ${wrong}`, files, path, base, firstPlace(base, pick), value(), open];
    }),
  ).filter((row) => row[4] !== null),
);

describe('an editor over several files names what it read as defaults and a send keeps it', () => {
  afterEach(stopServer);
  it.each(setRows)('%s', async (_, files, path, base, place, value, open) => {
    const texts = { ...files(), [path]: dumpYaml(put(structuredClone(base), place, value)) };
    const io = { ...memoryIo(texts), files: texts };
    await expectKept(io, path, place, value, () => open(io));
  });

  it('core commands: commands.yml names its wrong values and keeps them on a send', () => {
    const text = 'commands:\n  spawn:\n    name: [a]\n  warp:\n    name: warp\n    enabled: false\n';
    expect(fileReadAsDefaults(text, commandsSettings).map((f) => f.path.join('.'))).toEqual(['commands.spawn.name']);
    const commands = readCommands(text).map((c) => (c.command === 'warp' ? { ...c, enabled: true } : c));
    expect(loadYaml(fileTextKeeping(text, commands, commandsSettings)).commands).toEqual({ spawn: { name: ['a'] }, warp: { name: 'warp' } });
    expect(fileReadAsDefaults('commands: [spawn]\n', commandsSettings).map((f) => f.path.join('.'))).toEqual(['commands']);
    expect(loadYaml(fileTextKeeping('commands: [spawn]\n', readCommands('commands: [spawn]\n'), commandsSettings)).commands).toEqual(['spawn']);
  });

  it('custom items: an item file names its wrong values and keeps them when the item is sent', async () => {
    const server = fakeServer();
    const text = 'items:\n  MIECZ:\n    material: IRON_SWORD\n    name: [Stary, Miecz]\n    lore: {a: b}\n';
    expect(customItemsReadAsDefaults({ 'bron.yml': text })).toContain('MIECZ.name: oczekiwano tekstu, a jest lista');
    const items = parseCustomItems(loadYaml(text), 'bron.yml').map((i) => ({ ...i, material: 'DIAMOND_SWORD' }));
    await writeCustomItems('p', '/srv/plugins', items, ['bron.yml'], { 'bron.yml': text });
    expect(loadYaml(server.writes()[0].contents).items.MIECZ).toEqual({ material: 'DIAMOND_SWORD', name: ['Stary', 'Miecz'], lore: { a: 'b' } });
  });
});

describe('a page that read values as defaults', () => {
  afterEach(stopServer);

  it('says which in the warning colour before a send, and the send leaves them as they were', async () => {
    const srv = fakeServer();
    const path = '/srv/plugins/TessarinHUD/hud-config.yml';
    srv.files[path] = 'ustawienia: [1, 2]\nfake-top-graczy: {kasa: 5}\npro-tipy:\n  - "&7jeden"\n';
    showPage(HudPage);
    await waitFor(() =>
      expect(status()).toBe(
        'Plik hud-config.yml: 2 wartości mają inny typ, niż oczekuje edytor, i pokazano w ich miejscu ustawienia domyślne - ' +
          'ustawienia: oczekiwano mapy YAML, a jest lista; fake-top-graczy: oczekiwano listy YAML, a jest mapa. ' +
          'Wysłanie zostawi je w pliku takie, jak są, chyba że zmienisz te pola.',
      ),
    );
    expect(document.querySelector('.status').dataset.outcome).toBe('warning');
    expect(srv.writes()).toEqual([]);
    const tips = document.querySelector('.hud-tips');
    fireEvent.click(button('+ Dodaj pro tip', tips));
    typeRich(tips.querySelectorAll('.hud-tip')[1], '&aNowy');
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(srv.writes()).toHaveLength(1));
    const doc = loadYaml(srv.files[path]);
    expect(doc['pro-tipy']).toEqual(['&7jeden', '&aNowy']);
    expect(doc.ustawienia).toEqual([1, 2]);
    expect(doc['fake-top-graczy']).toEqual({ kasa: 5 });
  });

  it('a workbench page says it the same way and its send keeps them', async () => {
    const srv = fakeServer({ profiles: [{ ...profile, remote_plugins_path: '/srv/plugins' }] });
    localStorage.setItem('gantrix.activeProfileId', 'p');
    const path = '/srv/plugins/TessarinMarket/market.yml';
    srv.files[path] = 'expire-days: 7\nlimits: [1, 2]\n';
    showPage(MarketPage);
    await waitFor(() => expect(status()).toMatch(/^Plik market\.yml: 1 wartość ma inny typ, niż oczekuje edytor, .* - limits: oczekiwano mapy YAML, a jest lista\. /));
    expect(document.querySelector('.status').dataset.outcome).toBe('warning');
    fireEvent.change(screen.getByLabelText('Po ilu dniach oferta znika z Targu'), { target: { value: '5' } });
    fireEvent.click(button('Wyślij na serwer'));
    await answerAsk('Wyślij');
    await waitFor(() => expect(status()).toBe('Wysłano na serwer. Targ na serwerze wczytany od nowa - zmiany już działają.'));
    const doc = loadYaml(srv.files[path]);
    expect(doc['expire-days']).toBe(5);
    expect(doc.limits).toEqual([1, 2]);
  });
});
