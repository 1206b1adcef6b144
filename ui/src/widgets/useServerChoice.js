// Which server a page shows, following the shell's choice. Once the servers are known (`ready`,
// by default when the list has loaded) the page starts with `pick` ({profiles, activeProfileId})
// → a profile id, or [id, ...more] handed on to `show`, or '' to wait. A choice makes the server
// the active one and calls `show` (id, the profile as known at that moment or null, ...more).
// `chooseFromSelect` and, with `follow`, the shell's server picker changing the active profile
// under the page ask `mayDrop` (reason) first; a "no" to the shell's change puts its picker back.
import { useCallback, useEffect, useRef } from 'react';
import { useProfiles } from '../state/ProfilesContext.jsx';

const yes = () => true;
const activeIfKnown = ({ profiles, activeProfileId }) =>
  activeProfileId && profiles.some((p) => p.id === activeProfileId) ? activeProfileId : '';

export function useServerChoice({ show, pick = activeIfKnown, mayDrop = yes, follow = true, ready }) {
  const { profiles, loading, activeProfileId, setActiveProfileId } = useProfiles();
  // The servers and callbacks of the latest render: a choice made after a question uses them.
  const latest = useRef();
  latest.current = { profiles, show, pick, mayDrop };
  const shown = useRef('');
  const started = useRef(false);

  const choose = useCallback(
    (pid, ...more) => {
      // A choice made before the start stands.
      started.current = true;
      shown.current = pid;
      setActiveProfileId(pid);
      const now = latest.current;
      now.show(pid, now.profiles.find((p) => p.id === pid) ?? null, ...more);
    },
    [setActiveProfileId],
  );

  const canStart = ready ?? !loading;
  useEffect(() => {
    if (started.current || !canStart) return;
    started.current = true;
    const got = latest.current.pick({ profiles, activeProfileId });
    const [pid, ...more] = Array.isArray(got) ? got : [got];
    if (pid) choose(pid, ...more);
  }, [canStart, profiles, activeProfileId, choose]);

  const seenActive = useRef(activeProfileId);
  useEffect(() => {
    if (activeProfileId === seenActive.current) return undefined;
    seenActive.current = activeProfileId;
    if (!follow || !started.current || activeProfileId === shown.current) return undefined;
    const previous = shown.current;
    let current = true;
    Promise.resolve(latest.current.mayDrop('Zmiana serwera')).then((ok) => {
      if (!current) return;
      if (ok) choose(activeProfileId);
      else setActiveProfileId(previous);
    });
    return () => {
      current = false;
    };
  }, [activeProfileId, follow, choose, setActiveProfileId]);

  const chooseFromSelect = useCallback(
    async (pid, ...more) => {
      if (!(await latest.current.mayDrop('Zmiana serwera'))) return false;
      choose(pid, ...more);
      return true;
    },
    [choose],
  );

  return { choose, chooseFromSelect, shown };
}
