// The model reference of an item with the texture pack its model files go to.
import { Field } from '../framework/fields.jsx';

export function ModelFilesFields({ reference, onReference, placeholder, packs, packId, onPack, busy, onGenerate, note }) {
  return (
    <>
      <Field label="Referencja modelu (namespace:ścieżka, bez .json)">
        <input type="text" value={reference} placeholder={placeholder} onChange={(e) => onReference(e.target.value)} />
      </Field>
      <div className="row">
        <select aria-label="Paczka tekstur" value={packId} onChange={(e) => onPack(e.target.value)}>
          <option value="">Wybierz paczkę tekstur...</option>
          {packs.map((p) => (
            <option key={p.id} value={p.id}>
              {p.name}
            </option>
          ))}
        </select>
        <button type="button" disabled={busy || reference.trim() === '' || !packId} onClick={onGenerate}>
          Wygeneruj pliki modelu w paczce
        </button>
      </div>
      {note && <p className="small muted">{note}</p>}
    </>
  );
}
