import { useEffect, useRef, useState } from 'react';
import { Box, Download, File, Folder, Pencil, Trash2, Upload } from 'lucide-react';
import { sftpDeleteFile, sftpDownloadFile, sftpListDir, sftpUploadLocalFile } from '../../api/commands.js';
import { open, save } from '../../api/dialog.js';
import { useProfiles } from '../../state/ProfilesContext.jsx';
import { ask } from '../../widgets/ask.jsx';
import { readLastUsed, writeLastUsed } from '../../widgets/presets.js';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import { isEditableFileName, isStructureFileName, parentPath, sizeText } from './schematics.js';

export default function ServerStructureList({ onOpen, disabled }) {
  const { profiles, loading, activeProfileId, setActiveProfileId } = useProfiles();
  const [folder, setFolder] = useState('');
  const [typed, setTyped] = useState('');
  const [entries, setEntries] = useState(null);
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState('');
  const started = useRef(false);
  const profile = profiles.find((p) => p.id === activeProfileId) ?? null;

  const list = async (profileId, path) => {
    setBusy(true);
    try {
      const answer = await sftpListDir(profileId, path);
      setEntries(answer);
      setFolder(path);
      setTyped(path);
      writeLastUsed('schematics', { profileId, remotePath: path });
    } catch (e) {
      setStatus(String(e?.message ?? e));
    } finally {
      setBusy(false);
    }
  };

  useEffect(() => {
    if (loading || started.current) return;
    started.current = true;
    if (profile) { list(profile.id, profile.remote_plugins_path); return; }
    const last = readLastUsed('schematics');
    if (last && profiles.some((p) => p.id === last.profileId)) {
      setActiveProfileId(last.profileId);
      list(last.profileId, last.remotePath);
    }
  }, [loading]);

  const choose = (id) => {
    setActiveProfileId(id);
    const p = profiles.find((x) => x.id === id);
    if (p) list(p.id, p.remote_plugins_path);
  };
  const join = (name) => `${folder.replace(/\/+$/, '')}/${name}`;
  const upload = async () => {
    const local = await open({ multiple: false, filters: [{ name: 'Struktury', extensions: ['nbt', 'schem', 'schematic'] }, { name: 'Wszystkie pliki', extensions: ['*'] }] });
    if (!local) return;
    const name = String(local).replace(/\\/g, '/').split('/').pop();
    setBusy(true);
    try {
      await sftpUploadLocalFile(profile.id, local, join(name));
      setStatus(`Wysłano: ${name}`);
    } catch (e) {
      setStatus(String(e?.message ?? e));
    } finally {
      setBusy(false);
    }
    list(profile.id, folder);
  };
  const download = async (e) => {
    const local = await save({ defaultPath: e.name });
    if (!local) return;
    try {
      await sftpDownloadFile(profile.id, e.path, local);
      setStatus(`Pobrano: ${e.name} → ${local}`);
    } catch (err) { setStatus(String(err?.message ?? err)); }
  };
  const remove = async (e) => {
    const yes = await ask(`Na pewno usunąć „${e.name}" z serwera? Tej operacji nie da się cofnąć.`, { title: 'Usunąć plik?', kind: 'warning' });
    if (!yes) return;
    try {
      await sftpDeleteFile(profile.id, e.path);
      setStatus(`Usunięto: ${e.name}`);
    } catch (err) { setStatus(String(err?.message ?? err)); }
    list(profile.id, folder);
  };

  const up = parentPath(folder);
  return (
    <div className="server-structures">
      <div className="row">
        <select value={profile?.id ?? ''} disabled={busy} onChange={(e) => choose(e.target.value)}>
          <option value="">Wybierz serwer...</option>
          {profiles.map((p) => <option key={p.id} value={p.id}>{p.name}</option>)}
        </select>
      </div>
      {profile && (
        <div className="row">
          <button type="button" disabled={busy || !up} onClick={() => list(profile.id, up)}>.. Wyżej</button>
          <input className="server-path" value={typed} disabled={busy} onChange={(e) => setTyped(e.target.value)}
            onKeyDown={(e) => { if (e.key === 'Enter') list(profile.id, typed); }} />
          <button type="button" disabled={busy} onClick={() => list(profile.id, typed)}>Przejdź</button>
          <button type="button" disabled={busy || !folder} onClick={upload}><Upload size={14} /> Wyślij plik tutaj...</button>
        </div>
      )}
      {status && <StatusMessage text={status} onClose={() => setStatus('')} />}
      {entries && entries.length === 0 && <p className="muted">Pusty folder.</p>}
      <ul className="server-entries">
        {(entries || []).map((e) => (
          <li key={e.path} className="server-entry">
            {e.is_dir ? (
              <button type="button" className="remote-entry" disabled={busy} onClick={() => list(profile.id, e.path)}><Folder size={14} /> {e.name}</button>
            ) : (
              <>
                <span className="remote-entry">{isStructureFileName(e.name) ? <Box size={14} /> : <File size={14} />} {e.name}</span>
                <span className="muted">{sizeText(e.size)}</span>
                {isEditableFileName(e.name) && (
                  <button type="button" title="Otwórz w edytorze budowli" disabled={disabled || busy} onClick={() => onOpen(e, profile.id)}><Pencil size={14} /> Edytuj</button>
                )}
                <button type="button" title="Pobierz na dysk" disabled={busy} onClick={() => download(e)}><Download size={14} /></button>
                <button type="button" title="Usuń z serwera" disabled={busy} onClick={() => remove(e)}><Trash2 size={14} /></button>
              </>
            )}
          </li>
        ))}
      </ul>
    </div>
  );
}
