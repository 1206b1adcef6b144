import { createContext, useCallback, useContext, useEffect, useMemo, useState } from 'react';
import { listProfiles } from '../api/commands.js';
import { storageGet, storageSet } from './storage.js';

const KEY = 'gantrix.activeProfileId';
const ProfilesContext = createContext(null);

// The list the entry page asked for before the interface's script ran (`beginEarlyProfiles`): a
// provider that mounts once it has answered starts with it instead of asking again. It serves the
// first mount only.
let early = null;

export function beginEarlyProfiles() {
  if (!early) {
    const sent = globalThis.window?.__gantrixProfiles;
    if (!sent) return Promise.resolve();
    delete globalThis.window.__gantrixProfiles;
    const record = { settled: false, profiles: null };
    record.promise = sent.then(
      (list) => Object.assign(record, { settled: true, profiles: Array.isArray(list) ? list : null }),
      () => Object.assign(record, { settled: true }),
    );
    early = record;
  }
  return early.promise;
}

export function ProfilesProvider({ children }) {
  // Read, not taken, while rendering (a strict render runs this twice); the mount lets it go.
  const [first] = useState(() => (early?.settled ? early.profiles : null));
  const [profiles, setProfiles] = useState(() => first ?? []);
  const [loading, setLoading] = useState(first === null);
  const [activeProfileId, setActive] = useState(() => storageGet(KEY) ?? '');

  const refresh = useCallback(async () => {
    setLoading(true);
    try {
      setProfiles(await listProfiles());
    } finally {
      setLoading(false);
    }
  }, []);

  const setActiveProfileId = useCallback((id) => {
    setActive(id);
    storageSet(KEY, id);
  }, []);

  useEffect(() => {
    early = null;
    if (first === null) refresh().catch(() => {});
  }, [first, refresh]);

  const value = useMemo(
    () => ({ profiles, loading, refresh, activeProfileId, setActiveProfileId }),
    [profiles, loading, refresh, activeProfileId, setActiveProfileId],
  );
  return <ProfilesContext.Provider value={value}>{children}</ProfilesContext.Provider>;
}

export function useProfiles() {
  const ctx = useContext(ProfilesContext);
  if (!ctx) throw new Error('useProfiles must be used within ProfilesProvider');
  return ctx;
}

export function profileLabel(profile) {
  if (profile.kind === 'Local') return `Ten komputer: ${profile.local_path ?? ''}`;
  return `${profile.sftp_username}@${profile.sftp_host}:${profile.sftp_port}`;
}
