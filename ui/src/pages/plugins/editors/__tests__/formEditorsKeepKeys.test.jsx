// Every form editor writes back the keys of the loaded file that it does not model.
import { afterEach, describe, expect, it } from 'vitest';
import { writeCustomItems } from '../../../../kits/customItems.js';
import { islandsConfigFile, islandsGuiFile, sendIslandFiles } from '../islandsFiles.js';
import { islandConfigFromYaml } from '../islandsConfigModel.js';
import { islandGuiFromYaml } from '../islandsGuiModel.js';
import { sendSpawnFiles } from '../spawnModel.js';
import { parseCustomItems } from '../../kits/items.js';
import { fakeServer, stopServer } from './pageHarness.jsx';
import { formEditorText, ownFormText } from '../../framework/formEditor.js';
import { dumpYaml, loadYaml } from '../../framework/yamlIo.js';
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

const at = (doc, path) => path.reduce((o, k) => (o == null ? undefined : o[k]), doc);
const put = (doc, path, value) => {
  const last = path[path.length - 1];
  at(doc, path.slice(0, -1))[last] = value;
};
const start = (s) => (s.defaults ? loadYaml(ownFormText(s.defaults(), s)) ?? {} : {});
const announcerFile = 'groups:\n  porady:\n    messages:\n      - {text: a}\n      - {text: b, weight: 2}\nonboarding:\n  messages:\n    - {text: witaj}\n';
const withItem = (doc) => ({ ...doc, items: { DRON_A: { kind: 'CABLE', material: 'HOPPER', name: '&aDron' } } });

// [editor, settings, the file as the server has it, keys the editor does not model, one key the user changes]
const rows = [
  ['farming', farming, start, [['szansa-bonus'], 0.25], [['debug'], false], [['zlota-marchewka', 'stary-klucz'], 'x'], [['zlota-marchewka', 'ilosc-max'], 7]],
  ['chatfilter', chatfilter, start, [['debug'], false], [['anti-spam', 'szansa-bonus'], 0.25], [['anti-spam', 'cooldown-sekundy'], 9]],
  ['dungeons', dungeons, start, [['debug'], false], [['miejsce', 'szansa-bonus'], 0.25], [['miejsce', 'liczba-pokoi'], 6]],
  ['evolvingtools', evolvingtools, start, [['debug'], false], [['narzedzia', 'KILOF_ODKRYWCY', 'szansa-bonus'], 0.25], [['narzedzia', 'KILOF_ODKRYWCY', 'max-poziom'], 40]],
  ['fishing', fishing, start, [['debug'], false], [['gatunki', 'FISH_KARP_MIELIZNY', 'szansa-bonus'], 0.25], [['gatunki', 'FISH_KARP_MIELIZNY', 'waga'], 41]],
  ['generators', generators, start, [['debug'], false], [['generatory', 'GENERATOR_BRUK_T2', 'szansa-bonus'], 0.25], [['generatory', 'GENERATOR_BRUK_T2', 'odnowa-tickow'], 20]],
  ['hud', hud, start, [['debug'], false], [['ustawienia', 'szansa-bonus'], 0.25], [['ustawienia', 'max-top'], 5]],
  ['ranks', ranks, start, [['debug'], false], [['wygladu', 'VIP', 'szansa-bonus'], 0.25], [['wygladu', 'VIP', 'kolor-nicku'], 'AQUA']],
  ['redstoneitems', redstoneitems, (s) => withItem(start(s)), [['debug'], false], [['items', 'DRON_A', 'szansa-bonus'], 0.25], [['items', 'DRON_A', 'material'], 'DROPPER']],
  ['spawners', spawners, start, [['debug'], false], [['typy', 'COW', 'szansa-bonus'], 0.25], [['typy', 'COW', 'nazwa-pojedyncza'], 'Krówka']],
  ['announcements', announcements, () => loadYaml(ownFormText(announcements.fromYaml({}), announcements)), [['debug'], false], [['discord', 'szansa-bonus'], 0.25], [['interval-seconds'], 600]],
  // Keys inside list entries: a top entry of the HUD, an announcement and a welcome step.
  ['hud top entry', hud, start, [['fake-top-graczy', 1, 'x-gracz'], 'a'], [['fake-top-wysp', 0, 'x-wyspa'], 2], [['fake-top-graczy', 1, 'kasa'], 99]],
  ['announcements message', announcements, () => loadYaml(ownFormText(announcements.fromYaml(loadYaml(announcerFile)), announcements)), [['groups', 'porady', 'messages', 1, 'x-msg'], 'b'], [['onboarding', 'messages', 0, 'x-krok'], 1], [['groups', 'porady', 'messages', 1, 'text'], 'c']],
].map(([name, s, file, ...keys]) => [name, s, file, keys.slice(0, -1), keys[keys.length - 1]]);

describe('a form editor keeps the keys it does not model', () => {
  it.each(rows)('%s', (_, s, file, extras, [changedPath, changedValue]) => {
    const server = file(s);
    for (const [path, value] of extras) put(server, path, value);
    const loaded = loadYaml(dumpYaml(server));
    // The user's edit: the model read from the file with one of the editor's values changed.
    const edited = loadYaml(dumpYaml(server));
    put(edited, changedPath, changedValue);
    const model = s.fromYaml(edited);

    const written = loadYaml(formEditorText(loaded, model, s));
    for (const [path, value] of extras) expect(at(written, path), path.join('.')).toEqual(value);
    expect(at(written, changedPath)).toEqual(changedValue);
    // The editor's own keys are the ones it writes, in the loaded file's order.
    const own = loadYaml(ownFormText(model, s));
    for (const key of Object.keys(own)) expect(written[key] !== undefined, key).toBe(true);
    expect(Object.keys(written).slice(0, Object.keys(server).length)).toEqual(Object.keys(server));
  });

  it('writes its own text when the file holds nothing it does not model, and drops what the user removed', () => {
    const loaded = loadYaml('typy:\n  COW:\n    encja: COW\n  PIG:\n    encja: PIG\n');
    const model = spawners.fromYaml(loaded);
    expect(formEditorText(loaded, model, spawners)).toBe(ownFormText(model, spawners));
    const withExtra = loadYaml('debug: true\ntypy:\n  COW:\n    encja: COW\n  PIG:\n    encja: PIG\n');
    const cowOnly = spawners.fromYaml(loadYaml('typy:\n  COW:\n    encja: COW\n'));
    const written = loadYaml(formEditorText(withExtra, cowOnly, spawners));
    expect(Object.keys(written.typy)).toEqual(['COW']);
    expect(written.debug).toBe(true);
  });
});

// The editors over several files: each file keeps its own keys the editor does not model.
describe('an editor over several files keeps the keys it does not model', () => {
  afterEach(stopServer);
  const folder = '/srv/plugins/Tessarin';
  const captured = () => {
    const files = {};
    return { files, write: async (p, text) => { files[p] = text; } };
  };

  it.each([
    [
      'spawn',
      {
        [`${folder}/spawn.yml`]: 'world: world\nx: 1\ny: 64\nz: 2\nyaw: 0\npitch: 0\nflaga-wejscia: true\n',
        [`${folder}/warps.yml`]: 'rynek:\n  world: world\n  x: 5\n  y: 70\n  z: 5\n  yaw: 0\n  pitch: 0\n  opis: Targ\n',
        [`${folder}/obszary.yml`]: '',
      },
      async (loaded, out) => {
        const { loadSpawnFiles } = await import('../spawnModel.js');
        const model = await loadSpawnFiles(async (p) => loaded[p], folder);
        model.spawnPoint = { ...model.spawnPoint, x: 9 };
        await sendSpawnFiles(out.write, folder, model, loaded);
      },
      [[`${folder}/spawn.yml`, ['flaga-wejscia'], true], [`${folder}/spawn.yml`, ['x'], 9], [`${folder}/warps.yml`, ['rynek', 'opis'], 'Targ']],
    ],
    [
      'islands',
      {
        [`${folder}/${islandsGuiFile}`]: 'panel-wyspy:\n  size: 27\n  motyw: ciemny\n  przyciski: []\ndebug: false\n',
        [`${folder}/${islandsConfigFile}`]: 'border:\n  max-rozmiar: 500\n  szansa-bonus: 0.25\n',
      },
      async (loaded, out) => {
        const model = {
          guiContent: islandGuiFromYaml(loadYaml(loaded[`${folder}/${islandsGuiFile}`])),
          config: islandConfigFromYaml(loadYaml(loaded[`${folder}/${islandsConfigFile}`])),
        };
        model.config = { ...model.config, numbers: { ...model.config.numbers, 'border.max-rozmiar': 600 } };
        await sendIslandFiles(`${folder}/${islandsGuiFile}`, model, out.write, loaded);
      },
      [[`${folder}/${islandsGuiFile}`, ['debug'], false], [`${folder}/${islandsGuiFile}`, ['panel-wyspy', 'motyw'], 'ciemny'], [`${folder}/${islandsConfigFile}`, ['border', 'szansa-bonus'], 0.25], [`${folder}/${islandsConfigFile}`, ['border', 'max-rozmiar'], 600]],
    ],
  ])('%s', async (_, loaded, send, want) => {
    const out = captured();
    await send(loaded, out);
    for (const [file, path, value] of want) expect(at(loadYaml(out.files[file]), path), `${file} ${path.join('.')}`).toEqual(value);
  });

  it('custom items: an item keeps its own keys and the file its top-level ones', async () => {
    const server = fakeServer();
    const text = 'wersja: 2\nitems:\n  MIECZ:\n    material: IRON_SWORD\n    custom-model-data: 7\n  TARCZA:\n    material: SHIELD\n';
    const items = parseCustomItems(loadYaml(text), 'bron.yml').map((i) => (i.id === 'MIECZ' ? { ...i, name: '&cMiecz' } : i));
    await writeCustomItems('p', '/srv/plugins', items.filter((i) => i.id === 'MIECZ'), ['bron.yml'], { 'bron.yml': text });
    const written = loadYaml(server.writes()[0].contents);
    expect(written.wersja).toBe(2);
    expect(written.items.MIECZ).toEqual({ material: 'IRON_SWORD', 'custom-model-data': 7, name: '&cMiecz' });
    expect(written.items.TARCZA).toBeUndefined();
  });
});
