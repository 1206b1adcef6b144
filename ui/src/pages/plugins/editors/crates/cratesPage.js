// What the crates page does that needs no React: loading and sending the files, the window
// previews, the list of changes, the placed-crate command and the small input rules.
import { fillPlaceholders } from '../../framework/pluginFiles.js';
import { coreConfigPath, loadWorkbenchFiles, sendWorkbenchFiles } from '../workbenchFiles.js';
import { langFilePath } from '../../kits/langFile.js';
import { plPlural } from '../../kits/rewards.js';
import { editedTextFields } from '../../kits/settingsChanges.js';
import { crateTemplates } from './crateTemplates.js';
import { cratesLang } from './cratesLang.js';
import { consoleNameOk, defaultCrateAnimation, formatPercent, parseCratesYaml, prizeChance, serializeCratesYaml, stripColourCodes } from './cratesModel.js';

export const missingCratesText = 'Na serwerze nie ma jeszcze skrzynek - pokazano gotowe. Kliknij „Wyślij na serwer”, żeby je tam zapisać.';
export const sentOkText = 'Wysłano na serwer. Skrzynki na serwerze wczytane od nowa - zmiany już działają.';

export const copyText = (copy) => `${serializeCratesYaml(copy.data)}\n${JSON.stringify(copy.texts)}`;

export const crateFiles = (folder, language) => ({
  crates: `${folder}/crates.yml`,
  lang: langFilePath(folder, language),
  placed: `${folder}/placed.yml`,
});

export { coreConfigPath };

export const loadCrates = ({ readCore, read, folder }) =>
  loadWorkbenchFiles({
    readCore,
    read,
    langPath: (language) => crateFiles(folder, language).lang,
    mainPath: `${folder}/crates.yml`,
    lang: cratesLang,
    parse: parseCratesYaml,
    write: serializeCratesYaml,
    fallback: () => parseCratesYaml(crateTemplates()[0].template['crates.yml']),
    missingText: missingCratesText,
  });

// Sends the saved copy; crates.yml goes first, then the language file, then the reloads.
export const sendCrates = ({ copy, server, language, folder, read, write, rcon, readBack }) =>
  sendWorkbenchFiles({
    copy,
    server,
    language,
    lang: cratesLang,
    mainPath: `${folder}/crates.yml`,
    mainText: serializeCratesYaml(copy.data),
    langPath: crateFiles(folder, language).lang,
    read,
    write,
    rcon,
    readBack,
    reload: '@crate reload',
    okText: sentOkText,
  });

export const sendWarningsQuestion = (warnings) => `Uwaga:\n${warnings.map((w) => `- ${w}`).join('\n')}\n\nPlugin pominie te elementy. Wysłać mimo to?`;

// The rewards window: one slot per prize, at most 54.
export function rewardsWindow(crate, texts) {
  const name = crate.name || crate.id;
  const shown = crate.prizes.slice(0, 54);
  const content = {};
  shown.forEach((p, i) => {
    const chance = formatPercent(prizeChance(crate, p));
    content[i] = { label: `${stripColourCodes(p.name)} - szansa ${chance}%`, kind: 'item', material: p.icon.custom ? undefined : p.icon.item, sublabel: `${chance}%` };
  });
  return {
    title: fillPlaceholders(texts['crate.preview-title'] ?? '', { crate: name }),
    size: Math.min(54, Math.max(9, 9 * Math.ceil(crate.prizes.length / 9))),
    content,
    overflow: crate.prizes.length > 54,
  };
}

// The opening window: background, two arrows and a sample row of prizes.
export function rouletteWindow(crate, animation, texts) {
  const content = {};
  for (let i = 0; i < 27; i++) content[i] = { label: 'Tło', kind: 'filler', blank: true, material: animation.background };
  content[4] = { label: 'Strzałka nad wygraną', kind: 'nav', material: animation.pointer };
  content[22] = { label: 'Strzałka pod wygraną', kind: 'nav', material: animation.pointer };
  const n = crate.prizes.length;
  for (let k = 0; k < 9; k++) {
    const p = crate.prizes[(3 * k + 1) % Math.max(1, n)];
    if (!p) continue;
    const name = stripColourCodes(p.name);
    content[9 + k] = {
      kind: 'item',
      material: p.icon.custom ? undefined : p.icon.item,
      label: k === 4 ? `Wygrana (przykład): ${name}` : `${name} (przewija się)`,
      ...(k === 4 ? { highlighted: true } : {}),
    };
  }
  return { title: fillPlaceholders(texts['crate.opening-title'] ?? '', { crate: crate.name || crate.id }), content };
}

export const speedChoices = [
  ['fast', 'Szybka', 'około 1 sekundy'],
  ['normal', 'Normalna', 'około 2 sekund'],
  ['slow', 'Wolna', 'około 3-4 sekund, więcej napięcia'],
];
export const tickSounds = [
  ['ui.button.click', 'Klik (domyślny)'],
  ['block.note_block.hat', 'Stuknięcie'],
  ['block.note_block.pling', 'Pling'],
  ['block.wooden_button.click_on', 'Drewniany przycisk'],
  ['', 'Cicho'],
];
export const winSounds = [
  ['entity.player.levelup', 'Nowy poziom (domyślny)'],
  ['ui.toast.challenge_complete', 'Ukończone wyzwanie'],
  ['entity.firework_rocket.twinkle', 'Fajerwerk'],
  ['item.totem.use', 'Totem'],
  ['', 'Cicho'],
];

const speedLabel = (v) => speedChoices.find((s) => s[0] === v)?.[1] ?? v;
const sound = (v) => (v === '' ? 'cicho' : v);
const yesNo = (v) => (v ? 'tak' : 'nie');

// One row per setting, in the order of the list of changes: label, section, how to show a
// value, how to read it and how to put the server's value back.
const settingRows = [
  ['Blok jak przedmiot', 'placed', yesNo, (s) => s.placedBlockFromItem, (s, v) => ({ ...s, placedBlockFromItem: v })],
  ['Wysokość napisu', 'placed', String, (s) => s.hologramHeight, (s, v) => ({ ...s, hologramHeight: v })],
  ...[
    ['Ruletka', (v) => (v ? 'włączona' : 'wyłączona'), 'enabled'],
    ['Szybkość', speedLabel, 'speed'],
    ['Tło okna', String, 'background'],
    ['Strzałki', String, 'pointer'],
    ['Dźwięk przewijania', sound, 'tickSound'],
    ['Dźwięk wygranej', sound, 'winSound'],
  ].map(([label, show, key]) => [label, 'animation', show, (s) => s.animation[key], (s, v) => ({ ...s, animation: { ...s.animation, [key]: v } })]),
];

// The list of changes between the server copy and the working copy.
export function cratesChanges(server, working) {
  if (!server) return { noServer: true, entries: [] };
  const entries = [];
  if (JSON.stringify([server.data.crates, server.data.keys]) !== JSON.stringify([working.data.crates, working.data.keys]))
    entries.push({ kind: 'crates', label: 'Skrzynki, nagrody lub klucze' });
  for (const [label, sectionId, show, get, set] of settingRows) {
    const from = get(server.data.settings);
    const to = get(working.data.settings);
    if (from !== to) entries.push({ kind: 'setting', label, section: sectionId, from: show(from), to: show(to), undo: (copy) => ({ ...copy, data: { ...copy.data, settings: set(copy.data.settings, from) } }) });
  }
  for (const f of editedTextFields(cratesLang.fields, working.texts, server.texts))
    entries.push({ kind: 'text', label: `Tekst: ${f.label}`, undo: (copy) => ({ ...copy, texts: { ...copy.texts, [f.key]: server.texts[f.key] } }) });
  return { noServer: false, entries };
}

export const animationIsDefault = (a) => Object.keys(defaultCrateAnimation).every((k) => a[k] === defaultCrateAnimation[k]);

export const settingsSummary = (s) => ({
  placed: s.placedBlockFromItem ? 'blok jak przedmiot' : 'blok bez zmian',
  animation: s.animation.enabled ? `ruletka, ${speedLabel(s.animation.speed).toLowerCase()}` : 'bez animacji',
  texts: 'wszystko, co skrzynki piszą graczom',
});

// The typed height: clamped to 0..5, 0 for an empty or broken entry.
export function heightFromInput(text) {
  const n = Number(String(text).trim().replace(',', '.'));
  if (String(text).trim() === '' || !Number.isFinite(n)) return 0;
  return Math.min(5, Math.max(0, n));
}
export const heightHint = (h) => `Napis wisi ${String(h).replace('.', ',')} bloku nad górą skrzynki (domyślnie 0,6)`;

// A committed percent text: a finite number above 0, or null to put the shown value back.
export function percentFromInput(text) {
  const t = String(text).replace(',', '.').replace('%', '').trim();
  if (t === '') return null;
  const n = Number(t);
  return Number.isFinite(n) && n > 0 ? n : null;
}

export function chanceHint(crate, index, openings) {
  if (crate.prizes.length === 1) return 'To jedyna nagroda w tej skrzynce, więc zawsze wypada (100%).';
  if (openings === null) return 'Ta nagroda ma wagę 0 - nigdy nie wypada. Wpisz szansę, żeby zaczęła wypadać.';
  if (openings === 1) return 'Wypada prawie przy każdym otwarciu.';
  return `Średnio raz na ${openings} ${plPlural(openings, 'otwarcie', 'otwarcia', 'otwarć')}. Pozostałe nagrody dopasują się same do 100%.`;
}

// The command that takes a placed crate down, or null when the world name could not be sent safely.
export const placedRemoveCommand = (p) =>
  consoleNameOk(p.world) && [p.x, p.y, p.z].every(Number.isFinite) ? `@crate remove ${p.world} ${p.x} ${p.y} ${p.z}` : null;

export const crateCount = (n) => `${n} ${plPlural(n, 'skrzynka', 'skrzynki', 'skrzynek')}`;

export function userTemplateDetail(template) {
  try {
    return crateCount(parseCratesYaml(template['crates.yml']).crates.length);
  } catch {
    return '';
  }
}

export const templateNameFromFile = (fileName) => String(fileName).replace(/\.(txt|json)$/i, '').replace(/ - szablon skrzynek$/, '');
export const templateFileName = (name) => `${String(name).replace(/[\\/:*?"<>|]+/g, '-')} - szablon skrzynek.txt`;

const two = (n) => String(n).padStart(2, '0');
export const templateDefaultName = (d, withTime = false) =>
  `Moje skrzynki ${two(d.getDate())}.${two(d.getMonth() + 1)}${withTime ? ` ${two(d.getHours())}:${two(d.getMinutes())}` : ''}`;
