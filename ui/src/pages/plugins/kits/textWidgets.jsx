// The small widgets that editor pages share: coded-text preview, command tips, fold sections,
// list toggles, help buttons that remember being opened, headings with one, and a two-click
// confirm button.
import { useEffect, useRef, useState } from 'react';
import { BookOpen, CircleHelp, Info } from 'lucide-react';
import { storageJson, storageSet } from '../../../state/storage.js';
import { parseLegacyText } from './mcText.js';

export const obfuscationAlphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@#$%^&*';
const scramble = (text) =>
  [...text].map((ch) => (ch === ' ' ? ch : obfuscationAlphabet[Math.floor(Math.random() * obfuscationAlphabet.length)])).join('');

export function ObfuscatedText({ text }) {
  const [shown, setShown] = useState(() => scramble(text));
  useEffect(() => {
    setShown(scramble(text));
    const timer = setInterval(() => setShown(scramble(text)), 75);
    return () => clearInterval(timer);
  }, [text]);
  return shown;
}

export const segmentCss = (s) => ({
  color: s.color ?? '#e6e8ee',
  fontWeight: s.bold ? 700 : 400,
  fontStyle: s.italic ? 'italic' : undefined,
  textDecoration: [s.underline && 'underline', s.strikethrough && 'line-through'].filter(Boolean).join(' ') || undefined,
});

export function McText({ text, emptyLabel = '(podgląd)' }) {
  if (!text) return <span className="mc-text muted">{emptyLabel}</span>;
  return (
    <span className="mc-text">
      {parseLegacyText(text).map((s, i) =>
        s.obfuscated ? (
          // eslint-disable-next-line react/no-array-index-key
          <span key={i} className="mc-obfuscated" title="W grze: losowe znaki" style={segmentCss(s)}>
            <ObfuscatedText text={s.text} />
          </span>
        ) : (
          // eslint-disable-next-line react/no-array-index-key
          <span key={i} style={segmentCss(s)}>
            {s.text}
          </span>
        ),
      )}
    </span>
  );
}

export function CommandTip({ cmd, what }) {
  const [copied, setCopied] = useState(false);
  const copy = async () => {
    try {
      await navigator.clipboard.writeText(cmd);
    } catch {
      // a refused clipboard changes nothing
    }
    setCopied(true);
    setTimeout(() => setCopied(false), 500);
  };
  return (
    <div className="command-tip">
      <code>{cmd}</code> <span className="small muted">{what}</span>{' '}
      <button type="button" onClick={copy}>
        {copied ? 'Skopiowano' : 'Kopiuj'}
      </button>
    </div>
  );
}

export function CommandTips({ commands }) {
  return (
    <div className="command-tips card">
      <div className="card-title">Przydatne komendy</div>
      {commands.map((c) => (
        <CommandTip key={c.cmd} cmd={c.cmd} what={c.what} />
      ))}
    </div>
  );
}

export function FoldSection({ title, open, children }) {
  const [isOpen, setOpen] = useState(Boolean(open));
  useEffect(() => setOpen(Boolean(open)), [open]);
  return (
    <details className="ci-fold" open={isOpen} onToggle={(e) => setOpen(e.currentTarget.open)}>
      <summary>{title}</summary>
      {children}
    </details>
  );
}

export function ListToggle({ open, onToggle, label }) {
  return (
    <button type="button" className="list-toggle" title={open ? 'Zwiń listę' : 'Rozwiń listę'} onClick={onToggle}>
      {open ? '▾' : '▸'} {label}
    </button>
  );
}

const SEEN_KEY = 'gx-help-seen';
const readSeen = () => {
  const v = storageJson(SEEN_KEY);
  return new Set(Array.isArray(v) ? v.filter((x) => typeof x === 'string') : []);
};

export function HelpButton({ id, title, onClick, kind = 'help', label }) {
  const [seen, setSeen] = useState(() => readSeen().has(id));
  const Icon = label ? BookOpen : kind === 'info' ? Info : CircleHelp;
  const click = () => {
    if (!seen) {
      const all = readSeen();
      all.add(id);
      storageSet(SEEN_KEY, JSON.stringify([...all]));
      setSeen(true);
    }
    onClick?.();
  };
  const cls = ['ci-help-btn', `ci-help-${kind}`, label && 'ci-help-guide', !seen && 'ci-help-new'].filter(Boolean).join(' ');
  return (
    <button type="button" className={cls} title={title} aria-label={title} onClick={click}>
      <Icon size={16} />
      {label && <span>{label}</span>}
    </button>
  );
}

// A section heading with its help button, which opens help `id`; `children` follow the button.
export function HelpHeading({ level = 2, title, id, helpTitle, onHelp, children }) {
  const H = level === 3 ? 'h3' : 'h2';
  return (
    <H className="row">
      {title} <HelpButton id={id} title={helpTitle} onClick={() => onHelp(id)} />
      {children}
    </H>
  );
}

export function ConfirmButton({ children, onConfirm, confirmText = 'Na pewno? Kliknij jeszcze raz', disabled, title, className = '' }) {
  const [armed, setArmed] = useState(false);
  const timer = useRef(null);
  useEffect(() => () => clearTimeout(timer.current), []);
  const disarm = () => {
    clearTimeout(timer.current);
    setArmed(false);
  };
  const click = () => {
    if (armed) {
      disarm();
      onConfirm?.();
      return;
    }
    setArmed(true);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setArmed(false), 4000);
  };
  return (
    <button
      type="button"
      className={`${className} ${armed ? 'danger' : ''}`.trim() || undefined}
      disabled={disabled}
      title={title}
      onClick={click}
      onBlur={disarm}
    >
      {armed ? confirmText : children}
    </button>
  );
}
