// The islands editor's two files, loaded, checked and sent together as one model
// {guiContent: the window layout, config: the island settings}; that model is also a preset.
import { fileReadAsDefaults, fileTextKeeping, readForm } from '../framework/formEditor.js';
import { filesReadAsDefaultsText } from '../framework/readAsDefaults.js';
import { partly } from '../../../widgets/outcome.js';
import { idProblem } from '../framework/values.js';
import { dumpYaml } from '../framework/yamlIo.js';
import { islandConfigFromYaml, islandConfigToYaml, defaultIslandConfig } from './islandsConfigModel.js';
import { defaultIslandGui, islandGuiFromYaml, islandGuiToYaml } from './islandsGuiModel.js';

export const islandsGuiFile = 'wyspy-gui.yml';
export const islandsConfigFile = 'wyspy-config.yml';
// The settings file lies next to the layout file.
export const configPathOf = (guiPath) => String(guiPath).replace(/[^/]*$/, islandsConfigFile);

export const writeIslandGui = (m) => dumpYaml(islandGuiToYaml(m));
export const writeIslandConfig = (m) => dumpYaml(islandConfigToYaml(m));

export const guiDefaultsNote = 'na serwerze nie było jeszcze menu wysp - wgrano domyślne';
export const configDefaultsNote = 'na serwerze nie było jeszcze ustawień wysp - wgrano domyślne';
export const islandsSentText = 'Wysłano układ GUI i konfigurację na serwer.';
const notesText = (notes, reload) => `${notes.join('; ')}. Serwer użyje ich po /${reload} albo restarcie.`;

const files = [
  ['guiContent', (p) => p, islandGuiFromYaml, defaultIslandGui, writeIslandGui, guiDefaultsNote, islandGuiToYaml],
  ['config', configPathOf, islandConfigFromYaml, defaultIslandConfig, writeIslandConfig, configDefaultsNote, islandConfigToYaml],
];

// Reads the layout, then the settings (read(path) -> text, write(path, text)). Only a missing
// file gets its default written; a file without a document reads as empty and stays; any other
// failure, a YAML error or a failed write ends the load with its error.
export async function loadIslandFiles(guiPath, { read, write, reload }) {
  const model = {};
  const notes = [];
  const readAs = [];
  for (const [key, pathOf, fromYaml, defaults, serialize, note, toYaml] of files) {
    const path = pathOf(guiPath);
    let text = '';
    const got = await readForm(async () => (text = await read(path)), { fromYaml, writeDefaults: true, emptyReads: true, path });
    if (got.kind === 'model') {
      model[key] = got.model;
      readAs.push([path.split('/').pop(), fileReadAsDefaults(text, { fromYaml, toYaml })]);
    } else {
      model[key] = defaults();
      await write(path, serialize(model[key]));
      notes.push(note);
    }
  }
  const warning = filesReadAsDefaultsText(readAs);
  const said = notes.length ? notesText(notes, reload) : null;
  if (warning) return { model, status: partly(said ? `${said} ${warning}` : warning) };
  return said ? { model, status: said } : { model };
}

// Writes both files at once; waits for both and fails with the first error. `loaded` (path ->
// text as read) keeps the keys of each file that the editor does not model.
export async function sendIslandFiles(guiPath, model, write, loaded = {}) {
  const results = await Promise.allSettled(
    files.map(([key, pathOf, fromYaml, , , , toYaml]) => write(pathOf(guiPath), fileTextKeeping(loaded[pathOf(guiPath)], model[key], { fromYaml, toYaml }))),
  );
  const failed = results.find((r) => r.status === 'rejected');
  if (failed) throw failed.reason;
}

// The problem that keeps the files from being sent, or null: the block names are the keys of
// the block values mapping.
export const islandsCheck = (model) => idProblem(model.config.blockValues.map(([m]) => m), 'Blok');
