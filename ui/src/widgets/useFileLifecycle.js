// The life of one server file in a page: reading with late answers ignored, the dirty state,
// the question before unsent edits are dropped, writing then an optional reload over RCON,
// presets and the last-used record.
import { useCallback, useRef, useState } from 'react';
import { rconSendCommand, sftpWriteFile } from '../api/commands.js';
import { useDirtyTracking } from '../state/DirtyContext.jsx';
import { ask } from './ask.jsx';
import { askText } from './askText.jsx';
import {
  dropEditsQuestion,
  errorText,
  presetLoadedText,
  presetSavedText,
  rconStatusText,
  revertedText,
  sendStatusText,
  sentText,
} from './fileLifecycle.js';
import { usePresets, writeLastUsed } from './presets.js';
import { failed, partly } from './outcome.js';

const identity = (v) => v;
const replyText = (reply) => String(reply ?? '');

export function useFileLifecycle({
  editorId,
  serialize = identity,
  presetScope = (t) => t.profileId,
  toPreset = identity,
  fromPreset = identity,
  rememberOpened = false,
  initialReload = '',
  sendText = sentText,
  longReloadFailure = true,
  // A model that stands before any file is opened (a page usable without a server); it is
  // kept when the file is forgotten or fails to load.
  initialModel,
  // {text, title, ...ask options}: the question asked before unsent edits are dropped, in place
  // of the path's; text may be a function of the reason.
  dropQuestion,
  // (target, model) => Promise: writes a model kept in several files, in place of the one file;
  // what it answers is handed to `sentStatus`.
  write,
  // (reload, written) => the status after a successful send, in place of the send text's.
  sentStatus,
  // (answer) called with each loader answer that is taken.
  onOpened,
  // A failed read still makes its file the one sent to (the models stay as they were): for a
  // page whose send creates what the read did not find.
  targetOnFailure = false,
  // (model) => the model as it stands once written (the model itself when nothing changes).
  settled = identity,
}) {
  const standing = initialModel !== undefined;
  const [target, setTarget] = useState(null);
  const [working, setWorking] = useState(() => (standing ? initialModel() : null));
  const [server, setServer] = useState(() => working);
  const [status, setStatus] = useState(null);
  // A failed read's refusal: it stays until the next read or the user closes it; later
  // statuses go beside it.
  const [refusal, setRefusal] = useState(null);
  const [running, setRunning] = useState(0);
  const [reloadCommand, setReloadCommand] = useState(initialReload);
  const presets = usePresets(editorId);

  const busy = running > 0;
  const dirty = (target !== null || standing) && working !== server;
  useDirtyTracking(dirty);

  const seq = useRef(0);
  const targetRef = useRef(target);
  targetRef.current = target;
  const dirtyRef = useRef(dirty);
  dirtyRef.current = dirty;
  const startRef = useRef(null);
  const workingRef = useRef(working);
  workingRef.current = working;
  const scopeRef = useRef(null);
  const loadPresetsRef = useRef(presets.load);
  loadPresetsRef.current = presets.load;

  const track = useCallback(async (work) => {
    setRunning((n) => n + 1);
    try {
      await work();
    } finally {
      setRunning((n) => n - 1);
    }
  }, []);

  // Forgets the file; answers still on their way are ignored.
  const reset = useCallback(() => {
    seq.current += 1;
    setTarget(null);
    setRefusal(null);
    if (standing) return;
    setWorking(null);
    setServer(null);
  }, [standing]);

  // Reads `next` through `loader` (answering the model, or {model, status}); a failure is shown
  // and the models stay as they were.
  const open = useCallback(
    (next, loader) => {
      const mine = ++seq.current;
      setStatus(null);
      setRefusal(null);
      return track(async () => {
        try {
          const answer = await loader(next);
          if (mine !== seq.current) return;
          const taken = answer && typeof answer === 'object' && 'model' in answer ? answer : { model: answer };
          const { model, status: note } = taken;
          onOpened?.(taken);
          setTarget(next);
          const scope = presetScope(next);
          if (scope !== scopeRef.current) {
            scopeRef.current = scope;
            loadPresetsRef.current(scope);
          }
          setWorking(model);
          // A model not on the server yet (its file is missing) is an unsent one.
          setServer(taken.unsent ? null : model);
          startRef.current = model;
          if (note) setStatus(note);
          if (rememberOpened) writeLastUsed(editorId, { profileId: next.profileId, remotePath: next.path });
        } catch (err) {
          if (mine !== seq.current) return;
          setRefusal(failed(err));
          if (targetOnFailure) {
            setTarget(next);
            if (rememberOpened) writeLastUsed(editorId, { profileId: next.profileId, remotePath: next.path });
            const scope = presetScope(next);
            if (scope !== scopeRef.current) {
              scopeRef.current = scope;
              loadPresetsRef.current(scope);
            }
          }
        }
      });
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [track, editorId, rememberOpened, targetOnFailure],
  );

  const mayDropEdits = useCallback(async (reason) => {
    if (!dirtyRef.current) return true;
    if (dropQuestion) {
      const { text, ...options } = dropQuestion;
      return ask(typeof text === 'function' ? text(reason) : text, { kind: 'warning', ...options });
    }
    return ask(dropEditsQuestion(targetRef.current.path, reason), {
      title: 'Niewysłane zmiany',
      kind: 'warning',
      okLabel: 'Odrzuć zmiany',
      cancelLabel: 'Zostań',
      danger: true,
    });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // Writes the working model whole, then sends the reload command when there is one.
  const send = useCallback(
    (check) => {
      const t = targetRef.current;
      const model = workingRef.current;
      if (!t || model === null) return undefined;
      const problem = check ? check(model) : null;
      if (problem) {
        setStatus(failed(problem));
        return undefined;
      }
      const command = reloadCommand;
      setStatus(null);
      return track(async () => {
        let written;
        try {
          if (write) written = await write(t, model);
          else await sftpWriteFile(t.profileId, t.path, serialize(model));
        } catch (err) {
          setStatus(failed(err));
          return;
        }
        if (targetRef.current === t) {
          const held = settled(model);
          setServer(held);
          if (held !== model) setWorking((w) => (w === model ? held : w));
        }
        let reload = null;
        if (command !== '') {
          try {
            reload = { reply: replyText(await rconSendCommand(t.profileId, command)) };
          } catch (err) {
            reload = { error: errorText(err) };
          }
        }
        const said = sentStatus ? sentStatus(reload, written) : sendStatusText(reload, sendText, longReloadFailure);
        // Written, but the reload failed: done with a part that failed.
        setStatus(reload && 'error' in reload ? partly(said) : said);
      });
    },
    [reloadCommand, serialize, track, sendText, longReloadFailure, write, sentStatus, settled],
  );

  const revert = useCallback(() => {
    setWorking(server ?? startRef.current);
    setStatus(revertedText);
  }, [server]);

  const sendRcon = useCallback(
    (profileId) => {
      if (reloadCommand === '' || !profileId) return undefined;
      const command = reloadCommand;
      setStatus(null);
      return track(async () => {
        try {
          setStatus(rconStatusText({ reply: replyText(await rconSendCommand(profileId, command)) }));
        } catch (err) {
          setStatus(failed(rconStatusText({ error: errorText(err) })));
        }
      });
    },
    [reloadCommand, track],
  );

  const savePreset = useCallback(async () => {
    const t = targetRef.current;
    if (!t || workingRef.current === null) return;
    const content = toPreset(workingRef.current);
    const name = await askText('Nazwa presetu (nadpisze istniejący o tej samej nazwie):', presets.selectedName || '');
    if (!name || targetRef.current !== t) return;
    presets.saveAs(presetScope(t), name, content);
    setStatus(presetSavedText(name));
  }, [presets, presetScope, toPreset]);

  const loadPreset = useCallback(
    (name) => {
      const content = presets.find(name);
      if (content === undefined || !targetRef.current) return;
      setWorking(fromPreset(content, workingRef.current));
      setStatus(presetLoadedText(name));
    },
    [presets, fromPreset],
  );

  const deletePreset = useCallback(
    (name) => {
      if (targetRef.current) presets.remove(presetScope(targetRef.current), name);
    },
    [presets, presetScope],
  );

  return {
    target,
    working,
    server,
    setWorking,
    dirty,
    busy,
    status,
    setStatus,
    refusal,
    closeRefusal: () => setRefusal(null),
    reloadCommand,
    setReloadCommand,
    track,
    open,
    reset,
    mayDropEdits,
    send,
    revert,
    sendRcon,
    presets,
    savePreset,
    loadPreset,
    deletePreset,
  };
}
