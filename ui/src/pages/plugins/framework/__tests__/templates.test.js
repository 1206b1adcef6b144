// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import {
  createTemplateActions,
  exportFileName,
  joinPath,
  markedTemplate,
  parseTemplateFile,
  splitPath,
  templateFileLabel,
  templateStamp,
  templateWords,
} from '../userTemplates.js';

const crates = templateWords({ noun: 'skrzynek', nameExample: 'Skrzynki na event', namePrefix: 'Moje skrzynki', replaced: 'Skrzynki, klucze i ustawienia zostaną zastąpione, teksty zostają.' });
const at = new Date(2024, 2, 5, 9, 7).getTime();

describe('template words', () => {
  it('gives the editor its sentences', () => {
    expect(crates.savePrompt).toBe('Nazwa szablonu (np. „Skrzynki na event”):');
    expect(crates.defaultName(at)).toBe('Moje skrzynki 05.03');
    expect(crates.quickName(at)).toBe('Moje skrzynki 05.03 09:07');
    expect(crates.loadQuestion('Start')).toBe('Wczytać szablon „Start”? Skrzynki, klucze i ustawienia zostaną zastąpione, teksty zostają. Na serwerze nic się nie zmieni, dopóki nie wyślesz.');
    expect(crates.badFile).toBe('To nie jest plik szablonu skrzynek - wybierz plik pobrany strzałką „Pobierz” przy szablonie.');
    expect([crates.fileKind, crates.fileSuffix]).toEqual(['Szablon skrzynek', ' - szablon skrzynek']);
    expect(templateWords({ noun: 'questów', fileSuffix: ' - szablon questow' }).fileSuffix).toBe(' - szablon questow');
    expect(templateStamp(new Date(2024, 11, 31, 23, 59).getTime(), true)).toBe('31.12 23:59');
  });
});

describe('template files', () => {
  it.each([
    ['Mój sklep - szablon sklepu.JSON', ' - szablon sklepu', 'Mój sklep'],
    ['Event - szablon skrzynek.txt', ' - szablon skrzynek', 'Event'],
    ['Event.json', ' - szablon skrzynek', 'Event'],
    ['kopia.yml', ' - szablon skrzynek', 'kopia.yml'],
    [' - szablon skrzynek.txt', ' - szablon skrzynek', ' - szablon skrzynek'],
  ])('label of %j', (file, suffix, want) => expect(templateFileLabel(file, suffix)).toBe(want));

  it.each([
    ['/home/a/Pulpit/x.txt', { folder: '/home/a/Pulpit', file: 'x.txt' }],
    ['C:\\Users\\a\\x.txt', { folder: 'C:\\Users\\a', file: 'x.txt' }],
    ['/x.txt', { folder: '/', file: 'x.txt' }],
    ['x.txt', { folder: '', file: 'x.txt' }],
  ])('split %j', (path, want) => expect(splitPath(path)).toEqual(want));

  it('names an export file safely and joins it to the desktop', () => {
    expect(exportFileName('a/b\\c:d*?"<>|e', ' - szablon skrzynek')).toBe('a-b-c-d-e - szablon skrzynek.txt');
    expect(exportFileName('../../etc', ' - szablon sklepu')).toBe('..-..-etc - szablon sklepu.txt');
    expect(joinPath('/home/a/Pulpit/', 'x.txt')).toBe('/home/a/Pulpit/x.txt');
    expect(joinPath('/home/a/Pulpit', 'x.txt')).toBe('/home/a/Pulpit/x.txt');
    expect(joinPath(null, 'x.txt')).toBe('x.txt');
  });

  const check = (t) => typeof t['crates.yml'] === 'string';
  it.each([
    ['a good file', '{"crates.yml":"a: 1"}', { 'crates.yml': 'a: 1' }],
    ['a missing file', null, null],
    ['not JSON', '{bad', null],
    ['an array', '[1]', null],
    ['JSON null', 'null', null],
    ['a failed check', '{"crates.yml":5}', null],
    ['a check that throws', '{}', null],
  ])('%s', (_n, text, want) => expect(parseTemplateFile(text, _n.includes('throws') ? () => { throw new Error('x'); } : check)).toEqual(want));
});

describe('marked template', () => {
  const builtins = [{ id: 'ready', template: 'A' }, { id: 'empty', template: 'E' }];
  const userTemplates = [{ id: 'u1', template: 'A' }, { id: 'u2', template: 'B' }, { id: 'bad', template: 'X' }];
  const textOf = (t) => {
    if (t === 'X') throw new Error('bad yaml');
    return t;
  };
  it.each([
    ['the last chosen while it matches', 'user:u1', 'A', 'user:u1'],
    ['else the first built-in that matches', 'user:u2', 'A', 'ready'],
    ['a user template when no built-in matches', null, 'B', 'user:u2'],
    ['none when nothing matches', 'ready', 'Z', null],
    ['none before a copy is loaded', 'ready', null, null],
  ])('%s', (_n, chosen, current, want) => expect(markedTemplate({ chosen, builtins, userTemplates, textOf, current })).toBe(want));
});

// A store in memory with the real store's answers.
function memoryStore(list = []) {
  let items = list;
  let n = 0;
  return {
    load: () => items,
    add(name, template) {
      const taken = items.map((e) => e.name);
      let unique = name;
      for (let i = 2; taken.includes(unique); i++) unique = `${name} (${i})`;
      items = [{ id: `n${++n}`, name: unique, savedAt: 1, template }, ...items];
      return items;
    },
    rename(id, name) {
      items = items.map((e) => (e.id === id ? { ...e, name } : e));
      return items;
    },
    remove(id) {
      items = items.filter((e) => e.id !== id);
      return items;
    },
  };
}

function setup({ answers = {}, list, apply } = {}) {
  const state = { status: null, chosen: null, userTemplates: null, applied: [] };
  const store = memoryStore(list);
  const deps = {
    words: crates,
    store,
    builtins: [{ id: 'ready', label: 'Gotowe skrzynki', template: { 'crates.yml': 'ready' } }],
    check: (t) => typeof t['crates.yml'] === 'string',
    getTemplate: () => ({ 'crates.yml': 'current' }),
    apply: apply ?? ((t, label) => state.applied.push([t, label])),
    getChosen: () => state.chosen,
    setChosen: (c) => (state.chosen = c),
    setUserTemplates: (l) => (state.userTemplates = l),
    setStatus: (s) => (state.status = s),
    now: () => at,
    ask: vi.fn(async () => answers.ask ?? true),
    askText: vi.fn(async () => answers.askText ?? null),
    openDialog: vi.fn(async () => answers.open ?? null),
    saveDialog: vi.fn(async () => answers.save ?? null),
    desktopDir: vi.fn(async () => {
      if (answers.desktop === undefined) throw new Error('no desktop');
      return answers.desktop;
    }),
    readTextFile: vi.fn(async () => answers.read ?? null),
    writeTextFile: vi.fn(async () => {
      if (answers.writeError) throw answers.writeError;
    }),
  };
  return { state, store, deps, actions: createTemplateActions(deps) };
}

describe('template actions', () => {
  it.each([
    ['a trimmed name', '  Event  ', 'Event'],
    ['an empty answer', '   ', null],
    ['a cancel', null, null],
  ])('save with %s', async (_n, answer, stored) => {
    const { state, deps, actions, store } = setup({ answers: { askText: answer } });
    await actions.pick('save');
    expect(deps.askText).toHaveBeenCalledWith('Nazwa szablonu (np. „Skrzynki na event”):', 'Moje skrzynki 05.03');
    if (stored === null) {
      expect(store.load()).toEqual([]);
      expect(state.status).toBeNull();
      return;
    }
    expect(store.load()[0]).toMatchObject({ name: stored, template: { 'crates.yml': 'current' } });
    expect(state.chosen).toBe(`user:${store.load()[0].id}`);
    expect(state.status).toBe('Zapisano szablon „Event” - jest w oknie „Szablon” (Twoje). Plik na komputer pobierzesz strzałką przy szablonie.');
  });

  it('quick save takes the dated name without asking and reports the stored, unique name', () => {
    const { state, deps, actions } = setup({ list: [{ id: 'old', name: 'Moje skrzynki 05.03 09:07', template: {} }] });
    actions.quickSave();
    expect(deps.askText).not.toHaveBeenCalled();
    expect(state.userTemplates.map((e) => e.name)).toEqual(['Moje skrzynki 05.03 09:07 (2)', 'Moje skrzynki 05.03 09:07']);
    expect(state.status).toContain('„Moje skrzynki 05.03 09:07 (2)”');
  });

  it.each([
    ['a built-in, yes', 'ready', true, 'Gotowe skrzynki', 'ready'],
    ['a user template, yes', 'user:u1', true, 'Mój', 'user:u1'],
    ['a built-in, no', 'ready', false, null, null],
    ['an unknown id', 'user:gone', true, null, null],
  ])('load %s', async (_n, choice, yes, label, chosen) => {
    const { state, deps, actions } = setup({ answers: { ask: yes }, list: [{ id: 'u1', name: 'Mój', template: { 'crates.yml': 'mine' } }] });
    await actions.pick(choice);
    expect(state.chosen).toBe(chosen);
    if (!label) {
      expect(state.applied).toEqual([]);
      return;
    }
    expect(deps.ask).toHaveBeenCalledWith(crates.loadQuestion(label), { title: 'Wczytać szablon?', kind: 'warning' });
    expect(state.applied[0][1]).toBe(label);
    expect(state.status).toBe(`Wczytano szablon „${label}”. Kliknij „Zapisz”, a potem „Wyślij na serwer”.`);
  });

  it('a template that cannot be put in shows the error and stays unchosen', async () => {
    const { state, actions } = setup({
      apply: () => {
        throw new Error('bad indentation of a mapping entry (1:3)');
      },
    });
    await actions.pick('ready');
    expect(state.status).toBe('bad indentation of a mapping entry (1:3)');
    expect(state.chosen).toBeNull();
  });

  it.each([
    ['a good file, yes', { open: '/home/a/Event - szablon skrzynek.TXT', read: '{"crates.yml":"x"}', ask: true }, 'stored'],
    ['a good file, no', { open: '/home/a/Event - szablon skrzynek.txt', read: '{"crates.yml":"x"}', ask: false }, 'nothing'],
    ['a file that is not JSON', { open: '/home/a/x.txt', read: 'crates: {}' }, 'bad'],
    ['a missing file', { open: '/home/a/x.txt', read: null }, 'bad'],
    ['a template that fails the check', { open: '/home/a/x.json', read: '{"shop.yml":"x"}' }, 'bad'],
    ['a cancelled dialog', { open: null }, 'nothing'],
  ])('from a file: %s', async (_n, answers, outcome) => {
    const { state, deps, actions, store } = setup({ answers });
    await actions.pick('file');
    expect(deps.openDialog).toHaveBeenCalledWith({ multiple: false, directory: false, filters: [{ name: 'Szablon skrzynek', extensions: ['txt', 'json'] }] });
    if (answers.open) expect(deps.readTextFile).toHaveBeenCalledWith('/home/a', answers.open.slice('/home/a/'.length));
    if (outcome === 'stored') {
      expect(store.load().map((e) => e.name)).toEqual(['Event']);
      expect(state.applied).toEqual([[{ 'crates.yml': 'x' }, 'Event']]);
      expect(state.chosen).toBe(`user:${store.load()[0].id}`);
      expect(state.status).toBe('Wczytano szablon „Event”. Kliknij „Zapisz”, a potem „Wyślij na serwer”.');
    } else {
      expect(store.load()).toEqual([]);
      expect(state.applied).toEqual([]);
      expect(state.status).toBe(outcome === 'bad' ? crates.badFile : null);
    }
  });

  it('a file read that fails shows its error and stores nothing', async () => {
    const { state, deps, actions, store } = setup({ answers: { open: '/a/x.txt' } });
    deps.readTextFile.mockRejectedValueOnce('/a/x.txt: Is a directory');
    await actions.pick('file');
    expect(state.status).toBe('/a/x.txt: Is a directory');
    expect(store.load()).toEqual([]);
  });

  const mine = [{ id: 'u1', name: 'Na/event?', template: { 'crates.yml': 'a: 1' } }];
  it.each([
    ['written', { desktop: '/home/a/Pulpit', save: '/home/a/Pulpit/out.txt' }, 'Pobrano szablon „Na/event?”: /home/a/Pulpit/out.txt', '/home/a/Pulpit/Na-event- - szablon skrzynek.txt'],
    ['no desktop folder', { save: '/tmp/out.txt' }, 'Pobrano szablon „Na/event?”: /tmp/out.txt', 'Na-event- - szablon skrzynek.txt'],
    ['a cancelled dialog', { desktop: '/d' }, null, '/d/Na-event- - szablon skrzynek.txt'],
    ['a failed write', { desktop: '/d', save: '/d/x.txt', writeError: new Error('Permission denied') }, 'Nie udało się zapisać pliku: Permission denied', '/d/Na-event- - szablon skrzynek.txt'],
  ])('export: %s', async (_n, answers, status, defaultPath) => {
    const { state, deps, actions } = setup({ answers, list: mine });
    await actions.exportUser('u1');
    expect(deps.saveDialog).toHaveBeenCalledWith({ title: 'Gdzie zapisać szablon?', defaultPath, filters: [{ name: 'Szablon skrzynek', extensions: ['txt'] }] });
    expect(state.status).toBe(status);
    if (answers.save) {
      const { folder, file } = splitPath(answers.save);
      expect(deps.writeTextFile).toHaveBeenCalledWith(folder, file, '{\n  "crates.yml": "a: 1"\n}');
    } else expect(deps.writeTextFile).not.toHaveBeenCalled();
  });

  it.each([
    ['a new name', ' Inny ', 'Inny'],
    ['the same name', 'Stary', 'Stary'],
    ['an empty answer', '  ', 'Stary'],
    ['a cancel', null, 'Stary'],
  ])('rename to %s', async (_n, answer, name) => {
    const { deps, actions, store } = setup({ answers: { askText: answer }, list: [{ id: 'u1', name: 'Stary', template: {} }] });
    await actions.renameUser('u1');
    expect(deps.askText).toHaveBeenCalledWith('Nowa nazwa szablonu:', 'Stary');
    expect(store.load()[0].name).toBe(name);
  });

  it.each([
    ['yes on the chosen one', true, 'user:u1', [], null],
    ['yes on another', true, 'ready', [], 'ready'],
    ['no', false, 'user:u1', ['u1'], 'user:u1'],
  ])('remove: %s', async (_n, yes, chosen, left, chosenAfter) => {
    const { state, deps, actions, store } = setup({ answers: { ask: yes }, list: [{ id: 'u1', name: 'Mój', template: {} }] });
    state.chosen = chosen;
    await actions.removeUser('u1');
    expect(deps.ask).toHaveBeenCalledWith('Usunąć „Mój”? Jeśli nie masz go pobranego jako plik, zniknie na dobre.', { title: 'Usunąć szablon?', okLabel: 'Usuń', danger: true });
    expect(store.load().map((e) => e.id)).toEqual(left);
    expect(state.chosen).toBe(chosenAfter);
  });
});
