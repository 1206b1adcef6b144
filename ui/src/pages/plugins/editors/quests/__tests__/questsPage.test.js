// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { editQuestsYaml } from '../questTemplates.js';
import { questsLang } from '../questsLang.js';
import { addCategory, parseQuestsYaml, writeQuestSounds } from '../questsModel.js';
import {
  filterPlayers,
  layoutCells,
  loadQuests,
  materialTitle,
  missingQuestsText,
  moveLayoutSlot,
  playersLine,
  questsChanges,
  questsSentText,
  questsTemplateFileName,
  questsTemplateNameFromFile,
  requirementSummary,
  resetCommand,
  sendQuests,
  userQuestsTemplateDetail,
  withOwnLook,
} from '../questsPage.js';

const folder = '/srv/plugins/TessarinQuests';
const edit = () => parseQuestsYaml(editQuestsYaml);

function server(files, { readFails = null } = {}) {
  const log = [];
  return {
    files,
    log,
    readCore: async () => {
      if (files.core === undefined) throw 'No such file';
      return files.core;
    },
    read: async (p) => {
      if (readFails === p) throw 'Permission denied';
      if (files[p] === undefined) throw 'No such file';
      return files[p];
    },
    write: async (p, t) => {
      log.push(['write', p]);
      files[p] = t;
    },
    rcon: async (c) => {
      log.push(['rcon', c]);
      return '';
    },
  };
}

describe('loading and sending', () => {
  it('shows the edit setup for a missing file with the currency of the core settings', async () => {
    const s = server({ core: 'language: pl\ncurrency: "zł"\n' });
    const got = await loadQuests({ ...s, folder });
    expect(got).toMatchObject({ language: 'pl', currency: 'zł', fromServer: false, status: missingQuestsText });
    expect(got.data.categories).toHaveLength(6);
  });

  it('refuses a YAML error and writes nothing', async () => {
    const s = server({ [`${folder}/quests.yml`]: 'categories: [\n' });
    await expect(loadQuests({ ...s, folder })).rejects.toThrow(/błąd YAML/);
    expect(s.log).toEqual([]);
  });

  it('a first send of the defaults writes only quests.yml; changed texts patch the language file', async () => {
    const s = server({});
    const copy = { data: edit(), texts: questsLang.defaults('en') };
    expect(await sendQuests({ copy, server: null, language: 'en', folder, ...s })).toEqual({ server: copy, status: questsSentText });
    expect(s.log).toEqual([['write', `${folder}/quests.yml`], ['rcon', '@quests reload']]);
    const t = server({ [`${folder}/lang/en.yml`]: 'quest:\n  done: "x"\n' });
    await sendQuests({ copy: { ...copy, texts: { ...copy.texts, 'quest.done': 'OK' } }, server: copy, language: 'en', folder, ...t });
    expect(t.files[`${folder}/lang/en.yml`]).toBe('quest:\n  done: "OK"\n');
    expect(t.log.map((e) => e[1])).toEqual([`${folder}/quests.yml`, `${folder}/lang/en.yml`, '@quests reload', '@reloadlang']);
  });
});

describe('summaries', () => {
  it.each([
    [{ item: 'IRON_PICKAXE' }, 'Iron Pickaxe'],
    [{ custom: 'GENERATOR_BRUK_T1' }, 'GENERATOR_BRUK_T1'],
    [{}, 'Stone'],
  ])('materialTitle(%j) = %s', (s, want) => expect(materialTitle(s)).toBe(want));

  it.each([
    [{ type: 'free' }, 'Wymaga: nic - kliknij, żeby odebrać!'],
    [{ type: 'money', amount: 200 }, 'Wymaga: 200$'],
    [{ type: 'have-item', item: { item: 'SHIELD' } }, 'Wymaga: posiadania 1x Shield (zostaje przy Tobie)'],
    [{ type: 'items', items: [{ item: 'OAK_LOG', amount: 16 }, { item: 'DIRT' }] }, 'Wymaga: 16x Oak Log, 1x Dirt'],
  ])('requirement %j reads %s', (r, want) => expect(requirementSummary(r)).toBe(want));

  it('gives a category without a look the whole current look with one change', () => {
    const f = edit();
    const c = withOwnLook(f, f.categories[1], (look) => ({ ...look, icons: { ...look.icons, completed: { item: 'EMERALD' } } }));
    expect(c.look).toEqual({ ...f.settings, icons: { ...f.settings.icons, completed: { item: 'EMERALD' } } });
    expect(f.categories[1].look).toBeNull();
  });
});

describe('layouts', () => {
  it('fills the six category places of the edit menu in order; a seventh category shows nowhere', () => {
    const f = addCategory(edit(), 'kowalstwo', 'Kowalstwo');
    const cells = layoutCells(f, f.mainMenu, 'menu');
    expect([13, 29, 30, 31, 32, 33].map((s) => cells[s].label)).toEqual(['Główna Ścieżka', 'Górnictwo', 'Hodowla', 'Łowca', 'Rybak', 'Drwal']);
    expect(Object.values(cells).some((c) => c.label === 'Kowalstwo')).toBe(false);
  });

  it('shows the first quests of a page, free places dimmed, buttons and a selected background', () => {
    const f = edit();
    const cat = { ...f.categories[1], pageLayout: [...f.categories[1].pageLayout, { slot: 0, role: 'FILLER' }, { slot: 1, role: 'FILLER', item: 'STONE' }, { slot: 2, role: 'EXIT' }] };
    cat.quests = cat.quests.slice(0, 4);
    const cells = layoutCells(f, cat.pageLayout, 'page', cat, 1);
    expect([20, 21, 22, 23].map((s) => cells[s].label)).toEqual(['#1', '#2', '#3', '#4']);
    expect(cells[24]).toMatchObject({ label: '(wolne)', dim: true, material: 'RED_DYE' });
    expect(cells[49]).toMatchObject({ label: 'Powrót', kind: 'nav', material: 'ARROW' });
    expect(cells[0]).toMatchObject({ label: 'Black Stained Glass Pane', material: 'BLACK_STAINED_GLASS_PANE' });
    expect(cells[1]).toMatchObject({ material: 'STONE', highlighted: true });
    expect(cells[2]).toMatchObject({ label: 'EXIT', kind: 'nav' });
  });

  it('swaps the entries of two slots', () => {
    const lay = [{ slot: 20, role: 'QUEST_SLOT' }, { slot: 49, role: 'NAV_BACK' }, { slot: 3, role: 'FILLER' }];
    expect(moveLayoutSlot(lay, 20, 49)).toEqual([{ slot: 49, role: 'QUEST_SLOT' }, { slot: 20, role: 'NAV_BACK' }, { slot: 3, role: 'FILLER' }]);
  });
});

describe('changes and progress', () => {
  it('lists the file, a changed sound with its labels and a changed text', () => {
    const s = { data: edit(), texts: questsLang.defaults('en') };
    const w = { data: writeQuestSounds(s.data, { complete: '', deny: 'entity.villager.no' }), texts: { ...s.texts, 'menu.title': 'X' } };
    const { entries } = questsChanges(s, w);
    expect(entries.map((e) => [e.label, e.from, e.to])).toEqual([
      ['Dźwięk: zadanie zdane', 'Nowy poziom (domyślny)', 'Cicho'],
      ['Tekst: Tytuł menu kategorii', undefined, undefined],
    ]);
    expect(entries[0].undo(w).data.settings.extra.sounds).toEqual({ complete: 'entity.player.levelup', deny: 'entity.villager.no' });
    expect(questsChanges(s, { ...s, data: addCategory(s.data, 'x', 'X') }).entries.map((e) => e.label)).toEqual(['Kategorie, zadania lub wygląd menu']);
    expect(questsChanges(null, s).noServer).toBe(true);
  });

  it.each([
    ['Steve', 'mining', '@quests reset Steve mining'],
    ['Steve', undefined, '@quests reset Steve'],
    ['', undefined, null],
    ['Ste ve', undefined, null],
    ['Steve', 'a b', null],
    // Only a name the game allows goes into the command: no other command words.
    ['Steve;op', undefined, null],
    ['x', undefined, null],
    ['Steve_-1', undefined, null],
    ['Abcdefghij_123456', undefined, null],
    ['Abcdefghij_12345', undefined, '@quests reset Abcdefghij_12345'],
  ])('reset of %j in %j sends %j', (name, cat, want) => expect(resetCommand(name, cat)).toBe(want));

  it('filters players by name and counts them', () => {
    const list = [{ name: 'Steve' }, { name: 'alex' }, { name: '' }];
    expect(filterPlayers(list, ' AL ')).toEqual([{ name: 'alex' }]);
    expect(playersLine(3, 35)).toBe('3 graczy z postępem. Wszystkich zadań: 35.');
    expect(playersLine(1, 1)).toBe('1 gracz z postępem. Wszystkich zadań: 1.');
  });

  it('names template files and describes a template', () => {
    expect(questsTemplateFileName('a|b')).toBe('a-b - szablon questow.txt');
    expect(questsTemplateNameFromFile('Start - szablon questow.txt')).toBe('Start');
    expect(userQuestsTemplateDetail({ 'quests.yml': editQuestsYaml })).toBe('6 kategorii, 35 zadań');
  });
});
