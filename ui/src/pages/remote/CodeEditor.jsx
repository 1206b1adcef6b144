import { useEffect, useRef, useState } from 'react';

// A YAML code editor whose library is fetched the first time one is shown.
export function CodeEditor({ value, onChange }) {
  const hostRef = useRef(null);
  const editorRef = useRef(null);
  const onChangeRef = useRef(onChange);
  onChangeRef.current = onChange;
  const valueRef = useRef(value);
  valueRef.current = value;
  const [failure, setFailure] = useState(null);

  useEffect(() => {
    let gone = false;
    import('./yamlEditor.js').then(
      ({ createYamlEditor }) => {
        if (gone || !hostRef.current) return;
        editorRef.current = createYamlEditor(hostRef.current, {
          doc: valueRef.current,
          onChange: (text) => onChangeRef.current(text),
        });
      },
      (err) => {
        if (!gone) setFailure(String(err));
      },
    );
    return () => {
      gone = true;
      editorRef.current?.destroy();
      editorRef.current = null;
    };
  }, []);

  useEffect(() => {
    editorRef.current?.setDoc(value);
  }, [value]);

  if (failure) return <p className="error">{failure}</p>;
  return <div className="config-editor" ref={hostRef} />;
}
