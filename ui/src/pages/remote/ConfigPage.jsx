import { useCallback, useRef, useState } from 'react';
import { Link, useLocation } from 'react-router';
import { Save } from 'lucide-react';
import { sftpListDir, sftpReadFile } from '../../api/commands.js';
import { useProfiles } from '../../state/ProfilesContext.jsx';
import { restoreSecrets, withoutSecrets } from '../../widgets/fileLifecycle.js';
import { PresetsBar } from '../../widgets/PresetsBar.jsx';
import { readLastUsed, writeLastUsed } from '../../widgets/presets.js';
import { StatusLines } from '../../widgets/StatusMessage.jsx';
import { ToolbarMore } from '../../widgets/ToolbarMore.jsx';
import { useFileLifecycle } from '../../widgets/useFileLifecycle.js';
import { useServerChoice } from '../../widgets/useServerChoice.js';
import { CodeEditor } from './CodeEditor.jsx';
import { EntryIcon } from '../../widgets/RemoteFolderPicker.jsx';
import { pageParentFolder, presetScope, startChoice } from './remotePaths.js';
import ProfileSelect from '../../widgets/ProfileSelect.jsx';

const EDITOR_ID = 'config';
const emptyView = (profileId) => ({ profileId, folder: '', entries: [] });
const fileScope = (t) => presetScope(t.profileId, t.path);

export default function ConfigPage() {
  const { profiles, loading, activeProfileId } = useProfiles();
  const location = useLocation();
  // The listed folder and the open file each remember the server they came from.
  const [view, setView] = useState(() => emptyView(activeProfileId));
  const life = useFileLifecycle({
    editorId: EDITOR_ID,
    presetScope: fileScope,
    toPreset: withoutSecrets,
    fromPreset: restoreSecrets,
  });
  const { target: file, working: editorText, setWorking: setEditorText, dirty, busy, status, setStatus, track } = life;
  const { reset: resetFile, mayDropEdits } = life;

  const listSeq = useRef(0);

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
    [track, setStatus],
  );

  // The listed folder follows the chosen server; answers still on their way belong to the previous choice.
  const navState = location.state;
  const explicit = navState && typeof navState.profileId === 'string' && navState.profileId;
  const { chooseFromSelect } = useServerChoice({
    show: (profileId, chosen, startPath = '') => {
      listSeq.current += 1;
      resetFile();
      setView(emptyView(profileId));
      const path = startPath || chosen?.remote_plugins_path || '';
      if (profileId && path) listFolder(profileId, path);
    },
    pick: ({ profiles: list, activeProfileId: active }) => {
      const pick = startChoice({ navState, profiles: list, activeProfileId: active, lastUsed: readLastUsed(EDITOR_ID) });
      return pick ? [pick.profileId, pick.path] : '';
    },
    mayDrop: mayDropEdits,
    ready: Boolean(explicit) || !loading,
  });

  const onChooseServer = (e) => chooseFromSelect(e.target.value, '');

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
    await life.open({ profileId, path: entry.path }, (t) => sftpReadFile(t.profileId, t.path));
  };

  const send = () => life.send();
  const revert = () => life.revert();
  const sendRcon = () => (file ? life.sendRcon(file.profileId) : undefined);
  const rcon = life.reloadCommand;
  const setRcon = life.setReloadCommand;
  const { presets, savePreset, loadPreset, deletePreset } = life;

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
      <StatusLines refusal={life.refusal} onCloseRefusal={life.closeRefusal} status={status} onCloseStatus={() => setStatus(null)} />
    </div>
  );
}
