// Names, sizes, versions and the send targets of the schematics page.

const PL = { ą: 'a', ć: 'c', ę: 'e', ł: 'l', ń: 'n', ó: 'o', ś: 's', ź: 'z', ż: 'z' };

export function toFileName(name) {
  const s = String(name ?? '').toLowerCase().replace(/[ąćęłńóśźż]/g, (c) => PL[c])
    .replace(/[^a-z0-9._-]+/g, '_').replace(/^_+|_+$/g, '');
  return s || 'budowla';
}

export const stripStructureExt = (name) => name.replace(/\.(schem|nbt|schematic)$/i, '');
export const isStructureFileName = (name) => /\.(nbt|schem|schematic)$/.test(name.toLowerCase());
export const isEditableFileName = (name) => /\.(schem|nbt)$/i.test(name);

export function sizeText(bytes) {
  return bytes < 1024 ? `${bytes} B` : `${(bytes / 1024).toFixed(1)} KB`;
}

const OLD = /^1\.([0-9]|1[0-2])(\.|$)/;
export function offeredVersions(list) {
  return (list || []).filter((v) => v.version_type === 'release' && !OLD.test(v.id)).map((v) => v.id);
}

export function chooseVersion(stored, offered) {
  return stored && offered.includes(stored) ? stored : offered[0] ?? null;
}

export const DEFAULT_DATA_VERSION = 3953;

export function bytesToBase64(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 32768) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
  return btoa(s);
}

export function base64ToBytes(text) {
  const s = atob(text);
  const out = new Uint8Array(s.length);
  for (let i = 0; i < s.length; i++) out[i] = s.charCodeAt(i);
  return out;
}

export function thumbnailSize(width, height) {
  const k = Math.min(1, 240 / width);
  return [Math.round(width * k), Math.round(height * k)];
}

export const formatOfPath = (path) => (/\.nbt$/i.test(path) ? 'nbt' : 'schem');

// ---- sending ---------------------------------------------------------------------------------------

export const SEND_TARGETS = [
  { id: 'worldedit', title: 'WorldEdit', hint: '//schem load + //paste' },
  { id: 'fawe', title: 'FastAsyncWorldEdit', hint: '//schem load + //paste' },
  { id: 'structure', title: 'Struktura z gry (.nbt)', hint: '/place template, bloki struktury' },
  { id: 'custom', title: 'Własna ścieżka', hint: 'np. folder wysp pluginu' },
];

export const NO_PLUGIN_WARNING = 'Nie widzę WorldEdit ani FAWE w pluginach tego serwera - plik trafi na miejsce, ale do wklejenia potrzebny jest jeden z nich.';

export const cleanWorld = (text) => text.replace(/[^A-Za-z0-9_-]/g, '');

export function pluginsRoot(profile) {
  return String(profile?.remote_plugins_path ?? '').replace(/\/+$/, '');
}

export function remotePathFor(target, profile, file, world, custom) {
  const plugins = pluginsRoot(profile);
  if (target === 'worldedit') return `${plugins}/WorldEdit/schematics/${file}.schem`;
  if (target === 'fawe') return `${plugins}/FastAsyncWorldEdit/schematics/${file}.schem`;
  if (target === 'structure') return `${plugins.replace(/\/plugins$/, '')}/${world}/generated/minecraft/structures/${file}.nbt`;
  return custom;
}

export const sendFormat = (target, path) => (target === 'structure' || (target === 'custom' && /\.nbt$/i.test(path)) ? 'nbt' : 'schem');

export function canSend({ sending, profile, path, target }) {
  if (sending || !profile || !path) return false;
  return target !== 'custom' || /\.(schem|nbt)$/i.test(path);
}

export function gameCommands(target, file) {
  if (target === 'structure') return [`/place template minecraft:${file}`];
  if (target === 'worldedit' || target === 'fawe') return [`//schem load ${file}`, '//paste -a'];
  return [];
}

// The plugin found in a listing of the plugins folder: {target, present}.
export function detectPlugin(entries) {
  const dirs = new Set((entries || []).filter((e) => e.is_dir).map((e) => e.name));
  if (dirs.has('FastAsyncWorldEdit')) return { target: 'fawe', present: 'fawe' };
  if (dirs.has('WorldEdit')) return { target: 'worldedit', present: 'worldedit' };
  return { target: null, present: 'none' };
}

export function parentPath(path) {
  if (!path || path === '/') return null;
  const p = path.replace(/\/+$/, '');
  const i = p.lastIndexOf('/');
  return i <= 0 ? '/' : p.slice(0, i);
}

export const pathName = (path) => {
  const last = String(path).replace(/\\/g, '/').split('/').pop();
  return last || 'budowla';
};

// ---- reading progress ------------------------------------------------------------------------------

export const READ_PROGRESS_DELAY = 500;
export const readProgressText = (fraction) => (fraction === null ? 'Wczytuję budowlę...' : `Wczytuję budowlę... ${Math.floor(fraction * 100)}%`);

// Shows the progress of a read through `show(text)` once it has taken `delay` ms; `report(fraction)`
// hears how far it is, `stop()` ends it (clearing the text when it was shown).
export function readProgress(show, delay = READ_PROGRESS_DELAY) {
  let fraction = null;
  let shown = false;
  const timer = setTimeout(() => {
    shown = true;
    show(readProgressText(fraction));
  }, delay);
  return {
    report(f) {
      fraction = f;
      if (shown) show(readProgressText(f));
    },
    stop() {
      clearTimeout(timer);
      if (shown) show('');
    },
  };
}
