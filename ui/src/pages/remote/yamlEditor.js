// The YAML code editor, loaded only when a file is opened.
import { basicSetup, EditorView } from 'codemirror';
import { yaml } from '@codemirror/lang-yaml';

// Colours come from the page's theme tokens, so the editor follows the light and dark themes.
const themedEditor = EditorView.theme({
  '&': { height: '420px', backgroundColor: 'var(--surface)', color: 'var(--text)' },
  '.cm-content': { caretColor: 'var(--text)' },
  '.cm-scroller': { overflow: 'auto', fontFamily: 'var(--font-mono, monospace)' },
  '.cm-gutters': { backgroundColor: 'var(--bg)', color: 'var(--text-muted)', borderRight: '1px solid var(--border)' },
  '.cm-activeLine': { backgroundColor: 'var(--surface-hover)' },
  '.cm-activeLineGutter': { backgroundColor: 'var(--surface-hover)' },
  '&.cm-focused .cm-cursor': { borderLeftColor: 'var(--text)' },
  '&.cm-focused .cm-selectionBackground, .cm-selectionBackground, ::selection': { backgroundColor: 'var(--border-strong)' },
});

// Mounts an editor in `parent`; every change of the text goes to onChange.
export function createYamlEditor(parent, { doc, onChange }) {
  let quiet = false;
  const view = new EditorView({
    doc,
    parent,
    extensions: [
      basicSetup,
      yaml(),
      themedEditor,
      EditorView.updateListener.of((u) => {
        if (u.docChanged && !quiet) onChange(u.state.doc.toString());
      }),
    ],
  });
  return {
    // Replaces the text from outside without reporting it back as an edit.
    setDoc(text) {
      if (view.state.doc.toString() === text) return;
      quiet = true;
      try {
        view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text } });
      } finally {
        quiet = false;
      }
    },
    destroy: () => view.destroy(),
  };
}
