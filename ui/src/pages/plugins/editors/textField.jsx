// A labelled block around a rich text input (not a <label>: its buttons must not take the clicks).
export function TextBlock({ label, note, children, className = '' }) {
  return (
    <div className={`field ${className}`.trim()}>
      <span className="field-label">{label}</span>
      {children}
      {note && <span className="small muted field-note">{note}</span>}
    </div>
  );
}

// The choices of a select, with a value read from the file that is not among them kept first.
export const withCurrent = (options, value) => (value && !options.includes(value) ? [value, ...options] : options);
