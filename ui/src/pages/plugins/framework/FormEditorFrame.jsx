// The page frame of every form editor: back link, title, toolbar, presets, status, RCON row.
import { Link } from 'react-router';
import { RefreshCw, Save } from 'lucide-react';
import ProfileSelect from '../../../widgets/ProfileSelect.jsx';
import { PresetsBar } from '../../../widgets/PresetsBar.jsx';
import { StatusLines } from '../../../widgets/StatusMessage.jsx';
import { ToolbarMore } from '../../../widgets/ToolbarMore.jsx';

// The presets of a form editor's working model, in the scope of its server.
export function EditorPresets({ editor }) {
  return (
    <PresetsBar
      presets={editor.presets.presets}
      selectedName={editor.presets.selectedName}
      onSelectName={editor.presets.setSelectedName}
      onSaveAs={editor.savePreset}
      onLoad={editor.loadPreset}
      onDelete={editor.deletePreset}
      disabled={!editor.profileId}
    />
  );
}

// rcon: false for a plugin without a reload command (no RCON row). belowToolbar: a row under the
// toolbar; toolsAtFoot: the presets and the RCON row in a panel at the foot of the page.
export function FormEditorFrame({
  editor, title, description, className = '', offerReload = true, rcon = true, more = null, belowToolbar = null, toolsAtFoot = false, children,
}) {
  const { profiles, profileId, path, model, dirty, busy, status, setStatus } = editor;
  const hasProfile = Boolean(profileId);
  // A page usable before any file is read keeps its form after a failed read: that form is
  // never sent over the file that could not be read.
  const opened = editor.target !== null;
  const presetsBar = <EditorPresets editor={editor} />;
  const rconRow = (
    <div className="row form-editor-rcon">
      <input
        type="text"
        className="form-editor-rcon-input"
        value={editor.reloadCommand}
        placeholder={`komenda RCON, np. ${editor.initialReload}`}
        onChange={(e) => editor.setReloadCommand(e.target.value)}
      />
      <button type="button" disabled={busy || !hasProfile} onClick={editor.sendRcon}>
        Wyślij RCON
      </button>
    </div>
  );
  const tools = (
    <ToolbarMore>
      {more}
      {presetsBar}
      {offerReload && (
        <button type="button" disabled={busy || !hasProfile} onClick={editor.reloadFromServer}>
          <RefreshCw size={16} /> Pobierz aktualny z serwera
        </button>
      )}
    </ToolbarMore>
  );
  return (
    <div className={`page form-editor ${className}`.trim()}>
      <Link to="/tools" className="back-link">
        ← Twoje pluginy
      </Link>
      <h1>{title}</h1>
      {description && <p className="muted">{description}</p>}
      <div className="row form-editor-toolbar">
        <ProfileSelect
          profiles={profiles}
          value={profileId}
          onChange={(e) => editor.chooseFromSelect(e.target.value)}
          placeholder="Wybierz serwer..."
          aria-label="Serwer"
        />
        <button
          type="button"
          className="ci-publish"
          disabled={!hasProfile || !path || !opened || !dirty || busy}
          onClick={() => editor.send()}
        >
          <Save size={16} /> Wyślij na serwer
        </button>
        <button type="button" disabled={!dirty} onClick={() => editor.revert()}>
          ↶ Cofnij do stanu z serwera
        </button>
        {dirty && <span className="small muted form-editor-dirty">masz niezapisane zmiany</span>}
      </div>
      {belowToolbar}
      {!toolsAtFoot && tools}
      <StatusLines refusal={editor.refusal} onCloseRefusal={editor.closeRefusal} status={status} onCloseStatus={() => setStatus(null)} />
      {hasProfile && model === null && busy && <p className="muted">Wczytywanie...</p>}
      {model !== null && <div className="form-editor-body">{children}</div>}
      {toolsAtFoot ? <ToolbarMore>{presetsBar}{rconRow}</ToolbarMore> : hasProfile && rcon && rconRow}
    </div>
  );
}
