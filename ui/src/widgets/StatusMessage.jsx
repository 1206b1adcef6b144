import { X } from 'lucide-react';

export function StatusMessage({ text, onClose, tone = 'status' }) {
  return (
    <p className={tone === 'error' ? 'status status-error' : 'status'}>
      <span>{text}</span>
      <button type="button" className="ci-trash" title="Schowaj komunikat" onClick={onClose}>
        <X size={14} />
      </button>
    </p>
  );
}
