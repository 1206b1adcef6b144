// The rules of the custom item catalogue page: categories, search, saving an item, checks.
import { idProblem } from '../framework/values.js';
import { pluginTable } from '../framework/pluginFiles.js';
import { isMaterialName, itemFileLabel, itemsFolder } from '../kits/items.js';

export const DEFAULT_FILE = 'my-items.yml';

export const newCustomItem = (file = DEFAULT_FILE) => ({
  id: '',
  file,
  material: 'STONE',
  name: '',
  lore: [],
  model: '',
  glint: false,
  enchants: [],
  unbreakable: false,
});

const byCodeUnit = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
export const itemCategories = (serverFiles, items) => [...new Set([...serverFiles, ...items.map((i) => i.file), DEFAULT_FILE])].sort(byCodeUnit);

export const stripColourCodes = (text) => String(text ?? '').replace(/&#[0-9a-fA-F]{6}/g, '').replace(/&[0-9a-fk-orA-FK-OR]/g, '');

export function itemMatches(item, search) {
  const q = String(search ?? '').trim().toLowerCase();
  if (q === '') return true;
  return item.id.toLowerCase().includes(q) || stripColourCodes(item.name).toLowerCase().includes(q);
}

// With a category: its matches in list order. With all: groups in category order, empty ones left out.
export function listedItems(items, categories, category, search) {
  const hits = items.filter((i) => itemMatches(i, search));
  if (category) return { flat: hits.filter((i) => i.file === category) };
  return {
    groups: categories.map((file) => ({ file, label: itemFileLabel(file), items: hits.filter((i) => i.file === file) })).filter((g) => g.items.length),
  };
}

export const sameEntry = (a, b) => Boolean(a && b) && a.id === b.id && a.file === b.file;

export function cleanFileName(file) {
  let f = String(file ?? '').trim();
  if (f === '') f = DEFAULT_FILE;
  return f.toLowerCase().endsWith('.yml') ? f : `${f}.yml`;
}

// "Zapisz item": {list, item, status} or {error}.
export function saveCustomItem(list, form, edited) {
  const id = form.id.trim().toUpperCase();
  if (id === '') return { error: 'Podaj ID itemu (WIELKIMI LITERAMI).' };
  const item = {
    ...form,
    id,
    file: cleanFileName(form.file),
    enchants: form.enchants.filter((e) => e.name !== '' && e.level >= 1),
  };
  const key = edited ?? item;
  const at = list.findIndex((i) => sameEntry(i, key));
  const next = at < 0 ? [...list, item] : list.map((i, j) => (j === at ? item : i));
  return {
    list: next,
    item,
    status: `Zapisano „${id}" w aplikacji. Kliknij „Wyślij na serwer" u góry, żeby zmiana trafiła na serwer.`,
  };
}

// A category file name stays a plain name inside the items folder.
const FILE = /^[A-Za-z0-9_][A-Za-z0-9_.-]*\.yml$/i;

// The first problem of the items about to be written, or null: file names, ids (plain, not
// repeated within one file) and materials go into the files unquoted.
export function customItemsProblem(items) {
  const bad = items.find((i) => !FILE.test(i.file));
  if (bad) return `Nazwa kategorii „${bad.file}” może mieć tylko litery, cyfry oraz _ - . i kończyć się na .yml.`;
  for (const file of new Set(items.map((i) => i.file))) {
    const problem = idProblem(
      items.filter((i) => i.file === file).map((i) => i.id),
      'ID itemu',
    );
    if (problem) return problem;
  }
  const badMaterial = items.find((i) => !isMaterialName(i.material));
  if (badMaterial) return `Materiał „${badMaterial.material}” w ${badMaterial.id} może mieć tylko wielkie litery, cyfry oraz _.`;
  const badEnchant = items.find((i) => i.enchants.some((e) => !/^[a-z0-9_]+$/.test(e.name) || !Number.isFinite(e.level)));
  if (badEnchant) return `Enchant w ${badEnchant.id} ma niepoprawną nazwę albo poziom.`;
  return null;
}

export const changedLabel = (n) => (n === 0 ? '' : n === 1 ? ` (${n} zmieniona kategoria)` : ` (${n} zmienione kategorie)`);

export function sentStatus(files, reload) {
  const list = files.length ? files.map(itemFileLabel).join(', ') : 'bez zmian';
  let text = `Wysłano na serwer (${list}).`;
  if (reload) text += 'error' in reload ? ` ${reload.error}` : ` Przeładowano (RCON: ${reload.reply === '' ? 'OK' : reload.reply}).`;
  return text;
}

// A preset's items completed with the defaults of a new item.
export const itemsFromPreset = (content) =>
  (Array.isArray(content) ? content : []).map((i) => ({
    ...newCustomItem(),
    ...i,
    file: i?.file ?? DEFAULT_FILE,
    lore: Array.isArray(i?.lore) ? i.lore : [],
    enchants: Array.isArray(i?.enchants) ? i.enchants : [],
  }));

export const loadFailedText = (pluginsPath, err) =>
  `Nie udało się wczytać folderu ${itemsFolder(pluginsPath)} (${err}). Czy na serwerze jest nowa wersja ${pluginTable.core.folder}?`;
