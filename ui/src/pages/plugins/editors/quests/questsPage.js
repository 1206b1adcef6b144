// What the quests page does that needs no React: loading and sending, the summaries, the layout
// cells and moves, the list of changes, the progress resets and the template names.
import { langFilePath } from '../../kits/langFile.js';
import { plPlural } from '../../kits/rewards.js';
import { editedTextFields } from '../../kits/settingsChanges.js';
import { guiRoleMaterials } from '../../kits/items.js';
import { playerNameOk } from '../../framework/consoleArgs.js';
import { consoleNameOk, stripColourCodes } from '../../kits/workbenchModel.js';
import { coreConfigPath, loadWorkbenchFiles, sendWorkbenchFiles } from '../workbenchFiles.js';
import { questTemplates } from './questTemplates.js';
import { questsLang } from './questsLang.js';
import { defaultQuestSounds, effectiveLook, parseQuestsYaml, readQuestSounds, serializeQuestsYaml, writeQuestSounds } from './questsModel.js';

export const missingQuestsText = 'Na serwerze nie ma jeszcze questów - pokazano domyślne. Kliknij „Wyślij na serwer”, żeby je tam zapisać.';
export const questsSentText = 'Wysłano na serwer. Questy na serwerze wczytane od nowa - zmiany już działają.';

export const questsCopyText = (copy) => `${serializeQuestsYaml(copy.data)}\n${JSON.stringify(copy.texts)}`;
export const questFiles = (folder, language) => ({ quests: `${folder}/quests.yml`, lang: langFilePath(folder, language), progress: `${folder}/progress.yml` });
export { coreConfigPath };

export const loadQuests = ({ readCore, read, folder }) =>
  loadWorkbenchFiles({
    readCore,
    read,
    langPath: (language) => questFiles(folder, language).lang,
    mainPath: `${folder}/quests.yml`,
    lang: questsLang,
    parse: parseQuestsYaml,
    write: serializeQuestsYaml,
    fallback: () => parseQuestsYaml(questTemplates()[1].template['quests.yml']),
    missingText: missingQuestsText,
  });

export const sendQuests = ({ copy, server, language, folder, read, write, rcon, readBack }) =>
  sendWorkbenchFiles({
    copy,
    server,
    language,
    lang: questsLang,
    mainPath: `${folder}/quests.yml`,
    mainText: serializeQuestsYaml(copy.data),
    langPath: questFiles(folder, language).lang,
    read,
    write,
    rcon,
    readBack,
    reload: '@quests reload',
    okText: questsSentText,
  });

export const questsWarningsQuestion = (warnings) => `Uwaga:\n${warnings.map((w) => `- ${w}`).join('\n')}\n\nWysłać mimo to?`;

export function materialTitle(stack) {
  if (stack?.custom) return stack.custom;
  return String(stack?.item || 'STONE')
    .toLowerCase()
    .split('_')
    .map((w) => (w ? w[0].toUpperCase() + w.slice(1) : w))
    .join(' ');
}

export function requirementSummary(r) {
  if (r.type === 'money') return `Wymaga: ${r.amount}$`;
  if (r.type === 'have-item') return `Wymaga: posiadania ${r.item.amount ?? 1}x ${materialTitle(r.item)} (zostaje przy Tobie)`;
  if (r.type === 'items') return `Wymaga: ${r.items.map((i) => `${i.amount ?? 1}x ${materialTitle(i)}`).join(', ')}`;
  return 'Wymaga: nic - kliknij, żeby odebrać!';
}

export const requirementTypes = [
  ['items', 'Przynieś przedmioty (zabiera je)'],
  ['free', 'Za darmo (kliknij i odbierz)'],
  ['money', 'Zapłać pieniądze'],
  ['have-item', 'Pokaż przedmiot (zostaje u gracza)'],
];

// A category's own look after one change: a copy of its effective look with the change applied.
export function withOwnLook(file, category, change) {
  const base = effectiveLook(file, category);
  const copy = JSON.parse(JSON.stringify({ filler: base.filler, icons: base.icons, buttons: base.buttons, extra: base.extra }));
  return { ...category, look: change(copy) };
}

export const layoutRoles = {
  menu: [['CATEGORY_SLOT', 'Miejsce na kategorię']],
  page: [
    ['QUEST_SLOT', 'Miejsce na zadanie'],
    ['NAV_BACK', 'Przycisk: powrót'],
    ['NAV_PREV', 'Przycisk: poprzednia strona'],
    ['NAV_NEXT', 'Przycisk: następna strona'],
  ],
};
const navLabels = { NAV_PREV: 'Wstecz', NAV_BACK: 'Powrót', NAV_NEXT: 'Dalej' };

// The cells of a layout: places filled in list order, backgrounds, buttons; a later entry on one slot wins.
export function layoutCells(file, layout, kind, category, selectedFiller) {
  const look = kind === 'page' ? effectiveLook(file, category) : file.settings;
  const content = {};
  let next = 0;
  for (const s of layout) {
    if (s.role === 'CATEGORY_SLOT') {
      const c = file.categories[next++];
      content[s.slot] = c
        ? { label: stripColourCodes(c.name) || c.id, kind: 'category', material: c.icon.custom ? undefined : c.icon.item }
        : { label: '(wolne)', kind: 'category', dim: true };
    } else if (s.role === 'QUEST_SLOT') {
      const q = category?.quests[next++];
      content[s.slot] = q
        ? { label: `#${q.id}`, sublabel: stripColourCodes(q.title), kind: 'quest', material: look.icons.available.item }
        : { label: '(wolne)', kind: 'quest', material: look.icons.available.item, dim: true };
    } else if (s.role === 'FILLER') {
      const material = s.item || look.filler.item || 'BLACK_STAINED_GLASS_PANE';
      content[s.slot] = { label: materialTitle({ item: material }), kind: 'item', material, ...(selectedFiller === s.slot ? { highlighted: true } : {}) };
    } else {
      content[s.slot] = { label: navLabels[s.role] ?? s.role, kind: 'nav', material: guiRoleMaterials[s.role] };
    }
  }
  return content;
}

export const moveLayoutSlot = (layout, a, b) => layout.map((s) => (s.slot === a ? { ...s, slot: b } : s.slot === b ? { ...s, slot: a } : s));
export const addLayoutSlot = (layout, slot, role) => [...layout, { slot, role }];
export const removeLayoutSlot = (layout, slot) => layout.filter((s) => s.slot !== slot);

export const completeSounds = [
  ['entity.player.levelup', 'Nowy poziom (domyślny)'],
  ['ui.toast.challenge_complete', 'Ukończone wyzwanie'],
  ['entity.experience_orb.pickup', 'Zebranie doświadczenia'],
  ['block.note_block.chime', 'Dzwonki'],
  ['', 'Cicho'],
];
export const denySounds = [
  ['entity.villager.no', 'Wieśniak kręci głową (domyślny)'],
  ['block.note_block.bass', 'Niski ton'],
  ['entity.item.break', 'Pęknięcie'],
  ['', 'Cicho'],
];
const soundLabel = (list, v) => list.find((s) => s[0] === v)?.[1] ?? v;
export const soundsAreDefault = (s) => s.complete === defaultQuestSounds.complete && s.deny === defaultQuestSounds.deny;

const lookPart = (look) => JSON.stringify([look.filler, look.icons, look.buttons]);

export function questsChanges(server, working) {
  if (!server) return { noServer: true, entries: [] };
  const entries = [];
  const a = server.data;
  const b = working.data;
  if (JSON.stringify([a.categories, a.mainMenu]) !== JSON.stringify([b.categories, b.mainMenu]) || lookPart(a.settings) !== lookPart(b.settings))
    entries.push({ kind: 'file', label: 'Kategorie, zadania lub wygląd menu' });
  const from = readQuestSounds(a);
  const to = readQuestSounds(b);
  for (const [key, label, list] of [
    ['complete', 'Dźwięk: zadanie zdane', completeSounds],
    ['deny', 'Dźwięk: nie da się', denySounds],
  ]) {
    if (from[key] !== to[key])
      entries.push({ kind: 'setting', label, from: soundLabel(list, from[key]), to: soundLabel(list, to[key]), undo: (c) => ({ ...c, data: writeQuestSounds(c.data, { ...readQuestSounds(c.data), [key]: from[key] }) }) });
  }
  for (const f of editedTextFields(questsLang.fields, working.texts, server.texts))
    entries.push({ kind: 'text', label: `Tekst: ${f.label}`, undo: (c) => ({ ...c, texts: { ...c.texts, [f.key]: server.texts[f.key] } }) });
  return { noServer: false, entries };
}

// Progress: the reset command of a player (and one category), or null when the nick is unsafe.
export const resetCommand = (name, categoryId) => {
  if (!playerNameOk(name) || (categoryId !== undefined && !consoleNameOk(categoryId))) return null;
  return categoryId === undefined ? `@quests reset ${name}` : `@quests reset ${name} ${categoryId}`;
};

export const totalDone = (p) => Object.values(p.done).reduce((s, l) => s + l.length, 0);
export const filterPlayers = (list, query) => {
  const q = query.trim().toLowerCase();
  return q ? list.filter((p) => p.name.toLowerCase().includes(q)) : list;
};
export const playersLine = (n, m) => `${n} ${plPlural(n, 'gracz', 'graczy', 'graczy')} z postępem. Wszystkich zadań: ${m}.`;
export const questCountText = (done, m) => `${done} / ${m} ${plPlural(m, 'zadanie', 'zadania', 'zadań')}`;

export function userQuestsTemplateDetail(template) {
  try {
    const f = parseQuestsYaml(template['quests.yml']);
    const n = f.categories.length;
    const m = f.categories.reduce((s, c) => s + c.quests.length, 0);
    return `${n} ${plPlural(n, 'kategoria', 'kategorie', 'kategorii')}, ${m} ${plPlural(m, 'zadanie', 'zadania', 'zadań')}`;
  } catch {
    return '';
  }
}

export const questsTemplateNameFromFile = (fileName) => String(fileName).replace(/\.(txt|json)$/i, '').replace(/ - szablon questow$/, '');
export const questsTemplateFileName = (name) => `${String(name).replace(/[\\/:*?"<>|]+/g, '-')} - szablon questow.txt`;
const two = (n) => String(n).padStart(2, '0');
export const questsTemplateDefaultName = (d, withTime = false) =>
  `Moje questy ${two(d.getDate())}.${two(d.getMonth() + 1)}${withTime ? ` ${two(d.getHours())}:${two(d.getMinutes())}` : ''}`;
