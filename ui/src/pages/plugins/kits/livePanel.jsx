// A panel over files the plugin keeps on the server (placed crates, player progress, offers,
// running events) whose actions are console commands that work at once: reading the files,
// running a command, the note or the console fallback, and the choose/reading/empty lines.
import { useCallback, useEffect, useRef, useState } from 'react';
import { RefreshCw } from 'lucide-react';
import { rconSendCommand, sftpReadFile } from '../../../api/commands.js';
import { errorText } from '../../../widgets/fileLifecycle.js';
import { CommandTip, HelpButton } from './textWidgets.jsx';
import { ConsoleFallback } from './WorkbenchWidgets.jsx';
import { isRefusal, plainReply } from './workbenchModel.js';

// The files read together once a server is chosen and every path is known; a missing or
// unreadable one reads as ''. parse(texts, time) gives the value, `time` being when the read
// ended; a read overtaken by a newer one is dropped. With `tick` (ms) `now` also moves on between
// reads. `parse` should keep its identity: a new one reads again.
export function useServerFiles(profileId, paths, parse, { initial, tick } = {}) {
  const [value, setValue] = useState(initial);
  const [reading, setReading] = useState(false);
  const [done, setDone] = useState(false);
  const [now, setNow] = useState(Date.now);
  const seq = useRef(0);
  const key = JSON.stringify(paths);
  const read = useCallback(async () => {
    const list = JSON.parse(key);
    if (!profileId || list.length === 0 || !list.every(Boolean)) return;
    const n = ++seq.current;
    setReading(true);
    const texts = await Promise.all(
      list.map(async (path) => {
        try {
          return await sftpReadFile(profileId, path);
        } catch {
          return '';
        }
      }),
    );
    if (n !== seq.current) return;
    const time = Date.now();
    setValue(parse(texts, time));
    setNow(time);
    setDone(true);
    setReading(false);
  }, [profileId, key, parse]);
  useEffect(() => {
    setDone(false);
    read();
  }, [read]);
  useEffect(() => {
    if (!tick) return undefined;
    const timer = setInterval(() => setNow(Date.now()), tick);
    return () => clearInterval(timer);
  }, [tick]);
  return { value, setValue, reading, done, read, now };
}

// One list file; a missing or unreadable file reads as an empty list.
export function useServerList(profileId, path, parse) {
  const parseOne = useCallback(([text]) => parse(text), [parse]);
  const { value, setValue, reading, done, read } = useServerFiles(profileId, [path], parseOne, { initial: [] });
  return { list: value, setList: setValue, reading, done, read };
}

export const unsendableNameText = 'Tej nazwy nie da się wysłać komendą - ma spację albo nowy wiersz.';

// run(cmd, refused, ran): no command shows `refused`; a sent one calls ran(serverSuffix, reply)
// unless the plugin's reply turns it down (a red text, or one of `refusals`), which is shown as
// such; a failure shows the command to type in the console. send(cmd, done, refused) is run with
// done(reply) and, by default, the text for a name that cannot go into a command.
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
  const send = (cmd, done, refused = unsendableNameText) => run(cmd, refused, (_, reply) => done(reply));
  return { note, setNote, failed, turnedDown, run, send };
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

// The note of the last live command, the plugin's refusal, or the command to type in the console.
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

// The same as a status line and a warning card with the command; `fallbackText` follows its title.
export function LiveStatusNotes({ note, failed, turnedDown, fallbackText }) {
  return (
    <>
      {note && <p className="status">{note}</p>}
      <TurnedDownNote text={turnedDown} />
      <ConsoleFallback command={failed?.cmd} text={fallbackText} />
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
