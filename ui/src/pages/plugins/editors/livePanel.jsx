// A panel over a list file the plugin keeps on the server (placed crates, player progress) whose
// actions are console commands that work at once: reading the list, running a command, the
// note or the console fallback, and the choose/reading/empty lines.
import { useCallback, useEffect, useRef, useState } from 'react';
import { RefreshCw } from 'lucide-react';
import { rconSendCommand, sftpReadFile } from '../../../api/commands.js';
import { errorText } from '../../../widgets/fileLifecycle.js';
import { CommandTip, HelpButton } from '../kits/textWidgets.jsx';
import { isRefusal, plainReply } from '../kits/workbenchModel.js';

// A missing or unreadable file reads as an empty list.
export function useServerList(profileId, path, parse) {
  const [list, setList] = useState([]);
  const [reading, setReading] = useState(false);
  const [done, setDone] = useState(false);
  const seq = useRef(0);
  const read = useCallback(async () => {
    if (!profileId || !path) return;
    const n = ++seq.current;
    setReading(true);
    let text = '';
    try {
      text = await sftpReadFile(profileId, path);
    } catch {
      text = '';
    }
    if (n !== seq.current) return;
    setList(parse(text));
    setDone(true);
    setReading(false);
  }, [profileId, path, parse]);
  useEffect(() => {
    setDone(false);
    read();
  }, [read]);
  return { list, setList, reading, done, read };
}

// run(cmd, refused, ran): no command shows `refused`; a sent one calls ran(serverSuffix, reply)
// unless the plugin's reply turns it down (a red text, or one of `refusals`), which is shown as
// such; a failure shows the command to type in the console.
export function useLiveCommand(profileId, refusals = []) {
  const [note, setNote] = useState(null);
  const [failed, setFailed] = useState(null);
  const [turnedDown, setTurnedDown] = useState(null);
  const run = async (cmd, refused, ran) => {
    setFailed(null);
    setTurnedDown(null);
    if (!cmd) {
      setNote(refused);
      return;
    }
    try {
      const reply = String((await rconSendCommand(profileId, cmd)) ?? '').trim();
      if (isRefusal(reply, refusals)) {
        setNote(null);
        setTurnedDown(plainReply(reply));
        return;
      }
      ran(reply ? ` Serwer: ${reply}` : '', reply);
    } catch (err) {
      setNote(null);
      setFailed({ cmd, error: errorText(err) });
    }
  };
  return { note, setNote, failed, turnedDown, run };
}

// The plugin's own answer when it did not do what a live command asked.
export const TurnedDownNote = ({ text }) => (text ? <p className="ci-fail-box">Serwer nie wykonał komendy: {text}</p> : null);

export function LivePanelHead({ title, helpId, onHelp, refreshTitle, disabled, onRefresh }) {
  return (
    <h3 className="row">
      {title} <HelpButton id={helpId} title={title} onClick={onHelp} />
      <span className="ci-spacer" />
      <button type="button" disabled={disabled} title={refreshTitle} onClick={onRefresh}>
        <RefreshCw size={16} /> Odśwież
      </button>
    </h3>
  );
}

export function LiveCommandNotes({ note, failed, turnedDown }) {
  return (
    <>
      {note && <p className="ci-note">{note}</p>}
      <TurnedDownNote text={turnedDown} />
      {failed && (
        <div className="ci-fail-box">
          <strong>Aplikacja nie może wysłać komendy</strong> - serwer jest wyłączony albo nie pozwala aplikacji wysyłać komend. Wpisz ją w konsoli serwera:
          <CommandTip cmd={failed.cmd} what="skopiuj i wklej w konsoli" />
          <span className="small muted">{failed.error}</span>
        </div>
      )}
    </>
  );
}

// The list once a server is chosen and its file read; before that the waiting lines.
export function LiveListBody({ profileId, done, empty, emptyText, children }) {
  if (!profileId) return <p className="muted">Wybierz serwer u góry.</p>;
  if (!done) return <p className="muted">Wczytuję...</p>;
  if (empty) return <p className="muted">{emptyText}</p>;
  return children;
}
