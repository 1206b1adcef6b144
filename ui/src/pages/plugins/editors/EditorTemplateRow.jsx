// The template picker of a workbench editor over useEditorTemplates, alone, in the line under
// the editor's title beside its short description, or beside the title and description.
import { TemplatePicker } from '../kits/TemplatePicker.jsx';

// detail(template): the line shown under a user template.
export function EditorTemplatePicker({ templates, builtIns, detail, what, title, disabled, unsent }) {
  return (
    <TemplatePicker
      current={templates.current}
      choices={builtIns}
      what={what}
      title={title}
      userTemplates={templates.userTemplates.map((u) => ({ ...u, detail: detail(u.template) }))}
      disabled={disabled}
      onPick={templates.pick}
      onRemoveUser={templates.removeUser}
      onExportUser={templates.exportUser}
      onRenameUser={templates.renameUser}
      onQuickSave={templates.quickSave}
      unsent={unsent}
    />
  );
}

export function EditorTemplateHead({ heading, intro, ...picker }) {
  return (
    <div className="row workbench-head">
      <div>
        <h1>{heading}</h1>
        <p className="muted">{intro}</p>
      </div>
      <EditorTemplatePicker {...picker} />
    </div>
  );
}

export function EditorTemplateRow({ intro, ...picker }) {
  return (
    <div className="row">
      <p className="muted">{intro}</p>
      <EditorTemplatePicker {...picker} />
    </div>
  );
}
