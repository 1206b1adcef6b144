import { invoke, listen } from './bridge.js';

// null when no newer release exists, else {rid, currentVersion, version, date, body, rawJson}.
export const check = () => invoke('plugin:updater|check', {});

// onEvent gets {event: 'Started'|'Progress'|'Finished', data}; on success the program ends.
export async function downloadAndInstall(update, onEvent) {
  const channel = `gantrix://updater/${update.rid}`;
  const unlisten = await listen(channel, onEvent);
  try {
    return await invoke('plugin:updater|download_and_install', { rid: update.rid, onEvent: channel });
  } finally {
    await Promise.resolve(unlisten()).catch(() => {});
  }
}
