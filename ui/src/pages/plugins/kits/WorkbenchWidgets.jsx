// Widgets the workbench editors share: dialogs and help windows, the reload question, the
// changes card, the command lists with the console fallback, item icons and small inputs.
import { useEffect, useRef, useState } from 'react';
import { storageGet, storageSet } from '../../../state/storage.js';
import { Trash2, Undo2 } from 'lucide-react';
import { MaterialIcon } from './ItemKit.jsx';
import { CommandTip, FoldSection } from './textWidgets.jsx';
import { CloseButton } from '../../../widgets/CloseButton.jsx';

export function SoundChoice({ label, value, choices, onChange }) {
  const known = choices.some(([v]) => v === value);
  return (
    <label className="field">
      <span className="field-label">{label}</span>
      <span className="row">
        <select
          value={known ? value : '__own'}
          onChange={(e) => onChange(e.target.value === '__own' ? value || 'block.note_block.bell' : e.target.value)}
        >
          {choices.map(([v, l]) => (
            <option key={v || 'silent'} value={v}>
              {l}
            </option>
          ))}
          <option value="__own">Własny...</option>
        </select>
        {!known && <input type="text" value={value} placeholder="np. block.note_block.bell" onChange={(e) => onChange(e.target.value.trim())} />}
      </span>
    </label>
  );
}

// The changes not on the server yet, each a link to where it is edited and an undo. An entry of
// `fileKind` stands for the whole file and opens its tab.
export function ChangesCard({ changes, noServerText, fileKind, fileTitle, onFile, onSection, setCopy }) {
  return (
    <section className="card crates-changes">
      <h3 className="card-title">Zmiany do wysłania</h3>
      {changes.noServer ? (
        <p className="muted">{noServerText}</p>
      ) : changes.entries.length === 0 ? (
        <p className="muted">Wszystko jak na serwerze - nic nie zmieniłeś.</p>
      ) : (
        <>
          {changes.entries.map((e) => (
            <div key={e.label} className="row ci-change">
              {e.kind === fileKind ? (
                <button type="button" className="link-btn" title={fileTitle} onClick={onFile}>
                  {e.label}: <span className="muted">zmienione</span>
                </button>
              ) : (
                <>
                  <button type="button" className="link-btn" title="Pokaż to ustawienie" onClick={() => onSection(e)}>
                    {e.label}:{' '}
                    {e.kind === 'setting' ? (
                      <>
                        <span className="muted">{e.from}</span> → <strong>{e.to}</strong>
                      </>
                    ) : (
                      'zmieniony'
                    )}
                  </button>
                  <button type="button" className="icon-btn" title="Cofnij tę zmianę (wróć do tego, co jest na serwerze)" onClick={() => setCopy(e.undo)}>
                    <Undo2 size={14} />
                  </button>
                </>
              )}
            </div>
          ))}
          <p className="small muted">Żeby zmiany zadziałały w grze: „Wyślij na serwer” u góry.</p>
        </>
      )}
    </section>
  );
}

// A modal card with its title and "Zamknij"; `footer` stands before that button. `width` sets the
// widths in place of the wide class.
export function Dialog({ title, wide, onClose, children, footer, width }) {
  const className = width ? 'modal card' : `modal card${wide ? ' modal-wide' : ''}`;
  return (
    <div className="modal-overlay" onClick={onClose}>
      <div className={className} style={width ? { maxWidth: wide ? width.wide : width.narrow } : undefined} role="dialog" aria-label={title} onClick={(e) => e.stopPropagation()}>
        <h2>{title}</h2>
        {children}
        <div className="row">
          {footer}
          <CloseButton onClose={onClose} />
        </div>
      </div>
    </div>
  );
}

export function HelpTopicDialog({ topic, onClose, onMore, topics }) {
  const [title, part, text] = topics[topic] ?? ['', null, ''];
  return (
    <Dialog title={title} onClose={onClose}>
      <p>{text}</p>
      <button type="button" onClick={() => onMore(part)}>
        Dowiedz się więcej
      </button>
    </Dialog>
  );
}

// A wide guide: the introduction, then paragraphs whose detail sections open at a part.
export function GuideDialog({ title, intro, parts, part, onClose }) {
  const refs = useRef({});
  useEffect(() => {
    if (part) refs.current[part]?.scrollIntoView?.({ block: 'start' });
  }, [part]);
  return (
    <Dialog title={title} wide onClose={onClose}>
      <p className="muted">{intro}</p>
      {parts.map(([heading, ids, foldTitle, text, detail]) => {
        const list = ids ? [].concat(ids) : [];
        return (
          <div key={heading}>
            <p
              ref={(el) => {
                for (const id of list) refs.current[id] = el;
              }}
            >
              <strong>{heading}</strong> {text}
            </p>
            {list.length > 0 && (
              <FoldSection title={foldTitle} open={list.includes(part)}>
                <p className="small">{detail}</p>
              </FoldSection>
            )}
          </div>
        );
      })}
    </Dialog>
  );
}

export function ItemIcon({ item, iconPackDir }) {
  return item?.custom ? <span className="badge">custom</span> : <MaterialIcon material={item?.item} iconPackDir={iconPackDir} />;
}

export function InlineConfirm({ question, onYes, onNo }) {
  return (
    <span className="row ci-inline-confirm" onClick={(e) => e.stopPropagation()}>
      <span>{question}</span>
      <button type="button" className="ci-danger" onClick={onYes}>
        Tak
      </button>
      <button type="button" onClick={onNo}>
        Nie
      </button>
    </span>
  );
}

const cardWidths = { wide: 900, narrow: 560 };
export const ModalCard = (props) => <Dialog {...props} width={cardWidths} />;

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

// The "Tło" switch of a window grid editor: whether free slots show the window's background,
// remembered under `storageKey`.
export function useBackgroundSwitch(storageKey) {
  const [on, setOn] = useState(() => storageGet(storageKey) !== 'off');
  const set = (value) => {
    setOn(value);
    storageSet(storageKey, value ? 'on' : 'off');
  };
  return [on, set];
}

export function BackgroundSwitch({ on, onChange, title }) {
  return (
    <label className="toggle-field" title={title}>
      <input type="checkbox" checked={on} onChange={(e) => onChange(e.target.checked)} /> Tło
    </label>
  );
}

// One card per rank: its name (cleaned as typed), the editor's fields, the remove button and the
// editor's notes under them. onChange gets the whole new list.
export function RankCards({ ranks, onChange, clean, fields, notes }) {
  return ranks.map((r, i) => {
    const setRank = (change) => onChange(ranks.map((y, j) => (j === i ? { ...y, ...change } : y)));
    return (
      // eslint-disable-next-line react/no-array-index-key
      <div key={i} className="card shop-rank-card">
        <label className="field">
          <span className="field-label">Nazwa rangi</span>
          <input type="text" aria-label="Nazwa rangi" placeholder="np. vip" value={r.rank} onChange={(e) => setRank({ rank: clean(e.target.value) })} />
        </label>
        {fields(r, setRank)}
        <button type="button" title="Usuń tę rangę" onClick={() => onChange(ranks.filter((_, j) => j !== i))}>
          <Trash2 size={14} />
        </button>
        {notes(r)}
      </div>
    );
  });
}
