// The YAML code editor, loaded only when a file is opened.
import { basicSetup, EditorView } from 'codemirror';
import { yaml } from '@codemirror/lang-yaml';

const lightTheme = EditorView.theme(
  {
    '&': { height: '420px', backgroundColor: '#ffffff', color: '#1f2328' },
    '.cm-scroller': { overflow: 'auto', fontFamily: 'var(--font-mono, monospace)' },
    '.cm-gutters': { backgroundColor: '#f6f8fa', color: '#6e7781', borderRight: '1px solid #d0d7de' },
    '.cm-activeLine': { backgroundColor: '#f0f4ff' },
    '.cm-activeLineGutter': { backgroundColor: '#e6ebf5' },
    '&.cm-focused .cm-cursor': { borderLeftColor: '#1f2328' },
  },
  { dark: false },
);

// Mounts an editor in `parent`; every change of the text goes to onChange.
export function createYamlEditor(parent, { doc, onChange }) {
  let quiet = false;
  const view = new EditorView({
    doc,
    parent,
    extensions: [
      basicSetup,
      yaml(),
      lightTheme,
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
