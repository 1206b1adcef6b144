// Choosing the server of an editor page: `choose` loads the chosen server and makes it the active
// one; once the profiles are known the active server is chosen, after `onStart`. `chooseFromSelect`
// asks first when `pending` changes would be overwritten.
import { useCallback, useEffect, useRef } from 'react';
import { useProfiles } from '../../../app/ProfilesContext.jsx';
import { ask } from '../../../widgets/ask.jsx';

// The question before a server choice drops unsent edits.
export const SERVER_SWITCH_QUESTION = {
  text: 'Masz niezapisane zmiany w edytorze. Wybranie serwera wczyta stamtąd konfigurację i nadpisze je. Kontynuować?',
  title: 'Niezapisane zmiany',
};
export const askServerSwitch = () => ask(SERVER_SWITCH_QUESTION.text, { title: SERVER_SWITCH_QUESTION.title, kind: 'warning' });

export function useServerChoice({ setProfileId, load, onStart, pending = false }) {
  const { profiles, loading, activeProfileId, setActiveProfileId } = useProfiles();
  const choose = useCallback(
    (pid) => {
      const p = profiles.find((x) => x.id === pid);
      setProfileId(pid);
      setActiveProfileId(pid);
      if (p) load(pid, p.remote_plugins_path);
    },
    [profiles, setProfileId, setActiveProfileId, load],
  );
  const start = useRef();
  start.current = onStart;
  const started = useRef(false);
  useEffect(() => {
    if (started.current || loading) return;
    started.current = true;
    start.current?.();
    if (activeProfileId && profiles.some((p) => p.id === activeProfileId)) choose(activeProfileId);
  }, [loading, activeProfileId, profiles, choose]);

  // After the question the servers known then are used, not those of the render that asked.
  const latest = useRef(choose);
  latest.current = choose;
  const chooseFromSelect = async (pid) => {
    if (pending && !(await askServerSwitch())) return;
    latest.current(pid);
  };
  return { choose, chooseFromSelect };
}
