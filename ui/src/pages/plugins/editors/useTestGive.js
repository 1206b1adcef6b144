// Giving an item to a player over RCON for a test, and the texture packs for model files.
import { useCallback, useState } from 'react';
import { listTexturePacks, rconSendCommand } from '../../../api/commands.js';
import { rconStatusText } from '../../../widgets/fileLifecycle.js';
import { useLoadOnMount } from '../../../widgets/useLoadOnMount.js';
import { failed } from '../../../widgets/outcome.js';

// Sends `command` with busy on; the reply or the error goes to the status line.
export function useRconGive(editor) {
  const { profileId, setStatus, track } = editor;
  return useCallback(
    (command) => {
      setStatus(null);
      return track(async () => {
        try {
          setStatus(rconStatusText({ reply: String((await rconSendCommand(profileId, command)) ?? '') }));
        } catch (err) {
          setStatus(failed(err));
        }
      });
    },
    [profileId, setStatus, track],
  );
}

// The texture packs, read once when the page opens.
export function useTexturePacks() {
  const [packs, setPacks] = useState([]);
  useLoadOnMount([listTexturePacks, (list) => setPacks(Array.isArray(list) ? list : [])]);
  return packs;
}
