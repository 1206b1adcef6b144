// The one-line text prompt: askText() from anywhere, answered by the one mounted host.
import { useEffect, useRef, useState } from 'react';

let hostSlot = null;

export function askText(message, defaultValue = '') {
  return new Promise((resolve) => {
    if (!hostSlot) {
      resolve(null);
      return;
    }
    hostSlot({ message, defaultValue, resolve });
  });
}

export function PromptDialogHost() {
  const [prompt, setPrompt] = useState(null);
  const [value, setValue] = useState('');
  const current = useRef(null);
  const fieldRef = useRef(null);

  useEffect(() => {
    const take = (p) => {
      current.current?.resolve(null);
      current.current = p;
      setValue(p.defaultValue ?? '');
      setPrompt(p);
    };
    hostSlot = take;
    return () => {
      if (hostSlot === take) hostSlot = null;
      current.current?.resolve(null);
      current.current = null;
    };
  }, []);

  useEffect(() => {
    if (!prompt) return undefined;
    const timer = setTimeout(() => fieldRef.current?.focus(), 0);
    return () => clearTimeout(timer);
  }, [prompt]);

  const finish = (answer) => {
    const p = current.current;
    current.current = null;
    setPrompt(null);
    p?.resolve(answer);
  };

  if (!prompt) return null;
  return (
    <div className="modal-overlay" onClick={() => finish(null)}>
      <form
        className="modal card form"
        style={{ maxWidth: 400 }}
        onClick={(e) => e.stopPropagation()}
        onSubmit={(e) => {
          e.preventDefault();
          finish(value);
        }}
      >
        <p style={{ marginTop: 0 }}>{prompt.message}</p>
        <input type="text" ref={fieldRef} value={value} onChange={(e) => setValue(e.target.value)} />
        <div className="row" style={{ justifyContent: 'flex-end' }}>
          <button type="button" onClick={() => finish(null)}>
            Anuluj
          </button>
          <button type="submit">OK</button>
        </div>
      </form>
    </div>
  );
}
