// Sending a chosen set of embedded jars to one server, one after another.
import { pluginLabel } from '../../kits/plugins.js';

export const jarSizeText = (bytes) => `${Math.round(bytes / 1024)} KB`;

// The selected ids in list order.
export const selectedInOrder = (jars, selected) => jars.map((j) => j.id).filter((id) => selected.has(id));

export const uploadErrorText = (id, err) => `Błąd przy "${pluginLabel(id)}": ${err}`;

export const deploySuccessText = (ok, total) =>
  `Wysłano ${ok}/${total} plugin(ów) do folderu plugins/ na serwerze. Zrestartuj serwer (albo /reload), żeby je załadował.`;

// Uploads each id in turn. onStatus(id, 'ok' | 'error') and onMessage(text) report progress;
// a failure does not stop the rest. Answers the number of successes.
export async function sendJars(ids, upload, { onStatus, onMessage }) {
  let ok = 0;
  for (const id of ids) {
    try {
      await upload(id);
      ok += 1;
      onStatus(id, 'ok');
    } catch (err) {
      onStatus(id, 'error');
      onMessage(uploadErrorText(id, err));
    }
  }
  return ok;
}
