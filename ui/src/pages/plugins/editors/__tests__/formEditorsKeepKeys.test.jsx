// Every form editor writes back the keys of the loaded file that it does not model.
import { describe, expect, it } from 'vitest';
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
