// The yes/no question: ask() from anywhere, answered by the one mounted host.
import { useEffect, useRef, useState } from 'react';
import { TriangleAlert } from 'lucide-react';

let hostSlot = null;

export function isDangerous(title, message) {
  const text = `${title ?? ''} ${message ?? ''}`.toLowerCase();
  return text.includes('usun') || text.includes('usuń');
}

export function ask(message, options = {}) {
  return new Promise((resolve) => {
    if (!hostSlot) {
      resolve(false);
      return;
    }
    hostSlot({ ...options, message, resolve });
  });
}

export function AskDialogHost() {
  const [question, setQuestion] = useState(null);
  const current = useRef(null);
  const okRef = useRef(null);

  useEffect(() => {
    const take = (q) => {
      // A new question replaces the shown one, which is answered as a cancel.
      current.current?.resolve(false);
      current.current = q;
      setQuestion(q);
    };
    hostSlot = take;
    return () => {
      if (hostSlot === take) hostSlot = null;
      current.current?.resolve(false);
      current.current = null;
    };
  }, []);

  const answer = (value) => {
    const q = current.current;
    current.current = null;
    setQuestion(null);
    q?.resolve(value);
  };

  useEffect(() => {
    if (!question) return undefined;
    const timer = setTimeout(() => okRef.current?.focus(), 0);
    const onKey = (e) => {
      if (e.key === 'Escape') answer(false);
    };
    window.addEventListener('keydown', onKey);
    return () => {
      clearTimeout(timer);
      window.removeEventListener('keydown', onKey);
    };
  }, [question]);

  if (!question) return null;
  const { title, kind, okLabel = 'Tak', cancelLabel = 'Anuluj', message } = question;
  const danger = typeof question.danger === 'boolean' ? question.danger : isDangerous(title, message);
  const warn = kind === 'warning' || kind === 'error';
  const lines = String(message).split('\n');

  return (
    <div className="modal-overlay" onClick={() => answer(false)}>
      <div
        className="modal card ask-modal"
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="ask-modal-title"
        onClick={(e) => e.stopPropagation()}
      >
        <div className="ask-modal-head">
          {warn && <TriangleAlert size={20} className={danger ? 'ask-modal-icon danger' : 'ask-modal-icon'} />}
          <h2 id="ask-modal-title">{title ?? 'Na pewno?'}</h2>
        </div>
        <p className="ask-modal-text">
          {lines.map((line, i) => (
            <span key={i}>
              {i > 0 && <br />}
              {line}
            </span>
          ))}
        </p>
        <div className="row ask-modal-buttons">
          <button type="button" onClick={() => answer(false)}>
            {cancelLabel}
          </button>
          <button type="button" ref={okRef} className={danger ? 'ci-danger' : 'ci-publish'} onClick={() => answer(true)}>
            {okLabel}
          </button>
        </div>
      </div>
    </div>
  );
}
