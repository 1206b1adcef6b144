// The editor's top bar: tabs, the 3D tools, the preview, the new mob's id, errors and saving.
import { Crosshair } from 'lucide-react';
import { saveLabel } from './mobEditorModel.js';

const TABS = [['model', 'Model'], ['texture', 'Tekstura'], ['anim', 'Animacje']];

export default function EditorBar({ state, isNew, unsaved, switchTab, openPreview, save, dispatch }) {
  return (
    <div className="me-bar">
      {TABS.map(([id, label]) => (
        <button key={id} type="button" role="tab" aria-selected={state.tab === id} className={`me-tab${state.tab === id ? ' active' : ''}`} onClick={() => switchTab(id)}>{label}</button>
      ))}
      {state.tab !== 'texture' && (
        <>
          {[['translate', 'Przesuń (G)'], ['rotate', 'Obróć (R)'], ['scale', 'Rozciągnij (S)']].map(([mode, label]) => (
            <button key={mode} type="button" className={state.gizmo === mode ? 'active' : ''} onClick={() => dispatch({ type: 'gizmo', mode: state.gizmo === mode ? null : mode })}>{label}</button>
          ))}
          <label className="me-check" title="Ctrl (przytrzymaj): bez przyciągania do siatki">
            <input type="checkbox" checked={state.snap} onChange={() => dispatch({ type: 'snap' })} />
            Siatka
          </label>
          <button type="button" title="Cofnij (Ctrl+Z)" disabled={!state.past.length} onClick={() => dispatch({ type: 'undo' })}>↶</button>
          <button type="button" title="Ponów (Ctrl+Y)" disabled={!state.future.length} onClick={() => dispatch({ type: 'redo' })}>↷</button>
          {[['front', 'Przód'], ['side', 'Bok'], ['top', 'Góra'], ['iso', '3/4']].map(([dir, label]) => (
            <button key={dir} type="button" onClick={() => dispatch({ type: 'view', dir })}>{label}</button>
          ))}
          <button type="button" className="me-icon" title="Wyśrodkuj widok na zaznaczeniu (F)" onClick={() => dispatch({ type: 'focus' })}><Crosshair size={16} /></button>
        </>
      )}
      <button type="button" onClick={openPreview}>Podgląd w świecie</button>
      <button type="button" title="Skróty klawiszowe (?)" onClick={() => dispatch({ type: 'help' })}>?</button>
      <span className="me-spacer" />
      {isNew && (
        <input
          type="text"
          className="me-id"
          aria-label="Id moba"
          placeholder="id moba, np. ognisty_golem"
          value={state.typedId}
          onChange={(e) => dispatch({ type: 'typedId', value: e.target.value })}
        />
      )}
      {state.error && <span className="me-error" role="alert">{state.error}</span>}
      <button type="button" className="primary" disabled={state.saving} onClick={save}>{saveLabel(state, isNew, unsaved)}</button>
    </div>
  );
}
