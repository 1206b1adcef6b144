// The crates plugin's files: crates.yml read and written, placed.yml read, the built-in
// setups, the template file and the computations on prizes and ids.
import { parseRewards, writeRewards } from '../../kits/rewards.js';
import { singleFileTemplate } from '../../framework/userTemplates.js';
import { isMapping, loadMappingDoc } from '../../framework/yamlIo.js';
import { withRaw, writtenOver } from '../../framework/keptKeys.js';
import { headedYaml, itemStackShape as ITEM, readEntryList, readEntryMap, readItemStack, recordDoc, slugId, stripColourCodes, writeEntryList, writeEntryMap, writeItemStack } from '../../kits/workbenchModel.js';

export { consoleNameOk, readItemStack, slugId, stripColourCodes, writeItemStack } from '../../kits/workbenchModel.js';

export const defaultCrateAnimation = Object.freeze({
  enabled: true,
  speed: 'normal',
  background: 'BLACK_STAINED_GLASS_PANE',
  pointer: 'YELLOW_STAINED_GLASS_PANE',
  tickSound: 'ui.button.click',
  winSound: 'entity.player.levelup',
});

export const cratesHeader = '# Skrzynki - zarządzane przez aplikację (komentarze nie są zachowywane). Po zmianach: /@crate reload.';

const isNum = (v) => typeof v === 'number' && Number.isFinite(v);
const asText = (v, fallback) => (v === undefined || v === null ? fallback : String(v));
const textList = (v) => (Array.isArray(v) ? v.map((x) => (x === null || x === undefined ? '' : String(x))) : []);
// The keys the editor models at each level; any other key is written back where it was.
const ANIMATION = { enabled: 1, speed: 1, background: 1, pointer: 1, 'tick-sound': 1, 'win-sound': 1 };
const ROOT = { settings: { 'hologram-height': 1, 'placed-block-from-item': 1, animation: ANIMATION }, keys: 1, crates: 1 };
const KEY = { name: 1, item: ITEM, lore: 1 };
const CRATE = { name: 1, item: ITEM, lore: 1, keys: 1, hologram: 1, 'hologram-enabled': 1, prizes: 1 };
const PRIZE = { name: 1, icon: ITEM, weight: 1, announce: 1, rewards: 1 };

export const emptyCratesFile = () => ({
  settings: { hologramHeight: 0.6, placedBlockFromItem: true, animation: { ...defaultCrateAnimation } },
  keys: [],
  crates: [],
});

const readPrize = (m) => ({
  name: asText(m.name, 'Prize'),
  icon: readItemStack(m.icon),
  weight: isNum(m.weight) ? m.weight : 1,
  announce: m.announce === true,
  rewards: parseRewards(m.rewards),
});

const readKey = (id, k) => ({ id, name: asText(k.name, id), lore: textList(k.lore), item: readItemStack(k.item) });

const readCrate = (id, c) => ({
  id,
  name: asText(c.name, id),
  lore: textList(c.lore),
  item: readItemStack(c.item),
  keys: textList(c.keys),
  prizes: readEntryList(c.prizes, readPrize, PRIZE),
  hologram: textList(c.hologram),
  hologramEnabled: c['hologram-enabled'] !== false,
});

export function parseCratesYaml(text) {
  const root = loadMappingDoc(text);
  const s = isMapping(root.settings) ? root.settings : {};
  const a = isMapping(s.animation) ? s.animation : {};
  const textOr = (v, d) => (typeof v === 'string' ? v : d);
  const animation = {
    enabled: a.enabled !== false,
    speed: a.speed === 'fast' || a.speed === 'slow' ? a.speed : 'normal',
    background: textOr(a.background, defaultCrateAnimation.background),
    pointer: textOr(a.pointer, defaultCrateAnimation.pointer),
    tickSound: textOr(a['tick-sound'], defaultCrateAnimation.tickSound),
    winSound: textOr(a['win-sound'], defaultCrateAnimation.winSound),
  };
  const file = {
    settings: { hologramHeight: isNum(s['hologram-height']) ? s['hologram-height'] : 0.6, placedBlockFromItem: s['placed-block-from-item'] !== false, animation },
    keys: readEntryMap(root.keys, readKey, KEY),
    crates: readEntryMap(root.crates, readCrate, CRATE),
  };
  return withRaw(file, root, ROOT);
}

function writeKey(k) {
  const o = { name: k.name, item: writeItemStack(k.item) };
  if (k.lore.length) o.lore = [...k.lore];
  return o;
}

function writePrize(p) {
  const o = { name: p.name, icon: writeItemStack(p.icon), weight: p.weight };
  if (p.announce) o.announce = true;
  o.rewards = writeRewards(p.rewards);
  return o;
}

function writeCrate(c) {
  const o = { name: c.name, item: writeItemStack(c.item) };
  if (c.lore.length) o.lore = [...c.lore];
  o.keys = [...c.keys];
  if (c.hologram.length) o.hologram = [...c.hologram];
  if (c.hologramEnabled === false) o['hologram-enabled'] = false;
  o.prizes = writeEntryList(c.prizes, writePrize, PRIZE);
  return o;
}

export function cratesToYaml(file) {
  const { settings, keys, crates } = file;
  const an = settings.animation;
  return writtenOver(file, {
    settings: {
      'hologram-height': settings.hologramHeight,
      'placed-block-from-item': settings.placedBlockFromItem,
      animation: { enabled: an.enabled, speed: an.speed, background: an.background, pointer: an.pointer, 'tick-sound': an.tickSound, 'win-sound': an.winSound },
    },
    keys: writeEntryMap(keys, writeKey, KEY),
    crates: writeEntryMap(crates, writeCrate, CRATE),
  }, ROOT);
}

export const serializeCratesYaml = (file) => headedYaml(cratesHeader, cratesToYaml(file), 'crates.yml');

// Chances, once-in-N and percent texts.
const totalWeight = (prizes) => prizes.reduce((s, p) => s + Math.max(0, p.weight), 0);

export function prizeChance(crate, prize) {
  const total = totalWeight(crate.prizes);
  return total > 0 ? (Math.max(0, prize.weight) * 100) / total : 0;
}

export const openingsPerHit = (percent) => (percent > 0 ? Math.max(1, Math.round(100 / percent)) : null);

export function rebalancePrizeWeights(prizes, index, percent) {
  const n = prizes.length;
  if (n <= 1) return prizes.map((p) => ({ ...p, weight: 10000 }));
  const target = Math.min(100 - 0.01 * (n - 1), Math.max(0.01, percent));
  const others = prizes.reduce((s, p, i) => (i === index ? s : s + Math.max(0, p.weight)), 0);
  const rest = (100 - target) * 100;
  return prizes.map((p, i) => {
    if (i === index) return { ...p, weight: Math.max(1, Math.round(target * 100)) };
    const share = others > 0 ? Math.max(0, p.weight) / others : 1 / (n - 1);
    return { ...p, weight: Math.max(1, Math.round(share * rest)) };
  });
}

export function formatPercent(number) {
  const r = Math.floor(number * 100 + 0.5 + 1e-9) / 100;
  return String(Number(r.toFixed(2))).replace('.', ',');
}

export function validateCrates(file) {
  const keyIds = new Set(file.keys.map((k) => k.id));
  const out = [];
  for (const c of file.crates) {
    if (!c.prizes.length) out.push(`Skrzynka „${c.id}” nie ma żadnej wygranej.`);
    if (!c.keys.some((k) => keyIds.has(k))) out.push(`Skrzynki „${c.id}” nie otwiera żaden klucz.`);
    c.prizes.forEach((p, i) => {
      if (!p.rewards.length) out.push(`Wygrana ${i + 1} w „${c.id}” nic nie daje graczowi.`);
    });
  }
  return out;
}

export const newPrize = () => ({
  name: '&fNowa wygrana',
  icon: { item: 'DIAMOND' },
  weight: 10,
  announce: false,
  rewards: [{ type: 'item', value: 'DIAMOND', amount: 1, silent: false, fallback: [] }],
});

export const crateLore = Object.freeze(['&7Prawy klik z kluczem - otwórz.', '&7Lewy klik - zobacz nagrody.']);

export function addCrate(file, id, name) {
  const keyId = `${id}_key`;
  const keys = file.keys.some((k) => k.id === keyId)
    ? file.keys
    : [...file.keys, { id: keyId, name: `&e&lKlucz: ${name}`, lore: [`&7Otwiera: ${name}`], item: { item: 'TRIPWIRE_HOOK' } }];
  const crate = { id, name: `&6&l${name}`, lore: [...crateLore], item: { item: 'CHEST' }, keys: [keyId], prizes: [newPrize()], hologram: [], hologramEnabled: true };
  return { ...file, keys, crates: [...file.crates, crate] };
}

export const newKey = (file, name) => ({ id: slugId(name, file.keys.map((k) => k.id)), name: `&e&l${name}`, lore: [], item: { item: 'TRIPWIRE_HOOK' } });

// True when removing crate `id` also takes its own key "<id>_key".
export function crateOwnKeyGoes(file, id) {
  const keyId = `${id}_key`;
  return file.keys.some((k) => k.id === keyId) && !file.crates.some((c) => c.id !== id && c.keys.includes(keyId));
}

export function removeCrate(file, id) {
  const keyGoes = crateOwnKeyGoes(file, id);
  return {
    ...file,
    crates: file.crates.filter((c) => c.id !== id),
    keys: keyGoes ? file.keys.filter((k) => k.id !== `${id}_key`) : file.keys,
  };
}

export const removeKey = (file, id) => ({
  ...file,
  keys: file.keys.filter((k) => k.id !== id),
  crates: file.crates.map((c) => (c.keys.includes(id) ? { ...c, keys: c.keys.filter((k) => k !== id) } : c)),
});


export const defaultHologram = (crate, language) => [
  crate.name,
  language === 'pl' ? '&7Prawy klik z kluczem &8• &7Lewy klik: nagrody' : '&7Right-click with a key &8• &7Left-click: rewards',
];

export const { parseFile: parseCratesTemplateFile, isTemplate: isCratesTemplate } = singleFileTemplate('crates.yml', (text) => parseCratesYaml(text));

export function parsePlacedYaml(text) {
  const doc = recordDoc(text);
  if (!Array.isArray(doc.placed)) return [];
  return doc.placed
    .filter((p) => isMapping(p) && p.crate != null && p.world != null && isNum(p.x) && isNum(p.y) && isNum(p.z))
    .map((p) => ({ crate: String(p.crate), world: String(p.world), x: p.x, y: p.y, z: p.z }));
}

// The id of the template that the working data matches, or null.
export function currentCratesTemplate(file, lastChosen, builtIns, userTemplates) {
  const text = serializeCratesYaml(file);
  const same = (t) => {
    try {
      return serializeCratesYaml(parseCratesYaml(t['crates.yml'])) === text;
    } catch {
      return false;
    }
  };
  const all = [...builtIns.map((b) => [b.id, b.template]), ...userTemplates.map((u) => [`user:${u.id}`, u.template])];
  const last = all.find(([id]) => id === lastChosen);
  if (last && same(last[1])) return last[0];
  return all.find(([, t]) => same(t))?.[0] ?? null;
}

