// The spawners plugin's file: custom spawner types and the economy shared by all spawners.
import { notAMapping } from '../framework/formEditor.js';
import { idProblem, toNumber } from '../framework/values.js';
import { isMapping, section } from '../framework/yamlIo.js';

// Settings keys in writing order with their defaults.
export const spawnerSettings = [
  ['max-poziom', 5],
  ['limit-kolejki', 50],
  ['interwal-sekund-bazowy', 36],
  ['interwal-sekund-na-poziom', -4],
  ['ilosc-na-cykl-bazowa', 4],
  ['ilosc-na-cykl-na-poziom', 1],
  ['limit-spawnerow-na-wyspe', 10],
  ['promien-aktywnosci-gracza', 16],
  ['narzedzie-zbierania', 'STICK'],
];

const defaultTypes = [
  ['COW', 'Krów', 'Krowa'],
  ['SHEEP', 'Owiec', 'Owca'],
  ['PIG', 'Świń', 'Świnia'],
  ['CHICKEN', 'Kur', 'Kura'],
  ['SPIDER', 'Pająków', 'Pająk'],
  ['ZOMBIE', 'Zombie', 'Zombie'],
  ['SKELETON', 'Szkieletów', 'Szkielet'],
  ['CREEPER', 'Creeperów', 'Creeper'],
  ['BREEZE', "Breeze'ów", 'Breeze'],
];

const defaultSettings = () => Object.fromEntries(spawnerSettings);

export const defaultSpawners = () => ({
  types: defaultTypes.map(([id, plural, singular]) => ({ id, entity: id, plural, singular })),
  settings: defaultSettings(),
});

export const newSpawnerType = () => ({ id: '', entity: 'COW', plural: '', singular: '' });

const text = (v, fallback) => (v === undefined || v === null ? fallback : String(v));

export function spawnersFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  const raw = doc.typy;
  if (raw !== undefined && raw !== null && !isMapping(raw)) throw notAMapping();
  const types = Object.entries(raw ?? {}).map(([id, v]) => {
    const t = isMapping(v) ? v : {};
    return { id, entity: text(t.encja, 'COW'), plural: text(t['nazwa-odmieniona'], id), singular: text(t['nazwa-pojedyncza'], id) };
  });
  const s = section(doc, 'ustawienia');
  const settings = Object.fromEntries(
    spawnerSettings.map(([key, d]) => [key, typeof d === 'number' ? toNumber(s[key], d) : text(s[key], d)]),
  );
  return { types, settings };
}

export function spawnersToYaml(m) {
  const typy = {};
  for (const t of m.types) typy[t.id] = { encja: t.entity, 'nazwa-odmieniona': t.plural, 'nazwa-pojedyncza': t.singular };
  return { typy, ustawienia: Object.fromEntries(spawnerSettings.map(([key]) => [key, m.settings[key]])) };
}

// Ids are stored on placed spawners: none blank, none repeated (a repeat would silently
// overwrite the other type).
export function spawnersCheck(m) {
  if (m.types.some((t) => t.id.trim() === '')) return 'Każdy typ musi mieć niepuste ID.';
  return idProblem(
    m.types.map((t) => t.id),
    'ID typu',
  );
}

// "poz.<L>: <interval>s/<amount>szt" for each level up to the maximum.
export function curvePreview(settings) {
  const parts = [];
  const max = Math.min(Math.floor(settings['max-poziom']), 1000);
  for (let level = 1; level <= max; level += 1) {
    const interval = Math.max(1, settings['interwal-sekund-bazowy'] + settings['interwal-sekund-na-poziom'] * level);
    const amount = Math.max(0, settings['ilosc-na-cykl-bazowa'] + settings['ilosc-na-cykl-na-poziom'] * level);
    parts.push(`poz.${level}: ${interval}s/${amount}szt`);
  }
  return parts.join(', ');
}
