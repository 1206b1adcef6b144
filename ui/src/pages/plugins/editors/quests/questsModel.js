// The quests plugin's files: quests.yml read and written with the keys the editor does not know
// carried over, progress.yml read, and the operations of the quests page.
import { parseRewards, writeRewards } from '../../kits/rewards.js';
import { singleFileTemplate } from '../../framework/userTemplates.js';
import { boundedWrite, isMapping, loadMappingDoc, section } from '../../framework/yamlIo.js';
import { withRaw, writtenOver } from '../../framework/keptKeys.js';
import { headedYaml, itemStackShape as ITEM, readEntryList, readEntryMap, readItemStack, recordDoc, writeEntryList, writeEntryMap, writeItemStack } from '../../kits/workbenchModel.js';
import { heldOr } from '../../../../kits/heldNumber.js';

export const questsHeader = '# Questy - zarządzane przez aplikację (komentarze nie są zachowywane). Po zmianach: /@quests reload.';

const stack = (item) => ({ item });
export const defaultQuestLook = () => ({
  filler: stack('BLACK_STAINED_GLASS_PANE'),
  icons: { available: stack('RED_DYE'), completed: stack('LIME_DYE'), locked: stack('GRAY_DYE'), categoryLocked: stack('GRAY_DYE'), categoryEmpty: stack('BARRIER') },
  buttons: { back: stack('DARK_OAK_DOOR'), prev: stack('ARROW'), next: stack('ARROW') },
  extra: {},
});
export const defaultQuestSounds = Object.freeze({ complete: 'entity.player.levelup', deny: 'entity.villager.no' });

const iconKeys = [
  ['available', 'available'],
  ['completed', 'completed'],
  ['locked', 'locked'],
  ['categoryLocked', 'category-locked'],
  ['categoryEmpty', 'category-empty'],
];
const buttonKeys = ['back', 'prev', 'next'];
const LOOK_KEYS = new Set(['filler', 'icons', 'buttons']);
const DROPPED_SETTINGS = new Set(['join-reminder', 'welcome-sound']);

// The keys the editor models at each level (the dropped ones included); every other key is
// carried in `extra` or written back where it was.
const LOOK = {
  filler: ITEM,
  icons: Object.fromEntries(iconKeys.map(([, yk]) => [yk, ITEM])),
  buttons: Object.fromEntries(buttonKeys.map((k) => [k, ITEM])),
  ...Object.fromEntries([...DROPPED_SETTINGS].map((k) => [k, 1])),
};
const ROOT = { settings: LOOK, 'main-menu': { layout: 1 }, 'category-order': 1, titles: 1, categories: 1 };
const SLOT = { slot: 1, role: 1, item: 1 };
const REQUIREMENT = { type: 1, items: 1, amount: 1, item: ITEM };
const CATEGORY = {
  name: 1,
  icon: ITEM,
  description: 1,
  glow: 1,
  sequential: 1,
  after: { category: 1, quest: 1 },
  'requires-unlock': 1,
  look: LOOK,
  'page-layout': 1,
  quests: 1,
  'main-path': 1,
};
const QUEST = { id: 1, title: 1, description: 1, requirement: REQUIREMENT, rewards: 1, 'reward-label': 1 };
const TOP_KEYS = new Set(Object.keys(ROOT));
const CATEGORY_KEYS = new Set(Object.keys(CATEGORY));
const QUEST_KEYS = new Set(Object.keys(QUEST));

const isNum = (v) => typeof v === 'number' && Number.isFinite(v);
const present = (v) => v !== undefined && v !== null;
const others = (map, known) => Object.fromEntries(Object.entries(map).filter(([k]) => !known.has(k)));
const clone = (v) => (v === undefined ? v : JSON.parse(JSON.stringify(v)));

function readLook(value, base) {
  const m = isMapping(value) ? value : {};
  const icons = isMapping(m.icons) ? m.icons : {};
  const buttons = isMapping(m.buttons) ? m.buttons : {};
  const pick = (v, d) => (present(v) ? readItemStack(v) : { ...d });
  const extra = Object.fromEntries(Object.entries(m).filter(([k]) => !LOOK_KEYS.has(k) && !DROPPED_SETTINGS.has(k)));
  return {
    filler: pick(m.filler, base.filler),
    icons: Object.fromEntries(iconKeys.map(([k, yk]) => [k, pick(icons[yk], base.icons[k])])),
    buttons: Object.fromEntries(buttonKeys.map((k) => [k, pick(buttons[k], base.buttons[k])])),
    extra,
  };
}

const writeLook = (look) => ({
  ...clone(look.extra),
  filler: writeItemStack(look.filler),
  icons: Object.fromEntries(iconKeys.map(([k, yk]) => [yk, writeItemStack(look.icons[k])])),
  buttons: Object.fromEntries(buttonKeys.map((k) => [k, writeItemStack(look.buttons[k])])),
});

function readSlot(e) {
  const s = { slot: e.slot, role: present(e.role) ? String(e.role).toUpperCase() : 'FILLER' };
  if (present(e.item)) s.item = String(e.item);
  return s;
}
export const readLayout = (value) => readEntryList(Array.isArray(value) ? value.filter((e) => isMapping(e) && isNum(e.slot)) : [], readSlot, SLOT);
const writeLayout = (list) => writeEntryList(list, (s) => (s.item ? { slot: s.slot, role: s.role, item: s.item } : { slot: s.slot, role: s.role }), SLOT);

export function readQuestRequirement(value) {
  const m = isMapping(value) ? value : {};
  const type = present(m.type) ? String(m.type).toLowerCase() : 'free';
  if (type === 'items') return { type, items: readEntryList(m.items, readItemStack, ITEM) };
  if (type === 'money') return { type, amount: isNum(m.amount) ? m.amount : 100 };
  if (type === 'have-item') {
    const item = readItemStack(m.item);
    if (isNum(m.amount) && m.amount > 1) item.amount = m.amount;
    return { type, item };
  }
  return { type: 'free' };
}

// What a requirement asks for: up to a full inventory of one item, and at least 1 of money.
export const requirementItemBounds = Object.freeze({ min: 1, max: 2304, whole: true });
export const requirementMoneyBounds = Object.freeze({ min: 1 });

export function writeQuestRequirement(r) {
  if (r.type === 'items') return { type: 'items', items: writeEntryList(r.items, (i) => writeItemStack(i, true, requirementItemBounds.max), ITEM) };
  if (r.type === 'money') return { type: 'money', amount: heldOr(r.amount, requirementMoneyBounds, 100) };
  if (r.type === 'have-item') {
    const { amount, ...item } = r.item;
    const o = { type: 'have-item', item: writeItemStack(item) };
    const held = heldOr(amount, requirementItemBounds, 1);
    if (held > 1) o.amount = held;
    return o;
  }
  return { type: 'free' };
}

export function defaultRequirement(type) {
  if (type === 'items') return { type, items: [{ item: 'COBBLESTONE', amount: 16 }] };
  if (type === 'money') return { type, amount: 100 };
  if (type === 'have-item') return { type, item: { item: 'IRON_PICKAXE' } };
  return { type: 'free' };
}

function readQuest(m) {
  const label = typeof m['reward-label'] === 'string' && m['reward-label'].trim() !== '' ? m['reward-label'] : '';
  return {
    id: isNum(m.id) ? m.id : 0,
    title: present(m.title) ? String(m.title) : '~',
    description: Array.isArray(m.description) ? m.description.map((x) => (present(x) ? String(x) : '~')) : [],
    requirement: readQuestRequirement(m.requirement),
    rewards: parseRewards(m.rewards),
    rewardLabel: label,
    extra: others(m, QUEST_KEYS),
  };
}

function writeQuest(q) {
  const o = { ...clone(q.extra), id: q.id, title: q.title, description: [...q.description], requirement: writeQuestRequirement(q.requirement), rewards: writeRewards(q.rewards) };
  if (q.rewardLabel) o['reward-label'] = q.rewardLabel;
  return o;
}

function readCategory(id, m, globalLook) {
  const after = isMapping(m.after) && typeof m.after.category === 'string' && isNum(m.after.quest) ? { category: m.after.category, quest: m.after.quest } : null;
  const unlock = present(m['requires-unlock']) && String(m['requires-unlock']).trim() !== '' ? String(m['requires-unlock']).trim().toLowerCase() : null;
  return {
    id,
    name: present(m.name) ? String(m.name) : id,
    icon: present(m.icon) ? readItemStack(m.icon) : { item: 'BOOK' },
    description: present(m.description) ? String(m.description) : '',
    glow: present(m.glow) ? m.glow === true : m['main-path'] === true,
    sequential: m.sequential === true,
    after,
    requiresUnlock: unlock,
    pageLayout: readLayout(m['page-layout']),
    quests: readEntryList(m.quests, readQuest, QUEST),
    look: present(m.look) ? readLook(m.look, globalLook) : null,
    extra: others(m, CATEGORY_KEYS),
  };
}

function writeCategory(c) {
  const o = {
    ...clone(c.extra),
    name: c.name,
    icon: writeItemStack(c.icon),
    description: c.description,
    glow: c.glow,
    sequential: c.sequential,
    after: c.after ? { category: c.after.category, quest: c.after.quest } : null,
    'requires-unlock': c.requiresUnlock ?? null,
  };
  if (c.look) o.look = writeLook(c.look);
  o['page-layout'] = writeLayout(c.pageLayout);
  o.quests = writeEntryList(c.quests, writeQuest, QUEST);
  return o;
}

export const emptyQuestsFile = () => ({ settings: defaultQuestLook(), mainMenu: [], titles: {}, categories: [], extra: {} });

export function parseQuestsYaml(text) {
  const root = loadMappingDoc(text);
  const settings = readLook(root.settings, defaultQuestLook());
  const menu = isMapping(root['main-menu']) ? root['main-menu'] : {};
  const titles = Object.fromEntries(Object.entries(isMapping(root.titles) ? root.titles : {}).map(([k, v]) => [k, present(v) ? String(v) : '']));
  const all = readEntryMap(root.categories, (id, m) => readCategory(id, m, settings), CATEGORY);
  const order = Array.isArray(root['category-order']) ? root['category-order'].map(String) : [];
  const first = [];
  for (const id of order) {
    const c = all.find((x) => x.id === id);
    if (c && !first.includes(c)) first.push(c);
  }
  const categories = [...first, ...all.filter((c) => !first.includes(c))];
  return withRaw({ settings, mainMenu: readLayout(menu.layout), titles, categories, extra: others(root, TOP_KEYS) }, root, ROOT);
}

export function questsToYaml(file) {
  const written = {
    ...clone(file.extra),
    settings: writeLook(file.settings),
    'main-menu': { layout: writeLayout(file.mainMenu) },
    'category-order': file.categories.map((c) => c.id),
    titles: { ...file.titles },
    categories: writeEntryMap(file.categories, writeCategory, CATEGORY),
  };
  return writtenOver(file, written, ROOT);
}

// Bounded before questsToYaml, whose copies of the kept keys would write out every alias.
export const serializeQuestsYaml = (file) => boundedWrite(file, (f) => headedYaml(questsHeader, questsToYaml(f), 'quests.yml'), 'quests.yml');

export const effectiveLook = (file, category) => category?.look ?? file.settings;

export function readQuestSounds(file) {
  const s = isMapping(file.settings.extra.sounds) ? file.settings.extra.sounds : {};
  return {
    complete: typeof s.complete === 'string' ? s.complete : defaultQuestSounds.complete,
    deny: typeof s.deny === 'string' ? s.deny : defaultQuestSounds.deny,
  };
}

export const writeQuestSounds = (file, sounds) => ({
  ...file,
  settings: { ...file.settings, extra: { ...file.settings.extra, sounds: { ...section(file.settings.extra, 'sounds'), complete: sounds.complete, deny: sounds.deny } } },
});

export const newQuest = (id) => ({
  id,
  title: `Zadanie ${id}`,
  description: [],
  requirement: defaultRequirement('items'),
  rewards: [{ type: 'money', value: '100', amount: 1, silent: false, fallback: [] }],
  rewardLabel: '',
  extra: {},
});

export const nextQuestId = (category) => category.quests.reduce((m, q) => Math.max(m, q.id), 0) + 1;

export function addCategory(file, id, name) {
  const g = file.settings;
  const look = { filler: clone(g.filler), icons: clone(g.icons), buttons: clone(g.buttons), extra: {} };
  const pageLayout = [...[20, 21, 22, 23, 24].map((slot) => ({ slot, role: 'QUEST_SLOT' })), { slot: 49, role: 'NAV_BACK' }];
  const category = { id, name, icon: { item: 'BOOK' }, description: '', glow: false, sequential: false, after: null, requiresUnlock: null, pageLayout, quests: [newQuest(1)], look, extra: {} };
  return { ...file, categories: [...file.categories, category] };
}

export const removeCategory = (file, id) => ({
  ...file,
  categories: file.categories.filter((c) => c.id !== id).map((c) => (c.after?.category === id ? { ...c, after: null } : c)),
});

export function validateQuests(file) {
  const out = [];
  const places = file.mainMenu.filter((s) => s.role === 'CATEGORY_SLOT').length;
  if (places < file.categories.length) out.push(`Menu główne ma ${places} miejsc na kategorie, a kategorii jest ${file.categories.length} - nadmiarowe nie będą widoczne.`);
  for (const c of file.categories) {
    if (!c.quests.length) out.push(`Kategoria „${c.id}” nie ma zadań (w grze: „W budowie”).`);
    if (!c.pageLayout.some((s) => s.role === 'QUEST_SLOT')) out.push(`Kategoria „${c.id}” nie ma na stronie żadnego miejsca na zadanie.`);
    if (c.after) {
      const target = file.categories.find((x) => x.id === c.after.category);
      if (!target) out.push(`Kategoria „${c.id}” odblokowuje się po nieistniejącej kategorii „${c.after.category}”.`);
      else if (!target.quests.some((q) => q.id === c.after.quest))
        out.push(`Kategoria „${c.id}” odblokowuje się po zadaniu #${c.after.quest} z „${c.after.category}”, a takiego zadania nie ma.`);
    }
    const seen = new Set();
    for (const q of c.quests) {
      if (seen.has(q.id)) out.push(`W kategorii „${c.id}” numer zadania #${q.id} się powtarza.`);
      seen.add(q.id);
      if (!q.rewards.length) out.push(`Zadanie #${q.id} w „${c.id}” nie daje żadnej nagrody.`);
      if (q.requirement.type === 'items' && !q.requirement.items.length) out.push(`Zadanie #${q.id} w „${c.id}” wymaga przedmiotów, ale lista jest pusta.`);
    }
  }
  return out;
}

export const { parseFile: parseQuestsTemplateFile, isTemplate: isQuestsTemplate } = singleFileTemplate('quests.yml', (text) => parseQuestsYaml(text));

export function parseProgressYaml(text) {
  const doc = recordDoc(text);
  if (!isMapping(doc.players)) return [];
  const list = Object.entries(doc.players).map(([uuid, v]) => {
    const m = isMapping(v) ? v : {};
    const done = Object.fromEntries(
      Object.entries(isMapping(m.done) ? m.done : {})
        .filter(([, l]) => Array.isArray(l))
        .map(([k, l]) => [k, l.filter(isNum)]),
    );
    return { uuid, name: present(m.name) ? String(m.name) : '', done };
  });
  const total = (p) => Object.values(p.done).reduce((s, l) => s + l.length, 0);
  return list.map((p, i) => [p, i]).sort((a, b) => total(b[0]) - total(a[0]) || a[1] - b[1]).map(([p]) => p);
}
