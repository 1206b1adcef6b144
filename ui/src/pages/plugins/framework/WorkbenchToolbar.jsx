// The toolbar of a workbench editor: the server select, the editor's own controls, then undo,
// redo, loading again from the server, saving and sending; under it the status and the stash bar.
import { Redo2, Save, Send, Undo2, Upload } from 'lucide-react';
import ProfileSelect from '../../../widgets/ProfileSelect.jsx';
import { StatusMessage } from '../../../widgets/StatusMessage.jsx';
import { ask as askQuestion } from '../../../widgets/ask.jsx';
import { reloadFromServer, stashBarText, workbenchButtons } from './workbench.js';

const dot = { display: 'inline-block', width: 6, height: 6, borderRadius: 3, background: 'currentColor', marginLeft: 4 };

// How the toolbar looks: its class names, icon size and send icon. `inline` styles what no
// stylesheet covers. 'cards' is the look of the editors styled by workbenchCards.css.
export const toolbarLooks = {
  plain: { toolbar: 'row workbench-toolbar', spacer: 'workbench-spacer', dirtyDot: 'dirty-dot', stashBar: 'row workbench-stash-bar', iconSize: 14, SendIcon: Send, inline: true },
  cards: { toolbar: 'row ci-toolbar', spacer: 'ci-spacer', dirtyDot: 'ci-dirty-dot', stashBar: 'row ci-stash-bar', iconSize: 16, SendIcon: Upload, inline: false },
};

// loadError: the copy did not load, so nothing is saved, sent or set aside. canSend: the editor's
// own condition for sending. onSave replaces the plain save; reloadKind is the question's kind;
// onReload and reloadTitle replace the question and the title of loading again.
export function WorkbenchToolbar({
  wb,
  what,
  profiles,
  profileId,
  onProfile,
  busy,
  onLoad,
  onSend,
  onSave,
  onReload,
  reloadTitle,
  keepsStash = true,
  loadError = false,
  canSend = true,
  look = 'plain',
  reloadKind,
  status,
  onCloseStatus,
  refusal,
  onCloseRefusal,
  ask = askQuestion,
  children,
}) {
  const l = toolbarLooks[look];
  const hasProfile = Boolean(profileId);
  const failed = Boolean(loadError);
  const b = workbenchButtons({ loaded: wb.working !== null, hasProfile, busy, unsaved: wb.unsaved, unsent: wb.unsent, canUndo: wb.canUndo, canRedo: wb.canRedo, what });
  const hasPending = wb.working !== null && (wb.unsaved || wb.unsent);
  const setAside = failed ? () => {} : wb.setAside;
  const reload = () => reloadFromServer({ ask, what, pending: hasPending, keepsStash, kind: reloadKind, setAside, load: onLoad });
  const size = l.iconSize;
  return (
    <>
      <div className={l.toolbar}>
        <ProfileSelect profiles={profiles} value={profileId ?? ''} onChange={(e) => onProfile(e.target.value)} placeholder="Wybierz serwer..." aria-label="Serwer" />
        {children}
        <span className={l.spacer} style={l.inline ? { flex: 1 } : undefined} />
        <button type="button" disabled={b.undo.disabled} title={b.undo.title} onClick={wb.undo}>
          <Undo2 size={size} /> Cofnij
        </button>
        <button type="button" disabled={b.redo.disabled} title={b.redo.title} onClick={wb.redo}>
          <Redo2 size={size} /> Ponów
        </button>
        <button type="button" disabled={b.reload.disabled} title={reloadTitle ?? b.reload.title} onClick={onReload ?? reload}>
          ↶ Wczytaj z serwera
        </button>
        <button type="button" disabled={b.save.disabled || failed} title={b.save.title} onClick={onSave ?? wb.save}>
          <Save size={size} /> Zapisz{b.save.dot && <span className={l.dirtyDot} style={l.inline ? dot : undefined} aria-label={l.inline ? 'niezapisane' : undefined} />}
        </button>
        <button type="button" className="ci-publish" disabled={b.send.disabled || failed || !canSend} title={b.send.title} onClick={onSend}>
          <l.SendIcon size={size} /> Wyślij na serwer
        </button>
      </div>
      {refusal && <StatusMessage text={refusal} onClose={onCloseRefusal} />}
      {status && <StatusMessage text={status} onClose={onCloseStatus} />}
      <StashBar wb={wb} className={l.stashBar} text={stashBarText(what)} />
    </>
  );
}

// The bar shown while the owner's unsent changes are set aside: bring them back or drop them.
export function StashBar({ wb, className, text }) {
  if (!wb.stash) return null;
  return (
    <div className={className}>
      <span>{text}</span>
      <button type="button" onClick={wb.restoreStash}>
        Przywróć moje zmiany
      </button>
      <button type="button" onClick={wb.dropStash}>
        Nie, wyrzuć je
      </button>
    </div>
  );
}
