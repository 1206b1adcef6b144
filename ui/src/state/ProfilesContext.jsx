import { createContext, useCallback, useContext, useEffect, useMemo, useState } from 'react';
import { listProfiles } from '../api/commands.js';
import { storageGet, storageSet } from './storage.js';

const KEY = 'gantrix.activeProfileId';
const ProfilesContext = createContext(null);

export function ProfilesProvider({ children }) {
  const [profiles, setProfiles] = useState([]);
  const [loading, setLoading] = useState(true);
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
    refresh().catch(() => {});
  }, [refresh]);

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
