// The toolbar of a workbench editor: the server select, the editor's own controls, then undo,
// redo, loading again from the server, saving and sending; under it the status and the stash bar.
import { Redo2, Save, Send, Undo2 } from 'lucide-react';
import ProfileSelect from '../../../widgets/ProfileSelect.jsx';
import { StatusMessage } from '../../../widgets/StatusMessage.jsx';
import { ask as askQuestion } from '../../../widgets/ask.jsx';
import { reloadFromServer, stashBarText, workbenchButtons } from './workbench.js';

const dot = { display: 'inline-block', width: 6, height: 6, borderRadius: 3, background: 'currentColor', marginLeft: 4 };

export function WorkbenchToolbar({ wb, what, profiles, profileId, onProfile, busy, onLoad, onSend, keepsStash = true, status, onCloseStatus, ask = askQuestion, children }) {
  const hasProfile = Boolean(profileId);
  const b = workbenchButtons({ loaded: wb.working !== null, hasProfile, busy, unsaved: wb.unsaved, unsent: wb.unsent, canUndo: wb.canUndo, canRedo: wb.canRedo, what });
  const hasPending = wb.working !== null && (wb.unsaved || wb.unsent);
  const reload = () => reloadFromServer({ ask, what, pending: hasPending, keepsStash, setAside: wb.setAside, load: onLoad });
  return (
    <>
      <div className="row workbench-toolbar">
        <ProfileSelect profiles={profiles} value={profileId ?? ''} onChange={(e) => onProfile(e.target.value)} placeholder="Wybierz serwer..." aria-label="Serwer" />
        {children}
        <span className="workbench-spacer" style={{ flex: 1 }} />
        <button type="button" disabled={b.undo.disabled} title={b.undo.title} onClick={wb.undo}>
          <Undo2 size={14} /> Cofnij
        </button>
        <button type="button" disabled={b.redo.disabled} title={b.redo.title} onClick={wb.redo}>
          <Redo2 size={14} /> Ponów
        </button>
        <button type="button" disabled={b.reload.disabled} title={b.reload.title} onClick={reload}>
          ↶ Wczytaj z serwera
        </button>
        <button type="button" disabled={b.save.disabled} title={b.save.title} onClick={wb.save}>
          <Save size={14} /> Zapisz{b.save.dot && <span className="dirty-dot" style={dot} aria-label="niezapisane" />}
        </button>
        <button type="button" className="ci-publish" disabled={b.send.disabled} title={b.send.title} onClick={onSend}>
          <Send size={14} /> Wyślij na serwer
        </button>
      </div>
      {status && <StatusMessage text={status} onClose={onCloseStatus} />}
      {wb.stash && (
        <div className="row workbench-stash-bar">
          <span>{stashBarText(what)}</span>
          <button type="button" onClick={wb.restoreStash}>
            Przywróć moje zmiany
          </button>
          <button type="button" onClick={wb.dropStash}>
            Nie, wyrzuć je
          </button>
        </div>
      )}
    </>
  );
}
