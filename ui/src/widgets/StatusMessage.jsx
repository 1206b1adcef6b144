import { X } from 'lucide-react';
import { shownStatus } from './outcome.js';

const classes = { ok: 'status', warning: 'status status-warning', error: 'status status-error' };

// The one status line: the colour comes from the kind of outcome (widgets/outcome.js), and a
// system or network error is said in Polish with its raw detail.
export function StatusMessage({ text, onClose, tone }) {
  const shown = shownStatus(text, tone);
  return (
    <p className={classes[shown.kind]} data-outcome={shown.kind}>
      <span>{shown.text}</span>
      <button type="button" className="ci-trash" title="Schowaj komunikat" onClick={onClose}>
        <X size={14} />
      </button>
    </p>
  );
}

// A page's status record: a failed read's refusal stands above the later actions' status.
export function StatusLines({ refusal, onCloseRefusal, status, onCloseStatus }) {
  return (
    <>
      {refusal && <StatusMessage text={refusal} onClose={onCloseRefusal} />}
      {status && <StatusMessage text={status} onClose={onCloseStatus} />}
    </>
  );
}
