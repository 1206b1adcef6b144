// The editor of a plugin's chat texts: every text shown with sample values, searchable by group.
import { useMemo, useRef, useState } from 'react';
import { X } from 'lucide-react';
import { McTextInput } from './McTextInput.jsx';
import { normalizeSearchText, plPlural } from './rewards.js';
import { sampleSegments } from './sampleText.js';
import { ConfirmButton, FoldSection, HelpButton, segmentCss } from './textWidgets.jsx';

export function SampleText({ text, values = {}, labels = {}, emptyLabel = '(pusto)' }) {
  if (!text) return <span className="muted">{emptyLabel}</span>;
  return (
    <span className="mc-text">
      {sampleSegments(text, values).map((s, i) => (
        <span
          // eslint-disable-next-line react/no-array-index-key
          key={i}
          className={s.sample ? 'sample-value' : undefined}
          title={s.sample ? `Przykład - w grze wstawi się tu ${labels[s.sample] ?? s.sample}` : undefined}
          style={segmentCss(s)}
        >
          {s.text}
        </span>
      ))}
    </span>
  );
}

export function MessageTextsEditor({ texts, setTexts, fields, groups, defaults, placeholderLabels = {}, sampleValues = {}, currency, focusKey, helpId, onHelp, who = 'sklep', searchHint = 'np. „nie stać” albo „tabliczka”' }) {
  const [open, setOpen] = useState(focusKey ?? null);
  const [query, setQuery] = useState('');
  const [history, setHistory] = useState({ canUndo: false, canRedo: false });
  const inputRef = useRef(null);
  const samples = useMemo(() => ({ ...sampleValues, ...(currency !== undefined ? { currency } : {}) }), [sampleValues, currency]);
  const q = normalizeSearchText(query).trim();
  const matches = (f) => !q || normalizeSearchText(f.label).includes(q) || normalizeSearchText(texts[f.key] ?? '').includes(q);
  const shown = fields.filter(matches);
  const allDefault = fields.every((f) => (texts[f.key] ?? '') === (defaults[f.key] ?? ''));
  const setText = (key, t) => setTexts({ ...texts, [key]: t });

  const openField = (f) => {
    const value = texts[f.key] ?? '';
    const isDefault = value === (defaults[f.key] ?? '');
    const inserts = f.placeholders.map((p) => ({ code: `{${p}}`, label: placeholderLabels[p] ?? p }));
    // The last two buttons of an open text: back to the default (as `reset` puts it), and done.
    const closing = (reset) => (
      <>
        <button type="button" disabled={isDefault} onClick={reset}>
          Przywróć domyślny
        </button>
        <button type="button" onClick={() => setOpen(null)}>
          Gotowe
        </button>
      </>
    );
    if (f.list) {
      const lines = value.split('\n');
      return (
        <div className="card message-open">
          <div className="card-title">{f.label}</div>
          {lines.map((line, i) => (
            // eslint-disable-next-line react/no-array-index-key
            <div key={i} className="row">
              <McTextInput value={line} hidePreview inserts={inserts} onChange={(t) => setText(f.key, lines.map((l, j) => (j === i ? t : l)).join('\n'))} />
              <button type="button" title="Usuń tę linijkę" disabled={lines.length <= 1} onClick={() => setText(f.key, lines.filter((_, j) => j !== i).join('\n'))}>
                <X size={14} />
              </button>
            </div>
          ))}
          <div className="row">
            <button type="button" onClick={() => setText(f.key, `${value}\n`)}>
              + Linijka
            </button>
            {closing(() => setText(f.key, defaults[f.key] ?? ''))}
          </div>
        </div>
      );
    }
    return (
      <div className="card message-open">
        <div className="card-title">{f.label}</div>
        <McTextInput ref={inputRef} value={value} inserts={inserts} onChange={(t) => setText(f.key, t)} onEnter={() => setOpen(null)} onHistoryChange={setHistory} />
        <div className="row">
          <button type="button" title="Cofnij (Ctrl+Z)" disabled={!history.canUndo} onClick={() => inputRef.current?.undo()}>
            {' '}
            Cofnij
          </button>
          <button type="button" title="Ponów (Ctrl+Y)" disabled={!history.canRedo} onClick={() => inputRef.current?.redo()}>
            {' '}
            Ponów
          </button>
          {closing(() => inputRef.current?.replaceAll(defaults[f.key] ?? ''))}
        </div>
      </div>
    );
  };

  return (
    <div className="message-texts">
      <h2>Teksty w grze</h2>
      <p className="small">
        Wszystko, co {who} pisze graczom. Kliknij linijkę, żeby ją zmienić. <span className="sample-value">Podkreślone przerywaną linią</span> to przykłady - w grze w ich miejscu pojawi się prawdziwa nazwa, cena itd.
        <HelpButton id={helpId} title="Jak działają teksty" onClick={onHelp} />
      </p>
      <ConfirmButton
        title="Wszystkie teksty wracają do tych z pluginu"
        disabled={allDefault}
        onConfirm={() => {
          setOpen(null);
          setTexts({ ...texts, ...defaults });
        }}
      >
        {' '}
        Przywróć wszystkie domyślne
      </ConfirmButton>
      <div className="row">
        <input type="text" value={query} placeholder={`Szukaj tekstu, ${searchHint}`} onChange={(e) => setQuery(e.target.value)} />
        <button type="button" title="Wyczyść" onClick={() => setQuery('')}>
          <X size={14} />
        </button>
      </div>
      {q && (
        <p className="small muted">
          {shown.length ? `Znaleziono ${shown.length} ${plPlural(shown.length, 'tekst', 'teksty', 'tekstów')}.` : 'Nic nie pasuje - spróbuj innego słowa.'}
        </p>
      )}
      {groups.map(([id, title, description]) => {
        const inGroup = shown.filter((f) => f.group === id);
        if (!inGroup.length) return null;
        const changed = inGroup.filter((f) => (texts[f.key] ?? '') !== (defaults[f.key] ?? '')).length;
        return (
          <FoldSection key={id} title={`${title} (${inGroup.length})${changed ? ` - zmienione: ${changed}` : ''}`} open={Boolean(q) || inGroup.some((f) => f.key === open)}>
            {description && <p className="small muted">{description}</p>}
            {inGroup.map((f) => (
              <div key={f.key} className="message-row">
                <span className="small">
                  {f.label} {(texts[f.key] ?? '') !== (defaults[f.key] ?? '') && <span className="badge">zmieniony</span>}
                </span>
                <button type="button" className="message-preview" title="Kliknij, żeby zmienić" onClick={() => setOpen(open === f.key ? null : f.key)}>
                  {(texts[f.key] ?? '').split('\n').map((line, i) =>
                    line === '' ? (
                      // eslint-disable-next-line react/no-array-index-key
                      <div key={i} className="muted">
                        (pusta linijka - nic się nie wyświetli)
                      </div>
                    ) : (
                      // eslint-disable-next-line react/no-array-index-key
                      <div key={i}>
                        <SampleText text={line} values={samples} labels={placeholderLabels} />
                      </div>
                    ),
                  )}
                </button>
                {open === f.key && openField(f)}
              </div>
            ))}
          </FoldSection>
        );
      })}
    </div>
  );
}
