// The settings of an editor in three columns: the sections with their summaries, the chosen
// section, and the changes not on the server yet, each opening where it is edited, with an undo.
import { Undo2 } from 'lucide-react';
import { changeText } from './settingsChanges.js';
import './workbenchColumns.css';

// sections: [id, label, summary]; onOpen(row) defaults to choosing the row's section.
export function SettingsColumns({ sections, section, onSection, bodyClassName = '', children, changes, noServer, noServerText, sendHint, onOpen = (row) => onSection(row.section), onRevert }) {
  return (
    <div className="shop-columns">
      <div className="shop-col shop-col-cats">
        <h3>Ustawienia</h3>
        {sections.map(([id, label, summary]) => (
          <button key={id} type="button" className={`shop-section-btn${section === id ? ' selected' : ''}`} onClick={() => onSection(id)}>
            <b>{label}</b>
            <span className="small muted"> {summary}</span>
          </button>
        ))}
      </div>
      <div className={`shop-col shop-col-list ${bodyClassName}`.trim()}>{children}</div>
      <div className="shop-col shop-col-editor">
        <h3>Zmiany do wysłania</h3>
        {noServer ? (
          <p className="small muted">{noServerText}</p>
        ) : changes.length === 0 ? (
          <p className="small muted">Wszystko jak na serwerze - nic nie zmieniłeś.</p>
        ) : (
          <>
            {changes.map((row) => (
              <div key={row.id} className="row shop-change-row">
                <button type="button" className="shop-change-main" onClick={() => onOpen(row)}>
                  <span>{row.label}</span> <span className="small muted">{changeText(row)}</span>
                </button>
                <button type="button" title="Cofnij tę zmianę (wróć do tego, co jest na serwerze)" onClick={() => onRevert(row)}>
                  <Undo2 size={14} />
                </button>
              </div>
            ))}
            <p className="small muted">{sendHint}</p>
          </>
        )}
      </div>
    </div>
  );
}
