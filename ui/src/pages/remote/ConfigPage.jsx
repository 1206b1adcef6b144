import { useCallback, useEffect, useRef, useState } from 'react';
import { Link, useLocation } from 'react-router';
import { Save } from 'lucide-react';
import { rconSendCommand, sftpListDir, sftpReadFile, sftpWriteFile } from '../../api/commands.js';
import { useDirtyTracking } from '../../app/DirtyContext.jsx';
import { useProfiles } from '../../app/ProfilesContext.jsx';
import { ask } from '../../widgets/ask.jsx';
import { askText } from '../../widgets/askText.jsx';
import { PresetsBar } from '../../widgets/PresetsBar.jsx';
import { readLastUsed, usePresets, writeLastUsed } from '../../widgets/presets.js';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import { ToolbarMore } from '../../widgets/ToolbarMore.jsx';
import { CodeEditor } from './CodeEditor.jsx';
import { EntryIcon } from './RemoteFolderPicker.jsx';
import {
  dropEditsQuestion,
  pageParentFolder,
  presetLoadedText,
  presetSavedText,
  presetScope,
  rconStatusText,
  revertedText,
  sendStatusText,
  startChoice,
} from './remotePaths.js';
import ProfileSelect from '../../widgets/ProfileSelect.jsx';

const EDITOR_ID = 'config';
const emptyView = (profileId) => ({ profileId, folder: '', entries: [] });

export default function ConfigPage() {
  const { profiles, loading, activeProfileId, setActiveProfileId } = useProfiles();
  const location = useLocation();
  // The listed folder and the open file each remember the server they came from.
  const [view, setView] = useState(() => emptyView(activeProfileId));
  const [file, setFile] = useState(null);
  const [editorText, setEditorText] = useState('');
  const [serverText, setServerText] = useState('');
  const [rcon, setRcon] = useState('');
  const [status, setStatus] = useState(null);
  const [running, setRunning] = useState(0);
  const presets = usePresets(EDITOR_ID);

  const busy = running > 0;
  const dirty = file !== null && editorText !== serverText;
  useDirtyTracking(dirty);

  const started = useRef(false);
  const shownProfile = useRef(activeProfileId);
  const listSeq = useRef(0);
  const readSeq = useRef(0);
  const profilesRef = useRef(profiles);
  profilesRef.current = profiles;
  const fileRef = useRef(file);
  fileRef.current = file;
  const dirtyRef = useRef(dirty);
  dirtyRef.current = dirty;

  const track = useCallback(async (work) => {
    setRunning((n) => n + 1);
    try {
      await work();
    } finally {
      setRunning((n) => n - 1);
    }
  }, []);

  const listFolder = useCallback(
    (profileId, path) => {
      const mine = ++listSeq.current;
      setStatus(null);
      return track(async () => {
        try {
          const entries = await sftpListDir(profileId, path);
          if (mine !== listSeq.current) return;
          setView({ profileId, folder: path, entries });
          writeLastUsed(EDITOR_ID, { profileId, remotePath: path });
        } catch (err) {
          if (mine === listSeq.current) setStatus(String(err));
        }
      });
    },
    [track],
  );

  const choose = useCallback(
    (profileId, startPath) => {
      shownProfile.current = profileId;
      setActiveProfileId(profileId);
      // Answers still on their way belong to the previous choice.
      listSeq.current += 1;
      readSeq.current += 1;
      setFile(null);
      setEditorText('');
      setServerText('');
      setView(emptyView(profileId));
      const path = startPath || profilesRef.current.find((p) => p.id === profileId)?.remote_plugins_path || '';
      if (profileId && path) listFolder(profileId, path);
    },
    [listFolder, setActiveProfileId],
  );

  const mayDropEdits = useCallback(async (reason) => {
    if (!dirtyRef.current) return true;
    return ask(dropEditsQuestion(fileRef.current.path, reason), {
      title: 'Niewysłane zmiany',
      kind: 'warning',
      okLabel: 'Odrzuć zmiany',
      cancelLabel: 'Zostań',
      danger: true,
    });
  }, []);

  useEffect(() => {
    if (started.current) return;
    const navState = location.state;
    const explicit = navState && typeof navState.profileId === 'string' && navState.profileId;
    if (!explicit && loading) return;
    started.current = true;
    const pick = startChoice({ navState, profiles, activeProfileId, lastUsed: readLastUsed(EDITOR_ID) });
    if (pick) choose(pick.profileId, pick.path);
  }, [loading, profiles, activeProfileId, location.state, choose]);

  // The shell's server picker changed the active profile under the page.
  const seenActive = useRef(activeProfileId);
  useEffect(() => {
    if (activeProfileId === seenActive.current) return undefined;
    seenActive.current = activeProfileId;
    if (!started.current || activeProfileId === shownProfile.current) return undefined;
    const previous = shownProfile.current;
    let current = true;
    mayDropEdits('Zmiana serwera').then((yes) => {
      if (!current) return;
      if (yes) choose(activeProfileId, '');
      else setActiveProfileId(previous);
    });
    return () => {
      current = false;
    };
  }, [activeProfileId, choose, mayDropEdits, setActiveProfileId]);

  const onChooseServer = async (e) => {
    const id = e.target.value;
    if (!(await mayDropEdits('Zmiana serwera'))) return;
    choose(id, '');
  };

  const goUp = () => {
    const up = pageParentFolder(view.folder);
    if (up !== null) listFolder(view.profileId, up);
  };

  const openEntry = async (entry) => {
    if (entry.is_dir) {
      listFolder(view.profileId, entry.path);
      return;
    }
    const { profileId } = view;
    if (!(await mayDropEdits('Otwarcie innego pliku'))) return;
    const mine = ++readSeq.current;
    setStatus(null);
    await track(async () => {
      try {
        const text = await sftpReadFile(profileId, entry.path);
        if (mine !== readSeq.current) return;
        setFile({ profileId, path: entry.path });
        setEditorText(text);
        setServerText(text);
        presets.load(presetScope(profileId, entry.path));
      } catch (err) {
        if (mine === readSeq.current) setStatus(String(err));
      }
    });
  };

  const send = () => {
    if (!file) return;
    const target = file;
    const text = editorText;
    const command = rcon;
    setStatus(null);
    return track(async () => {
      try {
        await sftpWriteFile(target.profileId, target.path, text);
      } catch (err) {
        setStatus(String(err));
        return;
      }
      if (fileRef.current === target) setServerText(text);
      let reload = null;
      if (command !== '') {
        try {
          reload = { reply: String((await rconSendCommand(target.profileId, command)) ?? '') };
        } catch (err) {
          reload = { error: String(err) };
        }
      }
      setStatus(sendStatusText(reload));
    });
  };

  const revert = () => {
    setEditorText(serverText);
    setStatus(revertedText);
  };

  const sendRcon = () => {
    if (rcon === '' || !file) return;
    const { profileId } = file;
    const command = rcon;
    setStatus(null);
    return track(async () => {
      try {
        setStatus(rconStatusText({ reply: String((await rconSendCommand(profileId, command)) ?? '') }));
      } catch (err) {
        setStatus(rconStatusText({ error: String(err) }));
      }
    });
  };

  const savePreset = async () => {
    if (!file) return;
    const target = file;
    const content = editorText;
    const name = await askText('Nazwa presetu (nadpisze istniejący o tej samej nazwie):', presets.selectedName || '');
    if (!name || fileRef.current !== target) return;
    presets.saveAs(presetScope(target.profileId, target.path), name, content);
    setStatus(presetSavedText(name));
  };

  const loadPreset = (name) => {
    const content = presets.find(name);
    if (content === undefined) return;
    setEditorText(content);
    setStatus(presetLoadedText(name));
  };

  const deletePreset = (name) => {
    if (file) presets.remove(presetScope(file.profileId, file.path), name);
  };

  const known = profiles.some((p) => p.id === activeProfileId);
  const showView = known && view.profileId === activeProfileId;
  const openFile = file && file.profileId === activeProfileId ? file : null;

  return (
    <div className="page config-page">
      <Link to="/tools" className="back-link">
        ← Twoje pluginy
      </Link>
      <h1>Edytor configów</h1>
      <div className="row">
        <ProfileSelect
          profiles={profiles}
          value={activeProfileId}
          onChange={onChooseServer}
          placeholder="Wybierz serwer..."
          aria-label="Serwer"
        />
      </div>
      {known && (
        <div className="config-columns">
          <div className="card config-browser">
            <div className="row">
              <button type="button" disabled={busy} onClick={goUp}>
                .. Wyżej
              </button>
              <span className="small muted remote-folder">{showView ? view.folder : ''}</span>
            </div>
            <ul className="remote-entries">
              {showView &&
                view.entries.map((entry) => (
                  <li key={entry.path}>
                    <button type="button" className="remote-entry" onClick={() => openEntry(entry)}>
                      <EntryIcon entry={entry} /> {entry.name}
                    </button>
                  </li>
                ))}
            </ul>
          </div>
          <div className="card config-file">
            {openFile ? (
              <>
                <div className="row">
                  <span className="small config-file-path">{openFile.path}</span>
                  <button type="button" className="ci-publish" disabled={!dirty || busy} onClick={send}>
                    <Save size={16} /> Wyślij na serwer
                  </button>
                  <button type="button" disabled={!dirty} onClick={revert}>
                    ↶ Cofnij do stanu z serwera
                  </button>
                  {dirty && <span className="small muted config-dirty">masz niezapisane zmiany</span>}
                </div>
                <ToolbarMore>
                  <PresetsBar
                    presets={presets.presets}
                    selectedName={presets.selectedName}
                    onSelectName={presets.setSelectedName}
                    onSaveAs={savePreset}
                    onLoad={loadPreset}
                    onDelete={deletePreset}
                    disabled={false}
                  />
                </ToolbarMore>
                <CodeEditor key={`${openFile.profileId}\n${openFile.path}`} value={editorText} onChange={setEditorText} />
                <div className="row">
                  <input
                    type="text"
                    className="config-rcon"
                    value={rcon}
                    placeholder="komenda RCON, np. plugman reload MyPlugin"
                    onChange={(e) => setRcon(e.target.value)}
                  />
                  <button type="button" disabled={busy} onClick={sendRcon}>
                    Wyślij RCON
                  </button>
                </div>
              </>
            ) : (
              <p className="muted">Wybierz plik z listy po lewej.</p>
            )}
          </div>
        </div>
      )}
      {status && <StatusMessage text={status} onClose={() => setStatus(null)} />}
    </div>
  );
}
