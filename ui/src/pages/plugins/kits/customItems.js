// The core plugin's custom items on the server: every items file read, one file written at a time.
import { sftpListDir, sftpReadFile, sftpWriteFile } from '../../../api/commands.js';
import { loadYaml } from '../framework/yamlIo.js';
import { itemsFolder, parseCustomItems, writeItemsFile } from './items.js';

export async function readCustomItems(profileId, pluginsPath) {
  const folder = itemsFolder(pluginsPath);
  const entries = await sftpListDir(profileId, folder);
  const files = entries
    .filter((e) => !e.is_dir && e.name.toLowerCase().endsWith('.yml'))
    .map((e) => e.name)
    .sort();
  const texts = await Promise.all(files.map((f) => sftpReadFile(profileId, `${folder}/${f}`)));
  const items = files.flatMap((f, i) => (texts[i].trim() ? parseCustomItems(loadYaml(texts[i]), f) : []));
  return { files, items };
}

export async function writeCustomItems(profileId, pluginsPath, items, fileNames) {
  const folder = itemsFolder(pluginsPath);
  for (const f of fileNames) await sftpWriteFile(profileId, `${folder}/${f}`, writeItemsFile(items.filter((i) => i.file === f)));
}
