// Parts of the rich coded-text input: the editable field of styled runs, the colour and style
// popover, and the insert buttons.
import { mcColorCodes } from './mcText.js';
import { segmentCss } from './textWidgets.jsx';

const styleCss = (st = {}) => segmentCss({ ...st, color: st.color ?? null });
const keepFocus = (e) => e.preventDefault();

const STYLE_BUTTONS = [
  ['B', 'bold', 'Pogrubienie (Ctrl+B)'],
  ['I', 'italic', 'Kursywa (Ctrl+I)'],
  ['U', 'underline', 'Podkreślenie (Ctrl+U)'],
  ['S', 'strikethrough', 'Przekreślenie'],
  ['Abc', 'obfuscated', 'Zaszyfrowany (losowe znaki w grze)'],
];

// Runs are keyed by the render, so that the browser's own edits never survive a commit.
export function RichField({ fieldRef, runs, renderTick, placeholder, labelOf, handlers }) {
  return (
    <div
      ref={fieldRef}
      className="mc-rich"
      contentEditable
      suppressContentEditableWarning
      spellCheck={false}
      role="textbox"
      aria-multiline="false"
      data-placeholder={placeholder}
      {...handlers}
    >
      {runs.map((r, i) =>
        r.token !== undefined ? (
          <span
            // eslint-disable-next-line react/no-array-index-key
            key={`${renderTick}:${i}`}
            className="mc-chip"
            contentEditable={false}
            data-token={r.token}
            data-len={1}
            data-style={JSON.stringify(r.style ?? {})}
            title={`Wstawka ${r.token} - sklep podmieni ją w chwili ogłoszenia`}
            style={styleCss(r.style)}
          >
            {labelOf(r.token)}
          </span>
        ) : (
          <span
            // eslint-disable-next-line react/no-array-index-key
            key={`${renderTick}:${i}`}
            className={r.style?.obfuscated ? 'mc-rich-obf' : undefined}
            data-len={r.text.length}
            data-style={JSON.stringify(r.style ?? {})}
            style={styleCss(r.style)}
          >
            {r.text}
          </span>
        ),
      )}
    </div>
  );
}

export function StylePopover({ raw, onStyle }) {
  return (
    <div className="mc-popover">
      {!raw && <p className="small muted">Zaznacz tekst myszką i kliknij kolor. Bez zaznaczenia kolor działa na to, co zaraz napiszesz.</p>}
      <div className="mc-popover-group">
        <span className="small">Kolor</span>
        {mcColorCodes.map((c) => (
          <button
            key={c.code}
            type="button"
            className="mc-swatch"
            title={`${c.pl} (&${c.code})`}
            style={{ background: c.color }}
            onMouseDown={keepFocus}
            onClick={() => onStyle({ color: c.color })}
          />
        ))}
      </div>
      <div className="mc-popover-group">
        <span className="small">Styl</span>
        {STYLE_BUTTONS.map(([label, flag, title]) => (
          <button key={flag} type="button" title={title} onMouseDown={keepFocus} onClick={() => onStyle({ flag })}>
            {label}
          </button>
        ))}
        <button type="button" title="Zwykły tekst - bez koloru i stylu" onMouseDown={keepFocus} onClick={() => onStyle({ plain: true })}>
          Zwykły
        </button>
      </div>
    </div>
  );
}

export function InsertButtons({ inserts, onInsert }) {
  return (
    <div className="mc-inserts">
      {inserts.map((ins) => (
        <button
          key={ins.code}
          type="button"
          title={`Wstawia ${ins.code} - sklep podmieni to w chwili ogłoszenia`}
          onMouseDown={keepFocus}
          onClick={() => onInsert(ins)}
        >
          + {ins.label}
        </button>
      ))}
    </div>
  );
}

export function ToggleButtons({ raw, onPopover, onRaw, children }) {
  return (
    <div className="mc-input-row">
      <button type="button" className="mc-swatch-btn" title="Kolor i styl tekstu" onMouseDown={keepFocus} onClick={onPopover}>
        A
      </button>
      {children}
      <button
        type="button"
        className={`mc-raw-toggle ${raw ? 'active' : ''}`.trim()}
        title={raw ? 'Wróć do zwykłego pola z kolorami' : 'Pokaż kody kolorów (&) - dla zaawansowanych'}
        onMouseDown={keepFocus}
        onClick={onRaw}
      >
        &amp;
      </button>
    </div>
  );
}
