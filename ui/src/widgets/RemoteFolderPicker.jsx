import { useCallback, useEffect, useRef, useState } from 'react';
import { FileText, Folder } from 'lucide-react';
import { sftpListDir } from '../api/commands.js';
import { parentFolder } from './remoteFolder.js';
import { polishErrorText } from './outcome.js';

export function EntryIcon({ entry }) {
  return entry.is_dir ? <Folder size={16} /> : <FileText size={16} />;
}

// A dialog that walks a server's folders and hands back the file the user clicks.
export function RemoteFolderPicker({ profileId, startPath, onSelect, onClose }) {
  const [folder, setFolder] = useState(startPath);
  const [entries, setEntries] = useState([]);
  const [error, setError] = useState(null);
  const [loading, setLoading] = useState(false);
  // Only the newest listing may change the dialog.
  const seq = useRef(0);

  const list = useCallback(
    async (path) => {
      const mine = ++seq.current;
      setLoading(true);
      setError(null);
      try {
        const answer = await sftpListDir(profileId, path);
        if (mine !== seq.current) return;
        setEntries(answer);
        setFolder(path);
      } catch (err) {
        if (mine === seq.current) setError(err);
      } finally {
        if (mine === seq.current) setLoading(false);
      }
    },
    [profileId],
  );

  useEffect(() => {
    list(startPath);
    return () => {
      seq.current += 1;
    };
  }, [list, startPath]);

  return (
    <div className="modal-overlay" onClick={onClose}>
      <div className="modal card remote-picker" role="dialog" aria-modal="true" onClick={(e) => e.stopPropagation()}>
        <div className="row">
          <button type="button" onClick={() => list(parentFolder(folder))}>
            .. Wyżej
          </button>
          <span className="small muted remote-folder">{folder}</span>
          <button type="button" className="remote-picker-close" onClick={onClose}>
            Zamknij
          </button>
        </div>
        {error && <p className="error">{polishErrorText(error)}</p>}
        <ul className="remote-entries">
          {entries.map((entry) => (
            <li key={entry.path}>
              <button
                type="button"
                className="remote-entry"
                onClick={() => (entry.is_dir ? list(entry.path) : onSelect(entry.path))}
              >
                <EntryIcon entry={entry} /> {entry.name}
              </button>
            </li>
          ))}
          {loading && <li className="muted">Ładowanie...</li>}
          {!loading && entries.length === 0 && <li className="muted">Pusto.</li>}
        </ul>
      </div>
    </div>
  );
}
