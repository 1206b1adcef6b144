// The "Zamknij" button of a dialog.
export function CloseButton({ onClose }) {
  return (
    <button type="button" onClick={onClose}>
      Zamknij
    </button>
  );
}
