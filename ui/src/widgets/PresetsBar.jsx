import { Download, Save, Trash2 } from 'lucide-react';

export function PresetsBar({ presets, selectedName, onSelectName, onSaveAs, onLoad, onDelete, disabled }) {
  const none = !selectedName;
  return (
    <div className="card row" style={{ flexWrap: 'wrap', alignItems: 'center' }}>
      <span className="card-title">Presety (lokalnie):</span>
      <select value={selectedName} onChange={(e) => onSelectName(e.target.value)}>
        <option value="">- wybierz -</option>
        {presets.map((p) => (
          <option key={p.name} value={p.name}>
            {p.name} ({new Date(p.savedAt).toLocaleString()})
          </option>
        ))}
      </select>
      <button type="button" disabled={disabled} onClick={() => onSaveAs()}>
        <Save size={16} /> Zapisz obecny jako...
      </button>
      <button type="button" disabled={none} onClick={() => onLoad(selectedName)}>
        <Download size={16} /> Wczytaj do edycji
      </button>
      <button type="button" disabled={none} onClick={() => onDelete(selectedName)}>
        <Trash2 size={16} /> Usuń zapis
      </button>
    </div>
  );
}
