// The spawn plugin's three files: the spawn point, the warps and the protected areas, each
// read from its YAML and written line by line.
import { isMissingFileError, idProblem, toNumber } from '../framework/values.js';
import { dumpYaml, isEmptyYaml, isMapping, loadYaml, yamlErrorText } from '../framework/yamlIo.js';
import { boolLine, joinLines, keyLine, numberLine, quoted, valueLine } from '../framework/yamlLines.js';
import { fileReadAsDefaults, fileTextKeeping, notAMapping } from '../framework/formEditor.js';
import { filesReadAsDefaultsText } from '../framework/readAsDefaults.js';

export const spawnFiles = Object.freeze({ spawnPoint: 'spawn.yml', warps: 'warps.yml', areas: 'obszary.yml' });

export const defaultSpawnPoint = () => ({ world: 'world', x: 0, y: 64, z: 0, yaw: 0, pitch: 0 });
export const newWarp = () => ({ name: '', ...defaultSpawnPoint() });
export const newArea = () => ({ name: '', world: 'world', x1: 0, y1: 0, z1: 0, x2: 0, y2: 255, z2: 0, passive: true, hostile: true });
export const defaultSpawnModel = () => ({ spawnPoint: defaultSpawnPoint(), warps: [], areas: [] });

const pointKeys = ['x', 'y', 'z', 'yaw', 'pitch'];
const cornerKeys = ['x1', 'y1', 'z1', 'x2', 'y2', 'z2'];

const worldOf = (v) => (v === null || v === undefined || isMapping(v) || Array.isArray(v) ? 'world' : String(v));
const boolOf = (v, fallback) => (typeof v === 'boolean' ? v : fallback);

function readPoint(node, defaults) {
  const src = isMapping(node) ? node : {};
  const out = { world: worldOf(src.world) };
  for (const k of pointKeys) out[k] = toNumber(src[k], defaults[k]);
  return out;
}

// The document of a file: null for a blank one; a root that is not a mapping is refused.
function rootOf(text) {
  if (isEmptyYaml(text)) return null;
  const doc = loadYaml(text);
  if (doc === null || doc === undefined) return null;
  if (!isMapping(doc)) throw notAMapping();
  return doc;
}

export function parseSpawnPoint(text) {
  return readPoint(rootOf(text), defaultSpawnPoint());
}

export function parseWarps(text) {
  const doc = rootOf(text) ?? {};
  return Object.entries(doc).map(([name, v]) => ({ name, ...readPoint(v, defaultSpawnPoint()) }));
}

// Only a mapping is an area; any other entry (`debug: false`) is not shown and is written back
// as it was.
export function parseAreas(text) {
  const d = newArea();
  return Object.entries(rootOf(text) ?? {}).filter(([, v]) => isMapping(v)).map(([name, src]) => {
    const area = { name, world: worldOf(src.world) };
    for (const k of cornerKeys) area[k] = toNumber(src[k], d[k]);
    area.passive = boolOf(src['moby-pasywne'], true);
    area.hostile = boolOf(src['moby-agresywne'], true);
    return area;
  });
}

// A text written plain when it reads back as itself, quoted otherwise (a colon, "&", "true"...).
export function plainOrQuoted(text) {
  const t = String(text ?? '');
  try {
    const doc = loadYaml(`${t}: ${t}`);
    if (isMapping(doc) && Object.keys(doc).length === 1 && Object.keys(doc)[0] === t && doc[t] === t) return t;
  } catch {
    // not plain
  }
  return quoted(t);
}

const pointLines = (indent, p) => [valueLine(indent, 'world', plainOrQuoted(p.world)), ...pointKeys.map((k) => numberLine(indent, k, p[k]))];

export const writeSpawnPoint = (p) => joinLines(pointLines(0, p));

export const writeWarps = (warps) => joinLines(warps.flatMap((w) => [keyLine(0, plainOrQuoted(w.name)), ...pointLines(2, w)]));

export const writeAreas = (areas) =>
  joinLines(
    areas.flatMap((a) => [
      keyLine(0, plainOrQuoted(a.name)),
      valueLine(2, 'world', plainOrQuoted(a.world)),
      ...cornerKeys.map((k) => numberLine(2, k, a[k])),
      boolLine(2, 'moby-pasywne', a.passive),
      boolLine(2, 'moby-agresywne', a.hostile),
    ]),
  );

export const spawnFileTexts = (m) => ({
  [spawnFiles.spawnPoint]: writeSpawnPoint(m.spawnPoint),
  [spawnFiles.warps]: writeWarps(m.warps),
  [spawnFiles.areas]: writeAreas(m.areas),
});

// The first problem that stops a send, or null: warp and area names must be plain, unique ids.
export function spawnCheck(m) {
  return idProblem(m.warps.map((w) => w.name), 'Nazwa warpu') ?? idProblem(m.areas.map((a) => a.name), 'Nazwa obszaru');
}

const errText = (err) => (err instanceof Error ? err.message : String(err));

// Reads the three files at once. Only a missing file reads as empty; any other failure or a YAML
// error is thrown with the file's name, so nothing is shown as empty and later overwritten.
export async function loadSpawnFiles(read, folder) {
  const texts = await Promise.all(
    Object.values(spawnFiles).map(async (file) => {
      try {
        return await read(`${folder}/${file}`);
      } catch (err) {
        if (isMissingFileError(err)) return '';
        throw new Error(`Nie udało się wczytać ${file}: ${errText(err)} - nic nie zostało zapisane.`);
      }
    }),
  );
  const [point, warps, areas] = texts;
  const parse = (file, fn, text) => {
    try {
      return fn(text ?? '');
    } catch (err) {
      if (err?.name === 'YAMLException') throw new Error(yamlErrorText(`${folder}/${file}`, err));
      throw new Error(`${file}: ${errText(err)}`);
    }
  };
  return {
    spawnPoint: parse(spawnFiles.spawnPoint, parseSpawnPoint, point),
    warps: parse(spawnFiles.warps, parseWarps, warps),
    areas: parse(spawnFiles.areas, parseAreas, areas),
  };
}

// Each file's reader and writer over its part of the model.
const fileParts = [
  [spawnFiles.spawnPoint, 'spawnPoint', parseSpawnPoint, writeSpawnPoint],
  [spawnFiles.warps, 'warps', parseWarps, writeWarps],
  [spawnFiles.areas, 'areas', parseAreas, writeAreas],
];

const partSettings = (parse, writeText) => ({ fromYaml: (doc) => parse(dumpYaml(doc)), writeText });

// The warning over the values of the files (path -> text as read) read as defaults, or null.
export const spawnReadAsDefaults = (folder, loaded) =>
  filesReadAsDefaultsText(fileParts.map(([file, , parse, writeText]) => [file, fileReadAsDefaults(loaded[`${folder}/${file}`], partSettings(parse, writeText))]));

// `loaded` (path -> text as read) keeps the keys of each file that the editor does not model.
export async function sendSpawnFiles(write, folder, m, loaded = {}) {
  await Promise.all(
    fileParts.map(([file, key, parse, writeText]) => {
      const path = `${folder}/${file}`;
      return write(path, fileTextKeeping(loaded[path], m[key], partSettings(parse, writeText)));
    }),
  );
}

export const loadedText = 'Wczytano spawn, warpy i obszary.';
export const spawnSentText = 'Wysłano spawn, warpy i obszary. Zadziałają po restarcie serwera (ten plugin nie ma komendy przeładowania).';
