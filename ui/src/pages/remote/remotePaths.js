// Path rules and texts of the server file browser.

// The folder above `path`, with "/" as the only separator; "/" when nothing is left.
export function parentFolder(path) {
  const trimmed = String(path).replace(/\/+$/, '');
  const cut = trimmed.lastIndexOf('/');
  const before = cut < 0 ? '' : trimmed.slice(0, cut);
  return before || '/';
}

// The page goes up only from a folder below the root.
export const pageParentFolder = (path) => (!path || path === '/' ? null : parentFolder(path));

// The first server and folder the page shows: an explicit navigation state, else the
// active profile at its plugins folder, else the last used place of a known profile.
export function startChoice({ navState, profiles, activeProfileId, lastUsed }) {
  if (navState && typeof navState.profileId === 'string' && navState.profileId) {
    return { profileId: navState.profileId, path: typeof navState.path === 'string' ? navState.path : '' };
  }
  const known = (id) => profiles.some((p) => p.id === id);
  if (activeProfileId && known(activeProfileId)) return { profileId: activeProfileId, path: '' };
  if (lastUsed && known(lastUsed.profileId)) return { profileId: lastUsed.profileId, path: lastUsed.remotePath };
  return null;
}

export const presetScope = (profileId, path) => `${profileId}:${path}`;

export const sentText = 'Wysłano na serwer.';

// The status after a successful write; `reload` is absent when no command was sent.
export function sendStatusText(reload) {
  if (!reload) return sentText;
  if ('error' in reload) {
    return `${sentText} Uwaga: przeładowanie nie powiodło się (${reload.error}) - zmiany są zapisane, ale serwer może jeszcze pokazywać stare dane do ręcznego "Wyślij RCON".`;
  }
  return `${sentText} Przeładowano (RCON: ${reload.reply === '' ? 'OK' : reload.reply}).`;
}

export function rconStatusText(result) {
  if ('error' in result) return result.error;
  return `RCON: ${result.reply === '' ? '(brak odpowiedzi)' : result.reply}`;
}

export const revertedText = 'Przywrócono stan z serwera - lokalne zmiany odrzucone.';
export const presetSavedText = (name) => `Zapisano preset lokalnie jako „${name}" (nie wysłano na serwer).`;
export const presetLoadedText = (name) =>
  `Wczytano preset „${name}" do edycji - kliknij "Wyślij na serwer", żeby go opublikować.`;

// The question before unsent edits of `path` are dropped.
export const dropEditsQuestion = (path, reason) =>
  `Plik ${path} ma niewysłane zmiany.\n${reason} odrzuci je.`;
