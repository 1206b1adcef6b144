// Path rules of the server file browser: parent folders, where it starts, the presets' scope.
import { parentFolder } from '../../widgets/remoteFolder.js';

export { parentFolder };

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
