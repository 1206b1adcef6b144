// Rules of a form editor that need no React: the file path, the start profile and the
// defaults message.
import { isMissingFileError } from './values.js';
import { isEmptyYaml, loadYaml, namingRefusal, yamlErrorText } from './yamlIo.js';
import { pluginDir, pluginFolder } from './pluginFiles.js';

export const filePath = (profile, folderName, file) =>
  profile ? `${pluginFolder(profile.remote_plugins_path, folderName)}/${file}` : '';

// The path field's hint of an editor over one file of `plugin` (an id).
export const pathHint = ({ plugin, file }) => `${pluginDir('/plugins', plugin)}/${file}`;

// The profile a form editor starts with, or '' to wait for the user.
export function startProfile({ profiles, activeProfileId, lastUsed, onlyProfile }) {
  const known = (id) => Boolean(id) && profiles.some((p) => p.id === id);
  if (known(activeProfileId)) return activeProfileId;
  if (lastUsed && known(lastUsed.profileId)) return lastUsed.profileId;
  if (onlyProfile && profiles.length === 1) return profiles[0].id;
  return '';
}

export const defaultsWrittenText = (reload) =>
  `Na serwerze nie było jeszcze ustawień - wgrano domyślne. Serwer użyje ich po /${reload} albo restarcie.`;

// The page of a file that is not on the server yet: what the owner can do there.
export const missingFileText = (path) =>
  `Na serwerze nie ma jeszcze pliku ${path}. Edytor pokazuje ustawienia początkowe: zmień, co chcesz, i kliknij „Wyślij na serwer” - plik (i jego folder) powstanie przy wysłaniu.`;

// What a read gives the editor: {kind: 'model', model} for a file with a document;
// {kind: 'defaults'} when the file is missing or holds no document and the editor writes its
// defaults; any other failure, a YAML error or a value that does not fit is thrown, so the
// caller shows it and writes nothing.
// With `emptyReads`, a file without a document reads as an empty mapping and is not rewritten.
// `path` names the file in a YAML error.
export async function readForm(read, { fromYaml, writeDefaults, emptyReads = false, path }) {
  let text;
  try {
    text = await read();
  } catch (err) {
    if (writeDefaults && isMissingFileError(err)) return { kind: 'defaults' };
    throw err;
  }
  if (isEmptyYaml(text)) {
    if (writeDefaults && !emptyReads) return { kind: 'defaults' };
    return { kind: 'model', model: fromYaml({}) };
  }
  let doc;
  try {
    doc = loadYaml(text, path === undefined ? undefined : String(path).split('/').pop());
  } catch (err) {
    if (err?.name === 'YAMLException' && path !== undefined) throw new Error(yamlErrorText(path, err));
    throw err;
  }
  return { kind: 'model', model: fromYaml(doc) };
}

// Thrown when a document is not a mapping the editor can read.
export function notAMapping() {
  return new Error('Plik nie zawiera mapy YAML, której oczekuje ten edytor - nic nie zapisano.');
}

export { fileReadAsDefaults, fileTextKeeping, formEditorText, formReadAsDefaults, keepUnknownKeys, ownFormText } from '../../../kits/keepKeys.js';

// The text `make()` gives for the file at `path`; a refusal of its size names that file.
export const formFileText = (make, path) => namingRefusal(make, String(path).split('/').pop());
