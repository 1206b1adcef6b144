// Pieces the shop and market pages share: modal cards, the reload question, the restore bar,
// the commands window and the toolbar's history and send buttons.
import { CommandTip } from '../../kits/textWidgets.jsx';

export function ModalCard({ title, wide, onClose, children, footer }) {
  return (
    <div className="modal-overlay" onClick={onClose}>
      <div className="modal card" style={{ maxWidth: wide ? 900 : 560 }} role="dialog" aria-label={title} onClick={(e) => e.stopPropagation()}>
        <h2>{title}</h2>
        {children}
        <div className="row">
          {footer}
          <button type="button" onClick={onClose}>
            Zamknij
          </button>
        </div>
      </div>
    </div>
  );
}

// A short help window; `more` opens the guide at a topic.
export function HelpWindow({ help, onClose, onMore }) {
  if (!help) return null;
  return (
    <ModalCard title={help.title} wide={help.wide} onClose={onClose} footer={help.topic && onMore ? <button type="button" onClick={() => onMore(help.topic)}>Dowiedz się więcej</button> : null}>
      {help.body}
    </ModalCard>
  );
}

export function ReloadQuestion({ title, pendingText, cleanText, pending, onYes, onNo }) {
  return (
    <div className="modal-overlay" onClick={onNo}>
      <div className="modal card" role="dialog" aria-label={title} onClick={(e) => e.stopPropagation()}>
        <h2>{title}</h2>
        <p>{pending ? pendingText : cleanText}</p>
        <div className="row">
          <button type="button" className={pending ? 'danger' : undefined} onClick={onYes}>
            Tak, wczytaj z serwera
          </button>
          <button type="button" onClick={onNo}>
            {pending ? 'Anuluj - zostaw moje zmiany' : 'Anuluj'}
          </button>
        </div>
      </div>
    </div>
  );
}

export function RestoreBar({ text, onRestore, onDrop }) {
  return (
    <div className="row card restore-bar">
      <span>{text}</span>
      <button type="button" onClick={onRestore}>
        Przywróć moje zmiany
      </button>
      <button type="button" onClick={onDrop}>
        Nie, wyrzuć je
      </button>
    </div>
  );
}

export function CommandSections({ sections }) {
  return sections.map((s) => (
    <section key={s.title}>
      <h3>{s.title}</h3>
      {s.note && <p className="small muted">{s.note}</p>}
      {s.rows.length ? s.rows.map((r) => <CommandTip key={r.cmd} cmd={r.cmd} what={r.what} />) : <p className="small muted">{s.empty}</p>}
    </section>
  ));
}

export function HistoryButtons({ wb, busy, hasProfile, reloadTitle, onReload, onSend }) {
  return (
    <span className="row toolbar-right">
      <button type="button" title="Cofnij ostatnią zmianę (Ctrl+Z)" disabled={!wb.canUndo} onClick={wb.undo}>
        Cofnij
      </button>
      <button type="button" title="Ponów cofniętą zmianę (Ctrl+Y)" disabled={!wb.canRedo} onClick={wb.redo}>
        Ponów
      </button>
      <button type="button" title={reloadTitle} disabled={!hasProfile || busy} onClick={onReload}>
        ↶ Wczytaj z serwera
      </button>
      <button type="button" disabled={!wb.unsaved} onClick={wb.save}>
        Zapisz
      </button>
      <button type="button" className="ci-publish" disabled={!hasProfile || busy || !(wb.unsaved || wb.unsent)} onClick={onSend}>
        Wyślij na serwer
      </button>
    </span>
  );
}

// The warning with a command for the server console.
export function ConsoleFallback({ command, text }) {
  if (!command) return null;
  return (
    <div className="card warning-card">
      <p>
        <b>Aplikacja nie może wysłać komendy</b>
        {text}
      </p>
      <CommandTip cmd={command} what="skopiuj i wklej w konsoli" />
    </div>
  );
}
