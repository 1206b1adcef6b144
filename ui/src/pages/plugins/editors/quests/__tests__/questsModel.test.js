// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { editQuestsYaml, questTemplates, readyQuestsYaml } from '../questTemplates.js';
import { questsLang } from '../questsLang.js';
import {
  addCategory,
  defaultQuestLook,
  defaultRequirement,
  effectiveLook,
  emptyQuestsFile,
  isQuestsTemplate,
  newQuest,
  nextQuestId,
  parseProgressYaml,
  parseQuestsTemplateFile,
  parseQuestsYaml,
  readQuestRequirement,
  readQuestSounds,
  removeCategory,
  serializeQuestsYaml,
  validateQuests,
  writeQuestRequirement,
  writeQuestSounds,
} from '../questsModel.js';

// A file with keys the editor does not know at every level, and keys it drops.
const fixture = `# my comment
version: 3
settings:
  join-reminder: true
  welcome-sound: x
  sounds: {complete: a, deny: b, extra: c}
  filler: {item: GLASS}
  icons: {available: {item: RED_DYE}}
main-menu:
  layout:
    - {slot: 3, role: category_slot}
    - {slot: "x", role: FILLER}
    - {slot: 4}
  title: dropped
category-order: [A, C, ghost]
titles: {t1: "&7[T] ", t2: null}
categories:
  A:
    main-path: true
    color: red
    requires-unlock: "  Kowal "
    page-layout: [{slot: 0, role: QUEST_SLOT}, {slot: 9, role: FILLER, item: STONE}]
    quests:
      - id: 1
        note: keep me
        requirement: {type: ITEMS, items: [{item: STONE}]}
        rewards: [{money: 10}]
  B:
    name: Bee
    look: {filler: {item: DIRT}, own: 1}
    quests:
      - {id: 2, title: Q, description: [a, null], requirement: {type: have-item, item: {item: DIAMOND, amount: 3}}, reward-label: "  "}
  C:
    glow: false
    after: {category: A, quest: 1}
    quests: []
`;

const written = `# Questy - zarządzane przez aplikację (komentarze nie są zachowywane). Po zmianach: /@quests reload.
version: 3
settings:
  sounds:
    complete: a
    deny: b
    extra: c
  filler:
    item: GLASS
  icons:
    available:
      item: RED_DYE
    completed:
      item: LIME_DYE
    locked:
      item: GRAY_DYE
    category-locked:
      item: GRAY_DYE
    category-empty:
      item: BARRIER
  buttons:
    back:
      item: DARK_OAK_DOOR
    prev:
      item: ARROW
    next:
      item: ARROW
main-menu:
  layout:
    - slot: 3
      role: CATEGORY_SLOT
    - slot: 4
      role: FILLER
  title: dropped
category-order:
  - A
  - C
  - B
titles:
  t1: '&7[T] '
  t2: ''
categories:
  A:
    color: red
    requires-unlock: kowal
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 9
        role: FILLER
        item: STONE
    quests:
      - id: 1
        note: keep me
        requirement:
          type: items
          items:
            - item: STONE
              amount: 1
        rewards:
          - money: 10
        title: '~'
        description: []
    name: A
    icon:
      item: BOOK
    description: ''
    glow: true
    sequential: false
    after: null
  C:
    name: C
    icon:
      item: BOOK
    description: ''
    glow: false
    sequential: false
    after:
      category: A
      quest: 1
    requires-unlock: null
    page-layout: []
    quests: []
  B:
    name: Bee
    look:
      filler:
        item: DIRT
      own: 1
      icons:
        available:
          item: RED_DYE
        completed:
          item: LIME_DYE
        locked:
          item: GRAY_DYE
        category-locked:
          item: GRAY_DYE
        category-empty:
          item: BARRIER
      buttons:
        back:
          item: DARK_OAK_DOOR
        prev:
          item: ARROW
        next:
          item: ARROW
    quests:
      - id: 2
        title: Q
        description:
          - a
          - '~'
        requirement:
          type: have-item
          item:
            item: DIAMOND
          amount: 3
        rewards: []
    icon:
      item: BOOK
    description: ''
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout: []
`;

describe('quests.yml', () => {
  it('keeps unknown keys where they were, appends the keys a map lacked, drops main-path, join-reminder and welcome-sound, and orders categories', () => {
    const f = parseQuestsYaml(fixture);
    expect(serializeQuestsYaml(f)).toBe(written);
    expect(serializeQuestsYaml(parseQuestsYaml(written))).toBe(written);
    expect(f.categories.map((c) => c.id)).toEqual(['A', 'C', 'B']);
    expect(effectiveLook(f, f.categories[2]).filler).toEqual({ item: 'DIRT' });
    expect(effectiveLook(f, f.categories[0]).filler).toEqual({ item: 'GLASS' });
  });

  it.each([
    [{ type: 'have-item', item: { item: 'DIAMOND' }, amount: 3 }, { type: 'have-item', item: { item: 'DIAMOND', amount: 3 } }, { type: 'have-item', item: { item: 'DIAMOND' }, amount: 3 }],
    [{ type: 'have-item', item: { item: 'DIAMOND', amount: 3 } }, { type: 'have-item', item: { item: 'DIAMOND', amount: 3 } }, { type: 'have-item', item: { item: 'DIAMOND' }, amount: 3 }],
    [{ type: 'ITEMS', items: [{ item: 'STONE' }] }, { type: 'items', items: [{ item: 'STONE' }] }, { type: 'items', items: [{ item: 'STONE', amount: 1 }] }],
    [{ type: 'items', items: 'x' }, { type: 'items', items: [] }, { type: 'items', items: [] }],
    [{ type: 'money', amount: 'lots' }, { type: 'money', amount: 100 }, { type: 'money', amount: 100 }],
    [{ type: 'teleport' }, { type: 'free' }, { type: 'free' }],
    [null, { type: 'free' }, { type: 'free' }],
  ])('requirement %j reads as %j and writes as %j', (v, read, back) => {
    expect(readQuestRequirement(v)).toEqual(read);
    expect(writeQuestRequirement(read)).toEqual(back);
  });

  it.each([
    ['items', { type: 'items', items: [{ item: 'COBBLESTONE', amount: 16 }] }],
    ['money', { type: 'money', amount: 100 }],
    ['have-item', { type: 'have-item', item: { item: 'IRON_PICKAXE' } }],
    ['other', { type: 'free' }],
  ])('starts a %s requirement as %j', (t, want) => expect(defaultRequirement(t)).toEqual(want));

  it('reads a blank text as the empty file, not a map as empty, and throws on broken YAML', () => {
    expect(parseQuestsYaml(' ')).toEqual(emptyQuestsFile());
    expect(parseQuestsYaml('- 1\n')).toEqual(emptyQuestsFile());
    expect(() => parseQuestsYaml('a: [\n')).toThrow();
  });

  it('reads and writes the sounds, keeping the other settings', () => {
    const f = parseQuestsYaml(fixture);
    expect(readQuestSounds(f)).toEqual({ complete: 'a', deny: 'b' });
    expect(readQuestSounds(emptyQuestsFile())).toEqual({ complete: 'entity.player.levelup', deny: 'entity.villager.no' });
    const g = writeQuestSounds(f, { complete: '', deny: 'x' });
    expect(g.settings.extra.sounds).toEqual({ complete: '', deny: 'x', extra: 'c' });
    expect(g.settings.filler).toEqual({ item: 'GLASS' });
    expect(f.settings.extra.sounds.extra).toBe('c');
  });
});

describe('setups', () => {
  it.each([
    ['ready', 17, 78, 17],
    ['edit', 6, 35, 6],
    ['empty', 0, 0, 0],
  ])('%s has %d categories, %d quests and %d category places, and round-trips stably', (id, cats, quests, places) => {
    const t = questTemplates().find((x) => x.id === id);
    const f = parseQuestsYaml(t.template['quests.yml']);
    expect(f.categories).toHaveLength(cats);
    expect(f.categories.reduce((s, c) => s + c.quests.length, 0)).toBe(quests);
    expect(f.mainMenu.filter((s) => s.role === 'CATEGORY_SLOT')).toHaveLength(places);
    const once = serializeQuestsYaml(f);
    expect(serializeQuestsYaml(parseQuestsYaml(once))).toBe(once);
  });

  it('the edit setup has the sounds, the title and the unlock order of its categories', () => {
    const f = parseQuestsYaml(editQuestsYaml);
    expect(readQuestSounds(f)).toEqual({ complete: 'entity.player.levelup', deny: 'entity.villager.no' });
    expect(f.titles).toEqual({ beginner: '&7&l[Początkujący] ' });
    expect(f.categories.map((c) => c.after && `${c.after.category}#${c.after.quest}`)).toEqual([null, 'main_path#3', 'main_path#2', 'main_path#5', 'main_path#4', 'main_path#2']);
    expect(validateQuests(f)).toEqual([]);
  });

  it('the ready setup starts with the free first quest and carries 60 reward labels', () => {
    const f = parseQuestsYaml(readyQuestsYaml);
    expect(f.categories[0].quests[0]).toMatchObject({ title: 'Witaj na Wyspie', requirement: { type: 'free' }, rewardLabel: '1x Kilof Wydajnościowy' });
    expect(f.categories.flatMap((c) => c.quests).filter((q) => q.rewardLabel)).toHaveLength(60);
  });
});

describe('operations and checks', () => {
  it('adds a category with its own look copied from the global one and a first quest', () => {
    const f = addCategory(parseQuestsYaml(fixture), 'new', 'Nowa');
    const c = f.categories.at(-1);
    expect(c.look).toEqual({ ...parseQuestsYaml(fixture).settings, extra: {} });
    expect(c.pageLayout.map((s) => `${s.slot}:${s.role}`)).toEqual(['20:QUEST_SLOT', '21:QUEST_SLOT', '22:QUEST_SLOT', '23:QUEST_SLOT', '24:QUEST_SLOT', '49:NAV_BACK']);
    expect(c.quests).toEqual([newQuest(1)]);
    expect(nextQuestId({ quests: [{ id: 4 }, { id: 2 }] })).toBe(5);
    expect(nextQuestId({ quests: [] })).toBe(1);
  });

  it('removing main_path of the edit setup clears the after of the five others', () => {
    const f = removeCategory(parseQuestsYaml(editQuestsYaml), 'main_path');
    expect(f.categories.map((c) => c.after)).toEqual([null, null, null, null, null]);
  });

  it('warns in order about places, empty categories, broken unlocks and quests', () => {
    const f = parseQuestsYaml(editQuestsYaml);
    f.categories.push({ ...f.categories[1], id: 'seventh', after: { category: 'ghost', quest: 1 } });
    f.categories[1] = { ...f.categories[1], quests: [], pageLayout: [] };
    f.categories[2] = { ...f.categories[2], after: { category: 'main_path', quest: 99 } };
    const q = f.categories[3].quests;
    f.categories[3] = { ...f.categories[3], quests: [q[0], { ...q[1], id: 1, rewards: [], requirement: { type: 'items', items: [] } }] };
    expect(validateQuests(f)).toEqual([
      'Menu główne ma 6 miejsc na kategorie, a kategorii jest 7 - nadmiarowe nie będą widoczne.',
      'Kategoria „mining” nie ma zadań (w grze: „W budowie”).',
      'Kategoria „mining” nie ma na stronie żadnego miejsca na zadanie.',
      'Kategoria „farming” odblokowuje się po zadaniu #99 z „main_path”, a takiego zadania nie ma.',
      'W kategorii „hunting” numer zadania #1 się powtarza.',
      'Zadanie #1 w „hunting” nie daje żadnej nagrody.',
      'Zadanie #1 w „hunting” wymaga przedmiotów, ale lista jest pusta.',
      'Kategoria „seventh” odblokowuje się po nieistniejącej kategorii „ghost”.',
    ]);
  });
});

describe('template files, progress and texts', () => {
  it.each([
    [JSON.stringify({ 'quests.yml': 'titles: {}\n', x: 1 }), { 'quests.yml': 'titles: {}\n' }],
    [JSON.stringify({ 'quests.yml': 'a: [\n' }), null],
    [JSON.stringify({ other: '' }), null],
    ['{', null],
  ])('template file %s -> %j', (text, want) => expect(parseQuestsTemplateFile(text)).toEqual(want));

  it('accepts stored templates with a text', () => {
    expect(isQuestsTemplate({ 'quests.yml': '' })).toBe(true);
    expect(isQuestsTemplate({ 'quests.yml': [] })).toBe(false);
  });

  it('reads the progress sorted by done quests, equal totals in file order', () => {
    const text = `players:
  u1: {name: Ann, done: {a: [1]}}
  u2: {done: {a: [1, 2, "x"], b: nope}}
  u3: nothing
  u4: {name: Bob, done: {b: [3]}}
`;
    expect(parseProgressYaml(text)).toEqual([
      { uuid: 'u2', name: '', done: { a: [1, 2] } },
      { uuid: 'u1', name: 'Ann', done: { a: [1] } },
      { uuid: 'u4', name: 'Bob', done: { b: [3] } },
      { uuid: 'u3', name: '', done: {} },
    ]);
    expect(parseProgressYaml('players: [1]\n')).toEqual([]);
    expect(parseProgressYaml('a: [\n')).toEqual([]);
    expect(parseProgressYaml('')).toEqual([]);
  });

  it('has the 49 texts in four groups with the escaped quotes read', () => {
    expect(questsLang.fields).toHaveLength(49);
    const groups = Object.fromEntries(questsLang.fields.map((f) => [f.key, f.group]));
    expect(groups).toMatchObject({ 'menu.title': 'menu', 'category.locked-message': 'player', 'quest.missing.money': 'player', 'quest.reward': 'quest', 'label.crate': 'quest', 'reward.title': 'player', 'admin.usage': 'admin' });
    expect(questsLang.defaults('pl')['category.locked-after']).toBe('&8Ukończ "{quest}" w kategorii {category}.');
    expect(questsLang.defaults('en')['quest.missing.items']).toBe("&cYou don't have the required items!");
  });

  it('keeps the default look when settings are missing', () => expect(parseQuestsYaml('titles: {}\n').settings).toEqual(defaultQuestLook()));
});
