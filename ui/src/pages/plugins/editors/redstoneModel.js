// The redstone plugin's items: cables, drone and golem stations, the planter and the chest
// linker, written line by line.
import { notAMapping } from '../framework/formEditor.js';
import { idProblem, isPlainId } from '../framework/values.js';
import { isMapping } from '../framework/yamlIo.js';
import { joinLines, keyLine, textLine, textListLines, valueLine } from '../framework/yamlLines.js';
import { expectedTypeText } from '../framework/readAsDefaults.js';

export const redstoneKinds = [
  ['CABLE', 'CABLE - kabel przesyłowy (łącze danych, Stacja↔Sadzarka/skrzynka)'],
  ['STATION', 'STATION - stacja drona: sadzenie (redstone + kabel do sadzarki)'],
  ['HARVESTER', 'HARVESTER - stacja zbierania (redstone + kabel do skrzynki)'],
  ['GOLEM_STATION', 'GOLEM_STATION - stacja zbiorcza (golem, obok skrzynki połączonej łącznikiem)'],
  ['PLANTER', 'PLANTER - sadzarka (sadzi na polu wskazanym przez drona)'],
  ['CHEST_LINKER', 'CHEST_LINKER - łącznik skrzynek (PPM w dwie skrzynki po kolei)'],
];
const kindIds = new Set(redstoneKinds.map(([k]) => k));

export const newRedstoneItem = () => ({ id: '', kind: 'STATION', material: 'STRING', name: '', lore: [], model: '', glint: false });

const text = (v, fallback) => (v === undefined || v === null ? fallback : String(v));

export function redstoneFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  const items = doc.items;
  if (items === undefined || items === null) return [];
  if (!isMapping(items)) throw notAMapping();
  return Object.entries(items).map(([id, raw]) => {
    const it = isMapping(raw) ? raw : {};
    const lore = it.lore === undefined || it.lore === null ? [] : it.lore;
    if (!Array.isArray(lore)) throw new Error(expectedTypeText(`${id}.lore`, 'list', lore));
    return {
      id,
      kind: kindIds.has(it.kind) ? it.kind : 'CABLE',
      material: text(it.material, 'STONE'),
      name: text(it.name, ''),
      lore: lore.map((l) => (l === null ? '~' : String(l))),
      model: text(it.model, ''),
      glint: it.glint === true,
    };
  });
}

export const redstoneHeader = '# Zarzadzane przez ZUZOZIREROD. Wydawanie: @dajredstone <id> [gracz] [ilosc]. Przeladowanie: @reloadredstone.';

export function writeRedstone(list) {
  const out = [redstoneHeader, 'items:'];
  for (const it of list) {
    out.push(keyLine(2, it.id), valueLine(4, 'kind', it.kind), valueLine(4, 'material', it.material));
    if (it.name.trim() !== '') out.push(textLine(4, 'name', it.name));
    out.push(...textListLines(4, 'lore', it.lore));
    if (it.model.trim() !== '') out.push(textLine(4, 'model', it.model.trim()));
    if (it.glint) out.push(valueLine(4, 'glint', 'true'));
  }
  return joinLines(out);
}

// Ids and materials go into the file unquoted: plain and, for ids, not repeated.
export function redstoneCheck(list) {
  const ids = idProblem(
    list.map((it) => it.id),
    'ID itemu',
  );
  if (ids) return ids;
  const bad = list.find((it) => !isPlainId(it.material));
  return bad ? `Materiał „${bad.material}” w ${bad.id} może mieć tylko litery, cyfry oraz _ - .` : null;
}

export function saveRedstoneItem(list, form, editedId) {
  const id = form.id.trim().toUpperCase();
  if (id === '') return { error: 'Podaj ID itemu (WIELKIMI LITERAMI).' };
  const saved = { ...form, id };
  const at = list.findIndex((it) => it.id === (editedId ?? id));
  return { list: at < 0 ? [...list, saved] : list.map((it, i) => (i === at ? saved : it)) };
}

export const redstoneSummary = (it) => `${it.material}${it.model ? ` · model: ${it.model}` : ''}${it.glint ? ' · blask' : ''}`;
