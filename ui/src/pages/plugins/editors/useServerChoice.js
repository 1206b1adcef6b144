// The server choice of the workbench pages: `choose` loads the chosen server's plugins path and
// makes it the active one; once the profiles are known the active server is chosen, after
// `onStart`. `chooseFromSelect` (and, with `follow`, the shell's picker) asks first, through
// `askSwitch`, when `pending` changes would be overwritten.
import { ask } from '../../../widgets/ask.jsx';
import { useServerChoice as useActiveServer } from '../../../widgets/useServerChoice.js';

// The question before a server choice drops unsent edits.
export const SERVER_SWITCH_QUESTION = {
  text: 'Masz niezapisane zmiany w edytorze. Wybranie serwera wczyta stamtąd konfigurację i nadpisze je. Kontynuować?',
  title: 'Niezapisane zmiany',
};
export const askServerSwitch = () => ask(SERVER_SWITCH_QUESTION.text, { title: SERVER_SWITCH_QUESTION.title, kind: 'warning' });

export function useServerChoice({ setProfileId, load, onStart, pending = false, follow = false, askSwitch = askServerSwitch }) {
  const { choose, chooseFromSelect } = useActiveServer({
    show: (pid, p) => {
      setProfileId(pid);
      if (p) load(pid, p.remote_plugins_path);
    },
    pick: ({ profiles, activeProfileId }) => {
      onStart?.();
      return activeProfileId && profiles.some((p) => p.id === activeProfileId) ? activeProfileId : '';
    },
    mayDrop: () => !pending || askSwitch(),
    follow,
  });
  return { choose, chooseFromSelect };
}
