// The template button and its window: built-in templates and the user's own.
import { useEffect, useState } from 'react';
import { Download, FileUp, Pencil, Save, Trash2, X, Zap } from 'lucide-react';

const two = (n) => String(n).padStart(2, '0');
export const templateDate = (ms) => {
  const d = new Date(ms);
  return `${two(d.getDate())}.${two(d.getMonth() + 1)}.${d.getFullYear()} ${two(d.getHours())}:${two(d.getMinutes())}`;
};

export function TemplatePicker({ current, choices = [], what, title, userTemplates = [], disabled, onPick, onRemoveUser, onExportUser, onRenameUser, onQuickSave, unsent }) {
  const [open, setOpen] = useState(false);
  useEffect(() => {
    if (!open) return undefined;
    const esc = (e) => e.key === 'Escape' && setOpen(false);
    window.addEventListener('keydown', esc);
    return () => window.removeEventListener('keydown', esc);
  }, [open]);
  const chosenUser = current?.startsWith('user:') ? userTemplates.find((u) => `user:${u.id}` === current) : null;
  const chosenName = chosenUser?.name ?? choices.find((c) => c.id === current)?.label ?? 'własny';
  const act = (fn) => () => {
    setOpen(false);
    fn();
  };
  const card = (key, icon, name, desc, chosen, onLoad, extra) => (
    <div key={key} className={`card template-card${chosen ? ' template-chosen' : ''}`}>
      <div className="row">
        {icon}
        <strong>{name}</strong>
        {chosen && <span className="small"> teraz</span>}
      </div>
      <p className="small muted">{desc}</p>
      <div className="row">
        <button type="button" disabled={chosen} onClick={act(onLoad)}>
          Wczytaj
        </button>
        {extra}
      </div>
    </div>
  );
  return (
    <span className="template-picker">
      <button type="button" disabled={disabled} onClick={() => setOpen(true)}>
        Szablon: <b>{chosenName}</b>
      </button>
      {onQuickSave && (
        <button type="button" title="Zapisz obecne ustawienia jako szablon (od razu, z datą w nazwie)" disabled={disabled} onClick={onQuickSave}>
          <Zap size={14} />
        </button>
      )}
      {unsent && !current && (
        <span className="small template-warning">
          Zmiany znikną po wyjściu ze strony <span className="muted">zapisz szablon przyciskiem obok albo wyślij na serwer</span>
        </span>
      )}
      {open && (
        <div className="modal-overlay" onClick={() => setOpen(false)}>
          <div className="modal card template-modal" style={{ maxWidth: 900 }} onClick={(e) => e.stopPropagation()}>
            <div className="row" style={{ justifyContent: 'space-between' }}>
              <h2 style={{ margin: 0 }}>{title}</h2>
              <button type="button" title="Zamknij" onClick={() => setOpen(false)}>
                <X size={16} />
              </button>
            </div>
            <div className="row">
              <button type="button" onClick={act(() => onPick('save'))}>
                <Save size={14} /> Zapisz obecny {what} jako nowy
              </button>
              <button type="button" onClick={act(() => onPick('file'))}>
                <FileUp size={14} /> Wgraj z pliku
              </button>
            </div>
            <p className="small muted">Wczytanie szablonu zmienia tylko to, co widzisz w aplikacji - na serwer trafi dopiero po „Wyślij na serwer”.</p>
            <h3>Gotowe</h3>
            <div className="template-cards">
              {choices.map((c) => card(c.id, c.icon, c.label, c.desc, current === c.id, () => onPick(c.id)))}
            </div>
            <h3>Twoje</h3>
            {userTemplates.length === 0 ? (
              <p className="muted">Nie masz jeszcze swoich szablonów. Zapisz obecny {what} przyciskiem u góry albo wgraj szablon z pliku.</p>
            ) : (
              <div className="template-cards">
                {userTemplates.map((u) =>
                  card(
                    u.id,
                    null,
                    u.name,
                    `${templateDate(u.savedAt)}${u.detail ? ` · ${u.detail}` : ''}`,
                    current === `user:${u.id}`,
                    () => onPick(`user:${u.id}`),
                    <>
                      {onExportUser && (
                        <button type="button" title="Pobierz jako plik (kopia, inny serwer, wysłanie komuś)" onClick={act(() => onExportUser(u.id))}>
                          <Download size={14} />
                        </button>
                      )}
                      {onRenameUser && (
                        <button type="button" title="Zmień nazwę" onClick={act(() => onRenameUser(u.id))}>
                          <Pencil size={14} />
                        </button>
                      )}
                      <button type="button" title="Usuń szablon" onClick={act(() => onRemoveUser?.(u.id))}>
                        <Trash2 size={14} />
                      </button>
                    </>,
                  ),
                )}
              </div>
            )}
          </div>
        </div>
      )}
    </span>
  );
}
