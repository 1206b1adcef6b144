// The core plugin's custom item catalogue: the items folder on the server, one YAML file per
// category, read whole and written one file at a time. Shared by the plugin editors and the
// resource-pack page.
import { sftpListDir, sftpReadFile } from '../api/commands.js';
import { writeServerText } from './serverIo.js';
import { pluginDir } from './plugins.js';
import { fileReadAsDefaults, fileTextKeeping } from './keepKeys.js';
import { filesReadAsDefaultsText } from './readAsDefaults.js';
import { loadYaml, quoteText } from './yamlIo.js';
import { heldOr } from './heldNumber.js';

// An enchantment's level as the game keeps it.
export const enchantLevelBounds = Object.freeze({ min: 1, max: 255, whole: true });

export const itemsFolder = (pluginsPath) => `${pluginDir(pluginsPath, 'core')}/items`;

export function parseCustomItems(doc, file) {
  const items = doc && typeof doc === 'object' && doc.items && typeof doc.items === 'object' ? doc.items : {};
  return Object.entries(items).map(([id, v]) => {
    const o = v && typeof v === 'object' ? v : {};
    const enchants = [];
    if (o.enchants && typeof o.enchants === 'object') {
      for (const [name, level] of Object.entries(o.enchants)) {
        const n = Number(level);
        if (Number.isFinite(n) && n >= 1) enchants.push({ name: name.toLowerCase(), level: n });
      }
    }
    return {
      id,
      file,
      material: o.material == null ? 'STONE' : String(o.material),
      name: o.name == null ? '' : String(o.name),
      lore: Array.isArray(o.lore) ? o.lore.map((l) => (l === null ? '~' : String(l))) : [],
      model: o.model == null ? '' : String(o.model),
      glint: o.glint === true,
      enchants,
      unbreakable: o.unbreakable === true,
    };
  });
}

export function writeItemsFile(items) {
  const lines = [
    '# Katalog itemów - zarządzany przez aplikację (komentarze nie są zachowywane).',
    '# Wydawanie: /@dajcustom <id> [gracz] [ilość]. Przeładowanie: /@reloadcustomitems.',
  ];
  if (!items.length) lines.push('items: {}');
  else {
    lines.push('items:');
    for (const it of items) {
      lines.push(`  ${it.id}:`, `    material: ${it.material}`);
      if (it.name.trim()) lines.push(`    name: ${quoteText(it.name)}`);
      if (it.lore.length) lines.push('    lore:', ...it.lore.map((l) => `      - ${quoteText(l)}`));
      if (it.model.trim()) lines.push(`    model: ${quoteText(it.model.trim())}`);
      if (it.glint) lines.push('    glint: true');
      if (it.enchants.length) lines.push('    enchants:', ...it.enchants.map((e) => `      ${e.name.toLowerCase()}: ${heldOr(e.level, enchantLevelBounds, 1)}`));
      if (it.unbreakable) lines.push('    unbreakable: true');
    }
  }
  return `${lines.join('\n')}\n`;
}

export function duplicateItemIds(items) {
  const first = new Map();
  const dup = [];
  for (const it of items) {
    const k = it.id.toLowerCase();
    if (!first.has(k)) first.set(k, it.id);
    else if (!dup.includes(first.get(k))) dup.push(first.get(k));
  }
  return dup;
}

export function changedItemFiles(items, saved) {
  const files = [...new Set([...items.map((i) => i.file), ...saved.map((i) => i.file)])];
  const text = (list, f) => writeItemsFile(list.filter((i) => i.file === f));
  return files.filter((f) => text(items, f) !== text(saved, f));
}

const fileLabels = { 'my-items.yml': 'Moje itemy', 'fishing.yml': 'Łowienie', 'quests.yml': 'Questy', 'examples.yml': 'Przykłady' };
export function itemFileLabel(file) {
  const hit = fileLabels[String(file).toLowerCase()];
  if (hit) return hit;
  const base = String(file).replace(/\.yml$/, '');
  return base.charAt(0).toUpperCase() + base.slice(1);
}

export async function readCustomItems(profileId, pluginsPath) {
  const folder = itemsFolder(pluginsPath);
  const entries = await sftpListDir(profileId, folder);
  const files = entries
    .filter((e) => !e.is_dir && e.name.toLowerCase().endsWith('.yml'))
    .map((e) => e.name)
    .sort();
  const texts = await Promise.all(files.map((f) => sftpReadFile(profileId, `${folder}/${f}`)));
  const items = files.flatMap((f, i) => (texts[i].trim() ? parseCustomItems(loadYaml(texts[i]), f) : []));
  return { files, items, texts: Object.fromEntries(files.map((f, i) => [f, texts[i]])) };
}

const fileSettings = (f) => ({ fromYaml: (doc) => parseCustomItems(doc, f), writeText: writeItemsFile });

// The warning over the values of the item files (file name -> text as read) read as defaults, or null.
export const customItemsReadAsDefaults = (texts) =>
  filesReadAsDefaultsText(Object.entries(texts).map(([f, text]) => [f, fileReadAsDefaults(text, fileSettings(f))]));

// `loaded` (file name -> text as read) keeps the keys of each file that the catalogue does not model.
export async function writeCustomItems(profileId, pluginsPath, items, fileNames, loaded = {}) {
  const folder = itemsFolder(pluginsPath);
  for (const f of fileNames) {
    const text = fileTextKeeping(loaded[f], items.filter((i) => i.file === f), fileSettings(f));
    await writeServerText(profileId, `${folder}/${f}`, text);
  }
}
