// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { readyCratesYaml } from '../crateTemplates.js';
import { cratesLang } from '../cratesLang.js';
import { emptyCratesFile, newPrize, parseCratesYaml, serializeCratesYaml } from '../cratesModel.js';
import {
  chanceHint,
  cratesChanges,
  heightFromInput,
  heightHint,
  loadCrates,
  missingCratesText,
  percentFromInput,
  placedRemoveCommand,
  rewardsWindow,
  rouletteWindow,
  sendCrates,
  sentOkText,
  templateFileName,
  templateNameFromFile,
  userTemplateDetail,
} from '../cratesPage.js';

const folder = '/srv/plugins/TessarinCrates';
const missing = () => {
  throw 'No such file';
};

// A fake server: files by path, a log of writes and commands.
function server(files, { rconFails = false, writeFails = null, readFails = null } = {}) {
  const log = [];
  return {
    files,
    log,
    readCore: async () => files['core'] ?? missing(),
    read: async (p) => {
      if (readFails === p) throw 'Permission denied';
      if (files[p] === undefined) missing();
      return files[p];
    },
    write: async (p, t) => {
      if (writeFails === p) throw 'disk full';
      log.push(['write', p]);
      files[p] = t;
    },
    rcon: async (c) => {
      log.push(['rcon', c]);
      if (rconFails) throw 'RCON connect failed: refused';
      return c === '@crate reload' ? 'Reloaded 3 crates' : '';
    },
  };
}

describe('loading', () => {
  it('shows the ready setup only for a missing crates.yml and takes the language from the core', async () => {
    const s = server({ core: 'language: pl\n' });
    const got = await loadCrates({ ...s, folder });
    expect(got).toMatchObject({ language: 'pl', fromServer: false, status: missingCratesText });
    expect(got.data.crates[0].id).toBe('basic');
    expect(got.texts['crate.won']).toBe(cratesLang.defaults('pl')['crate.won']);
    expect(s.log).toEqual([]);
  });

  it.each([
    ['a read failure', { readFails: `${folder}/crates.yml` }, /Nie udało się wczytać .*crates.yml: Permission denied/],
    ['a YAML error', {}, /ma błąd YAML - nic nie zostało zapisane/],
  ])('throws on %s and writes nothing', async (_, opts, msg) => {
    const s = server({ [`${folder}/crates.yml`]: 'a: [1,\n' }, opts);
    await expect(loadCrates({ ...s, folder })).rejects.toThrow(msg);
    expect(s.log).toEqual([]);
  });

  it('reads the file and the language texts of the server', async () => {
    const s = server({ core: 'language: "en"\n', [`${folder}/crates.yml`]: readyCratesYaml, [`${folder}/lang/en.yml`]: 'crate:\n  won: "W {prize}"\n' });
    const got = await loadCrates({ ...s, folder });
    expect(got.fromServer).toBe(true);
    expect(got.texts['crate.won']).toBe('W {prize}');
    expect(got.texts['crate.announce']).toBe(cratesLang.defaults('en')['crate.announce']);
  });
});

describe('sending', () => {
  const data = parseCratesYaml(readyCratesYaml);
  const base = cratesLang.defaults('en');

  it('writes only crates.yml and reloads when the texts are unchanged', async () => {
    const s = server({});
    const copy = { data, texts: base };
    const got = await sendCrates({ copy, server: null, language: 'en', folder, ...s });
    expect(s.log).toEqual([['write', `${folder}/crates.yml`], ['rcon', '@crate reload']]);
    expect(s.files[`${folder}/crates.yml`]).toBe(serializeCratesYaml(data));
    expect(got).toEqual({ server: copy, status: `${sentOkText} Serwer: Reloaded 3 crates` });
  });

  it('patches only the changed line of the language file and then reloads the texts', async () => {
    const lang = `${folder}/lang/en.yml`;
    const s = server({ [lang]: '# own\ncrate:\n  won: "old"\n  extra: "x"\n' });
    const copy = { data, texts: { ...base, 'crate.won': 'new' } };
    await sendCrates({ copy, server: { data, texts: { ...base, 'crate.won': 'old' } }, language: 'en', folder, ...s });
    expect(s.files[lang]).toBe('# own\ncrate:\n  won: "new"\n  extra: "x"\n');
    expect(s.log.map((e) => e[1])).toEqual([`${folder}/crates.yml`, lang, '@crate reload', '@reloadlang']);
  });

  it('writes nothing when the language file cannot be read', async () => {
    const lang = `${folder}/lang/en.yml`;
    const s = server({ [lang]: 'x' }, { readFails: lang });
    const old = { data: emptyCratesFile(), texts: base };
    const got = await sendCrates({ copy: { data, texts: { ...base, 'crate.won': 'n' } }, server: old, language: 'en', folder, ...s });
    expect(s.log).toEqual([]);
    expect(got.server).toBe(old);
    expect(got.status).toEqual({ kind: 'error', text: expect.stringContaining('Permission denied') });
  });

  it('keeps the server copy on a failed write and reports a failed reload after the write', async () => {
    const failedWrite = server({}, { writeFails: `${folder}/crates.yml` });
    const got = await sendCrates({ copy: { data, texts: base }, server: null, language: 'en', folder, ...failedWrite });
    expect(got).toEqual({ server: null, status: { kind: 'error', text: 'disk full' } });
    expect(failedWrite.log).toEqual([]);
    const noRcon = server({}, { rconFails: true });
    const copy = { data, texts: base };
    expect(await sendCrates({ copy, server: null, language: 'en', folder, ...noRcon })).toEqual({ server: copy, status: { kind: 'warning', text: 'Wysłano na serwer. RCON connect failed: refused' } });
  });
});

describe('window previews', () => {
  const crate = (n) => ({ id: 'c', name: '&6Skrzynka', prizes: Array.from({ length: n }, (_, i) => ({ ...newPrize(), name: `&bP${i}`, icon: { item: `M${i}` } })) });
  const texts = cratesLang.defaults('pl');
  const anim = emptyCratesFile().settings.animation;

  it.each([
    [10, 18, false],
    [0, 9, false],
    [60, 54, true],
  ])('%d prizes give a rewards window of %d slots (overflow %s)', (n, size, overflow) => {
    const w = rewardsWindow(crate(n), texts);
    expect(w.size).toBe(size);
    expect(w.overflow).toBe(overflow);
    expect(Object.keys(w.content)).toHaveLength(Math.min(n, 54));
    expect(w.title).toBe('&8Nagrody: &6Skrzynka');
  });

  it('labels each prize with its chance', () => {
    expect(rewardsWindow(crate(3), texts).content[0]).toEqual({ label: 'P0 - szansa 33,33%', kind: 'item', material: 'M0', sublabel: '33,33%' });
  });

  it.each([
    [3, [1, 1, 1, 1, 1, 1, 1, 1, 1]],
    [9, [1, 4, 7, 1, 4, 7, 1, 4, 7]],
  ])('with %d prizes the roulette row shows the indices %j', (n, want) => {
    const w = rouletteWindow(crate(n), anim, texts);
    expect([9, 10, 11, 12, 13, 14, 15, 16, 17].map((s) => w.content[s].material)).toEqual(want.map((i) => `M${i}`));
    expect(w.content[13]).toMatchObject({ label: `Wygrana (przykład): P${want[4]}`, highlighted: true });
    expect(w.content[4]).toMatchObject({ kind: 'nav', material: anim.pointer });
  });

  it('draws a roulette of background and arrows only without prizes', () => {
    const w = rouletteWindow(crate(0), anim, texts);
    expect(Object.values(w.content).filter((c) => c.kind === 'item')).toEqual([]);
    expect(w.content[13]).toMatchObject({ kind: 'filler', material: anim.background });
  });
});

describe('list of changes', () => {
  const data = parseCratesYaml(readyCratesYaml);
  const server0 = { data, texts: cratesLang.defaults('en') };

  it('says so without a server copy', () => expect(cratesChanges(null, server0)).toEqual({ noServer: true, entries: [] }));

  it('lists crates, each changed setting and each changed text; undoing the speed restores only it', () => {
    const anim = { ...data.settings.animation, speed: 'fast', background: 'STONE' };
    const working = { data: { ...data, crates: data.crates.slice(1), settings: { ...data.settings, animation: anim } }, texts: { ...server0.texts, 'crate.won': 'x' } };
    const { entries } = cratesChanges(server0, working);
    expect(entries.map((e) => e.label)).toEqual(['Skrzynki, nagrody lub klucze', 'Szybkość', 'Tło okna', 'Tekst: Wiadomość o wygranej']);
    expect(entries[1]).toMatchObject({ from: 'Normalna', to: 'Szybka', section: 'animation' });
    const undone = entries[1].undo(working);
    expect(undone.data.settings.animation).toEqual({ ...anim, speed: 'normal' });
    expect(entries[3].undo(working).texts['crate.won']).toBe(server0.texts['crate.won']);
    expect(cratesChanges(server0, server0).entries).toEqual([]);
  });
});

describe('inputs and names', () => {
  it.each([
    ['7.5', 5],
    ['', 0],
    ['abc', 0],
    ['1,2', 1.2],
    ['-1', 0],
  ])('height %j stores %d', (t, want) => expect(heightFromInput(t)).toBe(want));

  it('shows the height with a comma', () => expect(heightHint(0)).toBe('Napis wisi 0 bloku nad górą skrzynki (domyślnie 0,6)'));

  it.each([
    ['12,5%', 12.5],
    [' 40 ', 40],
    ['0', null],
    ['abc', null],
    ['', null],
  ])('percent %j commits %j', (t, want) => expect(percentFromInput(t)).toBe(want));

  it.each([
    [1, 50, 'To jedyna nagroda w tej skrzynce, więc zawsze wypada (100%).'],
    [3, 1, 'Wypada prawie przy każdym otwarciu.'],
    [3, 50, 'Średnio raz na 50 otwarć. Pozostałe nagrody dopasują się same do 100%.'],
    [3, 2, 'Średnio raz na 2 otwarcia. Pozostałe nagrody dopasują się same do 100%.'],
  ])('chance hint for %d prizes, once in %d', (n, openings, want) => expect(chanceHint({ prizes: new Array(n).fill(0) }, 0, openings)).toBe(want));

  it.each([
    [{ world: 'world', x: 1, y: 64, z: -3 }, '@crate remove world 1 64 -3'],
    [{ world: 'my world', x: 1, y: 2, z: 3 }, null],
    [{ world: 'w\n@op me', x: 1, y: 2, z: 3 }, null],
  ])('remove command for %j', (p, want) => expect(placedRemoveCommand(p)).toBe(want));

  it('names template files both ways and counts a template\'s crates', () => {
    expect(templateFileName('Event: a/b')).toBe('Event- a-b - szablon skrzynek.txt');
    expect(templateNameFromFile('Event - szablon skrzynek.JSON')).toBe('Event');
    expect(userTemplateDetail({ 'crates.yml': readyCratesYaml })).toBe('3 skrzynki');
    expect(userTemplateDetail({ 'crates.yml': 'a: [' })).toBe('');
  });
});
