// The field kit of the editors: each field shows its label and passes a clean value on.
import { NumberInput } from '../../../widgets/NumberInput.jsx';

export function Field({ label, note, children, className = '' }) {
  return (
    <label className={`field ${className}`.trim()}>
      <span className="field-label">{label}</span>
      {children}
      {note && <span className="small muted field-note">{note}</span>}
    </label>
  );
}

export function TextField({ label, value, onChange, placeholder, note, upper = false }) {
  return (
    <Field label={label} note={note}>
      <input
        type="text"
        value={value ?? ''}
        placeholder={placeholder}
        onChange={(e) => onChange(upper ? e.target.value.toUpperCase() : e.target.value)}
      />
    </Field>
  );
}

// A number field: an empty or broken entry gives the field's default, never NaN; the value passed
// on is held to the field's bounds (min, max, `whole` for a whole number), and what is typed stays
// until the field is left, which then shows the held value.
export function NumberField({ label, value, onChange, min, max, step, whole = false, fallback = 0, note }) {
  return (
    <Field label={label} note={note}>
      <NumberInput
        value={Number.isFinite(value) ? value : ''}
        min={min}
        max={max}
        step={step}
        whole={whole}
        fallback={fallback}
        onValue={onChange}
      />
    </Field>
  );
}

// A number with its unit beside it; read(typed) gives the value passed on, held to min and max.
export function UnitNumberField({ label, value, unit, note, min, max, step, whole, read, onChange }) {
  return (
    <Field label={label} note={note}>
      <span className="row">
        <NumberInput aria-label={label} min={min} max={max} step={step} whole={whole} value={value ?? ''} read={read} onValue={onChange} />
        {unit && <span className="small">{unit}</span>}
      </span>
    </Field>
  );
}

export function SelectField({ label, value, onChange, options, note }) {
  return (
    <Field label={label} note={note}>
      <select value={value} onChange={(e) => onChange(e.target.value)}>
        {options.map((o) => {
          const [v, text] = Array.isArray(o) ? o : [o, o];
          return (
            <option key={v} value={v}>
              {text}
            </option>
          );
        })}
      </select>
    </Field>
  );
}

export function ToggleField({ label, checked, onChange, className = '' }) {
  return (
    <label className={`toggle-field ${className}`.trim()}>
      <input type="checkbox" checked={Boolean(checked)} onChange={(e) => onChange(e.target.checked)} /> {label}
    </label>
  );
}

// A set of choices shown as checkboxes in a fixed order; ticking appends, clearing removes.
export function ChoiceListField({ label, options, value, onChange }) {
  const list = Array.isArray(value) ? value : [];
  return (
    <fieldset className="choice-list">
      <legend className="field-label">{label}</legend>
      {options.map((o) => (
        <ToggleField
          key={o}
          label={o}
          checked={list.includes(o)}
          onChange={(on) => onChange(on ? [...list, o] : list.filter((x) => x !== o))}
        />
      ))}
    </fieldset>
  );
}

// A colour given as text ("#rrggbb" or a named colour); stored as typed, upper-cased on request.
export function ColourTextField({ label, value, onChange, upper = false, placeholder }) {
  const swatch = /^#[0-9a-f]{6}$/i.test(value ?? '') ? value : 'transparent';
  return (
    <Field label={label}>
      <span className="row colour-text-field">
        <span className="colour-swatch" style={{ background: swatch }} />
        <input
          type="text"
          value={value ?? ''}
          placeholder={placeholder}
          onChange={(e) => onChange(upper ? e.target.value.toUpperCase() : e.target.value)}
        />
      </span>
    </Field>
  );
}

export function Card({ title, children, className = '', aside }) {
  return (
    <section className={`card editor-card ${className}`.trim()}>
      <div className="editor-card-head">
        <h3 className="card-title">{title}</h3>
        {aside}
      </div>
      {children}
    </section>
  );
}
