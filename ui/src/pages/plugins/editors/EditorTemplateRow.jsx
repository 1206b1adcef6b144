// The line under a workbench editor's title: its short description and the template picker
// over useEditorTemplates.
import { TemplatePicker } from '../kits/TemplatePicker.jsx';

// detail(template): the line shown under a user template.
export function EditorTemplateRow({ intro, templates, builtIns, detail, what, title, disabled, unsent }) {
  return (
    <div className="row">
      <p className="muted">{intro}</p>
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
    </div>
  );
}
